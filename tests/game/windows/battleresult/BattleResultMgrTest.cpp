// The battle result's rewards: the totalled kinds, kind 0 and zero amounts dropped, totals that
// stop at the largest value, unknown kinds skipped, the stage grade for grade 0, the shown
// amount, the grouped entries of the listed rewards, the window not refreshed while hidden, and
// the rewards the scripted world sends after a won battle (3/100 of kind 1).
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/windows/battleresult/BattleResultMgr.h"
#include "game/windows/rewards/RewardListMgr.h"
#include "game/world/startup/GrantHandlers.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <vector>

namespace
{
System::ArrayOf<RewardEntry>* Entries(std::initializer_list<RewardEntry> list)
{
    auto* array = System::ArrayOf<RewardEntry>::New(static_cast<int32_t>(list.size()));
    int32_t i = 0;
    for (const RewardEntry& entry : list)
        array->At(i++) = entry;
    return array;
}

class BattleResultMgrTest : public ApiTest
{
protected:
    BattleResultMgrTest()
    {
        BattleResultMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    ~BattleResultMgrTest() override
    {
        BattleResultMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    // Items 301 (kind 3), 302 (kind 3, quality 2), 303 (kind 105), the character grant id 15
    // and character 7 (grade 2).
    static void StoreRows()
    {
        const uint16_t ids[] = {301, 302, 303, 15};
        const uint8_t kinds[] = {3, 3, 105, 0};
        const uint8_t grades[] = {1, 2, 1, 0};
        auto* items = System::ArrayOf<ItemRow>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            items->At(i).Init(0);
            items->At(i).id = ids[i];
            items->At(i).type = kinds[i];
            items->At(i).grade = grades[i];
        }
        DataMgr::get_Instance()->StoreItemRows(items);
        auto* characters = System::ArrayOf<CharacterRow>::New(1);
        characters->At(0).Init(0);
        characters->At(0).id = 7;
        characters->At(0).grade = 2;
        DataMgr::get_Instance()->StoreCharacterRows(characters);
    }

    static BattleResultMgr* Result() { return BattleResultMgr::get_Instance(); }
};
} // namespace

TEST_F(BattleResultMgrTest, RewardsAreTotalledListedOrDropped)
{
    Result()->SetRewards(Entries({{6, 100}, {8, 4}, {12, 20}, {0, 9}, {7, 5}, {13, 6}, {16, 1}, {17, 2}, {5, 0},
                                  {18, 3}, {3, 1}}),
                         3);
    EXPECT_EQ(Result()->GetGrade(), 3);
    EXPECT_EQ(Result()->GetFirstTotal(), 120);
    EXPECT_EQ(Result()->GetSecondTotal(), 11);
    EXPECT_EQ(Result()->GetThirdTotal(), 3);
    EXPECT_EQ(Result()->GetShownAmount(), 120);
    ASSERT_EQ(Result()->GetRewardCount(), 3);
    EXPECT_EQ(Result()->GetReward(0), (RewardEntry{8, 4}));
    EXPECT_EQ(Result()->GetReward(1), (RewardEntry{18, 3}));
    EXPECT_EQ(Result()->GetReward(2), (RewardEntry{3, 1}));
    EXPECT_EQ(Result()->GetReward(3), (RewardEntry{}));

    // A new array replaces everything; the shown amount is the second total when the first is 0.
    Result()->SetRewards(Entries({{7, 9}}), 1);
    EXPECT_EQ(Result()->GetFirstTotal(), 0);
    EXPECT_EQ(Result()->GetShownAmount(), 9);
    EXPECT_EQ(Result()->GetRewardCount(), 0);
}

TEST_F(BattleResultMgrTest, TotalsStopAtTheirLargestValueAndUnknownKindsAreSkipped)
{
    const uint32_t huge = std::numeric_limits<uint32_t>::max();
    Result()->SetRewards(Entries({{6, huge}, {12, huge}, {7, 0x7FFFFFFF}, {13, 1}}), 1);
    EXPECT_EQ(Result()->GetFirstTotal(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Result()->GetSecondTotal(), std::numeric_limits<int32_t>::max());

    StoreRows();
    Result()->SetRewards(Entries({{301, 2}, {999, 5}, {302, 1}}), 1);
    ASSERT_EQ(Result()->GetRewardCount(), 2);
    EXPECT_EQ(Result()->GetReward(1).kind, 302);
}

TEST_F(BattleResultMgrTest, GradeZeroTakesTheStageGrade)
{
    // No battle running: no stage, grade 1.
    Result()->SetRewards(Entries({}), 0);
    EXPECT_EQ(Result()->GetGrade(), 1);
    Result()->SetGrade(0);
    Result()->SetRewards(Entries({}), 4);
    EXPECT_EQ(Result()->GetGrade(), 4);
}

TEST_F(BattleResultMgrTest, TheListedRewardsAreGroupedForTheWindow)
{
    StoreRows();
    Result()->SetRewards(Entries({{303, 1}, {301, 3}, {15, 7}, {302, 2}}), 2);
    EXPECT_EQ(Result()->Describe(), "grade 2 rewards character 7 x1, 302 x2, 301 x3, 303 x1");
    Result()->RefreshWindow(); // window 34 not visible: nothing
    EXPECT_EQ(Result()->GetRefreshCount(), 0);
    Result()->Reset();
    EXPECT_EQ(Result()->Describe(), "grade 2 rewards none");
}

TEST_F(BattleResultMgrTest, TheWorldsBattleRewardsReachTheResult)
{
    StoreRows();
    FrameWriter w;
    const auto granted = LoopbackGameWorld::BattleRewards();
    w.PutByte(1).PutByte(static_cast<uint8_t>(granted.size()));
    for (const auto& [kind, amount] : granted)
        w.PutUInt16(kind).PutUInt32(amount);
    Packet packet = HandlerPacket(3, 100, w.Body());
    GrantHandlers::OnGrants(packet);
    EXPECT_EQ(Result()->GetFirstTotal(), 150);
    EXPECT_EQ(Result()->GetSecondTotal(), 500);
    const std::string line = "Battle result: " + Result()->Describe();
    EXPECT_EQ(line, "Battle result: grade 1 rewards character 7 x1, 302 x2, 301 x1");
    std::printf("%s\n", line.c_str());
}
