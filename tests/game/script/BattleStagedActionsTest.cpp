// The staged battle's actions: the steps each appends to the battle's sequence (as
// DescribeStep writes them), over units found by their keys on either side, and the actions that
// end the script outside a battle or with refused arguments.
#include "game/data/records/BattleUnitState.h"
#include "game/script/SequencePlayer.h"
#include "game/script/WindowStep.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/objectives/ObjectiveMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/scene/SceneSkipState.h"
#include "platform/kits/tween/DOTween.h"
#include "game/features/battle/BattleSequence.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "tests/game/script/EventScriptTestSupport.h"

using namespace ScriptTest;

namespace
{
using Steps = std::vector<std::string>;

// An action is run alone through the script's executor, and the steps it appended are read back as
// text without being played. Units are told apart by slot: "6/4" is slot 4 of the first side and
// "7/2" is slot 2 of the second.
class BattleStagedActionsTest : public ScriptFixture
{
protected:
    BattleStagedActionsTest()
    {
        StoreTexts();
        // The singletons are dropped both here and in the destructor, so neither state left by an
        // earlier fixture nor state from this one carries over.
        BattleSequence::DestroyInstance();
        PartyMgr::DestroyInstance();
        ObjectiveMgr::DestroyInstance();
        SceneSkipState::DestroyInstance();
        // The battle must exist before the units are placed, because PlaceUnit writes into its
        // formation slots.
        battle = BattleMgr::Attach(NewObject("Battle"));
        // Key 9 on the first side's slots 0 and 4, key 5 on the second side's slot 2.
        PlaceUnit(0, 0, 9);
        PlaceUnit(0, 4, 9);
        PlaceUnit(1, 2, 5);
    }
    ~BattleStagedActionsTest() override
    {
        BattleSequence::DestroyInstance();
        PartyMgr::DestroyInstance();
        ObjectiveMgr::DestroyInstance();
        SceneSkipState::DestroyInstance();
        NuvraEngine::Object::DestroyImmediate(battle->get_CachedGameObject());
        BattleMgr::ResetStatics();
    }

    // word4 holds the key by which the actions look units up; several slots may share one. word1
    // is 100 plus the slot, so slot 4 gets 104. Init runs first so that it cannot undo the fields
    // set after it.
    void PlaceUnit(uint8_t side, uint8_t slot, uint16_t key)
    {
        BattleUnitState record;
        record.Init(0);
        record.indexA = side;
        record.indexB = slot;
        record.word1 = static_cast<uint16_t>(100 + slot);
        record.word4 = key;
        battle->GetFormationSlot(side, slot)->SetRecord(record);
    }

    // Runs one call on an emptied sequence and returns the script's result with the steps
    // appended. The battle is not reset, so what one call changes there is still in place for the
    // next. In the cases, 1 means the script goes on and 255 that it ended.
    std::pair<int32_t, Steps> Stage(const Call& call)
    {
        SequencePlayer* sequence = BattleSequence::get_Instance()->GetSequence();
        sequence->KillAndClear();
        EventScriptRun* run = Runtime::New<EventScriptRun>();
        run->record.actionCalls = Calls({call});
        run->result = EventScriptRun::kRunning;
        Scripts()->GetActions().Execute(*run, 0);
        Steps steps;
        for (int32_t i = 0; i < sequence->GetStepCount(); ++i)
            steps.push_back(DescribeStep(sequence->GetStep(i)));
        return {run->result, steps};
    }

    struct Case
    {
        const char* name;
        Call call;
        int32_t result;
        Steps steps;
    };
    // The cases run in order on the same battle, so moving one can change the outcome of a later
    // one.
    void ExpectCases(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
        {
            const std::pair<int32_t, Steps> got = Stage(c.call);
            EXPECT_EQ(got.first, c.result) << c.name;
            EXPECT_EQ(got.second, c.steps) << c.name;
        }
    }

    BattleMgr* battle = nullptr;
};
} // namespace

