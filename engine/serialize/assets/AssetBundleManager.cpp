/*
 * Keeps the loaded bundles findable by build name and by scene name, and prepares the object lists
 * of loads. Register and Unregister maintain both indexes under m_Lock, and the lookups and the
 * dependency walk read them under the same lock. SortPreloadList first widens a list through the
 * bundles it depends on, then lets the registry lock go, asks the persistent manager where each
 * object is stored, and rewrites the list in reading order.
 */
#include "engine/serialize/assets/AssetBundleManager.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleUtility.h"
#include "engine/serialize/assets/FileStream.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/AssetBundleFileSystem.h"

#include <algorithm>

namespace
{
AssetBundleManager* gAssetBundleManager = nullptr;

void DestroyAssetBundleManager(void*)
{
    delete gAssetBundleManager;
    // Cleared so that GetAssetBundleManagerPtr answers null after the teardown; a bundle destroyed
    // later then skips Unregister.
    gAssetBundleManager = nullptr;
}

const int s_AssetBundleManagerRegistered =
    RegisterRuntimeStaticChained(0, nullptr, DestroyAssetBundleManager, 0, nullptr);

// Sort key of one object. The zeros it starts with remain when the persistent manager is absent or
// does not know the object.
struct BundlePreloadRecord
{
    int32_t instanceID;
    int32_t fileIndex;
    int64_t localIdentifier;
    int32_t scriptFlag;
};

constexpr int32_t kMonoScriptClassID = 115;
} // namespace

AssetBundleManager& GetAssetBundleManager()
{
    if (gAssetBundleManager == nullptr)
        gAssetBundleManager = new AssetBundleManager();
    return *gAssetBundleManager;
}

AssetBundleManager* GetAssetBundleManagerPtr()
{
    return gAssetBundleManager;
}

void AssetBundleManager::Register(Nuvra::AssetBundle& bundle)
{
    // The bundle's files under their archive paths (a memory-backed stream only); the stream and
    // the redirect table have locks of their own, taken outside the registry's.
    WebStream* stream = bundle.GetWebStream();
    FileStream* files = stream != nullptr ? stream->GetFileStream() : nullptr;
    if (files != nullptr && FileStream::IsMemoryKind(files->Kind()))
    {
        const std::vector<BundleDirectoryEntry> entries = files->GetEntries();
        if (!entries.empty())
        {
            // The root is worked out from the first entry and put before every entry's name, so
            // all files of one stream land under the same archive root.
            const std::string root = GetArchiveRoot(entries[0].name.c_str());
            for (const BundleDirectoryEntry& entry : entries)
                GetArchiveRedirect().AddRedirect((root + entry.name).c_str(), entry.path.c_str());
        }
    }
    std::vector<std::string> scenes;
    bundle.GetSceneNames(scenes);
    // Refused scene names are gathered under the lock and reported after it is released, so no
    // message is sent while the registry is locked.
    std::vector<std::string> taken;
    {
        Mutex::AutoLock lock(m_Lock);
        const std::string name = bundle.m_AssetBundleName.c_str();
        if (!name.empty())
        {
            // Inserting at the lower bound keeps m_ByName sorted, which the binary search in
            // FindByNameLocked depends on: with "a" and "c" present, "b" goes before "c". A bundle
            // with an empty name gets no entry here.
            auto at = std::lower_bound(m_ByName.begin(), m_ByName.end(), name,
                                       [](const auto& entry, const std::string& key) { return entry.first < key; });
            if (at != m_ByName.end() && at->first == name)
                at->second = &bundle;
            else
                m_ByName.insert(at, {name, &bundle});
        }
        for (const std::string& scene : scenes)
            if (!m_ByScene.emplace(scene, &bundle).second)
                taken.push_back(scene);
    }
    for (const std::string& scene : taken)
        ReportEngineMessage(Format("Level '%s' is already registered with another AssetBundle", scene.c_str()).c_str(),
                            0, "", __LINE__, kLogWarningWithFileLine);
}

void AssetBundleManager::Unregister(Nuvra::AssetBundle& bundle)
{
    Mutex::AutoLock lock(m_Lock);
    const std::string name = bundle.m_AssetBundleName.c_str();
    if (!name.empty())
        m_ByName.erase(std::remove_if(m_ByName.begin(), m_ByName.end(),
                                      [&](const auto& entry) { return entry.first == name; }),
                       m_ByName.end());
    std::vector<std::string> scenes;
    bundle.GetSceneNames(scenes);
    for (const std::string& scene : scenes)
    {
        auto found = m_ByScene.find(scene);
        // The scene may belong to another bundle that registered it first; that entry must stay
        // when this bundle goes.
        if (found != m_ByScene.end() && found->second == &bundle)
            m_ByScene.erase(found);
    }
    // Also an entry that names the bundle under an older build name.
    m_ByName.erase(std::remove_if(m_ByName.begin(), m_ByName.end(),
                                  [&](const auto& entry) { return entry.second == &bundle; }),
                   m_ByName.end());
}

