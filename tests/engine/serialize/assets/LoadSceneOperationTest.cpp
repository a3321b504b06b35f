/*
 * Loads small scene files written by the fixture through the scene manager, both asynchronously
 * with frames pumped by the test and synchronously in one call. The loads go through the global
 * preload manager: the file contents are read first, then objects are woken and the scene is
 * activated. The tests check which objects arrive, when they wake, and what runs around that wake:
 * repairs, scene-loaded callbacks and pending uploads. Callbacks and steps are installed in global
 * state, so the tests take them out again after use.
 */
#include "engine/serialize/assets/LoadSceneOperation.h"

#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleManager.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Objects/SceneRecord.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/SceneLoadHooks.h"
#include "tests/engine/serialize/assets/AssetLoadingTestSupport.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace
{
// Runs frames of the global preload manager until `done` holds (false after about five seconds).
bool RunPreloadFramesUntil(const std::function<bool()>& done)
{
    // Bounded so that a load that hangs fails the test instead of blocking it. The sleep gives the
    // loading thread time to work between frames.
    for (int frame = 0; frame < 5000; ++frame)
    {
        if (done())
            return true;
        GetPreloadManager().UpdatePerFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, because the last frame may have been the one that finished the work.
    return done();
}
} // namespace

// Files: "assets" (thing 55 at path 5); the preload file (its preload data at path 1 naming
// assets/5, and thing 22 at path 2); the scene (things 1 and 2, and a global manager that a
// scene load skips).
class LoadSceneOperationTest : public SceneLoadingTest
{
protected:
    void SetUp() override
    {
        SceneLoadingTest::SetUp();
        SerializedFileBuilder assets;
        // The second argument is the object's path in the file, the third the number under which
        // LiveAssetThings lists it.
        AddAssetThing(assets, 5, 55);
        m_AssetsPath = Write(assets, "assets");

        SerializedFileBuilder preload;
        preload.AddExternal(m_AssetsPath);
        // File index 1 stands for the external added just above, so the external has to be in
        // place for assets/5 to resolve. Index 0 would mean the file itself.
        const int32_t reference = FixtureReference(1, 5);
        AddFixtureObject<Nuvra::PreloadData>(preload, 1,
                                             [&](Nuvra::PreloadData& data) { data.GetAssets().PushBack(reference); });
        AddAssetThing(preload, 2, 22);
        m_PreloadPath = Write(preload, "sharedassets0.assets");

        SerializedFileBuilder scene;
        AddAssetThing(scene, 1, 1);
        AddAssetThing(scene, 2, 2);
        AddFixtureObject<Nuvra::BuildSettings>(scene, 3, [](Nuvra::BuildSettings&) {});
        m_ScenePath = Write(scene, "mainData");
        InstallSceneLoadHooks();
    }
    static int CountOfClass(int32_t classID)
    {
        DynamicArray<Nuvra::Object*> objects;
        FindObjectsOfClass(classID, objects, false);
        return int(objects.size());
    }

    std::string m_AssetsPath;
    std::string m_PreloadPath;
    std::string m_ScenePath;
};

TEST_F(LoadSceneOperationTest, AnAsynchronousSceneWaitsAtNinetyPercentUntilActivationIsAllowed)
{
    PersistentManager& manager = StartManager();
    SceneRecord* scene = nullptr;
    // The number after the two paths is the level index and the next one the load mode, here 0 and
    // 2. The scene record is handed out at once, before anything is loaded.
    AsyncOperation* operation =
        GetSceneManager().RequestSceneLoad(m_ScenePath.c_str(), m_PreloadPath.c_str(), 0, 2, false, &scene);
    ASSERT_NE(operation, nullptr);
    ASSERT_NE(scene, nullptr);
    // Set before the first frame is pumped, as a frame could otherwise activate the scene before
    // the test looks at the waiting state.
    operation->SetAllowSceneActivation(false);
    // The cast is unchecked and relies on the request being a preload operation. It is needed for
    // GetState, which tells "performed" apart from "done".
    PreloadManagerOperation& load = *static_cast<PreloadManagerOperation*>(operation);

    ASSERT_TRUE(RunPreloadFramesUntil([&] { return load.GetState() == PreloadManagerOperation::kPerformed; }));
    // Reading is finished by now, so these frames leave time for waking the preload assets and
    // would also expose an activation that did not wait.
    for (int frame = 0; frame < 5; ++frame)
        GetPreloadManager().UpdatePerFrame();
    EXPECT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FALSE(scene->isLoaded);
    // The preload assets are woken one by one; the scene's objects wait for activation.
    std::map<int32_t, AssetThing*> things = LiveAssetThings();
    // Thing 55 comes in through the reference in the preload data and 22 from the preload file
    // itself. Things 1 and 2 of the scene are not listed yet.
    EXPECT_EQ(things.size(), 2u);
    EXPECT_EQ(things.count(55), 1u);
    EXPECT_EQ(things.count(22), 1u);
    // Both files were closed once loaded.
    EXPECT_FALSE(manager.IsStreamLoaded(m_ScenePath.c_str()));
    EXPECT_FALSE(manager.IsStreamLoaded(m_PreloadPath.c_str()));

    operation->SetAllowSceneActivation(true);
    ASSERT_TRUE(RunPreloadFramesUntil([&] { return operation->IsDone(); }));
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_TRUE(scene->isLoaded);
    // The map is a snapshot, so it has to be taken again to see the two scene objects: 55 and 22
    // from before, plus 1 and 2.
    things = LiveAssetThings();
    ASSERT_EQ(things.size(), 4u);
    for (const auto& [count, thing] : things)
        EXPECT_EQ(thing->m_Woken.load(), 1) << count;
    // Objects from the scene file belong to the scene and are not persistent, while those brought
    // in by the preload file are.
    EXPECT_FALSE(things.at(1)->IsPersistent());
    EXPECT_TRUE(things.at(55)->IsPersistent());
    EXPECT_EQ(AssetThing::s_WokenOffMainThread.load(), 0);
    // The scene's global manager was not loaded.
    EXPECT_EQ(CountOfClass(Nuvra::BuildSettings::kClassID), 0);
    // The preload data itself was read, but only its assets are loaded for the scene.
    EXPECT_EQ(CountOfClass(Nuvra::PreloadData::kClassID), 1);
    // The test holds its own reference to the requested operation and gives it back after the last
    // read.
    operation->Release();
}

TEST_F(LoadSceneOperationTest, ASynchronousLoadWithoutPreloadFileLoadsOnlyTheScene)
{
    PersistentManager& manager = StartManager();
    ConsoleCapture console;
    // An empty preload path means there is no preload file. The call returns with the scene active
    // and the queue empty, without the test pumping a frame.
    SceneRecord* scene = GetSceneManager().LoadSceneSync(m_ScenePath.c_str(), "", 0, 2);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isLoaded);
    EXPECT_FALSE(GetPreloadManager().HasWork());
    const std::map<int32_t, AssetThing*> things = LiveAssetThings();
    ASSERT_EQ(things.size(), 2u);
    EXPECT_EQ(things.at(1)->m_Woken.load(), 1);
    EXPECT_EQ(things.at(2)->m_Woken.load(), 1);
    EXPECT_FALSE(manager.IsStreamLoaded(m_ScenePath.c_str()));

    // A scene file that cannot be opened is reported and loads nothing; the load still completes.
    const std::string missing = m_Folder + "/level7";
    SceneRecord* broken = GetSceneManager().LoadSceneSync(missing.c_str(), "", 1, 2);
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->isLoaded);
    // The two things counted here are those of the first scene, which are still alive after the
    // failed load.
    EXPECT_EQ(LiveAssetThings().size(), 2u);
}

