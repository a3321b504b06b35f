// The task grid's condition value cache: the keys of each source, the remote value asked for at
// every call until it is stored, server counters queued once and filled by their replies, and
// replies that name no pending id; the task grid's task states, column order and claims, its
// grids built from a stage entry's rules and tiers, the rows' statuses, the notices, the load's
// order, and the claim replies of group 15 (also against the scripted world).
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/tasks/ConditionValueCache.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "tests/game/data/UnitLevelFixture.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
using System::Collections::Generic::Dictionary;

class ConditionValueCacheTest : public ActivityFeatureTest
{
protected:
    ConditionValueCacheTest()
    {
        RegisterConditionValueCacheClasses();
        cache = Keep(Runtime::New<ConditionValueCache>());
    }

    ConditionValueCache* cache = nullptr;
};

TEST_F(ConditionValueCacheTest, ValuesAreStoredUnderTheirKeys)
{
    SetLevel(42);
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x04); // flag 3
    // Kind 14 reads the same flag table as kind 1, not the second flag set.
    auto* second = System::ArrayOf<uint8_t>::New(1);
    second->At(0) = 0x08; // flag 4 of the second set only
    PlayerDataMgr::get_Instance()->SetFlagSet2(second);
    struct Case
    {
        int32_t kind;
        int32_t param;
        int32_t key;
        int32_t value;
    };
    for (const Case& c : {Case{1, 3, 301, 1}, Case{1, 4, 401, 0}, Case{6, 9, 6, 42}, Case{7, 2, 207, 0},
                         Case{14, 3, 314, 1}, Case{14, 4, 414, 0}})
    {
        const ConditionValue value = cache->GetValue(c.kind, c.param);
        EXPECT_EQ(value.status, c.kind);
        EXPECT_EQ(value.value, c.value) << c.kind << "/" << c.param;
        ConditionValue stored{};
        ASSERT_TRUE(cache->TryGet(c.key, stored)) << c.key;
        EXPECT_EQ(stored.value, c.value);
    }
    // A count is measured only when refreshed; never refreshed it reads zeroed.
    EXPECT_EQ(cache->GetCount(19, 4, false).status, 0);
    ConditionValueCache::SetCountSource([](int32_t kind, int32_t param) { return kind * 10 + param; });
    EXPECT_EQ(cache->GetCount(19, 4, true).value, 194);
    EXPECT_EQ(cache->GetCount(20, 4, true).value, 0);
    // Kind 21 counts the units (not the main one) of at least the param's level, kind 18 those
    // whose character grade is at least the param, source or not.
    StoreUnitLevels({80, 30, 12, 45});
    StoreUnitCharacters({{9, 0}, {2, 0}, {5, 0}, {3, 0}});
    EXPECT_EQ(cache->GetCount(21, 30, true).value, 2);
    EXPECT_EQ(cache->GetCount(18, 3, true).value, 2) << "grades 5 and 3; the main unit's 9 never counts";
    EXPECT_EQ(cache->GetCount(18, 6, true).value, 0);
    EXPECT_EQ(cache->GetCount(18, 256, true).value, 0) << "past a byte, not grade 0 or more";
    ConditionValueCache::SetCountSource(nullptr);
    EXPECT_EQ(cache->GetCount(19, 4, false).value, 194);
    EXPECT_EQ(cache->GetCount(21, 46, true).value, 0);
    EXPECT_EQ(cache->GetCount(21, 12, true).value, 3);
    PlayerDataMgr::DestroyInstance();
}

TEST_F(ConditionValueCacheTest, RemoteValueIsAskedForUntilStored)
{
    for (int32_t call = 0; call < 2; ++call)
    {
        const ConditionValue value = cache->GetValue(10, 0);
        EXPECT_EQ(value.status, ConditionValue::kNotLoaded);
        EXPECT_EQ(NetTest::NextSentFrame(server), "15/101: 02 12 00");
    }
    cache->Set(ConditionValueCache::kRemoteKey, ConditionValue{10, 77});
    EXPECT_EQ(cache->GetValue(10, 0).value, 77);
}

