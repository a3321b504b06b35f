/*
 * Works out what the engine needs for calling a script class: its script type, a table of callable
 * methods and two flags. Build classifies the class and, for the valid types, has FillMethods fill
 * the table, which leaves out methods with a wrong signature and logs the reason. Scripts share
 * caches through the script manager's map, keyed by a hash of assembly, namespace and class name.
 * AcquireScriptCache finds or builds a cache, AddReference enters it in the map, and the drop that
 * leaves just the map's share takes it out and deletes it.
 */
#include "engine/scripting/MonoScriptCache.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Utilities/HashMurmur.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/internal/CommonClass.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/Type.h"

#include <string_view>
#include <unordered_map>

namespace
{
// While this is null, FillMethods skips the remote-procedure search. Caches built before it is set
// do not report their methods later.
ScriptRPCMethodCallback gRPCMethodCallback = nullptr;
// One deleter serves all caches and is read in their destructor, so it has to be set before a
// cache that holds a transfer cache goes away.
std::atomic<ScriptTransferCacheDeleter> gTransferCacheDeleter{nullptr};

// Entry names of the fixed part of the method table, by index.
constexpr const char* kFixedMethodNames[kScriptMethodFixedCount] = {
    "Update",        "LateUpdate",    "FixedUpdate",   "Awake",
    "Start",         "Main",          "OnRenderObject", "OnEnable",
    "OnDisable",     "OnDisableINTERNAL", "Start",     "Main",
    "OnRenderImage", "OnDrawGizmos",  "OnGUI",         "OnValidate",
    "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy", "OnAudioFilterRead",
    "OnDidApplyAnimationProperties", "OnStateEnter", "OnStateExit", "OnStateUpdate",
    "OnStateMove",   "OnStateIK",     "OnStateMachineEnter", "OnStateMachineExit",
};

// The message carries two instance IDs: that of the script that asked for the cache and that of
// the script manager, given as 0 when there is none.
void ReportCacheMessage(const std::string& message, int32_t askingInstanceID)
{
    Nuvra::Object* manager = GetManagerPtrFromContext(ManagerContext::kMonoManager);
    ReportEngineMessage(message.c_str(), 0, MonoScriptCache::kLogFileName, 0, MonoScriptCache::kLogMode,
                        askingInstanceID, manager == nullptr ? 0 : manager->GetInstanceID());
}

// Answers null when the method gives no type for the index, so callers test the result before they
// rely on it.
ScriptingClassPtr ParameterClass(ScriptingMethodPtr method, int32_t index)
{
    const Runtime::Type* type = method->GetParameterType(index);
    return type == nullptr ? nullptr : type->GetClass();
}

bool IsSystemObject(ScriptingClassPtr klass)
{
    // The null test matters when the common table lacks the class: a null parameter class would
    // then compare equal to it.
    return klass != nullptr && klass == CommonClass(kCommonClass_SystemObject);
}

bool ReturnsEnumerator(ScriptingMethodPtr method)
{
    // The return type has to be IEnumerator itself; a class that implements it does not make the
    // method a coroutine. If the common table lacks IEnumerator, the answer is false for every
    // method.
    const ScriptingClassPtr enumerator = CommonClass(kCommonClass_IEnumerator);
    const Runtime::Type* type = method->GetReturnType();
    return enumerator != nullptr && type != nullptr && type->GetClass() == enumerator;
}

const char* ClassNameOrEmpty(ScriptingClassPtr klass)
{
    // Used in messages, where an expected class may be absent from the common table.
    return klass == nullptr ? "" : klass->GetName();
}

// The own methods of one class at a time, from the class up, without the runtime's base search;
// stops before `stop` (null: the whole chain).
ScriptingMethodPtr FindOwnMethodUpTo(ScriptingClassPtr klass, const char* name, ScriptingClassPtr stop)
{
    for (ScriptingClassPtr current = klass; current != nullptr && current != stop; current = current->GetParent())
    {
        // The class nearest to the script wins, so an override is found before the method it
        // overrides.
        if (ScriptingMethodPtr method = current->FindMethod(name, -1, false))
            return method;
    }
    return nullptr;
}
} // namespace

