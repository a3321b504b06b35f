/*
 * Turns instance IDs into live objects read from serialized files. An ID maps through the remapper
 * to a stream index and path ID, GetStream opens that file on first need, and the object is
 * produced into the threaded-object map, read there, then moved to the object table and woken
 * during integration. The main lock covers slots, remapper and the active reading index; where
 * both are held, it is taken before the integration lock, which covers the threaded-object map.
 * References inside a file resolve against the active reading index, so reads set it and restore
 * it afterwards.
 */
#include "engine/serialize/PersistentManager.h"

#include "engine/core/Files/AsyncReadManager.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Utilities/StringUtilities.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/DataFileFailures.h"
#include "engine/serialize/InstanceIDRemapper.h"
#include "engine/serialize/LoadProgress.h"
#include "engine/serialize/PostLoadWakeQueue.h"
#include "engine/serialize/ResourceImage.h"
#include "engine/serialize/ResourceImageGroup.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/ThreadedObjectEntry.h"
#include "engine/serialize/internal/ClassIDs.h"
#include "engine/core/Strings/LowerAscii.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

#include <sparsehash/dense_hash_map>

using Nuvra::Object;

namespace
{
constexpr int32_t kRaisedFileInstanceIDFloor = 10000;
// Only the initial capacity of the list of pending IDs; a pass takes every unstarted entry,
// however many there are.
constexpr int kBatchOfPreallocated = 100;

std::atomic<PersistentManager*> gPersistentManager{nullptr};
// Kept outside the manager, so it stays set when a manager is destroyed.
std::atomic<PersistentManager::ScriptBehaviourSetup> gScriptBehaviourSetup{nullptr};

bool FileExists(const std::string& path)
{
    FileSystemEntry entry(path.c_str());
    return entry.Exists();
}

bool IsBuiltinResourceName(const char* name)
{
    return StrICmp(name, "library/nuvra default resources") == 0 || StrICmp(name, "library/nuvra editor resources") == 0;
}

// ---- The object model's hooks ----
Object* HookReadObject(int32_t instanceID)
{
    // Each hook looks up the global manager when it is called and answers null, false or zero when
    // there is none.
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->ReadObject(instanceID) : nullptr;
}

Object* HookFindLoadedNotIntegrated(int32_t instanceID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->FindCompletedThreadedObject(instanceID) : nullptr;
}

Object* HookPreallocateObject(int32_t instanceID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->PreallocateObject(instanceID) : nullptr;
}

bool HookIsInstanceIDAvailable(int32_t instanceID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr && manager->IsObjectAvailable(instanceID);
}

void HookMakeObjectUnpersistent(int32_t instanceID, int mode)
{
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->MakeObjectUnpersistent(instanceID, mode);
}

void HookInstanceIDToSerializedObjectIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    LocalObjectIdentifier local;
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->InstanceIDToLocalIdentifier(instanceID, local);
    // Without a manager the local identifier keeps its defaults, so the caller receives the null
    // reference 0, 0.
    fileID = local.fileID;
    pathID = local.pathID;
}

int32_t HookSerializedObjectIdentifierToInstanceID(int32_t fileID, int64_t pathID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
        return 0;
    // A read holds the main lock already; a caller outside a read gets a consistent answer.
    manager->Lock();
    LocalObjectIdentifier local;
    local.fileID = fileID;
    local.pathID = pathID;
    const int32_t instanceID = manager->LocalIdentifierToInstanceID(local);
    manager->Unlock();
    return instanceID;
}

bool HookDataFileOfInstanceID(int32_t instanceID, std::string& path, int64_t& pathID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr && manager->DataFileOfInstanceID(instanceID, path, pathID);
}

// The entries are matched to the members of PersistentManagerHooks by position, so the order here
// must follow that struct.
constexpr PersistentManagerHooks kHooks = {
    &HookReadObject,
    &HookFindLoadedNotIntegrated,
    &HookIsInstanceIDAvailable,
    &HookMakeObjectUnpersistent,
    &HookInstanceIDToSerializedObjectIdentifier,
    &HookSerializedObjectIdentifierToInstanceID,
    &HookPreallocateObject,
    &HookDataFileOfInstanceID,
};

// Orders remaps by name without regard to case. Insertion and lookup both use it, which keeps the
// vector sorted for binary search; a change in one place only would make existing remaps
// unfindable.
struct RemapLess
{
    bool operator()(const std::pair<std::string, std::string>& entry, const char* name) const
    {
        return StrICmp(entry.first.c_str(), name) < 0;
    }
};
} // namespace

// Objects that have been produced but not yet integrated, keyed by instance ID. Access needs the
// integration lock. Pointers returned by Find must not be held across an insertion, which can
// rehash the table and move the entries.
struct PersistentManager::ThreadedObjectMap
{
    using Map = google::dense_hash_map<int32_t, ThreadedObjectEntry, InstanceIDHash>;
    Map map;

    ThreadedObjectMap()
    {
        // dense_hash_map needs its empty key before the first insertion and its deleted key before
        // the first erase. Neither key can be used as a real instance ID.
        map.set_empty_key(InstanceIDTable::kEmptyKey);
        map.set_deleted_key(InstanceIDTable::kDeletedKey);
    }
    ThreadedObjectEntry* Find(int32_t instanceID)
    {
        Map::iterator it = map.find(instanceID);
        return it == map.end() ? nullptr : &it->second;
    }
};

// ---- Construction ----

PersistentManager::PersistentManager()
    : m_Remapper(new InstanceIDRemapper()), m_ThreadedObjects(new ThreadedObjectMap())
{
    // The global pointer is published before the hooks are installed, because every hook finds the
    // manager through it.
    RegisterDefaultConversions();
    gPersistentManager.store(this);
    SetPersistentManagerHooks(&kHooks);
}

PersistentManager::~PersistentManager()
{
    // The hooks go first so that the object model stops calling into a manager that is being taken
    // apart.
    SetPersistentManagerHooks(nullptr);
    {
        Mutex::AutoLock lock(m_MainMutex);
        for (size_t i = 0; i < m_Slots.size(); ++i)
            CloseStream(int32_t(i), true);
        // Objects still waiting for integration are reachable from nowhere else.
        Mutex::AutoLock integration(m_IntegrationMutex);
        Object::TableAutoLock table;
        for (auto& item : m_ThreadedObjects->map)
            if (item.second.object != nullptr)
                Object::DeleteObject(item.second.object);
        m_ThreadedObjects->map.clear();
        m_Remapper.reset();
    }
    ClearConversions();
    PersistentManager* self = this;
    // Clears the global pointer only if it still names this manager; another one stored meanwhile
    // is left in place.
    gPersistentManager.compare_exchange_strong(self, nullptr);
}

