// The Tree component: the wind-zone vector "_Wind" without a wind asset, the tree wind of an
// asset written once per frame time into the block of the first tree of the LOD group, the reset
// when the material stops asking for wind, destruction, and the stored asset reference.
#include "tests/engine/modules/terrain/TerrainTestSupport.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/BillboardAsset.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/modules/terrain/Tree.h"
#include "engine/modules/terrain/TreeRenderer.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "engine/modules/terrain/TreeInstanceRenderers.h"
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"
#include "engine/modules/terrain/wind/SpeedTreeWindManager.h"
#include "tests/engine/scripting/ObjectFieldBytes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using Nuvra::Tree;

namespace
{
struct TreeComponentScene : TerrainTestScene
{
    Nuvra::Material* Material(float windQuality)
    {
        Nuvra::Material* material = Keep(Nuvra::Material::CreateMaterial(GetScriptMapper()->FindShader("Diffuse"), 0));
        material->GetSavedProperties().GetOrAddFloat(ShaderPropertyName::NameToID("_WindQuality")) = windQuality;
        return material;
    }
    SpeedTreeWindAsset* Asset()
    {
        auto* asset = Keep(static_cast<SpeedTreeWindAsset*>(
            Nuvra::Object::Produce(SpeedTreeWindAsset::kClassID, 0, kMemTerrain, kCreateObjectDefault)));
        asset->OnAfterLoad(0);
        return asset;
    }
    // An active game object with a mesh renderer of `material` and a tree naming `asset`.
    Tree& TreeObject(const char* name, Nuvra::Material* material, SpeedTreeWindAsset* asset)
    {
        Nuvra::GameObject* go = Object(name);
        auto* renderer = static_cast<MeshRenderer*>(
            AddComponentWithClassID(*go, MeshRenderer::kClassID, nullptr, nullptr, nullptr));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material != nullptr ? material->GetInstanceID() : 0, 0);
        auto* tree = static_cast<Tree*>(AddComponentWithClassID(*go, Tree::kClassID, nullptr, nullptr, nullptr));
        tree->SetWindAssetID(asset != nullptr ? asset->GetInstanceID() : 0);
        return *tree;
    }
    // An active game object with a billboard renderer of a one-image billboard drawn with
    // `material`, and a tree naming `asset`.
    Tree& BillboardTreeObject(const char* name, Nuvra::Material* material, SpeedTreeWindAsset* asset)
    {
        BillboardAsset* billboard = Billboard(material);
        Nuvra::GameObject* go = Object(name);
        auto* renderer = static_cast<BillboardRenderer*>(
            AddComponentWithClassID(*go, BillboardRenderer::kClassID, nullptr, nullptr, nullptr));
        renderer->SetBillboard(billboard->GetInstanceID());
        renderer->UpdateRenderer();
        auto* tree = static_cast<Tree*>(AddComponentWithClassID(*go, Tree::kClassID, nullptr, nullptr, nullptr));
        tree->SetWindAssetID(asset->GetInstanceID());
        return *tree;
    }
    // A root whose LOD group has the renderer of `first` as LOD 0 and that of `second` as LOD 1.
    LODGroup& GroupOf(Tree& first, Tree& second)
    {
        Nuvra::GameObject* root = Object("Root");
        first.GetTransform().SetParent(&root->GetTransform());
        second.GetTransform().SetParent(&root->GetTransform());
        auto* group =
            static_cast<LODGroup*>(AddComponentWithClassID(*root, LODGroup::kClassID, nullptr, nullptr, nullptr));
        std::vector<LOD> lods(2);
        const Tree* trees[2] = {&first, &second};
        for (int i = 0; i < 2; ++i)
        {
            lods[size_t(i)].screenRelativeHeight = i == 0 ? 0.5f : 0.25f;
            const Nuvra::GameObject& go = trees[i]->GetGameObject();
            lods[size_t(i)].renderers = {
                static_cast<Renderer*>(go.QueryComponentDerivedFrom(Renderer::kClassID))->GetInstanceID()};
        }
        group->SetLODs(lods.data(), 2);
        return *group;
    }
    WindZone& Zone()
    {
        auto* zone = static_cast<WindZone*>(
            AddComponentWithClassID(*Object("Wind"), WindZone::kClassID, nullptr, nullptr, nullptr));
        zone->m_Mode = WindZone::kDirectional;
        zone->m_WindMain = 1.0f;
        return *zone;
    }
};

