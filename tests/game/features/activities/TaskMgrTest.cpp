// The task manager's point tiers (kept with window 88's tests, beside the task grid's cache):
// tiers from tier table 6 up to the first of target 0 with their reward items, and the page of
// four the points reach, lowered to the tiers there are and moved back to the first unclaimed
// tier; a page never starts past the last tier and positions past the values read 0; the task
// lists in task order, the points, the counter keys and loads, the done-task reports and the
// once-a-day 4/17 with its reply, forgotten at logout.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/TaskTables.h"
#include "game/net/Packet.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/session/SessionResetList.h"
#include "game/features/tasks/TaskEntry.h"
#include "game/features/tasks/TaskMgr.h"
#include "game/features/tasks/TierEntry.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Task `id` of schedule kind `kind` measured by the player's flag `p0` (condition type 1) or a
// server counter (type 16: width p0, key p1, target p2), worth `points`, open from level
// `level`.
TaskTableRow DailyTask(uint16_t id, uint8_t kind, uint8_t type, uint32_t p0, uint32_t p1 = 0, uint8_t points = 0,
                     uint16_t level = 0)
{
    TaskTableRow row{};
    row.taskId = id;
    row.scheduleKind = kind;
    row.conditionType = type;
    row.params[0] = p0;
    row.params[1] = p1;
    row.params[2] = 1;
    row.value6 = level;
    row.value9 = points;
    row.doneFlag = static_cast<uint16_t>(600 + id);
    return row;
}

void StoreDailyTasks(const std::vector<TaskTableRow>& rows)
{
    auto* array = System::ArrayOf<TaskTableRow>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        array->At(static_cast<int32_t>(i)) = rows[i];
    TaskTables::get_Instance()->StoreTasks(array);
}

std::vector<uint16_t> TaskIds(TaskList* tasks)
{
    std::vector<uint16_t> ids;
    for (int32_t i = 0; i < tasks->GetCount(); ++i)
        ids.push_back(tasks->Get(i)->GetId());
    return ids;
}

class TaskMgrTest : public ActivityFeatureTest
{
protected:
    TaskMgrTest()
    {
        RegisterTaskClasses();
        TaskMgr::DestroyInstance();
    }
    ~TaskMgrTest() override { TaskMgr::DestroyInstance(); }

    // Tier table 6 of `count` tiers (target 100 x (i + 1), claim flag 500 + i, all claimed but
    // the ones listed), then a tier of target 0 and one more.
    static void StoreTiers(int32_t count, const std::vector<int32_t>& unclaimed = {})
    {
        auto* links = System::ArrayOf<LinkRow>::New(1);
        links->At(0).key = TaskMgr::kTierTable;
        links->At(0).items = System::ArrayOf<LinkItem>::New(count + 2);
        for (int32_t i = 0; i < count; ++i)
        {
            links->At(0).items->At(i) =
                LinkItem{static_cast<uint32_t>(100 * (i + 1)), 900u, 40, static_cast<uint16_t>(500 + i)};
            PlayerDataMgr::get_Instance()->SetFlag(500 + i, true);
        }
        for (int32_t i : unclaimed)
            PlayerDataMgr::get_Instance()->SetFlag(500 + i, false);
        links->At(0).items->At(count + 1) = LinkItem{100, 900, 40, 1};
        ActivityTables::get_Instance()->StoreLinkRows(links);
    }

    static std::vector<int32_t> Shown(System::ArrayOf<TierEntry*>* page)
    {
        std::vector<int32_t> indices;
        for (int32_t i = 0; i < page->GetLength(); ++i)
            indices.push_back(page->At(i) == nullptr ? -1 : page->At(i)->GetIndex());
        return indices;
    }
};
} // namespace