// Keeps the three per-stream vectors the same length, so one stream index is valid in all of them.
// References into these vectors may dangle after this call.
void PersistentManager::AddStreamSlot()
{
    m_Slots.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

void PersistentManager::SetScriptBehaviourSetup(ScriptBehaviourSetup setup)
{
    gScriptBehaviourSetup.store(setup);
}

// ---- Streams ----

namespace
{
// A data file of the player's that exists but does not open as a serialized file is a failed
// data file of the run.
void ReportOpenFailure(const std::string& path, int result)
{
    ReportDataFileFailure(path, result == kSerializedFileVersionTooNew
                                    ? "its serialized file version is higher than this version supports"
                                    : "it is not a whole serialized file (damaged or cut short)");
}
} // namespace

// Answers the open stream or opens it now. Null means a bad index, an empty name, a missing file
// or a failed open. The caller must hold the main lock, and must not keep a slot reference across
// the call, since registering externals can add slots.
SerializedFile* PersistentManager::GetStream(int32_t streamIndex)
{
    if (streamIndex < 0 || size_t(streamIndex) >= m_Slots.size())
        return nullptr;
    if (m_Slots[size_t(streamIndex)].stream != nullptr)
        return m_Slots[size_t(streamIndex)].stream;

    const EngineString name = GetPathName(streamIndex);
    if (name.empty())
        return nullptr;
    const std::string physical = RemapToPhysicalPath(name.c_str());
    if (!FileExists(physical))
        return nullptr;

    // The logical name decides this, not the physical path, so a remapped built-in file is still
    // opened as one.
    const uint32_t options = IsBuiltinResourceName(name.c_str()) ? kSerializedFileBuiltinResources : 0u;
    ResourceImageGroup images;
    // The order matches the image indices of ResourceImageGroup. For a physical path "a/level0"
    // the candidates are "a/level0.resG", "a/level0.res" and "a/level0.resS"; images that do not
    // exist are simply left out.
    static const char* const kSuffixes[ResourceImageGroup::kImageCount] = {"resG", "res", "resS"};
    for (int i = 0; i < ResourceImageGroup::kImageCount; ++i)
    {
        const std::string imagePath = physical + "." + kSuffixes[i];
        if (FileExists(imagePath))
            images.images[i] = new ResourceImage(imagePath.c_str(), i == ResourceImageGroup::kStreamedImage);
    }

    SerializedFile* file = new SerializedFile();
    const int result =
        file->OpenForReading(physical.c_str(), images, kPersistentManagerCacheBlockSize, options, 0, -1);
    // Recorded for success and failure alike, because GetLoadErrorMessage reads it later. After a
    // failure the slot stays without a stream, so the next request tries to open the file again.
    m_Slots[size_t(streamIndex)].loadError = result;
    if (result != kSerializedFileOpened)
    {
        file->Release();
        ReportOpenFailure(physical, result);
        return nullptr;
    }
    m_Slots[size_t(streamIndex)].stream = file;
    RegisterOpenedStream(streamIndex, *file);
    return file;
}

// Builds both directions of the file ID translation for one stream. If external 1 is the file with
// stream index 7, global 7 maps to local 1 and local 1 maps to global 7. The externals are only
// registered by name here; their files are opened when an object in them is needed.
void PersistentManager::RegisterOpenedStream(int32_t streamIndex, SerializedFile& file)
{
    const size_t i = size_t(streamIndex);
    // Taking the maximum means that reopening a file never lowers the value already recorded.
    m_Slots[i].highestPathID = std::max(m_Slots[i].highestPathID, file.GetHighestPathID());
    const size_t externals = file.GetExternalCount();
    for (size_t n = 1; n <= externals; ++n)
    {
        // May register new names, which grows the slot and map vectors: index afresh each time.
        const int32_t global = InsertExternalReference(file.GetExternal(n - 1), true);
        if (global < 0)
            continue;
        m_GlobalToLocal[i][global] = int32_t(n);
        m_LocalToGlobal[i][int32_t(n)] = global;
    }
    // Written after the externals, so that a file which lists itself still has its own index
    // translated to file ID 0.
    m_GlobalToLocal[i][streamIndex] = 0;
    m_LocalToGlobal[i][0] = streamIndex;
}

// Releases the file and its translation maps but keeps the slot, the name and the instance IDs, so
// the stream can be opened again under the same index. The record of destroyed objects survives
// unless dropDestroyed is set.
void PersistentManager::CloseStream(int32_t streamIndex, bool dropDestroyed)
{
    StreamSlot& slot = m_Slots[size_t(streamIndex)];
    if (slot.stream == nullptr)
        return;
    slot.stream->Release();
    slot.stream = nullptr;
    if (dropDestroyed)
        slot.destroyedPathIDs.reset();
    m_GlobalToLocal[size_t(streamIndex)].clear();
    m_LocalToGlobal[size_t(streamIndex)].clear();
}

// Registers the name if it is new. No lock is taken here, so the caller has to hold the main lock,
// and the returned pointer is good only until the stream is closed.
SerializedFile* PersistentManager::GetSerializedFile(const char* name)
{
    return GetStream(InsertPathName(name, true));
}

bool PersistentManager::IsStreamLoaded(const char* name)
{
    Mutex::AutoLock lock(m_MainMutex);
    // With create false, asking about an unknown name does not use up a stream index.
    const int32_t index = InsertPathName(name, false);
    return index >= 0 && m_Slots[size_t(index)].stream != nullptr;
}

// Opens a named stream from an explicit physical file, offset and length instead of going through
// the path remaps. It fails if the stream is already open, if the file is missing or if opening
// fails. The name stays registered after a failure.
bool PersistentManager::LoadExternalStream(const char* name, const char* physicalPath, uint32_t options,
                                           uint32_t baseOffset, int64_t length)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int32_t index = InsertPathName(name, true);
    if (index < 0)
        return false;
    if (m_Slots[size_t(index)].stream != nullptr)
    {
        NUVRA_ERROR_MSG("Tryng to load a stream which is already loaded.");
        return false;
    }
    if (physicalPath == nullptr || !FileExists(physicalPath))
        return false;

    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(physicalPath, ResourceImageGroup(), kPersistentManagerCacheBlockSize,
                                            options, baseOffset, length);
    m_Slots[size_t(index)].loadError = result;
    // A bundle's stream: the bundle reports its own refusal.
    if (result != kSerializedFileOpened)
    {
        file->Release();
        return false;
    }
    // This mark makes UnloadUnusedStreams leave the stream open; UnloadStream can still close it.
    file->SetLoadedAsExternal(true);
    m_Slots[size_t(index)].stream = file;
    RegisterOpenedStream(index, *file);
    // Nested inside the main lock, as in UnloadStream. Taking the two in the opposite order
    // elsewhere could deadlock.
    Mutex::AutoLock names(m_ExternalNamesMutex);
    m_ExternalStreamNames.insert(LowerAscii(name));
    return true;
}