TEST_F(BattleStagedActionsTest, OutsideABattleOnlyThePresentationActionsWork)
{
    // The fixture does not enter a battle, which is why 510 and 512 end the script here. In the
    // 521 case the given 500 is the time of the first step, while the closing wait, the m7 step,
    // keeps 100. For 522, slot 9 is the last one taken and 10 is refused.
    ExpectCases({
        {"510 needs a battle", {510}, 255, {}},
        {"512 needs a battle", {512, 1, A, A, A, A, A, A, A, A, A, 9}, 255, {}},
        {"521 the presentation mode", {521, 2, 500}, 1,
         {"0/0 0 500 (0,0,0) m0 c17 ch0 2,0", "1/0 0 100 (0,0,0) m7 c0 ch1 2,0"}},
        {"521 mode 4 ends", {521, 4}, 255, {}},
        {"522 a staged spawn", {522, 2, 9, 0, 77}, 1,
         {"0/0 0 1000 (0,0,0) m0 c18 ch1 1,0", "1/0 0 100 (0,0,0) m7 c0 ch1 1,0"}},
        {"522 slot 10 ends", {522, 2, 10, 0, 77}, 255, {}},
        {"525 layer 33 is handed on", {525, A, A, A, A, 33}, 1, {"3/0 0 100 (0,0,0) m0 c7 ch1 33,0"}},
        {"526 the object layer", {526, A, A, A, A, 3}, 1, {"2/0 0 100 (0,0,0) m0 c19 ch1 3,0"}},
    });
}

TEST_F(BattleStagedActionsTest, AnimationsTakeIndices0To15OnUnitsOrTheField)
{
    battle->SetInBattle(true);
    // Keys start at a11 and their animation indices at a21, paired by position: key 9 goes with 15
    // and key 5 with 16. Key 9 gives one step for slot 0 and one for slot 4, followed by a single
    // wait that repeats the slot and time of the last of them. When no step was staged, the wait
    // is left out too.
    ExpectCases({
        {"mode 1: key 9 on two units, 16 skips key 5", {512, 1,
         A, A, 300, A, A, A, A, A, A, 9, 5, A, A, A, A, A, A, A, A, 15, 16}, 1,
         {"6/0 15 300 (0,0,0) m0 c3 ch1 0,0", "6/4 15 300 (0,0,0) m0 c3 ch1 0,0", "1/4 15 300 (0,0,0) m7 c0 ch1 0,0"}},
        {"mode 2: the second side", {512, 2, A, A, A, A, A, A, A, A, A, 5, A, A, A, A, A, A, A, A, A, 0}, 1,
         {"7/2 0 100 (0,0,0) m0 c3 ch1 0,0", "1/2 0 100 (0,0,0) m7 c0 ch1 0,0"}},
        {"mode 2: 16 skips the only key", {512, 2, A, A, A, A, A, A, A, A, A, 5, A, A, A, A, A, A, A, A, A, 16}, 1, {}},
        {"mode 1: no unit has the key", {512, 1, A, A, A, A, A, A, A, A, A, 4, A, A, A, A, A, A, A, A, A, 1}, 1, {}},
        {"mode 3 without a field object", {512, 3, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, 15}, 255,
         {}},
        {"mode 4 ends", {512, 4}, 255, {}},
    });
    // The object is set between the two blocks because the first one needs it missing. With it,
    // index 16 ends the script in mode 3, whereas in mode 2 it just skips the key.
    BattleSequence::get_Instance()->SetFieldObject(NewObject("Field"));
    ExpectCases({
        {"mode 3 with 15", {512, 3, A, A, 200, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, 15}, 1,
         {"5/0 15 200 (0,0,0) m0 c3 ch1 0,0", "1/0 15 200 (0,0,0) m7 c0 ch1 0,0"}},
        {"mode 3 with 16 ends", {512, 3, A, A, 200, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, 16}, 255, {}},
    });
}

