/*
 * Builds small terrains with trees, hands their tree databases to a TreeRenderer, and checks what
 * it makes of them: instance renderers, scene nodes, billboard meshes, property blocks and
 * materials. Trees and prototypes go into the database first and RefreshPrototypes follows,
 * because the renderer is built from the refreshed records. Culling then picks the full trees, and
 * node collection or a whole Render hands the result on. Some tests also touch process-wide state,
 * such as the global shader properties, the wind manager, the LOD settings and the billboard
 * registry, so their order of setting and restoring matters.
 */
#include "tests/engine/modules/terrain/ImposterTestSupport.h"

#include "engine/core/Geometry/Plane.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/renderers/BillboardAsset.h"
#include "engine/gfx/renderers/BillboardBatchManager.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/LODGroupManager.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "engine/modules/terrain/TreeImposter.h"
#include "engine/modules/terrain/TreeInstanceRenderers.h"
#include "engine/modules/terrain/TreeRenderer.h"
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"
#include "engine/modules/terrain/wind/SpeedTreeWindManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using Nuvra::TerrainData;
using Nuvra::TreeDistanceBands;
using Nuvra::TreeRenderer;

namespace
{
// Adds tree prefabs, materials and ready-filled terrains to the common terrain scene. A terrain
// returned by its two tree builders already has its prototypes refreshed, so a TreeRenderer can be
// built on it at once.
struct TreeRendererScene : TerrainTestScene
{
    // Set by Trees alone, and replaced by each further call. PrefabRenderer reads it, so Trees has
    // to run before that method.
    Mesh* treeMesh = nullptr;

    // A 64 x 64 terrain with one legacy tree prototype of a 1 x 4 x 1 box.
    TerrainData* Trees(const std::vector<Vector3f>& positions, float widthScale = 1)
    {
        // Instance positions are fractions of the terrain's extent: x = 10/64 puts a tree 10 units
        // along x, and 0.5 puts it at 32.
        TerrainData* data = Data(2, Vector3f(1, 10, 1));
        const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 4, 0.5f), Vector3f(0, 4, 0)};
        treeMesh = Keep(Nuvra::Tools::CreateDetailMesh(corners, {0, 1, 2}, true, false, true));
        Nuvra::GameObject* prefab = Keep(Nuvra::Tools::CreateDetailPrefab("Tree", treeMesh, nullptr, 2));
        const int prototype = Nuvra::Tools::AddTreePrototype(*data, prefab);
        for (const Vector3f& p : positions)
            Nuvra::Tools::AddTreeInstance(*data, prototype, p, widthScale);
        // Comes after the prototype and its instances are in place, since the renderer works from
        // the records this call refreshes.
        data->GetTreeDatabase().RefreshPrototypes();
        return data;
    }
    Nuvra::Material* WindMaterial(float quality)
    {
        Shader* shader = GetScriptMapper()->FindShader("Diffuse");
        Nuvra::Material* material = Keep(Nuvra::Material::CreateMaterial(shader, 0));
        // The value is written straight into the saved properties and the entry is added if it is
        // missing, so the material carries a wind quality whether or not its shader names one.
        material->GetSavedProperties().GetOrAddFloat(ShaderPropertyName::NameToID("_WindQuality")) = quality;
        return material;
    }
    MeshRenderer& PrefabRenderer(Nuvra::Material* material)
    {
        Nuvra::GameObject* prefab = Keep(Nuvra::Tools::CreateDetailPrefab("LOD Tree", treeMesh, nullptr, 1));
        auto* renderer = prefab->QueryComponent<MeshRenderer>();
        // Instance id 0 stands for no material, which lets a test build a renderer whose wind has
        // to count as disabled for lack of one.
        renderer->SetMaterial(material != nullptr ? material->GetInstanceID() : 0, 0);
        return *renderer;
    }
    // Two trees of an LOD prefab whose two mesh levels end in a billboard of `asset`; the second
    // tree has zero height.
    TerrainData* BillboardLODTrees(BillboardAsset* asset)
    {
        TerrainData* data = Data(2, Vector3f(1, 10, 1));
        const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 4, 0.5f), Vector3f(0, 4, 0)};
        Mesh* mesh = Keep(Nuvra::Tools::CreateDetailMesh(corners, {0, 1, 2}, true, false, true));
        Nuvra::GameObject* prefab = Keep(Nuvra::Tools::CreateLODTreePrefab("LOD Tree", mesh, 2, true));
        const std::vector<LOD>& lods = prefab->QueryComponent<LODGroup>()->GetLODs();
        // The cast holds because the prefab was asked to end in a billboard, which makes the first
        // renderer of the last level a BillboardRenderer. The asset is set before the prototype is
        // added and refreshed, so that the records already see it.
        PPtr<BillboardRenderer>(lods.back().renderers[0]).Get()->SetBillboard(asset->GetInstanceID());
        const int prototype = Nuvra::Tools::AddTreePrototype(*data, prefab);
        Nuvra::Tools::AddTreeInstance(*data, prototype, Vector3f(0.5f, 0, 0.5f));
        // The last two arguments are the width and height scales. Zero height keeps the tree in
        // the database and gives it nodes, but those nodes come out disabled.
        Nuvra::Tools::AddTreeInstance(*data, prototype, Vector3f(0.25f, 0, 0.5f), 1.0f, 0.0f);
        data->GetTreeDatabase().RefreshPrototypes();
        return data;
    }
};

Matrix4x4f TreeIdentity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

Vector3f TreeTerrainSize(TerrainData* data)
{
    return data->GetHeightmap().GetTerrainSize();
}

