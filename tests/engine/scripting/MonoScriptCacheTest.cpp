/*
 * Checks how a script class is turned into a table of callable methods, which signatures are
 * refused with which message, and how long the table lives. The small script classes at the top
 * each break or keep one signature rule and are registered once per process. The fixture installs
 * its own ScriptingManager, and BuiltCache acquires a cache from whichever manager is current, so
 * such a cache can be built only between SetUp and TearDown. Messages are logged while a cache is
 * being built, so a log capture has to exist first. Each test must drop its references before
 * TearDown, which expects an empty cache map.
 */
#include "engine/scripting/MonoScriptCache.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/scripting/ScriptingManager.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Attribute.h"
#include "tests/engine/scripting/ScriptTestBehaviours.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{
// ---- Script classes of this file ----

class CacheCoroutineScript : public TestMonoBehaviourBase
{
public:
    // Only the signatures of these methods matter, so the bodies do nothing. Returning an
    // IEnumerator is what makes Start and Awake count as coroutines: that is allowed for Start and
    // refused for Awake.
    System::Collections::IEnumerator* Start() { return nullptr; }
    System::Collections::IEnumerator* Awake() { return nullptr; }
    void Update() {}
    static void RegisterClass(Runtime::ClassBuilder<CacheCoroutineScript>& builder)
    {
        builder.Method<&CacheCoroutineScript::Start>("Start");
        builder.Method<&CacheCoroutineScript::Awake>("Awake");
        builder.Method<&CacheCoroutineScript::Update>("Update");
    }
};

// Has the wrong number of parameters. The error must speak of the count and not of the type,
// although the one parameter it has is of the right type.
class CacheOneParameterImageFilter : public TestMonoBehaviourBase
{
public:
    void OnRenderImage(TestRenderTexture*) {}
    static void RegisterClass(Runtime::ClassBuilder<CacheOneParameterImageFilter>& builder)
    {
        builder.Method<&CacheOneParameterImageFilter::OnRenderImage>("OnRenderImage");
    }
};

// Has the right number of parameters but of the wrong type, so it gets past the count check and
// fails on the types.
class CacheIntImageFilter : public TestMonoBehaviourBase
{
public:
    void OnRenderImage(int32_t, int32_t) {}
    static void RegisterClass(Runtime::ClassBuilder<CacheIntImageFilter>& builder)
    {
        builder.Method<&CacheIntImageFilter::OnRenderImage>("OnRenderImage");
    }
};

// The exact signature, accepted without a message.
class CacheTextureImageFilter : public TestMonoBehaviourBase
{
public:
    void OnRenderImage(TestRenderTexture*, TestRenderTexture*) {}
    static void RegisterClass(Runtime::ClassBuilder<CacheTextureImageFilter>& builder)
    {
        builder.Method<&CacheTextureImageFilter::OnRenderImage>("OnRenderImage");
    }
};

// System.Object parameters are accepted as well, since a render texture can be passed as its base
// type.
class CacheObjectImageFilter : public TestMonoBehaviourBase
{
public:
    void OnRenderImage(System::Object*, System::Object*) {}
    static void RegisterClass(Runtime::ClassBuilder<CacheObjectImageFilter>& builder)
    {
        builder.Method<&CacheObjectImageFilter::OnRenderImage>("OnRenderImage");
    }
};

// Provides both methods for the derived script below, which replaces one of them and inherits the
// other.
class CacheBaseUpdateScript : public TestMonoBehaviourBase
{
public:
    void Awake() {}
    void Update() {}
    static void RegisterClass(Runtime::ClassBuilder<CacheBaseUpdateScript>& builder)
    {
        builder.Method<&CacheBaseUpdateScript::Awake>("Awake");
        builder.Method<&CacheBaseUpdateScript::Update>("Update");
    }
};

// Registers only its own Update. Awake has to be found by going up to the base class.
class CacheDerivedUpdateScript : public CacheBaseUpdateScript
{
public:
    void Update() {}
    static void RegisterClass(Runtime::ClassBuilder<CacheDerivedUpdateScript>& builder)
    {
        builder.Method<&CacheDerivedUpdateScript::Update>("Update");
    }
};

// Nothing in the C++ class is abstract. It counts as abstract only through the kClassAbstract flag
// given when it is registered.
class CacheAbstractScript : public TestMonoBehaviourBase
{
public:
    void Update() {}
    static void RegisterClass(Runtime::ClassBuilder<CacheAbstractScript>& builder)
    {
        builder.Method<&CacheAbstractScript::Update>("Update");
    }
};

