/*
 * Loads a scene file and the preload data that goes with it on the loading thread, then brings the
 * scene to life on the main thread. `Perform` splits the scene's objects in two: heavy classes go
 * to the inherited wake queue and wake in time slices, the others are held in `m_PostLoadQueue`
 * until activation. `IntegrateMainThread` works off the first group, and `CompleteMainThread`
 * wakes the second according to the load mode: a first scene replaces the level managers in the
 * context, an added one leaves the slots to the hooks. `m_PostLoadQueue` has to be filled
 * completely before activation reads it.
 */
#include "engine/serialize/assets/LoadSceneOperation.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/LevelGameManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/core/Objects/SceneRecord.h"
#include "engine/serialize/LoadProgress.h"
#include "engine/serialize/DataFileFailures.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/AssetBundleManager.h"
#include "engine/serialize/assets/PreloadData.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/files/FileOperations.h"
#include "engine/serialize/internal/ClassIDs.h"

#include <vector>

namespace
{
constexpr int32_t kGlobalGameManagerClassID = 6;
constexpr int32_t kMaterialClassID = 21;
constexpr int32_t kSpriteClassID = 213;
// Delayed calls that run once a scene is loaded.
constexpr int kDelayedCallsAfterSceneLoad = 16;

// Objects woken one by one within the frame budget instead of at activation.
bool IsWokenInSlices(int32_t classID)
{
    return IsDerivedFrom(classID, kMaterialClassID) || IsDerivedFrom(classID, kSpriteClassID) ||
           IsDerivedFrom(classID, kAnimationClipClassID) || IsDerivedFrom(classID, kTextureClassID) ||
           IsDerivedFrom(classID, kMeshClassID);
}
} // namespace

// A null scene gives an empty preload path, and `Perform` then skips its work on a preload file.
LoadSceneOperation::LoadSceneOperation(SceneRecord* scene, const char* scenePath, int loadMode,
                                       bool mustCompleteNextFrame)
    : m_Scene(scene), m_ScenePath(scenePath != nullptr ? scenePath : ""),
      m_PreloadPath(scene != nullptr ? scene->assetPath.c_str() : ""), m_PreloadInstanceIDs(kMemSerialization),
      m_PostLoadQueue(kMemSerialization), m_RootInstanceIDs(kMemSerialization), m_LoadMode(loadMode),
      m_AllowSceneActivation(true), m_ActivationDeferred(false), m_MustCompleteNextFrame(mustCompleteNextFrame)
{
}

LoadSceneOperation::~LoadSceneOperation() = default;

// Uses the preload object if it is already in memory and loads it otherwise. Returns false when
// there is none or it has another class, in which case `m_PreloadInstanceIDs` is left as it was.
bool LoadSceneOperation::ReadPreloadData(const char* preloadPath)
{
    PersistentManager& manager = GetPersistentManager();
    const int32_t instanceID = manager.GetInstanceIDOfObject(preloadPath, kPreloadDataPathID);
    Nuvra::Object* object = Nuvra::Object::IDToPointer(instanceID);
    if (object == nullptr)
        object = manager.LoadObjectWithoutIntegration(instanceID);
    // The exact class is compared because the `static_cast` below checks nothing.
    if (object == nullptr || object->GetClassID() != Nuvra::PreloadData::kClassID)
        return false;
    const Nuvra::PreloadData& preload = *static_cast<Nuvra::PreloadData*>(object);
    m_PreloadInstanceIDs.Assign(preload.GetAssets().begin(), preload.GetAssets().end());
    // With what the scene's bundles' slices add, in reading order.
    GetAssetBundleManager().SortPreloadList(preload.GetDependencies(), m_PreloadInstanceIDs);
    return true;
}