// The billboard distance is limited to the tree distance, and the fade length to the room between
// the two. With 100, 80 and 50 the room is 100 - 80 = 20, so the fade is 20 long and ends at 100.
// Without billboards the tree distance itself drops to the billboard distance, which leaves no
// room and so no fade.
TEST(TreeRendererTest, DistanceBandsClampTheBillboardAndFadeDistances)
{
    struct Case
    {
        // The inputs: tree distance, billboard distance and fade length as asked for.
        float tree, billboard, fade;
        bool billboards;
        // The expected results in the order tree distance, billboard distance, fade length and
        // fade end.
        float t, b, l, e;
    };
    const Case cases[] = {
        {100, 50, 5, true, 100, 50, 5, 55},
        {100, 150, 5, true, 100, 100, 0, 100}, // billboard distance clamped to the tree distance
        {100, 80, 50, true, 100, 80, 20, 100}, // cross-fade clamped to the room left
        {100, 50, -3, true, 100, 50, 0, 50},   // negative: no fade band
        {100, 50, 5, false, 50, 50, 0, 50},    // no render textures: full trees up to the billboards
    };
    for (const Case& c : cases)
    {
        const TreeDistanceBands bands = Nuvra::ComputeTreeDistanceBands(c.tree, c.billboard, c.fade, c.billboards);
        EXPECT_EQ(bands.treeDistance, c.t);
        EXPECT_EQ(bands.billboardDistance, c.b);
        EXPECT_EQ(bands.fadeLength, c.l);
        EXPECT_EQ(bands.fadeEnd, c.e);
    }
    // The fade factor: 1 without a band, the smooth step inside it, 0 at its end.
    const TreeDistanceBands none = Nuvra::ComputeTreeDistanceBands(100, 50, 0, true);
    // The factor takes a squared distance, hence the products in these calls.
    EXPECT_EQ(Nuvra::ComputeTreeFadeFactor(49.0f * 49.0f, none), 1.0f);
    EXPECT_EQ(Nuvra::ComputeTreeSquashAmount(1.0f), 1.0f);
    const TreeDistanceBands band = Nuvra::ComputeTreeDistanceBands(100, 50, 10, true);
    EXPECT_EQ(Nuvra::ComputeTreeFadeFactor(50.0f * 50.0f, band), 1.0f);
    // The band runs from 50 to 60, so 55 is its middle, where a smooth step gives exactly one
    // half.
    EXPECT_FLOAT_EQ(Nuvra::ComputeTreeFadeFactor(55.0f * 55.0f, band), 0.5f);
    EXPECT_EQ(Nuvra::ComputeTreeFadeFactor(60.0f * 60.0f, band), 0.0f);
    // At 59.9 a hundredth of the band is left: the smooth step gives about 3 * 0.01 * 0.01 =
    // 0.0003. The squash amount still stays above 0.04, so a tree at the very end of the band is
    // flattened but keeps some depth.
    const float justInside = Nuvra::ComputeTreeFadeFactor(59.9f * 59.9f, band);
    EXPECT_GT(justInside, 0.0f);
    EXPECT_LT(justInside, 0.01f);
    EXPECT_GT(Nuvra::ComputeTreeSquashAmount(justInside), 0.04f);
}

TEST(TreeRendererTest, LegacyTreesGetOneRendererEachAndFullTreesStopBeforeTheFadeEnd)
{
    TreeRendererScene scene;
    // Trees 10, 20 and 30 units from the camera along x (on the terrain's z = 0 edge row).
    TerrainData* data = scene.Trees({Vector3f(10.0f / 64, 0, 0), Vector3f(20.0f / 64, 0, 0), Vector3f(30.0f / 64, 0, 0)});
    // The renderer keeps a pointer to the database, which belongs to the terrain data and has to
    // stay alive as long as the renderer does.
    TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    ASSERT_TRUE(renderer.IsActive());
    ASSERT_NE(renderer.GetRootCell(), nullptr);
    ASSERT_EQ(renderer.GetLegacyRenderers().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(renderer.GetRenderNodeIndex(i), int32_t(i));

    Nuvra::LegacyTreeInstanceRenderer& legacy = *renderer.GetLegacyRenderers()[1];
    EXPECT_EQ(legacy.GetKind(), Nuvra::kTreeInstanceLegacy);
    EXPECT_EQ(legacy.GetMesh(), scene.treeMesh);
    const auto& record = data->GetTreeDatabase().GetRecords()[0];
    ASSERT_EQ(legacy.GetMaterialCount(), int32_t(record.materials.size()));
    EXPECT_EQ(legacy.GetMaterial(0), record.materials[0]->GetInstanceID());
    // An index past the last material gives id 0 instead of reading out of range.
    EXPECT_EQ(legacy.GetMaterial(7), 0);
    EXPECT_EQ(legacy.GetTransformInfo().worldMatrix.GetPosition(), Vector3f(20, 0, 0));
    // The block handed out for drawing is the tree's own, so values written for one tree do not
    // reach another.
    EXPECT_EQ(legacy.GetCustomProperties(), &legacy.GetTreeProperties());
    const ChannelMap channels;
    EXPECT_TRUE(legacy.CanBatch(channels));
    // The layer follows the tree renderer.
    renderer.SetLayer(9);
    EXPECT_EQ(legacy.GetLayer(), 9);
    EXPECT_EQ(legacy.GetLayerMask(), 1u << 9);
    legacy.SetCastAndReceiveShadows(false);
    EXPECT_EQ(legacy.GetShadowCastingMode(), kShadowCastingOff);
    EXPECT_FALSE(legacy.GetReceiveShadows());

    Plane planes[6];
    // Six identical planes facing up from a million units below let everything through, so
    // distance alone decides which trees are kept.
    for (Plane& p : planes)
        p = Plane{Vector3f(0, 1, 0), 1e6f};
    Nuvra::TreeCullOutput out;
    // Fade end exactly at the middle tree: it is not a full tree.
    renderer.CullTrees(planes, Vector3f(0, 0, 0), Nuvra::ComputeTreeDistanceBands(100, 20, 0, true), out);
    EXPECT_EQ(renderer.GetFullTrees(), (std::vector<int32_t>{0}));
    renderer.CullTrees(planes, Vector3f(0, 0, 0), Nuvra::ComputeTreeDistanceBands(100, 25, 0, true), out);
    EXPECT_EQ(renderer.GetFullTrees(), (std::vector<int32_t>{0, 1}));
    DynamicArray<SceneNode> nodes;
    DynamicArray<AABB> bounds;
    // One entry is put into both lists beforehand to show that collecting appends: the two full
    // trees land at 1 and 2, and index 2 is therefore tree 1.
    nodes.Resize(1);
    bounds.Resize(1);
    renderer.CollectRenderNodes(nodes, bounds);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[2].renderer, renderer.GetLegacyRenderers()[1]);
    // The mesh is 4 high and the tree stands on the ground at x = 20, so the centre of its box
    // lies at y = 2.
    EXPECT_EQ(bounds[2].m_Center, Vector3f(20, 2, 0));

    // A mesh that went away: nothing to batch.
    legacy.SetMeshPointer(nullptr);
    EXPECT_FALSE(legacy.CanBatch(channels));
}

