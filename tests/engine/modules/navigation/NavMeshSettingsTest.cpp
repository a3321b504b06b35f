/*
 * Tests how the settings objects of loaded scenes bring navigation data into the one shared mesh
 * and take it out again. The settings in the manager context keep a surface per scene handle; an
 * added scene's settings hand their data over and are destroyed. Counting live tiles, surfaces and
 * settings shows whether each load was matched by its unload, and the fixture starts and stops the
 * module around every test.
 */
#include "engine/modules/navigation/NavMeshSettings.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/core/Objects/SceneRecord.h"
#include "engine/modules/navigation/NavigationManager.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "tests/engine/modules/navigation/NavTestAssets.h"

#include <gtest/gtest.h>

using Nuvra::NavigationManager;
using Nuvra::NavMeshData;
using Nuvra::NavMeshSettings;

namespace
{
// The cast relies on the class ID belonging to T. The caller has to destroy the object.
template <class T>
T* Make()
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// The shared default parameters let tiles of different assets join one mesh.
NavMeshData* MakeData(std::initializer_list<std::pair<int, int>> cells, NavMeshParams params = StandardBakeParams())
{
    NavMeshData* data = Make<NavMeshData>();
    FillGridAsset(*data, cells, params);
    return data;
}
} // namespace

// The module started as the engine starts it, a scene's settings in slot 24.
class NavMeshSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The module comes first because it provides the manager that the settings work with.
        Nuvra::InitializeNavigationModule();
        manager = Nuvra::GetNavigationManager();
        ASSERT_NE(manager, nullptr);
        settings = Make<NavMeshSettings>();
        SetManagerInContext(ManagerContext::kNavMeshSettings, settings);
    }
    void TearDown() override
    {
        // The settings go first, then the assets, and the module last, so the manager still exists
        // while the objects that use it are destroyed.
        DestroyObjectHighLevel(settings);
        for (NavMeshData* data : assets)
            DestroyObjectHighLevel(data);
        EXPECT_EQ(Nuvra::GetNavMeshSettings(), nullptr);
        EXPECT_EQ(NavMeshSettings::GetLiveCount(), 0);
        Nuvra::CleanupNavigationModule();
        EXPECT_EQ(Nuvra::GetNavigationManager(), nullptr);
    }
    // Assets are kept in a list for TearDown. A test that destroys one itself must take it off the
    // list first.
    NavMeshData* Asset(std::initializer_list<std::pair<int, int>> cells, NavMeshParams params = StandardBakeParams())
    {
        assets.push_back(MakeData(cells, params));
        return assets.back();
    }
    // A scene added to the loaded ones, whose settings name `data`.
    void AddScene(int32_t sceneHandle, NavMeshData* data)
    {
        NavMeshSettings* added = Make<NavMeshSettings>();
        added->SetNavMeshDataID(data->GetInstanceID());
        EXPECT_EQ(NavMeshSettings::GetLiveCount(), 2);
        // Two settings alive: neither loads on its own.
        added->OnAfterLoad(0);
        EXPECT_FALSE(settings->GetSceneSurfaces().count(sceneHandle));
        // The ID is taken now because the call below destroys the object. Afterwards the pointer
        // must not be used, but the ID can still be looked up.
        const int32_t addedID = added->GetInstanceID();
        Nuvra::Object* loaded[] = {data, added};
        Nuvra::NavMeshOnSceneLoaded(sceneHandle, loaded, 2, 1);
        EXPECT_EQ(Nuvra::Object::IDToPointer(addedID), nullptr) << "the added settings are destroyed";
        EXPECT_EQ(NavMeshSettings::GetLiveCount(), 1);
    }
    // No mesh at all counts as zero tiles.
    int LiveTiles() const { return manager->GetMesh() != nullptr ? manager->GetMesh()->liveTileCount : 0; }

    NavigationManager* manager = nullptr;
    NavMeshSettings* settings = nullptr;
    std::vector<NavMeshData*> assets;
};