void LoadSceneOperation::Perform()
{
    PersistentManager& manager = GetPersistentManager();
    const char* scenePath = m_ScenePath.c_str();
    const char* preloadPath = m_PreloadPath.c_str();
    // A preload file that is missing or does not open is named: the scene then loads without
    // the objects it holds.
    if (!m_PreloadPath.empty() && !ReadPreloadData(preloadPath))
    {
        std::string preloadError = manager.GetLoadErrorMessage(preloadPath);
        const std::string physical = manager.RemapToPhysicalPath(preloadPath);
        // The disk is asked only when the manager has no message of its own, so a message already
        // obtained is not replaced.
        if (preloadError.empty() && !FileExists(physical.c_str()))
        {
            preloadError = Format("The file '%s' is missing.", preloadPath);
            ReportDataFileFailure(physical, "it is missing");
        }
        if (!preloadError.empty())
            NUVRA_ERROR_MSG(preloadError.c_str());
    }

    const std::string error = manager.GetLoadErrorMessage(scenePath);
    if (!error.empty())
        NUVRA_ERROR_MSG(error.c_str());

    // The scene's objects less its global managers; the positions of those woken at activation.
    std::vector<int64_t> pathIDs;
    std::vector<int32_t> classIDs;
    manager.Lock();
    manager.ListObjectsWithClasses(scenePath, pathIDs, classIDs);
    manager.Unlock();
    std::vector<int64_t> recorded;
    // Holds positions in `recorded`, not path IDs, because `instanceIDs` is filled in the same
    // order further down. For a file with a global manager, a material and a transform, `recorded`
    // holds the last two and this list holds 1, so `kept` receives `instanceIDs[1]`, the
    // transform.
    std::vector<size_t> wokenAtActivation;
    for (size_t i = 0; i < pathIDs.size(); ++i)
    {
        if (IsDerivedFrom(classIDs[i], kGlobalGameManagerClassID))
            continue;
        if (!IsWokenInSlices(classIDs[i]))
            wokenAtActivation.push_back(recorded.size());
        recorded.push_back(pathIDs[i]);
    }

    // One record serves every load below, so progress does not start again between preload and
    // scene: 300 scene objects and 100 preload IDs give a total of 400.
    LoadProgress progress;
    BeginProgress(progress, float(recorded.size() + m_PreloadInstanceIDs.size()));
    if (m_PreloadInstanceIDs.size() != 0)
        manager.LoadObjectsThreaded(m_PreloadInstanceIDs.data(), int(m_PreloadInstanceIDs.size()), &progress);
    if (!m_PreloadPath.empty())
        manager.LoadFileCompletely(preloadPath, nullptr, nullptr, -1, 0, &progress);
    // Preloaded objects are queued now, so the main thread can start waking them while the scene
    // itself is still loading.
    QueueWaitingObjects();

    manager.Lock();
    std::vector<int32_t> instanceIDs(recorded.size(), 0);
    if (!recorded.empty())
        manager.LoadFileCompletely(scenePath, recorded.data(), instanceIDs.data(), int(recorded.size()),
                                   kLoadFileCompletelyScene, &progress);
    std::vector<int32_t> kept;
    kept.reserve(wokenAtActivation.size());
    for (size_t position : wokenAtActivation)
        kept.push_back(instanceIDs[position]);
    // Extraction has to come before the `QueueWaitingObjects` below, which queues whatever still
    // waits for integration: the objects kept for activation would otherwise be queued for waking
    // in slices as well.
    if (!kept.empty())
        manager.ExtractThreadedObjects(kept.data(), int(kept.size()), m_PostLoadQueue);
    QueueWaitingObjects();
    manager.Unlock();

    // Streams are given up only after the loads that read from them; names the manager regards as
    // external are left alone.
    if (!manager.IsExternalStreamName(scenePath))
        manager.UnloadStream(scenePath, true);
    if (!m_PreloadPath.empty() && !manager.IsExternalStreamName(preloadPath))
        manager.UnloadStream(preloadPath, true);
    // Not yet the final value: `CompleteMainThread` sets 1 once the scene has been activated.
    SetProgress(kActivationProgress);
}

bool LoadSceneOperation::IntegrateMainThread(int timeBudgetMs)
{
    if (!LoadOperation::IntegrateMainThread(timeBudgetMs))
        return false;
    // With the queue drained and `Perform` finished, the first call still answers false and the
    // next one can answer true, so activation falls in a later call than the last slice of waking.
    if (GetState() == kPerformed && !m_ActivationDeferred)
    {
        m_ActivationDeferred = true;
        // The next attempt activates: a waiting load need not pause for it.
        PreloadManager::NoteProgress();
        return false;
    }
    return true;
}

