/*
 * These tests check the terrain component: its defaults, its lightmap settings, the renderer sets
 * it keeps for cameras, its stored form and its quad mesh. The scene helper makes a terrain with
 * or without terrain data, and the tests drive it through its setters. Much of the checking is
 * about lifetime: which changes keep a renderer set or mesh and which drop it. Being enabled ties
 * the terrain to its data's user list, so the tests look at both sides after a change.
 */
#include "tests/engine/modules/terrain/TerrainTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/serialize/SafeReadTestSupport.h"

#include "engine/modules/terrain/TerrainRenderer.h"

#include <gtest/gtest.h>

using Nuvra::Terrain;

namespace
{
// A scale of 1 in x and y with an offset of 0 in z and w leaves a lightmap coordinate unchanged.
bool IsIdentityScaleOffset(const Vector4f& v)
{
    return v.x == 1 && v.y == 1 && v.z == 0 && v.w == 0;
}

TEST(TerrainComponentTest, AFreshTerrainHasTheDefaults)
{
    TerrainTestScene scene;
    Terrain* terrain = scene.TerrainOf(nullptr);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->m_MaterialType, 0);
    // Both 16-bit halves are 65535, the value that -1 is stored as.
    EXPECT_EQ(terrain->GetPackedLightmapIndices(), 0xFFFFFFFFu);
    EXPECT_TRUE(IsIdentityScaleOffset(terrain->GetLightmapScaleOffset(0)));
    EXPECT_TRUE(IsIdentityScaleOffset(terrain->GetLightmapScaleOffset(1)));
    EXPECT_TRUE(IsIdentityScaleOffset(terrain->m_ChunkDynamicUVST));
    EXPECT_TRUE(terrain->m_DrawHeightmap && terrain->m_DrawTreesAndFoliage && terrain->m_CastShadows);
    EXPECT_TRUE(terrain->m_BakeLightProbesForTrees);
    EXPECT_EQ(terrain->GetTerrainData(), nullptr);
    EXPECT_TRUE(terrain->IsRegistered()) << "enabled on an active game object";
    EXPECT_NE(terrain->GetSplatMaterials(), nullptr);
    EXPECT_EQ(terrain->m_LegacySpecular.r, 127);
}

// An index is kept in 16 bits. -1 and 65535 both give 65535 quietly, while other values outside
// the range, such as 70000 or -2, give 65535 and one error.
TEST(TerrainComponentTest, LightmapIndicesAreCheckedAndStoredPacked)
{
    TerrainTestScene scene;
    Terrain* terrain = scene.TerrainOf(nullptr);
    struct Case
    {
        int32_t value;
        uint16_t stored;
        int errors;
    };
    const Case cases[] = {{5, 5, 0}, {-1, 65535, 0}, {65534, 65534, 0}, {65535, 65535, 0},
                          {70000, 65535, 1}, {-2, 65535, 1}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        // Set before the log capture begins, so that the messages counted belong to the call under
        // test.
        terrain->SetLightmapIndex(7, 1);
        LogCapture log;
        terrain->SetLightmapIndex(c.value, 0);
        EXPECT_EQ(terrain->m_LightmapIndex, c.stored) << c.value;
        EXPECT_EQ(terrain->m_LightmapIndexDynamic, 7) << "the other index is kept";
        ASSERT_EQ(int(log.Messages().size()), c.errors) << c.value;
        if (c.errors == 1)
        {
            EXPECT_EQ(log.Messages()[0].text, "Lightmap index must be less than 65535");
        }
    }
    // The last case stored 0 in the low half, and the other index, 7, sits in the high half: 7 <<
    // 16 = 0x00070000.
    EXPECT_EQ(terrain->GetPackedLightmapIndices(), 0x00070000u);

    terrain->SetLightmapScaleOffset(Vector4f(2, 3, 0.5f, 0.25f), 1);
    terrain->m_DynamicUVST = Vector4f(0.5f, 2, 1, 4);
    // The dynamic transform is applied first and the lightmap's second. Scales multiply, 2 * 0.5 =
    // 1 and 3 * 2 = 6; the inner offset is scaled before the outer is added, 0.5 + 2 * 1 = 2.5 and
    // 0.25 + 3 * 4 = 12.25.
    const Vector4f used = terrain->GetLightmapScaleOffset(1);
    EXPECT_FLOAT_EQ(used.x, 1.0f);
    EXPECT_FLOAT_EQ(used.y, 6.0f);
    EXPECT_FLOAT_EQ(used.z, 0.5f + 2 * 1);
    EXPECT_FLOAT_EQ(used.w, 0.25f + 3 * 4);
}

