// The repeat runs: run counts clamped by what the refill counter affords, the refusals in their
// order (prerequisites, repeat runs not open, too little on the counter, a single run, a full
// bag), the 6/9 and 6/7 bodies as the loopback game server reads them, and the record gates.
#include "game/features/challenges/RepeatRunMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "tests/game/features/challenges/ChallengeTestSupport.h"

namespace
{
class RepeatRunMgrTest : public ChallengeTestBase
{
protected:
    RepeatRunMgrTest()
    {
        RepeatRunMgr::DestroyInstance();
        SingleRunMgr::DestroyInstance();
        // The refill counter's next-refill time is known, so a counter answer asks nothing more.
        PlayerVarMgr::get_Instance()->SetDoubleVar(4, 0.0);
        for (int32_t flag : {3, 4, 5, 6})
            PlayerDataMgr::get_Instance()->SetFlag(flag, true);
        auto* features = System::ArrayOf<uint8_t>::New(4);
        features->At(0) = 1 << 7; // feature 8
        PlayerDataMgr::get_Instance()->SetFeatureFlags(features);
        PlayerDataMgr::get_Instance()->SetBagCapacity(10);
        SetCounter(15);
    }
    ~RepeatRunMgrTest() override
    {
        RepeatRunMgr::DestroyInstance();
        SingleRunMgr::DestroyInstance();
    }

    static void SetCounter(uint8_t count)
    {
        auto* vars = Runtime::New<PairVarEntries>();
        vars->Set(1, PairVarEntry{1, 0, 0});
        vars->Set(118, PairVarEntry{118, count, 200});
        RefillCounterMgr::get_Instance()->OnVars(true, vars);
    }
    // Record 0x0102 costs cost; its prerequisites are flags 3, 4 and 5.
    static RunRecord Record(uint8_t cost, uint16_t gate = 0)
    {
        RunRecord record;
        record.id = 0x0102;
        record.cost = cost;
        record.gateFlag = gate;
        record.flagA = 3;
        record.flagB = 4;
        record.flagC = 5;
        return record;
    }
    static RepeatRunMgr* Runs() { return RepeatRunMgr::get_Instance(); }
};
} // namespace

TEST_F(RepeatRunMgrTest, RunCountsFollowWhatTheCounterAffords)
{
    EXPECT_FALSE(RepeatRunMgr::HasUnclaimedTier()) << "no chapter table loaded: no tier, no crash";
    struct Case
    {
        uint8_t counter, cost;
        int32_t requested, runs;
    };
    const Case cases[] = {
        {15, 0, 255, 0},  // cost 0 affords nothing
        {15, 0, 3, 0},
        {15, 1, 255, 10}, // as many as possible: at most 10
        {15, 1, 12, 10},  // fewer than affordable: at most 10
        {15, 1, 20, 15},  // at least affordable: all of it, past 10
        {15, 1, 15, 15},
        {15, 1, 3, 3},
        {15, 2, 255, 7},
        {15, 20, 5, 0},   // affords no run
        {15, 20, 255, 0},
    };
    for (const Case& c : cases)
    {
        SetCounter(c.counter);
        EXPECT_EQ(RepeatRunMgr::ClampRunCount(Record(c.cost), c.requested), c.runs)
            << "counter " << int(c.counter) << " cost " << int(c.cost) << " requested " << c.requested;
    }
}

TEST_F(RepeatRunMgrTest, RunSendsTheClampedCountAndTellsWhenFewer)
{
    Runs()->Run(nullptr, Record(1), 12);
    EXPECT_EQ(NextSent(), "6/9: 02 01 00 00 0a");
    EXPECT_EQ(TakeTips(), "t28116");
    Runs()->Run(nullptr, Record(1), 20);
    EXPECT_EQ(NextSent(), "6/9: 02 01 00 00 0f");
    EXPECT_EQ(TakeTips(), "t28116") << "15 of 20";
    Runs()->Run(nullptr, Record(1), 15);
    EXPECT_EQ(NextSent(), "6/9: 02 01 00 00 0f");
    EXPECT_EQ(TakeTips(), "<none>") << "as many as asked for";
    Runs()->RunOnce(nullptr, Record(1), 7);
    EXPECT_EQ(NextSent(), "6/9: 02 01 00 00 01");
    // A request of no runs is one run of the single-run manager.
    Runs()->Run(nullptr, Record(1), 0);
    EXPECT_EQ(NextSent(), "6/7: 02 01 00 00");
    EXPECT_EQ(SingleRunMgr::get_Instance()->GetRecordId(), 0x0102u);
}