// Has an Update method but no behaviour base, so it shows that a matching method name does not
// make a class a script.
class CachePlainScriptClass : public System::Object
{
public:
    void Update() {}
    static void RegisterClass(Runtime::ClassBuilder<CachePlainScriptClass>& builder)
    {
        builder.Method<&CachePlainScriptClass::Update>("Update");
    }
};

// One method for each rule on message parameters. Accepted are a System.Object in place of a
// component, the plain bool and float, and no parameter at all; refused are a wrong type, a
// parameter where the message has none, and two parameters.
class CacheMessageScript : public TestMonoBehaviourBase
{
public:
    void OnTriggerEnter(System::Object*) {}
    void OnTriggerExit(int32_t) {}
    void OnBecameVisible(int32_t) {}
    void OnApplicationQuit(int32_t, int32_t) {}
    void OnApplicationPause(bool) {}
    void OnConnectedToServer() {}
    void OnJointBreak(float) {}
    static void RegisterClass(Runtime::ClassBuilder<CacheMessageScript>& builder)
    {
        builder.Method<&CacheMessageScript::OnTriggerEnter>("OnTriggerEnter");
        builder.Method<&CacheMessageScript::OnTriggerExit>("OnTriggerExit");
        builder.Method<&CacheMessageScript::OnBecameVisible>("OnBecameVisible");
        builder.Method<&CacheMessageScript::OnApplicationQuit>("OnApplicationQuit");
        builder.Method<&CacheMessageScript::OnApplicationPause>("OnApplicationPause");
        builder.Method<&CacheMessageScript::OnConnectedToServer>("OnConnectedToServer");
        builder.Method<&CacheMessageScript::OnJointBreak>("OnJointBreak");
    }
};

// Registered as NuvraEngine.RPC, the name under which the cache has to recognise remote
// procedures.
class CacheTestRPCAttribute : public System::Attribute
{
};

// Ping and the static Helper carry the remote-procedure attribute; Pong does not.
class CacheRemoteScript : public TestMonoBehaviourBase
{
public:
    void Ping() {}
    void Pong() {}
    static void Helper() {}
    static void RegisterClass(Runtime::ClassBuilder<CacheRemoteScript>& builder)
    {
        // The attribute object is created while the class is being registered, which is why the
        // attribute class is registered ahead of this one.
        builder.Method<&CacheRemoteScript::Ping>("Ping").Attribute(Runtime::New<CacheTestRPCAttribute>());
        builder.Method<&CacheRemoteScript::Pong>("Pong");
        builder.Method<&CacheRemoteScript::Helper>("Helper").Attribute(Runtime::New<CacheTestRPCAttribute>());
    }
};

// Class registrations last for the whole process while SetUp runs for each test, so a static flag
// lets only the first call through.
void RegisterCacheTestClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // Also supplies the shared scripts used below that this function does not register itself,
    // such as LifecycleScript and WrongUpdateSignatureScript.
    RegisterScriptTestBehaviours();
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // The engine image is shared with other suites, so the attribute class is added only if the
    // name is still free.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "RPC") == nullptr)
        Runtime::RegisterClass<CacheTestRPCAttribute, System::Attribute>(engine, "NuvraEngine", "RPC");
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly);
    Runtime::RegisterClass<CacheRemoteScript, TestMonoBehaviourBase>(tests, "Tests", "CacheRemoteScript");
    Runtime::RegisterClass<CacheCoroutineScript, TestMonoBehaviourBase>(tests, "Tests", "CacheCoroutineScript");
    Runtime::RegisterClass<CacheOneParameterImageFilter, TestMonoBehaviourBase>(tests, "Tests", "CacheOneParameterImageFilter");
    Runtime::RegisterClass<CacheIntImageFilter, TestMonoBehaviourBase>(tests, "Tests", "CacheIntImageFilter");
    Runtime::RegisterClass<CacheTextureImageFilter, TestMonoBehaviourBase>(tests, "Tests", "CacheTextureImageFilter");
    Runtime::RegisterClass<CacheObjectImageFilter, TestMonoBehaviourBase>(tests, "Tests", "CacheObjectImageFilter");
    Runtime::RegisterClass<CacheBaseUpdateScript, TestMonoBehaviourBase>(tests, "Tests", "CacheBaseUpdateScript");
    // Names CacheBaseUpdateScript as its base and therefore comes after that class has been
    // registered.
    Runtime::RegisterClass<CacheDerivedUpdateScript, CacheBaseUpdateScript>(tests, "Tests", "CacheDerivedUpdateScript");
    Runtime::RegisterClass<CacheAbstractScript, TestMonoBehaviourBase>(tests, "Tests", "CacheAbstractScript",
                                                                  Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<CachePlainScriptClass>(tests, "Tests", "CachePlainScriptClass");
    Runtime::RegisterClass<CacheMessageScript, TestMonoBehaviourBase>(tests, "Tests", "CacheMessageScript");
}

