/*
 * Drives the global scene manager with fake loader hooks that append text to a shared log, so a
 * test can compare the exact order of loader calls. The fixture destroys the manager before and
 * after each test, which restarts scene handles at 100. Requests create scene records, a push
 * followed by a finish marks a record loaded, and unloading acts on records marked that way. The
 * last tests cover objects kept across loads and the hook that can add to them.
 */
#include "engine/core/Objects/SceneManager.h"

#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/SceneRecord.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> gLog;
// The fakes do not dereference this address; tests only compare it with what a request returns.
AsyncOperation* const kFakeOperation = reinterpret_cast<AsyncOperation*>(0x1000);

// Logs a line such as "create 100 mainData 2 sync". The handle comes from the record, so the
// record must be numbered before this hook runs.
AsyncOperation* FakeCreate(SceneRecord* scene, const char* path, int kind, bool sync)
{
    gLog.push_back("create " + std::to_string(scene->handle) + " " + path + " " +
                   std::to_string(kind) + (sync ? " sync" : " async"));
    return kFakeOperation;
}
void FakeQueue(AsyncOperation*) { gLog.push_back("queue"); }
void FakeRelease(AsyncOperation*) { gLog.push_back("release"); }
void FakeCollection() { gLog.push_back("collect assets"); }
void FakeComplete() { gLog.push_back("complete"); }

std::vector<int32_t> gUnloaded;
void RecordUnloaded(int32_t handle) { gUnloaded.push_back(handle); }

class SceneManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DestroySceneManager();
        gLog.clear();
        gUnloaded.clear();
        SceneManager::SetLoadHooks({&FakeCreate, &FakeQueue, &FakeRelease, &FakeCollection,
                                    &FakeComplete, nullptr});
    }
    void TearDown() override
    {
        // SetLoadHooks takes no instance, so the fakes are detached explicitly and not left to
        // DestroySceneManager.
        SceneManager::SetLoadHooks({});
        DestroySceneManager();
    }
};

TEST_F(SceneManagerTest, RequestsGetIncreasingHandlesAndRecords)
{
    SceneManager& manager = GetSceneManager();
    SceneRecord* first = nullptr;
    SceneRecord* second = nullptr;
    EXPECT_EQ(manager.RequestSceneLoad("mainData", "sharedassets0.assets", 0, 1, false, &first),
              kFakeOperation);
    EXPECT_EQ(manager.RequestSceneLoad("level1", "sharedassets1.assets", 1, 1, false, &second),
              kFakeOperation);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->handle, 100);
    EXPECT_EQ(second->handle, 101);
    EXPECT_EQ(first->path, "mainData");
    EXPECT_EQ(first->assetPath, "sharedassets0.assets");
    EXPECT_EQ(second->levelIndex, 1);
    EXPECT_FALSE(first->isLoaded);
    // FindScene goes by handle, GetScene below by position in the list. 101 was the last handle
    // given out, so 102 finds nothing.
    EXPECT_EQ(manager.FindScene(101), second);
    EXPECT_EQ(manager.FindScene(102), nullptr);
    ASSERT_EQ(manager.GetSceneCount(), 2u);
    EXPECT_EQ(manager.GetScene(0), first);
}

TEST_F(SceneManagerTest, AssetCollectionIsQueuedOnlyForKindsZeroAndThree)
{
    const struct
    {
        int kind;
        bool collects;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, false}};
    for (const auto& c : cases)
    {
        gLog.clear();
        GetSceneManager().RequestSceneLoad("s", "a", 0, c.kind, false, nullptr);
        // The manager lives through all five cases, so the handle in the "create" line keeps
        // rising. That line is therefore copied from the log itself, and the full comparison below
        // really tests what follows it.
        std::vector<std::string> expected = {gLog.empty() ? "" : gLog[0], "queue"};
        if (c.collects)
            expected.push_back("collect assets");
        ASSERT_FALSE(gLog.empty());
        // For kind 3, the fourth case, the line is "create 103 s 3 async"; only the part after the
        // handle is matched.
        EXPECT_NE(gLog[0].find(" s " + std::to_string(c.kind) + " async"), std::string::npos);
        EXPECT_EQ(gLog, expected) << "kind " << c.kind;
    }
}

TEST_F(SceneManagerTest, SynchronousRequestsReleaseTheOperation)
{
    SceneRecord* scene = nullptr;
    // A synchronous request returns null because its operation is already released; the record
    // still arrives through the out parameter.
    EXPECT_EQ(GetSceneManager().RequestSceneLoad("mainData", "sharedassets0.assets", 0, 2, true,
                                                 &scene),
              nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"create 100 mainData 2 sync", "queue", "release"}));
    ASSERT_NE(scene, nullptr);

    gLog.clear();
    // Unlike the synchronous request above, this call runs the complete hook, and does so before
    // the release.
    SceneRecord* synced = GetSceneManager().LoadSceneSync("level1", "a", 1, 2);
    ASSERT_NE(synced, nullptr);
    EXPECT_EQ(synced->handle, 101);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"create 101 level1 2 sync", "queue", "complete", "release"}));
}