TEST_F(TaskMgrTest, PointsPickThePageWithinTheTiers)
{
    struct Case
    {
        const char* what;
        int32_t tiers;
        std::vector<int32_t> unclaimed;
        uint16_t points;
        int32_t page;
        std::vector<int32_t> shown;
    };
    const Case cases[] = {
        {"no points", 12, {}, 0, 0, {0, 1, 2, 3}},
        {"99", 12, {}, 99, 0, {0, 1, 2, 3}},
        {"199", 12, {}, 199, 0, {0, 1, 2, 3}},
        {"200", 12, {}, 200, 1, {4, 5, 6, 7}},
        {"350", 12, {}, 350, 2, {8, 9, 10, 11}},
        {"ten tiers, 1000 points", 10, {}, 1000, 2, {8, 9, -1, -1}},
        {"ten tiers, tier 1 unclaimed", 10, {1}, 1000, 0, {0, 1, 2, 3}},
        {"an unclaimed tier on page 1", 12, {5}, 350, 1, {4, 5, 6, 7}},
        {"eight tiers: page 2 would be empty", 8, {}, 1000, 1, {4, 5, 6, 7}},
        {"no tiers", 0, {}, 900, 0, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases)
    {
        PlayerDataMgr::DestroyInstance();
        StoreTiers(c.tiers, c.unclaimed);
        TaskMgr* tasks = TaskMgr::get_Instance();
        EXPECT_EQ(Shown(tasks->GetTierPageFor(c.points)), c.shown) << c.what;
        EXPECT_EQ(tasks->GetTierPage(), c.page) << c.what;
        EXPECT_EQ(tasks->GetPageBase(), c.page * 100) << c.what;
        EXPECT_EQ(tasks->GetTierCount(), c.tiers) << c.what << ": the list ends at the first target 0";
    }
}

TEST_F(TaskMgrTest, TiersCarryTheirRewardsTitlesAndValues)
{
    auto* records = System::ArrayOf<RewardRecord>::New(1);
    records->At(0).id = 40;
    records->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(4);
    records->At(0).entries->At(1) = QuestRewardEntry{7, 30u, 0};
    records->At(0).entries->At(3) = QuestRewardEntry{9, 2u, 0};
    DataMgr::get_Instance()->StoreRewardRecords(records);
    StoreTiers(14, {13});
    TaskMgr* tasks = TaskMgr::get_Instance();
    tasks->RebuildTiers();
    TierEntry* tier = tasks->GetTier(13);
    ASSERT_NE(tier, nullptr);
    ASSERT_EQ(tier->GetRewards()->GetLength(), 2) << "the package's items with an id, in order";
    EXPECT_EQ(tier->GetRewards()->At(0), (RewardEntry{7, 30}));
    EXPECT_EQ(tier->GetRewards()->At(1), (RewardEntry{9, 2}));
    EXPECT_EQ(tier->GetTarget(), 1400u);
    EXPECT_EQ(tier->GetKind(), 7);
    EXPECT_FALSE(tier->IsClaimed());
    EXPECT_TRUE(tasks->GetTier(12)->IsClaimed());
    EXPECT_EQ(System::String::ToUtf8(tier->GetTitle()), "#110040");
    tasks->SetTierValue(11, 25);
    EXPECT_EQ(tasks->GetTier(11)->GetProgressValue(), 25u);
    EXPECT_EQ(tier->GetProgressValue(), 0u) << "tier 13 has no value of its own (12 values)";
    EXPECT_EQ(tasks->GetTier(14), nullptr);
}

namespace
{
class TaskListTest : public TaskMgrTest
{
protected:
    TaskListTest()
    {
        TaskTables::DestroyInstance();
        DataMgr::get_Instance()->SetServerTime(System::DateTime::Create(2024, 3, 4, 12, 0).ToOADate());
        SetLevel(10);
    }
    ~TaskListTest() override { TaskTables::DestroyInstance(); }
};
} // namespace

// The current list holds the table's rows of kind 1 and the server's tasks: not done before
// done; then the schedule kind's weight (kind 3 weighs 1, 2 without windows 2, 1 weighs 6, others
// 7); then the larger id. Rows above the player's level are left out. The second and third lists
// are the rows of kinds 10 and 20 in table order, done or not, above the level or not; their
// tasks give the points no share.
TEST_F(TaskListTest, TheCurrentListSortsVisibleTasksAndTheirDonePointsAddUp)
{
    PlayerDataMgr::get_Instance()->SetFlag(41, true);
    PlayerDataMgr::get_Instance()->SetFlag(42, true);
    const std::vector<TaskTableRow> named = {DailyTask(3, 3, 1, 40), DailyTask(4, 2, 1, 40), DailyTask(6, 9, 1, 42, 0, 30)};
    StoreDailyTasks({DailyTask(7, 1, 1, 40, 0, 5), DailyTask(21, 20, 1, 41, 0, 40), DailyTask(9, 1, 1, 40, 0, 6), named[0],
                     DailyTask(12, 10, 1, 41, 0, 40), named[1], DailyTask(5, 1, 1, 41, 0, 20), named[2],
                     DailyTask(11, 10, 1, 40, 0, 40, 50), DailyTask(8, 1, 1, 40, 0, 99, 11)});
    TaskMgr* tasks = TaskMgr::get_Instance();
    EXPECT_EQ(TaskIds(tasks->BuildCurrentTasks()), (std::vector<uint16_t>{9, 7, 5})) << "kind 1 only before the server's";
    tasks->OnTaskData(named.data(), static_cast<int32_t>(named.size()));
    EXPECT_EQ(TaskIds(tasks->BuildCurrentTasks()), (std::vector<uint16_t>{3, 4, 9, 7, 5, 6}));
    EXPECT_EQ(tasks->GetTotalPoints(), 50) << "the done tasks 5 and 6";
    EXPECT_EQ(TaskIds(tasks->BuildTasksB()), (std::vector<uint16_t>{12, 11}));
    EXPECT_EQ(TaskIds(tasks->BuildTasksC()), (std::vector<uint16_t>{21}));
    struct Case
    {
        uint8_t kind;
        int32_t weight;
    };
    for (const Case& c : {Case{1, 6}, Case{2, 2}, Case{3, 1}, Case{4, 5}, Case{5, 3}, Case{6, 4}, Case{0, 7}, Case{7, 7}})
        EXPECT_EQ(TaskMgr::GetTierWeight(c.kind), c.weight) << int(c.kind);
}

// Counter tasks name their keys once per width; with no keys of a width its group counts as
// loaded, but while some group waits only its answer reports the done tasks (4/18 per task whose
// flag is unset).
TEST_F(TaskListTest, CounterKeysLoadByWidthAndAnsweredCountersReportTheDoneTasks)
{
    StoreDailyTasks({DailyTask(1, 1, 16, 1, 0x0105), DailyTask(2, 1, 16, 1, 5), DailyTask(3, 1, 16, 3, 9), DailyTask(4, 1, 16, 7, 2),
                DailyTask(5, 1, 1, 0)});
    TaskMgr* tasks = TaskMgr::get_Instance();
    tasks->RebuildCounterKeys();
    EXPECT_EQ(tasks->GetCounterKeys(0)->GetLength(), 1) << "key 5 (low byte) once";
    EXPECT_EQ(tasks->GetCounterKeys(0)->At(0), 5);
    EXPECT_EQ(tasks->GetCounterKeys(1)->GetLength(), 0);
    EXPECT_EQ(tasks->GetCounterKeys(2)->At(0), 9);
    tasks->LoadCounters();
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/106: 01 05");
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/119: 01 09");
    EXPECT_FALSE(tasks->AllKeysLoaded());

    tasks->OnLongCounters(false, nullptr);
    EXPECT_FALSE(tasks->AllKeysLoaded()) << "a failed answer leaves its group";
    PlayerDataMgr::get_Instance()->SetFlag(603, true);
    auto* longs = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, IntVarEntry>>();
    longs->Add(9, IntVarEntry{9, 4});
    tasks->OnLongCounters(true, longs);
    auto* bytes = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>>();
    bytes->Add(5, PairVarEntry{5, 1, 0});
    tasks->OnByteCounters(true, bytes);
    EXPECT_TRUE(tasks->AllKeysLoaded());
    uint32_t value = 0;
    EXPECT_TRUE(tasks->TryGetCounter(32, 9, value));
    EXPECT_EQ(value, 4u);
    // The last answer reported the done tasks, larger ids first: 1 and 2 by counter 8/5; task 3
    // is done by counter 32/9 but its flag 603 is held; task 4's width names no counter and task
    // 5's flag is not set.
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/18: 02 00");
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/18: 01 00");
    tasks->RequestTaskData(nullptr);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/17:") << "nothing else was reported";
}

// 4/17 goes out the first time and again once the day of month changed at 06:00 or later; in
// between only the counters reload. Its reply names tasks by id; ids without a row are left out,
// a count past the body stops at its end, and a named task the table lists is not listed twice.
TEST_F(TaskListTest, TheTaskDataRequestGoesOutOnceAGameDayAndItsReplyAddsTheNamedTasks)
{
    StoreDailyTasks({DailyTask(1, 1, 16, 2, 3), DailyTask(2, 1, 1, 0)});
    TaskMgr* tasks = TaskMgr::get_Instance();
    tasks->RebuildCounterKeys();
    DataMgr* data = DataMgr::get_Instance();
    data->SetServerTime(System::DateTime::Create(2024, 3, 4, 23, 0).ToOADate());
    tasks->RequestTaskData(nullptr);
    EXPECT_EQ(tasks->GetLastRequestDay(), 4);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/17:");
    data->SetServerTime(System::DateTime::Create(2024, 3, 5, 5, 0).ToOADate());
    tasks->RequestTaskData(nullptr);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/114: 01 03") << "05:00: the counters only";
    data->SetServerTime(System::DateTime::Create(2024, 3, 5, 6, 0).ToOADate());
    tasks->RequestTaskData(nullptr);
    EXPECT_EQ(tasks->GetLastRequestDay(), 5);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/17:");

    Packet packet{};
    packet.body = PacketReader{0, 8, NetTest::ManagedBytes({4, 2, 0, 77, 0, 1, 0, 2})};
    TaskMgr::OnTaskDataMessage(packet);
    EXPECT_EQ(tasks->GetServerTaskCount(), 2) << "ids 2 and 1; 77 has no row; the fourth id is past the body";
    EXPECT_EQ(TaskIds(tasks->BuildCurrentTasks()), (std::vector<uint16_t>{2, 1}))
        << "the named tasks are rows the table lists already: each listed once";
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/114: 01 03") << "the counters of the tasks named";

    // The logout's reset forgets the player's tasks and day: the next login asks again.
    int32_t count = 0;
    const SessionResetStep* steps = GetSessionResetSteps(count);
    const SessionResetStep* reset = std::find_if(steps, steps + count, [](const SessionResetStep& step) {
        return std::string(step.name) == "TaskMgr::Reset";
    });
    ASSERT_NE(reset, steps + count);
    reset->run();
    EXPECT_EQ(tasks->GetServerTaskCount(), 0);
    tasks->RequestTaskData(nullptr);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/17:");
}
