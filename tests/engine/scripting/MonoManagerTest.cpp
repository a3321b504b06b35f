// The script manager: its stored layout (script list and assembly names) written by the fixture
// builder and read back through the file reader, its post-load (assemblies, exception-catcher
// registration, common table, class map, log hook), the class searches and the runtime start.
#include "engine/scripting/MonoManager.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/serialize/GenerateIDFunctor.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/ReferenceRemapTransfer.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/RuntimeInitializeOnLoadManager.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ObjectFieldBytes.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using Nuvra::MonoManager;

namespace
{
int gCatcherRegistrations = 0;

// Stand-in for the engine assembly's handler class.
class UECatcherStandIn : public System::Object
{
public:
    // Counts its calls and does nothing else. The manager reaches it through the name given to the
    // builder below, so that string has to stay as it is for the registration check to work.
    static void RegisterUECatcher() { ++gCatcherRegistrations; }
    static void RegisterClass(Runtime::ClassBuilder<UECatcherStandIn>& builder)
    {
        builder.Method<&UECatcherStandIn::RegisterUECatcher>("RegisterUECatcher");
    }
};
// The same namespace and name in the core library and in a test assembly.
class ShadowInCore : public System::Object
{
};
// Registered under the same namespace and name as ShadowInCore but in Tests.dll, so the class
// pointer a search returns tells which image was searched first.
class ShadowInAssembly : public System::Object
{
};
// Has no twin in the core library. A search that finds it must have gone on to the opened
// assemblies, and one that misses it must have stopped before them.
class OnlyInAssembly : public System::Object
{
};

// Stays false when another suite in the same process has already registered the handler class. The
// counter above can't move in that case, so the post-load test leaves the count unchecked.
bool gCatcherIsOurs = false;

// Runs before each test, while the registries it fills live as long as the process. Each
// registration is therefore preceded by a lookup, which makes repeated calls harmless and lets
// suites that register the same classes run in any order.
void RegisterManagerTestSetup()
{
    // Finding the manager's class ID means the registry is already built. Otherwise the core
    // callbacks are added only if EditorExtension is unknown, because another suite may have added
    // them, and InitializeClassRegistry comes last so that it sees both sets of callbacks.
    if (FindClassByID(MonoManager::kClassID) == nullptr)
    {
        if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
            RegisterCoreClassCallbacks();
        RegisterScriptingClassCallbacks();
        InitializeClassRegistry();
    }
    // Other suites install their own registry hooks and clear them.
    InstallScriptingClassRegistryHooks();
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("Tests.dll");
    // "Shadowed" stands for the whole group below: once it is found in Tests.dll, the three test
    // classes and the handler have been dealt with by an earlier call.
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests.Manager", "Shadowed") != nullptr)
        return;
    Runtime::RegisterClass<ShadowInCore, System::Object>(Runtime::MetadataRegistry::GetCoreLibrary(), "Tests.Manager",
                                                         "Shadowed");
    Runtime::RegisterClass<ShadowInAssembly, System::Object>(tests, "Tests.Manager", "Shadowed");
    Runtime::RegisterClass<OnlyInAssembly, System::Object>(tests, "Tests.Manager", "OnlyInAssembly");
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "UnhandledExceptionHandler") == nullptr)
    {
        Runtime::RegisterClass<UECatcherStandIn, System::Object>(engine, "NuvraEngine", "UnhandledExceptionHandler");
        gCatcherIsOurs = true;
    }
}

// The caller owns the result and ends with DestroySingleObject. Creation alone makes the object
// the current manager and destruction clears that again, as the post-load test checks, so a
// manager left alive would stay current for later tests.
MonoManager* NewMonoManager()
{
    return static_cast<MonoManager*>(
        Nuvra::Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// File identifiers for script IDs: written as (0, id * 10), read back as id * 10 + 1.
void ToFileIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    fileID = 0;
    // Instance ID 12 becomes file 0, path 120.
    pathID = instanceID * 10;
}
int32_t FromFileIdentifier(int32_t fileID, int64_t pathID)
{
    // Path 120 in file 0 comes back as 121. The added 1 makes the ID read differ from both the 12
    // that was set and the 120 that was stored, so a test can tell that both directions ran. Path
    // 0 or a nonzero file gives 0, the null reference.
    return fileID == 0 && pathID != 0 ? int32_t(pathID) + 1 : 0;
}

class MonoManagerTest : public testing::Test
{
protected:
    void SetUp() override { RegisterManagerTestSetup(); }
};
} // namespace

