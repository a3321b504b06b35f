// `PersistentManager`: the one registry of serialized files. It gives every file a stream index
// (the subclass maps indices to file names), opens a file lazily when one of its objects is first
// needed, keeps the two-way map between (stream index, path ID) and the positive instance ID of
// the engine object standing for it, converts persistent pointers between a file's local
// identifiers and instance IDs while objects are read or written, remaps file names to physical
// paths, closes files no longer needed and words their load errors. Its loading half turns
// instance IDs into live objects: on demand (`ReadObject`, the dereference road) or in bulk on
// the loading thread into the threaded-object map, from which the main thread integrates them
// (registers them in the instance-ID table and runs their post-load hook).
//
// Ownership: one instance (`GetPersistentManager`), created by the subclass's factory and
// destroyed by `CleanupPersistentManager`. It owns its serialized files, the instance-ID
// remapper and the threaded-object map; the objects it produces belong to the object system.
// While it exists its hooks are installed in the object model (ObjectHooks.h).
//
// Threads: the main thread and the loading thread. Three recursive locks: the main lock (stream
// slots, file-ID maps, remapper, active indices; a whole object read runs under it), the
// integration lock (the threaded-object map) and the external-names lock. Lock order: main
// lock, integration lock, object table lock. Calls documented "caller holds the main lock" must
// be made inside `Lock`/`Unlock` (or from a read, which holds it). Nothing here throws.
#pragma once

#include "engine/core/Strings/EngineString.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/core/Utilities/NonCopyable.h"
#include "engine/serialize/ExternalReference.h"
#include "engine/serialize/LocalObjectIdentifier.h"
#include "engine/serialize/SerializedObjectIdentifier.h"
#include "engine/serialize/StreamSlot.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class InstanceIDRemapper;
class PostLoadWakeQueue;
class SerializedFile;
struct LoadProgress;
struct ThreadedObjectEntry;

namespace Nuvra
{
class Object;
}

// Open options of `LoadExternalStream` for files inside asset bundles.
constexpr uint32_t kPersistentManagerAssetBundleOptions = 0x100;
// Options bit of `LoadFileCompletely`: the file is a scene (reserved, non-persistent IDs).
constexpr int kLoadFileCompletelyScene = 0x1;
// The block size of the reader of every opened file.
constexpr uint32_t kPersistentManagerCacheBlockSize = 7168;

class PersistentManager : public NonCopyable
{
public:
    // Sets the global instance and installs the object model's hooks.
    PersistentManager();
    // Under the main lock: closes every stream; removes the hooks and clears the global.
    virtual ~PersistentManager();

    // ---- Name <-> stream index (the subclass) ----
    // Stream index of the file an external reference names; -1 when unknown and not created.
    virtual int32_t InsertExternalReference(const ExternalReference& reference, bool create) = 0;
    // Stream index of a file name; -1 when unknown and not created.
    virtual int32_t InsertPathName(const char* name, bool create) = 0;
    virtual EngineString GetPathName(int32_t streamIndex) = 0;
    // The file's name, type 0, a zero GUID.
    virtual ExternalReference GetExternalReference(int32_t streamIndex) = 0;

    // ---- Locks ----
    void Lock() { m_MainMutex.Lock(); }
    void Unlock() { m_MainMutex.Unlock(); }
    Mutex& GetIntegrationMutex() { return m_IntegrationMutex; }

    // ---- Streams ----
    // Caller holds the main lock. The open file of the index, opening it when needed; null when
    // the index has no name, nothing exists at its physical path, or opening failed.
    SerializedFile* GetStream(int32_t streamIndex);
    // Caller holds the main lock. `InsertPathName` (create), then `GetStream`.
    SerializedFile* GetSerializedFile(const char* name);
    bool IsStreamLoaded(const char* name);
    // Registers the name and opens the physical path as its stream (base offset and length
    // inside a container; length -1 to the end). False when it is open already (reported),
    // missing, or fails to open.
    bool LoadExternalStream(const char* name, const char* physicalPath, uint32_t options, uint32_t baseOffset,
                            int64_t length);
    // Under the external-names lock only.
    bool IsExternalStreamName(const char* name);
    // Closes one stream; its instance-ID mappings stay. `dropDestroyed` frees its destroyed
    // path IDs, else they are kept.
    void UnloadStream(const char* name, bool dropDestroyed);
    // Closes every open stream except external ones and those with destroyed objects, then
    // prints "Unloading %d Unused Serialized files (Serialized files now loaded: %d)\n".
    void UnloadUnusedStreams();
    // Removes every instance-ID mapping of the file; false (and nothing registered) when the
    // name is not known.
    bool ForgetStreamObjects(const char* name);
    // Registers the name and tries to open the file; the wording of its load error, empty when
    // there is none (also for a missing file).
    std::string GetLoadErrorMessage(const char* name);
    // Start-up only (no lock). An empty path removes the name's remap; an existing remap of the
    // name stays unchanged.
    void SetPathRemap(const char* name, const char* physicalPath);
    // The remapped path, else the name itself.
    std::string RemapToPhysicalPath(const char* name);
    // Start-up alias of `SetPathRemap`.
    void SetPathAlias(const char* name, const char* physicalPath) { SetPathRemap(name, physicalPath); }