bool PersistentManager::IsExternalStreamName(const char* name)
{
    // Uses only the names lock, so the answer does not have to wait for a load that is holding the
    // main lock.
    Mutex::AutoLock names(m_ExternalNamesMutex);
    return m_ExternalStreamNames.count(LowerAscii(name)) != 0;
}

void PersistentManager::UnloadStream(const char* name, bool dropDestroyed)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int32_t index = InsertPathName(name, false);
    if (index < 0 || m_Slots[size_t(index)].stream == nullptr)
        return;
    // Objects already loaded from the stream and their instance IDs are left alone;
    // ForgetStreamObjects removes the ID mappings.
    CloseStream(index, dropDestroyed);
    Mutex::AutoLock names(m_ExternalNamesMutex);
    m_ExternalStreamNames.erase(LowerAscii(name));
}

void PersistentManager::UnloadUnusedStreams()
{
    Mutex::AutoLock lock(m_MainMutex);
    int closed = 0;
    int kept = 0;
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        StreamSlot& slot = m_Slots[i];
        if (slot.stream == nullptr)
            continue;
        // Streams with destroyed objects are kept because closing them here would drop that
        // record, and the reopened file would offer the destroyed objects again.
        if (slot.stream->IsLoadedAsExternal() || slot.HasDestroyedObjects())
        {
            ++kept;
            continue;
        }
        CloseStream(int32_t(i), true);
        ++closed;
    }
    printf_console("Unloading %d Unused Serialized files (Serialized files now loaded: %d)\n", closed, kept);
}

bool PersistentManager::ForgetStreamObjects(const char* name)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int32_t index = InsertPathName(name, false);
    if (index < 0)
        return false;
    // The stream itself stays open. The next request for one of its objects allocates a new
    // instance ID, so IDs handed out earlier no longer lead to the file.
    m_Remapper->RemoveStream(index);
    return true;
}

std::string PersistentManager::GetLoadErrorMessage(const char* name)
{
    // Registers and opens through calls that expect the main lock; it is recursive.
    Mutex::AutoLock lock(m_MainMutex);
    const int32_t index = InsertPathName(name, true);
    if (index < 0)
        return std::string();
    // Tries to open the file if it is closed, which refreshes loadError when an open is attempted.
    // A file that does not exist leaves the earlier value unchanged.
    GetStream(index);
    switch (m_Slots[size_t(index)].loadError)
    {
        case kSerializedFileVersionTooNew:
            return Format("Failed to load '%s' because its serialized file version is higher than what this version "
                          "of Nuvra supports.",
                          name);
        case kSerializedFileOpenError:
            return Format("Unknown error occurred while loading '%s'.", name);
        default:
            return std::string();
    }
}

// Adds a remap, or removes it when the physical path is null or empty. A name that already has a
// remap keeps it, so changing the target takes a removal first.
void PersistentManager::SetPathRemap(const char* name, const char* physicalPath)
{
    auto it = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), name, RemapLess());
    const bool present = it != m_PathRemaps.end() && StrICmp(it->first.c_str(), name) == 0;
    if (physicalPath == nullptr || physicalPath[0] == '\0')
    {
        if (present)
            m_PathRemaps.erase(it);
        return;
    }
    if (!present)
        m_PathRemaps.insert(it, std::make_pair(std::string(name), std::string(physicalPath)));
}

const std::string* PersistentManager::FindPathRemap(const char* name) const
{
    auto it = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), name, RemapLess());
    if (it != m_PathRemaps.end() && StrICmp(it->first.c_str(), name) == 0)
        return &it->second;
    return nullptr;
}

std::string PersistentManager::RemapToPhysicalPath(const char* name)
{
    // A remap wins over the file system's own resolution, and its target is used exactly as it was
    // registered.
    if (const std::string* remapped = FindPathRemap(name))
        return *remapped;
    if (FileSystem* fileSystem = GetFileSystem())
        return fileSystem->ToAbsolutePath(name);
    return std::string(name);
}

// ---- Identifiers and instance IDs ----

SerializedFile* PersistentManager::StreamHoldingObject(const SerializedObjectIdentifier& identifier)
{
    // Finds the open stream for an object, opening it if necessary, and answers null unless the
    // object is present and not destroyed. Lookups and loads share this test, so a destroyed
    // object is unavailable to all of them. The caller holds the main lock.
    SerializedFile* stream = GetStream(identifier.serializedFileIndex);
    if (stream == nullptr || !stream->HasObject(identifier.pathID))
        return nullptr;
    if (m_Slots[size_t(identifier.serializedFileIndex)].IsDestroyed(identifier.pathID))
        return nullptr;
    return stream;
}

int32_t PersistentManager::GetInstanceIDOfObject(const char* name, int64_t pathID)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int32_t index = InsertPathName(name, true);
    // Neither opens the file nor checks that the object exists: a new pair receives an ID all the
    // same, and loading that ID later can still fail.
    return m_Remapper->GetOrGenerateInstanceID(SerializedObjectIdentifier(index, pathID));
}

