// The task manager's point tiers (kept with window 88's tests, beside the task grid's cache):
// tiers from tier table 6 up to the first of target 0 with their reward items, and the page of
// four the points reach, lowered to the tiers there are and moved back to the first unclaimed
// tier; a page never starts past the last tier and positions past the values read 0.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/windows/tasks/TaskMgr.h"
#include "game/windows/tasks/TierEntry.h"
#include "platform/runtime/System/String.h"
#include "tests/game/windows/activities/ActivityFeatureTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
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