// ---- Reference counting ----

void MonoScriptCache::AddReference()
{
    // The count goes up on each call, but emplace leaves an existing entry alone. In effect the
    // first reference enters the cache in the map and later ones are just counted.
    m_ReferenceCount.fetch_add(1, std::memory_order_acq_rel);
    if (ScriptingManager* manager = GetScriptingManagerPtr())
        manager->GetScriptCacheMap().emplace(m_KeyHash, this);
}

void MonoScriptCache::DropReference()
{
    // fetch_sub returns the value before the subtraction, hence the extra 1. From 3 the count
    // becomes 2 and nothing more happens. From 2 it becomes 1: the map entry goes, and the
    // repeated call at the end takes the count to 0 and deletes the cache.
    const int32_t count = m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
    {
        // No member may be touched after this, and a caller must not use its pointer once it has
        // dropped its reference.
        delete this;
        return;
    }
    if (count > 1)
        return;
    // Only the map's share is left: give it up. Another class's cache under a colliding hash
    // keeps its entry.
    if (ScriptingManager* manager = GetScriptingManagerPtr())
    {
        auto& map = manager->GetScriptCacheMap();
        auto found = map.find(m_KeyHash);
        if (found != map.end() && found->second == this)
            map.erase(found);
    }
    // Runs with or without a manager or a map entry, because the map's share is part of the count
    // either way.
    DropReference();
}

MonoScriptCache::~MonoScriptCache()
{
    // The transfer cache is held as an untyped pointer, so it can be released only through the
    // installed deleter, which knows what it is.
    void* transferCache = m_TransferCache.exchange(nullptr, std::memory_order_acq_rel);
    ScriptTransferCacheDeleter deleter = gTransferCacheDeleter.load(std::memory_order_acquire);
    if (transferCache != nullptr && deleter != nullptr)
        deleter(transferCache);
}

void* MonoScriptCache::PublishTransferCache(void* cache)
{
    // Several threads may build a transfer cache for one class at the same time; the first
    // exchange from null wins. A failed exchange writes the winner's pointer into expected, which
    // is what the loser gets back. The loser's own cache is neither stored nor released here, so
    // it remains the caller's to dispose of.
    void* expected = nullptr;
    if (m_TransferCache.compare_exchange_strong(expected, cache, std::memory_order_seq_cst))
        return cache;
    return expected;
}

ScriptTransferCacheDeleter MonoScriptCache::SetTransferCacheDeleter(ScriptTransferCacheDeleter deleter)
{
    // Returns the previous deleter, so a caller can put it back later.
    return gTransferCacheDeleter.exchange(deleter, std::memory_order_acq_rel);
}

void SetScriptRPCMethodCallback(ScriptRPCMethodCallback callback)
{
    gRPCMethodCallback = callback;
}

// ---- Script types ----

bool MonoScriptCache::IsValidScriptType(int32_t type)
{
    return type == kScriptTypeMonoBehaviourDerived || type == kScriptTypeScriptableObjectDerived ||
           type == kScriptTypeValidOther;
}

