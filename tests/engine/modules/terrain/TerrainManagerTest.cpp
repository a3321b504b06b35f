#include "tests/engine/modules/terrain/TerrainTestSupport.h"

#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/modules/terrain/TerrainRenderer.h"

#include <gtest/gtest.h>

using Nuvra::Terrain;
using Nuvra::TerrainManager;

namespace
{
TerrainManager& Manager()
{
    EnsureTerrainTestEnvironment();
    return *Nuvra::GetTerrainManager();
}

TEST(TerrainManagerTest, TerrainsAreListedOnceInTheOrderTheyCame)
{
    TerrainTestScene scene;
    TerrainManager& manager = Manager();
    const size_t before = manager.GetActiveTerrains().size();
    Terrain* a = scene.TerrainOf(nullptr);
    Terrain* b = scene.TerrainOf(nullptr);
    manager.AddTerrain(*a);
    ASSERT_EQ(manager.GetActiveTerrains().size(), before + 2);
    EXPECT_EQ(manager.GetActiveTerrains().back(), b);
    manager.RemoveTerrain(*a);
    manager.RemoveTerrain(*a);
    EXPECT_EQ(manager.GetActiveTerrains().size(), before + 1);
    EXPECT_EQ(GetITerrainManager(), &manager);
}

TEST(TerrainManagerTest, CullingSkipsTerrainsOutsideTheMaskAndDropsTheSetsOfMovedOnes)
{
    TerrainTestScene scene;
    TerrainManager& manager = Manager();
    Nuvra::Camera& camera = scene.MakeCamera("Camera", Vector3f(16, 20, -30));
    manager.CullAllTerrains(camera, ~0u);
    EXPECT_EQ(manager.GetLastDrawnPatchCount(), 0) << "nothing listed";

    Nuvra::TerrainData* data = scene.Data(2, Vector3f(1, 10, 1));
    Terrain* terrain = scene.TerrainOf(data, Vector3f(0, 0, 0), 5);
    manager.CullAllTerrains(camera, ~0u);
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    EXPECT_GT(manager.GetLastDrawnPatchCount(), 0);
    Nuvra::TerrainRenderer* renderer = terrain->GetRendererSets()[0].terrainRenderer.get();

    // Outside the mask: the set is left as it was, however stale.
    terrain->GetGameObject().GetTransform().SetPosition(Vector3f(3, 0, 0));
    manager.CullAllTerrains(camera, ~(1u << 5));
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain->GetRendererSets()[0].terrainRenderer.get(), renderer);

    // In the mask again: it moved, so its sets go before the next selection.
    manager.CullAllTerrains(camera, ~0u);
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain->CachedPosition().x, 3.0f);
    EXPECT_NE(camera.GetIntermediateRenderers().GetCount(), 0) << "patches queued on the camera";
    camera.GetIntermediateRenderers().Clear(0);
}

TEST(TerrainManagerTest, LightmapIndicesAreOffsetAndShiftedButNeverTheNoLightmapValues)
{
    TerrainTestScene scene;
    TerrainManager& manager = Manager();
    Terrain* a = scene.TerrainOf(nullptr);
    Terrain* b = scene.TerrainOf(nullptr);
    a->SetPackedLightmapIndices(2u | 65535u << 16);
    b->SetPackedLightmapIndices(65534u | 7u << 16);
    const int32_t objects[] = {a->GetInstanceID(), b->GetInstanceID(), a->GetGameObject().GetInstanceID(), 0};
    manager.OffsetLightmapIndices(objects, 4, 3, 1);
    EXPECT_EQ(a->m_LightmapIndex, 5);
    EXPECT_EQ(a->m_LightmapIndexDynamic, 65535);
    EXPECT_EQ(b->m_LightmapIndex, 65534);
    EXPECT_EQ(b->m_LightmapIndexDynamic, 8);

    a->SetPackedLightmapIndices(6u | 3u << 16);
    b->SetPackedLightmapIndices(3u | 65535u << 16);
    const int64_t baked = int64_t(uint64_t(uint32_t(-2)) << 32 | 4u);
    manager.ShiftLightmapIndices(baked, int64_t(uint64_t(0) << 32 | 0xFFFFFFFFu));
    EXPECT_EQ(a->m_LightmapIndex, 4);
    EXPECT_EQ(a->m_LightmapIndexDynamic, 3);
    EXPECT_EQ(b->m_LightmapIndex, 3);
    EXPECT_EQ(b->m_LightmapIndexDynamic, 65535);
}

TEST(TerrainManagerTest, UnloadingLightmapsResetsEveryRunTimeTerrainListedOrNot)
{
    TerrainTestScene scene;
    TerrainManager& manager = Manager();
    Terrain* listed = scene.TerrainOf(nullptr);
    Terrain* unlisted = scene.TerrainOf(nullptr);
    unlisted->SetEnabled(false);
    for (Terrain* terrain : {listed, unlisted})
    {
        terrain->SetPackedLightmapIndices(3u | 4u << 16);
        terrain->SetLightmapScaleOffset(Vector4f(2, 2, 1, 1), 1);
    }
    manager.UnloadLightmaps();
    for (Terrain* terrain : {listed, unlisted})
    {
        EXPECT_EQ(terrain->GetPackedLightmapIndices(), 0xFFFFFFFFu);
        EXPECT_EQ(terrain->m_LightmapTilingOffsetDynamic.x, 1.0f);
    }
}

TEST(TerrainManagerTest, HeightsAreSampledInsideTheTerrainRectangleOnly)
{
    TerrainTestScene scene;
    TerrainManager& manager = Manager();
    Nuvra::TerrainData* data = scene.Data(1, Vector3f(2, 50, 2));
    const Vector3f position(10, 5, 20);
    float height = 0;
    ASSERT_TRUE(manager.SampleHeight(data, position, Vector3f(10 + 64, 0, 20 + 64), height)) << "the far corner";
    EXPECT_FLOAT_EQ(height, 5 + data->GetHeightmap().SampleHeight(32, 32));
    ASSERT_TRUE(manager.TerrainHeightAt(data, position, Vector3f(10, 0, 20), height));
    EXPECT_FLOAT_EQ(height, 5 + data->GetHeightmap().SampleHeight(0, 0));
    EXPECT_FALSE(manager.SampleHeight(data, position, Vector3f(9.9f, 0, 30), height));
    EXPECT_FALSE(manager.SampleHeight(data, position, Vector3f(30, 0, 84.5f), height));
    Nuvra::GameObject* notData = scene.Object("not terrain data");
    EXPECT_FALSE(manager.SampleHeight(notData, position, Vector3f(30, 0, 30), height));
    EXPECT_FALSE(manager.SampleHeight(nullptr, position, Vector3f(30, 0, 30), height));
}
} // namespace