TEST_F(ConditionValueCacheTest, FetchedCountersQueueOnceAndFillFromTheirReply)
{
    EXPECT_EQ(cache->GetFetched(16, 2, 7, true).status, ConditionValue::kNotLoaded);
    cache->GetFetched(16, 2, 7, true);
    EXPECT_EQ(cache->GetPendingCount(), 1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/114: 01 07");

    // A reply naming no pending id stores and fetches nothing.
    auto* other = Runtime::New<Dictionary<uint8_t, ShortVarEntry>>();
    other->Set(8, ShortVarEntry{8, 5});
    cache->OnFetchReply2(true, other);
    EXPECT_TRUE(cache->HasPending());
    EXPECT_EQ(cache->GetFetched(16, 2, 7, false).status, ConditionValue::kNotLoaded);

    auto* replies = Runtime::New<Dictionary<uint8_t, ShortVarEntry>>();
    replies->Set(7, ShortVarEntry{7, 1234});
    cache->OnFetchReply2(false, replies);
    EXPECT_TRUE(cache->HasPending());
    cache->OnFetchReply2(true, replies);
    EXPECT_FALSE(cache->HasPending());
    const ConditionValue value = cache->GetFetched(16, 2, 7, false);
    EXPECT_EQ(value.status, 7);
    EXPECT_EQ(value.value, 1234);
    // Other kinds read the value stored under the kind itself.
    EXPECT_EQ(cache->GetFetched(5, 2, 7, false).status, 0);
}
} // namespace

namespace
{
class TaskGridMgrTest : public ConditionValueCacheTest
{
protected:
    TaskGridMgrTest()
    {
        RegisterTaskGridClasses();
        TaskGridMgr::DestroyInstance();
    }
    ~TaskGridMgrTest() override { TaskGridMgr::DestroyInstance(); }

