/*
 * Creates objects through the class registry, gives them IDs, finds them again by ID and takes
 * them apart. Produce runs a class factory and then keeps the given ID or draws one from a shared
 * counter; the object enters the process-wide table unless a loading thread brought its own ID.
 * Some lookups fall back on the persistent manager's hooks when the table has no answer. Deletion
 * has two steps that must run in order: PrepareDelete detaches the object from its events, the
 * table and its wrapper, and DestroyPreparedObject then runs the destructor and frees the block.
 */
#include "engine/core/Objects/Object.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Allocator/MemoryPool.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <atomic>
#include <new>

namespace Nuvra
{
// One node of an object's singly linked event list. Its size must stay at three pointers, because
// the pool hands out blocks of exactly that size.
struct Object::EventEntry
{
    void* userData;
    EventEntry* next;
    ObjectEventCallback callback;
};
} // namespace Nuvra

namespace
{
constexpr int32_t kFirstRuntimeInstanceIDCounter = -10;
constexpr int32_t kRaisedRuntimeInstanceIDCounter = -10000;
constexpr int kEventBubbleSize = 4096;

constinit RuntimeStatic<InstanceIDTable> gInstanceIDTable(kMemBaseObject);
// The comma expression runs Register for its side effect while this file's globals are
// initialised; the bool itself is never read. Table() creates the table on demand, so an earlier
// use does not depend on this registration.
[[maybe_unused]] const bool gInstanceIDTableRegistered =
    (gInstanceIDTable.Register("InstanceIDTable", "Objects", kRuntimeStaticCreateInPass, 0), true);

// The pool of event entries, named "EventManager".
struct EventManager
{
    // The entry size is spelled out as three pointers (24 bytes with 8-byte pointers) because
    // EventEntry is private to Object and cannot be named here. AddEvent asserts that the two
    // sizes agree.
    EventManager()
        : pool(false, "EventManager", int(3 * sizeof(void*)), kEventBubbleSize, kMemBaseObject)
    {
    }
    MemoryPool pool;
};
constinit RuntimeStatic<EventManager> gEventManager(kMemBaseObject);
[[maybe_unused]] const bool gEventManagerRegistered =
    (gEventManager.Register("EventManager", "Objects", kRuntimeStaticCreateInPass, 0), true);

// The object table lock. Built on first use and never destroyed, so that objects destroyed
// during process exit still find it.
Mutex& ObjectTableMutex()
{
    // Placement new into static storage registers no destructor at exit, and the function-local
    // static makes the first construction happen once even when threads race to it.
    alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
    static Mutex* mutex = new (storage) Mutex();
    return *mutex;
}

// Counts nested acquisitions too. Relaxed order is enough, as no other data is published through
// this number.
std::atomic<uint64_t> gObjectTableLockCount{0};
// Changed only under the object table lock.
int32_t gRuntimeInstanceIDCounter = kFirstRuntimeInstanceIDCounter;

// The table, created on first use (the main thread creates objects before anyone looks them up).
InstanceIDTable& Table()
{
    if (!gInstanceIDTable.IsCreated())
        gInstanceIDTable.Create();
    return *gInstanceIDTable;
}
// Null before the first object exists.
InstanceIDTable* TableIfCreated()
{
    return gInstanceIDTable.Get();
}

MemoryPool& EventPool()
{
    if (!gEventManager.IsCreated())
        gEventManager.Create();
    return gEventManager->pool;
}

// Places a class ID in bits 21-31 of the flag word: class 4 gives 4 << 21 = 0x800000. Only 11 bits
// fit, so an ID above 2047 would lose its high bits. The shift is done unsigned because it can
// reach bit 31.
uint32_t ClassIDBits(int32_t classID)
{
    return (uint32_t(classID) & uint32_t(Nuvra::Object::kMaxClassID)) << Nuvra::Object::kClassIDShift;
}

// The caller is the main thread or holds the object table lock. A lookup before the first object
// exists gives null and does not create the table.
Nuvra::Object* FindNoLock(int32_t instanceID)
{
    InstanceIDTable* table = TableIfCreated();
    return table != nullptr ? table->Find(instanceID) : nullptr;
}
} // namespace