int32_t PersistentManager::GetClassIDOfObject(const char* name, int64_t pathID)
{
    Mutex::AutoLock lock(m_MainMutex);
    const SerializedObjectIdentifier identifier(InsertPathName(name, true), pathID);
    SerializedFile* stream = StreamHoldingObject(identifier);
    return stream != nullptr ? stream->GetClassID(pathID) : -1;
}

int32_t PersistentManager::GetClassIDOfInstanceID(int32_t instanceID)
{
    Mutex::AutoLock lock(m_MainMutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return -1;
    SerializedFile* stream = StreamHoldingObject(identifier);
    return stream != nullptr ? stream->GetClassID(identifier.pathID) : -1;
}

bool PersistentManager::DataFileOfInstanceID(int32_t instanceID, std::string& path, int64_t& pathID)
{
    // A refusal may be named on one thread while a load on the other holds the lock and waits for
    // the first: a short wait, then the object goes unnamed by file rather than hang the run.
    bool locked = false;
    // The attempt limit is tested before TryLock, so the loop ends either with the lock held or
    // after 200 failed tries, at least about 0.2 seconds of sleeping.
    for (int attempt = 0; attempt < 200 && !(locked = m_MainMutex.TryLock()); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!locked)
        return false;
    SerializedObjectIdentifier identifier;
    const bool found = m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier);
    const EngineString name = found ? GetPathName(identifier.serializedFileIndex) : EngineString();
    const std::string physical = name.empty() ? std::string() : RemapToPhysicalPath(name.c_str());
    // Everything needed has been copied by now. The output arguments are set only on success and
    // keep their old values otherwise.
    m_MainMutex.Unlock();
    if (physical.empty())
        return false;
    path = physical;
    pathID = identifier.pathID;
    return true;
}

bool PersistentManager::InstanceIDToIdentifier(int32_t instanceID, SerializedObjectIdentifier& identifier)
{
    Mutex::AutoLock lock(m_MainMutex);
    return m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier);
}

void PersistentManager::ListObjects(const char* name, std::vector<int64_t>& pathIDs)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int32_t index = InsertPathName(name, true);
    SerializedFile* stream = GetStream(index);
    if (stream == nullptr)
        return;
    // The result is appended, so the filter for destroyed objects starts at this position and
    // leaves what the caller already had untouched.
    const size_t first = pathIDs.size();
    stream->ListProducibleObjects(pathIDs);
    const StreamSlot& slot = m_Slots[size_t(index)];
    if (slot.HasDestroyedObjects())
        pathIDs.erase(std::remove_if(pathIDs.begin() + ptrdiff_t(first), pathIDs.end(),
                                     [&](int64_t pathID) { return slot.IsDestroyed(pathID); }),
                      pathIDs.end());
}

void PersistentManager::ListObjectsWithClasses(const char* name, std::vector<int64_t>& pathIDs,
                                               std::vector<int32_t>& classIDs)
{
    // Held across both steps so that the stream cannot be closed between listing the path IDs and
    // asking for their classes. ListObjects takes the lock again, which relies on it being
    // recursive.
    Mutex::AutoLock lock(m_MainMutex);
    const size_t first = pathIDs.size();
    ListObjects(name, pathIDs);
    SerializedFile* stream = GetStream(InsertPathName(name, true));
    for (size_t i = first; i < pathIDs.size(); ++i)
        classIDs.push_back(stream != nullptr ? stream->GetClassID(pathIDs[i]) : -1);
}

void PersistentManager::ListFileObjects(const char* name, std::vector<LocalObjectIdentifier>& objects,
                                        std::vector<int32_t>& classIDs)
{
    std::vector<int64_t> pathIDs;
    ListObjectsWithClasses(name, pathIDs, classIDs);
    for (int64_t pathID : pathIDs)
    {
        // The file ID keeps its default of 0, meaning an object in the listed file itself.
        LocalObjectIdentifier local;
        local.pathID = pathID;
        objects.push_back(local);
    }
}

void PersistentManager::ListLoadedObjectsOfFile(const char* name, std::set<int32_t>& instanceIDs)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int32_t index = InsertPathName(name, false);
    if (index < 0)
        return;
    // The callback runs while the remapper's map is being iterated, so it must not add or remove
    // mappings. IDs computed from a reserved range are not in that map and are not listed.
    m_Remapper->ForEachOfStream(index, [&](int32_t instanceID) {
        if (Object::IDToPointer(instanceID) != nullptr)
            instanceIDs.insert(instanceID);
    });
}

