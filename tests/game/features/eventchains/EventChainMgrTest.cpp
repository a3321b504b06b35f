// The event chains: chains built at the start from the timed event manager's category-10 list and
// from category-10 rows (others dropped), their steps' order and states (an emptied chain, all
// steps done, a finished chain), counters with their wrap, the step and claim requests and the
// paid reset as the loopback game server reads them, the server's completion of a chain, the team-member
// condition past the first member and the reward icons.
#include "game/net/PacketReader.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/eventchains/EventChainMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/challenges/ChallengeTestSupport.h"

#include <vector>

namespace
{
// Rows: 101 chain 2 step 3 (done flag 13, the chain's done flag 20), 102 chain 2 step 1 (done
// flag 11, an action), 103 of category 3, 104 chain 6 step 1 (level 30, flag 40 required).
class EventChainMgrTest : public ChallengeTestBase
{
protected:
    EventChainMgrTest()
    {
        EventChainMgr::DestroyInstance();
        TimedActivityMgr::DestroyInstance();
        TimedEventTable::DestroyInstance();
        PlayerDataMgr::get_Instance()->SetMainLevel(20);
        auto* rows = System::ArrayOf<TimedEventRecord>::New(4);
        rows->At(0) = Row(101, 10, 23, 13);
        rows->At(0).chainDoneFlag = 20;
        rows->At(0).chainTextId = 700;
        rows->At(1) = Row(102, 10, 21, 11);
        rows->At(1).actionValue = 5;
        rows->At(2) = Row(103, 3, 22, 12);
        rows->At(3) = Row(104, 10, 61, 14);
        rows->At(3).minLevel = 30;
        rows->At(3).requiredFlagA = 40;
        // The start builds from the (empty) category-10 list and asks for the five counters.
        EXPECT_EQ(Chains()->GetChains()->GetCount(), 0);
        EXPECT_EQ(NextSent(), "4/106: 05 34 35 36 37 38");
        Chains()->BuildChains(rows);
    }
    ~EventChainMgrTest() override
    {
        EventChainMgr::DestroyInstance();
        TimedActivityMgr::DestroyInstance();
        TimedEventTable::DestroyInstance();
    }

    static TimedEventRecord Row(uint32_t id, uint8_t category, uint8_t kind, uint16_t doneFlag)
    {
        TimedEventRecord row;
        row.id = id;
        row.category = category;
        row.kind = kind;
        row.doneFlag = doneFlag;
        return row;
    }
    static EventChainMgr* Chains() { return EventChainMgr::get_Instance(); }
    static std::vector<uint32_t> Ids(const EventChain* chain)
    {
        std::vector<uint32_t> ids;
        for (int32_t i = 0; i < chain->GetSteps()->GetCount(); ++i)
            ids.push_back(chain->GetSteps()->Get(i)->id);
        return ids;
    }
    static void SetFlag(int32_t flag, bool set) { PlayerDataMgr::get_Instance()->SetFlag(flag, set); }
};
} // namespace

