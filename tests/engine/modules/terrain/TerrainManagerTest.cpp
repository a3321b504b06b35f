/*
 * Exercises the terrain manager's active list, camera culling, lightmap index updates, height
 * sampling, GI records and tree probe ranges. The manager is one global object, so a test makes
 * its terrains in a scene that destroys them at the end. The GI and probe tests also put lightmap
 * settings into the global manager context, where the lookups find them, and take them out again
 * before the scene destroys them.
 */
#include "tests/engine/modules/terrain/TerrainTestSupport.h"

#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/gi/GIAlbedoRendering.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/modules/terrain/TerrainRenderer.h"

#include <gtest/gtest.h>

using Nuvra::Terrain;
using Nuvra::TerrainManager;

namespace
{
// The environment must be set up first, because that step creates the manager whose pointer is
// dereferenced here.
TerrainManager& Manager()
{
    EnsureTerrainTestEnvironment();
    return *Nuvra::GetTerrainManager();
}

TEST(TerrainManagerTest, TerrainsAreListedOnceInTheOrderTheyCame)
{
    TerrainTestScene scene;
    TerrainManager& manager = Manager();
    // The manager outlives single tests, so sizes are compared with this starting count and not
    // with zero.
    const size_t before = manager.GetActiveTerrains().size();
    Terrain* a = scene.TerrainOf(nullptr);
    Terrain* b = scene.TerrainOf(nullptr);
    // Creating the terrain already listed it. A second add must neither duplicate it nor move it
    // to the end, which is why b is still the last entry.
    manager.AddTerrain(*a);
    ASSERT_EQ(manager.GetActiveTerrains().size(), before + 2);
    EXPECT_EQ(manager.GetActiveTerrains().back(), b);
    manager.RemoveTerrain(*a);
    // Removing a terrain that is no longer listed has no effect: the size drops by one, not two.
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
    // Layer 5 is what the culling mask is tested against below: bit 5 of the mask decides whether
    // this terrain is handled.
    Terrain* terrain = scene.TerrainOf(data, Vector3f(0, 0, 0), 5);
    manager.CullAllTerrains(camera, ~0u);
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    EXPECT_GT(manager.GetLastDrawnPatchCount(), 0);
    // A plain pointer kept for comparing identity only; the renderer set owns the renderer.
    Nuvra::TerrainRenderer* renderer = terrain->GetRendererSets()[0].terrainRenderer.get();

    // Outside the mask: the set is left as it was, however stale.
    terrain->GetGameObject().GetTransform().SetPosition(Vector3f(3, 0, 0));
    // All bits but bit 5 are set, so only terrains on layer 5 are left out. The renderer must be
    // the same object afterwards although the terrain has moved.
    manager.CullAllTerrains(camera, ~(1u << 5));
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain->GetRendererSets()[0].terrainRenderer.get(), renderer);

    // In the mask again: it moved, so its sets go before the next selection.
    manager.CullAllTerrains(camera, ~0u);
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    // The cached position has caught up with the x of 3 set above, so the move was noticed in this
    // call and not in the masked one.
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
    // The low 16 bits hold the baked index and the high 16 bits the dynamic one. Here a gets (2,
    // 65535) and b gets (65534, 7), so each terrain has one real index and one of the two values
    // that mean no lightmap.
    a->SetPackedLightmapIndices(2u | 65535u << 16);
    b->SetPackedLightmapIndices(65534u | 7u << 16);
    const int32_t objects[] = {a->GetInstanceID(), b->GetInstanceID(), a->GetGameObject().GetInstanceID(), 0};
    // Adds 3 to baked and 1 to dynamic indices: 2 becomes 5 and 7 becomes 8, while 65534 and 65535
    // stay. The list also holds a's game object and ID 0, which are not terrains; a ends at 5 and
    // not 8, so it is not offset again through its game object.
    manager.OffsetLightmapIndices(objects, 4, 3, 1);
    EXPECT_EQ(a->m_LightmapIndex, 5);
    EXPECT_EQ(a->m_LightmapIndexDynamic, 65535);
    EXPECT_EQ(b->m_LightmapIndex, 65534);
    EXPECT_EQ(b->m_LightmapIndexDynamic, 8);

