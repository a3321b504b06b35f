// MonoScriptCache: what the engine knows about one script class, built once and shared by every
// script and script behaviour of that class: the class handle, its script type, the table of
// methods the engine calls by name (28 fixed life-cycle entries, then one entry per registered
// message in message-index order), the two animator flags and one slot for the field-transfer
// framework's per-class command cache.
//
// Ownership: reference counted. `ScriptingManager::AcquireScriptCache` finds the cache of a class
// in the manager's cache map (keyed by the 32-bit hash of the class key) or builds it with a count
// of 1; the caller then calls `AddReference`, which also enters the cache in the map. The map's
// share is given up together with the last user's in `DropReference`, which frees the cache.
//
// Threads: built by whichever thread assigns a script (main or loading thread); the count is
// atomic, the cache map has no lock. After building, a cache is immutable except for the
// transfer-cache slot, which is published once with a compare-and-swap.
//
// Signature errors are reported while the cache is built, once per build, with mode 2052 and the
// source name "Runtime/Mono/MonoScriptCache". A missing, abstract, generic or non-script class
// gives a cache with a negative script type and no method table. Nothing here throws.
#pragma once

#include "engine/core/Strings/EngineString.h"
#include "engine/scripting/ScriptingTypes.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// Script types of a cache. 0, 1 and 2 are valid; the cache builder never assigns 2, -1, -3, -5.
enum ScriptType : int32_t
{
    kScriptTypeMonoBehaviourDerived = 0,
    kScriptTypeScriptableObjectDerived = 1,
    kScriptTypeValidOther = 2,
    kScriptTypeNotInitialized = -1,
    kScriptTypeNotDerived = -2,
    kScriptTypeClassNotFound = -3,
    kScriptTypeClassIsAbstract = -4,
    kScriptTypeClassIsInterface = -5,
    kScriptTypeClassIsGeneric = -6,
    kScriptTypeMissing = -7,
};

// The fixed entries of the method table. `Start` and `Main` occur twice: the first entry refuses
// coroutines, the second (10, 11) holds only a coroutine form.
enum ScriptMethodIndex : int32_t
{
    kScriptMethodUpdate = 0,
    kScriptMethodLateUpdate = 1,
    kScriptMethodFixedUpdate = 2,
    kScriptMethodAwake = 3,
    kScriptMethodStart = 4,
    kScriptMethodMain = 5,
    kScriptMethodOnRenderObject = 6,
    kScriptMethodOnEnable = 7,
    kScriptMethodOnDisable = 8,
    kScriptMethodOnDisableINTERNAL = 9,
    kScriptMethodCoroutineStart = 10,
    kScriptMethodCoroutineMain = 11,
    kScriptMethodOnRenderImage = 12,
    kScriptMethodOnDrawGizmos = 13,
    kScriptMethodOnGUI = 14,
    kScriptMethodOnValidate = 15,
    kScriptMethodOnSerializeNetworkView = 16,
    kScriptMethodOnNetworkInstantiate = 17,
    kScriptMethodOnDestroy = 18,
    kScriptMethodOnAudioFilterRead = 19,
    kScriptMethodOnDidApplyAnimationProperties = 20,
    kScriptMethodOnStateEnter = 21,
    kScriptMethodOnStateExit = 22,
    kScriptMethodOnStateUpdate = 23,
    kScriptMethodOnStateMove = 24,
    kScriptMethodOnStateIK = 25,
    kScriptMethodOnStateMachineEnter = 26,
    kScriptMethodOnStateMachineExit = 27,
    kScriptMethodFixedCount = 28,
};

// Receives the name of every remote-procedure method found while a cache is built.
using ScriptRPCMethodCallback = void (*)(const char* methodName);
// Frees what was published in a cache's transfer-cache slot (installed by the field framework).
using ScriptTransferCacheDeleter = void (*)(void* transferCache);

class MonoScriptCache
{
public:
    // The source name under which signature errors are reported, and their mode.
    static constexpr const char* kLogFileName = "Runtime/Mono/MonoScriptCache";
    static constexpr int kLogMode = 2052;
    static constexpr uint32_t kKeyHashSeed = 0xd00dd00d;

    MonoScriptCache(const MonoScriptCache&) = delete;
    MonoScriptCache& operator=(const MonoScriptCache&) = delete;