namespace Nuvra
{
// A new object is not findable yet: its ID stays 0 and its class-ID bits stay clear until it is
// given an ID after the factory returns.
Object::Object(MemLabel label, ObjectCreationMode mode)
    : m_InstanceID(0), m_Flags(uint32_t(label) & kMemLabelMask), m_EventList(nullptr), m_GCHandle(0),
      m_CachedScriptingObject(nullptr)
{
}

Object::~Object() {}

void Object::CleanupBeforeDestroy() {}
void Object::OnAfterLoad(int mode) {}
void Object::OnAfterLoadThreaded() {}
void Object::CheckConsistency() {}
void Object::Reset() {}
void Object::SmartReset() {}

const char* Object::GetName() const
{
    return "";
}

void Object::SetName(const char* name) {}

bool Object::QueryClassFlag() const
{
    return false;
}

// Replaces bits 14-19 and leaves the label, persistent flag and class ID alone. For example, 0x41
// is cut to 0x01 and sets only bit 14.
void Object::SetHideFlags(uint32_t flags)
{
    m_Flags = (m_Flags & ~(kHideFlagsMask << kHideFlagsShift)) | ((flags & kHideFlagsMask) << kHideFlagsShift);
}

int64_t Object::GetRuntimeMemorySize() const
{
    return 0;
}

int32_t Object::GetClassID() const
{
    return kClassID;
}

void Object::SetCachedScriptingObject(void* wrapper)
{
    const ScriptingWrapperHooks& hooks = GetScriptingWrapperHooks();
    if (wrapper != nullptr)
    {
        // Setting the same wrapper again must not take a second handle, since only one handle is
        // remembered and released.
        if (wrapper == m_CachedScriptingObject)
            return;
        // A wrapper cached before gives its handle back; it would otherwise be kept alive for good.
        if (m_CachedScriptingObject != nullptr && hooks.releaseHandle != nullptr && m_GCHandle != 0)
            hooks.releaseHandle(uint32_t(m_GCHandle));
        // A handle of 0 means none is held, which is why both release paths test for it. The
        // wrapper is cached even then.
        m_GCHandle = hooks.acquireStrongHandle != nullptr ? hooks.acquireStrongHandle(wrapper) : 0;
        m_CachedScriptingObject = wrapper;
        return;
    }
    if (m_CachedScriptingObject == nullptr)
        return;
    // The native pointer is cleared while the strong handle is still held; once the handle is
    // released, the collector may reclaim the wrapper.
    if (hooks.clearNativeObject != nullptr)
        hooks.clearNativeObject(m_CachedScriptingObject);
    if (hooks.releaseHandle != nullptr && m_GCHandle != 0)
        hooks.releaseHandle(uint32_t(m_GCHandle));
    m_GCHandle = 0;
    m_CachedScriptingObject = nullptr;
}

bool Object::IsMonoBehaviour() const
{
    return false;
}

void Object::TransferFields(Transfer& transfer) {}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Flags |= kPersistentBit;
    else
        m_Flags &= ~kPersistentBit;
}

// ---- Events ----

void Object::AddEvent(ObjectEventCallback callback, void* userData)
{
    static_assert(sizeof(EventEntry) == 3 * sizeof(void*), "event entries are three pointers");
    void* block = EventPool().Allocate();
    if (block == nullptr)
        return;
    // The new entry points at the old head and becomes the head itself, so an entry added from
    // inside a callback is not reached by the InvokeEvent pass under way. Duplicates are accepted,
    // and each needs its own RemoveEvent.
    EventEntry* entry = new (block) EventEntry{userData, m_EventList, callback};
    m_EventList = entry;
}

void Object::RemoveEvent(ObjectEventCallback callback, void* userData)
{
    // Walks the links rather than the entries: `link` is the address of the pointer that leads to
    // the current entry, so removing the head needs no special case.
    EventEntry** link = &m_EventList;
    while (*link != nullptr)
    {
        EventEntry* entry = *link;
        if (entry->callback == callback && entry->userData == userData)
        {
            *link = entry->next;
            EventPool().Deallocate(entry);
            return;
        }
        link = &entry->next;
    }
}

bool Object::HasEvent(ObjectEventCallback callback, void* userData) const
{
    for (const EventEntry* entry = m_EventList; entry != nullptr; entry = entry->next)
    {
        if (entry->callback == callback && entry->userData == userData)
            return true;
    }
    return false;
}

void Object::InvokeEvent(int eventType)
{
    EventEntry* entry = m_EventList;
    while (entry != nullptr)
    {
        // The successor is read first: the callback may remove its own entry.
        EventEntry* next = entry->next;
        entry->callback(entry->userData, this, eventType);
        entry = next;
    }
}

void Object::FreeEventList()
{
    EventEntry* entry = m_EventList;
    // The list is detached before its entries go back to the pool, so the object never points at
    // freed blocks.
    m_EventList = nullptr;
    while (entry != nullptr)
    {
        EventEntry* next = entry->next;
        EventPool().Deallocate(entry);
        entry = next;
    }
}