// ---- Reported messages with their source name ----

struct CacheMessage
{
    std::string text;
    std::string file;
    int mode;
    int instanceID;
};

// Sees messages by standing in as the stack trace provider, which is handed the text, source name,
// mode and instance ID of a message. The previous provider and log type are kept and put back on
// destruction. The recorded messages are static, so only one capture may be in use at a time.
class CacheLogCapture
{
public:
    CacheLogCapture()
    {
        // The list is shared by all captures, so leftovers from an earlier one must go before
        // recording starts.
        s_Messages.clear();
        m_Previous = GetStackTraceProvider();
        m_PreviousType = GetStackTraceLogType();
        SetStackTraceLogType(kStackTraceScriptOnly);
        SetStackTraceProvider(&Record);
    }
    ~CacheLogCapture()
    {
        SetStackTraceProvider(m_Previous);
        SetStackTraceLogType(m_PreviousType);
    }
    const std::vector<CacheMessage>& Messages() const { return s_Messages; }

private:
    // Copies what the tests compare and leaves the strings passed for output untouched.
    static void Record(const char* message, std::string&, std::string&, int, std::string& file, int&, int mode,
                       int instanceID)
    {
        s_Messages.push_back({message, file, mode, instanceID});
    }

    // The provider is a plain function without a context argument, so Record has no object to
    // write to and the list must be static.
    static inline std::vector<CacheMessage> s_Messages;
    StackTraceProvider m_Previous;
    int m_PreviousType;
};

// Passed whenever a test acquires a cache and expected back as the instance ID of the messages,
// which shows that an error is tied to the object that asked for the cache.
constexpr int32_t kAskingID = 4242;

// A built cache with its reference, dropped with the scope.
struct BuiltCache
{
    // Acquiring does not count as a use: the map holds one share, and the AddReference here brings
    // the count to 2. Without it, the DropReference at the end would have no matching reference.
    explicit BuiltCache(ScriptingClassPtr klass) : cache(GetScriptingManager().AcquireScriptCache(klass, kAskingID))
    {
        cache->AddReference();
    }
    // If this was the last user, the manager's map lets go of its share as well and the cache is
    // freed.
    ~BuiltCache() { cache->DropReference(); }
    MonoScriptCache* operator->() const { return cache; }
    MonoScriptCache* cache;
};

class ScriptCacheTest : public testing::Test
{
protected:
    // The previous manager has to be read before it is replaced. The common class table is filled
    // last, once the test classes are registered and this manager is the current one.
    void SetUp() override
    {
        RegisterCacheTestClasses();
        m_Previous = GetScriptingManagerPtr();
        SetScriptingManager(&m_Manager);
        m_Manager.FillCommonTable();
    }
    void TearDown() override
    {
        // Scoped caches are gone by now, because the test body ends before TearDown runs. An entry
        // left in the map therefore means an unbalanced reference.
        EXPECT_TRUE(m_Manager.GetScriptCacheMap().empty());
        SetScriptingManager(m_Previous);
    }

    // GoogleTest makes a new fixture object for each test, so each one starts with an empty cache
    // map.
    ScriptingManager m_Manager;
    ScriptingManager* m_Previous = nullptr;
};
} // namespace