MeshRenderer& RendererOf(const Tree& tree)
{
    return *tree.GetGameObject().QueryComponent<MeshRenderer>();
}

BillboardRenderer& BillboardOf(const Tree& tree)
{
    return *tree.GetGameObject().QueryComponent<BillboardRenderer>();
}

// The wind values of a block: "_WindEnabled", then the vectors asked for (-1 when missing).
std::vector<float> WindValues(const PropertyBlock& block, std::initializer_list<int> vectors)
{
    const float* enabled = block.GetFloat(Nuvra::GetWindEnabledPropertyID());
    std::vector<float> out = {enabled != nullptr ? *enabled : -1.0f};
    for (int vector : vectors)
    {
        const float* v = block.GetVector(Nuvra::GetWindVectorPropertyID(vector));
        for (int i = 0; i < 4; ++i)
            out.push_back(v != nullptr ? v[i] : -1.0f);
    }
    return out;
}

Vector4f WindOf(const Tree& tree)
{
    const PropertyBlock* block = RendererOf(tree).GetCustomProperties();
    const float* v = block != nullptr ? block->GetVector(ShaderPropertyName::NameToID("_Wind")) : nullptr;
    return v != nullptr ? Vector4f(v[0], v[1], v[2], v[3]) : Vector4f(-1, -1, -1, -1);
}
} // namespace

TEST(TreeComponentTest, WithoutAnAssetTheRendererGetsTheZonesWindInTheTreesOwnSpace)
{
    TreeComponentScene scene;
    Tree& tree = scene.TreeObject("Tree", scene.Material(1), nullptr);
    const ChannelMap channels;
    EXPECT_EQ(tree.GetSupportedMessages(), 16u);
    MessageData data;
    tree.GetGameObject().SendMessage(kOnWillRenderObject, data);
    const Vector4f calm = WindOf(tree);
    EXPECT_EQ(calm.x, 0.0f);
    EXPECT_EQ(calm.y, 0.0f);
    EXPECT_EQ(calm.z, 0.0f);
    EXPECT_EQ(calm.w, 0.0f);
    EXPECT_TRUE(RendererOf(tree).CanBatch(channels)) << "the tree-wind flag stays clear";

    // A zone blowing along +z, the tree turned a quarter about y: its local wind is along -x.
    scene.Zone();
    tree.GetTransform().SetRotation(EulerToQuaternion(Vector3f(0, 1.5707963f, 0)));
    tree.GetGameObject().SendMessage(kOnWillRenderObject, data);
    const Vector4f world = ComputeWindAtBounds(RendererOf(tree).GetTransformInfo().worldAABB);
    ASSERT_GT(world.z, 0.0f);
    const Vector4f local = WindOf(tree);
    EXPECT_NEAR(local.x, -world.z, 1e-4f);
    EXPECT_NEAR(local.z, 0.0f, 1e-4f);
    EXPECT_EQ(local.w, world.w);
    EXPECT_TRUE(RendererOf(tree).CanBatch(channels));
}

