// The world's asset set stored by the world writer in a shipped bundle (fetched from a local file,
// loaded by name through the asset loads): the preload holds the terrain and the cell parts with
// their grid meshes, fields and ground slabs, a part the bundle lacks is held as missing and not
// asked again, and the asset set's loader then serves them. The same set as stored assets of the
// session demo's UI prefab bundle, with the material templates, the map's cell table and the scene's
// ground: the set builds its materials from the held templates, and the cells stand on the ground
// slabs the cell streamer builds.
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/data/DataMgr.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/tables/MapRow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "game/world/scene/SceneAssetSet.h"
#include "game/world/scene/WorldSetAssets.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/game/ui/ShippedBundleTestSupport.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/world/WorldSceneAssets.h"
#include "tools/world/WorldSetBundle.h"

#include <gtest/gtest.h>

namespace
{
class WorldSetBundleTest : public ShippedBundleTest
{
protected:
    WorldSetBundleTest()
    {
        static const bool s_Registered = [] {
            RegisterWorldSceneClasses();
            GetScriptingManager().RebuildClassTables();
            return true;
        }();
        (void)s_Registered;
        WorldSetAssets::Clear();
    }
    ~WorldSetBundleTest() override
    {
        WorldSetAssets::Clear();
        SceneAssetSet::SetAssetLoader(nullptr);
        DataMgr::get_Instance()->StoreDataTable02(System::ArrayOf<MapCellRow>::New(0));
    }

    bool RunPreload(System::ArrayOf<System::String*>* paths)
    {
        CoroutineEx* preload = CoroutineMgr::StartRoutine(WorldSetAssets::Preload(paths));
        return PumpUntil([&] { return !preload->get_IsRunning(); });
    }
};
} // namespace

