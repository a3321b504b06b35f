// `Nuvra::Object`, the root of every engine object (game objects, components, assets, managers):
// its record (instance ID, flag word, event list, cached managed wrapper), the virtual operations
// every class inherits in this order and extends after them, the global instance-ID table that
// maps IDs to live objects, creation through the class factories and the destruction of a single
// object.
//
// Instance IDs name an object for its whole life: 0 is null; objects created at run time take
// negative even IDs from a counter that starts at -10 and falls by 2 before each use (-12, -14,
// ...), lowered to -10000 once the global managers are loaded; objects of serialized files take
// positive IDs from the persistent manager.
//
// Ownership: objects are allocated by their class factory under their memory label and freed
// under the label kept in their flag word, by `DestroySingleObject` (immediately) or by the batch
// deleter (`PrepareDelete` on the main thread, `DestroyPreparedObject` on its own thread).
//
// Threads: the main thread creates, resolves and destroys objects. The object table lock (one
// recursive engine mutex) guards every insertion into and removal from the instance-ID table and
// every lookup made from another thread; lookups from the main thread take no lock. Events and
// the managed wrapper are main-thread only.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>

class InstanceIDTable;
class Transfer;

// How `Object::Produce` and the factories treat the new object's instance ID.
enum ObjectCreationMode : int
{
    // Main thread: the object is inserted into the instance-ID table under the object table lock.
    kCreateObjectDefault = 0,
    // A loading thread: not inserted; the persistent manager registers the object later.
    kCreateObjectFromLoadingThread = 1,
    // The caller already holds the object table lock: inserted without taking it.
    kCreateObjectDefaultNoLock = 2,
};

// Values of the `OnAfterLoad` mode (a small bit set).
enum LoadMode : int
{
    // Attached to a game object that is not active in the hierarchy.
    kLoadModeDefault = 0,
    // Loaded from a file (handed over by the persistent manager).
    kLoadModeFromFile = 3,
    // Created at run time (object creation, `AddComponent`, cloning).
    kLoadModeCreatedAtRunTime = 4,
    // Attached to, or woken in, a game object that is active in the hierarchy.
    kLoadModeActivated = 8,
};

// Event types of `Object::InvokeEvent`; other values belong to the raising module.
enum ObjectEventType : int
{
    kObjectEventBecameVisible = 0,
    kObjectEventBecameInvisible = 1,
    kObjectEventWillDestroy = 2,
    kObjectEventAnimation = 3,
};

namespace Nuvra
{
class Object;
}

// Receives (user data, the object, event type).
using ObjectEventCallback = void (*)(void* userData, Nuvra::Object* sender, int eventType);

namespace Nuvra
{
class Object : public NonCopyable
{
public:
    static constexpr int32_t kClassID = 0;

    // Flag word layout.
    static constexpr uint32_t kMemLabelMask = 0xFFFu;
    static constexpr int kHideFlagsShift = 14;
    static constexpr uint32_t kHideFlagsMask = 0x3Fu;
    static constexpr uint32_t kPersistentBit = 1u << 20;
    static constexpr int kClassIDShift = 21;
    static constexpr int32_t kMaxClassID = 0x7FF;

    // Stores the label (bits 0-11), clears the hide flags, the persistent flag and the class-ID
    // bits; the instance ID, event list, GC handle and wrapper start at 0.
    Object(MemLabel label, ObjectCreationMode mode);

    // ---- Virtual operations, in this order; classes append their own after them. ----
    virtual ~Object();
    // Runs once on the deleting thread just before the destructor, while the object is
    // still consistent; the object is no longer in the instance-ID table.
    virtual void CleanupBeforeDestroy();
    // After loading or creation; `mode` is a `LoadMode` value.
    virtual void OnAfterLoad(int mode);
    // Post-load step that may run on the loading thread.
    virtual void OnAfterLoadThreaded();
    // Validates and repairs cross-references after loading.
    virtual void CheckConsistency();
    // Puts the serialized fields back to their defaults.
    virtual void Reset();
    // A reset that may derive values from the object's surroundings.
    virtual void SmartReset();
    // Object's name is the empty text.
    virtual const char* GetName() const;
    virtual void SetName(const char* name);
    // A fixed yes/no answer per class (textures, meshes, the tag manager ... answer yes).
    virtual bool QueryClassFlag() const;
    // Stores the low 6 bits of `flags` as the hide flags.
    virtual void SetHideFlags(uint32_t flags);
    virtual int64_t GetRuntimeMemorySize() const;
    // The class's registered ID.
    virtual int32_t GetClassID() const;
    // Non-null: takes a strong GC handle and caches the wrapper. Null: when a wrapper is cached,
    // clears its native-object pointer, releases the handle and clears both.
    virtual void SetCachedScriptingObject(void* wrapper);
    virtual bool IsMonoBehaviour() const;
    // Visits the serialized fields: the base class's first, then the class's own. Every transfer
    // kind (read, write, byte-swapped read, type tree, safe read, remap) runs through it.
    // Object has no serialized fields.
    virtual void TransferFields(Transfer& transfer);