TEST(TreeComponentTest, TwoLODLevelsUpdateOncePerFrameTimeIntoTheMastersBlock)
{
    TreeComponentScene scene;
    scene.Zone();
    SpeedTreeWindAsset* asset = scene.Asset();
    Nuvra::Material* windy = scene.Material(3);
    Tree& first = scene.TreeObject("LOD0", windy, asset);
    Tree& second = scene.TreeObject("LOD1", windy, asset);
    ASSERT_EQ(RendererOf(second).GetLODGroup(), &scene.GroupOf(first, second));

    // The second level draws first: the wind goes into the first level's block, and the second
    // takes a copy.
    MessageData data;
    second.GetGameObject().SendMessage(kOnWillRenderObject, data);
    const PropertyBlock* master = RendererOf(first).GetCustomProperties();
    const PropertyBlock* copy = RendererOf(second).GetCustomProperties();
    ASSERT_NE(master, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(master->GetEntryCount(), 16u) << "the full wind layout";
    EXPECT_EQ(copy->GetHash(), master->GetHash());
    EXPECT_EQ(second.GetLastWindUpdate(), -1.0f) << "only the master keeps the update time";
    const float updated = first.GetLastWindUpdate();
    EXPECT_GE(updated, 0.0f);
    // The same frame time again: no second update of the master's phases.
    const Nuvra::SpeedTreeWindPhases before = first.GetWindPhases();
    first.GetGameObject().SendMessage(kOnWillRenderObject, data);
    EXPECT_EQ(first.GetWindPhases().time, before.time);
    EXPECT_EQ(first.GetLastWindUpdate(), updated);

    // A material that stops asking for wind: the block goes at the next draw.
    windy->GetSavedProperties().GetOrAddFloat(ShaderPropertyName::NameToID("_WindQuality")) = 0;
    second.GetGameObject().SendMessage(kOnWillRenderObject, data);
    EXPECT_EQ(RendererOf(second).GetCustomProperties(), nullptr);
    EXPECT_EQ(second.GetLastWindUpdate(), -1.0f);
    const ChannelMap channels;
    EXPECT_TRUE(RendererOf(second).CanBatch(channels));
}

TEST(TreeComponentTest, DestroyingTheTreeLeavesItsRendererWithoutWind)
{
    TreeComponentScene scene;
    Tree& tree = scene.TreeObject("Tree", scene.Material(1), nullptr);
    MessageData data;
    tree.GetGameObject().SendMessage(kOnWillRenderObject, data);
    MeshRenderer& renderer = RendererOf(tree);
    renderer.SetBatchingDisabled(true);
    ASSERT_NE(renderer.GetCustomProperties(), nullptr);
    DestroyObjectHighLevel(&tree, true);
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);
    const ChannelMap channels;
    EXPECT_TRUE(renderer.CanBatch(channels));
}

TEST(TreeComponentTest, TheWindAssetIsStoredAndReadBack)
{
    TreeComponentScene scene;
    SpeedTreeWindAsset* asset = scene.Asset();
    Tree& tree = scene.TreeObject("Tree", nullptr, asset);
    const std::vector<uint8_t> bytes = WriteObjectFields(tree);
    Tree& other = scene.TreeObject("Other", nullptr, nullptr);
    EXPECT_EQ(other.GetWindAssetID(), 0);
    // The game object link is read too: keep the other tree's own.
    Nuvra::GameObject* owner = other.GetGameObjectPtr();
    EXPECT_EQ(ReadObjectFields(bytes, other), bytes.size());
    other.SetGameObjectInternal(owner);
    EXPECT_EQ(other.GetWindAssetID(), asset->GetInstanceID());
}

TEST(TreeComponentTest, AnLODPrototypesTreeGivesEveryInstanceAWindRecord)
{
    TreeComponentScene scene;
    SpeedTreeWindAsset* asset = scene.Asset();
    Nuvra::TerrainData* data = scene.Data(2, Vector3f(1, 10, 1));
    const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 4, 0.5f), Vector3f(0, 4, 0)};
    Mesh* mesh = scene.Keep(Nuvra::Tools::CreateDetailMesh(corners, {0, 1, 2}, true, false, true));
    Nuvra::GameObject* prefab = scene.Keep(Nuvra::Tools::CreateLODTreePrefab("LOD Tree", mesh, 2, false));
    // LOD 0's tree names no asset: the search goes on to LOD 1.
    const std::vector<LOD>& lods = prefab->QueryComponent<LODGroup>()->GetLODs();
    for (size_t j = 0; j < lods.size(); ++j)
    {
        auto* renderer = PPtr<MeshRenderer>(lods[j].renderers[0]).Get();
        auto* tree = static_cast<Tree*>(
            AddComponentWithClassID(renderer->GetGameObject(), Tree::kClassID, nullptr, nullptr, nullptr));
        tree->SetWindAssetID(j == 1 ? asset->GetInstanceID() : 0);
    }
    const int prototype = Nuvra::Tools::AddTreePrototype(*data, prefab);
    Nuvra::Tools::AddTreeInstance(*data, prototype, Vector3f(0.5f, 0, 0.5f));
    Nuvra::Tools::AddTreeInstance(*data, prototype, Vector3f(0.25f, 0, 0.5f));
    data->GetTreeDatabase().RefreshPrototypes();

    Nuvra::TreeRenderer renderer(&data->GetTreeDatabase(), Vector3f(0, 0, 0), data->GetHeightmap().GetTerrainSize());
    ASSERT_EQ(renderer.GetPrototypeInfos().size(), 1u);
    EXPECT_EQ(renderer.GetPrototypeInfos()[0].windAssetID, asset->GetInstanceID());
    EXPECT_EQ(renderer.GetPrototypeInfos()[0].windAsset, asset);
    auto& records = renderer.GetWindRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[1].meshLayout);
    EXPECT_FALSE(records[1].billboardLayout) << "no billboard level";
    EXPECT_EQ(records[1].bounds.m_Center.x, 16.0f);
    const auto& nodes = renderer.GetLODRenderNodes();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(static_cast<Nuvra::LODTreeInstanceRenderer*>(nodes[2].renderer)->GetWindIndex(), 1);

    // The asset goes away: the records follow at the next refresh.
    DestroyObjectHighLevel(asset, true);
    renderer.RefreshWindAssets();
    EXPECT_EQ(renderer.GetPrototypeInfos()[0].windAsset, nullptr);
    EXPECT_EQ(records[0].asset, nullptr);
}

