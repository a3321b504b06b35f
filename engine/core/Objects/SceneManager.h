// The scene manager: one record per requested scene (in request order, handles from 100 up),
// the stack of scenes their load operations are integrating, and the instance IDs of the objects
// kept across scene loads. A load request becomes a load operation queued with the preload
// manager; the manager reaches the loaders only through `LoadHooks`, and with no hooks installed
// a request still creates its record but nothing is loaded.
//
// One global instance (`GetSceneManager`), a runtime static under the label "SceneManager",
// which owns its records and frees the remaining ones when it is destroyed. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"

#include <cstdint>
#include <set>

struct SceneRecord;
class AsyncOperation;
namespace Nuvra
{
class Object;
}

class SceneManager
{
public:
    using ObjectSet = std::set<Nuvra::Object*>;

    // What the loaders provide. Every member may be null: that step is then skipped.
    struct LoadHooks
    {
        // A load-scene operation for the record and path, holding one reference for the caller.
        AsyncOperation* (*createLoadSceneOperation)(SceneRecord* scene, const char* path,
                                                    int operationKind, bool synchronous);
        void (*queueOperation)(AsyncOperation* operation);
        void (*releaseOperation)(AsyncOperation* operation);
        // Queues a collection of unreferenced assets and drops the reference to it.
        void (*queueUnreferencedAssetCollection)();
        // Processes the preload manager's queued operations until none is left.
        void (*completeQueuedOperations)();
        // Adds the objects a kept object brings along (the object itself is added already).
        void (*collectKeptObjects)(Nuvra::Object* object, ObjectSet& set);
    };

    static constexpr int32_t kFirstSceneHandle = 100;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static void SetLoadHooks(const LoadHooks& hooks);
    static const LoadHooks& GetLoadHooks();

    // Creates and appends the record (returned through `scene`), queues its load operation and,
    // for operation kinds 0 and 3, a collection of unreferenced assets. Returns the operation
    // with the caller's reference; a synchronous request drops that reference and returns null.
    AsyncOperation* RequestSceneLoad(const char* path, const char* assetPath, int levelIndex,
                                     int operationKind, bool synchronous, SceneRecord** scene);
    // A synchronous request whose queued operations are completed before it returns.
    SceneRecord* LoadSceneSync(const char* path, const char* assetPath, int levelIndex,
                               int operationKind);

    SceneRecord* FindScene(int32_t handle) const;
    size_t GetSceneCount() const { return m_Scenes.size(); }
    SceneRecord* GetScene(size_t index) const { return m_Scenes[index]; }

    void PushSceneBeingIntegrated(SceneRecord* scene);
    // The scene on top of the integration stack (the one whose objects are being integrated now),
    // or null.
    SceneRecord* GetSceneBeingIntegrated() const
    {
        return m_ScenesBeingIntegrated.size() != 0 ? m_ScenesBeingIntegrated.back() : nullptr;
    }
    // Marks the scene on top of the integration stack loaded and pops it; nothing when empty.
    void FinishSceneIntegration();

    // Fires the engine's scene-unloaded list with the handle when the scene is loaded.
    void UnloadScene(SceneRecord* scene);
    // Unloads and frees every loaded scene of the array and removes it from the array (and from
    // the manager); scenes still loading stay, in order.
    void UnloadLoadedScenes(DynamicArray<SceneRecord*>& scenes);

    void AddDontDestroyOnLoad(const Nuvra::Object& object);
    // Refills `set` with the kept objects that still exist and what they bring along; IDs of
    // objects that no longer exist are dropped from the list.
    void CollectDontDestroyOnLoadObjects(ObjectSet& set);
    // Empties the kept list and releases its storage.
    void ClearDontDestroyOnLoad();
    const DynamicArray<int32_t>& GetDontDestroyOnLoadIDs() const { return m_DontDestroyOnLoadIDs; }

private:
    AsyncOperation* CreateAndQueue(const char* path, const char* assetPath, int levelIndex,
                                   int operationKind, bool synchronous, SceneRecord** scene);
    void FreeScene(SceneRecord* scene);

    DynamicArray<SceneRecord*> m_Scenes;
    int32_t m_NextSceneHandle;
    DynamicArray<SceneRecord*> m_ScenesBeingIntegrated;
    DynamicArray<int32_t> m_DontDestroyOnLoadIDs;
};

SceneManager& GetSceneManager();
// Destroys the global instance (tests and shutdown); the next `GetSceneManager` makes a new one.
void DestroySceneManager();