TEST(TreeRendererTest, FullTreesInTheFadeBandSquashAndDropTheirShadows)
{
    TreeRendererScene scene;
    // Trees 10 and 29.9 units from the camera; width scale 2.
    TerrainData* data = scene.Trees({Vector3f(10.0f / 64, 0, 0), Vector3f(29.9f / 64, 0, 0)}, 2.0f);
    TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    Plane planes[6];
    for (Plane& p : planes)
        p = Plane{Vector3f(0, 1, 0), 1e6f};
    Nuvra::TreeCullOutput out;
    // The band runs from 20 to 30. The tree at 10 is in front of it and stays whole; the one at
    // 29.9 is 0.1 from its end and nearly flat.
    const TreeDistanceBands bands = Nuvra::ComputeTreeDistanceBands(100, 20, 10, true);
    renderer.CullTrees(planes, Vector3f(0, 0, 0), bands, out);
    // Both trees must be in the full list before the update, because the checks below read the
    // blocks of both.
    ASSERT_EQ(renderer.GetFullTrees(), (std::vector<int32_t>{0, 1}));
    renderer.UpdateFullTrees(Vector3f(0, 0, 1), bands, 0.0f, 1.0f);

    struct Row
    {
        size_t tree;
        bool shadows;
        float squashMin, squashMax;
    };
    const int32_t squashID = ShaderPropertyName::NameToID("_SquashAmount");
    const int32_t scaleID = ShaderPropertyName::NameToID("_TreeInstanceScale");
    const int32_t windID = ShaderPropertyName::NameToID("_Wind");
    // Shadows go off for the tree inside the band, while its scale is written the same way as for
    // the near one. The upper bound 0.041 leaves room for the small factor that remains at 29.9.
    for (const Row& row : {Row{0, true, 1.0f, 1.0f}, Row{1, false, 0.04f, 0.041f}})
    {
        Nuvra::LegacyTreeInstanceRenderer& tree = *renderer.GetLegacyRenderers()[row.tree];
        const PropertyBlock& block = tree.GetTreeProperties();
        const float* squash = block.GetFloat(squashID);
        ASSERT_NE(squash, nullptr);
        EXPECT_GE(*squash, row.squashMin) << row.tree;
        EXPECT_LE(*squash, row.squashMax) << row.tree;
        if (row.tree == 1)
        {
            EXPECT_GT(*squash, 0.04f) << "just inside the fade end";
        }
        EXPECT_EQ(tree.GetShadowCastingMode(), row.shadows ? kShadowCastingOn : kShadowCastingOff);
        EXPECT_EQ(tree.GetReceiveShadows(), row.shadows);
        const float* scale = block.GetVector(scaleID);
        ASSERT_NE(scale, nullptr);
        // The width scale 2 given to Trees arrives in the first component of the vector.
        EXPECT_EQ(scale[0], 2.0f);
        EXPECT_EQ(scale[3], 1.0f);
        // No wind zone: no wind.
        const float* wind = block.GetVector(windID);
        ASSERT_NE(wind, nullptr);
        EXPECT_EQ(wind[0], 0.0f);
        EXPECT_EQ(wind[3], 0.0f);
    }
}