bool PersistentManager::IsObjectAvailable(int32_t instanceID)
{
    Mutex::AutoLock lock(m_MainMutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return false;
    SerializedFile* stream = StreamHoldingObject(identifier);
    if (stream == nullptr)
        return false;
    // The object is not loaded for this answer, though its file may be opened. The class must be
    // registered, concrete and have a factory, otherwise it could not be produced.
    const ClassRecord* record = FindClassByID(stream->GetClassID(identifier.pathID));
    return record != nullptr && !record->isAbstract && record->factory != nullptr;
}

// Cuts the link between an instance ID and its file. Mode 1 also records the path ID as destroyed,
// so the object is no longer loaded or listed from that stream. The mapping goes even when no
// object is live.
void PersistentManager::MakeObjectUnpersistent(int32_t instanceID, int mode)
{
    Object* object = Object::IDToPointer(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    Mutex::AutoLock lock(m_MainMutex);
    SerializedObjectIdentifier identifier;
    if (m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
    {
        if (mode == 1 && GetStream(identifier.serializedFileIndex) != nullptr)
        {
            // Taken only after GetStream has returned, because opening a stream can grow m_Slots
            // and move its elements.
            StreamSlot& slot = m_Slots[size_t(identifier.serializedFileIndex)];
            if (slot.destroyedPathIDs == nullptr)
                slot.destroyedPathIDs.reset(new std::vector<int64_t>());
            slot.destroyedPathIDs->push_back(identifier.pathID);
        }
        m_Remapper->RemoveInstanceID(instanceID);
    }
    if (object != nullptr)
        object->SetIsPersistent(false);
}

// Resolves a reference as written in the file now being read. File ID 0 means that file; any other
// goes through its externals. The result is 0 for path ID 0, when no read is active, or for an
// unlisted file ID. Callers must hold the main lock and set the active reading index first.
int32_t PersistentManager::LocalIdentifierToInstanceID(const LocalObjectIdentifier& identifier)
{
    if (identifier.pathID == 0)
        return 0;
    const int32_t reading = m_ActiveReadingIndex;
    if (reading < 0 || size_t(reading) >= m_LocalToGlobal.size())
        return 0;
    int32_t stream = reading;
    if (identifier.fileID != 0)
    {
        const FileIDMap& map = m_LocalToGlobal[size_t(reading)];
        auto found = map.find(identifier.fileID);
        if (found == map.end())
            return 0;
        stream = found->second;
    }
    // For the stream with the reserved range this gives the computed ID, so references within a
    // scene agree with the IDs LoadFileCompletely assigns.
    return m_Remapper->GetOrGenerateInstanceID(SerializedObjectIdentifier(stream, identifier.pathID));
}

int32_t PersistentManager::LocalIdentifierToInstanceID(const char* name, const LocalObjectIdentifier& identifier)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int32_t index = InsertPathName(name, true);
    // Other file IDs need the file's externals.
    if (identifier.fileID != 0)
        GetStream(index);
    // Borrows the active reading index to resolve relative to the named file. Restoring the old
    // value allows this call in the middle of another read.
    const int32_t savedReading = m_ActiveReadingIndex;
    m_ActiveReadingIndex = index;
    const int32_t instanceID = LocalIdentifierToInstanceID(identifier);
    m_ActiveReadingIndex = savedReading;
    return instanceID;
}

void PersistentManager::InstanceIDToLocalIdentifier(int32_t instanceID, LocalObjectIdentifier& identifier)
{
    identifier = LocalObjectIdentifier();
    // Nothing is written while no stream is being written: answer without waiting for a load.
    if (instanceID == 0 || m_ActiveWritingIndex.load() == -1)
        return;
    Mutex::AutoLock lock(m_MainMutex);
    // The first test ran without the lock, so the index is read again now that it is held.
    const int32_t writing = m_ActiveWritingIndex.load();
    if (writing < 0 || size_t(writing) >= m_Slots.size())
        return;
    SerializedObjectIdentifier global;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, global))
        return;
    FileIDMap& globalToLocal = m_GlobalToLocal[size_t(writing)];
    auto found = globalToLocal.find(global.serializedFileIndex);
    int32_t fileID;
    if (found != globalToLocal.end())
    {
        fileID = found->second;
    }
    else
    {
        SerializedFile* written = m_Slots[size_t(writing)].stream;
        if (written == nullptr)
            return;
        // The target's file is not yet an external of the file being written, so it is added. If
        // three externals exist, the new one gets file ID 4, and both maps learn it so that the
        // next reference to that file reuses it.
        written->AddExternalReference(GetExternalReference(global.serializedFileIndex));
        fileID = int32_t(written->GetExternalCount());
        m_GlobalToLocal[size_t(writing)][global.serializedFileIndex] = fileID;
        m_LocalToGlobal[size_t(writing)][fileID] = global.serializedFileIndex;
    }
    identifier.fileID = fileID;
    identifier.pathID = global.pathID;
}

void PersistentManager::RaiseInstanceIDCounters()
{
    Mutex::AutoLock lock(m_MainMutex);
    // After this, new file objects get IDs from 10002 upwards, unless the counter was already
    // higher.
    m_Remapper->RaiseHighestAllocatedID(kRaisedFileInstanceIDFloor);
    Object::RaiseRuntimeInstanceIDFloor();
}

// ---- Loading ----

Object* PersistentManager::ProduceObject(SerializedFile& stream, int32_t streamIndex, int64_t pathID,
                                         int32_t instanceID)
{
    // Creates the object without reading its data and, for script behaviours, attaches the script
    // before the read. FindOrCreateThreadedEntry calls this with the integration lock held, which
    // the lookup in the threaded map below needs.
    int32_t classID = 0;
    LocalObjectIdentifier script;
    MemLabel label = kMemBaseObject;
    if (!stream.GetObjectCreationInfo(pathID, classID, script, label))
        return nullptr;
    Object* object = Object::Produce(classID, instanceID, label, kCreateObjectFromLoadingThread);
    if (object == nullptr)
    {
        NUVRA_ERROR_MSG(("Could not produce class with ID " + std::to_string(classID)).c_str());
        return nullptr;
    }
    if (IsDerivedFrom(classID, kMonoBehaviourClassID) && script.pathID != 0)
    {
        // The script reference is relative to the file that holds this object, which need not be
        // the file being read when a reference triggers preallocation.
        const int32_t savedReading = m_ActiveReadingIndex;
        m_ActiveReadingIndex = streamIndex;
        const int32_t scriptID = LocalIdentifierToInstanceID(script);
        m_ActiveReadingIndex = savedReading;
        Object* scriptObject = nullptr;
        // The script may be loaded but not integrated yet, so the threaded map is searched before
        // the object table. If neither has it, nothing is loaded here and the setup callback
        // receives a null script with its ID.
        if (ThreadedObjectEntry* entry = m_ThreadedObjects->Find(scriptID))
            scriptObject = entry->object;
        if (scriptObject == nullptr && scriptID != 0)
        {
            Object::TableAutoLock table;
            scriptObject = Object::GetInstanceIDTable().Find(scriptID);
        }
        if (ScriptBehaviourSetup setup = gScriptBehaviourSetup.load())
            setup(*object, scriptID, scriptObject);
    }
    return object;
}

// Ensures that one instance ID has at most one object waiting for integration. An existing entry
// is reused, otherwise the object is produced and added. The data is not read here; passing
// loadStarted as true commits the caller to calling ReadThreadedEntry.
Object* PersistentManager::FindOrCreateThreadedEntry(SerializedFile& stream, int32_t streamIndex, int64_t pathID,
                                                     int32_t instanceID, bool loadStarted)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    if (ThreadedObjectEntry* entry = m_ThreadedObjects->Find(instanceID))
    {
        // The flag is only ever raised. A plain preallocation of an object whose read has begun
        // must not make it look unstarted again.
        if (loadStarted)
            entry->loadStarted = true;
        return entry->object;
    }
    Object* object = ProduceObject(stream, streamIndex, pathID, instanceID);
    if (object == nullptr)
        return nullptr;
    ThreadedObjectEntry entry;
    entry.instanceID = instanceID;
    entry.object = object;
    entry.loadStarted = loadStarted;
    m_ThreadedObjects->map.insert(std::make_pair(instanceID, entry));
    return object;
}