// A billboard tree draws its wind in the billboard layout: "_WindEnabled" and three vectors, the
// global one without its phase. Alone it is its own master; as the last level of an LOD group it
// copies those values from the master's full block. Either way it takes the master's first phase.
TEST(TreeComponentTest, ABillboardTreeGetsTheBillboardLayoutAsMasterOrAsACopy)
{
    using Nuvra::SpeedTreeWind;
    TreeComponentScene scene;
    scene.Zone();
    // A new frame of the wind clock, so that the zone joins the directional sum.
    Nuvra::SpeedTreeWindManager& manager = Nuvra::SpeedTreeWindManager::Get();
    manager.Update(manager.GetTime() + 100.0f);
    SpeedTreeWindAsset* asset = scene.Asset();
    Nuvra::Material* windy = scene.Material(3);
    MessageData data;

    Tree& alone = scene.BillboardTreeObject("Billboard", windy, asset);
    ASSERT_NE(BillboardOf(alone).GetBatchMaterial(), nullptr) << "the registry's batch material asks for wind";
    BillboardOf(alone).SetWindPhase(-7.0f);
    alone.GetGameObject().SendMessage(kOnWillRenderObject, data);
    const PropertyBlock* own = BillboardOf(alone).GetCustomProperties();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetEntryCount(), 4u);
    EXPECT_EQ(own->GetWordCount(), 13u);
    const std::vector<float> values =
        WindValues(*own, {SpeedTreeWind::kWindVector, SpeedTreeWind::kWindGlobal, SpeedTreeWind::kWindBranchAdherences});
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[5], 0.0f) << "no global phase in the billboard layout";
    EXPECT_GE(alone.GetLastWindUpdate(), 0.0f);
    EXPECT_EQ(BillboardOf(alone).GetWindPhase(), alone.GetWindPhases().phases[0]);

    // LOD 0 a mesh tree, LOD 1 a billboard tree of the same asset: the billboard draws first.
    Tree& mesh = scene.TreeObject("LOD0", windy, asset);
    Tree& billboard = scene.BillboardTreeObject("LOD1", windy, asset);
    ASSERT_EQ(BillboardOf(billboard).GetLODGroup(), &scene.GroupOf(mesh, billboard));
    BillboardOf(billboard).SetWindPhase(-7.0f);
    billboard.GetGameObject().SendMessage(kOnWillRenderObject, data);
    const PropertyBlock* master = RendererOf(mesh).GetCustomProperties();
    const PropertyBlock* copy = BillboardOf(billboard).GetCustomProperties();
    ASSERT_NE(master, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(master->GetEntryCount(), 16u) << "the master keeps the full layout";
    EXPECT_EQ(copy->GetEntryCount(), 4u);
    EXPECT_EQ(copy->GetHash(), PropertyBlock::GetEmptyHash()) << "a billboard copy keeps the empty hash";
    EXPECT_EQ(billboard.GetLastWindUpdate(), -1.0f) << "only the master keeps the update time";
    EXPECT_GE(mesh.GetLastWindUpdate(), 0.0f);
    const std::initializer_list<int> layout = {SpeedTreeWind::kWindVector, SpeedTreeWind::kWindGlobal,
                                               SpeedTreeWind::kWindBranchAdherences};
    std::vector<float> expected = WindValues(*master, layout);
    expected[5] = 0.0f;
    EXPECT_EQ(WindValues(*copy, layout), expected);
    EXPECT_EQ(expected[0], 1.0f);
    EXPECT_EQ(BillboardOf(billboard).GetWindPhase(), mesh.GetWindPhases().phases[0]);
}