TEST(TreeRendererTest, ADatabaseWithoutKnownPrototypesLeavesTheRendererInert)
{
    TreeRendererScene scene;
    TerrainData* data = scene.Data(2);
    // Without a prototype the renderer can still be built and asked: it has no root cell, and a
    // tree index it does not know gives -1.
    TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    EXPECT_FALSE(renderer.IsActive());
    EXPECT_EQ(renderer.GetRootCell(), nullptr);
    EXPECT_EQ(renderer.GetRenderNodeIndex(0), -1);
    // A null database is accepted as well and leaves the renderer just as inactive.
    TreeRenderer none(nullptr, Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    EXPECT_FALSE(none.IsActive());
}

TEST(TreeRendererTest, BakedProbesGoToTheFirstTreesAndTheRestBlend)
{
    TreeRendererScene scene;
    std::vector<Vector3f> positions;
    // Ten trees to a row in eleven rows. The last tree, number 100, sits at z = 10/11 + 0.02,
    // about 0.93, so all positions stay inside the unit square.
    for (int i = 0; i < 101; ++i)
        positions.push_back(Vector3f(float(i % 10) / 10.0f + 0.05f, 0, float(i / 10) / 11.0f + 0.02f));
    TerrainData* data = scene.Trees(positions);
    TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    const auto& renderers = renderer.GetLegacyRenderers();
    ASSERT_EQ(renderers.size(), 101u);
    // Usage is set to 1 first, because a renderer with usage 0 would be passed over by the calls
    // below.
    for (auto* r : renderers)
        r->SetLightProbeUsage(1);
    // The range starts at probe 40 and holds 100 probes. Tree i gets probe 40 + i, so tree 99
    // takes 139, the last one, and tree 100 finds none left and keeps blending with probe -1.
    renderer.SetLightProbeRange(40, 100);
    struct Row
    {
        size_t tree;
        int32_t usage, probe;
    };
    for (const Row& row : {Row{0, 2, 40}, Row{99, 2, 139}, Row{100, 1, -1}})
    {
        EXPECT_EQ(renderers[row.tree]->GetLightProbeUsage(), row.usage) << row.tree;
        EXPECT_EQ(renderers[row.tree]->GetLightProbeHint(), row.probe) << row.tree;
    }
    // No baked probes: everything blends; usage 0 is left alone.
    renderers[5]->SetLightProbeUsage(0);
    // A start of -1 with a count of 0 takes the baked probes away again: tree 0 goes from usage 2
    // back to 1 and loses its probe index.
    renderer.SetLightProbeRange(-1, 0);
    EXPECT_EQ(renderers[0]->GetLightProbeUsage(), 1);
    EXPECT_EQ(renderers[0]->GetLightProbeHint(), -1);
    EXPECT_EQ(renderers[5]->GetLightProbeUsage(), 0);
}

TEST(TreeRendererTest, LODRenderersWithWindAreDrawnAlone)
{
    TreeRendererScene scene;
    TerrainData* data = scene.Trees({Vector3f(0.5f, 0, 0.5f)});
    TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    const ChannelMap channels;

    // No "_WindQuality" or 0: wind disabled, so batched.
    for (Nuvra::Material* material : {scene.WindMaterial(0), static_cast<Nuvra::Material*>(nullptr)})
    {
        // The last argument is the index of a wind record, and -1 means the tree has none.
        Nuvra::LODTreeInstanceRenderer calm(&renderer, 0, scene.PrefabRenderer(material), TreeIdentity(), -1);
        EXPECT_EQ(calm.GetKind(), Nuvra::kTreeInstanceLOD);
        EXPECT_TRUE(calm.IsWindDisabled());
        calm.UpdateWind();
        EXPECT_FALSE(calm.HasWind());
        EXPECT_TRUE(calm.CanBatch(channels));
        EXPECT_EQ(calm.GetMaterialCount(), 1);
    }

    // A wind record with an asset under a directional zone: the renderer gets the record's block.
    Nuvra::SpeedTreeWindManager& manager = Nuvra::SpeedTreeWindManager::Get();
    // The manager is shared by the whole process, so the new time is counted from its own clock
    // and moves forward whatever ran before.
    manager.Update(manager.GetTime() + 100.0f);
    Nuvra::GameObject* zoneObject = scene.Object("Wind");
    auto* zone = static_cast<WindZone*>(AddComponentWithClassID(*zoneObject, WindZone::kClassID, nullptr, nullptr, nullptr));
    zone->m_Mode = WindZone::kDirectional;
    zone->m_WindMain = 1.0f;
    auto* asset = scene.Keep(static_cast<SpeedTreeWindAsset*>(
        Nuvra::Object::Produce(SpeedTreeWindAsset::kClassID, 0, kMemTerrain, kCreateObjectDefault)));
    // The asset is produced in memory and not loaded from a file, so its step after loading has to
    // be called by hand.
    asset->OnAfterLoad(0);
    // The first record added gets index 0, which is the index handed to the two renderers built
    // below. It is filled completely before UpdateWind reads it.
    Nuvra::TreeWindRecord& record = renderer.GetWindRecords().emplace_back();
    record.asset = asset;
    // Centred at (32, 2, 32), where the tree at (0.5, 0, 0.5) stands, with its middle at half its
    // height.
    record.bounds = AABB(Vector3f(32, 2, 32), Vector3f(1, 2, 1));
    record.meshProperties = std::make_unique<PropertyBlock>();
    // Only the mesh block is laid out. The record has no block for billboards, which is what the
    // last part of this test depends on.
    Nuvra::SetupWindPropertyBlock(*record.meshProperties, false);
    record.meshLayout = true;

    Nuvra::Material* windy = scene.WindMaterial(3);
    Nuvra::LODTreeInstanceRenderer swaying(&renderer, 0, scene.PrefabRenderer(windy), TreeIdentity(), 0);
    EXPECT_FALSE(swaying.IsWindDisabled());
    EXPECT_EQ(swaying.GetMaterial(0), windy->GetInstanceID());
    // Before this call the renderer has no wind block. The update points it at the block shared
    // through the record, and from then on it cannot be batched, since a batch could not carry
    // those values.
    swaying.UpdateWind();
    EXPECT_TRUE(swaying.HasWind());
    EXPECT_FALSE(swaying.CanBatch(channels));
    EXPECT_EQ(swaying.GetCustomProperties(), record.meshProperties.get());
    // The flags mark the record as already updated in this frame, so that several renderers
    // sharing it can tell that the work is done.
    EXPECT_EQ(record.flags, Nuvra::TreeWindRecord::kUpdated | Nuvra::TreeWindRecord::kHasWind);
    // Flags are cleared once per frame by the node collection.
    DynamicArray<SceneNode> nodes;
    DynamicArray<AABB> bounds;
    renderer.CollectRenderNodes(nodes, bounds);
    EXPECT_EQ(record.flags, 0);
    // A billboard asks for the billboard block: none laid out, so the camera block stays.
    Nuvra::BillboardTreeInstanceRenderer billboard(&renderer, 0, 0, -1, 1);
    billboard.SetMaterial(windy);
    billboard.UpdateWind();
    EXPECT_EQ(billboard.GetCustomProperties(), &GetBillboardBatchManager().GetCameraProperties());
}

TEST(TreeRendererTest, BillboardRenderersTakeTheTreeScalesAndTheirMaterial)
{
    TreeRendererScene scene;
    TerrainData* data = scene.Trees({Vector3f(0.5f, 0, 0.5f)}, 2.0f);
    TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    // The tree index is followed by the wind record, here -1 for none, and the billboard handle 3.
    // Width and height come from the instance's scales in the database.
    Nuvra::BillboardTreeInstanceRenderer billboard(&renderer, 0, -1, 3, 1);
    EXPECT_EQ(billboard.GetKind(), Nuvra::kTreeInstanceBillboard);
    EXPECT_EQ(billboard.GetMesh(), nullptr);
    EXPECT_EQ(billboard.GetWidth(), 2.0f);
    EXPECT_EQ(billboard.GetHeight(), 1.0f);
    EXPECT_EQ(billboard.GetBillboardHandle(), 3);
    // No material has been set yet, and that counts as wind disabled, just like the null material
    // set further down.
    EXPECT_TRUE(billboard.IsWindDisabled());
    const ChannelMap channels;
    EXPECT_TRUE(billboard.CanBatch(channels));
    billboard.SetMaterial(nullptr);
    EXPECT_EQ(billboard.GetMaterial(0), 0);
    EXPECT_TRUE(billboard.IsWindDisabled());
    Nuvra::Material* windy = scene.WindMaterial(1);
    billboard.SetMaterial(windy);
    EXPECT_EQ(billboard.GetMaterial(0), windy->GetInstanceID());
    // Whether wind is disabled depends on the material alone: this renderer has no wind record and
    // still reports it as enabled. UpdateWind then finds no record and changes nothing.
    EXPECT_FALSE(billboard.IsWindDisabled());
    // Without a wind record: no block of its own, the camera block stays and the phase is 0.
    billboard.UpdateWind();
    EXPECT_EQ(billboard.GetCustomProperties(), &GetBillboardBatchManager().GetCameraProperties());
    EXPECT_EQ(billboard.GetWindPhase(), 0.0f);
}

TEST(TreeRendererTest, ARendererSharedByTwoLODsGivesOneInstanceRendererWithMaskThree)
{
    TreeRendererScene scene;
    TerrainData* data = scene.Data(2, Vector3f(1, 10, 1));
    const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 4, 0.5f), Vector3f(0, 4, 0)};
    Mesh* mesh = scene.Keep(Nuvra::Tools::CreateDetailMesh(corners, {0, 1, 2}, true, false, true));
    Nuvra::GameObject* prefab = scene.Keep(Nuvra::Tools::CreateLODTreePrefab("LOD Tree", mesh, 3, false));
    auto* group = prefab->QueryComponent<LODGroup>();
    ASSERT_NE(group, nullptr);
    // The levels are copied, changed and set again as a whole. This has to happen before the
    // prefab becomes a prototype, since the refresh reads the levels from it.
    std::vector<LOD> lods = group->GetLODs();
    ASSERT_EQ(lods.size(), 3u);
    // Level 1 now shares the renderer of level 0. Its bits 1 and 2 join into mask 3, and the
    // renderer of level 2 keeps its own bit, 4. Three levels thus give two renderers.
    lods[1].renderers = lods[0].renderers;
    group->SetLODs(lods.data(), int(lods.size()));
    const int prototype = Nuvra::Tools::AddTreePrototype(*data, prefab);
    Nuvra::Tools::AddTreeInstance(*data, prototype, Vector3f(0.5f, 0, 0.25f), 2.0f);
    Nuvra::Tools::AddTreeInstance(*data, prototype, Vector3f(0.25f, 0, 0.5f), 0.0f);
    data->GetTreeDatabase().RefreshPrototypes();
    ASSERT_EQ(data->GetTreeDatabase().GetRecords()[0].kind, Nuvra::kTreeKindLOD);

    TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    ASSERT_TRUE(renderer.IsActive());
    EXPECT_EQ(renderer.GetRootCell(), nullptr) << "no legacy tree: no cells";
    const auto& info = renderer.GetPrototypeInfos()[0];
    EXPECT_TRUE(info.lodPrototype);
    ASSERT_EQ(info.renderers.size(), 2u);
    EXPECT_EQ(info.renderers[0].lodMask, 3u);
    EXPECT_EQ(info.renderers[1].lodMask, 4u);
    // Two nodes per tree, one LOD group each; the zero-width tree's nodes are disabled.
    const auto& nodes = renderer.GetLODRenderNodes();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(renderer.GetRenderNodeIndex(0), 0);
    // Nodes lie tree by tree, two for each, so the second tree starts at node 2.
    EXPECT_EQ(renderer.GetRenderNodeIndex(1), 2);
    EXPECT_EQ(nodes[0].lodMask, 3u);
    // Tree groups count from 1, not 0, which is why two trees give a record count of 3 below.
    EXPECT_EQ(nodes[0].lodGroupIndex, 1);
    EXPECT_EQ(nodes[2].lodGroupIndex, 2);
    ASSERT_NE(renderer.GetLODGroups(), nullptr);
    EXPECT_EQ(nodes[0].lodTableIndex, renderer.GetLODGroups()->GetArrayIndex());
    EXPECT_EQ(renderer.GetLODGroups()->GetRecordCount(), 3);
    EXPECT_FALSE(nodes[0].disabled);
    // Node 3 belongs to the second tree, whose width scale is 0. It keeps its place in the list so
    // that the other indices stay valid, and is only marked as disabled.
    EXPECT_TRUE(nodes[3].disabled);
    auto* first = static_cast<Nuvra::TreeIntermediateRenderer*>(nodes[0].renderer);
    EXPECT_EQ(first->GetKind(), Nuvra::kTreeInstanceLOD);
    EXPECT_EQ(first->GetMesh(), mesh);
    // The fractions 0.5 and 0.25 of 64 units give x = 32 and z = 16.
    EXPECT_EQ(first->GetTransformInfo().worldMatrix.GetPosition(), Vector3f(32, 0, 16));
    // No legacy trees: only the LOD nodes join.
    DynamicArray<SceneNode> collected;
    DynamicArray<AABB> bounds;
    renderer.CollectRenderNodes(collected, bounds);
    EXPECT_EQ(collected.size(), 4u) << "every LOD node joins the culling";
}