// A damaged scene: the game object lists its transform, but the transform was stored without its
// game object. The link is repaired, with its message, before anything wakes on it.
TEST_F(LoadSceneOperationTest, SceneObjectsAreRepairedBeforeTheyWake)
{
    SerializedFileBuilder builder;
    // Both objects are made the way the loading thread makes them and are never woken. They serve
    // only as sources for the file and are destroyed with DestroyPreparedObject once written.
    auto* go = static_cast<Nuvra::GameObject*>(
        ProduceObjectOfClass<Nuvra::GameObject>(kMemBaseObject, kCreateObjectFromLoadingThread));
    auto* transform = static_cast<Nuvra::Transform*>(
        ProduceObjectOfClass<Nuvra::Transform>(kMemBaseObject, kCreateObjectFromLoadingThread));
    go->Reset();
    transform->Reset();
    go->SetName("Holder");
    // The order of these steps creates the damage. The transform is written while it belongs to no
    // game object, and only then is it appended, so the game object written later lists a
    // transform whose stored link back is empty.
    builder.AddObject(2, *transform);
    go->AppendComponentRaw(*transform);
    // Maps the transform's instance ID to path 2 of the same file. It must be known before the
    // game object is written, because that is when its component reference is stored.
    FixtureReferences()[transform->GetInstanceID()] = LocalObjectIdentifier{0, 2};
    builder.AddObject(1, *go);
    Nuvra::Object::DestroyPreparedObject(go);
    Nuvra::Object::DestroyPreparedObject(transform);
    const std::string path = Write(builder, "level1");

    StartManager();
    ConsoleCapture console;
    // The counter covers more than this load, so the test compares the difference.
    const long long refusedBefore = GetRefusedObjectCount();
    SceneRecord* scene = GetSceneManager().LoadSceneSync(path.c_str(), "", 1, 2);
    ASSERT_NE(scene, nullptr);
    DynamicArray<Nuvra::Object*> objects;
    FindObjectsOfClass(Nuvra::GameObject::kClassID, objects, false);
    ASSERT_EQ(objects.size(), 1u);
    auto* loaded = static_cast<Nuvra::GameObject*>(objects[0]);
    Nuvra::Transform* loadedTransform = loaded->GetTransformPtr();
    ASSERT_NE(loadedTransform, nullptr);
    // The link the file lacked is now set in the loaded transform and agrees with the game
    // object's own list.
    EXPECT_EQ(loadedTransform->GetGameObjectPtr(), loaded);
    // One error line names the object and its file, and the object is counted as refused.
    EXPECT_TRUE(console.Contains(Format("Component (Transform) has a broken GameObject reference. Fixing! (GameObject "
                                        "'Holder', data file '%s')",
                                        std::filesystem::absolute(path).lexically_normal().c_str())))
        << console.Text();
    EXPECT_EQ(GetRefusedObjectCount(), refusedBefore + 1);
}