EngineString MonoScriptCache::ScriptTypeMessage(int32_t type, const char* className)
{
    // A null or empty name is shown as Unknown. The text for a missing script does not use the
    // name at all.
    const char* name = className == nullptr || className[0] == '\0' ? "Unknown" : className;
    std::string text;
    switch (type)
    {
    case kScriptTypeMissing:
        text = "The referenced script on this Behaviour is missing!";
        break;
    case kScriptTypeClassIsGeneric:
        text = Format("The class named '%s' is generic. Generic MonoBehaviours are not supported!", name);
        break;
    case kScriptTypeClassIsInterface:
        text = Format("The class named '%s' is an interface. The script can't be an interface!", name);
        break;
    case kScriptTypeClassIsAbstract:
        text = Format("The class named '%s' is abstract. The script class can't be abstract!", name);
        break;
    case kScriptTypeClassNotFound:
        text = Format("The class named '%s' does not exist!", name);
        break;
    case kScriptTypeNotDerived:
        text = Format("The class named '%s' is not derived from MonoBehaviour or ScriptableObject!", name);
        break;
    case kScriptTypeNotInitialized:
        text = Format("The class named '%s' is not yet initialized!", name);
        break;
    // Types with nothing to report, the valid ones among them, give an empty text.
    default:
        break;
    }
    return EngineString(text.c_str(), text.size());
}

// ---- Keys ----

std::string MonoScriptCache::MakeClassKey(ScriptingClassPtr klass)
{
    // This text has no colon while the key of a real class has at least two, so the two kinds
    // cannot be equal. All missing classes share the key, and through it one cache.
    if (klass == nullptr)
        return "ClassNotFound";
    const Runtime::Image* image = klass->GetImage();
    // Assembly Game, namespace Demo and class Player give "Game:Demo:Player"; in the global
    // namespace it is "Game::Player". The colons keep the parts apart, so namespace AB with class
    // C does not read the same as A with BC.
    std::string key = image == nullptr ? "" : image->GetAssemblyName();
    key += ':';
    key += klass->GetNamespace();
    key += ':';
    key += klass->GetName();
    return key;
}

int32_t MonoScriptCache::ComputeKeyHash(ScriptingClassPtr klass)
{
    // Build stores this value in the cache and AcquireScriptCache computes it again for its
    // lookup, so both have to come through here. A change to the key text or the seed then reaches
    // both sides.
    const std::string key = MakeClassKey(klass);
    return int32_t(MurmurHash2A(key.data(), key.size(), kKeyHashSeed));
}

// ---- Signature checks ----

bool MonoScriptCache::CheckParameters(ScriptingMethodPtr method, ScriptingClassPtr const* expected, int32_t count,
                                      const char* className, int32_t askingInstanceID)
{
    // Comes first because the loop below asks for one parameter type per index. The expected array
    // needs at least count entries.
    if (method->GetParameterCount() != count)
    {
        ReportCacheMessage(Format("%sThe function must have exactly %i parameters.\n%s",
                                  Format("Script error (%s): %s.\n", className, method->GetName()).c_str(), count,
                                  "The function will be ignored."),
                           askingInstanceID);
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        const ScriptingClassPtr declared = ParameterClass(method, i);
        // A parameter declared as System.Object can take any argument, so it fits whatever is
        // expected at that place.
        if (IsSystemObject(declared))
            continue;
        // The test runs from the expected class to the declared one: a method may declare the
        // class the engine passes or a base of it. A parameter of a more derived class is refused,
        // since the argument need not be of that class.
        if (declared != nullptr && expected[i] != nullptr && expected[i]->IsSubclassOf(declared, true))
            continue;
        std::string text = Format("Script error(%s): %s.\n", className, method->GetName());
        text += "The function parameters have to be of type: ";
        // Lists the whole expected signature instead of the one parameter that failed, for example
        // "BitStream and NetworkMessageInfo". The check ends at the first mismatch, so a method
        // gets one message.
        for (int32_t j = 0; j < count; ++j)
        {
            if (j != 0)
                text += " and ";
            text += ClassNameOrEmpty(expected[j]);
        }
        text += ".";
        text += "\n";
        text += "The function will be ignored.";
        ReportCacheMessage(text, askingInstanceID);
        return false;
    }
    return true;
}

// ---- Building ----