// Fills a produced object from its file and marks its entry completed, which is what allows
// integration to take it. The caller holds the main lock and has already marked the entry as
// started.
void PersistentManager::ReadThreadedEntry(SerializedFile& stream, int32_t streamIndex, int64_t pathID,
                                          int32_t instanceID, bool persistent)
{
    // The object pointer is copied out because the read runs without the integration lock and may
    // preallocate others, and those insertions can move the map's entries.
    Object* object;
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        ThreadedObjectEntry* entry = m_ThreadedObjects->Find(instanceID);
        if (entry == nullptr || entry->object == nullptr)
            return;
        object = entry->object;
    }
    const int32_t savedReading = m_ActiveReadingIndex;
    m_ActiveReadingIndex = streamIndex;
    stream.ReadObject(pathID, kSerializedFileReadModePreallocate, persistent, *object);
    m_ActiveReadingIndex = savedReading;

    // Completion is published under the lock and after OnAfterLoadThreaded, so integration cannot
    // pick up an object whose threaded step is unfinished. The entry is looked up afresh because
    // the map may have changed during the read.
    Mutex::AutoLock integration(m_IntegrationMutex);
    object->OnAfterLoadThreaded();
    if (ThreadedObjectEntry* entry = m_ThreadedObjects->Find(instanceID))
        entry->completed = true;
}

// Reads one object into the threaded map but leaves it unregistered and not woken. Null means that
// the ID has no file object or that it could not be produced.
Object* PersistentManager::LoadObjectWithoutIntegration(int32_t instanceID)
{
    Mutex::AutoLock lock(m_MainMutex);
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        ThreadedObjectEntry* entry = m_ThreadedObjects->Find(instanceID);
        // A started object is returned as it stands, perhaps only partly read. This also ends
        // reference cycles, since a second request does not read it again. An entry that is merely
        // preallocated falls through and is read now.
        if (entry != nullptr && entry->loadStarted)
            return entry->object;
    }
    SerializedObjectIdentifier identifier;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    SerializedFile* stream = StreamHoldingObject(identifier);
    if (stream == nullptr)
        return nullptr;
    Object* object =
        FindOrCreateThreadedEntry(*stream, identifier.serializedFileIndex, identifier.pathID, instanceID, true);
    if (object == nullptr)
        return nullptr;
    ReadThreadedEntry(*stream, identifier.serializedFileIndex, identifier.pathID, instanceID, true);
    return object;
}

Object* PersistentManager::ReadObject(int32_t instanceID)
{
    // TakeAndAwakeThreadedObject expects this lock and releases it on both of its paths. It is
    // free again before the main lock is taken below, which preserves the lock order.
    m_IntegrationMutex.Lock();
    if (Object* integrated = TakeAndAwakeThreadedObject(instanceID))
        return integrated;

    Mutex::AutoLock lock(m_MainMutex);
    // The main lock is recursive, so the same thread can arrive here from inside a read. Going on
    // would integrate and wake objects while the outer one is half read.
    if (m_ActiveReadingIndex != -1)
    {
        NUVRA_ERROR_MSG("Recursive Serialization is not supported. You can't dereference a PPtr while loading. "
                        "(Constructors of C# classes may not load objects either eg. "
                        "EditorGUIUtility.TextContent should be moved to OnEnable. See stacktrace.)");
        return nullptr;
    }
    Object* object = LoadObjectWithoutIntegration(instanceID);
    // Reading the object may have preallocated others it refers to. They are loaded and integrated
    // too, so the returned object's references can be followed.
    if (object != nullptr)
        LoadAndIntegrateAllPending();
    return object;
}

// Gives a reference something to point at before its data is read. A live object or an existing
// entry is reused; otherwise an unstarted entry is created, to be read by a later
// LoadRemainingPreallocatedObjects. The integration lock must be recursive, as
// FindOrCreateThreadedEntry takes it again.
Object* PersistentManager::PreallocateObject(int32_t instanceID)
{
    // The main lock first (lock order); a read that preallocates holds it already.
    Mutex::AutoLock lock(m_MainMutex);
    Mutex::AutoLock integration(m_IntegrationMutex);
    if (Object* live = Object::IDToPointer(instanceID))
        return live;
    if (ThreadedObjectEntry* entry = m_ThreadedObjects->Find(instanceID))
        return entry->object;
    SerializedObjectIdentifier identifier;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    SerializedFile* stream = StreamHoldingObject(identifier);
    if (stream == nullptr)
        return nullptr;
    return FindOrCreateThreadedEntry(*stream, identifier.serializedFileIndex, identifier.pathID, instanceID, false);
}

// Replaces IDs that already have an object with 0 instead of removing them, so positions still
// match any parallel array, such as the path IDs in LoadFileCompletely.
void PersistentManager::RemoveAlreadyLoaded(int32_t* instanceIDs, int count)
{
    if (instanceIDs == nullptr || count <= 0)
        return;
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        std::vector<int32_t> keys;
        keys.reserve(m_ThreadedObjects->map.size());
        for (const auto& item : m_ThreadedObjects->map)
            keys.push_back(item.first);
        std::sort(keys.begin(), keys.end());
        for (int i = 0; i < count; ++i)
            if (std::binary_search(keys.begin(), keys.end(), instanceIDs[i]))
                instanceIDs[i] = 0;
    }
    Object::ClearLoadedInstanceIDs(instanceIDs, size_t(count));
}

// Reads every preallocated object until none is left unstarted. One pass is not enough, because
// reading an object can preallocate the objects it refers to.
void PersistentManager::LoadRemainingPreallocatedObjects()
{
    Mutex::AutoLock lock(m_MainMutex);
    std::vector<int32_t> pending;
    pending.reserve(kBatchOfPreallocated);
    for (;;)
    {
        pending.clear();
        {
            Mutex::AutoLock integration(m_IntegrationMutex);
            // The IDs are collected first, because the reads below insert into the map and would
            // invalidate this iteration.
            for (const auto& item : m_ThreadedObjects->map)
                if (!item.second.loadStarted)
                    pending.push_back(item.first);
        }
        if (pending.empty())
            return;
        for (int32_t instanceID : pending)
            LoadObjectWithoutIntegration(instanceID);

        // An object that could not be read (its file closed or it was destroyed meanwhile) stays
        // unstarted; give up on it rather than trying for ever.
        Mutex::AutoLock integration(m_IntegrationMutex);
        for (int32_t instanceID : pending)
            if (ThreadedObjectEntry* entry = m_ThreadedObjects->Find(instanceID))
                entry->loadStarted = true;
    }
}