    static GridTask Task(uint8_t kind, int32_t target, uint16_t claimId = 0)
    {
        GridTask task = GridTask::Empty();
        task.kind = kind;
        task.key = 2210;
        task.claimId = claimId;
        task.values->At(1) = target;
        return task;
    }
};

TEST_F(TaskGridMgrTest, ColumnOrderIsClaimableThenInProgressThenClaimed)
{
    struct Case
    {
        std::vector<int32_t> states;
        std::vector<int32_t> order;
    };
    for (const Case& c : {Case{{2, 1, 0}, {1, 2, 0}}, Case{{0, 2, 1, -1, 1, 2}, {2, 4, 0, 3, 1, 5}}, Case{{}, {}}})
    {
        std::vector<int32_t> order(c.states.size(), -1);
        TaskGridMgr::OrderStatuses(c.states.data(), static_cast<int32_t>(c.states.size()), order.data());
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(TaskGridMgrTest, RemoteValueTasksAreClaimableUpToTheirTarget)
{
    TaskGridMgr* grid = TaskGridMgr::get_Instance();
    GridTask task = Task(10, 5);
    grid->EvaluateTask(task, false);
    EXPECT_EQ(task.state, GridTask::kNotLoaded);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/101: 02 12 00");
    struct Case
    {
        uint16_t value;
        int32_t state;
    };
    for (const Case& c : {Case{3, 1}, Case{5, 1}, Case{6, 0}, Case{0, 0}})
    {
        grid->StoreRemoteValue(18, c.value);
        grid->EvaluateTask(task, false);
        EXPECT_EQ(task.state, c.state) << c.value;
        EXPECT_EQ(task.values->At(0), c.value);
    }
    // A claimed task is claimed whatever its value; no key: no task.
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x01);
    GridTask claimed = Task(6, 1000, 1);
    grid->EvaluateTask(claimed, false);
    EXPECT_EQ(claimed.state, GridTask::kClaimed);
    GridTask none = Task(6, 0);
    none.key = 0;
    grid->EvaluateTask(none, false);
    EXPECT_EQ(none.state, GridTask::kNoTask);
}

TEST_F(TaskGridMgrTest, ClaimSendsTheKeyPartsOncePerWait)
{
    TaskGridMgr* grid = TaskGridMgr::get_Instance();
    grid->OnTaskButton(22135);
    EXPECT_EQ(grid->GetPendingClaimKey(), 2213);
    grid->OnTaskButton(22145);
    grid->ClearPending();
    grid->OnTaskButton(65020);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 16 00 01 01 03");
    EXPECT_EQ(grid->GetPendingClaimKey(), 0);
}

// What the grids' hooks saw: the notices' states and window 90's refreshes.
struct GridScreen
{
    static std::map<TaskGridNotice, bool>& Notices()
    {
        static std::map<TaskGridNotice, bool> notices;
        return notices;
    }
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    static bool& Visible()
    {
        static bool visible = false;
        return visible;
    }
    static void Install()
    {
        Visible() = false;
        Notices().clear();
        Calls().clear();
        TaskGridView view;
        view.isGridOpen = [] { return true; };
        view.isWindowAlive = [] { return true; };
        view.isWindowVisible = [] { return Visible(); };
        view.prepareWindow = [] { Calls().push_back("prepare"); };
        view.refreshDots = [] { Calls().push_back("dots"); };
        view.refreshList = [](int32_t line) { Calls().push_back("list " + std::to_string(line)); };
        view.isNoticeActive = [](TaskGridNotice notice) { return Notices()[notice]; };
        view.setNoticeActive = [](TaskGridNotice notice, bool active) { Notices()[notice] = active; };
        view.isButtonEnabled = [](int32_t button) { return button == 12; };
        TaskGridMgr::InstallView(view);
    }
};

class TaskGridBuildTest : public TaskGridMgrTest
{
protected:
    TaskGridBuildTest() { GridScreen::Install(); }
    ~TaskGridBuildTest() override { TaskGridMgr::ClearView(); }

    struct Def
    {
        uint8_t key;
        uint16_t id;
        uint16_t linkId;
        std::vector<uint32_t> amounts;
    };

    // The definitions and their link rows (tiers: target, text, reward package, claim flag).
    static void StoreTables(const std::vector<Def>& defs, const std::vector<std::pair<uint16_t, std::vector<LinkItem>>>& links)
    {
        auto* rows = System::ArrayOf<ActivityDef>::New(static_cast<int32_t>(defs.size()));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
        {
            rows->At(i).Init(0);
            rows->At(i).key = defs[i].key;
            rows->At(i).id = defs[i].id;
            rows->At(i).linkId = defs[i].linkId;
            for (size_t a = 0; a < defs[i].amounts.size(); ++a)
                rows->At(i).amounts->At(static_cast<int32_t>(a)) = defs[i].amounts[a];
        }
        ActivityTables::get_Instance()->StoreActivityDefs(rows);
        auto* linkRows = System::ArrayOf<LinkRow>::New(static_cast<int32_t>(links.size()));
        for (int32_t i = 0; i < linkRows->GetLength(); ++i)
        {
            linkRows->At(i).key = links[i].first;
            linkRows->At(i).items = System::ArrayOf<LinkItem>::New(static_cast<int32_t>(links[i].second.size()));
            for (size_t j = 0; j < links[i].second.size(); ++j)
                linkRows->At(i).items->At(static_cast<int32_t>(j)) = links[i].second[j];
        }
        ActivityTables::get_Instance()->StoreLinkRows(linkRows);
    }

    // Stage entry 22 (counter 7, rows of rules 23 and 24): its own tiers (packages 5, none, 6);
    // rule 23's column 0 measures the level (targets 1 claimed by flag 3, 5, 10), column 1 too
    // (target 100); rule 24 has one tier. The stage reached is 1: only row 0 is evaluated.
    ActivityEntry* StageEntry()
    {
        std::vector<LinkItem> row0(31);
        row0[0] = LinkItem{1, 0, 40, 3};
        row0[1] = LinkItem{5, 0, 41, 4};
        row0[2] = LinkItem{10, 0, 42, 0};
        row0[9].captionText = 900;
        row0[10] = LinkItem{100, 0, 43, 0};
        row0[19].captionText = 1900;
        row0[30].captionText = 3000;
        StoreTables({{1, 22, 80, {7, 0, 0, 23, 24}}, {2, 23, 81, {6, 0, 0, 6, 0, 0}}, {3, 24, 82, {6}}},
                    {{80, {LinkItem{3, 0, 5, 0}, LinkItem{4, 0, 0, 0}, LinkItem{5, 0, 6, 0}}}, {81, row0}, {82, {LinkItem{1, 0, 44, 0}}}});
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        data.value = 1;
        return Keep(ActivityEntry::New(22, data));
    }
};

TEST_F(TaskGridBuildTest, AStageEntryFillsTheCellsAndRowsListClaimableThenInProgressThenClaimed)
{
    SetLevel(7);
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x04); // flag 3: tier 0 claimed
    PlayerDataMgr::get_Instance()->SetCounter(7, 9 << 16);
    TaskGridMgr* grid = TaskGridMgr::get_Instance();
    ActivityEntry* stage = StageEntry();
    grid->OpenGrid(22);
    EXPECT_EQ(grid->GetCurrentGrid(), 22);
    EXPECT_FALSE(grid->IsBusy()) << "an entry answered at once ends the load";
    grid->OnGridEntry(true, stage);

    EXPECT_EQ(grid->GetStageInfo().entryId, 22);
    EXPECT_EQ(grid->GetStageInfo().tierRowId, 80);
    EXPECT_EQ(grid->GetStageInfo().ruleIds->At(1), 24u);
    System::ArrayOf<GridTask>* own = grid->GetEntryTasks();
    ASSERT_EQ(own->GetLength(), 2);
    EXPECT_EQ(own->At(0).key, 2200);
    EXPECT_EQ(own->At(1).key, 2202);
    EXPECT_EQ(own->At(1).values->At(0), 9) << "the counter's value half";
    EXPECT_EQ(own->At(1).rewardPackageId, 6);

    struct Cell
    {
        int32_t row;
        int32_t column;
        int32_t count;
    };
    for (const Cell& c : {Cell{0, 0, 3}, Cell{0, 1, 1}, Cell{0, 2, 0}, Cell{1, 0, 1}, Cell{5, 0, 0}, Cell{0, -1, 0}})
        EXPECT_EQ(grid->GetCellCount(c.row, c.column), c.count) << c.row << "," << c.column;
    EXPECT_EQ(grid->GetTask(0, 0, 2).values->At(1), 10);
    EXPECT_EQ(grid->GetTask(0, 1, 0).key, 2310);
    EXPECT_EQ(grid->GetTask(1, 0, 0).key, 2400);
    EXPECT_EQ(grid->FindTask(2301).values->At(1), 5);
    EXPECT_EQ(grid->FindTask(2399).key, 0) << "absent: the zeroed task";
    ASSERT_NE(grid->GetRowTargets(0), nullptr);
    EXPECT_EQ(grid->GetRowTargets(0)->At(2), 3000u);
    EXPECT_EQ(grid->GetRowTargets(1)->At(0), 0u);

    // Row 0 was built for the notice: claimed 2300, claimable 2301, in progress 2302.
    System::ArrayOf<TaskStatus>* statuses = grid->GetRowStatuses(0);
    ASSERT_NE(statuses, nullptr);
    std::vector<std::pair<uint16_t, int>> shown;
    for (int32_t i : {0, 1, 2, 3, 10, 11})
        shown.emplace_back(statuses->At(i).key, statuses->At(i).claimable);
    EXPECT_EQ(shown, (std::vector<std::pair<uint16_t, int>>{{2301, 1}, {2302, 0}, {2300, 0}, {0, 0}, {2310, 0}, {0, 0}}));
    EXPECT_EQ(grid->FindTask(2300).state, GridTask::kClaimed);
    EXPECT_TRUE(GridScreen::Notices()[TaskGridNotice::MarkerA]);
    EXPECT_TRUE(GridScreen::Notices()[TaskGridNotice::Button11]);
    grid->BuildRow(22, 1);
    EXPECT_EQ(grid->GetRowStatuses(1)->At(0).key, 0) << "row 1 lies past the stage reached";
    EXPECT_FALSE(grid->RowHasClaimable(22, 1));

    grid->OnTaskButton(23011);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 17 00 00 01 01");
    grid->OnClaimReply(true);
    EXPECT_EQ(grid->FindTask(2301).state, GridTask::kClaimed);
    EXPECT_EQ(grid->GetPendingClaimKey(), 0);
    EXPECT_EQ(GridScreen::Calls(), (std::vector<std::string>{"dots", "list 0"}));
    grid->UpdateGridNotice(22);
    EXPECT_TRUE(TaskGridMgr::IsMarkerAActive()) << "measured again: claimable until its flag is set";
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x0C); // the server sets flag 4
    grid->UpdateGridNotice(22);
    EXPECT_FALSE(TaskGridMgr::IsMarkerAActive()) << "nothing claimable is left";
    grid->ClaimFinalReward();
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 16 00");

