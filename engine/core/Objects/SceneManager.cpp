/*
 * Turns a scene load request into a SceneRecord plus an operation made by the installed hooks, and
 * later notifies about, unlinks and frees the loaded records. Both request paths go through
 * CreateAndQueue and differ in whether the queue is completed before the caller's reference is
 * released. The loading side is expected to push a record with PushSceneBeingIntegrated and end it
 * with FinishSceneIntegration, which sets the isLoaded flag that unloading depends on. The hooks
 * sit outside the manager object, so they survive DestroySceneManager. Kept objects are tracked
 * separately by instance ID and resolved only when collected.
 */
#include "engine/core/Objects/SceneManager.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/SceneRecord.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <new>

namespace
{
// Constant initialization makes the holder ready before any dynamic initializer runs, so the
// registration below can use it.
constinit RuntimeStatic<SceneManager> gSceneManager(kMemSceneManager);
// The comma expression exists to run Register during static initialization; the bool itself
// carries no information.
[[maybe_unused]] const bool gSceneManagerRegistered =
    (gSceneManager.Register("SceneManager", "Objects", kRuntimeStaticCreateInPass, 0), true);

SceneManager::LoadHooks gLoadHooks = {};

using SceneUnloadedFunction = void (*)(int32_t handle);

// Removes the first occurrence of `scene`, keeping the order of the others.
void RemoveInOrder(DynamicArray<SceneRecord*>& array, SceneRecord* scene)
{
    // A scene that is not in the array leaves it unchanged.
    for (size_t i = 0; i < array.size(); ++i)
    {
        if (array[i] != scene)
            continue;
        for (size_t j = i + 1; j < array.size(); ++j)
            array[j - 1] = array[j];
        array.PopBack();
        return;
    }
}
} // namespace

SceneManager::SceneManager()
    : m_Scenes(kMemSceneManager), m_NextSceneHandle(kFirstSceneHandle),
      m_ScenesBeingIntegrated(kMemSceneManager), m_DontDestroyOnLoadIDs(kMemSceneManager)
{
}

SceneManager::~SceneManager()
{
    // Records still present are freed without firing the scene-unloaded callbacks.
    for (SceneRecord* scene : m_Scenes)
        FreeScene(scene);
}

void SceneManager::SetLoadHooks(const LoadHooks& hooks)
{
    gLoadHooks = hooks;
}

const SceneManager::LoadHooks& SceneManager::GetLoadHooks()
{
    return gLoadHooks;
}

AsyncOperation* SceneManager::CreateAndQueue(const char* path, const char* assetPath,
                                             int levelIndex, int operationKind, bool synchronous,
                                             SceneRecord** scene)
{
    void* memory = NewWithLabel(sizeof(SceneRecord), kMemSceneManager, nullptr, alignof(SceneRecord),
                                __FILE__, __LINE__);
    // The record holds strings, so it is constructed in the labelled memory; FreeScene is the
    // matching release and must use the same label.
    SceneRecord* record = new (memory) SceneRecord();
    record->handle = m_NextSceneHandle++;
    record->path = path != nullptr ? path : "";
    record->assetPath = assetPath != nullptr ? assetPath : "";
    record->levelIndex = levelIndex;
    record->isLoaded = false;
    // The record is listed and handed to the caller before any hook runs, so a hook can already
    // find it by handle.
    m_Scenes.PushBack(record);
    if (scene != nullptr)
        *scene = record;

    AsyncOperation* operation = nullptr;
    if (gLoadHooks.createLoadSceneOperation != nullptr)
        operation = gLoadHooks.createLoadSceneOperation(record, record->path.c_str(), operationKind,
                                                        synchronous);
    if (operation != nullptr && gLoadHooks.queueOperation != nullptr)
        gLoadHooks.queueOperation(operation);

    // Queued after the load operation, and also when no operation was created.
    if ((operationKind == 0 || operationKind == 3) &&
        gLoadHooks.queueUnreferencedAssetCollection != nullptr)
        gLoadHooks.queueUnreferencedAssetCollection();
    return operation;
}

AsyncOperation* SceneManager::RequestSceneLoad(const char* path, const char* assetPath,
                                               int levelIndex, int operationKind,
                                               bool synchronous, SceneRecord** scene)
{
    AsyncOperation* operation =
        CreateAndQueue(path, assetPath, levelIndex, operationKind, synchronous, scene);
    if (!synchronous)
        return operation;
    // Only the reference is dropped here; the queued operation has not been completed by this
    // call.
    if (operation != nullptr && gLoadHooks.releaseOperation != nullptr)
        gLoadHooks.releaseOperation(operation);
    return nullptr;
}