    // ---- Identifiers and instance IDs ----
    // The object's instance ID, allocating one (the name is registered when new).
    int32_t GetInstanceIDOfObject(const char* name, int64_t pathID);
    // The class ID stored in the file; -1 when not in an open-able file or destroyed.
    int32_t GetClassIDOfObject(const char* name, int64_t pathID);
    int32_t GetClassIDOfInstanceID(int32_t instanceID);
    bool InstanceIDToIdentifier(int32_t instanceID, SerializedObjectIdentifier& identifier);
    // The physical path and path ID of a file object's ID; false without one, or when the main
    // lock stays taken by another thread for 200 ms.
    bool DataFileOfInstanceID(int32_t instanceID, std::string& path, int64_t& pathID);
    // The producible objects of the file less its destroyed ones (and their stored class IDs).
    void ListObjects(const char* name, std::vector<int64_t>& pathIDs);
    void ListObjectsWithClasses(const char* name, std::vector<int64_t>& pathIDs, std::vector<int32_t>& classIDs);
    // Start-up form: every producible object as (0, path ID) with its class ID.
    void ListFileObjects(const char* name, std::vector<LocalObjectIdentifier>& objects,
                         std::vector<int32_t>& classIDs);
    // Adds the instance ID of every mapped object of the file that is in the instance-ID table.
    void ListLoadedObjectsOfFile(const char* name, std::set<int32_t>& instanceIDs);
    // Mapped to an object of an open-able file, not destroyed, of a registered concrete class.
    bool IsObjectAvailable(int32_t instanceID);
    // Mode 1 (being destroyed) also marks its path ID destroyed; the mapping goes and a live
    // object's persistent flag is cleared. Nothing for a live non-persistent object.
    void MakeObjectUnpersistent(int32_t instanceID, int mode);
    // Caller holds the main lock (it runs inside a read). Relative to the stream being read:
    // path ID 0, or a file ID the stream does not know, gives 0.
    int32_t LocalIdentifierToInstanceID(const LocalObjectIdentifier& identifier);
    // Start-up form, relative to the named file (registered when new): the ID the object has or
    // will get; nothing is loaded.
    int32_t LocalIdentifierToInstanceID(const char* name, const LocalObjectIdentifier& identifier);
    // Relative to the stream being written: (0, 0) for 0, an unmapped ID, or while no stream is
    // written; a file the stream does not refer to yet becomes a new external of it.
    void InstanceIDToLocalIdentifier(int32_t instanceID, LocalObjectIdentifier& identifier);
    // Once the global managers are loaded: the next file object gets at least 10002 and the
    // run-time counter falls to -10000. No lock (before the loading thread runs).
    void RaiseInstanceIDCounters();
    void RaiseInstanceIDFloors() { RaiseInstanceIDCounters(); }
    void NotifyGlobalManagersLoaded() { RaiseInstanceIDCounters(); }

    // The streams whose PPtr conversions apply (-1 for none); a writer of files sets the
    // writing index for the duration of a write. Caller holds the main lock.
    int32_t GetActiveReadingIndex() const { return m_ActiveReadingIndex; }
    void SetActiveWritingIndex(int32_t streamIndex) { m_ActiveWritingIndex.store(streamIndex); }

