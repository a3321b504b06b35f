// The world's asset set stored by the world writer in a shipped bundle (fetched from a local file,
// loaded by name through the asset loads): the preload holds the terrain and the cell parts with
// their coloured grid meshes and props, a part the bundle lacks is held as missing and not asked
// again, and the asset set's loader then serves them.
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/data/DataMgr.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/tables/MapRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/world/scene/SceneAssetSet.h"
#include "game/world/scene/WorldSetAssets.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/game/ui/ShippedBundleTestSupport.h"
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
    ASSERT_EQ(paths->GetLength(), 4) << "terrain, parts 1, 2 and the backdrop";
    ASSERT_TRUE(RunPreload(paths));
    EXPECT_EQ(WorldSetAssets::GetHeldCount(), 4);

    WorldSetAssets::Install();
    SceneAssetSet set;
    set.LoadAll(map, true);
    ASSERT_NE(set.GetTerrain(), nullptr);
    SceneDataAsset* flat = set.GetPart(1);
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(flat->mainMesh, nullptr);
    EXPECT_EQ(flat->mainMesh->get_vertexCount(), 25);
    EXPECT_EQ(flat->GetPropCount(), 1);
    EXPECT_FLOAT_EQ(flat->propPositions->At(0), 22.5f);
    ASSERT_NE(set.GetPart(2), nullptr);
    EXPECT_NE(set.GetPart(2)->mainMesh, flat->mainMesh);
    EXPECT_EQ(set.GetPart(SceneAssetSet::kBackdropPart), nullptr) << "missing in the bundle";
    EXPECT_TRUE(WorldSetAssets::IsKnown(SceneAssetSet::CellPartPath(3, SceneAssetSet::kBackdropPart)));

    // A second preload asks for nothing held already.
    ASSERT_TRUE(RunPreload(paths));
    EXPECT_EQ(WorldSetAssets::GetHeldCount(), 4);
}
