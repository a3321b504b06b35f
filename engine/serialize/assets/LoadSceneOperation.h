// `LoadSceneOperation`: loads a scene file ("mainData" for the first scene) with its preload
// file (the scene record's asset path): the preload data's assets first, then every object of
// the preload file, then the scene's own objects. Heavy assets are woken in time slices; the
// scene's other objects go into the operation's post-load wake queue and are woken together at
// activation. Progress rises to 0.9 while loading, stays there while activation waits, and is
// 1.0 once `CompleteMainThread` has run.
//
// Activation: a performed scene completes at the earliest one integration step after its
// objects were all woken, and only while scene activation is allowed (or when the preload
// manager completes everything). The first scene (load mode 2) replaces the level managers,
// installs the scene's managers in the manager context and wakes the scene; its root transforms
// are kept in `GetRootInstanceIDs`. An added scene (load modes 1 and 5) keeps the managers in
// place: its objects are registered, the scene-loaded hooks see them all (the added scene's own
// managers among them, for the hooks that merge them into the current ones), then they wake.
//
// Ownership as `PreloadManagerOperation`; the scene record belongs to the scene manager and
// must outlive the operation. Threads as `LoadOperation`.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/serialize/PostLoadWakeQueue.h"
#include "engine/serialize/assets/LoadOperation.h"

#include <atomic>
#include <cstdint>

struct SceneRecord;

class LoadSceneOperation : public LoadOperation
{
public:
    static constexpr int kFirstSceneLoadMode = 2;
    static constexpr int kAdditiveLoadMode = 1;
    static constexpr int kAdditiveAsyncLoadMode = 5;
    static constexpr float kActivationProgress = 0.9f;
    // Local file ID of the preload data in the preload file.
    static constexpr int64_t kPreloadDataPathID = 1;

    LoadSceneOperation(SceneRecord* scene, const char* scenePath, int loadMode, bool mustCompleteNextFrame);
    ~LoadSceneOperation() override;

    bool GetAllowSceneActivation() const override { return m_AllowSceneActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation.store(allow); }
    void Perform() override;
    bool IntegrateMainThread(int timeBudgetMs) override;
    void CompleteMainThread() override;
    bool MustCompleteNextFrame() const override { return m_MustCompleteNextFrame; }

    SceneRecord* GetScene() const { return m_Scene; }
    const EngineString& GetScenePath() const { return m_ScenePath; }
    int GetLoadMode() const { return m_LoadMode; }
    // Main thread, after completion: the instance IDs of the scene's root transforms.
    const DynamicArray<int32_t>& GetRootInstanceIDs() const { return m_RootInstanceIDs; }

private:
    // False when the file holds no preload data (it is missing or damaged).
    bool ReadPreloadData(const char* preloadPath);
    void ActivateFirstScene();
    void ActivateAddedScene();

    SceneRecord* m_Scene;
    EngineString m_ScenePath;
    EngineString m_PreloadPath;
    DynamicArray<int32_t> m_PreloadInstanceIDs;
    PostLoadWakeQueue m_PostLoadQueue;
    DynamicArray<int32_t> m_RootInstanceIDs;
    int m_LoadMode;
    std::atomic<bool> m_AllowSceneActivation;
    bool m_ActivationDeferred;
    bool m_MustCompleteNextFrame;
};