// Fixes the stored bytes exactly, since a change in order, width or padding would make existing
// data unreadable.
TEST_F(MonoManagerTest, StoredLayoutIsAscendingScriptsThenAlignedNames)
{
    MonoManager* manager = NewMonoManager();
    // Given in descending order on purpose: the std::set holds 3 before 12, and the stored list
    // has to follow that order.
    manager->GetScriptSet() = {12, 3};
    manager->SetAssemblyNames({"ab", "NuvraEngine.dll"});
    const std::vector<uint8_t> bytes = WriteObjectFields(*manager);
    DestroySingleObject(manager);

    // A count of 2, then 12 bytes for each script: here the ID fills the first four and the other
    // eight are zero. The names follow with their own count of 2. "ab" is stored as length 2, its
    // two characters and two zero bytes that bring it to a multiple of four.
    std::vector<uint8_t> expected = {2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0, 0, 15, 0, 0, 0};
    for (char c : std::string("NuvraEngine.dll"))
        expected.push_back(uint8_t(c));
    // "NuvraEngine.dll" has 15 characters, so one zero byte completes the 16.
    expected.push_back(0);
    EXPECT_EQ(bytes, expected);
}

TEST_F(MonoManagerTest, ReadFromBuiltFileWithScriptListInEitherByteOrder)
{
    // The hooks are shared by the whole process. The current set is copied and only the two
    // identifier conversions are replaced, so the other hooks go on working, and the untouched
    // copy is put back at the end.
    PersistentManagerHooks hooks = GetPersistentManagerHooks();
    const PersistentManagerHooks previous = hooks;
    hooks.instanceIDToSerializedObjectIdentifier = &ToFileIdentifier;
    hooks.serializedObjectIdentifierToInstanceID = &FromFileIdentifier;
    SetPersistentManagerHooks(&hooks);

    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        MonoManager* stored = NewMonoManager();
        stored->GetScriptSet() = {7, 3, 12};
        // The empty name in the middle must survive the round trip, because images are matched to
        // names by position.
        stored->SetAssemblyNames({"NuvraEngine.dll", "", "Game.dll"});
        SerializedFileBuilder builder;
        builder.SetBigEndian(bigEndian);
        builder.AddObject(1, *stored);
        std::vector<uint8_t> bytes = builder.Build();
        // The builder's bytes are complete at this point, so the source object is no longer
        // needed. The bytes themselves must outlive the file, which reads them through the memory
        // reader until it is released.
        DestroySingleObject(stored);

        MonoManager* loaded = NewMonoManager();
        loaded->GetScriptSet() = {99};
        SerializedFile* file = new SerializedFile();
        ASSERT_EQ(file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "mainData",
                                       ResourceImageGroup(), 0, 0, -1),
                  0);
        // Read twice: the set is cleared before each read, nothing is duplicated or kept.
        file->ReadObject(1, kSerializedFileReadModePreallocate, false, *loaded);
        file->ReadObject(1, kSerializedFileReadModePreallocate, false, *loaded);
        file->Release();

        // Each ID has passed through both conversions: 3 is stored as 30 and read as 31, 7 gives
        // 71 and 12 gives 121. The 99 put in beforehand is gone.
        EXPECT_EQ(loaded->GetScriptSet(), (std::set<int32_t>{31, 71, 121}));
        const std::vector<EngineString> names = {"NuvraEngine.dll", "", "Game.dll"};
        EXPECT_EQ(loaded->GetAssemblyNames(), names);
        DestroySingleObject(loaded);
    }
    SetPersistentManagerHooks(&previous);
}