TEST(TreeRendererTest, OnlyTheFirstFourLightsLightTheTreesAndUnusedColoursAreZero)
{
    TreeRendererScene scene;
    std::vector<Light*> lights;
    for (int i = 0; i < 5; ++i)
    {
        Nuvra::GameObject* go = scene.Object("Sun");
        go->GetTransform().SetRotation(EulerToQuaternion(Vector3f(1.5707964f, 0, 0))); // looking down
        auto* light = static_cast<Light*>(AddComponentWithClassID(*go, Light::kClassID, nullptr, nullptr, nullptr));
        ASSERT_NE(light, nullptr);
        light->SetColor(ColorRGBAf(1, 0.5f, 0.25f, 1));
        // Intensities from 1 to 5 set the lights apart, so that a colour in the wrong slot shows
        // up.
        light->SetIntensity(float(i + 1));
        lights.push_back(light);
    }
    const Marliq::PropertySheet& globals = GetGlobalShaderState().GetGlobalProperties();
    // Reads a global vector by name. A property that was never set comes back as -9 in all
    // components, which cannot be mistaken for the zero expected of an unused colour.
    const auto vector = [&](const char* name) {
        const int32_t offset = globals.FindVector(ShaderPropertyName::NameToID(name));
        if (offset < 0)
            return Vector4f(-9, -9, -9, -9);
        const float* v = globals.GetValueFloats(offset);
        return Vector4f(v[0], v[1], v[2], v[3]);
    };
    TreeRenderer::SetLightDirections(lights.data(), lights.size());
    EXPECT_EQ(vector("_TerrainTreeLightColors3").x, lights[3]->GetFinalColor().r);
    const Vector4f up = vector("_TerrainTreeLightDirections0");
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "the negated forward of a light looking down";
    EXPECT_EQ(up.w, 0.0f);
    // Passing one light after five shows what happens to slots filled earlier: their colours are
    // cleared to zero, which is enough to switch them off, so their old directions can stay.
    TreeRenderer::SetLightDirections(lights.data(), 1);
    EXPECT_EQ(vector("_TerrainTreeLightColors0").x, lights[0]->GetFinalColor().r);
    for (const char* name : {"_TerrainTreeLightColors1", "_TerrainTreeLightColors2", "_TerrainTreeLightColors3"})
        EXPECT_EQ(vector(name), Vector4f(0, 0, 0, 0)) << name;
    EXPECT_NEAR(vector("_TerrainTreeLightDirections3").y, 1.0f, 1e-5f) << "directions of unused slots stay";
}