    // ---- Record ----
    int32_t GetInstanceID() const { return m_InstanceID; }
    // The label the object and its members are allocated under.
    MemLabel GetMemoryLabel() const { return MemLabel(m_Flags & kMemLabelMask); }
    uint32_t GetHideFlags() const { return (m_Flags >> kHideFlagsShift) & kHideFlagsMask; }
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    // Called by the persistent manager only.
    void SetIsPersistent(bool persistent);
    // The class ID kept in bits 21-31 (written when the instance ID is assigned); the dynamic
    // type test reads this, not the virtual `GetClassID`.
    int32_t GetCachedClassID() const { return int32_t(m_Flags >> kClassIDShift); }
    uint32_t GetFlagWord() const { return m_Flags; }
    void* GetCachedScriptingObject() const { return m_CachedScriptingObject; }
    uint32_t GetGCHandle() const { return uint32_t(m_GCHandle); }

    // ---- Events (main thread) ----
    // Pushes an entry at the head of the list (newest first).
    void AddEvent(ObjectEventCallback callback, void* userData);
    // Unlinks and frees the first entry with both values equal.
    void RemoveEvent(ObjectEventCallback callback, void* userData);
    bool HasEvent(ObjectEventCallback callback, void* userData) const;
    // Calls every entry with (user data, this, type); a callback may remove its own entry.
    void InvokeEvent(int eventType);

    // ---- Creation ----
    // Registers class 0 "Object" (abstract, no base); derived classes' registration functions
    // call it when needed.
    static void RegisterClassRecord();
    // Runs the class's factory with (label, mode); null for an unregistered or abstract class or
    // a failed factory. A non-zero `instanceID` is stored (mode 0 inserts under the lock, mode 2
    // without it, mode 1 not at all); zero takes the next run-time ID (mode 2 without the lock).
    static Object* Produce(int32_t classID, int32_t instanceID, MemLabel label,
                           ObjectCreationMode mode);
    // Under the object table lock: the next run-time ID, the class-ID bits, insertion.
    static Object* AllocateAndAssignInstanceID(Object* object);
    // The same without taking the lock (the caller holds it).
    static Object* AllocateAndAssignInstanceIDNoLock(Object* object);
    // Inserts an object that already has its instance ID and class-ID bits, under the lock. A key
    // already present keeps its first object.
    static void RegisterInstanceID(Object* object);
    // Writes the class-ID bits and inserts without taking the lock (the caller holds it).
    static void RegisterInstanceIDNoLock(Object* object);

    // ---- Lookup ----
    // The live object of the ID, or null; never loads. From the main thread it takes no lock,
    // from any other thread it takes the object table lock.
    static Object* IDToPointer(int32_t instanceID);
    // `threaded` false: the same as `PPtrBase::Dereference`. True: the table under the lock,
    // else the object a loading thread produced and has not integrated; never starts a load.
    static Object* IDToPointerThreadSafe(int32_t instanceID, bool threaded);
    // Sets to 0 every ID of the list that the table already holds.
    static void ClearLoadedInstanceIDs(int32_t* instanceIDs, size_t count);
    static size_t GetLoadedObjectCount();
    // The table itself, for walks over all live objects (main thread, or under the lock).
    static InstanceIDTable& GetInstanceIDTable();

    // ---- Run-time ID counter ----
    // The last run-time ID handed out (-10 before the first).
    static int32_t GetRuntimeInstanceIDCounter();
    // Once the global managers are loaded: the counter becomes -10000 when it is -9999 or higher.
    static void RaiseRuntimeInstanceIDFloor();

    // ---- Object table lock ----
    static void LockObjectTable();
    static void UnlockObjectTable();
    // How many times the lock has been taken since start-up (for diagnostics and tests).
    static uint64_t GetObjectTableLockCount();
    class TableAutoLock : public NonCopyable
    {
    public:
        TableAutoLock() { LockObjectTable(); }
        ~TableAutoLock() { UnlockObjectTable(); }
    };

    // ---- Destruction ----
    // The caller holds the object table lock: `PrepareDelete`, the destructor, then the free
    // under the label the flag word held.
    static void DeleteObject(Object* object);
    // The main-thread half of a deletion: raises `kObjectEventWillDestroy` and frees the event
    // list, erases the ID from the table, `CleanupBeforeDestroy`, clears the instance ID, lets go
    // of the managed wrapper. The caller holds the object table lock.
    static void PrepareDelete(Object* object);
    // The other half, on any thread: the destructor and the free under the label the flag word
    // held. Only for objects that went through `PrepareDelete`.
    static void DestroyPreparedObject(Object* object);

private:
    struct EventEntry;

    void InsertIntoTableNoLock();
    void FreeEventList();

    int32_t m_InstanceID;
    uint32_t m_Flags;
    EventEntry* m_EventList;
    uint64_t m_GCHandle;
    void* m_CachedScriptingObject;
};
} // namespace Nuvra

// ---- Resolution, availability and file identifiers ----
// Positive IDs only: the persistent manager's load; 0 and negative IDs give null.
Nuvra::Object* ReadObjectFromPersistentManager(int32_t instanceID);
// The table holds a live object for the ID, else the persistent manager's answer.
bool IsObjectAvailable(int32_t instanceID);
// Forwarded to the persistent manager; (0, 0) without one.
void InstanceIDToSerializedObjectIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID);
// Forwarded to the persistent manager; 0 without one.
int32_t SerializedObjectIdentifierToInstanceID(int32_t fileID, int64_t pathID);

// ---- Destruction (main thread) ----
// Null does nothing. A persistent object is first made unpersistent (mode 1); then, under the
// object table lock, `Object::DeleteObject`.
void DestroySingleObject(Nuvra::Object* object);
// Makes the ID unpersistent (mode 0), then deletes the live object of the ID, if any.
void DestroyObjectWithInstanceID(int32_t instanceID);