TEST_F(LoadSceneOperationTest, PreloadDependenciesPullInTheSlicesOfTheScenesBundles)
{
    SerializedFileBuilder assets;
    AddAssetThing(assets, 5, 55);
    AddAssetThing(assets, 6, 66);
    const std::string assetsPath = Write(assets, "bundled");
    SerializedFileBuilder preload;
    preload.AddExternal(assetsPath);
    const int32_t reference = FixtureReference(1, 5);
    AddFixtureObject<Nuvra::PreloadData>(preload, 1, [&](Nuvra::PreloadData& data) {
        data.GetAssets().PushBack(reference);
        // The name has to equal the bundle's m_AssetBundleName below, as that is how the scene's
        // dependency finds the bundle.
        data.GetDependencies().push_back(EngineString("dep"));
    });
    const std::string preloadPath = Write(preload, "sharedassets1.assets");
    PersistentManager& manager = StartManager();

    // The class registry outlives a single test, so the class is registered only when it is not
    // there yet. InitializeClassRegistry then has to run again to take in the new entry.
    if (FindClassByID(Nuvra::AssetBundle::kClassID) == nullptr)
    {
        RegisterClassCallback(Nuvra::AssetBundle::kClassID, &Nuvra::AssetBundle::RegisterClassRecord, nullptr, nullptr,
                              nullptr);
        InitializeClassRegistry();
    }
    auto* bundle = static_cast<Nuvra::AssetBundle*>(
        Nuvra::Object::Produce(Nuvra::AssetBundle::kClassID, 0, kMemDefault, kCreateObjectDefault));
    bundle->m_AssetBundleName = "dep";
    const int32_t thing5 = manager.GetInstanceIDOfObject(assetsPath.c_str(), 5);
    // The order in the table matters, because the container entry below refers to it by position:
    // thing 5 is at 0 and thing 6 at 1.
    bundle->m_PreloadTable.PushBack(thing5);
    bundle->m_PreloadTable.PushBack(manager.GetInstanceIDOfObject(assetsPath.c_str(), 6));
    // The entry for thing 5 covers the slice of the preload table that starts at 0 and is 2 long.
    // Asking for thing 5 therefore also loads thing 6.
    bundle->m_Container.emplace("assets/five.asset", Nuvra::AssetInfo{0, 2, thing5});
    GetAssetBundleManager().Register(*bundle);

    SceneRecord* scene = GetSceneManager().LoadSceneSync(m_ScenePath.c_str(), preloadPath.c_str(), 0, 2);
    ASSERT_NE(scene, nullptr);
    const std::map<int32_t, AssetThing*> things = LiveAssetThings();
    EXPECT_EQ(things.count(55), 1u);
    // Thing 66 is the real proof: the preload data names only the object at path 5, so 66 can have
    // come in only through the bundle's slice.
    EXPECT_EQ(things.count(66), 1u);
    DestroySingleObject(bundle);
}