// The result lists the end of each group, one past its last item, so 1778 and 2000 mean items 0 to
// 1777 and 1778 to 1999. The item that crosses a limit still belongs to the group it closes. At 8
// vertices each, 1778 items come to only 14224 vertices, so the indices decide here.
TEST(TreeRendererTest, BillboardRunsSplitAtTheIndexLimit)
{
    const std::vector<int> vertices(2000, 8);
    const std::vector<int> indices(2000, 18);
    // The 1778th item takes the index total from 31986 to 32004 and still closes the first group.
    EXPECT_EQ(Nuvra::SplitBillboardTreeGroups(vertices.data(), indices.data(), 2000, true),
              (std::vector<int>{1778, 2000}));
    const std::vector<int> ones = Nuvra::SplitBillboardTreeGroups(vertices.data(), indices.data(), 5, false);
    EXPECT_EQ(ones, (std::vector<int>{1, 2, 3, 4, 5})) << "without merging every item is drawn alone";
    // The vertex limit closes a group as well.
    const std::vector<int> big(3, 40000);
    const std::vector<int> few(3, 6);
    // One item has 40000 vertices and stays open, the second brings the total to 80000 and closes
    // the group, and the third is left for a group of its own.
    EXPECT_EQ(Nuvra::SplitBillboardTreeGroups(big.data(), few.data(), 3, true), (std::vector<int>{2, 3}));
    // With a count of 0 the arrays are not needed, and null pointers are accepted.
    EXPECT_TRUE(Nuvra::SplitBillboardTreeGroups(nullptr, nullptr, 0, true).empty());
}
} // namespace

namespace
{
// Steps through the vertex data by its stride, since positions may be interleaved with other
// channels, and copies the bytes out. A mesh without position data gives the zero vector. The
// index is not checked, so callers look at the vertex count first.
Vector3f MeshVertex(const Mesh& mesh, int index)
{
    const StrideIterator it = mesh.GetChannelBegin(kShaderChannelVertex, kChannelFormatFloat, 3);
    Vector3f v(0, 0, 0);
    if (it.data != nullptr)
        std::memcpy(&v, it.data + size_t(index) * size_t(it.stride), sizeof(v));
    return v;
}

// The billboard block value of `name` on the camera's intermediate renderer `index`.
const float* BillboardValue(Nuvra::Camera& camera, int index, const char* name)
{
    // The index has to be below the camera's count of intermediate renderers, which the callers
    // assert beforehand. A renderer without a block gives null.
    const SceneNode& node = camera.GetIntermediateRenderers().GetSceneNodes()[index];
    const PropertyBlock* block = node.renderer->GetCustomProperties();
    return block != nullptr ? block->GetVector(ShaderPropertyName::NameToID(name)) : nullptr;
}
} // namespace