// The caller must hold m_Lock. Kept apart from FindByName so that the dependency walk, which runs
// with the lock already held, can search without taking it again. A null name is searched as an
// empty one.
Nuvra::AssetBundle* AssetBundleManager::FindByNameLocked(const char* name) const
{
    const std::string key = name != nullptr ? name : "";
    auto at = std::lower_bound(m_ByName.begin(), m_ByName.end(), key,
                               [](const auto& entry, const std::string& value) { return entry.first < value; });
    return at != m_ByName.end() && at->first == key ? at->second : nullptr;
}

Nuvra::AssetBundle* AssetBundleManager::FindByName(const char* name)
{
    Mutex::AutoLock lock(m_Lock);
    return FindByNameLocked(name);
}

Nuvra::AssetBundle* AssetBundleManager::FindByScene(const char* sceneName)
{
    Mutex::AutoLock lock(m_Lock);
    auto found = m_ByScene.find(sceneName != nullptr ? sceneName : "");
    return found != m_ByScene.end() ? found->second : nullptr;
}

// Walks depth first and adds to the closure each listed object and, through the first dependency
// that names the object, the objects of its slices. If object 7 is listed and a dependency gives
// it the slice 7, 9, then 7 is skipped as known, and 9 is added and looked up in that bundle's own
// dependencies.
void AssetBundleManager::CollectDependencies(const std::vector<EngineString>& dependencies,
                                             const DynamicArray<int32_t>& list, std::set<int32_t>& closure) const
{
    DynamicArray<int32_t> slice(kMemTempAlloc);
    for (int32_t instanceID : list)
    {
        // An object already in the closure is not followed again, which ends the recursion when
        // bundles depend on each other in a circle.
        if (!closure.insert(instanceID).second)
            continue;
        for (const EngineString& dependency : dependencies)
        {
            Nuvra::AssetBundle* bundle = FindByNameLocked(dependency.c_str());
            if (bundle == nullptr || !bundle->AppendPreloadSliceForAsset(instanceID, slice))
                continue;
            CollectDependencies(bundle->m_Dependencies, slice, closure);
            // Emptied for the next object, since slices are appended. A dependency without a match
            // adds nothing, so moving on to the next one needs no clearing.
            slice.Clear();
            break;
        }
    }
}

void AssetBundleManager::SortPreloadList(const std::vector<EngineString>& dependencies, DynamicArray<int32_t>& list)
{
    if (list.empty())
        return;
    std::vector<int32_t> objects;
    // Without dependencies the list is taken as it stands, duplicates included. The other branch
    // goes through a set, which drops duplicates and yields ascending instance IDs.
    if (dependencies.empty())
        objects.assign(list.begin(), list.end());
    else
    {
        // The registry lock covers the walk over the bundles' containers only: a bundle is
        // unregistered (under this lock) before it is destroyed, and destruction runs under the
        // object table lock, which the persistent manager's queries below take.
        Mutex::AutoLock lock(m_Lock);
        std::set<int32_t> closure;
        CollectDependencies(dependencies, list, closure);
        objects.assign(closure.begin(), closure.end());
    }
    std::vector<BundlePreloadRecord> records;
    records.reserve(objects.size());
    PersistentManager* manager = GetPersistentManagerPtr();
    for (int32_t instanceID : objects)
    {
        BundlePreloadRecord record{instanceID, 0, 0, 0};
        if (manager != nullptr)
        {
            // Taken once per object, so that both queries see the same state while other threads
            // can get the lock between objects.
            manager->Lock();
            if (manager->GetClassIDOfInstanceID(instanceID) == kMonoScriptClassID)
                record.scriptFlag = -1;
            SerializedObjectIdentifier identifier;
            if (manager->InstanceIDToIdentifier(instanceID, identifier))
            {
                record.fileIndex = identifier.serializedFileIndex;
                record.localIdentifier = identifier.pathID;
            }
            manager->Unlock();
        }
        records.push_back(record);
    }
    // A script in file 3 comes before objects in file 1, and within file 1 identifier 2 comes
    // before 5. Being stable, the sort leaves objects with equal keys in the order they were
    // gathered.
    std::stable_sort(records.begin(), records.end(), [](const BundlePreloadRecord& a, const BundlePreloadRecord& b) {
        if (a.scriptFlag != b.scriptFlag)
            return a.scriptFlag < b.scriptFlag;
        if (a.fileIndex != b.fileIndex)
            return a.fileIndex < b.fileIndex;
        return a.localIdentifier < b.localIdentifier;
    });
    // The caller's list is replaced, so it can come back longer than it went in, with the
    // dependencies' objects included.
    list.Clear();
    for (const BundlePreloadRecord& record : records)
        list.PushBack(record.instanceID);
}