TEST_F(ScriptCacheTest, FindsTheLifecycleMethodsAClassDefinesAndNoOthers)
{
    struct Case
    {
        const char* className;
        // The fixed entries that must hold a method. The others must be null, so a row also fails
        // when the cache finds too much.
        std::set<int32_t> present;
    };
    const Case cases[] = {
        {"LifecycleScript",
         {kScriptMethodUpdate, kScriptMethodLateUpdate, kScriptMethodFixedUpdate, kScriptMethodAwake, kScriptMethodStart,
          kScriptMethodOnEnable, kScriptMethodOnDisable, kScriptMethodCoroutineStart, kScriptMethodOnDestroy}},
        {"UpdateOnlyScript", {kScriptMethodUpdate}},
        {"WrongUpdateSignatureScript", {kScriptMethodLateUpdate, kScriptMethodAwake}},
        // A coroutine Start only fills the coroutine entry; a coroutine Awake is refused.
        {"CacheCoroutineScript", {kScriptMethodUpdate, kScriptMethodCoroutineStart}},
        {"CacheDerivedUpdateScript", {kScriptMethodUpdate, kScriptMethodAwake}},
        {"CacheTextureImageFilter", {kScriptMethodOnRenderImage}},
        {"CacheObjectImageFilter", {kScriptMethodOnRenderImage}},
        {"CacheOneParameterImageFilter", {}},
        {"CacheIntImageFilter", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        ScriptingClassPtr klass = FindScriptTestClass(c.className);
        ASSERT_NE(klass, nullptr);
        BuiltCache cache(klass);
        EXPECT_EQ(cache->GetScriptType(), kScriptTypeMonoBehaviourDerived);
        // The table starts with the fixed entries and goes on with one for each registered
        // message, so its size depends on the message registry and is not a constant.
        EXPECT_EQ(cache->GetMethodCount(), kScriptMethodFixedCount + GetGameObjectMessageRegistry().GetMessageCount());
        for (int32_t index = 0; index < kScriptMethodFixedCount; ++index)
        {
            ScriptingMethodPtr method = cache->GetMethod(index);
            // Compares found with expected for each index, which catches missing and surplus
            // methods alike.
            EXPECT_EQ(method != nullptr, c.present.count(index) == 1) << "entry " << index;
        }
        // An index outside the table gives null, both below zero and at the count itself, the
        // first position past the end.
        EXPECT_EQ(cache->GetMethod(-1), nullptr);
        EXPECT_EQ(cache->GetMethod(cache->GetMethodCount()), nullptr);
    }
}

TEST_F(ScriptCacheTest, DerivedMethodHidesTheBaseMethodOfTheSameName)
{
    BuiltCache cache(FindScriptTestClass("CacheDerivedUpdateScript"));
    ASSERT_NE(cache->GetMethod(kScriptMethodUpdate), nullptr);
    // Both classes define Update, so a non-null entry alone would prove nothing; the declaring
    // class shows which of the two was taken.
    EXPECT_EQ(cache->GetMethod(kScriptMethodUpdate)->GetDeclaringClass(),
              FindScriptTestClass("CacheDerivedUpdateScript"));
    ASSERT_NE(cache->GetMethod(kScriptMethodAwake), nullptr);
    EXPECT_EQ(cache->GetMethod(kScriptMethodAwake)->GetDeclaringClass(), FindScriptTestClass("CacheBaseUpdateScript"));
}

TEST_F(ScriptCacheTest, WrongSignaturesAreReportedOnceUnderTheCacheSourceName)
{
    struct Case
    {
        const char* className;
        // Null means that building the cache must not log anything.
        const char* message;
    };
    // Texts are compared character by character. The parameter type error has no space before the
    // bracket, "Script error(", while the others here have one.
    const Case cases[] = {
        {"WrongUpdateSignatureScript", "Script error (WrongUpdateSignatureScript): Update() can not take parameters."},
        {"CacheCoroutineScript", "Script error (CacheCoroutineScript): Awake() can not be a coroutine."},
        {"CacheOneParameterImageFilter", "Script error (CacheOneParameterImageFilter): OnRenderImage.\n"
                                    "The function must have exactly 2 parameters.\nThe function will be ignored."},
        {"CacheIntImageFilter", "Script error(CacheIntImageFilter): OnRenderImage.\n"
                           "The function parameters have to be of type: RenderTexture and RenderTexture.\n"
                           "The function will be ignored."},
        {"CacheTextureImageFilter", nullptr},
        {"CacheObjectImageFilter", nullptr},
        {"LifecycleScript", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        // Must be declared before the cache, as the errors are logged during its construction.
        CacheLogCapture capture;
        BuiltCache cache(FindScriptTestClass(c.className));
        if (c.message == nullptr)
        {
            EXPECT_TRUE(capture.Messages().empty());
            continue;
        }
        // Stops the test if the count is wrong, because the next line reads element 0.
        ASSERT_EQ(capture.Messages().size(), 1u);
        const CacheMessage& message = capture.Messages()[0];
        EXPECT_EQ(message.text, c.message);
        // This source name, mode and instance ID belong to the report just as the text does. The
        // source name is a fixed string and not the path of the header included above.
        EXPECT_EQ(message.file, "Runtime/Mono/MonoScriptCache");
        EXPECT_EQ(message.mode, 2052);
        EXPECT_EQ(message.instanceID, kAskingID);
    }
}

TEST_F(ScriptCacheTest, ScriptTypesOfClassesThatAreNotScriptsHaveNoMethods)
{
    struct Case
    {
        // Used for the trace in place of a class name, since the first row has no class to take
        // one from.
        const char* label;
        ScriptingClassPtr klass;
        int32_t type;
    };
    // Even a null class gets a cache, with the missing type. An interface is reported as abstract.
    const Case cases[] = {
        {"missing class", nullptr, kScriptTypeMissing},
        {"plain class", FindScriptTestClass("CachePlainScriptClass"), kScriptTypeNotDerived},
        {"abstract class", FindScriptTestClass("CacheAbstractScript"), kScriptTypeClassIsAbstract},
        {"interface", Runtime::ClassOf<System::Collections::IEnumerator>(), kScriptTypeClassIsAbstract},
        {"scriptable object", FindScriptTestClass("RecordingScriptableObject"), kScriptTypeScriptableObjectDerived},
        {"behaviour", FindScriptTestClass("LifecycleScript"), kScriptTypeMonoBehaviourDerived},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        BuiltCache cache(c.klass);
        EXPECT_EQ(cache->GetScriptType(), c.type);
        EXPECT_EQ(cache->GetClass(), c.klass);
        // A cache has table entries exactly when its type is valid. For the other types the count
        // is 0, so lookups by index find nothing.
        EXPECT_EQ(cache->GetMethodCount() > 0, MonoScriptCache::IsValidScriptType(c.type));
        EXPECT_FALSE(cache->IsStateMachineBehaviour());
    }
    // A valid type need not be a behaviour: scriptable objects get their lifecycle methods, here
    // Awake, in the same table.
    BuiltCache scriptable(FindScriptTestClass("RecordingScriptableObject"));
    EXPECT_NE(scriptable->GetMethod(kScriptMethodAwake), nullptr);
}

// Calls only static functions, so it needs no fixture and no manager.
TEST(ScriptCacheValidity, ValidTypesAndTheMessagesOfInvalidOnes)
{
    // Runs from one below the lowest known type to one above the highest. Of -8 to 3 only 0, 1 and
    // 2 may be valid.
    for (int32_t type = -8; type <= 3; ++type)
        EXPECT_EQ(MonoScriptCache::IsValidScriptType(type), type == 0 || type == 1 || type == 2) << type;

    struct Case
    {
        int32_t type;
        const char* className;
        const char* message;
    };
    // The types are written as numbers, so a change to a constant's value shows up here. An empty
    // or null class name appears as 'Unknown', type -7 does not mention the name at all, and both
    // a valid type and the unknown -8 give an empty text.
    const Case cases[] = {
        {-7, "Mover", "The referenced script on this Behaviour is missing!"},
        {-6, "Mover", "The class named 'Mover' is generic. Generic MonoBehaviours are not supported!"},
        {-5, "Mover", "The class named 'Mover' is an interface. The script can't be an interface!"},
        {-4, "Mover", "The class named 'Mover' is abstract. The script class can't be abstract!"},
        {-3, "Mover", "The class named 'Mover' does not exist!"},
        {-2, "Mover", "The class named 'Mover' is not derived from MonoBehaviour or ScriptableObject!"},
        {-1, "Mover", "The class named 'Mover' is not yet initialized!"},
        {-2, "", "The class named 'Unknown' is not derived from MonoBehaviour or ScriptableObject!"},
        {-3, nullptr, "The class named 'Unknown' does not exist!"},
        {0, "Mover", ""},
        {-8, "Mover", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonoScriptCache::ScriptTypeMessage(c.type, c.className), c.message) << c.type;
}

// The key is assembly, namespace and class joined by colons. In "Tests:Tests:LifecycleScript" the
// first part is the assembly and the second the namespace. A null class has a fixed key of its
// own, so it can be cached like the others.
TEST_F(ScriptCacheTest, ClassKeyNamesAssemblyWithoutExtensionNamespaceAndClass)
{
    EXPECT_EQ(MonoScriptCache::MakeClassKey(FindScriptTestClass("LifecycleScript")), "Tests:Tests:LifecycleScript");
    EXPECT_EQ(MonoScriptCache::MakeClassKey(nullptr), "ClassNotFound");
    EXPECT_EQ(MonoScriptCache::MakeClassKey(Runtime::ClassOf<System::Collections::IEnumerator>()), "mscorlib:System.Collections:IEnumerator");
    // The manager's map is looked up by this hash, so two script classes with the same hash would
    // compete for one entry.
    EXPECT_NE(MonoScriptCache::ComputeKeyHash(FindScriptTestClass("LifecycleScript")),
              MonoScriptCache::ComputeKeyHash(FindScriptTestClass("UpdateOnlyScript")));
}

// Uses AcquireScriptCache directly instead of BuiltCache, so that each reference can be added and
// dropped by hand.
TEST_F(ScriptCacheTest, SharedUntilTheLastUserDropsThenBuiltAgainWithItsMessages)
{
    ScriptingClassPtr klass = FindScriptTestClass("WrongUpdateSignatureScript");
    // Stays open for the whole test, so the messages of both builds add up. The class has a faulty
    // Update, which makes each build visible as one message.
    CacheLogCapture capture;
    MonoScriptCache* first = m_Manager.AcquireScriptCache(klass, kAskingID);
    first->AddReference();
    EXPECT_EQ(first->GetReferenceCount(), 2); // the map's share and the user's
    ASSERT_EQ(m_Manager.GetScriptCacheMap().count(first->GetKeyHash()), 1u);

    // Finds the entry in the map and does not build again, so the message count checked below is
    // still 1.
    MonoScriptCache* second = m_Manager.AcquireScriptCache(klass, kAskingID);
    EXPECT_EQ(second, first);
    second->AddReference();
    EXPECT_EQ(capture.Messages().size(), 1u);

    // The count goes from 3 to 2: the first user and the map remain, so the entry has to stay.
    second->DropReference();
    EXPECT_EQ(m_Manager.GetScriptCacheMap().size(), 1u);
    first->DropReference(); // the last user: the map lets go and the cache is freed
    EXPECT_TRUE(m_Manager.GetScriptCacheMap().empty());

    BuiltCache rebuilt(klass);
    EXPECT_EQ(rebuilt->GetReferenceCount(), 2);
    // The rebuild reports the same error again: reporting is once per build, not once per process.
    EXPECT_EQ(capture.Messages().size(), 2u);
}

namespace
{
// The callback is a plain function pointer without context, so the names are collected in a global
// that the test clears first.
std::vector<std::string> gRPCMethodNames;
void RecordRPCMethod(const char* name)
{
    // Stores a copy of the text, so the list does not depend on how long the passed pointer stays
    // valid.
    gRPCMethodNames.emplace_back(name);
}
} // namespace

TEST_F(ScriptCacheTest, RemoteProcedureMethodsArePassedToTheInstalledCallback)
{
    gRPCMethodNames.clear();
    SetScriptRPCMethodCallback(&RecordRPCMethod);
    {
        // The inner scope frees the cache before the callback is removed. If it stayed alive, the
        // second acquire would return it without building, and the run without a callback would
        // show nothing.
        BuiltCache cache(FindScriptTestClass("CacheRemoteScript"));
    }
    SetScriptRPCMethodCallback(nullptr);
    {
        BuiltCache cache(FindScriptTestClass("CacheRemoteScript"));
    }
    // Ping appears once. Helper carries the attribute but is static, Pong has no attribute, and
    // the second build ran with no callback installed.
    EXPECT_EQ(gRPCMethodNames, std::vector<std::string>{"Ping"});
}

namespace
{
std::vector<void*> gDeletedTransferCaches;
// Only notes the pointer and frees nothing, which is what allows the test below to publish
// addresses of local variables.
void RecordDeletedTransferCache(void* cache)
{
    gDeletedTransferCaches.push_back(cache);
}
} // namespace

TEST_F(ScriptCacheTest, TransferCacheSlotKeepsTheFirstPublishedCacheAndFreesItWithTheCache)
{
    // The deleter is a static setting, so the old one is kept and put back afterwards.
    const ScriptTransferCacheDeleter previous = MonoScriptCache::SetTransferCacheDeleter(&RecordDeletedTransferCache);
    gDeletedTransferCaches.clear();
    // The two integers serve only as distinct addresses; their values are not read.
    int first = 0;
    int second = 0;
    {
        BuiltCache cache(FindScriptTestClass("UpdateOnlyScript"));
        EXPECT_EQ(cache->GetTransferCache(), nullptr);
        EXPECT_EQ(cache->PublishTransferCache(&first), &first);
        // The slot is already taken, so the call returns the cache published first. A caller has
        // to go on with the returned pointer and not with the one it passed in.
        EXPECT_EQ(cache->PublishTransferCache(&second), &first);
        EXPECT_EQ(cache->GetTransferCache(), &first);
    }
    // Must wait until the scope above has ended: the cache passes its transfer cache to the
    // deleter when it is freed, and the previous deleter must not receive the address of a local
    // variable.
    MonoScriptCache::SetTransferCacheDeleter(previous);
    // Only the published pointer reaches the deleter. The rejected one was not taken over and
    // remains with its caller.
    EXPECT_EQ(gDeletedTransferCaches, std::vector<void*>{&first});
}

namespace
{
// Builds the cache of CacheMessageScript with the message registry initialised; answers the exit code.
int CheckMessageEntries()
{
    // Has to come before the cache is built, because the table gets one entry for each message
    // registered at that moment.
    InitializeMessageRegistry();
    std::string failures;
    // Collects failures as text instead of using the test macros: this runs in a child process,
    // which passes its result on through the exit code.
    auto check = [&failures](bool ok, const std::string& what) {
        if (!ok)
            failures += what + "\n";
    };
    CacheLogCapture capture;
    {
        BuiltCache cache(FindScriptTestClass("CacheMessageScript"));
        // Looks a message up by name to get its ID, since the IDs exist only once the registry is
        // initialised.
        auto entry = [&cache](const char* name) { return cache->GetMessageMethod(FindMessageID(name)); };
        check(entry("OnTriggerEnter") != nullptr, "System.Object parameter accepted");
        check(entry("OnTriggerExit") == nullptr, "Int32 for a Collider message refused");
        check(entry("OnBecameVisible") == nullptr, "parameter for a message without one refused");
        check(entry("OnApplicationQuit") == nullptr, "two parameters refused");
        check(entry("OnApplicationPause") != nullptr, "Boolean for a bool message accepted");
        check(entry("OnJointBreak") != nullptr, "Single for a float message accepted");
        check(entry("OnConnectedToServer") != nullptr, "no parameter accepted");
    }
    // Three of the seven methods are refused, each for a different reason. The type name in the
    // last text is looked up from class ID 56, so the test follows the class registry instead of
    // repeating the name.
    const std::vector<std::string> expected = {
        "Script error: OnApplicationQuit\nThe message must have 0 or 1 parameters.\nThe message will be ignored.",
        "Script error: OnBecameVisible\nThe message may not have any parameters.\nThe message will be ignored.",
        std::string("Script error: OnTriggerExit\nThis message parameter has to be of type: ") + GetClassName(56) +
            "\nThe message will be ignored.",
    };
    // A set, because the order of the reports is not part of the check. It would hide a repeated
    // message, which is why the total number is compared separately below.
    std::set<std::string> reported;
    for (const CacheMessage& message : capture.Messages())
    {
        reported.insert(message.text);
        check(message.file == "Runtime/Mono/MonoScriptCache" && message.mode == 2052, "source and mode");
    }
    check(capture.Messages().size() == expected.size(), "message count");
    for (const std::string& text : expected)
        check(reported.count(text) == 1, "missing message: " + text);
    // Names the failed checks on the error stream, as the exit code is 1 however many there are.
    fputs(failures.c_str(), stderr);
    return failures.empty() ? 0 : 1;
}
} // namespace

// The message registry's IDs are process-wide and irreversible: built in a child process.
TEST_F(ScriptCacheTest, MessageMethodsAreCheckedAgainstTheMessageParameter)
{
    // The fixture's SetUp has already run at this point, so the child has the test classes and a
    // current manager in place.
    EXPECT_EXIT(std::exit(CheckMessageEntries()), testing::ExitedWithCode(0), "");
}