TEST_F(SceneManagerTest, RequestsWithoutLoadersStillCreateRecords)
{
    // With every hook null, a request has no operation to return, but it still uses up a handle:
    // 100 here, then 101 below.
    SceneManager::SetLoadHooks({});
    SceneRecord* scene = nullptr;
    EXPECT_EQ(GetSceneManager().RequestSceneLoad("mainData", "x", 0, 0, false, &scene), nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(GetSceneManager().LoadSceneSync("l", "x", 0, 0)->handle, 101);
}

TEST_F(SceneManagerTest, IntegrationMarksTheTopSceneLoaded)
{
    SceneManager& manager = GetSceneManager();
    SceneRecord* outer = nullptr;
    SceneRecord* inner = nullptr;
    manager.RequestSceneLoad("a", "a", 0, 1, false, &outer);
    manager.RequestSceneLoad("b", "b", 1, 1, false, &inner);
    // The scenes form a stack: each finish marks the one pushed last and removes it, so inner is
    // loaded before outer.
    manager.PushSceneBeingIntegrated(outer);
    manager.PushSceneBeingIntegrated(inner);
    manager.FinishSceneIntegration();
    EXPECT_TRUE(inner->isLoaded);
    EXPECT_FALSE(outer->isLoaded);
    manager.FinishSceneIntegration();
    EXPECT_TRUE(outer->isLoaded);
    manager.FinishSceneIntegration(); // empty stack: nothing
}

TEST_F(SceneManagerTest, UnloadFiresOnlyForLoadedScenesAndFreesThem)
{
    CallbackArray::Register(GetEngineCallbacks().sceneUnloaded(),
                            reinterpret_cast<CallbackArray::Function>(&RecordUnloaded));
    SceneManager& manager = GetSceneManager();
    SceneRecord* loaded = nullptr;
    SceneRecord* pending = nullptr;
    manager.RequestSceneLoad("a", "a", 0, 1, false, &loaded);
    manager.RequestSceneLoad("b", "b", 1, 1, false, &pending);
    // Only this record goes through integration; the other keeps isLoaded false.
    manager.PushSceneBeingIntegrated(loaded);
    manager.FinishSceneIntegration();

    // Unloading a scene that is not loaded sends no callback and keeps its record, which handle
    // 101 still finds at the end.
    manager.UnloadScene(pending);
    EXPECT_TRUE(gUnloaded.empty());

    DynamicArray<SceneRecord*> scenes;
    scenes.PushBack(pending);
    scenes.PushBack(loaded);
    // Loaded scenes are also taken out of the passed array. The checks below use handle 100 and no
    // longer touch the loaded pointer.
    manager.UnloadLoadedScenes(scenes);
    // Done before the assertions, since a failing ASSERT leaves the test at once and would leave
    // the callback registered.
    CallbackArray::Unregister(GetEngineCallbacks().sceneUnloaded(),
                              reinterpret_cast<CallbackArray::Function>(&RecordUnloaded));

    EXPECT_EQ(gUnloaded, std::vector<int32_t>{100});
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0], pending);
    EXPECT_EQ(manager.FindScene(100), nullptr);
    EXPECT_EQ(manager.FindScene(101), pending);
    EXPECT_EQ(manager.GetSceneCount(), 1u);
}

TEST_F(SceneManagerTest, KeptObjectsDropDestroyedEntriesWhenCollected)
{
    TestThing* a = CreateTestObject<TestThing>();
    TestThing* b = CreateTestObject<TestThing>();
    TestThing* c = CreateTestObject<TestThing>();
    // IDs are read while the objects exist, because c is destroyed before the comparison.
    const int32_t aID = a->GetInstanceID();
    const int32_t cID = c->GetInstanceID();
    SceneManager& manager = GetSceneManager();
    manager.AddDontDestroyOnLoad(*a);
    manager.AddDontDestroyOnLoad(*b);
    manager.AddDontDestroyOnLoad(*c);
    DestroySingleObject(b);
    DestroySingleObject(c); // the last ID moves into b's place and must be tested too

    SceneManager::ObjectSet set;
    // This stale entry must disappear: collecting replaces the set's content and does not add to
    // it.
    set.insert(nullptr);
    manager.CollectDontDestroyOnLoadObjects(set);
    EXPECT_EQ(set, SceneManager::ObjectSet{a});
    ASSERT_EQ(manager.GetDontDestroyOnLoadIDs().size(), 1u);
    EXPECT_EQ(manager.GetDontDestroyOnLoadIDs()[0], aID);
    EXPECT_NE(aID, cID);

    manager.ClearDontDestroyOnLoad();
    EXPECT_EQ(manager.GetDontDestroyOnLoadIDs().size(), 0u);
    manager.CollectDontDestroyOnLoadObjects(set);
    EXPECT_TRUE(set.empty());
    DestroySingleObject(a);
}

// The hook is a plain function pointer and cannot capture, so the companion reaches it through
// this global.
Nuvra::Object* gCompanion = nullptr;
void BringCompanion(Nuvra::Object*, SceneManager::ObjectSet& set) { set.insert(gCompanion); }

TEST_F(SceneManagerTest, KeptObjectsBringWhatTheLoaderAdds)
{
    TestThing* kept = CreateTestObject<TestThing>();
    TestThing* companion = CreateTestObject<TestThing>();
    gCompanion = companion;
    SceneManager::LoadHooks hooks = {};
    hooks.collectKeptObjects = &BringCompanion;
    SceneManager::SetLoadHooks(hooks);
    // The companion is not added here, so only the hook can bring it into the set.
    GetSceneManager().AddDontDestroyOnLoad(*kept);
    SceneManager::ObjectSet set;
    GetSceneManager().CollectDontDestroyOnLoadObjects(set);
    EXPECT_EQ(set, (SceneManager::ObjectSet{kept, companion}));
    DestroySingleObject(kept);
    DestroySingleObject(companion);
}
} // namespace