TEST_F(BattleStagedActionsTest, SpeechEffectsOperationsAndMovesOnUnits)
{
    battle->SetInBattle(true);
    // Finding no unit is not an error: 502 and 511 then append nothing, and the script goes on.
    // Refused values end it, such as the empty text 999 or the time 30001. 519 takes just the
    // first unit of a key, so key 9 gives one step and not two. In 523 the move takes 300 while
    // the wait lasts 50, and the absent middle coordinate becomes 0.
    ExpectCases({
        {"502 over key 9", {502, 1, 501, 900, A, A, 9}, 1,
         {"6/0 0 900 (0,0,0) m0 c1 ch1 501,0", "6/4 0 900 (0,0,0) m0 c1 ch1 501,0",
          "1/4 0 900 (0,0,0) m7 c0 ch1 501,0"}},
        {"502 no unit, no wait", {502, 1, 501, 900, A, A, 5}, 1, {}},
        {"502 an empty text ends", {502, 1, 999, 900, A, A, 9}, 255, {}},
        {"502 too long ends", {502, 1, 501, 30001, A, A, 9}, 255, {}},
        {"511 stops the second side's effect", {511, 2, 3, 61, A, A, 5}, 1,
         {"7/2 61 100 (0,0,0) m0 c10 ch1 1,0", "1/2 61 100 (0,0,0) m7 c0 ch1 1,0"}},
        {"511 nothing found, no wait", {511, 1, 1, 61, A, A, 5}, 1, {}},
        {"511 without an effect ends", {511, 1, 1}, 255, {}},
        {"519 the first unit of key 9", {519, 1, 0, 9, 3, 4, 250}, 1,
         {"0/0 0 250 (0,0,0) m0 c16 ch0 0,0", "1/0 0 250 (0,0,0) m7 c0 ch1 0,0"}},
        {"519 key 0 does nothing", {519, 1, 0, 0, 3, 4}, 1, {}},
        {"519 needs its values", {519, 1, 0, 9, 3}, 255, {}},
        {"523 key 9 moves", {523, 300, 50, A, 1, 9, 1000, A, 2000}, 1,
         {"6/0 0 300 (1000,0,2000) m1 c0 ch1 0,0", "6/4 0 300 (1000,0,2000) m1 c0 ch1 0,0",
          "1/4 0 50 (1000,0,2000) m7 c0 ch1 0,0"}},
        {"523 side 3 ends", {523, 300, 50, A, 3, 9}, 255, {}},
        {"518 a fade", {518, 400, 2, A, A, A, 1, 2, 3, 4, A, 5, 6, 7, 8}, 1,
         {"0/0 0 400 (1,2,3) m0 c15 ch0 1,0", "1/0 0 400 (1,2,3) m7 c0 ch1 1,0"}},
        {"518 without alpha ends", {518, 400, 2, A, A, A, 1, 2, 3}, 255, {}},
    });
}