SceneRecord* SceneManager::LoadSceneSync(const char* path, const char* assetPath, int levelIndex,
                                         int operationKind)
{
    SceneRecord* scene = nullptr;
    AsyncOperation* operation = CreateAndQueue(path, assetPath, levelIndex, operationKind, true, &scene);
    // The caller's reference is held until the queue has been processed, so the operation is
    // released only afterwards. Without hooks the returned record simply has isLoaded still false.
    if (gLoadHooks.completeQueuedOperations != nullptr)
        gLoadHooks.completeQueuedOperations();
    if (operation != nullptr && gLoadHooks.releaseOperation != nullptr)
        gLoadHooks.releaseOperation(operation);
    return scene;
}

SceneRecord* SceneManager::FindScene(int32_t handle) const
{
    for (SceneRecord* scene : m_Scenes)
        if (scene->handle == handle)
            return scene;
    return nullptr;
}

void SceneManager::PushSceneBeingIntegrated(SceneRecord* scene)
{
    m_ScenesBeingIntegrated.PushBack(scene);
}

void SceneManager::FinishSceneIntegration()
{
    if (m_ScenesBeingIntegrated.size() == 0)
        return;
    // The flag is set through back(), so it has to come before the pop.
    m_ScenesBeingIntegrated.back()->isLoaded = true;
    m_ScenesBeingIntegrated.PopBack();
}

void SceneManager::UnloadScene(SceneRecord* scene)
{
    if (scene == nullptr || !scene->isLoaded)
        return;
    const CallbackArray& list = GetEngineCallbacks().sceneUnloaded();
    // Callbacks are stored under a generic function type, so whatever is registered in this list
    // must really take one int32_t handle. The record is neither freed nor marked unloaded here.
    for (uint32_t i = 0; i < list.count; ++i)
        reinterpret_cast<SceneUnloadedFunction>(list.functions[i])(scene->handle);
}

void SceneManager::UnloadLoadedScenes(DynamicArray<SceneRecord*>& scenes)
{
    // Compacts in place: kept never exceeds i, so no unread entry is overwritten. With A loaded, B
    // loading and C loaded, B moves to slot 0 and the final Resize(1) cuts off the freed pointers.
    // When the array is m_Scenes itself, this compaction does the removal, because shifting it
    // inside the loop would skip entries.
    size_t kept = 0;
    for (size_t i = 0; i < scenes.size(); ++i)
    {
        SceneRecord* scene = scenes[i];
        if (scene == nullptr || !scene->isLoaded)
        {
            scenes[kept++] = scene;
            continue;
        }
        UnloadScene(scene);
        // A record freed here must not stay reachable through the manager's own lists.
        if (&scenes != &m_Scenes)
            RemoveInOrder(m_Scenes, scene);
        RemoveInOrder(m_ScenesBeingIntegrated, scene);
        FreeScene(scene);
    }
    scenes.Resize(kept);
}

void SceneManager::AddDontDestroyOnLoad(const Nuvra::Object& object)
{
    // An ID can outlive its object, which a pointer could not. Adding an object twice stores two
    // IDs, which the set merges on collection.
    m_DontDestroyOnLoadIDs.PushBack(object.GetInstanceID());
}

void SceneManager::CollectDontDestroyOnLoadObjects(ObjectSet& set)
{
    set.clear();
    size_t i = 0;
    while (i < m_DontDestroyOnLoadIDs.size())
    {
        Nuvra::Object* object = Nuvra::Object::IDToPointer(m_DontDestroyOnLoadIDs[i]);
        if (object == nullptr)
        {
            // The last ID fills the gap and i stays put so that it is checked too: with 4, 7, 9
            // and object 4 gone, the list becomes 9, 7 and slot 0 is examined again. The list
            // order is therefore not kept.
            m_DontDestroyOnLoadIDs[i] = m_DontDestroyOnLoadIDs.back();
            m_DontDestroyOnLoadIDs.PopBack();
            continue;
        }
        set.insert(object);
        if (gLoadHooks.collectKeptObjects != nullptr)
            gLoadHooks.collectKeptObjects(object, set);
        ++i;
    }
}

void SceneManager::ClearDontDestroyOnLoad()
{
    m_DontDestroyOnLoadIDs.ClearDealloc();
}

void SceneManager::FreeScene(SceneRecord* scene)
{
    scene->~SceneRecord();
    DeleteWithLabel(scene, kMemSceneManager, nullptr);
}

SceneManager& GetSceneManager()
{
    // Created on first use if it does not exist yet, which also covers a call after
    // DestroySceneManager.
    if (!gSceneManager.IsCreated())
        gSceneManager.Create();
    return *gSceneManager;
}

void DestroySceneManager()
{
    gSceneManager.Destroy();
}