TEST_F(MonoManagerTest, HugeStoredCountsAreBoundedByTheBytesLeft)
{
    // m_Scripts claims 2^31 elements, m_AssemblyNames 2^31 - 1: 12 bytes follow.
    const std::vector<uint8_t> bytes = {0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0x7F, 2, 0, 0, 0, 'a', 'b', 0, 0};
    // Offset 0 keeps the huge script count as the first thing read. Offset 4 drops it and puts a
    // count of zero in its place, so the script list is empty and the huge name count is reached.
    // Both inputs are 16 bytes long.
    for (size_t namesAt : {size_t(0), size_t(4)})
    {
        std::vector<uint8_t> data(bytes.begin() + namesAt, bytes.end());
        if (namesAt == 4)
            data.insert(data.begin(), {0, 0, 0, 0});
        MonoManager* manager = NewMonoManager();
        LogCapture capture;
        MemoryCacheReader source(data.data(), data.size());
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(source, 0, data.size());
        manager->TransferFields(transfer);
        // No more than 16 elements may result from 16 bytes of input. The limit is loose, but a
        // container sized from the stored count would be far beyond it.
        EXPECT_LE(manager->GetScriptSet().size(), data.size());
        EXPECT_LE(manager->GetAssemblyNames().size(), data.size());
        DestroySingleObject(manager);
    }
}

// Remapping runs through the same TransferFields as reading and writing, but changes only the
// references.
TEST_F(MonoManagerTest, RemapRewritesEveryScriptAndKeepsTheSetOrdered)
{
    struct Negate : GenerateIDFunctor
    {
        // Negation reverses the order: 2, 5, 9 turn into -2, -5, -9. Values replaced in place
        // would leave the set unsorted, so the result is right only if the set is built anew from
        // the mapped IDs.
        int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override { return -instanceID; }
    } negate;
    MonoManager* manager = NewMonoManager();
    manager->GetScriptSet() = {2, 5, 9};
    manager->SetAssemblyNames({"NuvraEngine.dll"});
    ReferenceRemapTransfer remap(0, true);
    remap.SetFunctor(&negate);
    manager->TransferFields(remap);
    EXPECT_EQ(manager->GetScriptSet(), (std::set<int32_t>{-9, -5, -2}));
    EXPECT_EQ(manager->GetAssemblyNames().size(), 1u);
    DestroySingleObject(manager);
}