TEST_F(RepeatRunMgrTest, RefusalsComeInTheirOrderAndSendNothing)
{
    // Prerequisites first: the tip, whatever else fails.
    PlayerDataMgr::get_Instance()->SetFlag(4, false);
    Runs()->Run(nullptr, Record(100), 5);
    EXPECT_EQ(TakeTips(), "t21479");
    Runs()->RunOnce(nullptr, Record(1), 5);
    EXPECT_EQ(TakeTips(), "t21479");
    EXPECT_EQ(NothingSent(), "none");
    PlayerDataMgr::get_Instance()->SetFlag(4, true);

    // Repeat runs not open (feature 8): the unlock dialog, its buttons to windows 36 and 83.
    PlayerDataMgr::get_Instance()->GetFeatureFlags()->At(0) = 0;
    Runs()->Run(nullptr, Record(1), 5);
    EXPECT_EQ(DialogTitle(), "t161509");
    EXPECT_EQ(DialogText(), "t161510");
    EXPECT_EQ(dialog->GetButtonLabel(1)->ToUtf8(), "t20513");
    EXPECT_EQ(dialog->GetButtonValue(1), 1);
    EXPECT_EQ(dialog->GetButtonLabel(2)->ToUtf8(), "t21085");
    EXPECT_EQ(dialog->GetButtonValue(2), 2);
    EXPECT_EQ(NothingSent(), "none");
    PlayerDataMgr::get_Instance()->GetFeatureFlags()->At(0) = 1 << 7;

    // A full bag: the full dialog (a single run does not pass it either).
    PlayerDataMgr::get_Instance()->SetBagCapacity(0);
    Runs()->RunOnce(nullptr, Record(1), 5);
    EXPECT_EQ(DialogTitle(), "t28097");
    EXPECT_EQ(DialogText(), "t38144");
    EXPECT_EQ(dialog->GetButtonLabel(1)->ToUtf8(), "t38142");
    EXPECT_EQ(dialog->GetButtonLabel(2)->ToUtf8(), "t38143");
    EXPECT_FALSE(Runs()->CheckRun(nullptr, Record(1), 5));
    EXPECT_EQ(NothingSent(), "none");
    PlayerDataMgr::get_Instance()->SetBagCapacity(10);
    EXPECT_TRUE(Runs()->CheckRun(nullptr, Record(1), 5));
    EXPECT_EQ(NothingSent(), "none") << "a passed check sends nothing";

    // Too little on the counter: the refill flow, never a run.
    SetCounter(2);
    EXPECT_FALSE(Runs()->CheckRun(nullptr, Record(3), 5));
    Runs()->Run(nullptr, Record(3), 1);
    for (std::string sent = NextSent(); sent != "none"; sent = NextSent())
        EXPECT_NE(sent.substr(0, 2), "6/") << sent;
}

TEST_F(RepeatRunMgrTest, RecordsAnswerByIdAndGates)
{
    auto* rows = System::ArrayOf<RunRecord>::New(2);
    rows->At(0) = Record(1, 0);
    rows->At(1) = Record(1, 9);
    rows->At(1).id = 7;
    Runs()->SetRecords(rows);
    EXPECT_TRUE(Runs()->HasRecord(0x0102));
    EXPECT_TRUE(Runs()->IsGateOpen(0x0102)) << "gate 0 is always open";
    EXPECT_TRUE(Runs()->IsUnlocked(0x0102));
    EXPECT_FALSE(Runs()->IsGateOpen(7)) << "flag 9 not set";
    PlayerDataMgr::get_Instance()->SetFlag(9, true);
    EXPECT_TRUE(Runs()->IsGateOpen(7));
    // A missing id: not there, not unlocked, gate shut.
    EXPECT_FALSE(Runs()->HasRecord(8));
    EXPECT_FALSE(Runs()->IsUnlocked(8));
    EXPECT_FALSE(Runs()->IsGateOpen(8));
    EXPECT_EQ(Runs()->GetRecord(8).cost, 0);

    EXPECT_EQ(RepeatRunMgr::MakeTierId(3, 12, 0, 2), 312002);
    EXPECT_EQ(RepeatRunMgr::MakeGroupKey(3, 12), 312);
    Runs()->SetSelected(44);
    Runs()->ClearSelected();
    EXPECT_EQ(Runs()->GetSelected(), 0);
    RepeatRunMgr::SendSubRequest(7, 3);
    EXPECT_EQ(NextSent(), "6/5: 07 00 00 00 03");
}