TEST_F(EventChainMgrTest, ChainsComeFromCategoryTenRowsInListOrder)
{
    EXPECT_EQ(Chains()->GetChains()->GetCount(), 2);
    EventChain* two = Chains()->GetChain(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(Ids(two), (std::vector<uint32_t>{101, 102})) << "added order";
    two->SortSteps();
    EXPECT_EQ(Ids(two), (std::vector<uint32_t>{102, 101}));
    EXPECT_EQ(two->FindStep(3)->id, 101u);
    EXPECT_EQ(two->FindStep(2), nullptr);
    EXPECT_EQ(Chains()->GetChain(3), nullptr) << "the category-3 row makes no chain";
    struct Case
    {
        uint8_t chain, key;
    };
    for (const Case c : {Case{1, 52}, Case{2, 53}, Case{5, 56}, Case{6, 0}, Case{0, 0}})
        EXPECT_EQ(EventChain::CounterKeyOf(c.chain), c.key) << int(c.chain);
}

TEST_F(EventChainMgrTest, ChainStatesFollowTheDoneFlags)
{
    // An emptied chain: no current step, first id 0, no chain text, not finished.
    auto* empty = Runtime::New<EventChain>(4);
    EXPECT_EQ(empty->GetCurrentStep(), nullptr);
    EXPECT_EQ(empty->GetFirstId(), 0u);
    EXPECT_EQ(empty->GetFirstChainText()->ToUtf8(), "");
    EXPECT_FALSE(empty->IsFinished());
    EXPECT_FALSE(empty->IsFirstFlagBMet());

    EventChain* two = Chains()->GetChain(2);
    two->SortSteps();
    EXPECT_EQ(two->GetCurrentStep()->id, 102u);
    SetFlag(11, true);
    EXPECT_EQ(two->GetCurrentStep()->id, 101u);
    SetFlag(13, true);
    EXPECT_EQ(two->GetCurrentStep()->id, 101u) << "all done: the last step";
    EXPECT_FALSE(two->IsFinished());
    SetFlag(20, true);
    EXPECT_TRUE(two->IsFinished());
    two->ClearDoneFlags();
    EXPECT_FALSE(PlayerDataMgr::get_Instance()->IsFlagSet(11));
    EXPECT_FALSE(PlayerDataMgr::get_Instance()->IsFlagSet(13));

    // Availability: chain 6's step needs level 30 and flag 40.
    EXPECT_TRUE(Chains()->AnyChainAvailable()) << "chain 2's steps";
    EXPECT_FALSE(Chains()->GetChain(6)->AnyAvailable());
    SetFlag(40, true);
    EXPECT_FALSE(Chains()->GetChain(6)->AnyAvailable()) << "level 20";
    two->SetDoneFlags();
    EXPECT_FALSE(Chains()->AnyChainAvailable());

    two->SetCounter(0, 5, 3);
    EXPECT_EQ(two->GetRemaining(), 254) << "wraps modulo 256";
}

TEST_F(EventChainMgrTest, StepsClaimsAndTheServersCompletion)
{
    EXPECT_FALSE(Chains()->HasPendingStepAction()) << "no step started";
    EventChain* two = Chains()->GetChain(2);
    Chains()->StartStep(two->FindStep(1));
    EXPECT_EQ(NextSent(), "5/11: 66 00 00 00");
    EXPECT_TRUE(Chains()->HasPendingStepAction()) << "step 1 has an action";
    // The current step: the first not done in the chain's order (unsorted: step 3, row 101).
    Chains()->StartCurrentStep();
    EXPECT_EQ(NextSent(), "5/11: 65 00 00 00");
    Chains()->StartStep(two->FindStep(3));
    EXPECT_EQ(NextSent(), "5/11: 65 00 00 00");
    EXPECT_FALSE(Chains()->HasPendingStepAction());
    EventChainMgr::Claim(7);
    EXPECT_EQ(NextSent(), "5/12: 07 00 00 00");

    struct Case
    {
        std::vector<uint8_t> body;
        bool done;
    };
    const Case cases[] = {{{2, 2, 0}, false}, {{1, 2}, false}, {{1, 9, 0}, false}, {{1, 2, 0}, true}};
    for (const Case& c : cases)
    {
        PacketReader reader{0, static_cast<int32_t>(c.body.size()), NetTest::ManagedBytes(c.body)};
        Chains()->OnChainDone(reader);
        EXPECT_EQ(PlayerDataMgr::get_Instance()->IsFlagSet(11) && PlayerDataMgr::get_Instance()->IsFlagSet(13), c.done)
            << c.body.size() << " bytes, result " << int(c.body[0]);
    }
}

TEST_F(EventChainMgrTest, PaidResetClearsTheChainNamedByTheAction)
{
    texts.Set(EventChainMgr::kResetText, "reset for {0}");
    // Action 30 costs 25; its fourth value names chain 2.
    PaidActionMgr::get_Instance()->SetEntry(30, 1, 25, 0, 2);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 100);
    Chains()->GetChain(2)->SetDoneFlags();
    Chains()->AskReset(30, 2);
    EXPECT_EQ(DialogTitle(), "t28127");
    EXPECT_EQ(DialogText(), "reset for 25");
    EXPECT_EQ(dialog->GetButtonLabel(1)->ToUtf8(), "t20002");
    EXPECT_EQ(dialog->GetButtonLabel(2)->ToUtf8(), "t21557");
    dialog->PressMessageButton(2);
    EXPECT_EQ(NextSent(), "3/31: 1e 02 00");
    Chains()->OnResetPerformed(false, 0);
    EXPECT_TRUE(PlayerDataMgr::get_Instance()->IsFlagSet(11)) << "a failed action changes nothing";
    Chains()->OnResetPerformed(true, 30);
    EXPECT_FALSE(PlayerDataMgr::get_Instance()->IsFlagSet(11));
    EXPECT_FALSE(PlayerDataMgr::get_Instance()->IsFlagSet(13));
}