TEST_F(MonoManagerTest, PostLoadOpensAssembliesFillsTablesAndInstallsTheLogHook)
{
    // Capturing starts before the load because the missing-type message looked for further down is
    // logged during OnAfterLoad.
    LogCapture capture;
    gCatcherRegistrations = 0;
    MonoManager* manager = NewMonoManager();
    EXPECT_EQ(GetMonoManagerPtr(), manager);
    EXPECT_EQ(GetScriptingManagerPtr(), static_cast<ScriptingManager*>(manager));

    // One name for each case: an assembly that exists, an empty name, an unknown one, and "Tests"
    // without its extension, which must still lead to the image of Tests.dll.
    manager->SetAssemblyNames({"NuvraEngine.dll", "", "NoSuchAssembly.dll", "Tests"});
    // Has to come before the load. Entries that an earlier test already reported as missing could
    // otherwise stay silent, and the message check below would depend on test order.
    ScriptingManager::ForgetLoggedMissingEntries();
    manager->OnAfterLoad(kLoadModeCreatedAtRunTime);

    // Images stay aligned with the names: empty and unknown names keep a null image.
    ScriptingImagePtr engine = OpenScriptingImage("NuvraEngine.dll");
    ScriptingImagePtr tests = OpenScriptingImage("Tests.dll");
    ASSERT_EQ(manager->GetAssemblyCount(), 4);
    EXPECT_EQ(manager->GetAssemblyImage(0), engine);
    EXPECT_EQ(manager->GetAssemblyImage(1), nullptr);
    EXPECT_EQ(manager->GetAssemblyImage(2), nullptr);
    EXPECT_EQ(manager->GetAssemblyImage(3), tests);
    // Index 4 is one past the last name and gives null, as the two unresolved names do.
    EXPECT_EQ(manager->GetAssemblyImage(4), nullptr);
    EXPECT_EQ(manager->GetAssemblyIndexOfImage(tests), 3u);
    // 0xFFFFFFFF means not found. The core library is not among the four names, and a null image
    // is not found either, although entries 1 and 2 hold null.
    EXPECT_EQ(manager->GetAssemblyIndexOfImage(GetCoreLibraryImage()), 0xFFFFFFFFu);
    EXPECT_EQ(manager->GetAssemblyIndexOfImage(nullptr), 0xFFFFFFFFu);

    if (gCatcherIsOurs)
    {
        EXPECT_EQ(gCatcherRegistrations, 1);
    }

    // The common table and the class map of the ScriptingManager part.
    ScriptingClassPtr engineObject = GetScriptingClass(engine, "NuvraEngine", "Object");
    ScriptingClassPtr component = GetScriptingClass(engine, "NuvraEngine", "Component");
    EXPECT_EQ(manager->GetCommonClass(kCommonClass_Object), engineObject);
    EXPECT_EQ(manager->ClassIDToScriptingClass(2), component);
    EXPECT_EQ(manager->ClassIDForScriptingClass(component), 2);
    // The manager's own class has no managed counterpart: bound to the nearest bound base.
    EXPECT_EQ(manager->ClassIDToScriptingClass(MonoManager::kClassID), engineObject);
    const bool reportedMissingType =
        std::any_of(capture.Messages().begin(), capture.Messages().end(), [](const CapturedMessage& message) {
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // type name after the prefix is left open, since it depends on which engine classes
            // are registered in this process.
            return message.text.rfind("Unable to find type [NuvraEngine.dll]NuvraEngine.", 0) == 0;
        });
    EXPECT_TRUE(reportedMissingType);

    EXPECT_EQ(GetStackTraceProvider(), &ScriptingLogStackTraceProvider);
    DestroySingleObject(manager);
    // The manager takes its log hook with it. A provider still installed here would go on being
    // called for messages after its manager is gone.
    EXPECT_EQ(GetStackTraceProvider(), nullptr);
    EXPECT_EQ(GetMonoManagerPtr(), nullptr);
    EXPECT_EQ(GetScriptingManagerPtr(), nullptr);
}

TEST_F(MonoManagerTest, ClassSearchesCoreLibraryFirstThenOpenedAssemblies)
{
    MonoManager* manager = NewMonoManager();
    manager->SetAssemblyNames({"NuvraEngine.dll", "", "Tests.dll"});
    // Opening the assemblies is enough for the class searches; the rest of the post-load is not
    // needed here.
    manager->LoadAssemblies();

    // The expected classes come straight from the metadata registry, so the searches under test
    // are not compared with themselves.
    ScriptingClassPtr inCore = Runtime::MetadataRegistry::FindClass(GetCoreLibraryImage(), "Tests.Manager", "Shadowed");
    ScriptingClassPtr only =
        Runtime::MetadataRegistry::FindClass(OpenScriptingImage("Tests.dll"), "Tests.Manager", "OnlyInAssembly");
    // The assembly argument is not used.
    EXPECT_EQ(FindScriptingClassOfGlobalManager("Tests.dll", "Tests.Manager", "Shadowed"), inCore);
    // "Other.dll" is not among the opened assemblies, yet the class in Tests.dll is found.
    EXPECT_EQ(FindScriptingClassOfGlobalManager("Other.dll", "Tests.Manager", "OnlyInAssembly"), only);
    EXPECT_EQ(FindScriptingClassOfGlobalManager("Tests.dll", "Tests.Manager", "Absent"), nullptr);
    // Without a manager there are no opened assemblies to go through, so only the core library is
    // searched: this class is missed while System.String below is found.
    EXPECT_EQ(FindScriptingClass(nullptr, "", "Tests.Manager", "OnlyInAssembly"), nullptr);
    EXPECT_EQ(FindScriptingClass(nullptr, "", "System", "String"),
              Runtime::MetadataRegistry::FindClass(GetCoreLibraryImage(), "System", "String"));

    LogCapture capture;
    EXPECT_EQ(GetEngineScriptingClassGlobal("Object", false),
              Runtime::MetadataRegistry::FindClass(OpenScriptingImage("NuvraEngine.dll"), "NuvraEngine", "Object"));
    // The last argument decides whether a miss is logged: true keeps it quiet, and the same lookup
    // with false further down logs exactly one message.
    EXPECT_EQ(GetEngineScriptingClassGlobal("NoSuchEngineClass", true), nullptr);
    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_EQ(GetEngineScriptingClass(*manager, "NoSuchEngineClass", false), nullptr);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].text,
              "Mono Class NoSuchEngineClass couldn't be found! This might lead to random crashes later on!");
    // Only the error bits are compared, so other bits may be set in the mode as well.
    EXPECT_EQ(capture.Messages()[0].mode & kLogError, kLogError);
    DestroySingleObject(manager);
}