// ---- Creation ----

void Object::RegisterClassRecord()
{
    // The null factory is what makes Produce return null for this class.
    RegisterClass(kClassID, -1, "Object", int32_t(sizeof(Object)), nullptr, true);
}

void Object::InsertIntoTableNoLock()
{
    Table().Insert(m_InstanceID, this);
}

Object* Object::Produce(int32_t classID, int32_t instanceID, MemLabel label, ObjectCreationMode mode)
{
    const ClassRecord* record = FindClassByID(classID);
    if (record == nullptr || record->factory == nullptr)
        return nullptr;
    Object* object = record->factory(label, mode);
    if (object == nullptr)
        return nullptr;

    // Every mode ends up in the table on this path, including the loading-thread mode, which takes
    // the lock here like the default one.
    if (instanceID == 0)
    {
        if (mode == kCreateObjectDefaultNoLock)
            return AllocateAndAssignInstanceIDNoLock(object);
        return AllocateAndAssignInstanceID(object);
    }

    // The ID has to be stored before registration, because the table insertion uses it as the key.
    object->m_InstanceID = instanceID;
    if (mode == kCreateObjectDefault)
        RegisterInstanceID(object);
    else if (mode == kCreateObjectDefaultNoLock)
        RegisterInstanceIDNoLock(object);
    else
        object->m_Flags = (object->m_Flags & ~(uint32_t(kMaxClassID) << kClassIDShift)) | ClassIDBits(object->GetClassID());
    return object;
}

Object* Object::AllocateAndAssignInstanceID(Object* object)
{
    TableAutoLock lock;
    return AllocateAndAssignInstanceIDNoLock(object);
}

Object* Object::AllocateAndAssignInstanceIDNoLock(Object* object)
{
    // Stepping before use makes the first ID -10 - 2 = -12, and steps of 2 keep the IDs even. The
    // lock covers both the step and the insertion, so two threads cannot draw the same ID.
    gRuntimeInstanceIDCounter -= 2;
    object->m_InstanceID = gRuntimeInstanceIDCounter;
    RegisterInstanceIDNoLock(object);
    return object;
}

void Object::RegisterInstanceID(Object* object)
{
    TableAutoLock lock;
    Table().Insert(object->m_InstanceID, object);
}

void Object::RegisterInstanceIDNoLock(Object* object)
{
    // GetClassID is virtual, so this must run after the factory has finished constructing the
    // object; inside a base constructor it would give the base class's ID. The old class bits are
    // masked out first, and the other flags survive.
    object->m_Flags = (object->m_Flags & ~(uint32_t(kMaxClassID) << kClassIDShift)) | ClassIDBits(object->GetClassID());
    object->InsertIntoTableNoLock();
}

// ---- Lookup ----

Object* Object::IDToPointer(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Thread::CurrentThreadIsMainThread())
        return FindNoLock(instanceID);
    TableAutoLock lock;
    return FindNoLock(instanceID);
}

Object* Object::IDToPointerThreadSafe(int32_t instanceID, bool threaded)
{
    if (!threaded)
        return PPtrBase::Dereference(instanceID);
    if (instanceID == 0)
        return nullptr;
    Object* object;
    {
        // The lock is confined to this block so that the hook below is not called while this
        // function holds it.
        TableAutoLock lock;
        object = FindNoLock(instanceID);
    }
    if (object != nullptr)
        return object;
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    return hooks.findLoadedNotIntegrated != nullptr ? hooks.findLoadedNotIntegrated(instanceID) : nullptr;
}