void LoadSceneOperation::ActivateFirstScene()
{
    // The old scene's level managers go before the new objects are registered, so that old and new
    // managers of a class do not stand in the registry side by side.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        Nuvra::Object* manager = GetManagerPtrFromContext(slot);
        if (manager != nullptr && IsObjectDerivedFrom(manager, Nuvra::LevelGameManager::kClassID))
            DestroyObjectWithInstanceID(manager->GetInstanceID());
    }
    // Needed before the `IDToPointer` lookups on the queue's entries; the loop below passes over
    // an ID that finds no object.
    m_PostLoadQueue.RegisterAllInObjectTable();

    // The scene's managers are woken and installed before anything else wakes; they are not
    // woken a second time with the rest.
    m_PostLoadQueue.AwakeBucket(PostLoadWakeQueue::kGameManagerBucket, kLoadModeFromFile);
    const ManagerContext& context = GetManagerContext();
    for (const PostLoadWakeQueue::Entry& entry : m_PostLoadQueue.GetBucket(PostLoadWakeQueue::kGameManagerBucket))
    {
        Nuvra::Object* manager = Nuvra::Object::IDToPointer(entry.instanceID);
        if (manager == nullptr)
            continue;
        // A slot takes a manager of exactly its class ID, not of a derived class; a manager that
        // matches no slot has been woken but is not installed.
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
            if (context.m_ManagerClassIDs[slot] == manager->GetClassID())
                SetManagerInContext(slot, manager);
    }
    m_PostLoadQueue.ClearBucket(PostLoadWakeQueue::kGameManagerBucket);
    const int32_t sceneIndex = m_Scene != nullptr ? m_Scene->levelIndex : 0;
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    InvokeSceneLoaded(callbacks.sceneLoaded, sceneIndex, &m_PostLoadQueue, m_LoadMode);
    // Loaded links and values are repaired before anything wakes on them.
    m_PostLoadQueue.AwakeAll(kLoadModeFromFile, true);
    InvokeSceneLoaded(callbacks.sceneLoadedAfterAwake, sceneIndex, &m_PostLoadQueue, m_LoadMode);

    // This step and the delayed calls come after `AwakeAll`, so they work on a scene whose objects
    // are awake. An empty slot skips its step.
    if (Nuvra::Object* physics = GetManagerPtrFromContext(ManagerContext::kPhysicsManager))
        physics->OnAfterLoad(kLoadModeDefault);
    if (Nuvra::Object* delayed = GetManagerPtrFromContext(ManagerContext::kDelayedCallManager))
        static_cast<Nuvra::DelayedCallManager*>(delayed)->Update(kDelayedCallsAfterSceneLoad);
}

// Unlike `ActivateFirstScene`, this changes no slot itself and gives managers no early wake: they
// stay in the queue, where the hooks can reach them, and wake with the rest.
void LoadSceneOperation::ActivateAddedScene()
{
    m_PostLoadQueue.RegisterAllInObjectTable();
    const int32_t sceneIndex = m_Scene != nullptr ? m_Scene->levelIndex : 0;
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    // The hooks may destroy objects of the queue (an added scene's managers once merged); waking
    // skips those.
    InvokeSceneLoaded(callbacks.sceneLoaded, sceneIndex, &m_PostLoadQueue, m_LoadMode);
    m_PostLoadQueue.AwakeAll(kLoadModeFromFile, true);
    InvokeSceneLoaded(callbacks.sceneLoadedAfterAwake, sceneIndex, &m_PostLoadQueue, m_LoadMode);
}

void LoadSceneOperation::CompleteMainThread()
{
    SceneManager& scenes = GetSceneManager();
    // Opened before the held objects wake and closed by `FinishSceneIntegration` after the roots
    // are collected; both calls hang on the same null test and have to stay paired.
    if (m_Scene != nullptr)
        scenes.PushSceneBeingIntegrated(m_Scene);
    LoadOperation::CompleteMainThread();
    // The scene's file is closed by now: a refusal while its objects wake names it.
    const RefusalFileScope refusals(GetPersistentManager().RemapToPhysicalPath(m_ScenePath.c_str()));
    if (m_LoadMode == kFirstSceneLoadMode)
        ActivateFirstScene();
    else if (m_LoadMode == kAdditiveLoadMode || m_LoadMode == kAdditiveAsyncLoadMode)
        ActivateAddedScene();
    // The root IDs are copied out here because `ClearAll` below empties the queue.
    for (const PostLoadWakeQueue::Entry& entry : m_PostLoadQueue.GetBucket(PostLoadWakeQueue::kRootTransformBucket))
        m_RootInstanceIDs.PushBack(entry.instanceID);
    if (m_Scene != nullptr)
        scenes.FinishSceneIntegration();

    m_PreloadInstanceIDs.FreeStorage();
    m_PostLoadQueue.ClearAll();
    SetProgress(1.0f);
}