TEST(ScriptingClassRegistrationTest, ManagersAreConcreteGlobalManagersNamedForTheirSlots)
{
    // This suite has no fixture, so it makes the same call that MonoManagerTest makes in SetUp.
    RegisterManagerTestSetup();
    struct Case
    {
        int32_t classID;
        const char* name;
        int slot;
    };
    const Case cases[] = {{MonoManager::kClassID, "MonoManager", ManagerContext::kMonoManager},
                          {Nuvra::RuntimeInitializeOnLoadManager::kClassID, "RuntimeInitializeOnLoadManager",
                           ManagerContext::kRuntimeInitializeOnLoadManager}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ClassRecord* record = FindClassByID(c.classID);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->name, c.name);
        // A manager can be produced by class ID only if its record is concrete and has a factory.
        EXPECT_FALSE(record->isAbstract);
        EXPECT_NE(record->factory, nullptr);
        EXPECT_EQ(GetBaseClassID(c.classID), Nuvra::GlobalGameManager::kClassID);
        // The name must lead back to the same ID and must equal the one the manager context holds
        // for the slot, so a rename in only one of these places fails here.
        EXPECT_EQ(ClassIDFromName(c.name), c.classID);
        EXPECT_STREQ(ManagerContext::GetSlotClassName(c.slot), c.name);
    }
}

// Exit code 1 means the start did not return 1; 2 that the recorded inputs, the running state or
// the engine image are wrong; 3 that one of two sample internal calls is still unresolved; 4 that
// the log hook or the runtime outlived the shutdown. The provider is set by hand because no
// manager is loaded here, which gives the shutdown something to remove. The one argument is an
// empty string and must be recorded as such.
TEST(ScriptingRuntimeStartTest, StartRecordsItsInputsRegistersTheApiAndShutdownRemovesTheLogHook)
{
    // The start registers the scripting API over this executable's stand-ins, and stopping the
    // runtime cannot be undone: both happen in a child process. Exit codes name the failed step.
    EXPECT_EXIT(
        {
            const char* arguments[] = {""};
            if (InitializeScriptingRuntime("/app/Data/Managed", "/app/Data/Managed", 1, arguments) != 1)
                exit(1);
            const ScriptingRuntimeStartInfo& info = GetScriptingRuntimeStartInfo();
            if (!info.started || info.runtimeOption != 0 || info.configFolder != "/app/Data/Managed" ||
                info.dataFolder != "/app/Data/Managed" || info.arguments != std::vector<EngineString>{""} ||
                !Runtime::ManagedRuntime::IsInitialized() || OpenScriptingImage("NuvraEngine") == nullptr)
                exit(2);
            // The API's internal calls are in place of the kept stand-ins.
            for (const char* unresolved : GetUnresolvedKeptInternalCalls())
                if (std::strcmp(unresolved, "NuvraEngine.Time::get_frameCount") == 0 ||
                    std::strcmp(unresolved, "NuvraEngine.Screen::get_width") == 0)
                    exit(3);
            SetStackTraceProvider(&ScriptingLogStackTraceProvider);
            ShutdownScriptingRuntime();
            exit(GetStackTraceProvider() == nullptr && !Runtime::ManagedRuntime::IsInitialized() ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}