    grid->Reset();
    EXPECT_EQ(grid->GetStageInfo().entryId, 0);
    EXPECT_EQ(grid->GetStageInfo().ruleIds->At(0), 0u);
    EXPECT_EQ(grid->GetRowTargets(0), nullptr);
    EXPECT_EQ(grid->GetEntryTasks()->GetLength(), 0);
}

// Loading both grids asks for entry 22, then 65 (each answered at once here); a failed answer
// clears the stage and turns the grid's button notice off; a closed feature asks for nothing.
TEST_F(TaskGridBuildTest, BothGridsLoadInTurnAndAFailedEntryTurnsItsNoticeOff)
{
    TaskGridMgr* grid = TaskGridMgr::get_Instance();
    grid->RequestBoth();
    EXPECT_EQ(grid->GetCurrentGrid(), 65);
    EXPECT_FALSE(grid->IsBusy());
    EXPECT_TRUE(GridScreen::Notices()[TaskGridNotice::Button11]);
    EXPECT_FALSE(GridScreen::Notices()[TaskGridNotice::Button33]) << "button 34 is not enabled";

    grid->OnGridEntry(true, StageEntry());
    grid->OnGridEntry(false, nullptr);
    EXPECT_EQ(grid->GetStageInfo().entryId, 0);
    EXPECT_FALSE(GridScreen::Notices()[TaskGridNotice::Button33]);

    grid->PrepareWindow();
    EXPECT_EQ(GridScreen::Calls(), (std::vector<std::string>{"prepare"}));

    TaskGridMgr::ClearView();
    grid->Reset();
    grid->RequestGrid(true);
    EXPECT_EQ(grid->GetCurrentGrid(), 0) << "the grid feature is closed";
    EXPECT_FALSE(TaskGridMgr::IsMarkerAActive());
}

