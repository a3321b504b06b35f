// Scenes with navigation data loaded from files through the scene loader: a first scene, then a
// scene added to it, then the added scene unloaded.
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/SceneRecord.h"
#include "engine/modules/navigation/NavMeshSettings.h"
#include "engine/modules/navigation/NavigationManager.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "tests/engine/modules/navigation/NavTestAssets.h"
#include "tests/engine/serialize/assets/AssetLoadingTestSupport.h"

using Nuvra::NavMeshData;
using Nuvra::NavMeshSettings;

class NavSceneLoadTest : public SceneLoadingTest
{
protected:
    void SetUp() override
    {
        SceneLoadingTest::SetUp();
        InitializeManagerContext(); // the slots know their classes, as at engine start
        Nuvra::InitializeNavigationModule();
        InstallSceneLoadHooks();
    }
    void TearDown() override
    {
        SceneLoadingTest::TearDown();
        EXPECT_EQ(NavMeshSettings::GetLiveCount(), 0);
        Nuvra::CleanupNavigationModule();
    }
    // A scene file: its settings (path 1) name the navigation data of the same file (path 2).
    std::string WriteScene(const char* name, std::initializer_list<std::pair<int, int>> cells,
                           NavMeshParams params = StandardBakeParams())
    {
        SerializedFileBuilder scene;
        const int32_t reference = FixtureReference(0, 2);
        AddFixtureObject<NavMeshSettings>(scene, 1, [&](NavMeshSettings& settings) {
            settings.SetNavMeshDataID(reference);
        });
        AddFixtureObject<NavMeshData>(scene, 2, [&](NavMeshData& data) { FillGridAsset(data, cells, params); });
        return Write(scene, name);
    }
    static int LiveTiles()
    {
        const Nuvra::NavigationManager* manager = Nuvra::GetNavigationManager();
        return manager->GetMesh() != nullptr ? manager->GetMesh()->liveTileCount : 0;
    }
};

TEST_F(NavSceneLoadTest, AnAddedSceneMergesItsTilesAndTakesOnlyThemAway)
{
    // The fixtures' settings objects were made and deleted while writing: the first scene's
    // settings must still be the only one alive when it loads.
    const std::string first = WriteScene("level0", {{0, 0}});
    const std::string added = WriteScene("level1", {{1, 0}, {2, 0}});
    NavMeshParams other = StandardBakeParams();
    other.walkableHeight = 1.0f;
    const std::string refused = WriteScene("level2", {{3, 0}}, other);
    StartManager();
    SceneManager& scenes = GetSceneManager();

    SceneRecord* firstScene = scenes.LoadSceneSync(first.c_str(), "", 0, 2);
    ASSERT_NE(firstScene, nullptr);
    NavMeshSettings* settings = Nuvra::GetNavMeshSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(LiveTiles(), 1);
    EXPECT_EQ(settings->GetSceneSurfaces().count(firstScene->handle), 1u);

    for (const int mode : {1, 5})
    {
        SCOPED_TRACE(mode);
        SceneRecord* addedScene = scenes.LoadSceneSync(added.c_str(), "", 1, mode);
        ASSERT_NE(addedScene, nullptr);
        EXPECT_EQ(Nuvra::GetNavMeshSettings(), settings);
        EXPECT_EQ(NavMeshSettings::GetLiveCount(), 1) << "the added scene's settings are merged and destroyed";
        EXPECT_EQ(LiveTiles(), 3);
        EXPECT_EQ(settings->GetSceneSurfaces().count(addedScene->handle), 1u);
        scenes.UnloadScene(addedScene);
        EXPECT_EQ(LiveTiles(), 1);
        EXPECT_EQ(settings->GetSceneSurfaces().size(), 1u);
    }

    ConsoleCapture capture;
    SceneRecord* refusedScene = scenes.LoadSceneSync(refused.c_str(), "", 2, 1);
    ASSERT_NE(refusedScene, nullptr);
    EXPECT_EQ(CountMessages(capture,
                            "Loading additional NavMesh failed. NavMeshes must be baked using identical bake settings."),
              1);
    EXPECT_EQ(NavMeshSettings::GetLiveCount(), 1);
    EXPECT_EQ(LiveTiles(), 1);
    EXPECT_EQ(settings->GetSceneSurfaces().count(refusedScene->handle), 0u);
}