void Object::ClearLoadedInstanceIDs(int32_t* instanceIDs, size_t count)
{
    // One lock spans the whole list, so all IDs are tested against the same state of the table.
    // With only 12 live, {12, 0, 15} becomes {0, 0, 15}.
    TableAutoLock lock;
    for (size_t i = 0; i < count; ++i)
    {
        if (instanceIDs[i] != 0 && FindNoLock(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
    }
}

size_t Object::GetLoadedObjectCount()
{
    InstanceIDTable* table = TableIfCreated();
    return table != nullptr ? table->size() : 0;
}

InstanceIDTable& Object::GetInstanceIDTable()
{
    return Table();
}

// ---- Run-time ID counter ----

int32_t Object::GetRuntimeInstanceIDCounter()
{
    TableAutoLock lock;
    return gRuntimeInstanceIDCounter;
}

void Object::RaiseRuntimeInstanceIDFloor()
{
    TableAutoLock lock;
    // A counter at -12 drops to -10000 and the next ID is -10002. A counter already at -10000 or
    // below stays put, so calling this again never moves it back up to IDs already used.
    if (gRuntimeInstanceIDCounter >= kRaisedRuntimeInstanceIDCounter + 1)
        gRuntimeInstanceIDCounter = kRaisedRuntimeInstanceIDCounter;
}

// ---- Object table lock ----

void Object::LockObjectTable()
{
    ObjectTableMutex().Lock();
    // Counted after the mutex is acquired, so threads still waiting are not included.
    gObjectTableLockCount.fetch_add(1, std::memory_order_relaxed);
}

void Object::UnlockObjectTable()
{
    ObjectTableMutex().Unlock();
}

uint64_t Object::GetObjectTableLockCount()
{
    return gObjectTableLockCount.load(std::memory_order_relaxed);
}

// ---- Destruction ----

void Object::DeleteObject(Object* object)
{
    PrepareDelete(object);
    DestroyPreparedObject(object);
}

void Object::PrepareDelete(Object* object)
{
    // Callbacks run first, while the object still has its ID and can be found in the table.
    if (object->m_EventList != nullptr)
    {
        object->InvokeEvent(kObjectEventWillDestroy);
        object->FreeEventList();
    }
    // Only this object's own entry leaves the table: an object produced with an ID that another
    // object already held never entered it, and must not take the other one out.
    if (InstanceIDTable* table = TableIfCreated())
    {
        if (object->m_InstanceID != 0 && table->Find(object->m_InstanceID) == object)
            table->Erase(object->m_InstanceID);
    }
    object->CleanupBeforeDestroy();
    // Cleared only after CleanupBeforeDestroy, which can therefore still read the ID although a
    // table lookup no longer finds the object.
    object->m_InstanceID = 0;
    // The wrapper keeps the instance ID: a destroyed object's reference still names it.
    object->SetCachedScriptingObject(nullptr);
}

void Object::DestroyPreparedObject(Object* object)
{
    // The label lives in the object's own flag word and the dynamic_cast needs its dynamic type,
    // so both are read before the destructor ends the object's lifetime.
    const MemLabel label = object->GetMemoryLabel();
    // The factory's block starts at the most-derived object.
    void* block = dynamic_cast<void*>(object);
    object->~Object();
    FreeMemory(block, label);
}
} // namespace Nuvra

// ---- Resolution, availability and file identifiers ----

Nuvra::Object* ReadObjectFromPersistentManager(int32_t instanceID)
{
    if (instanceID <= 0)
        return nullptr;
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    return hooks.readObject != nullptr ? hooks.readObject(instanceID) : nullptr;
}

bool IsObjectAvailable(int32_t instanceID)
{
    if (instanceID == 0)
        return false;
    // Run-time objects are answered here by the table; the hook is asked only about IDs with no
    // live object.
    if (Nuvra::Object::IDToPointer(instanceID) != nullptr)
        return true;
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    return hooks.isInstanceIDAvailable != nullptr && hooks.isInstanceIDAvailable(instanceID);
}

void InstanceIDToSerializedObjectIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    // Both outputs are set first, so the caller gets defined values even without a hook.
    fileID = 0;
    pathID = 0;
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    if (hooks.instanceIDToSerializedObjectIdentifier != nullptr)
        hooks.instanceIDToSerializedObjectIdentifier(instanceID, fileID, pathID);
}

int32_t SerializedObjectIdentifierToInstanceID(int32_t fileID, int64_t pathID)
{
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    if (hooks.serializedObjectIdentifierToInstanceID == nullptr)
        return 0;
    return hooks.serializedObjectIdentifierToInstanceID(fileID, pathID);
}

// ---- Destruction ----

void DestroySingleObject(Nuvra::Object* object)
{
    if (object == nullptr)
        return;
    // Must come before the deletion: the hook needs the instance ID, which PrepareDelete sets to
    // 0.
    if (object->IsPersistent())
    {
        const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
        if (hooks.makeObjectUnpersistent != nullptr)
            hooks.makeObjectUnpersistent(object->GetInstanceID(), 1);
    }
    Nuvra::Object::TableAutoLock lock;
    Nuvra::Object::DeleteObject(object);
}

void DestroyObjectWithInstanceID(int32_t instanceID)
{
    if (instanceID == 0)
        return;
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    if (hooks.makeObjectUnpersistent != nullptr)
        hooks.makeObjectUnpersistent(instanceID, 0);
    // The lookup and the deletion share one lock, so no other thread holding it in turn can remove
    // the object in between.
    Nuvra::Object::TableAutoLock lock;
    if (Nuvra::Object* object = FindNoLock(instanceID))
        Nuvra::Object::DeleteObject(object);
}