MonoScriptCache* MonoScriptCache::Build(ScriptingClassPtr klass, int32_t askingInstanceID)
{
    MonoScriptCache* cache = new MonoScriptCache();
    cache->m_Class = klass;
    cache->m_KeyHash = ComputeKeyHash(klass);

    const ScriptingClassPtr monoBehaviour = CommonClass(kCommonClass_MonoBehaviour);
    const ScriptingClassPtr scriptableObject = CommonClass(kCommonClass_ScriptableObject);
    // The first test that applies decides. An abstract class derived from MonoBehaviour counts as
    // abstract, and so does an abstract generic one, so the derivation tests see only classes that
    // are neither abstract nor generic. A base class that is absent from the common table is
    // skipped, and its scripts then end as not derived.
    if (klass == nullptr)
        cache->m_ScriptType = kScriptTypeMissing;
    else if ((klass->GetFlags() & Runtime::kClassAbstract) != 0)
        cache->m_ScriptType = kScriptTypeClassIsAbstract;
    else if (klass->IsGenericDefinition() || klass->IsGenericInstance())
        cache->m_ScriptType = kScriptTypeClassIsGeneric;
    else if (monoBehaviour != nullptr && klass->IsSubclassOf(monoBehaviour, false))
        cache->m_ScriptType = kScriptTypeMonoBehaviourDerived;
    else if (scriptableObject != nullptr && klass->IsSubclassOf(scriptableObject, false))
        cache->m_ScriptType = kScriptTypeScriptableObjectDerived;
    else
        cache->m_ScriptType = kScriptTypeNotDerived;

    // For the other types the method table is left unfilled and no signature messages are logged.
    if (IsValidScriptType(cache->m_ScriptType))
        cache->FillMethods(askingInstanceID);
    return cache;
}