// Reads the given objects and everything they pull in, leaving them for integration. Failures are
// skipped silently, and the main lock is held for the whole load. An empty list still finishes
// objects preallocated earlier.
void PersistentManager::LoadObjectsThreaded(const int32_t* instanceIDs, int count, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_MainMutex);
    if (instanceIDs == nullptr || count <= 0)
    {
        LoadRemainingPreallocatedObjects();
        return;
    }
    std::vector<int32_t> ids(instanceIDs, instanceIDs + count);
    // Works on a copy, so the caller's array is unchanged. IDs that are only preallocated become 0
    // here as well; they are read by the closing LoadRemainingPreallocatedObjects call instead of
    // in this loop.
    RemoveAlreadyLoaded(ids.data(), count);
    for (int32_t instanceID : ids)
    {
        // Stepped before any test, so skipped objects count as well and the progress can reach its
        // total.
        if (progress != nullptr)
            progress->Step();
        if (instanceID == 0)
            continue;
        SerializedObjectIdentifier identifier;
        if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
            continue;
        SerializedFile* stream = StreamHoldingObject(identifier);
        if (stream == nullptr)
            continue;
        Object* object =
            FindOrCreateThreadedEntry(*stream, identifier.serializedFileIndex, identifier.pathID, instanceID, true);
        if (object == nullptr)
            continue;
        ReadThreadedEntry(*stream, identifier.serializedFileIndex, identifier.pathID, instanceID, true);
        if (progress != nullptr)
            progress->ObjectRead(*object);
    }
    LoadRemainingPreallocatedObjects();
}

// Loads the listed objects of one file, or all of them when count is -1. Returns 1 only if the
// file cannot be opened; objects that fail are skipped and the result is still 0. The instanceIDs
// array is filled in, with 0 for objects that were already present in a load that is not a scene.
int PersistentManager::LoadFileCompletely(const char* name, const int64_t* pathIDs, int32_t* instanceIDs, int count,
                                          int options, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_MainMutex);
    const int32_t streamIndex = InsertPathName(name, true);
    SerializedFile* stream = GetStream(streamIndex);
    if (stream == nullptr)
        return 1;

    std::vector<int64_t> listedPathIDs;
    std::vector<int32_t> listedInstanceIDs;
    if (count == -1)
    {
        // The whole-file form works on local arrays, so the caller does not get the instance IDs
        // back, and it adds the number of objects to the progress total itself.
        ListObjects(name, listedPathIDs);
        if (progress != nullptr)
            progress->total += float(listedPathIDs.size());
        listedInstanceIDs.assign(listedPathIDs.size(), 0);
        pathIDs = listedPathIDs.data();
        instanceIDs = listedInstanceIDs.data();
        count = int(listedPathIDs.size());
    }
    if (count <= 0 || pathIDs == nullptr || instanceIDs == nullptr)
    {
        LoadRemainingPreallocatedObjects();
        return 0;
    }

    const bool scene = (options & kLoadFileCompletelyScene) != 0;
    if (scene)
    {
        // A scene gets a fresh block of IDs above all allocated ones. With the highest ID at 100
        // and a largest path ID of 5, the block runs from 102 to 112: path ID 1 becomes 104, path
        // ID 5 becomes 112, and the next new file ID is 114.
        int64_t largest = 0;
        for (int k = 0; k < count; ++k)
            largest = std::max(largest, pathIDs[k]);
        const int32_t start = int32_t(uint32_t(m_Remapper->GetHighestAllocatedID()) + 2u);
        const int32_t end = int32_t(uint32_t(start) + uint32_t(uint64_t(largest) * 2u));
        m_Remapper->SetHighestAllocatedID(end);
        m_Remapper->SetReservedRange(start, end, streamIndex);
        for (int k = 0; k < count; ++k)
            instanceIDs[k] = int32_t(uint32_t(start) + uint32_t(uint64_t(pathIDs[k]) * 2u));
    }
    else
    {
        for (int k = 0; k < count; ++k)
            instanceIDs[k] =
                m_Remapper->GetOrGenerateInstanceID(SerializedObjectIdentifier(streamIndex, pathIDs[k]));
        // Only needed here: a scene's IDs are newly reserved, so no earlier load can have produced
        // objects under them.
        RemoveAlreadyLoaded(instanceIDs, count);
    }

    const int32_t savedReading = m_ActiveReadingIndex;
    // While this is set, ReadObject refuses to start a new load, including one attempted from a
    // progress callback.
    m_ActiveReadingIndex = streamIndex;
    for (int k = 0; k < count; ++k)
    {
        if (progress != nullptr)
            progress->Step();
        const int32_t instanceID = instanceIDs[k];
        // Reads may open further files, which grows the slots: no reference into them is kept.
        if (instanceID == 0 || !stream->HasObject(pathIDs[k]) ||
            m_Slots[size_t(streamIndex)].IsDestroyed(pathIDs[k]))
            continue;
        Object* object = FindOrCreateThreadedEntry(*stream, streamIndex, pathIDs[k], instanceID, true);
        if (object == nullptr)
            continue;
        // Scene objects are read as not persistent; their computed IDs lose their way back to the
        // file once the reserved range is cleared.
        ReadThreadedEntry(*stream, streamIndex, pathIDs[k], instanceID, !scene);
        if (progress != nullptr)
            progress->ObjectRead(*object);
    }
    m_ActiveReadingIndex = savedReading;
    // Must run before the reserved range is cleared. Pending scene objects have no map entry, so
    // their IDs lead back to the file only through the range.
    LoadRemainingPreallocatedObjects();
    if (scene)
        m_Remapper->ClearReservedRange();
    return 0;
}

// ---- Integration ----

