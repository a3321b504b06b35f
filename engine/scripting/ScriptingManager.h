// ScriptingManager: what the engine needs to talk to managed classes: the common table (the
// managed classes and methods engine code uses by name), the map from engine class IDs to their
// managed counterparts (with nearest-bound-base fallback) and back, and the attachment of other
// threads to the runtime. One process-wide instance, created and filled on the main thread
// before scripts run (FillCommonTable once the assemblies are registered, RebuildClassTables
// when the managers load) and only read afterwards. The engine's class registry is reached
// through ScriptingClassRegistryHooks so this layer does not depend on the object model's
// implementation. The thread table has its own mutex; attach and detach may run on any thread.
#pragma once

#include "engine/core/Threads/Mutex.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class MonoScriptCache;
namespace Nuvra
{
class MonoScript;
}

enum CommonScriptingClassSlot : int
{
#define NUVRA_COMMON_CLASS(slot, assembly, nameSpace, name, required) kCommonClass_##slot,
#define NUVRA_COMMON_METHOD(slot, assembly, nameSpace, name, method, required)
#include "engine/scripting/CommonScriptingEntries.inc"
#undef NUVRA_COMMON_CLASS
#undef NUVRA_COMMON_METHOD
    kCommonClassCount
};

enum CommonScriptingMethodSlot : int
{
#define NUVRA_COMMON_CLASS(slot, assembly, nameSpace, name, required)
#define NUVRA_COMMON_METHOD(slot, assembly, nameSpace, name, method, required) kCommonMethod_##slot,
#include "engine/scripting/CommonScriptingEntries.inc"
#undef NUVRA_COMMON_CLASS
#undef NUVRA_COMMON_METHOD
    kCommonMethodCount
};

struct CommonScriptingClasses
{
    ScriptingClassPtr classes[kCommonClassCount];
    ScriptingMethodPtr methods[kCommonMethodCount];
    // Derived entries.
    ScriptingClassPtr serializePrivateVariables;
    ScriptingClassPtr formerlySerializedAsAttribute;
    ScriptingImagePtr engineImage;
    ScriptingClassPtr floatSingleArray;
};

// The engine class registry as this layer sees it. Null members mean "not available".
struct ScriptingClassRegistryHooks
{
    // Appends every registered class ID deriving from class 0, ascending.
    void (*collectClassIDs)(std::vector<int32_t>& out);
    // "" or null when not registered.
    const char* (*getClassName)(int32_t classID);
    // 0 when the class has no base.
    int32_t (*getBaseClassID)(int32_t classID);
};

class ScriptingManager
{
public:
    static constexpr int kThreadSlotCount = 4;

    ScriptingManager();
    ~ScriptingManager();
    ScriptingManager(const ScriptingManager&) = delete;
    ScriptingManager& operator=(const ScriptingManager&) = delete;

    // Fills every common entry in order; missing required ones are counted, and logged (mode 1)
    // the first time any manager of the process misses them.
    void FillCommonTable();
    // The next fill logs every missing entry again (tests that look for the log lines).
    static void ForgetLoggedMissingEntries();
    // The required classes and methods the fills did not find, each logged as an error (the
    // scripting API's parts still to come).
    int32_t GetMissingCommonEntryCount() const { return m_MissingCommonEntries; }
    const CommonScriptingClasses& GetCommonClasses() const { return m_Common; }
    ScriptingClassPtr GetCommonClass(CommonScriptingClassSlot slot) const { return m_Common.classes[slot]; }
    ScriptingMethodPtr GetCommonMethod(CommonScriptingMethodSlot slot) const { return m_Common.methods[slot]; }

    // Rebuilds the class table and the class-ID list from the registry hooks.
    void RebuildClassTables();
    // The class-table slot; null outside the table.
    ScriptingClassPtr ClassIDToScriptingClass(int32_t classID) const;
    // The class bound to the ID or, for IDs beyond the table, to its nearest bound base.
    ScriptingClassPtr FindBoundClassForClassID(int32_t classID) const;
    // Binary search of the classes bound to an ID of their own; -1 when none.
    int32_t ClassIDForScriptingClass(ScriptingClassPtr klass) const;
    int32_t GetClassTableSize() const { return static_cast<int32_t>(m_ClassTable.size()); }
    // New object without constructor; null for a null class.
    ScriptingObjectPtr CreateInstance(ScriptingClassPtr klass) const;

    // ---- Scripts and their caches (defined with MonoScript and MonoScriptCache) ----
    // The cache of the class from the cache map, or a new one (count 1, not yet in the map); the
    // caller takes its reference with MonoScriptCache::AddReference. `askingInstanceID` (the
    // behaviour or script that needs it, 0 for none) only goes into the build's messages.
    MonoScriptCache* AcquireScriptCache(ScriptingClassPtr klass, int32_t askingInstanceID = 0);
    // Inserts the script's instance ID into the script set (no duplicates).
    void RegisterScript(int32_t scriptInstanceID);
    // The first script in ascending instance-ID order whose class name equals the name / whose
    // cache class is the class; IDs that no longer resolve are erased from the set on the way.
    Nuvra::MonoScript* FindScriptByClassName(const char* name);
    Nuvra::MonoScript* FindScriptByClass(ScriptingClassPtr klass);
    std::set<int32_t>& GetScriptSet() { return m_Scripts; }
    // Key hash -> cache; no lock of its own.
    std::unordered_map<int32_t, MonoScriptCache*>& GetScriptCacheMap() { return m_ScriptCaches; }

    // Nesting attachment of the calling thread (4 slots); null when no slot is free.
    ScriptingThreadPtr AttachThread(ScriptingDomainPtr domain);
    // False when the calling thread holds no slot.
    bool DetachThread();

private:
    struct ThreadSlot
    {
        uint64_t thread;
        ScriptingThreadPtr runtimeThread;
        int32_t count;
    };

    CommonScriptingClasses m_Common;
    int32_t m_MissingCommonEntries = 0;
    std::vector<ScriptingClassPtr> m_ClassTable;
    std::unordered_map<ScriptingClassPtr, int32_t> m_ClassIDs;
    std::set<int32_t> m_Scripts;
    std::unordered_map<int32_t, MonoScriptCache*> m_ScriptCaches;
    Mutex m_ThreadMutex;
    ThreadSlot m_Threads[kThreadSlotCount];
};

// The process-wide manager (null before one is installed).
ScriptingManager* GetScriptingManagerPtr();
ScriptingManager& GetScriptingManager();
void SetScriptingManager(ScriptingManager* manager);

void SetScriptingClassRegistryHooks(const ScriptingClassRegistryHooks& hooks);
const ScriptingClassRegistryHooks& GetScriptingClassRegistryHooks();

// Class lookup by assembly file name, namespace and class name; null when either is missing.
ScriptingClassPtr FindScriptingClassGlobal(const char* assembly, const char* nameSpace, const char* name);

// Thread attachment through the installed manager.
ScriptingThreadPtr AttachThreadToScripting(ScriptingDomainPtr domain);
bool DetachThreadFromScripting();