void MonoScriptCache::FillMethods(int32_t askingInstanceID)
{
    const MessageRegistry& registry = GetGameObjectMessageRegistry();
    const int32_t messageCount = registry.GetMessageCount();
    // A null slot means that the script has no usable method for that index. The fixed methods
    // come first, so the message with ID 3 has slot kScriptMethodFixedCount + 3. The size follows
    // the registry as it is now; messages registered later have no slot in this table.
    m_Methods.assign(size_t(kScriptMethodFixedCount + messageCount), nullptr);

    // The class's methods, then each base's, up to and including NuvraEngine.Object.
    const ScriptingClassPtr engineObject = CommonClass(kCommonClass_Object);
    std::vector<ScriptingMethodPtr> collected;
    for (ScriptingClassPtr current = m_Class; current != nullptr; current = current->GetParent())
    {
        for (int32_t i = 0; i < current->GetMethodCount(); ++i)
            collected.push_back(current->GetMethod(i));
        if (current == engineObject)
            break;
    }
    // Walking from the end lets a derived class's method hide a base's, and within one class the
    // first method of a name win.
    std::unordered_map<std::string_view, ScriptingMethodPtr> byName;
    // With Update at index 0 from the script and at index 6 from its base, the base's entry is
    // written first and index 0 then replaces it. The decrement inside the condition lets the
    // unsigned counter reach 0 without wrapping.
    for (size_t i = collected.size(); i-- > 0;)
    {
        // Static methods are passed over, so a static Update neither serves as the callback nor
        // hides an instance method of a base. The keys are views of the method names, not copies,
        // and those names have to outlive the map.
        if (collected[i]->IsInstance())
            byName[collected[i]->GetName()] = collected[i];
    }
    auto lookup = [&byName](const char* name) -> ScriptingMethodPtr {
        auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    };

    const char* className = m_Class->GetName();
    const ScriptingClassPtr stateMachine = CommonClass(kCommonClass_StateMachineBehaviour);
    const ScriptingClassPtr animator = CommonClass(kCommonClass_Animator);
    const ScriptingClassPtr stateInfo = CommonClass(kCommonClass_AnimatorStateInfo);
    const ScriptingClassPtr int32Class = CommonClass(kCommonClass_SystemInt32);
    const ScriptingClassPtr playable = CommonClass(kCommonClass_AnimatorControllerPlayable);
    // May be null. The float array class and the engine image are then null as well, and
    // comparisons with them do not match.
    const ScriptingManager* manager = GetScriptingManagerPtr();

    for (int32_t index = 0; index < kScriptMethodFixedCount; ++index)
    {
        // The name table needs an entry for each index: a missing one would be a null pointer,
        // which the lookup cannot turn into a string view.
        const char* name = kFixedMethodNames[index];
        ScriptingMethodPtr method = lookup(name);
        switch (index)
        {
        case kScriptMethodOnRenderImage:
            if (method != nullptr)
            {
                const ScriptingClassPtr expected[] = {CommonClass(kCommonClass_RenderTexture),
                                                      CommonClass(kCommonClass_RenderTexture)};
                if (!CheckParameters(method, expected, 2, className, askingInstanceID))
                    method = nullptr;
            }
            break;
        case kScriptMethodOnSerializeNetworkView:
            if (method != nullptr)
            {
                const ScriptingClassPtr expected[] = {CommonClass(kCommonClass_BitStream),
                                                      CommonClass(kCommonClass_NetworkMessageInfo)};
                // A method with one parameter is checked as taking just the stream. Any other
                // count is checked against two, so a method with none or three is reported as
                // needing exactly 2.
                const int32_t count = method->GetParameterCount() == 1 ? 1 : 2;
                if (!CheckParameters(method, expected, count, className, askingInstanceID))
                    method = nullptr;
            }
            break;
        case kScriptMethodOnNetworkInstantiate:
            if (method != nullptr)
            {
                const ScriptingClassPtr expected[] = {CommonClass(kCommonClass_NetworkMessageInfo)};
                if (!CheckParameters(method, expected, 1, className, askingInstanceID))
                    method = nullptr;
            }
            break;
        case kScriptMethodOnAudioFilterRead:
            if (method != nullptr)
            {
                // Without a manager the first entry is null, and then only a System.Object
                // parameter passes in that place.
                const ScriptingClassPtr expected[] = {
                    manager == nullptr ? nullptr : manager->GetCommonClasses().floatSingleArray, int32Class};
                if (!CheckParameters(method, expected, 2, className, askingInstanceID))
                    method = nullptr;
            }
            break;
        case kScriptMethodOnStateEnter:
        case kScriptMethodOnStateExit:
        case kScriptMethodOnStateUpdate:
        case kScriptMethodOnStateMove:
        case kScriptMethodOnStateIK:
            // Replaces the result of the lookup. The name map reaches past StateMachineBehaviour,
            // so a script that does not override the method would get one declared there. Stopping
            // short of that class leaves the slot null instead.
            method = FindOwnMethodUpTo(m_Class, name, stateMachine);
            // The method may be written with or without the trailing playable parameter; its
            // parameter count picks the list it is checked against.
            if (method != nullptr && method->GetParameterCount() == 4)
            {
                const ScriptingClassPtr expected[] = {animator, stateInfo, int32Class, playable};
                if (!CheckParameters(method, expected, 4, className, askingInstanceID))
                    method = nullptr;
            }
            else if (method != nullptr && method->GetParameterCount() == 3)
            {
                const ScriptingClassPtr expected[] = {animator, stateInfo, int32Class};
                if (!CheckParameters(method, expected, 3, className, askingInstanceID))
                    method = nullptr;
            }
            break;
        case kScriptMethodOnStateMachineEnter:
        case kScriptMethodOnStateMachineExit:
            // Found like the state callbacks above, but the expected lists have no state info: an
            // animator and an int, with the playable as an optional third.
            method = FindOwnMethodUpTo(m_Class, name, stateMachine);
            if (method != nullptr && method->GetParameterCount() == 3)
            {
                const ScriptingClassPtr expected[] = {animator, int32Class, playable};
                if (!CheckParameters(method, expected, 3, className, askingInstanceID))
                    method = nullptr;
            }
            else if (method != nullptr && method->GetParameterCount() == 2)
            {
                const ScriptingClassPtr expected[] = {animator, int32Class};
                if (!CheckParameters(method, expected, 2, className, askingInstanceID))
                    method = nullptr;
            }
            break;
        default:
            if (method == nullptr)
                break;
            // The remaining fixed methods are called without arguments, so a parameter rules the
            // method out.
            if (method->GetParameterCount() != 0)
            {
                ReportCacheMessage(std::string("Script error (") + className + "): " + name +
                                       "() can not take parameters.",
                                   askingInstanceID);
                method = nullptr;
            }
            else if (ReturnsEnumerator(method))
            {
                // Start and Main each have two slots in the name table. The coroutine slot takes
                // the method whatever it returns, the plain slot only when it does not return an
                // enumerator, and neither case is an error. An enumerator Start therefore fills
                // the coroutine slot alone, while an enumerator Awake is reported and dropped.
                if (index == kScriptMethodStart || index == kScriptMethodMain)
                    method = nullptr;
                else if (index != kScriptMethodCoroutineStart && index != kScriptMethodCoroutineMain)
                {
                    ReportCacheMessage(std::string("Script error (") + className + "): " + name +
                                           "() can not be a coroutine.",
                                       askingInstanceID);
                    method = nullptr;
                }
            }
            break;
        }
        m_Methods[size_t(index)] = method;
    }

    // Messages delivered to scripts.
    const ScriptingImagePtr engineImage = manager == nullptr ? nullptr : manager->GetCommonClasses().engineImage;
    for (int32_t messageID = 0; messageID < messageCount; ++messageID)
    {
        const MessageIdentifier* message = registry.GetMessage(messageID);
        // A gap in the registry or a message that is not sent to scripts keeps its null slot, even
        // if the script has a method of that name.
        if (message == nullptr || (message->options & kMessageSendsToScripts) == 0)
            continue;
        const char* name = message->messageName;
        ScriptingMethodPtr method = lookup(name);
        if (method == nullptr)
            continue;
        const int32_t parameterCount = method->GetParameterCount();
        if (parameterCount > 1)
        {
            ReportCacheMessage(std::string("Script error: ") + name + "\n" + "The message must have 0 or 1 parameters.\n" +
                                   "The message will be ignored.",
                               askingInstanceID);
            continue;
        }
        // A method without parameters needs no check and is accepted even for a message that
        // carries an argument.
        if (parameterCount == 1)
        {
            if (message->parameterType == kMessageArgumentNone)
            {
                ReportCacheMessage(std::string("Script error: ") + name + "\n" +
                                       "The message may not have any parameters.\n" + "The message will be ignored.",
                                   askingInstanceID);
                continue;
            }
            const ScriptingClassPtr declared = ParameterClass(method, 0);
            bool accepted = false;
            std::string expectedName;
            // The class that the message itself names is tried first and has to match exactly. The
            // parameter type is consulted only when neither this nor System.Object fits.
            if (message->scriptParameterClassName != nullptr && engineImage != nullptr &&
                declared != nullptr && engineImage->FindClass("NuvraEngine", message->scriptParameterClassName) == declared)
                accepted = true;
            else if (IsSystemObject(declared))
                accepted = true;
            else
            {
                // The declared class is tested for null because the needed one is null when the
                // common table lacks it, and two nulls would count as a match. The name is
                // recorded in either case but used only in the rejection message.
                auto requireExactly = [&](ScriptingClassPtr needed, const char* neededName) {
                    accepted = declared != nullptr && declared == needed;
                    expectedName = neededName;
                };
                switch (message->parameterType)
                {
                case kMessageArgumentCollision2D:
                    requireExactly(CommonClass(kCommonClass_Collision2D), "Collision2D");
                    break;
                case kMessageArgumentCollision:
                    requireExactly(CommonClass(kCommonClass_Collision), "Collision");
                    break;
                case kMessageArgumentScriptObject:
                    // Whatever class the method declares is accepted for this kind of argument.
                    accepted = true;
                    break;
                case kMessageArgumentBool:
                    requireExactly(CommonClass(kCommonClass_SystemBoolean), "Boolean");
                    break;
                case kMessageArgumentInt:
                    requireExactly(CommonClass(kCommonClass_SystemInt32), "Int32");
                    break;
                case kMessageArgumentFloat:
                    requireExactly(CommonClass(kCommonClass_SystemSingle), "Single");
                    break;
                default:
                    // The remaining positive values below kMessageArgumentInt are treated as
                    // engine class IDs; the special argument kinds have been handled by the cases
                    // above.
                    if (message->parameterType > 0 && message->parameterType < kMessageArgumentInt)
                    {
                        // Maps the declared class to an engine class ID, with -1 when there is no
                        // class or no manager to ask. Unlike the exact comparisons above, the
                        // derivation test lets a parameter class derived from the message's class
                        // pass.
                        const int32_t declaredID =
                            declared == nullptr || manager == nullptr ? -1 : manager->ClassIDForScriptingClass(declared);
                        accepted = declaredID >= 0 && IsDerivedFrom(declaredID, message->parameterType);
                        expectedName = GetClassName(message->parameterType);
                    }
                    else if (message->scriptParameterClassName != nullptr)
                        expectedName = message->scriptParameterClassName;
                    break;
                }
            }
            if (!accepted)
            {
                ReportCacheMessage(std::string("Script error: ") + name + "\n" +
                                       "This message parameter has to be of type: " + expectedName + "\n" +
                                       "The message will be ignored.",
                                   askingInstanceID);
                continue;
            }
        }
        // Reached only by a method that fits the message; each rejection above leaves the loop
        // early and the slot null.
        m_Methods[size_t(kScriptMethodFixedCount + messageID)] = method;
    }

    // Remote-procedure methods.
    const ScriptingClassPtr rpc = CommonClass(kCommonClass_RPC);
    if (gRPCMethodCallback != nullptr && rpc != nullptr)
    {
        // Walks the class chain again instead of using the name map, so an attributed method that
        // a derived class hides is reported too. The callback can therefore receive the same name
        // more than once.
        for (ScriptingClassPtr current = m_Class; current != nullptr; current = current->GetParent())
        {
            for (int32_t i = 0; i < current->GetMethodCount(); ++i)
            {
                ScriptingMethodPtr method = current->GetMethod(i);
                if (method->IsInstance() && method->HasAttribute(rpc))
                    gRPCMethodCallback(method->GetName());
            }
            if (current == engineObject)
                break;
        }
    }

    // Both flags are 0 when the class they are tested against is missing from the common table.
    m_IsStateMachine = stateMachine != nullptr && m_Class->IsSubclassOf(stateMachine, false) ? 1 : 0;
    const ScriptingClassPtr shared = CommonClass(kCommonClass_SharedBetweenAnimatorsAttribute);
    m_SharedBetweenAnimators = shared != nullptr && m_Class->HasAttribute(shared) ? 1 : 0;
}

// ---- The script manager's cache map ----

MonoScriptCache* ScriptingManager::AcquireScriptCache(ScriptingClassPtr klass, int32_t askingInstanceID)
{
    // A null class is valid input and leads to the cache shared by missing classes. A cache built
    // here is not in the map yet; the caller's AddReference puts it there, and another acquire
    // before that would build a second one.
    auto found = m_ScriptCaches.find(MonoScriptCache::ComputeKeyHash(klass));
    if (found != m_ScriptCaches.end())
        return found->second;
    // Signature messages are logged during this build alone, so they name the script that asked
    // first and are not repeated for later scripts that find the cache in the map.
    return MonoScriptCache::Build(klass, askingInstanceID);
}