    // Builds a new cache for the class (null: a missing class) with a count of 1; does not look at
    // or enter the cache map. `askingInstanceID` is only used in the messages (0 for none).
    static MonoScriptCache* Build(ScriptingClassPtr klass, int32_t askingInstanceID);

    // Atomic increment; then enters the cache in the script manager's map under its key hash
    // unless the map already holds a cache for that hash.
    void AddReference();
    // Atomic decrement. When the count is then 1 or less but not 0, the map's entry for the hash
    // is erased and the reference is dropped once more; at 0 the cache is freed.
    void DropReference();
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_acquire); }

    ScriptingClassPtr GetClass() const { return m_Class; }
    int32_t GetScriptType() const { return m_ScriptType; }
    int32_t GetKeyHash() const { return m_KeyHash; }
    bool IsStateMachineBehaviour() const { return m_IsStateMachine != 0; }
    bool IsSharedBetweenAnimators() const { return m_SharedBetweenAnimators != 0; }

    // The whole table: empty for an invalid script type, else 28 fixed entries and the messages.
    int32_t GetMethodCount() const { return static_cast<int32_t>(m_Methods.size()); }
    // A fixed entry (`ScriptMethodIndex`) or any table index; null when absent or out of range.
    ScriptingMethodPtr GetMethod(int32_t index) const
    {
        if (index < 0 || index >= GetMethodCount())
            return nullptr;
        return m_Methods[size_t(index)];
    }
    // A fixed entry of a table that was filled (a valid script type: the table then always holds
    // the 28 fixed entries); null when the class has no such method. No range test, for the
    // per-frame calls.
    ScriptingMethodPtr GetFixedMethod(ScriptMethodIndex index) const { return m_Methods.data()[size_t(index)]; }
    // The entry of a message ID of the game-object message registry; null when absent.
    ScriptingMethodPtr GetMessageMethod(int32_t messageID) const
    {
        return GetMethod(kScriptMethodFixedCount + messageID);
    }

    // The field-transfer framework's per-class cache: null until published. Publishing swaps
    // the slot from null with a full barrier and answers the slot's value afterwards: `cache`
    // when it won, the earlier cache when another thread published first (the loser frees its
    // own). The installed deleter frees a published cache when this cache is freed; installing
    // answers the deleter installed before.
    void* GetTransferCache() const { return m_TransferCache.load(std::memory_order_acquire); }
    void* PublishTransferCache(void* cache);
    static ScriptTransferCacheDeleter SetTransferCacheDeleter(ScriptTransferCacheDeleter deleter);

    // Type 0, 1 or 2.
    static bool IsValidScriptType(int32_t type);
    // The message for an invalid script type (an empty class name reads "Unknown"); empty for
    // valid or unknown codes.
    static EngineString ScriptTypeMessage(int32_t type, const char* className);

    // "assembly:namespace:nestedName" with the assembly name without extension; "ClassNotFound"
    // for a null class. The nested name is the class's name as the runtime registered it (an
    // enclosing class is written into it as "Outer+Inner").
    static std::string MakeClassKey(ScriptingClassPtr klass);
    static int32_t ComputeKeyHash(ScriptingClassPtr klass);

    // Checks the method's parameters against the expected classes: the count must match and each
    // parameter must be declared as System.Object or as a class the expected class derives from
    // (bases and interfaces accepted). Reports the mismatch (against `askingInstanceID`) and
    // answers false; true when all match.
    static bool CheckParameters(ScriptingMethodPtr method, ScriptingClassPtr const* expected, int32_t count,
                                const char* className, int32_t askingInstanceID);

private:
    MonoScriptCache() = default;
    ~MonoScriptCache();

    void FillMethods(int32_t askingInstanceID);

    std::atomic<int32_t> m_ReferenceCount{1};
    ScriptingClassPtr m_Class = nullptr;
    std::vector<ScriptingMethodPtr> m_Methods;
    int32_t m_ScriptType = kScriptTypeNotInitialized;
    int32_t m_KeyHash = 0;
    uint8_t m_IsStateMachine = 0;
    uint8_t m_SharedBetweenAnimators = 0;
    std::atomic<void*> m_TransferCache{nullptr};
};

// Installs the one global callback that receives remote-procedure method names (null removes it).
void SetScriptRPCMethodCallback(ScriptRPCMethodCallback callback);
