// The reward row features of window 88: the level rows (a flagged row below its level stays
// locked; shown in window 88's list with the claimed rows last, a click claiming the row shown), the server-value rows (a flagged row is claimed whatever the value), the fund (eight
// rows at most, the tips of a locked row before and after buying, the purchase), the claim
// payloads, an empty link row's state 3, the four reward places of a larger reward set, and the
// dual reward's two options with its countdown.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/PreviewRowTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/DualRewardActivity.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/activities/RewardRowActivity.h"
#include "game/features/activities/Window88Entry.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct RowSpec
{
    uint32_t value;
    uint16_t tableId;
    uint16_t flagId;
};

// Activity `id` (key 1) with link row 70 of the rows; def.values = {buy flag 900, price 500}.
void StoreRowTables(uint16_t id, const std::vector<RowSpec>& rows)
{
    auto* defs = System::ArrayOf<ActivityDef>::New(1);
    defs->At(0).Init(0);
    defs->At(0).key = 1;
    defs->At(0).id = id;
    defs->At(0).linkId = 70;
    defs->At(0).values->At(0) = 900;
    defs->At(0).values->At(1) = 500;
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    auto* links = System::ArrayOf<LinkRow>::New(1);
    links->At(0).key = 70;
    links->At(0).items = System::ArrayOf<LinkItem>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        links->At(0).items->At(static_cast<int32_t>(i)) = LinkItem{rows[i].value, 38000, rows[i].tableId, rows[i].flagId};
    ActivityTables::get_Instance()->StoreLinkRows(links);
}

class RewardRowActivityTest : public ActivityFeatureTest
{
protected:
    // A feature of type T initialised over activity `id` with the rows.
    template <class T>
    T* Feature(uint16_t id, const std::vector<RowSpec>& rows)
    {
        StoreRowTables(id, rows);
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        Window88Entry* entry = Window88Entry::New(T::kKind, 1);
        entry->SetActivity(ActivityEntry::New(id, data));
        T* feature = Runtime::New<T>();
        Keep(feature);
        feature->Init(entry);
        return feature;
    }

    static std::vector<int> Statuses(const RewardRowActivity* feature)
    {
        std::vector<int> statuses;
        for (int32_t i = 0; i < feature->GetRowCount(); ++i)
            statuses.push_back(feature->GetRow(i).status);
        return statuses;
    }

};
} // namespace