namespace
{
// The callbacks get no user pointer, so they record into this global. Tests clear it before they
// register them.
std::vector<std::string> gSceneLoadedCalls;
// Writes one line per call with the level index, the load mode and the sum of all wake counts at
// that moment. With level 3, mode 2 and nothing woken, the line is "before 3 2 woken 0 queue".
void RecordSceneLoaded(int32_t sceneIndex, PostLoadWakeQueue* queue, int32_t loadMode)
{
    int woken = 0;
    for (const auto& entry : LiveAssetThings())
        woken += entry.second->m_Woken.load();
    gSceneLoadedCalls.push_back("before " + std::to_string(sceneIndex) + " " + std::to_string(loadMode) + " woken " +
                                std::to_string(woken) + (queue != nullptr ? " queue" : ""));
}
void RecordSceneLoadedAfterAwake(int32_t sceneIndex, PostLoadWakeQueue*, int32_t loadMode)
{
    int woken = 0;
    for (const auto& entry : LiveAssetThings())
        woken += entry.second->m_Woken.load();
    gSceneLoadedCalls.push_back("after " + std::to_string(sceneIndex) + " " + std::to_string(loadMode) + " woken " +
                                std::to_string(woken));
}
} // namespace

// Activating a first scene runs the first scene-loaded list before its objects wake and the second
// after, each with the scene's level index and the load mode.
TEST_F(LoadSceneOperationTest, SceneLoadedHooksRunAroundTheWake)
{
    gSceneLoadedCalls.clear();
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    // The cast switches off type checking, so the parameters of the recording functions must be
    // kept in step with what the scene-loaded lists pass.
    CallbackArray::Register(callbacks.sceneLoaded, reinterpret_cast<CallbackArray::Function>(&RecordSceneLoaded));
    CallbackArray::Register(callbacks.sceneLoadedAfterAwake,
                            reinterpret_cast<CallbackArray::Function>(&RecordSceneLoadedAfterAwake));
    StartManager();
    ConsoleCapture console;
    ASSERT_NE(GetSceneManager().LoadSceneSync(m_ScenePath.c_str(), "", 3, 2), nullptr);
    // The lists are global. Unregistering takes the same function pointer that was registered, and
    // a recorder left behind would also run for scenes loaded by later tests.
    CallbackArray::Unregister(callbacks.sceneLoaded, reinterpret_cast<CallbackArray::Function>(&RecordSceneLoaded));
    CallbackArray::Unregister(callbacks.sceneLoadedAfterAwake,
                              reinterpret_cast<CallbackArray::Function>(&RecordSceneLoadedAfterAwake));
    // The scene holds two things that wake once each, so the sum goes from 0 to 2 between the two
    // lists.
    EXPECT_EQ(gSceneLoadedCalls, (std::vector<std::string>{"before 3 2 woken 0 queue", "after 3 2 woken 2"}));
}