// Follows one camera's renderer set through mask, data and enabled-state changes. Hiding the layer
// withholds the set but keeps it; a flush, disabling the terrain or assigning different data drops
// it.
TEST(TerrainComponentTest, RendererSetsFollowTheCameraMaskTheDataAndItsChanges)
{
    TerrainTestScene scene;
    Nuvra::TerrainData* data = scene.Data(2);
    Nuvra::TerrainData* other = scene.Data(1);
    Terrain* terrain = scene.TerrainOf(data, Vector3f(0, 0, 0), 3);
    Nuvra::Camera& camera = scene.MakeCamera("Camera", Vector3f(0, 10, -10));
    EXPECT_TRUE(data->HasUser(terrain->GetGameObject()));

    EXPECT_EQ(terrain->GetRendererSet(camera, false), nullptr) << "none made without asking";
    Nuvra::TerrainRendererSet* set = terrain->GetRendererSet(camera, true);
    ASSERT_NE(set, nullptr);
    // This data has three patch levels: 4 * 4 + 2 * 2 + 1 = 21.
    EXPECT_EQ(set->terrainRenderer->GetPatches().size(), 21u);
    EXPECT_EQ(terrain->GetRendererSet(camera, true), set) << "the same set again";

    camera.SetCullingMask(~(1u << 3));
    EXPECT_EQ(terrain->GetRendererSet(camera, true), nullptr) << "the camera does not see layer 3";
    EXPECT_EQ(terrain->GetRendererSets().size(), 1u) << "the set stays until it is stale";
    camera.SetCullingMask(~0u);

    terrain->SetTerrainData(data->GetInstanceID());
    EXPECT_EQ(terrain->GetRendererSets().size(), 1u) << "the same data keeps the sets";
    // This change flag alone must leave the sets in place; the flush below is what empties them.
    terrain->OnTerrainChanged(Nuvra::kTerrainDataDestroyed);
    EXPECT_EQ(terrain->GetRendererSets().size(), 1u);
    terrain->OnTerrainChanged(Nuvra::kTerrainFlushNow);
    EXPECT_TRUE(terrain->GetRendererSets().empty());

    // Makes a set again, so that disabling has something to drop.
    ASSERT_NE(terrain->GetRendererSet(camera, true), nullptr);
    terrain->SetEnabled(false);
    EXPECT_FALSE(terrain->IsRegistered());
    EXPECT_FALSE(data->HasUser(terrain->GetGameObject()));
    EXPECT_TRUE(terrain->GetRendererSets().empty()) << "unlisting drops the sets";
    // Assigned while the terrain is disabled, so the terrain joins the new data's users on being
    // enabled.
    terrain->SetTerrainData(other->GetInstanceID());
    terrain->SetEnabled(true);
    EXPECT_TRUE(other->HasUser(terrain->GetGameObject()));
    EXPECT_FALSE(data->HasUser(terrain->GetGameObject()));
    ASSERT_NE(terrain->GetRendererSet(camera, true), nullptr);
    // Assigned while enabled, so the terrain has to leave one user list and join the other at
    // once.
    terrain->SetTerrainData(data->GetInstanceID());
    EXPECT_TRUE(terrain->GetRendererSets().empty()) << "another data drops the sets";
    EXPECT_TRUE(data->HasUser(terrain->GetGameObject()));
    EXPECT_FALSE(other->HasUser(terrain->GetGameObject()));

    // Lightmap changes reach the renderers of every set.
    Nuvra::TerrainRendererSet* again = terrain->GetRendererSet(camera, true);
    ASSERT_NE(again, nullptr);
    terrain->SetLightmapIndex(4, 0);
    // The low half is the index just set; the high half still holds the unset value.
    EXPECT_EQ(again->terrainRenderer->GetLightmapIndices(), 0xFFFF0004u);
    terrain->SetLightmapScaleOffset(Vector4f(2, 2, 0, 0), 0);
    EXPECT_EQ(again->terrainRenderer->GetLightmapScaleOffset(0).x, 2.0f);
}

// The bytes are the same in both rounds and the version in the type tree differs, so a difference
// in the result comes from the version rule alone.
TEST(TerrainComponentTest, ATerrainStoredAtVersionTwoTakesTheMaterialTypeOfItsTemplate)
{
    TerrainTestScene scene;
    RegisterDefaultConversions();
    for (const int16_t version : {int16_t(2), int16_t(3)})
    {
        Terrain* stored = scene.TerrainOf(nullptr);
        stored->m_MaterialType = 0;
        // A field the version rule does not touch, to show that the rest of the component still
        // reads back.
        stored->m_HeightmapPixelError = 7;
        TypeTree tree;
        BuildStoredTree(*stored, "Terrain", tree);
        EXPECT_EQ(tree.GetNode(0).m_Version, 3);
        // Changed in the tree before reading; the current version, 3, is what the builder wrote.
        tree.GetNode(0).m_Version = version;
        const DynamicArray<uint8_t> bytes = WriteStoredBytes(*stored, "Terrain");
        Terrain* read = scene.TerrainOf(nullptr);
        const SafeReadOutcome outcome = SafeReadStored(*read, "Terrain", tree, bytes, 0);
        EXPECT_FALSE(outcome.failed);
        EXPECT_EQ(outcome.end, bytes.size());
        EXPECT_EQ(read->m_HeightmapPixelError, 7.0f);
        // Version 2 and older: type 3 with a template, 1 without, whatever was stored.
        EXPECT_EQ(read->m_MaterialType, version == 2 ? 1 : 0) << version;
    }
}

TEST(TerrainComponentTest, TheQuadMeshIsMadeOnceAndGoesWithAReset)
{
    TerrainTestScene scene;
    Terrain* terrain = scene.TerrainOf(nullptr);
    Mesh* mesh = terrain->GetQuadMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(terrain->GetQuadMesh(), mesh);
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    std::vector<int32_t> triangles;
    mesh->GetTriangles(triangles, 0);
    // Two triangles sharing the edge between vertices 1 and 2.
    EXPECT_EQ(triangles, (std::vector<int32_t>{0, 1, 2, 2, 1, 3}));
    // Taken before the reset, which destroys the mesh and leaves the pointer unusable.
    const int32_t id = mesh->GetInstanceID();
    terrain->Reset();
    EXPECT_EQ(Nuvra::Object::IDToPointer(id), nullptr);
}
} // namespace