    // ---- Loading and integration ----
    // The on-demand road (instance IDs above 0): a completed threaded object is integrated at
    // once; a dereference during a read is refused with the recursive-serialization message;
    // otherwise the object is read and integrated with everything preallocated meanwhile.
    Nuvra::Object* ReadObject(int32_t instanceID);
    // Reads one object into the threaded-object map (not registered, not awake).
    Nuvra::Object* LoadObjectWithoutIntegration(int32_t instanceID);
    // The object in memory, in the map, or produced now without reading it.
    Nuvra::Object* PreallocateObject(int32_t instanceID);
    // Loading thread. Reads a list of objects into the map; 0s and IDs already loaded are
    // skipped (still stepping the progress).
    void LoadObjectsThreaded(const int32_t* instanceIDs, int count, LoadProgress* progress);
    // Loading thread. Reads every (count -1) or the listed objects of a file into the map; with
    // `kLoadFileCompletelyScene` they take reserved non-persistent IDs. `instanceIDs` receives
    // the IDs used (it is ignored, and may be null, for count -1). 0 after loading, 1 when the
    // file cannot be opened.
    int LoadFileCompletely(const char* name, const int64_t* pathIDs, int32_t* instanceIDs, int count, int options,
                           LoadProgress* progress);
    // Sets to 0 every ID whose object is in the map or in the instance-ID table.
    void RemoveAlreadyLoaded(int32_t* instanceIDs, int count);
    // Main thread; the caller holds the integration lock (taken or try-locked) and this call
    // releases it. A completed entry leaves the map, is registered and woken (mode 3).
    Nuvra::Object* TakeAndAwakeThreadedObject(int32_t instanceID);
    // Main thread: every object of the map is registered and woken in class order.
    void IntegrateAllThreadedObjects();
    // Reads preallocated objects and integrates until the map is empty.
    void LoadAndIntegrateAllPending();
    // Moves the listed objects from the map into the queue.
    void ExtractThreadedObjects(const int32_t* instanceIDs, int count, PostLoadWakeQueue& queue);
    // Hands the instance ID of every map entry to `push`.
    void CopyThreadedObjectIDsToQueue(void (*push)(void* userData, int32_t instanceID), void* userData);
    Nuvra::Object* FindThreadedObject(int32_t instanceID);
    Nuvra::Object* FindCompletedThreadedObject(int32_t instanceID);
    size_t GetThreadedObjectCount();
    // Reads an object's data again from its file; false (reported) when it is not stored there.
    bool ReloadFromDisk(Nuvra::Object& object);

    // Sets up a produced script behaviour (class 114 or derived) with its script's instance ID
    // and the script object when it was found (null otherwise). Installed by the scripting
    // layer; without it behaviours are produced without a script.
    using ScriptBehaviourSetup = void (*)(Nuvra::Object& behaviour, int32_t scriptInstanceID, Nuvra::Object* script);
    static void SetScriptBehaviourSetup(ScriptBehaviourSetup setup);

protected:
    // The subclass registers each new stream index: an empty slot and empty file-ID maps.
    void AddStreamSlot();
    size_t GetStreamSlotCount() const { return m_Slots.size(); }

private:
    struct ThreadedObjectMap;
    using FileIDMap = std::map<int32_t, int32_t>;

    void RegisterOpenedStream(int32_t streamIndex, SerializedFile& file);
    void CloseStream(int32_t streamIndex, bool dropDestroyed);
    // Caller holds the main lock: the open stream holding a live (not destroyed) object of the
    // identifier, else null.
    SerializedFile* StreamHoldingObject(const SerializedObjectIdentifier& identifier);
    Nuvra::Object* ProduceObject(SerializedFile& stream, int32_t streamIndex, int64_t pathID, int32_t instanceID);
    // Takes the integration lock. The entry's object, produced when the entry is new (null when
    // the class cannot be produced).
    Nuvra::Object* FindOrCreateThreadedEntry(SerializedFile& stream, int32_t streamIndex, int64_t pathID,
                                                   int32_t instanceID, bool loadStarted);
    // Reads the entry's object from the stream (main lock held) and completes the entry.
    void ReadThreadedEntry(SerializedFile& stream, int32_t streamIndex, int64_t pathID, int32_t instanceID,
                           bool persistent);
    void LoadRemainingPreallocatedObjects();
    const std::string* FindPathRemap(const char* name) const;

    std::vector<StreamSlot> m_Slots;
    std::vector<FileIDMap> m_GlobalToLocal;
    std::vector<FileIDMap> m_LocalToGlobal;
    std::unique_ptr<InstanceIDRemapper> m_Remapper;
    // Sorted by name, compared case-insensitively over ASCII letters.
    std::vector<std::pair<std::string, std::string>> m_PathRemaps;
    int32_t m_ActiveReadingIndex = -1;
    std::atomic<int32_t> m_ActiveWritingIndex{-1};
    std::set<std::string> m_ExternalStreamNames;
    Mutex m_MainMutex;
    Mutex m_IntegrationMutex;
    Mutex m_ExternalNamesMutex;
    std::unique_ptr<ThreadedObjectMap> m_ThreadedObjects;
};

// The global instance; null before creation and after `CleanupPersistentManager`.
PersistentManager* GetPersistentManagerPtr();
// The global instance (the engine creates it during start-up, before anything loads).
PersistentManager& GetPersistentManager();
// Destroys the global instance and clears the pointer, then shuts the asynchronous read
// service down.
void CleanupPersistentManager();
// Shutdown name of `CleanupPersistentManager`.
void DeletePersistentManager();