// An added scene (modes 1 and 5) keeps the scene already loaded and its managers; its own objects
// are registered and seen by the hooks before they wake, and they do wake.
TEST_F(LoadSceneOperationTest, AnAddedSceneWakesItsObjectsAndKeepsTheManagers)
{
    std::vector<std::string> addedPaths;
    // Writes "level3" with things 3 and 4, and "level5" with things 5 and 6. The numbers differ
    // from the base scene's 1 and 2, so all six can be told apart in one map.
    for (const int32_t first : {3, 5})
    {
        SerializedFileBuilder added;
        AddAssetThing(added, 1, first);
        AddAssetThing(added, 2, first + 1);
        addedPaths.push_back(Write(added, ("level" + std::to_string(first)).c_str()));
    }
    StartManager();
    ConsoleCapture console;
    ASSERT_NE(GetSceneManager().LoadSceneSync(m_ScenePath.c_str(), "", 0, 2), nullptr);
    auto* kept = static_cast<TestLevelManager*>(
        Nuvra::Object::Produce(TestLevelManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Put into the context after the base scene has loaded, so that only the added scenes could
    // remove it.
    SetManagerInContext(ManagerContext::kNavMeshSettings, kept);

    gSceneLoadedCalls.clear();
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    // Registered after the base scene is loaded, which keeps that load out of the recorded lines.
    CallbackArray::Register(callbacks.sceneLoaded, reinterpret_cast<CallbackArray::Function>(&RecordSceneLoaded));
    CallbackArray::Register(callbacks.sceneLoadedAfterAwake,
                            reinterpret_cast<CallbackArray::Function>(&RecordSceneLoadedAfterAwake));
    const int modes[] = {1, 5};
    for (int i = 0; i < 2; ++i)
    {
        SceneRecord* scene = GetSceneManager().LoadSceneSync(addedPaths[i].c_str(), "", 4 + i, modes[i]);
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->isLoaded);
    }
    CallbackArray::Unregister(callbacks.sceneLoaded, reinterpret_cast<CallbackArray::Function>(&RecordSceneLoaded));
    CallbackArray::Unregister(callbacks.sceneLoadedAfterAwake,
                              reinterpret_cast<CallbackArray::Function>(&RecordSceneLoadedAfterAwake));
    // The sum starts at 2 from the base scene, and each added scene raises it by its own two
    // things: 2 to 4, then 4 to 6. A second wake of an older object would raise it further.
    EXPECT_EQ(gSceneLoadedCalls, (std::vector<std::string>{"before 4 1 woken 2 queue", "after 4 1 woken 4",
                                                           "before 5 5 woken 4 queue", "after 5 5 woken 6"}));
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kNavMeshSettings), kept);
    for (const auto& [count, thing] : LiveAssetThings())
        EXPECT_EQ(thing->m_Woken.load(), 1) << count;
    // The slot is emptied before the object is destroyed, so the context is not left pointing at
    // freed memory.
    SetManagerInContext(ManagerContext::kNavMeshSettings, nullptr);
    DestroySingleObject(kept);
}

namespace
{
int gPendingUploadSteps = 0;
void CountPendingUploadStep()
{
    ++gPendingUploadSteps;
}
} // namespace

// Textures made ready on the loading thread are uploaded before the finished load is integrated
// and again before the operation frees its buffers.
TEST_F(LoadSceneOperationTest, PendingUploadsRunBeforeIntegrationAndBeforeTheBuffersGo)
{
    gPendingUploadSteps = 0;
    PreloadManager::SetPendingUploadStep(&CountPendingUploadStep);
    StartManager();
    ConsoleCapture console;
    ASSERT_NE(GetSceneManager().LoadSceneSync(m_ScenePath.c_str(), "", 0, 2), nullptr);
    PreloadManager::SetPendingUploadStep(nullptr);
    // A lower bound, since the step may also run at other points of the load. The two runs it
    // stands for are the one before integration and the one before the buffers are freed.
    EXPECT_GE(gPendingUploadSteps, 2);
    const int counted = gPendingUploadSteps;
    // With the step removed, running it is allowed and does nothing, so the counter keeps its
    // value.
    PreloadManager::RunPendingUploadStep();
    EXPECT_EQ(gPendingUploadSteps, counted) << "no step installed";
}