TEST_F(BattleStagedActionsTest, LineUpActionsHandTheirValuesToTheBattle)
{
    ExpectCases({
        {"513 needs a battle", {513, 1}, 255, {}},
        {"514 needs a battle", {514}, 255, {}},
        {"516 needs a battle", {516, 1}, 255, {}},
        {"520 needs a battle", {520}, 255, {}},
    });
    // The same actions ended the script just above; from here on they are accepted, and the battle
    // records what they hand over.
    battle->SetInBattle(true);
    // The steps show a part of the effect; the values given to the battle are compared further
    // down, in the order of these rows. For 514, a11 to a13 pair with a1 to a3, so 11 goes with 1
    // and 13 with 3, while 12 has no partner and is dropped.
    ExpectCases({
        // Group 0 (unit 0 at cell 5) is placed, group 1 has no unit id and is skipped, group 2
        // (unit 7 at cell 3, value 300 out of range -> 0, a28 12) is placed after the gap.
        {"513 places the present slots", {513, 2, A, A, 60, A, A, A, A, A, A, 0, A, 7, A, A, 5, A, 3, A, 8,
                                          A, A, 300, A, A, A, A, 12, A, 9}, 1,
         {"0/0 0 0 (0,0,0) m0 c11 ch0 0,0", "1/0 0 60 (0,0,0) m7 c0 ch1 0,0"}},
        {"513 without the first slot ends", {513, 1, A, A, A, A, A, A, A, A, A, A, A, A, A, A, 1}, 255, {}},
        {"513 side 3 ends", {513, 3, A, A, A, A, A, A, A, A, A, 1, A, A, A, A, 1}, 255, {}},
        {"514 pairs, nothing appended", {514, 1, A, 3, A, A, A, A, A, A, A, 11, 12, 13}, 1, {}},
        {"515 a change", {515, 1, A, A, A, A, 40, A, A, A, A, 2}, 1,
         {"0/0 0 0 (0,0,0) m0 c12 ch0 0,0", "1/0 0 100 (0,0,0) m7 c0 ch1 0,0"}},
        {"515 the same pair again changes nothing", {515, 1, A, A, A, A, 40, A, A, A, A, 2}, 1, {}},
        {"515 without a11 ends", {515, 1, A, A, A, A, 40}, 255, {}},
        {"516 mode 4 does nothing", {516, 4}, 1, {}},
        {"516 mode 2", {516, 2}, 1, {}},
        // Key 9: slots 0 and 4; a7 absent: only index 0.
        {"517 index 0 on both units", {517, 1, 0, 9, A, A, 600, A, A, A, A, 6}, 1, {}},
        {"517 a6 without a11 ends", {517, 1, 0, 9, A, A, 600}, 255, {}},
    });
    using Op = BattleMgr::ScriptOp;
    struct Want
    {
        Op op;
        bool second;
        int32_t a, b, c, d;
    };
    // Nine calls are expected from the rows above: two each from 513, 514, 515 and 517, and one
    // from 516. The value 300 arrives as 0. The repeated 515 is still handed over, although it
    // appended no step. The rows that ended the script and mode 4 of 516 leave no call.
    const Want wanted[] = {
        {Op::kPlaceUnit, true, 0, 5, 0, 0},   {Op::kPlaceUnit, true, 7, 3, 0, 12}, {Op::kUnitPair, false, 11, 1, 0, 0},
        {Op::kUnitPair, false, 13, 3, 0, 0},  {Op::kSlotPair, false, 40, 2, 0, 0}, {Op::kSlotPair, false, 40, 2, 0, 0},
        {Op::kSetMode, false, 2, 0, 0, 0},    {Op::kSlotValue, false, 0, 0, 600, 6},
        {Op::kSlotValue, false, 4, 0, 600, 6},
    };
    // This must be an assertion, since the loop runs to the battle's count and would read past the
    // array if the two differed.
    ASSERT_EQ(battle->GetScriptCallCount(), static_cast<int32_t>(std::size(wanted)));
    for (int32_t i = 0; i < battle->GetScriptCallCount(); ++i)
    {
        const BattleMgr::ScriptCall got = battle->GetScriptCall(i);
        EXPECT_EQ(got.op, wanted[i].op) << i;
        EXPECT_EQ(got.secondSide, wanted[i].second) << i;
        EXPECT_EQ(std::vector<int32_t>({got.a, got.b, got.c, got.d}),
                  std::vector<int32_t>({wanted[i].a, wanted[i].b, wanted[i].c, wanted[i].d}))
            << i;
    }
}

TEST_F(BattleStagedActionsTest, TheHookChoosesTheObjectiveOnceWhenTheBattleFiresIt)
{
    battle->SetInBattle(true);
    // Action 520 chooses nothing yet; it leaves a hook that waits in the battle.
    EXPECT_EQ(Stage({520}).first, 1);
    EXPECT_TRUE(battle->HasPendingHook());
    // Firing uses the hook up, so the second call finds none and returns false. The 2 is passed
    // through and comes back as the select mode, and the count of 1 shows that the second firing
    // chose nothing.
    EXPECT_TRUE(battle->FirePendingHook(2, nullptr));
    EXPECT_FALSE(battle->FirePendingHook(2, nullptr));
    EXPECT_EQ(ObjectiveMgr::get_Instance()->GetSelectCount(), 1);
    EXPECT_EQ(ObjectiveMgr::get_Instance()->GetLastSelectMode(), 2);
    // The clean-up drops a hook never fired.
    Stage({520});
    // Cleaning up also takes the battle out of its in-battle state, so actions that need a battle
    // would have to enter it again.
    battle->CleanUp();
    EXPECT_FALSE(battle->HasPendingHook());
    EXPECT_FALSE(battle->IsInBattle());
}