TEST_F(RewardRowActivityTest, LevelRowsNeedTheirLevelBeforeTheirFlagCounts)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    SetLevel(20);
    player->SetFlag(801, true);
    player->SetFlag(803, true);
    // Level 10 claimed, level 15 claimable, level 30 flagged but locked, a row of table 0 skipped.
    auto* feature = Feature<LevelRewardActivity>(11, {{10, 5, 801}, {15, 5, 802}, {30, 5, 803}, {1, 0, 804}});
    // A caption in the composite form shows the row's value.
    texts.Set(38000, "Level {0}");
    feature->Evaluate();
    EXPECT_EQ(Statuses(feature), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(feature->GetState(), 2);
    EXPECT_EQ(System::String::ToUtf8(feature->GetRow(0).caption), "Level 10");
    EXPECT_EQ(System::String::ToUtf8(feature->GetRow(2).caption), "Level 30");
    feature->Claim(1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 0b 00 01 01");
    // Shown in window 88's list the claimed row goes last; a click claims the row shown there.
    feature->Show();
    Window88Mgr* hub = Window88Mgr::get_Instance();
    ASSERT_EQ(hub->GetRowCount(), 3);
    EXPECT_EQ(hub->GetRow(0).order, 1);
    EXPECT_EQ(hub->GetRow(1).order, 2);
    EXPECT_EQ(hub->GetRow(2).order, 0);
    EXPECT_EQ(hub->GetRow(0).state, 1);
    EXPECT_EQ(System::String::ToUtf8(hub->GetRow(2).title), "Level 10");
    hub->OnRowClicked(2);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 0b 00 01 00");
    hub->OnRowClicked(3);
    Window88Mgr::DestroyInstance();
    // No row with a reward set: state 3 at once.
    auto* empty = Feature<LevelRewardActivity>(11, {{1, 0, 801}});
    empty->Evaluate();
    EXPECT_EQ(empty->GetRowCount(), 0);
    EXPECT_EQ(empty->GetState(), 3);
}

TEST_F(RewardRowActivityTest, ValueRowsCountTheirFlagWhateverTheServerValue)
{
    PlayerDataMgr::get_Instance()->SetFlag(811, true);
    auto* feature = Feature<ValueRewardActivity>(12, {{100, 5, 811}, {3, 5, 812}, {8, 5, 813}});
    feature->OnValue(true, true, 5);
    feature->Evaluate();
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/114: 01 40");
    EXPECT_EQ(Statuses(feature), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(feature->GetState(), 2);
    // A reply without the value, or a failed one, keeps the value held.
    feature->OnValue(true, false, 99);
    feature->OnValue(false, true, 99);
    EXPECT_EQ(feature->GetServerValue(), 5);
}

TEST_F(RewardRowActivityTest, TheFundShowsEightRowsAndTellsWhyALockedRowWaits)
{
    std::vector<RowSpec> rows;
    for (uint16_t i = 0; i < 10; ++i)
        rows.push_back({static_cast<uint32_t>(5 * i), static_cast<uint16_t>(100 + i), static_cast<uint16_t>(820 + i)});
    auto* fund = Feature<FundActivity>(10, rows);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    SetLevel(12);
    fund->Evaluate();
    EXPECT_FALSE(fund->IsBought());
    EXPECT_EQ(fund->GetRowCount(), 8);
    EXPECT_EQ(Statuses(fund), (std::vector<int>(8, 0)));
    EXPECT_EQ(fund->GetRow(7).rewards[0].amount, 107u);
    EXPECT_FALSE(fund->Claim(0));
    // Buying: short of the price first.
    player->SetResourceAmount(1, 499);
    EXPECT_FALSE(fund->Buy());
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 1);
    player->SetFlag(900, true);
    player->SetFlag(820, true);
    fund->Evaluate();
    EXPECT_EQ(Statuses(fund), (std::vector<int>{2, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(fund->Claim(5));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#38146", "#38141"}));
    EXPECT_FALSE(fund->Claim(0));
    EXPECT_TRUE(fund->Claim(2));
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 0a 00 01 02");
    player->SetResourceAmount(1, 499 + 110);
    EXPECT_EQ(fund->OnClaimed(), 110);
}

TEST_F(RewardRowActivityTest, ARewardSetFillsOnlyTheFirstFourPlaces)
{
    auto* records = System::ArrayOf<RewardRecord>::New(1);
    records->At(0).id = 5;
    records->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(6);
    for (int32_t i = 0; i < 6; ++i)
        records->At(0).entries->At(i) = QuestRewardEntry{static_cast<uint16_t>(i == 1 ? 0 : 10 + i), static_cast<uint32_t>(i + 1), 0};
    DataMgr::get_Instance()->StoreRewardRecords(records);
    auto* feature = Feature<LevelRewardActivity>(11, {{0, 5, 801}});
    feature->Evaluate();
    const RewardRowItem& row = feature->GetRow(0);
    EXPECT_EQ(row.rewards[0].kind, 10);
    EXPECT_EQ(row.rewards[1].kind, 0); // an entry of kind 0 keeps its place empty
    EXPECT_EQ(row.rewards[2].kind, 12);
    EXPECT_EQ(row.rewards[3].kind, 13);
    EXPECT_EQ(row.rewards[3].amount, 4u);
}

namespace
{
DualRewardActivity* DualFeature(std::vector<uint32_t>& handles)
{
    auto* defs = System::ArrayOf<ActivityDef>::New(1);
    defs->At(0).Init(0);
    defs->At(0).key = 1;
    defs->At(0).id = DualRewardActivity::kActivityId;
    defs->At(0).values->At(2) = 930;
    defs->At(0).values->At(3) = 931;
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    ActivityData data{};
    data.Init(0);
    data.kind = 1;
    Window88Entry* entry = Window88Entry::New(DualRewardActivity::kKind, 1);
    entry->SetActivity(ActivityEntry::New(DualRewardActivity::kActivityId, data));
    auto* dual = Runtime::New<DualRewardActivity>();
    handles.push_back(Runtime::GCHandle::New(dual));
    dual->Init(entry);
    return dual;
}
} // namespace

TEST_F(RewardRowActivityTest, TheDualRewardFollowsItsFlagsCounterAndCountdown)
{
    // The page's rows: group 4's, the first of each kind (kind 3's key is 13, not 14; the row of
    // group 5 is another page's).
    auto* previewRows = System::ArrayOf<PreviewRow>::New(5);
    const uint8_t rowFields[5][3] = {{1, 11, 4}, {3, 99, 5}, {2, 12, 4}, {3, 13, 4}, {3, 14, 4}};
    for (int32_t i = 0; i < 5; ++i)
    {
        previewRows->At(i) = PreviewRow{};
        previewRows->At(i).kind = rowFields[i][0];
        previewRows->At(i).key = rowFields[i][1];
        previewRows->At(i).group = rowFields[i][2];
    }
    PreviewRowTable::get_Instance()->StoreRows(previewRows);
    DualRewardActivity* dual = DualFeature(handles);
    PreviewRowTable::DestroyInstance();
    ValuePreviewMgr::DestroyInstance();
    static int reevaluations = 0;
    reevaluations = 0;
    DualRewardActivity::SetReevaluate([](DualRewardActivity*) { ++reevaluations; });
    DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();

    // Flag 121 and def.values[2] held: the first reward is claimed and raises nothing; the count
    // 0 with an end two days ahead runs the second.
    player->SetFlag(121, true);
    player->SetFlag(930, true);
    dual->OnTimers(LoopbackGameWorld::kServerTime + 2.0);
    dual->OnCounters(0x00FF);
    EXPECT_EQ(dual->GetOption(0), DualRewardActivity::kClaimed);
    EXPECT_EQ(dual->GetOption(1), DualRewardActivity::kRunning);
    EXPECT_EQ(dual->GetState(), 1);
    // Presses: the first does nothing when claimed, the running second opens its preview.
    EXPECT_FALSE(dual->ClaimFirst());
    EXPECT_FALSE(dual->ClaimSecond());
    ASSERT_TRUE(ValuePreviewMgr::HasInstance());
    EXPECT_EQ(ValuePreviewMgr::get_Instance()->GetKey(), 13);
    EXPECT_TRUE(ValuePreviewMgr::get_Instance()->IsReady());
    dual->Tick();
    EXPECT_FALSE(dual->IsWaitingData());

    // The end passes: one re-evaluation, then Tick waits until the counters arrive.
    DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime + 3.0);
    dual->Tick();
    dual->Tick();
    EXPECT_TRUE(dual->IsWaitingData());
    EXPECT_EQ(reevaluations, 1);
    dual->OnCounters(0x0000);
    EXPECT_FALSE(dual->IsWaitingData());
    EXPECT_TRUE(dual->IsSecondLapsed());
    EXPECT_EQ(dual->GetOption(1), DualRewardActivity::kLocked);

    // Unlocked (bits 8-15 not 0) and not yet claimed: claimable, sent as choice 1.
    player->SetFlag(930, false);
    dual->OnCounters(0x0300);
    EXPECT_EQ(dual->GetUnlockCount(), 3);
    EXPECT_EQ(dual->GetOption(0), DualRewardActivity::kClaimable);
    EXPECT_EQ(dual->GetOption(1), DualRewardActivity::kClaimable);
    EXPECT_EQ(dual->GetState(), 2);
    EXPECT_TRUE(dual->ClaimFirst());
    EXPECT_TRUE(dual->ClaimSecond());
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 0e 00 00");
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 0e 00 01");
    player->SetResourceAmount(1, 250);
    EXPECT_EQ(dual->OnClaimed(), 250);

    // A page without the running row: the second reward lapses at once.
    DualRewardActivity* bare = DualFeature(handles);
    bare->OnTimers(LoopbackGameWorld::kServerTime + 9.0);
    bare->OnCounters(0);
    EXPECT_TRUE(bare->IsSecondLapsed());
    DualRewardActivity::SetReevaluate(nullptr);
    ValuePreviewMgr::DestroyInstance();
}