// The accepted 15/4 values reach the grids as the reply's value names them: a stage claim (22,
// 65) refreshes window 90's list, a task claim (its row's stage key, 23-27 and 66-70) marks the
// pending task claimed; others leave the grids alone. A task reply with no claim pending stores
// nothing (key 0 would land as an empty task in the first cell).
TEST_F(TaskGridBuildTest, AcceptedClaimValuesReachTheGridsTheyName)
{
    InstallRequestResultFollowers();
    struct Case
    {
        uint16_t value;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> list = {"list 0"};
    const std::vector<std::string> task = {"dots", "list 0"};
    for (const Case& c : {Case{21, none}, Case{22, list}, Case{23, task}, Case{27, task}, Case{28, none}, Case{64, none},
                          Case{65, list}, Case{66, task}, Case{70, task}, Case{71, none}})
    {
        GridScreen::Calls().clear();
        Packet packet = HandlerPacket(15, 4, FrameWriter().PutByte(1).PutUInt16(c.value).Body());
        ActivityHandlers::OnClaimResult(packet);
        EXPECT_EQ(GridScreen::Calls(), c.calls) << c.value;
    }
    EXPECT_EQ(TaskGridMgr::get_Instance()->GetCellCount(0, 0), 0) << "no task stored under key 0";
}

// Against the scripted world: task 2301's claim goes out as 15/4 value 23, the world accepts it
// and the reply marks the task claimed; a refused claim (row 24's value, not running in the
// world) clears the pending claim while window 90 is visible, so the next claim can go.
TEST_F(TaskGridBuildTest, TheScriptedWorldsClaimReplyReachesTheGrid)
{
    InstallRequestResultFollowers();
    LoopbackGameWorld world(server, GameWorldConfig{});
    std::vector<LoopbackGameWorld::WorldActivity> activities = LoopbackGameWorld::DefaultActivities();
    activities.push_back({23, 1, 1, LoopbackGameWorld::kServerTime - 1.0, LoopbackGameWorld::kServerTime + 60.0});
    world.SetActivities(activities);
    SetLevel(7);
    TaskGridMgr* grid = TaskGridMgr::get_Instance();
    grid->OpenGrid(22);
    grid->OnGridEntry(true, StageEntry());
    ASSERT_EQ(grid->FindTask(2301).state, GridTask::kClaimable);
    GridScreen::Calls().clear();

    grid->OnTaskButton(23011);
    ASSERT_TRUE(NetTest::PumpUntil([grid] { return grid->GetPendingClaimKey() == 0; }, 2000));
    EXPECT_EQ(grid->FindTask(2301).state, GridTask::kClaimed);
    EXPECT_EQ(GridScreen::Calls(), (std::vector<std::string>{"dots", "list 0"}));

    GridScreen::Visible() = true;
    grid->OnTaskButton(24001);
    ASSERT_TRUE(NetTest::PumpUntil([] { return !Tips().empty(); }, 2000));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#38258"}));
    EXPECT_EQ(grid->GetPendingClaimKey(), 0) << "refused while window 90 is shown";
    const std::vector<std::string> log = world.GetLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "15/4 claim 23 (3 bytes): result 1"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "15/4 claim 24 (3 bytes): result 3"), log.end());
}

// Hidden, a refused claim stays pending: the window's preparation clears it when it next opens.
TEST_F(TaskGridBuildTest, ARefusedClaimStaysPendingWhileWindow90IsHidden)
{
    InstallRequestResultFollowers();
    TaskGridMgr* grid = TaskGridMgr::get_Instance();
    grid->OnTaskButton(23011);
    Packet packet = HandlerPacket(15, 4, FrameWriter().PutByte(3).PutUInt16(23).Body());
    ActivityHandlers::OnClaimResult(packet);
    EXPECT_EQ(grid->GetPendingClaimKey(), 2301);
    grid->PrepareWindow();
    EXPECT_EQ(grid->GetPendingClaimKey(), 0);
}
} // namespace