TEST_F(BattleStagedActionsTest, Window46OpensWhenTheBattleSequenceReachesIt)
{
    // Outside a battle, with no scene skipping set, the action ends the script. The last part of
    // this test gets a different result from the same state.
    EXPECT_EQ(Stage({501}).first, 255);
    battle->SetInBattle(true);
    // A party member that does not lead opens nothing, unless a23 is 1.
    PartyMgr::get_Instance()->SetState(PartyMgr::kGrouped);
    PartyMgr::get_Instance()->SetMemberId(0, 4242);
    EXPECT_EQ(Stage({501}).second, Steps{});
    // The call needs 24 entries to reach a23. The 77 in a5 is a marker that has to come out at
    // index 5 of the window's arguments.
    std::vector<int32_t> call(24, A);
    call[0] = 501;
    call[5] = 77;
    call[23] = 1;
    // The run is built by hand because Stage does not return it, and this test has to read its
    // state afterwards.
    EventScriptRun* run = Runtime::New<EventScriptRun>();
    run->record.actionCalls = Calls({Call(call.begin(), call.end())});
    run->result = EventScriptRun::kRunning;
    // The state is set to report first, so that the silent state checked below can come from the
    // action alone.
    run->state = EventScriptRun::kStateReport;
    SequencePlayer* sequence = BattleSequence::get_Instance()->GetSequence();
    // Stage has not been used for this call, so the sequence must be emptied here for the step
    // counts to hold.
    sequence->KillAndClear();
    Scripts()->GetActions().Execute(*run, 0);
    EXPECT_EQ(run->state, EventScriptRun::kStateSilent);
    // The count is asserted before the steps are fetched by index. They are the step that shows
    // the window and the wait of 500 behind it.
    ASSERT_EQ(sequence->GetStepCount(), 2);
    EXPECT_EQ(DescribeStep(sequence->GetStep(0)), "0/0 0 0 (0,0,0) m0 c13 ch0 0,0");
    EXPECT_EQ(DescribeStep(sequence->GetStep(1)), "1/0 0 500 (0,0,0) m7 c0 ch1 0,0");
    ASSERT_EQ(sequence->GetWindowStepCount(), 1);
    WindowStep* step = sequence->GetWindowStep(0);
    EXPECT_EQ(step->GetWindowId(), 46);
    ASSERT_EQ(step->GetArgs()->GetLength(), 31);
    EXPECT_EQ(step->GetArgs()->At(5), 77);
    // Played: the window step is reached right after the show's filler, before the wait.
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.01f);
    EXPECT_EQ(step->GetInvokeCount(), 1);
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(step->GetInvokeCount(), 1);
    EXPECT_FALSE(sequence->IsActive());
    // With the scenes skipped nothing happens at all.
    TimedActivityMgr::DestroyInstance();
    // The year 9000 puts the start far ahead of the current date.
    TimedActivityMgr::get_Instance()->SetStartTime(System::DateTime::Create(9000, 1, 1));
    SceneSkipState::get_Instance()->SetSkip(1);
    // Leaving the battle makes this the state that gave 255 at the top of the test. With the skip
    // set the result is 1 and nothing is appended, so skipping is decided before the battle is
    // asked for.
    battle->SetInBattle(false);
    const std::pair<int32_t, Steps> skipped = Stage({501, A});
    EXPECT_EQ(skipped.first, 1);
    EXPECT_EQ(skipped.second, Steps{});
    // The fixture's destructor does not drop this manager, so the changed start time has to be
    // removed here.
    TimedActivityMgr::DestroyInstance();
}