Object* PersistentManager::TakeAndAwakeThreadedObject(int32_t instanceID)
{
    // The caller must hold the integration lock, and every path releases it. An object that is
    // still being read is treated as absent.
    ThreadedObjectMap::Map::iterator it = m_ThreadedObjects->map.find(instanceID);
    if (it == m_ThreadedObjects->map.end() || !it->second.completed)
    {
        m_IntegrationMutex.Unlock();
        return nullptr;
    }
    Object* object = it->second.object;
    m_ThreadedObjects->map.erase(it);
    // Registered before the lock is released, so a thread that takes the integration lock finds
    // the object either in the threaded map or in the object table.
    Object::RegisterInstanceID(object);
    m_IntegrationMutex.Unlock();
    // Waking happens without the integration lock, because OnAfterLoad may itself ask for further
    // objects.
    object->CheckConsistency();
    object->OnAfterLoad(kLoadModeFromFile);
    return object;
}

// Moves all completed objects out of the threaded map in one batch, then registers and wakes them
// after the lock has been released.
void PersistentManager::IntegrateAllThreadedObjects()
{
    PostLoadWakeQueue queue(kMemTempAlloc);
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        ThreadedObjectMap::Map& map = m_ThreadedObjects->map;
        // Only completed objects: one that is still being read on the loading thread stays.
        for (ThreadedObjectMap::Map::iterator it = map.begin(); it != map.end(); ++it)
        {
            if (!it->second.completed)
                continue;
            if (it->second.object != nullptr)
                queue.Add(*it->second.object);
            // Erasing during the iteration works because dense_hash_map only marks the slot as
            // deleted and leaves iterators valid; it does not shrink before a later insertion.
            map.erase(it);
        }
    }
    // The whole batch is registered before any object is woken, so one that looks up another from
    // the same batch while waking can find it.
    queue.RegisterAllInObjectTable();
    queue.AwakeAllSortedByInstanceID();
}

// Alternates loading and integration until the threaded map is empty, since objects woken in one
// round may bring in more.
void PersistentManager::LoadAndIntegrateAllPending()
{
    Mutex::AutoLock lock(m_MainMutex);
    for (;;)
    {
        size_t before;
        {
            Mutex::AutoLock integration(m_IntegrationMutex);
            // Taken before the round to measure progress. With five entries of which one cannot be
            // read, the first round leaves one; the second starts and ends with one, so the loop
            // stops.
            before = m_ThreadedObjects->map.size();
        }
        if (before == 0)
            return;
        LoadRemainingPreallocatedObjects();
        IntegrateAllThreadedObjects();
        Mutex::AutoLock integration(m_IntegrationMutex);
        // Entries that can never complete must not keep this loop running.
        if (m_ThreadedObjects->map.size() >= before)
            return;
    }
}

// Hands chosen objects to the caller's queue, and with them the duty to register and wake them.
// Completion is not tested, so the caller must ask only for objects whose read has finished.
// Unknown IDs are ignored.
void PersistentManager::ExtractThreadedObjects(const int32_t* instanceIDs, int count, PostLoadWakeQueue& queue)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    for (int i = 0; i < count; ++i)
    {
        ThreadedObjectMap::Map::iterator it = m_ThreadedObjects->map.find(instanceIDs[i]);
        if (it == m_ThreadedObjects->map.end())
            continue;
        if (it->second.object != nullptr)
            queue.Add(*it->second.object);
        m_ThreadedObjects->map.erase(it);
    }
}

// Reports every entry, completed or not. The callback runs under the integration lock while the
// map is being iterated, so it must not load, preallocate or integrate objects.
void PersistentManager::CopyThreadedObjectIDsToQueue(void (*push)(void* userData, int32_t instanceID), void* userData)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    for (const auto& item : m_ThreadedObjects->map)
        push(userData, item.first);
}

// May return an object whose data has not been read yet; FindCompletedThreadedObject is the
// variant that waits for completion by answering null until then.
Object* PersistentManager::FindThreadedObject(int32_t instanceID)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    ThreadedObjectEntry* entry = m_ThreadedObjects->Find(instanceID);
    return entry != nullptr ? entry->object : nullptr;
}

Object* PersistentManager::FindCompletedThreadedObject(int32_t instanceID)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    ThreadedObjectEntry* entry = m_ThreadedObjects->Find(instanceID);
    return entry != nullptr && entry->completed ? entry->object : nullptr;
}

size_t PersistentManager::GetThreadedObjectCount()
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    return m_ThreadedObjects->map.size();
}

// Reads the file data again into the same live object, so its address and instance ID stay the
// same. It bypasses the threaded map and runs both load steps directly.
bool PersistentManager::ReloadFromDisk(Object& object)
{
    Mutex::AutoLock lock(m_MainMutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(object.GetInstanceID(), identifier))
    {
        NUVRA_ERROR_OBJ("Trying to reload asset from disk that is not stored on disk", object.GetInstanceID());
        return false;
    }
    SerializedFile* stream = StreamHoldingObject(identifier);
    if (stream == nullptr)
    {
        NUVRA_ERROR_OBJ("Trying to reload asset but can't find object on disk", object.GetInstanceID());
        return false;
    }
    const int32_t savedReading = m_ActiveReadingIndex;
    m_ActiveReadingIndex = identifier.serializedFileIndex;
    stream->ReadObject(identifier.pathID, kSerializedFileReadModePreallocate, true, object);
    object.OnAfterLoadThreaded();
    // Restored before OnAfterLoad, because ReadObject would otherwise reject every load that the
    // waking object requests.
    m_ActiveReadingIndex = savedReading;
    object.CheckConsistency();
    object.OnAfterLoad(kLoadModeFromFile);
    // Brings in the objects that the fresh data refers to and that the read may have preallocated.
    LoadAndIntegrateAllPending();
    return true;
}

// ---- The global instance ----

PersistentManager* GetPersistentManagerPtr()
{
    return gPersistentManager.load();
}

// For callers that know a manager exists: without one this dereferences null.
// GetPersistentManagerPtr is the form that can be tested.
PersistentManager& GetPersistentManager()
{
    return *gPersistentManager.load();
}

void CleanupPersistentManager()
{
    // The destructor closes all streams before the asynchronous read manager is destroyed below.
    // With no manager, deleting a null pointer does nothing.
    delete gPersistentManager.load();
    gPersistentManager.store(nullptr);
    DestroyAsyncReadManager();
}

void DeletePersistentManager()
{
    CleanupPersistentManager();
}