    a->SetPackedLightmapIndices(6u | 3u << 16);
    b->SetPackedLightmapIndices(3u | 65535u << 16);
    // The upper half is the signed shift and the lower half the index it starts from. With a shift
    // of -2 from 4, index 6 becomes 4 and index 3 stays. Going through uint32_t keeps the sign
    // bits of -2 out of the wider value before it is moved up.
    const int64_t baked = int64_t(uint64_t(uint32_t(-2)) << 32 | 4u);
    // The dynamic argument has a shift of 0, so the 3 and the 65535 must come through unchanged.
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
    // Disabling takes the terrain off the active list, so a reset that walked only that list would
    // miss it.
    unlisted->SetEnabled(false);
    for (Terrain* terrain : {listed, unlisted})
    {
        terrain->SetPackedLightmapIndices(3u | 4u << 16);
        terrain->SetLightmapScaleOffset(Vector4f(2, 2, 1, 1), 1);
    }
    manager.UnloadLightmaps();
    for (Terrain* terrain : {listed, unlisted})
    {
        // Both 16-bit halves are back at 65535.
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
    // One level gives 32 cells a side and a scale of 2 makes that 64 units, so the rectangle runs
    // from (10, 20) to (74, 84) with its far edge included. The result is the height at cell (32,
    // 32) plus the terrain's own y of 5.
    ASSERT_TRUE(manager.SampleHeight(data, position, Vector3f(10 + 64, 0, 20 + 64), height)) << "the far corner";
    EXPECT_FLOAT_EQ(height, 5 + data->GetHeightmap().SampleHeight(32, 32));
    ASSERT_TRUE(manager.TerrainHeightAt(data, position, Vector3f(10, 0, 20), height));
    EXPECT_FLOAT_EQ(height, 5 + data->GetHeightmap().SampleHeight(0, 0));
    // Just outside on two sides: x of 9.9 lies before 10, and in the next check z of 84.5 lies
    // past 84.
    EXPECT_FALSE(manager.SampleHeight(data, position, Vector3f(9.9f, 0, 30), height));
    EXPECT_FALSE(manager.SampleHeight(data, position, Vector3f(30, 0, 84.5f), height));
    Nuvra::GameObject* notData = scene.Object("not terrain data");
    // An object of another type is turned down like a null one; it must not be read as terrain
    // data.
    EXPECT_FALSE(manager.SampleHeight(notData, position, Vector3f(30, 0, 30), height));
    EXPECT_FALSE(manager.SampleHeight(nullptr, position, Vector3f(30, 0, 30), height));
}

// Realtime GI's albedo lists a terrain chunk with the chunk's texture scale-offset and its
// realtime lightmap scale-offset combined with the terrain's "m_ChunkDynamicUVST"; another
// object keeps its own scale-offset and the whole texture; the terrain's GI material is its base
// map material and its GI mesh the quad covering it in lightmap space.
TEST(TerrainManagerTest, GIRecordsOfATerrainChunkCombineTheChunksScaleOffsets)
{
    TerrainTestScene scene;
    TerrainManager& manager = Manager();
    Terrain* terrain = scene.TerrainOf(scene.Data(2));
    terrain->m_ChunkDynamicUVST = Vector4f(2, 1, -1, 0);
    Nuvra::GameObject* other = scene.Object("Other");
    auto* settings = scene.Keep(static_cast<LightmapSettings*>(
        Nuvra::Object::Produce(LightmapSettings::kClassID, 0, kMemDefault, kCreateObjectDefault)));
    SetManagerInContext(ManagerContext::kLightmapSettings, settings);
    EnlightenSceneMapping& mapping = settings->m_EnlightenSceneMapping;
    // Two chunks side by side, a system each; the second also holds the other object.
    for (int chunk = 0; chunk < 2; ++chunk)
    {
        EnlightenRendererInformation entry;
        entry.renderer = terrain->GetInstanceID();
        entry.dynamicLightmapSTInSystem = Vector4f(0.5f, 1, 0.25f, 0);
        EnlightenSystemInformation system;
        // A system names its renderers as a start index and a count into the shared list, so the
        // start is taken before its entries are pushed. System 0 covers entry 0 and system 1
        // covers entries 1 and 2.
        system.rendererIndex = uint32_t(mapping.m_Renderers.size());
        system.rendererSize = chunk == 0 ? 1 : 2;
        system.inputSystemHash.bytes[0] = uint8_t(0x40 + chunk);
        mapping.m_Renderers.push_back(entry);
        if (chunk == 1)
        {
            entry.renderer = other->GetInstanceID();
            entry.dynamicLightmapSTInSystem = Vector4f(0.5f, 0.5f, 0.5f, 0.5f);
            mapping.m_Renderers.push_back(entry);
        }
        mapping.m_Systems.push_back(system);
    }
    EnlightenTerrainChunksInformation chunks;
    chunks.numChunksInX = 2;
    chunks.numChunksInY = 1;
    mapping.m_TerrainChunks.push_back(chunks);
    mapping.RebuildRendererIndex();

    std::vector<GIRendererRecord> records;
    CollectGIRendererRecords(mapping.m_Systems[1].inputSystemHash, records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].instanceID, terrain->GetInstanceID());
    // The terrain's scale-offset is applied first and the chunk's second. Scale x is 2 * 0.5 = 1
    // and offset x is -1 * 0.5 + 0.25 = -0.25; the other order would give 0.25 * 2 - 1 = -0.5.
    const Vector4f& l = records[0].lightmapST;
    EXPECT_FLOAT_EQ(l.x, 1.0f);
    EXPECT_FLOAT_EQ(l.y, 1.0f);
    EXPECT_FLOAT_EQ(l.z, -0.25f);
    EXPECT_FLOAT_EQ(l.w, 0.0f);
    // With 2 x 1 chunks, a chunk covers half the texture in x and all of it in y, and the second
    // one starts at 0.5.
    EXPECT_FLOAT_EQ(records[0].terrainScale[0], 0.5f);
    EXPECT_FLOAT_EQ(records[0].terrainScale[1], 1.0f);
    EXPECT_FLOAT_EQ(records[0].terrainOffset[0], 0.5f);
    EXPECT_FLOAT_EQ(records[0].terrainOffset[1], 0.0f);
    EXPECT_FLOAT_EQ(records[1].lightmapST.z, 0.5f);
    EXPECT_FLOAT_EQ(records[1].terrainScale[0], 1.0f);
    EXPECT_FLOAT_EQ(records[1].terrainOffset[0], 0.0f);
    Hash128 unknown;
    unknown.bytes[0] = 0x7f;
    // The vector still holds two records from the call above, so an unknown hash must empty it and
    // not merely add nothing.
    CollectGIRendererRecords(unknown, records);
    EXPECT_TRUE(records.empty());