TEST_F(EventChainMgrTest, TheStartTakesTheTimedEventManagersCategoryTenList)
{
    EventChainMgr::DestroyInstance();
    TimedActivityMgr::DestroyInstance();
    auto* table = System::ArrayOf<TimedEventRecord>::New(3);
    table->At(0) = Row(1, 10, 42, 31);
    table->At(1) = Row(2, 2, 41, 32);
    table->At(2) = Row(3, 10, 41, 33);
    table->At(2).clientFilter = 4; // no client: never listed
    TimedEventTable::get_Instance()->StoreRows(table);
    ASSERT_NE(Chains()->GetChain(4), nullptr);
    EXPECT_EQ(Ids(Chains()->GetChain(4)), std::vector<uint32_t>{1});
    EXPECT_EQ(Chains()->GetChains()->GetCount(), 1);
    EXPECT_EQ(NextSent(), "4/106: 05 34 35 36 37 38");
}

TEST_F(EventChainMgrTest, MemberConditionsLookPastTheFirstMemberAndRewardIconsSkipEmptyItems)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    EventChainStep step;
    const auto meets = [&](uint8_t type, uint8_t value) {
        step.conditionType = type;
        step.conditionValue = value;
        return step.MembersMeetCondition();
    };
    // Without a character table a member still counts for a type without a field, and nothing
    // breaks for the others.
    PlayerRow unit{};
    unit.dataId = 900;
    player->StoreUnit(0, unit);
    player->SetFormationEntry(0, 0, 0);
    EXPECT_FALSE(meets(4, 0)) << "only member 0: never met";
    unit.dataId = 901;
    player->StoreUnit(1, unit);
    player->SetFormationEntry(0, 2, 1 | (3 << 8));
    EXPECT_TRUE(meets(4, 0)) << "member 2 holds unit 1";
    EXPECT_FALSE(meets(1, 5)) << "no row: grade 0";

    CharacterRow first{};
    first.id = 900;
    first.grade = 5;
    first.classKind = 6;
    first.typeKind = 7;
    CharacterRow second{};
    second.id = 901;
    second.grade = 2;
    second.classKind = 3;
    second.typeKind = 4;
    auto* rows = System::ArrayOf<CharacterRow>::New(2);
    rows->At(0) = first;
    rows->At(1) = second;
    DataMgr::get_Instance()->StoreCharacterRows(rows);
    struct Case
    {
        uint8_t type;
        uint8_t value;
        bool met;
    };
    const Case cases[] = {
        {0, 0, false}, // no condition
        {1, 2, true},  {2, 3, true},  {3, 4, true},
        {1, 5, false}, // only member 0's grade is 5
        {2, 6, false}, {3, 7, false}, {9, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meets(c.type, c.value), c.met) << int(c.type) << " " << int(c.value);

    // Reward row 60: items 0, 31 and 32; row 61 is missing.
    auto* records = System::ArrayOf<RewardRecord>::New(1);
    records->At(0).id = 60;
    records->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(3);
    records->At(0).entries->At(1).wordA = 31;
    records->At(0).entries->At(2).wordA = 32;
    DataMgr::get_Instance()->StoreRewardRecords(records);
    step.rewardId = 60;
    EXPECT_EQ(step.GetRewardIcons()->GetLength(), 2);
    step.rewardId = 61;
    EXPECT_EQ(step.GetRewardIcons()->GetLength(), 0);
}
