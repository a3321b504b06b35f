/*
 * Turns a request for bundle assets into a preload list and, once that is loaded, into live
 * objects. The constructor picks one of three modes (main asset, one container key, whole
 * container) and gathers the list to match. `Create` queues the operation only if the list has
 * something in it, and counts it in the bundle so that an unload waits. Completion gives the count
 * back through `EndPending`, and results are looked up in the bundle again at each request.
 */
#include "engine/serialize/assets/LoadAssetBundleOperation.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Threads/Thread.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleManager.h"
#include "engine/serialize/assets/AssetBundleUtility.h"
#include "engine/serialize/assets/PreloadManager.h"

LoadAssetBundleOperation* LoadAssetBundleOperation::Create(Nuvra::AssetBundle& bundle, const char* name,
                                                           int32_t classID, bool loadAll)
{
    LoadAssetBundleOperation* operation = new LoadAssetBundleOperation(bundle, name, classID, loadAll);
    if (!operation->GetObjectList().empty())
    {
        // Flag and count go up together before the queue gets the operation, since `EndPending`
        // lowers the count only when the flag is set.
        operation->m_Pending = true;
        ++bundle.m_PendingRequests;
        GetPreloadManager().Enqueue(operation);
    }
    else
        operation->CompleteImmediately();
    return operation;
}

// `m_MainAssetMode` is computed from `m_AssetName`, which must therefore stay declared before it.
LoadAssetBundleOperation::LoadAssetBundleOperation(Nuvra::AssetBundle& bundle, const char* name, int32_t classID,
                                                   bool loadAll)
    : m_BundleInstanceID(bundle.GetInstanceID()), m_AssetName(name != nullptr ? name : ""), m_ClassID(classID),
      m_LoadAll(loadAll), m_MainAssetMode(m_AssetName.empty() && !loadAll), m_Dependencies(bundle.m_Dependencies)
{
    if (m_MainAssetMode)
    {
        bundle.AppendMainAssetPreload(GetObjectList());
        return;
    }
    Nuvra::AssetBundle::Range range =
        m_AssetName.empty() ? bundle.GetAllEntries() : bundle.FindByPath(m_AssetName.c_str());
    m_FoundAll = m_AssetName.empty();
    if (range.first != range.second && !m_FoundAll)
        m_FoundKeys.push_back(range.first->first);
    for (auto it = range.first; it != range.second; ++it)
    {
        // An entry whose asset is already live adds nothing; when that holds for every wanted
        // entry, the list stays empty and `Create` completes the operation on the spot.
        if (Nuvra::Object::IDToPointer(it->second.asset) == nullptr)
            bundle.AppendPreloadSlice(it->second.preloadIndex, it->second.preloadSize, GetObjectList());
        if (!m_LoadAll)
            break;
    }
}

LoadAssetBundleOperation::~LoadAssetBundleOperation()
{
    // An operation abandoned by the preload manager still lets its bundle go.
    if (m_Pending && Thread::CurrentThreadIsMainThread())
        EndPending();
}

Nuvra::AssetBundle* LoadAssetBundleOperation::GetBundle() const
{
    Nuvra::Object* object = Nuvra::Object::IDToPointer(m_BundleInstanceID);
    return IsObjectDerivedFrom(object, Nuvra::AssetBundle::kClassID) ? static_cast<Nuvra::AssetBundle*>(object)
                                                                      : nullptr;
}

void LoadAssetBundleOperation::Perform()
{
    // The list has to be completed first, because the base `Perform` loads it and then frees it.
    GetAssetBundleManager().SortPreloadList(m_Dependencies, GetObjectList());
    LoadOperation::Perform();
}

void LoadAssetBundleOperation::CompleteMainThread()
{
    LoadOperation::CompleteMainThread();
    EndPending();
}

void LoadAssetBundleOperation::EndPending()
{
    if (!m_Pending)
        return;
    m_Pending = false;
    Nuvra::AssetBundle* bundle = GetBundle();
    // The tests run left to right, so the count drops only for a live bundle; a negative
    // `m_DeferredUnload` means no unload is waiting. With two requests pending and the value 1,
    // the first to finish lowers the count to 1 and returns, and the second reaches 0 and unloads
    // with `unloadAll` true.
    if (bundle == nullptr || --bundle->m_PendingRequests > 0 || bundle->m_DeferredUnload < 0)
        return;
    const bool unloadAll = bundle->m_DeferredUnload == 1;
    bundle->m_DeferredUnload = -1;
    UnloadAssetBundleFiles(*bundle, unloadAll);
}

void LoadAssetBundleOperation::GetResults(bool firstOnly, std::vector<Nuvra::Object*>& results)
{
    if (!IsDone())
        return;
    Nuvra::AssetBundle* bundle = GetBundle();
    if (bundle == nullptr)
        return;
    if (m_MainAssetMode)
    {
        // The requested class is not tested in this mode.
        results.push_back(PPtrBase::Dereference(bundle->m_MainAsset.asset));
        return;
    }
    Nuvra::AssetBundle::Range range = bundle->GetAllEntries();
    if (!m_FoundAll)
    {
        if (m_FoundKeys.empty())
            return;
        // The key is looked up afresh, so no iterator is kept while the container could change.
        range = bundle->m_Container.equal_range(m_FoundKeys[0]);
    }
    for (auto it = range.first; it != range.second; ++it)
    {
        Nuvra::Object* asset = PPtrBase::Dereference(it->second.asset);
        if (asset == nullptr || !IsObjectDerivedFrom(asset, m_ClassID))
            continue;
        results.push_back(asset);
        if (firstOnly)
            return;
    }
}

Nuvra::Object* LoadAssetBundleOperation::GetAsset()
{
    std::vector<Nuvra::Object*> results;
    GetResults(true, results);
    return results.empty() ? nullptr : results[0];
}

void LoadAssetBundleOperation::GetAllAssets(std::vector<Nuvra::Object*>& results)
{
    GetResults(false, results);
}
