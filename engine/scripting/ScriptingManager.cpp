/*
 * Keeps the tables that link engine code to managed classes and methods, and counts thread
 * attachments. FillCommonTable resolves a fixed list of classes and methods into m_Common by slot.
 * RebuildClassTables asks the registry hooks for engine class IDs and builds the map from ID to
 * class and back, so the hooks must be set before it runs. The free functions at the end work on
 * one process-wide manager pointer, which may be null.
 */
#include "engine/scripting/ScriptingManager.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Thread.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/runtime/Class.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <mutex>

namespace
{
ScriptingManager* gScriptingManager = nullptr;
ScriptingClassRegistryHooks gRegistryHooks = {nullptr, nullptr, nullptr};

struct CommonClassEntry
{
    const char* assembly;
    const char* nameSpace;
    const char* name;
    bool required;
};

struct CommonMethodEntry
{
    const char* assembly;
    const char* nameSpace;
    const char* className;
    const char* method;
    bool required;
};

// The same include file is expanded twice: here the method macro is empty and only classes produce
// rows, below it is the other way round. A new entry in the include file thus reaches the right
// table, in file order.
const CommonClassEntry kCommonClassEntries[] = {
#define NUVRA_COMMON_CLASS(slot, assembly, nameSpace, name, required) {assembly, nameSpace, name, required != 0},
#define NUVRA_COMMON_METHOD(slot, assembly, nameSpace, name, method, required)
#include "engine/scripting/CommonScriptingEntries.inc"
#undef NUVRA_COMMON_CLASS
#undef NUVRA_COMMON_METHOD
};

const CommonMethodEntry kCommonMethodEntries[] = {
#define NUVRA_COMMON_CLASS(slot, assembly, nameSpace, name, required)
#define NUVRA_COMMON_METHOD(slot, assembly, nameSpace, name, method, required) \
    {assembly, nameSpace, name, method, required != 0},
#include "engine/scripting/CommonScriptingEntries.inc"
#undef NUVRA_COMMON_CLASS
#undef NUVRA_COMMON_METHOD
};

// FillCommonTable uses one index for these rows and for the slots in m_Common, so a count that
// differs from the row number would leave rows unread or read past the end. The build stops
// instead.
static_assert(sizeof(kCommonClassEntries) / sizeof(kCommonClassEntries[0]) == kCommonClassCount);
static_assert(sizeof(kCommonMethodEntries) / sizeof(kCommonMethodEntries[0]) == kCommonMethodCount);

const char* const kClassMapNamespaces[] = {"NuvraEngine", "NuvraEngine.Audio", "NuvraEngine.Experimental.Director"};

uint64_t CurrentThreadKey()
{
    return static_cast<uint64_t>(Thread::GetCurrentThreadID());
}
} // namespace

ScriptingClassPtr FindScriptingClassGlobal(const char* assembly, const char* nameSpace, const char* name)
{
    ScriptingImagePtr image = OpenScriptingImage(assembly);
    return image == nullptr ? nullptr : GetScriptingClass(image, nameSpace, name);
}

ScriptingManager::ScriptingManager() : m_Common{}, m_Threads{}
{
}

namespace
{
// A process may fill several managers' tables (a writer's own, then the player's): each missing
// entry is logged the first time only, and counted by every manager that misses it.
std::mutex gMissingReportedLock;
// Bit i stands for row i of the matching entry table. Both sets are read and written under
// gMissingReportedLock.
std::bitset<kCommonClassCount> gMissingClassReported;
std::bitset<kCommonMethodCount> gMissingMethodReported;

// Tests and sets the bit under one lock, so two threads that miss the same entry cannot both get
// true. The lock is released on return, before the caller writes its log message.
bool FirstReportOfMissing(bool method, int index)
{
    std::lock_guard<std::mutex> lock(gMissingReportedLock);
    if (method ? gMissingMethodReported.test(size_t(index)) : gMissingClassReported.test(size_t(index)))
        return false;
    if (method)
        gMissingMethodReported.set(size_t(index));
    else
        gMissingClassReported.set(size_t(index));
    return true;
}
} // namespace

// Only the registered manager clears the global pointer; destroying another one, such as a
// temporary, leaves the current manager in place.
ScriptingManager::~ScriptingManager()
{
    if (gScriptingManager == this)
        gScriptingManager = nullptr;
}

// After this the next FillCommonTable logs its missing entries afresh. The managers' own counts of
// missing entries are not touched.
void ScriptingManager::ForgetLoggedMissingEntries()
{
    std::lock_guard<std::mutex> lock(gMissingReportedLock);
    gMissingClassReported.reset();
    gMissingMethodReported.reset();
}