    EXPECT_EQ(manager.GetTerrainGIMaterial(*terrain), manager.GetBasemapMaterial(*terrain));
    EXPECT_EQ(manager.GetTerrainGIMesh(*terrain), terrain->GetQuadMesh());
    EXPECT_EQ(manager.GetTerrainGIMaterial(*other), nullptr);
    Vector4f st;
    EXPECT_FALSE(manager.GetTerrainChunkDynamicUVST(*other, st));
    SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
}

// Baked tree probes: the range the scene's light probes list under the key that the scene
// mapping gives the terrain; (-1, 0) without lightmap settings, probes, a listed key, baking or
// terrain data.
TEST(TerrainManagerTest, TreeProbeRangeIsTheSetListedUnderTheTerrainsKey)
{
    using Range = std::pair<int32_t, int32_t>;
    TerrainTestScene scene;
    TerrainManager& manager = Manager();
    Terrain* terrain = scene.TerrainOf(scene.Data(2));
    Terrain* bare = scene.TerrainOf(nullptr);
    // Starts from an empty context so that the first check does not depend on earlier tests.
    SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
    EXPECT_EQ(manager.GetTreeLightProbeRange(*terrain), Range(-1, 0)) << "no lightmap settings";
    auto* settings = scene.Keep(static_cast<LightmapSettings*>(
        Nuvra::Object::Produce(LightmapSettings::kClassID, 0, kMemDefault, kCreateObjectDefault)));
    SetManagerInContext(ManagerContext::kLightmapSettings, settings);
    auto* probes = scene.Keep(static_cast<LightProbes*>(
        Nuvra::Object::Produce(LightProbes::kClassID, 0, kMemDefault, kCreateObjectDefault)));
    Hash128 key;
    key.bytes[0] = 0x21;
    // The set starts at probe 40 and has 100 probes; the map leads from the key to entry 0 of the
    // set list.
    probes->m_Data.m_ProbeSets = {ProbeSetIndex{key, 40, 100}};
    probes->m_Data.m_NonTetrahedralizedProbeSetIndexMap = {{key, 0}};
    settings->m_LightProbes = probes->GetInstanceID();
    EXPECT_EQ(manager.GetTreeLightProbeRange(*terrain), Range(-1, 0)) << "probes without positions";
    // 40 + 100 = 140, just enough positions to hold the whole set.
    probes->m_Data.m_Positions.assign(140, Vector3f(0, 0, 0));
    EXPECT_EQ(manager.GetTreeLightProbeRange(*terrain), Range(-1, 0)) << "the mapping does not list the terrain";

    EnlightenSceneMapping& mapping = settings->m_EnlightenSceneMapping;
    // Both terrains get the same key, so the bare one can fail below only for its lack of terrain
    // data.
    for (Terrain* listed : {terrain, bare})
    {
        EnlightenRendererInformation entry;
        entry.renderer = listed->GetInstanceID();
        entry.instanceHash = key;
        mapping.m_Renderers.push_back(entry);
    }
    mapping.RebuildRendererIndex();
    EXPECT_EQ(manager.GetTreeLightProbeRange(*terrain), Range(40, 100));
    EXPECT_EQ(manager.GetTreeLightProbeRange(*bare), Range(-1, 0)) << "no terrain data";
    // Everything else still matches the successful lookup above, so this flag alone turns the
    // result back to (-1, 0).
    terrain->m_BakeLightProbesForTrees = false;
    EXPECT_EQ(manager.GetTreeLightProbeRange(*terrain), Range(-1, 0));
    SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
}
} // namespace