TEST(TreeRendererTest, RenderDrawsNearTreesFullAndFarOnesAsBillboardsTexturedFromTheImposter)
{
    // Declared first and so destroyed last, after the scene and the renderer that use the
    // imposter's textures.
    ImposterScene textures;
    TreeRendererScene scene;
    // Trees 5, 40, 50 and 60 units ahead of a camera at (32, 2, 0) looking down +z.
    TerrainData* data = scene.Trees({Vector3f(0.5f, 0, 5.0f / 64), Vector3f(0.5f, 0, 40.0f / 64),
                                     Vector3f(0.5f, 0, 50.0f / 64), Vector3f(0.5f, 0, 60.0f / 64)});
    TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    ASSERT_NE(renderer.GetImposter(), nullptr);
    ASSERT_TRUE(renderer.GetImposter()->IsEnabled());
    Nuvra::Material* material = renderer.GetBillboardMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetShader()->GetName(), "Hidden/TerrainEngine/BillboardTree");
    // The billboard material has to show the texture the imposter currently draws into or has
    // settled on, not a fixed one.
    EXPECT_EQ(material->GetTexture(ShaderPropertyName::NameToID("_MainTex")), renderer.GetImposter()->GetActiveTexture());

    Nuvra::Camera& camera = scene.MakeCamera("Camera", Vector3f(32, 2, 0));
    // Billboards from 20, fading over 5, trees up to 200.
    renderer.Render(camera, nullptr, 0, 3, 200, 20, 5);
    EXPECT_EQ(renderer.GetLayer(), 3);
    EXPECT_EQ(renderer.GetFullTrees(), (std::vector<int32_t>{0}));
    EXPECT_EQ(renderer.GetLegacyRenderNodes()[0].layer, 3);
    EXPECT_TRUE(renderer.GetCellsInUse().empty()) << "the one leaf also holds a near tree";
    Mesh* loose = renderer.GetLooseBillboardMesh();
    ASSERT_NE(loose, nullptr);
    // Three trees with four corners each. They are sorted from far to near, so vertex 0 belongs to
    // the tree at 60 and vertex 8 starts the third quad, the tree at 40.
    ASSERT_EQ(loose->GetVertexCount(), 12u);
    // Far first.
    EXPECT_EQ(MeshVertex(*loose, 0), Vector3f(32, 0, 60));
    EXPECT_EQ(MeshVertex(*loose, 8), Vector3f(32, 0, 40));
    ASSERT_EQ(camera.GetIntermediateRenderers().GetCount(), 1);
    const SceneNode& drawn = camera.GetIntermediateRenderers().GetSceneNodes()[0];
    EXPECT_EQ(drawn.renderer->GetMaterial(0), material->GetInstanceID());
    EXPECT_EQ(drawn.layer, 3);
    const float* distances = BillboardValue(camera, 0, "_TreeBillboardDistances");
    ASSERT_NE(distances, nullptr);
    // The distance is handed to the shader squared.
    EXPECT_EQ(distances[0], 200.0f * 200.0f);
    const float* position = BillboardValue(camera, 0, "_TreeBillboardCameraPos");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(Vector3f(position[0], position[1], position[2]), Vector3f(32, 2, 0));

    // From 100 units back every tree is past the fade end: the leaf is drawn whole, once.
    Nuvra::Camera& back = scene.MakeCamera("Back", Vector3f(32, 2, -100));
    renderer.Render(back, nullptr, 0, 3, 200, 20, 5);
    EXPECT_TRUE(renderer.GetFullTrees().empty());
    ASSERT_EQ(renderer.GetCellsInUse().size(), 1u);
    // The pointer is used across the passes below, so it relies on the renderer keeping its cells
    // and changing only their meshes.
    Nuvra::TreeCullingCell* cell = renderer.GetCellsInUse()[0];
    ASSERT_NE(cell->billboardMesh, nullptr);
    EXPECT_STREQ(cell->billboardMesh->GetName(), "tree billboard");
    // The whole leaf holds four trees, so four quads with 16 vertices.
    EXPECT_EQ(cell->billboardMesh->GetVertexCount(), 16u);
    EXPECT_EQ(cell->billboardState, 1);
    EXPECT_EQ(back.GetIntermediateRenderers().GetCount(), 1);
    // The mesh lasts while the cell stays whole; a change of colour space builds it again.
    const int32_t built = cell->billboardMesh->GetInstanceID();
    renderer.Render(back, nullptr, 0, 3, 200, 20, 5);
    EXPECT_EQ(cell->billboardMesh->GetInstanceID(), built);
    // The query is replaced for a single pass and put back at once, before any check, so a failing
    // check cannot leave the changed colour space behind for other tests.
    SetActiveColorSpaceQuery([] { return int(kLinearColorSpace); });
    renderer.Render(back, nullptr, 0, 3, 200, 20, 5);
    SetActiveColorSpaceQuery(nullptr);
    ASSERT_NE(cell->billboardMesh, nullptr);
    EXPECT_NE(cell->billboardMesh->GetInstanceID(), built);
    EXPECT_EQ(Nuvra::Object::IDToPointer(built), nullptr) << "the old mesh is destroyed";
    renderer.Render(back, nullptr, 0, 3, 200, 20, 5);
    // Close again: the cell is not used and loses its mesh at the end of the frame.
    renderer.Render(camera, nullptr, 0, 3, 200, 20, 5);
    EXPECT_EQ(cell->billboardMesh, nullptr);
    EXPECT_EQ(cell->billboardState, 0);
    EXPECT_TRUE(renderer.GetCellsInUse().empty());

    // Without render textures the imposter is made again, disabled: no billboards, and full
    // trees reach only the billboard distance.
    GetGraphicsCaps().supportsRenderTextures = false;
    ASSERT_FALSE(Nuvra::RenderTexture::IsEnabled());
    Nuvra::Camera& plain = scene.MakeCamera("Plain", Vector3f(32, 2, 0));
    // The billboard distance is raised to 45 and is now the limit for full trees: those at 5 and
    // 40 units are drawn, and those at 50 and 60 not at all, as the empty count of intermediate
    // renderers shows.
    renderer.Render(plain, nullptr, 0, 3, 200, 45, 5);
    EXPECT_FALSE(renderer.GetImposter()->IsEnabled());
    EXPECT_EQ(renderer.GetFullTrees(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(plain.GetIntermediateRenderers().GetCount(), 0);
}

TEST(TreeRendererTest, TheLayerReachesEveryLODNodeAndAMeshThatWentAwayLeavesItsLegacyTrees)
{
    TreeRendererScene scene;
    TerrainData* data = scene.Data(2, Vector3f(1, 10, 1));
    const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 4, 0.5f), Vector3f(0, 4, 0)};
    Mesh* mesh = scene.Keep(Nuvra::Tools::CreateDetailMesh(corners, {0, 1, 2}, true, false, true));
    Nuvra::GameObject* prefab = scene.Keep(Nuvra::Tools::CreateLODTreePrefab("LOD Tree", mesh, 2, false));
    Nuvra::Tools::AddTreeInstance(*data, Nuvra::Tools::AddTreePrototype(*data, prefab), Vector3f(0.5f, 0, 0.5f));
    // A second terrain in the same scene. This call also sets treeMesh, which the end of the test
    // destroys.
    TerrainData* legacyData = scene.Trees({Vector3f(0.5f, 0, 0.5f)});
    data->GetTreeDatabase().RefreshPrototypes();

    TreeRenderer lodRenderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    ASSERT_EQ(lodRenderer.GetLODRenderNodes().size(), 2u);
    Nuvra::Camera& camera = scene.MakeCamera("Camera", Vector3f(32, 2, 0));
    // Render passes layer 6 on to the LOD nodes, and the collected copies have to carry it too,
    // because those copies are what culling sees.
    lodRenderer.Render(camera, nullptr, 0, 6, 200, 20, 5);
    for (const SceneNode& node : lodRenderer.GetLODRenderNodes())
        EXPECT_EQ(node.layer, 6);
    DynamicArray<SceneNode> nodes;
    DynamicArray<AABB> bounds;
    lodRenderer.CollectRenderNodes(nodes, bounds);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].layer, 6);

    TreeRenderer legacyRenderer(&legacyData->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(legacyData));
    ASSERT_EQ(legacyRenderer.GetLegacyRenderers().size(), 1u);
    // Shows that the renderer really holds the mesh first, so that the null after the refresh
    // means something.
    EXPECT_EQ(legacyRenderer.GetLegacyRenderers()[0]->GetMesh(), scene.treeMesh);
    DestroySingleObject(scene.treeMesh);
    // The renderers hold plain pointers and are not told when a mesh is destroyed. The refresh
    // looks the mesh up again and sets null; it has to run before anything reads the mesh of a
    // legacy tree.
    legacyRenderer.RefreshLegacyMeshes();
    EXPECT_EQ(legacyRenderer.GetLegacyRenderers()[0]->GetMesh(), nullptr);
}