// Classes are resolved first because the derived entries in the middle read their slots. Optional
// entries that are not found stay null without a message or a count, so users of a slot must be
// ready for null.
void ScriptingManager::FillCommonTable()
{
    for (int i = 0; i < kCommonClassCount; ++i)
    {
        const CommonClassEntry& entry = kCommonClassEntries[i];
        m_Common.classes[i] = FindScriptingClassGlobal(entry.assembly, entry.nameSpace, entry.name);
        if (m_Common.classes[i] == nullptr && entry.required)
        {
            ++m_MissingCommonEntries;
            if (FirstReportOfMissing(false, i))
                ReportEngineMessage(
                    Format("Unable to find type [%s]%s.%s", entry.assembly, entry.nameSpace, entry.name).c_str(), 0,
                    "", 0, kLogError);
        }
    }
    // The derived entries, in the table's order: they sit between the classes and the methods.
    m_Common.serializePrivateVariables = FindScriptingClassGlobal("NuvraEngine.dll", "NuvraEngine", "SerializePrivateVariables");
    // The attribute is looked for in the Serialization namespace first and, failing that, directly
    // in NuvraEngine, so assemblies with either layout work.
    m_Common.formerlySerializedAsAttribute =
        FindScriptingClassGlobal("NuvraEngine.dll", "NuvraEngine.Serialization", "FormerlySerializedAsAttribute");
    if (m_Common.formerlySerializedAsAttribute == nullptr)
        m_Common.formerlySerializedAsAttribute =
            FindScriptingClassGlobal("NuvraEngine.dll", "NuvraEngine", "FormerlySerializedAsAttribute");
    // Both derived values hang on a class slot filled above: if the slot is null, so is the value.
    ScriptingClassPtr objectClass = m_Common.classes[kCommonClass_Object];
    m_Common.engineImage = objectClass == nullptr ? nullptr : GetScriptingClassImage(objectClass);
    ScriptingClassPtr single = m_Common.classes[kCommonClass_SystemSingle];
    m_Common.floatSingleArray = single == nullptr ? nullptr : GetScriptingArrayClass(single, 1);

    for (int i = 0; i < kCommonMethodCount; ++i)
    {
        const CommonMethodEntry& entry = kCommonMethodEntries[i];
        ScriptingClassPtr klass = FindScriptingClassGlobal(entry.assembly, entry.nameSpace, entry.className);
        // The parameter count of -1 accepts any signature, so the entry is matched by method name
        // alone.
        m_Common.methods[i] = klass == nullptr ? nullptr : FindScriptingMethod(klass, entry.method, -1, 0);
        if (m_Common.methods[i] == nullptr && entry.required)
        {
            ++m_MissingCommonEntries;
            if (FirstReportOfMissing(true, i))
                ReportEngineMessage(Format("Unable to find method %s in [%s]%s.%s", entry.method, entry.assembly,
                                           entry.nameSpace, entry.className)
                                        .c_str(),
                                    0, "", 0, kLogError);
        }
    }
}

// Builds both directions of the class map from nothing, so it can be run again after the hooks or
// the loaded assemblies change. Without a collectClassIDs hook the table has a single null entry.
void ScriptingManager::RebuildClassTables()
{
    std::vector<int32_t> ids;
    if (gRegistryHooks.collectClassIDs != nullptr)
        gRegistryHooks.collectClassIDs(ids);
    int32_t highest = 0;
    for (int32_t id : ids)
        highest = std::max(highest, id);
    // Indexed directly by class ID. For the IDs 1, 4 and 7 it gets 8 entries, and those at 0, 2,
    // 3, 5 and 6 stay null.
    m_ClassTable.assign(static_cast<size_t>(highest) + 1, nullptr);
    m_ClassIDs.clear();

    ScriptingClassPtr engineObject = FindScriptingClassGlobal("NuvraEngine.dll", "NuvraEngine", "Object");
    // Finds the managed class with the engine class's name. The namespaces are tried in order and
    // the first match wins, but it must derive from NuvraEngine.Object; an unrelated class that
    // happens to share the name is passed over. If Object itself is not found, no ID is bound.
    auto classNamedLike = [engineObject](int32_t id) -> ScriptingClassPtr {
        const char* name = gRegistryHooks.getClassName != nullptr ? gRegistryHooks.getClassName(id) : nullptr;
        if (name == nullptr || name[0] == '\0' || engineObject == nullptr)
            return nullptr;
        for (const char* nameSpace : kClassMapNamespaces)
        {
            ScriptingClassPtr klass = FindScriptingClassGlobal("NuvraEngine.dll", nameSpace, name);
            if (klass != nullptr && IsScriptingSubclassOf(klass, engineObject))
                return klass;
        }
        return nullptr;
    };

    for (int32_t id : ids)
    {
        ScriptingClassPtr own = classNamedLike(id);
        ScriptingClassPtr bound = own;
        // Climbs the engine's base classes until one has a managed class or base 0 has been tried.
        // If 7 has none and its base 4 does, entry 7 gets the class of 4. Only own matches enter
        // m_ClassIDs, so looking that class up in reverse gives 4, not 7.
        for (int32_t base = id; bound == nullptr && base != 0;)
        {
            // Without the hook the base becomes 0, which ends the loop.
            base = gRegistryHooks.getBaseClassID != nullptr ? gRegistryHooks.getBaseClassID(base) : 0;
            bound = classNamedLike(base);
        }
        m_ClassTable[static_cast<size_t>(id)] = bound;
        // A script class two ids name keeps the first.
        if (own != nullptr)
            m_ClassIDs.emplace(own, id);
    }
}