TEST_F(NavMeshSettingsTest, AnAddedSceneBringsAndTakesOnlyItsTiles)
{
    NavMeshData* first = Asset({{0, 0}});
    // These are the only settings alive, so OnAfterLoad loads their data itself.
    settings->SetNavMeshDataID(first->GetInstanceID());
    settings->OnAfterLoad(0);
    ASSERT_EQ(settings->GetSceneSurfaces().size(), 1u);
    // The test did not choose this scene handle, so it takes it from the map. Loading again under
    // the same handle must not add a second surface.
    const int32_t firstScene = settings->GetSceneSurfaces().begin()->first;
    settings->LoadSceneNavMesh(firstScene, first); // once per scene handle
    EXPECT_EQ(manager->GetSurfaceCount(), 1u);

    // Two tiles join the one already there, which makes three.
    AddScene(500, Asset({{1, 0}, {2, 0}}));
    EXPECT_EQ(LiveTiles(), 3);
    ASSERT_EQ(settings->GetSceneSurfaces().count(500), 1u);

    // The engine's scene-unloaded event reaches the settings through the module's hook.
    const CallbackArray& unloaded = GetEngineCallbacks().sceneUnloaded();
    // The callbacks are stored without their type, so each is cast back to a function taking the
    // scene handle.
    for (uint32_t i = 0; i < unloaded.count; ++i)
        reinterpret_cast<void (*)(int32_t)>(unloaded.functions[i])(500);
    EXPECT_EQ(LiveTiles(), 1);
    // The tile left over must be the first scene's, at cell 0, 0; the count alone would not tell
    // which one stayed.
    EXPECT_NE(tileRefAt(manager->GetMesh(), settings->GetSceneSurfaces().at(firstScene), 0, 0), 0u);
    EXPECT_EQ(settings->GetSceneSurfaces().size(), 1u);
}

TEST_F(NavMeshSettingsTest, AnAddedSceneWithOtherBakeSettingsIsRefusedAndItsReferenceCleared)
{
    settings->LoadSceneNavMesh(100, Asset({{0, 0}}));
    NavMeshParams other = StandardBakeParams();
    // One differing value is enough for the data to be refused.
    other.walkableHeight = 1.0f;
    NavMeshData* refused = Asset({{1, 0}}, other);
    ConsoleCapture capture;
    AddScene(501, refused);
    EXPECT_EQ(CountMessages(capture,
                            "Loading additional NavMesh failed. NavMeshes must be baked using identical bake settings."),
              1);
    EXPECT_EQ(settings->GetSceneSurfaces().count(501), 0u);
    EXPECT_EQ(LiveTiles(), 1);

    // AddScene destroys the added settings, so their cleared reference cannot be seen there.
    // Calling MergeScene directly leaves the object alive to look at, and it is destroyed by hand
    // so that TearDown finds none left over.
    NavMeshSettings* direct = Make<NavMeshSettings>();
    direct->SetNavMeshDataID(refused->GetInstanceID());
    settings->MergeScene(502, *direct);
    EXPECT_EQ(direct->GetNavMeshDataID(), 0);
    DestroyObjectHighLevel(direct);
}

TEST_F(NavMeshSettingsTest, ASceneWithoutDataCleansTheMeshUp)
{
    settings->LoadSceneNavMesh(100, Asset({{0, 0}}));
    ASSERT_NE(manager->GetMesh(), nullptr);
    // The scene loaded on its own: the old settings go, the new one names no data.
    DestroyObjectHighLevel(settings);
    manager->LoadSurface(*Asset({{3, 3}})); // data loaded by other means is cleaned up as well
    // The member is replaced so that TearDown destroys the new settings and not the ones already
    // gone.
    settings = Make<NavMeshSettings>();
    SetManagerInContext(ManagerContext::kNavMeshSettings, settings);
    settings->OnAfterLoad(0);
    EXPECT_EQ(manager->GetMesh(), nullptr);
    EXPECT_EQ(manager->GetSurfaceCount(), 0u);
}

TEST_F(NavMeshSettingsTest, DestroyingAnAssetUnloadsEverySurfaceOfIt)
{
    // One asset loaded for two scenes makes two surfaces; the other asset adds the third.
    NavMeshData* shared = Asset({{0, 0}});
    NavMeshData* kept = Asset({{5, 5}});
    settings->LoadSceneNavMesh(100, shared);
    settings->LoadSceneNavMesh(101, shared);
    settings->LoadSceneNavMesh(102, kept);
    EXPECT_EQ(manager->GetSurfaceCount(), 3u);
    // The shared asset was created first, so it is at the front. Left in the list, it would be
    // destroyed a second time in TearDown.
    assets.erase(assets.begin());
    DestroyObjectHighLevel(shared);
    // Destroying the asset removes both of its surfaces, although no scene was unloaded, and the
    // other asset keeps its tile.
    EXPECT_EQ(manager->GetSurfaceCount(), 1u);
    EXPECT_EQ(LiveTiles(), 1);
    // Unloading everything removes the mesh itself and also clears the data ID of the settings.
    settings->UnloadAll();
    EXPECT_EQ(manager->GetMesh(), nullptr);
    EXPECT_EQ(settings->GetNavMeshDataID(), 0);
}
