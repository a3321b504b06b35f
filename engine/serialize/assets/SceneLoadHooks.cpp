/*
 * Adapts the preload manager to two tables of function pointers, one held by the scene manager and
 * one by the player loop. A scene request is created, queued and released through separate hooks,
 * so the scene manager needs no knowledge of the operation classes. Install and remove must cover
 * the same members, or a removed hook would still be called.
 */
#include "engine/serialize/assets/SceneLoadHooks.h"

#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "engine/serialize/assets/LoadSceneOperation.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/UnloadUnusedAssetsOperation.h"
#include "engine/serialize/assets/WebStream.h"

namespace
{
// The mode of the collection a scene request queues.
constexpr int kSceneRequestCollectionMode = 1;

AsyncOperation* CreateLoadScene(SceneRecord* scene, const char* path, int operationKind, bool synchronous)
{
    return new LoadSceneOperation(scene, path, operationKind, synchronous);
}

// The downcast is unchecked, so the pointer must come from CreateLoadScene or be another
// preload-manager operation.
void QueueOperation(AsyncOperation* operation)
{
    // Every operation the hooks create is a preload-manager operation.
    GetPreloadManager().Enqueue(static_cast<PreloadManagerOperation*>(operation));
}

void ReleaseOperation(AsyncOperation* operation)
{
    operation->Release();
}

// Creation already queues the operation. The creator's reference is dropped at once because nobody
// here looks at the result.
void QueueUnreferencedAssetCollection()
{
    CreateUnloadUnusedAssetsOperation(kSceneRequestCollectionMode)->Release();
}

void CompleteQueuedOperations()
{
    GetPreloadManager().WaitForAll();
}

// The loop's integration step: nothing before the first request made the preload manager.
void IntegratePreloadedObjects()
{
    if (PreloadManager* manager = GetPreloadManagerPtr())
        manager->UpdatePerFrame();
}

bool UsesOnMouseEvents()
{
    // Without build settings the answer is false.
    const Nuvra::BuildSettings* settings = Nuvra::GetBuildSettings();
    return settings != nullptr && settings->usesOnMouseEvents;
}
} // namespace

void InstallSceneLoadHooks()
{
    SceneManager::LoadHooks hooks{};
    hooks.createLoadSceneOperation = &CreateLoadScene;
    hooks.queueOperation = &QueueOperation;
    hooks.releaseOperation = &ReleaseOperation;
    hooks.queueUnreferencedAssetCollection = &QueueUnreferencedAssetCollection;
    hooks.completeQueuedOperations = &CompleteQueuedOperations;
    SceneManager::SetLoadHooks(hooks);
    // Read, change and write back, so services set by others keep their values. The scene hooks
    // above are replaced as a whole instead.
    PlayerLoopServices services = GetPlayerLoopServices();
    services.updateWebStreams = &WebStream::UpdateAll;
    services.integratePreloadedObjects = &IntegratePreloadedObjects;
    services.usesOnMouseEvents = &UsesOnMouseEvents;
    SetPlayerLoopServices(services);
}

void RemoveSceneLoadHooks()
{
    // An empty table clears all the load hooks at once.
    SceneManager::SetLoadHooks(SceneManager::LoadHooks{});
    PlayerLoopServices services = GetPlayerLoopServices();
    services.updateWebStreams = nullptr;
    services.integratePreloadedObjects = nullptr;
    services.usesOnMouseEvents = nullptr;
    SetPlayerLoopServices(services);
}