ScriptingClassPtr ScriptingManager::ClassIDToScriptingClass(int32_t classID) const
{
    // Negative and too large IDs answer null, as do all IDs before the first RebuildClassTables,
    // when the table is empty.
    if (classID < 0 || classID >= static_cast<int32_t>(m_ClassTable.size()))
        return nullptr;
    return m_ClassTable[static_cast<size_t>(classID)];
}

// Serves IDs above the table's highest entry, such as those of classes registered after it was
// built. With a table of 8 entries, ID 12 whose base is 4 gets entry 4.
ScriptingClassPtr ScriptingManager::FindBoundClassForClassID(int32_t classID) const
{
    // IDs inside the table already hold their nearest bound base; others walk up to the table.
    for (int32_t id = classID; id >= 0;)
    {
        if (id < static_cast<int32_t>(m_ClassTable.size()))
            return m_ClassTable[static_cast<size_t>(id)];
        if (gRegistryHooks.getBaseClassID == nullptr || id == 0)
            return nullptr;
        id = gRegistryHooks.getBaseClassID(id);
    }
    return nullptr;
}

// Exact match only: a class deriving from a mapped one answers -1 unless it was entered itself, so
// a caller wanting the nearest engine class has to climb the bases.
int32_t ScriptingManager::ClassIDForScriptingClass(ScriptingClassPtr klass) const
{
    // Every component query asks this: a hash look-up rather than a search of a sorted list.
    const auto it = m_ClassIDs.find(klass);
    return it != m_ClassIDs.end() ? it->second : -1;
}

ScriptingObjectPtr ScriptingManager::CreateInstance(ScriptingClassPtr klass) const
{
    return klass == nullptr ? nullptr : CreateScriptingObject(klass);
}

// A slot with count 0 is free. The lock is held across the runtime call, so no other thread can
// take the slot between the test and the filling.
ScriptingThreadPtr ScriptingManager::AttachThread(ScriptingDomainPtr domain)
{
    Mutex::AutoLock lock(m_ThreadMutex);
    const uint64_t self = CurrentThreadKey();
    for (ThreadSlot& slot : m_Threads)
    {
        if (slot.count > 0 && slot.thread == self)
        {
            ++slot.count;
            return slot.runtimeThread;
        }
        if (slot.count == 0)
        {
            slot.thread = self;
            slot.runtimeThread = AttachScriptingThread(domain);
            slot.count = 1;
            return slot.runtimeThread;
        }
    }
    // No slot was left: the thread has not been attached, and the caller must not pair this with
    // DetachThread.
    return nullptr;
}

// Undoes one attach of the calling thread. With a count of 2 the first call only lowers it to 1;
// the second reaches 0, leaves the runtime and frees the slot. False means that this thread holds
// no slot.
bool ScriptingManager::DetachThread()
{
    Mutex::AutoLock lock(m_ThreadMutex);
    const uint64_t self = CurrentThreadKey();
    for (ThreadSlot& slot : m_Threads)
    {
        if (slot.count == 0 || slot.thread != self)
            continue;
        if (--slot.count == 0)
        {
            DetachScriptingThread(slot.runtimeThread);
            slot = ThreadSlot{};
        }
        return true;
    }
    return false;
}

ScriptingManager* GetScriptingManagerPtr()
{
    return gScriptingManager;
}

// Valid only while a manager is registered, as the pointer is not tested. Code that can run before
// or after that time uses GetScriptingManagerPtr.
ScriptingManager& GetScriptingManager()
{
    return *gScriptingManager;
}

// Stores the pointer without taking ownership; a manager registered before is neither deleted nor
// told.
void SetScriptingManager(ScriptingManager* manager)
{
    gScriptingManager = manager;
}

// Replaces all three hooks at once. Class tables already built keep their contents until
// RebuildClassTables runs again.
void SetScriptingClassRegistryHooks(const ScriptingClassRegistryHooks& hooks)
{
    gRegistryHooks = hooks;
}

const ScriptingClassRegistryHooks& GetScriptingClassRegistryHooks()
{
    return gRegistryHooks;
}

// Null can mean that no manager is registered or that its slots are full.
ScriptingThreadPtr AttachThreadToScripting(ScriptingDomainPtr domain)
{
    return gScriptingManager == nullptr ? nullptr : gScriptingManager->AttachThread(domain);
}

bool DetachThreadFromScripting()
{
    return gScriptingManager != nullptr && gScriptingManager->DetachThread();
}