TEST(TreeRendererTest, AnLODTreeEndingInABillboardGetsItsLastLevelThroughTheRegistrysMaterial)
{
    TreeRendererScene scene;
    BillboardAsset* asset = scene.Billboard(scene.WindMaterial(0));
    TerrainData* data = scene.BillboardLODTrees(asset);
    ASSERT_EQ(data->GetTreeDatabase().GetRecords()[0].kind, Nuvra::kTreeKindLOD);

    TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    // Both trees use the same asset and share one entry, which remembers the nodes that have to
    // follow its material.
    ASSERT_EQ(renderer.GetBillboardMaterials().size(), 1u);
    const Nuvra::TreeBillboardMaterialEntry& entry = renderer.GetBillboardMaterials()[0];
    EXPECT_EQ(entry.asset, asset->GetInstanceID());
    ASSERT_NE(entry.material, 0) << "the registry made the batch material";
    // Three nodes per tree, with the billboard last: 0 * 3 + 2 = 2 and 1 * 3 + 2 = 5.
    EXPECT_EQ(entry.nodes, (std::vector<size_t>{2, 5}));
    // Two mesh levels and the billboard per tree; the billboard is the last level.
    const auto& nodes = renderer.GetLODRenderNodes();
    ASSERT_EQ(nodes.size(), 6u);
    // The billboard is level 2, so its mask is the single bit 4.
    EXPECT_EQ(nodes[2].lodMask, 4u);
    auto* billboard = static_cast<Nuvra::TreeIntermediateRenderer*>(nodes[2].renderer);
    EXPECT_EQ(billboard->GetKind(), Nuvra::kTreeInstanceBillboard);
    EXPECT_EQ(billboard->GetMaterial(0), entry.material);
    EXPECT_FALSE(nodes[2].disabled);
    EXPECT_TRUE(nodes[5].disabled) << "a tree of zero height";
    // The registry's material unchanged: a sync leaves the nodes as they are.
    renderer.SyncLODSettings(0);
    EXPECT_EQ(renderer.GetBillboardMaterials()[0].material, entry.material);
    EXPECT_FALSE(nodes[2].disabled);
    EXPECT_TRUE(nodes[5].disabled);
}

// A sync takes the global LOD bias, maximum level and cross-fade duration, and follows the
// registry when the billboard's batch material changes: the asset's new material no longer fits
// the batch it shares with another billboard, so the registry moves it to a batch of its own.
TEST(TreeRendererTest, SyncTakesTheGlobalLODSettingsAndTheRegistrysNewMaterial)
{
    TreeRendererScene scene;
    LODGroupManager* global = GetLODGroupManagerPtr();
    ASSERT_NE(global, nullptr);
    // The LOD settings belong to the whole process and are saved here, to be put back after the
    // sync.
    const float bias = global->GetLODBias(), fade = global->GetCrossFadeDuration();
    const int level = global->GetMaximumLODLevel();
    Nuvra::Material* shared = scene.WindMaterial(0);
    BillboardAsset* asset = scene.Billboard(shared);
    TerrainData* data = scene.BillboardLODTrees(asset);
    TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), TreeTerrainSize(data));
    ASSERT_EQ(renderer.GetBillboardMaterials().size(), 1u);
    BillboardBatchManager& registry = GetBillboardBatchManager();
    // The second billboard uses the same material and joins the same batch, which the assertion
    // below confirms. That makes the batch a shared one before the material changes.
    const int neighbour = registry.AddBillboard(scene.Billboard(shared)->GetInstanceID());
    const int handle = renderer.GetBillboardMaterials()[0].handle;
    ASSERT_EQ(registry.GetEntryBatch(neighbour), registry.GetEntryBatch(handle));
    // A copy of the id, since the entry itself is changed by the sync.
    const int32_t before = renderer.GetBillboardMaterials()[0].material;
    ASSERT_NE(before, 0);

    // From here until the values are restored only EXPECT is used: a failing ASSERT would leave
    // the function and let the changed settings leak into other tests.
    global->SetLODBias(2.5f);
    global->SetMaximumLODLevel(1);
    global->SetCrossFadeDuration(1.25f);
    asset->material = scene.WindMaterial(1)->GetInstanceID();
    // The registry has to notice the asset's new material and move the entry to another batch
    // before the sync, because the sync only picks up what the registry holds by then.
    registry.Update();
    EXPECT_NE(registry.GetEntryBatch(neighbour), registry.GetEntryBatch(handle));
    renderer.SyncLODSettings(3);
    global->SetLODBias(bias);
    global->SetMaximumLODLevel(level);
    global->SetCrossFadeDuration(fade);
    registry.RemoveBillboard(neighbour);

    // The global values are already back to what they were, so these checks show that the sync
    // copied them into the renderer's own LOD groups.
    EXPECT_FLOAT_EQ(renderer.GetLODGroups()->GetLODBias(), 2.5f);
    EXPECT_EQ(renderer.GetLODGroups()->GetMaximumLODLevel(), 1);
    EXPECT_FLOAT_EQ(renderer.GetLODGroups()->GetCrossFadeDuration(), 1.25f);
    const int32_t after = renderer.GetBillboardMaterials()[0].material;
    EXPECT_NE(after, before);
    ASSERT_NE(after, 0);
    const auto& nodes = renderer.GetLODRenderNodes();
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_EQ(static_cast<Nuvra::TreeIntermediateRenderer*>(nodes[2].renderer)->GetMaterial(0), after);
    // The disabled node gets the new material too, so it does not keep the id of a batch its
    // billboard has left.
    EXPECT_EQ(static_cast<Nuvra::TreeIntermediateRenderer*>(nodes[5].renderer)->GetMaterial(0), after);
    EXPECT_FALSE(nodes[2].disabled);
    EXPECT_TRUE(nodes[5].disabled) << "still a tree of zero height";
    for (const SceneNode& node : nodes)
        EXPECT_EQ(node.layer, 3);
}