TEST_F(WorldSetBundleTest, ThePreloadHoldsTheStoredSetAndTheLoaderServesIt)
{
    WorldSetSpec spec;
    spec.setId = 3;
    spec.variant = 1;
    spec.grid = 4;
    spec.parts = {{1, 200, 40, 40, 0.0f}, {2, 40, 200, 40, 1.5f}};
    spec.splats = {{90, 80, 60}};
    std::string error;
    const std::vector<uint8_t> bytes = BuildWorldSetBundle("worldset", spec, error);
    ASSERT_FALSE(bytes.empty()) << error;
    ShipBundle(bytes, "worldset");

    // The map's cell table names parts 1 and 2; the backdrop part (99) is not in the bundle.
    auto* cells = System::ArrayOf<MapCellRow>::New(2);
    cells->At(0) = MapCellRow{};
    cells->At(0).key = 101;
    cells->At(0).value3 = 1;
    cells->At(1) = MapCellRow{};
    cells->At(1).key = 102;
    cells->At(1).value3 = 2;
    DataMgr::get_Instance()->StoreDataTable02(cells);
    MapRow map{};
    map.Init(0);
    map.id = 20;
    map.value4 = 3;
    map.value5 = 1;
    System::ArrayOf<System::String*>* paths = WorldSetAssets::ScenePaths(map);
    ASSERT_EQ(paths->GetLength(), 5) << "terrain, parts 1, 2, the backdrop and the templates";
    ASSERT_TRUE(RunPreload(paths));
    EXPECT_EQ(WorldSetAssets::GetHeldCount(), 5);

    WorldSetAssets::Install();
    SceneAssetSet set;
    set.LoadAll(map, true);
    ASSERT_NE(set.GetTerrain(), nullptr);
    SceneDataAsset* flat = set.GetPart(1);
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(flat->mainMesh, nullptr);
    EXPECT_EQ(flat->mainMesh->get_vertexCount(), 25);
    // Centred on the cell's origin, where the streamer places the cell.
    EXPECT_FLOAT_EQ(flat->mainMesh->get_bounds().center.x, 0.0f);
    // The field: its material key (the fourth part of its name) is the part's place from 1.
    ASSERT_EQ(flat->subMeshes->GetLength(), 1);
    EXPECT_EQ(System::String::ToUtf8(set.GetPart(2)->subMeshes->At(0)->get_name()), "cell_field_2_2");
    // The ground slab under the whole cell, its top at height 0.
    ASSERT_EQ(flat->GetPropCount(), 1);
    EXPECT_TRUE(flat->propColliders->At(0));
    EXPECT_FLOAT_EQ(flat->propPositions->At(1) + flat->propScales->At(1) * 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(flat->propScales->At(0), 45.0f);
    ASSERT_NE(set.GetPart(2), nullptr);
    EXPECT_NE(set.GetPart(2)->mainMesh, flat->mainMesh);
    EXPECT_EQ(set.GetPart(SceneAssetSet::kBackdropPart), nullptr) << "missing in the bundle";
    EXPECT_TRUE(WorldSetAssets::IsKnown(SceneAssetSet::CellPartPath(3, SceneAssetSet::kBackdropPart)));
    // No templates in this bundle: no materials.
    EXPECT_EQ(set.GetMaterial(SceneAssetSet::kTerrainMaterialKey), nullptr);

    // A second preload asks for nothing held already.
    ASSERT_TRUE(RunPreload(paths));
    EXPECT_EQ(WorldSetAssets::GetHeldCount(), 5);
}

TEST_F(WorldSetBundleTest, TheDemoBundleCarriesTheSetItsTemplatesCellTableAndGround)
{
    std::string error;
    std::vector<uint8_t> bytes;
    {
        WorldSceneAssets world;
        ASSERT_TRUE(world.Make(DemoWorldLayout::Spec(), error)) << error;
        ASSERT_TRUE(world.AddTextAsset(DemoWorldLayout::CellTableName(), {1, 2, 3}, error)) << error;
        bytes = BuildUIAssetBundle("worldscene", UISpriteSet(), {world.GroundPrefab()}, world.StoredAssets(), error);
    }
    ASSERT_FALSE(bytes.empty()) << error;
    ShipBundle(bytes, "worldscene");

    auto* cells = System::ArrayOf<MapCellRow>::New(1);
    cells->At(0) = MapCellRow{};
    cells->At(0).key = 202;
    cells->At(0).value3 = DemoWorldLayout::kPartB;
    DataMgr::get_Instance()->StoreDataTable02(cells);
    MapRow map{};
    map.Init(0);
    map.id = DemoWorldLayout::kMapId;
    map.value4 = DemoWorldLayout::kSetId;
    map.value5 = DemoWorldLayout::kVariant;
    ASSERT_TRUE(RunPreload(WorldSetAssets::ScenePaths(map)));
    WorldSetAssets::Install();
    SceneAssetSet set;
    set.LoadAll(map, true);
    ASSERT_NE(set.GetTerrain(), nullptr);
    ASSERT_EQ(set.GetTerrain()->splats->GetLength(), 1);
    // The terrain's material from the held templates, its first splat the terrain's; each part's
    // field material (keys 1 and 2) shows the part's texture.
    NuvraEngine::Material* terrain = set.GetMaterial(SceneAssetSet::kTerrainMaterialKey);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->GetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8("_Splat1"))), set.GetTerrain()->splats->At(0));
    for (uint8_t key : {uint8_t{1}, uint8_t{2}})
    {
        NuvraEngine::Material* field = set.GetMaterial(key);
        ASSERT_NE(field, nullptr) << int(key);
        EXPECT_EQ(field->GetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8("_MainTex"))), set.GetTerrain()->partTextures->At(key - 1)) << int(key);
    }

    // The ground prefab and the cell table's text asset load by name from the same bundle.
    for (const char* name : {SceneMgr::kGroundName, "DataTable02_1"})
    {
        ObjectHolder* holder = Runtime::New<ObjectHolder>();
        CoroutineEx* load =
            CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::Object>(System::String::NewUtf8(name), holder, nullptr));
        ASSERT_TRUE(PumpUntil([&] { return !load->get_IsRunning(); })) << name;
        EXPECT_TRUE(NuvraEngine::Object::op_Implicit(holder->get_Value())) << name;
    }
}
