// The per-map table routine with the game's list of map tables: the names it asks for, one load
// at a time, the dropped and rebuilt prop table, the graph bytes handed to the pathfinding kit,
// the held map bundle; and FindMapRow of an absent id.
#include "game/data/loading/MapTableRoutine.h"

#include "engine/scripting/api/core/Time.h"
#include "game/data/DataMgr.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/tables/MapRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/loading/FakeAssets.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/tables/TableLayouts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The name must be one that TableLayouts knows, because the layout pointer is dereferenced without
// a check.
std::vector<uint8_t> TableAsset(const char* table, int32_t rows)
{
    return TableLayouts::WriteAsset(*TableLayouts::Find(table), rows);
}

bool Held(const char* bundle)
{
    return ResUpdateMgr::GetUpdater()->IsResident(System::String::NewUtf8(bundle));
}

class MapTableRoutineTest : public SceneTest
{
protected:
    // The constructor body runs after the members are built, so path already exists when it
    // becomes the active one.
    MapTableRoutineTest() { AstarPath::set_active(&path); }
    // Runs before path itself is destroyed, so the active pointer does not outlive its object.
    ~MapTableRoutineTest() override { AstarPath::set_active(nullptr); }

    // Runs the data manager's routine for the map; the prop table is looked at after each frame.
    void Run(DataMgr* data, uint16_t mapId)
    {
        System::Collections::IEnumerator* routine = data->LoadMapTablesRoutine(mapId);
        auto* steps = dynamic_cast<MapTableRoutine*>(routine);
        // A failed ASSERT returns from Run alone; the calling test still goes on to its own
        // checks.
        ASSERT_NE(steps, nullptr);
        CoroutineMgr::StartRoutine(routine);
        heldDuring = false;
        propTableDropped = false;
        // The expected sequence makes eight requests, so it leaves this loop by the 80 frames,
        // while a ninth request would end it early.
        for (int frame = 0; frame < 80 && fakes.log.size() < 9; ++frame)
        {
            Frame();
            // Stays true once seen, because the bundle is given back before Run returns and a look
            // at the end would find nothing.
            heldDuring = heldDuring || Held(("map_" + std::to_string(mapId)).c_str());
            // A dropped table: every read makes a new empty one.
            if (fakes.Find("DataTable03_" + std::to_string(mapId)) == nullptr)
                propTableDropped = propTableDropped || data->GetDataTable03() != data->GetDataTable03();
        }
        // Gives the steps after the last request, such as the release of the map bundle, time to
        // happen before the tests look.
        for (int frame = 0; frame < 10; ++frame)
            Frame();
    }

    FakeAssets fakes;
    AstarPath path;
    bool heldDuring = false;
    bool propTableDropped = false;
};
} // namespace

TEST_F(MapTableRoutineTest, SevenTablesAndTheGraphOneAfterAnotherUnderDecimalNames)
{
    DataMgr* data = Runtime::New<DataMgr>();
    auto* maps = System::ArrayOf<MapRow>::New(1);
    std::memset(maps->Data(), 0, sizeof(MapRow));
    (*maps)[0].id = 1234;
    data->StoreMapRows(maps);
    // An empty prop table is kept before the run, so two differing reads later mean that the
    // routine dropped it, and the count of 3 that it was replaced.
    data->StoreDataTable03(System::ArrayOf<MapPropRow>::New(0));
    // Three of the eight names have an asset, each taking two frames; the other five are missing
    // and end after missingFrames, and the sequence must go on past them.
    fakes.Add("DataTable03_1234", TableAsset("DataTable03", 3), 2);
    fakes.Add("DataTable02_1234", TableAsset("DataTable02", 2), 2);
    fakes.Add("PathGraph_1234", {9, 8, 7, 6}, 2);

    Run(data, 1234);

    std::vector<std::string> names;
    for (const FakeAssetEvent& event : fakes.log)
        names.push_back(event.name);
    const std::vector<std::string> expected = {"DataTable02_1234", "DataTable03_1234", "DataTable01_1234",
                                               "DataTable20_1234", "DataTable15_1234", "DataTable43_1234",
                                               "DataTable47_1234", "PathGraph_1234"};
    EXPECT_EQ(names, expected);
    // The finish frame is asserted first because an unfinished load has -1, which would let the
    // comparison after it pass for whatever start frame. Equal frames are allowed: a load may
    // start in the frame that ended the one before.
    for (size_t i = 1; i < fakes.log.size(); ++i)
    {
        ASSERT_GE(fakes.log[i - 1].finishFrame, 0) << names[i - 1];
        EXPECT_GE(fakes.log[i].startFrame, fakes.log[i - 1].finishFrame) << names[i] << " waits for " << names[i - 1];
    }
    EXPECT_TRUE(heldDuring);
    EXPECT_FALSE(Held("map_1234"));
    EXPECT_TRUE(propTableDropped);
    ASSERT_NE(data->GetDataTable03(), nullptr);
    EXPECT_EQ(data->GetDataTable03(), data->GetDataTable03()) << "rebuilt and kept";
    EXPECT_EQ(data->GetDataTable03()->GetCount(), 3);
    EXPECT_EQ(path.get_data().GetGraphBytes(), (std::vector<uint8_t>{9, 8, 7, 6}));
    // Three assets were found but the count is 2, since the graph's bytes go to the pathfinding
    // kit and add nothing to it.
    EXPECT_EQ(data->GetLoadedTableCount(), 2.0f) << "the two present tables counted, the routine tests no count";
}

TEST_F(MapTableRoutineTest, AMapWithoutRowNamesItsCellsAfterZeroAndAMissingGraphKeepsTheGraphs)
{
    DataMgr* data = Runtime::New<DataMgr>();
    // The one row has id 5 while map 77 is run, so the row lookup gives id 0: the cell tables are
    // asked for with 0, the graph and the bundle still with 77.
    auto* maps = System::ArrayOf<MapRow>::New(1);
    std::memset(maps->Data(), 0, sizeof(MapRow));
    (*maps)[0].id = 5;
    data->StoreMapRows(maps);
    Run(data, 77);
    ASSERT_FALSE(fakes.log.empty());
    EXPECT_EQ(fakes.log[0].name, "DataTable02_0");
    EXPECT_EQ(fakes.log.back().name, "PathGraph_77");
    EXPECT_EQ(path.get_data().GetRebuildCount(), 0);
    EXPECT_FALSE(Held("map_77"));
}

TEST_F(MapTableRoutineTest, FindMapRowOfAnAbsentIdIsAllZero)
{
    DataMgr* data = Runtime::New<DataMgr>();
    auto* maps = System::ArrayOf<MapRow>::New(1);
    // The stored row is filled with a nonzero pattern, so an answer that leaked its bytes could
    // not compare equal to zero.
    std::memset(maps->Data(), 0xAB, sizeof(MapRow));
    (*maps)[0].id = 5;
    data->StoreMapRows(maps);
    const MapRow absent = data->FindMapRow(6);
    const MapRow zero{};
    EXPECT_EQ(std::memcmp(&absent, &zero, sizeof(MapRow)), 0);
    EXPECT_EQ(data->FindMapRow(5).id, 5);
}
