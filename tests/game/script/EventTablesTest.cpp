// The condition and action tables on their own: steps and calls given directly, the run's state,
// result and the hub codes after each.
#include "game/data/records/CharacterRow.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventConditionTable.h"
#include "game/script/PendingBattle.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/script/EventScriptTestSupport.h"
#include "tools/battle/BattleTableWriter.h"

#include <string>

using namespace ScriptTest;

namespace
{
// Drives single condition and action calls against hand-built runs and compares the outcome with
// rows of expected values. NewRun puts the calls into a run that no manager has started;
// conditions then go through a local condition table, actions through the table the script manager
// owns. A condition answers with CheckStep's return value and the run's result, an action with the
// run's state and result. The player, character and battle data come first, because the conditions
// read them from shared managers. The last two tests also look beyond the run, at a launched
// battle and at the states an actor played.
class EventTablesTest : public ScriptFixture
{
protected:
    // The lists keep the order given: a step's first and last condition, and the index handed to
    // Execute, count into them from 0.
    EventScriptRun* NewRun(const std::vector<Call>& conditions, const std::vector<Call>& actions)
    {
        EventScriptRun* run = Runtime::New<EventScriptRun>();
        run->record.conditionCalls = Calls(conditions);
        run->record.actionCalls = Calls(actions);
        // The run looks as if it were in progress. A slot that does nothing leaves this value
        // standing, so the tests can tell "nothing happened" from an end or a hand-over.
        run->result = EventScriptRun::kRunning;
        return run;
    }
};
} // namespace

// One world is set up for all rows and is not changed between them, so a row's outcome depends on
// its call alone. The rows can be reordered, but a changed value here must be followed through
// every row that reads it.
TEST_F(EventTablesTest, ConditionSlotsAnswerTheirTestOrHandOver)
{
    // Flags 3 and 1996 set; flag 4 clear.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Flag n is bit (n - 1) % 8 of byte (n - 1) / 8, so flag 3 is bit 2 of byte 0. The whole byte
    // is written, which leaves flag 4 clear.
    player->SetFlagByte(0, 1u << 2);
    SetGuideDone(true);
    System::ArrayOf<uint8_t>* second = System::ArrayOf<uint8_t>::New(1);
    // The second set counts the same way: bit 1 is flag 2, and flag 5 is a clear bit of the same
    // byte.
    second->At(0) = 1u << 1;
    player->SetFlagSet2(second);
    // The index counts from 0 here but from 1 in the calls: index 2 is what the 110 rows name slot
    // 3.
    player->SetSlot(2, 700);
    player->SetTier(6);
    // The record is read, changed and stored back, so its other fields keep their values.
    PlayerBaseRecord base = player->GetBaseRecord();
    // Read twice: as the first attribute byte by the 103 rows, and as the grade by the 104 and 135
    // rows.
    base.byte1 = 2;
    base.byte2 = 5;
    player->SetBaseRecord(base);
    PlayerRow main{};
    // Joins the main row to the character with id 12 below, whose classKind 4 is what the 103 rows
    // compare at position 6.
    main.dataId = 12;
    // Key 3 appears twice so that "every pair" differs from "some pair": a wanted minimum of 4
    // passes for 10 and 4, while 5 fails on the second pair although 10 would pass.
    main.pairs[0] = {3, 10};
    main.pairs[1] = {3, 4};
    main.pairs[2] = {8, 20};
    player->GetRowTable().PutRow(0, main);
    System::ArrayOf<CharacterRow>* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0).id = 12;
    characters->At(0).classKind = 4;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    player->SetMainLevel(7);
    player->SetMainExp(900);
    // Type 2 is reached through key 8 in the 104 rows, where {8, 500} asks for at least 500.
    player->SetResourceAmount(2, 500);
    struct Case
    {
        // Printed when an expectation fails, since the rows share one loop and the line number
        // alone would not tell them apart.
        const char* name;
        // Position 0 is the slot. Where a slot reads a place at position 1, 1 means the test is
        // answered here and 2 means on the server.
        Call call;
        bool holds;
        // Checked apart from the answer because the two vary independently. A false answer comes
        // with 1 for a plain no, 3 for a hand-over and 255 for an end, while 104 and 107 on the
        // server answer true and still leave 3.
        int32_t result;
    };
    // Example for positions: in {114, 1, 2, .., 3, 4, .., 1, 0} positions 6 and 7 name flags 3 and
    // 4, and positions 11 and 12 want them 1 and 0. Flag 3 is set and 4 is clear, so mode 2 holds;
    // with the last value 1 it fails. In {104, 1, 2, 0, 7, 8, absent, 2, 99} the level 7 matches,
    // then the absent value ends the list, so 99 is never compared with grade 2.
    const Case cases[] = {
        {"always true", {1}, true, 1},
        {"121", {121}, true, 1},
        {"123", {123}, true, 1},
        {"124", {124}, true, 1},
        {"159", {159}, true, 1},
        {"160 defers", {160}, false, 3},
        {"161 defers", {161}, false, 3},
        {"169 defers", {169}, false, 3},
        {"a slot without handler", {2}, false, 3},
        {"slot 600", {600}, false, 255},
        {"slot -1", {-1}, false, 255},
        // 114: flags at 6-10, wanted at 11-15; mode 2 all, 3 any, 1 none.
        {"114 all as wanted", {114, 1, 2, kAbsent, kAbsent, kAbsent, 3, 4, kAbsent, kAbsent, kAbsent, 1, 0}, true, 1},
        {"114 all, one not", {114, 1, 2, kAbsent, kAbsent, kAbsent, 3, 4, kAbsent, kAbsent, kAbsent, 1, 1}, false, 1},
        {"114 any, one matches", {114, 1, 3, kAbsent, kAbsent, kAbsent, 4, 1996, kAbsent, kAbsent, kAbsent, 1, 1}, true, 1},
        {"114 any, none matches", {114, 1, 3, kAbsent, kAbsent, kAbsent, 4, kAbsent, kAbsent, kAbsent, kAbsent, 1}, false, 1},
        {"114 none, one matches", {114, 1, 1, kAbsent, kAbsent, kAbsent, 3, kAbsent, kAbsent, kAbsent, kAbsent, 1}, false, 1},
        {"114 none, none matches", {114, 1, 1, kAbsent, kAbsent, kAbsent, 4, kAbsent, kAbsent, kAbsent, kAbsent, 1}, true, 1},
        {"114 not on the device", {114, 2, 2}, false, 1},
        // 116: the second flag set (flags 2 set, 5 clear).
        {"116 all as wanted", {116, 1, 2, kAbsent, kAbsent, kAbsent, 2, 5, kAbsent, kAbsent, kAbsent, 1, 0}, true, 1},
        {"116 any, none matches", {116, 1, 3, kAbsent, kAbsent, kAbsent, 5, kAbsent, kAbsent, kAbsent, kAbsent, 1}, false, 1},
        {"116 mode 4", {116, 1, 4, kAbsent, kAbsent, kAbsent, 2, kAbsent, kAbsent, kAbsent, kAbsent, 1}, false, 1},
        // 110: slot 3 holds 700, slot 4 is empty.
        {"110 differs from 701", {110, 1, 3, 701}, true, 1},
        {"110 equals 700", {110, 1, 3, 700}, false, 1},
        {"110 filled", {110, 1, 3, kAbsent, 1}, true, 1},
        {"110 empty slot is not filled", {110, 1, 4, kAbsent, 1}, false, 1},
        {"110 empty", {110, 1, 4, kAbsent, 2}, true, 1},
        {"110 neither test ends", {110, 1, 4, kAbsent, 3}, false, 255},
        {"110 slot 11 ends", {110, 1, 11, 5}, false, 255},
        {"110 on the server", {110, 2, 3, 5}, false, 3},
        // 103: attribute bytes 2 and 5.
        {"103 first equals 2, second 5", {103, 1, 1, 2, kAbsent, kAbsent, kAbsent, 5}, true, 1},
        {"103 first differs from 1", {103, 1, 2, 1}, true, 1},
        {"103 must differ, equal", {103, 1, 2, kAbsent, kAbsent, kAbsent, kAbsent, 5}, false, 1},
        {"103 3 is any", {103, 1, 1, 3, kAbsent, kAbsent, kAbsent, 5}, true, 1},
        {"103 first out of range ends", {103, 1, 1, 4}, false, 255},
        {"103 the main unit's class equals 4", {103, 1, 1, 2, kAbsent, kAbsent, 4}, true, 1},
        {"103 the main unit's class is not 9", {103, 1, 1, 2, kAbsent, kAbsent, 9}, false, 1},
        {"103 the main unit's class must differ from 4", {103, 1, 2, kAbsent, kAbsent, kAbsent, 4}, false, 1},
        {"103 without a place", {103, kAbsent, 1}, false, 1},
        // 107: the main row's pairs (3, 10), (3, 4), (8, 20).
        {"107 every pair of key 3 at least 4", {107, 1, 1, kAbsent, kAbsent, kAbsent, 3, kAbsent, kAbsent, kAbsent, kAbsent, 4}, true, 1},
        {"107 a pair of key 3 below 5", {107, 1, 1, kAbsent, kAbsent, kAbsent, 3, kAbsent, kAbsent, kAbsent, kAbsent, 5}, false, 1},
        {"107 key 8 equal, key 9 has no pair", {107, 1, 2, kAbsent, kAbsent, kAbsent, 8, 9, kAbsent, kAbsent, kAbsent, 20, 0}, true, 1},
        {"107 operator 9", {107, 1, 9, kAbsent, kAbsent, kAbsent, 8, kAbsent, kAbsent, kAbsent, kAbsent, 20}, false, 1},
        {"107 on the server holds", {107, 2}, true, 3},
        {"107 without a place", {107}, false, 1},
        // 104 and 135: level 7, experience 900, grade 2 (the base record's first attribute byte; keys
        // 0-2), resource type 2 holds 500 (key 8).
        {"104 level and resource at least", {104, 1, 1, 0, 5, 8, 500}, true, 1},
        {"104 ends at an absent wanted value", {104, 1, 2, 0, 7, 8, kAbsent, 2, 99}, true, 1},
        {"104 key 16 is skipped", {104, 1, 2, 16, 1, 2, 2}, true, 1},
        {"104 a pair fails", {104, 1, 2, 0, 7, 2, 4}, false, 1},
        {"104 on the server holds", {104, 2}, true, 3},
        {"135 level and grade", {135, 1, 2, kAbsent, kAbsent, kAbsent, 7, kAbsent, 2}, true, 1},
        {"135 experience not above 1000", {135, 1, 6, kAbsent, kAbsent, kAbsent, kAbsent, 1000}, false, 1},
        {"135 without a place ends", {135}, false, 255},
        {"135 on the server", {135, 2}, false, 3},
        // 117: byte A is 6.
        {"117 6 >= 6", {117, kAbsent, 1, 6}, true, 1},
        {"117 6 > 6", {117, kAbsent, 6, 6}, false, 1},
        {"117 wanted 16 ends", {117, kAbsent, 1, 16}, false, 255},
        {"117 operator 7 ends", {117, kAbsent, 7, 6}, false, 255},
    };
    EventConditionTable table;
    for (const Case& c : cases)
    {
        // A new run for each row: CheckStep writes its outcome into the run, and a 3 or 255 left
        // by one row would reach the next.
        EventScriptRun* run = NewRun({c.call}, {});
        // The range 0 to 0 covers exactly the one call the run holds.
        EXPECT_EQ(table.CheckStep(nullptr, *run, StepOf(0, 0)), c.holds) << c.name;
        EXPECT_EQ(run->result, c.result) << c.name;
    }
}

// Covers the conditions that search several rows. Unit 12 and item 300 each fill two rows that are
// not neighbours, so a search that stops at the first match gives wrong answers.
TEST_F(EventTablesTest, UnitRowAndItemCountConditions)
{
    // Unit 12 twice (level 5 star 1, level 9 star 3), unit 14 once (level 2); unit 12's
    // character has grade 4. Items: 300 in two rows (3 and 4), 301 once (1).
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The third value is the star rank and the fourth the level, so the first entry is unit 12
    // with star 1 at level 5.
    const PlayerRow units[] = {PlayerRow{12, 0, 1, 5}, PlayerRow{14, 0, 0, 2}, PlayerRow{12, 0, 3, 9}};
    for (int32_t i = 0; i < 3; ++i)
        player->GetRowTable().PutRow(i, units[i]);
    // The grade is not part of a unit's row; it is found through the character whose id equals the
    // unit's.
    System::ArrayOf<CharacterRow>* characters = System::ArrayOf<CharacterRow>::New(2);
    characters->At(0).id = 12;
    characters->At(0).grade = 4;
    characters->At(1).id = 14;
    characters->At(1).grade = 1;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    player->SetBagCapacity(4);
    const std::pair<uint16_t, uint8_t> items[] = {{300, 3}, {301, 1}, {300, 4}};
    for (int32_t i = 0; i < 3; ++i)
    {
        // Starts from a default row, so only the id and the count in byteA differ from an unused
        // one.
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = items[i].first;
        row.byteA = items[i].second;
        player->SetItemRow(i, row);
    }
    struct Case
    {
        const char* name;
        Call call;
        bool holds;
        int32_t result;
    };
    // With operator 1, level 6 and star 3 for unit 12, the row (level 5, star 1) fails and (level
    // 9, star 3) passes, so the call holds. Operator 5 asks for less: with level 9 and star 1, the
    // first row's level 5 passes but its star 1 is not below 1, and the second row fails on both.
    // For items the rows are added up: 3 + 4 = 7 equals the wanted 7, and is not more than 7.
    const Case cases[] = {
        // 109: unit ids at 6-10, level at 11-15, star rank at 16-20, grade at 21-25.
        {"109 unit 12 at level 9 or more", {109, 1, 1, A, A, A, 12, A, A, A, A, 9}, true, 1},
        {"109 one row of unit 12 passes both", {109, 1, 1, A, A, A, 12, A, A, A, A, 6, A, A, A, A, 3}, true, 1},
        {"109 no row of unit 12 passes both",
         {109, 1, 5, A, A, A, 12, A, A, A, A, 9, A, A, A, A, 1}, false, 1},
        {"109 the character's grade", {109, 1, 2, A, A, A, 12, 14, A, A, A, A, A, A, A, A, A, A, A, A, A, 4, 1}, true, 1},
        {"109 the grade differs", {109, 1, 2, A, A, A, 14, A, A, A, A, A, A, A, A, A, A, A, A, A, A, 4}, false, 1},
        {"109 a unit not held", {109, 1, 1, A, A, A, 12, 15}, false, 1},
        {"109 nothing asked", {109, 1, 1}, true, 1},
        {"109 operator 7 ends", {109, 1, 7, A, A, A, 12}, false, 255},
        {"109 on the server", {109, 2, 1}, false, 3},
        {"109 without a place", {109}, false, 1},
        // 120: item ids at 6-10, wanted counts at 11-15.
        {"120 both rows of item 300 count", {120, 1, 2, A, A, A, 300, 301, A, A, A, 7, 1}, true, 1},
        {"120 not more than 7", {120, 1, 6, A, A, A, 300, A, A, A, A, 7}, false, 1},
        {"120 without a count, one is enough", {120, 1, 1, A, A, A, 301}, true, 1},
        {"120 an item not held", {120, 1, 1, A, A, A, 302}, false, 1},
        {"120 none of item 302", {120, 1, 2, A, A, A, 302, A, A, A, A, 0}, true, 1},
        {"120 operator 0 ends", {120, 1, 0, A, A, A, 300}, false, 255},
        {"120 on the server", {120, 3}, false, 3},
    };
    EventConditionTable table;
    for (const Case& c : cases)
    {
        EventScriptRun* run = NewRun({c.call}, {});
        EXPECT_EQ(table.CheckStep(nullptr, *run, StepOf(0, 0)), c.holds) << c.name;
        EXPECT_EQ(run->result, c.result) << c.name;
    }
}

// A step's range includes both ends. An empty range must hold, while an end mark or an index past
// the calls must end the run.
TEST_F(EventTablesTest, StepRangesEndMarkHoldOrStopAtTheFirstFailure)
{
    EventConditionTable table;
    struct Case
    {
        const char* name;
        // Indexes into the run's three calls; 255 at either end of the range is the end mark, not
        // an index.
        uint8_t first;
        uint8_t last;
        bool holds;
        int32_t result;
    };
    // Calls: 0 true, 1 defers, 2 true.
    const Case cases[] = {
        {"end mark first", 255, 0, false, 255},
        {"end mark last", 0, 255, false, 255},
        {"first above last holds without a call", 3, 2, true, 1},
        {"stops at the deferring call", 0, 2, false, 3},
        {"only true calls", 0, 0, true, 1},
        {"past the calls", 2, 5, false, 255},
    };
    // The range 2 to 5 shows that indexes are checked on the way: call 2 holds, then index 3 has
    // no call and the run ends. The range 3 to 2 begins at the same missing call but never reads
    // it.
    for (const Case& c : cases)
    {
        EventScriptRun* run = NewRun({{1}, {160}, {1}}, {});
        EXPECT_EQ(table.CheckStep(nullptr, *run, StepOf(c.first, c.last)), c.holds) << c.name;
        EXPECT_EQ(run->result, c.result) << c.name;
    }
}

// An id past the table, a negative id and an empty slot are treated alike: the step is marked for
// the server and the run goes on, without counting as a begun action.
TEST_F(EventTablesTest, ActionsOutsideTheTableHandTheStepToTheServer)
{
    EventActionTable& table = Scripts()->GetActions();
    for (int32_t id : {600, 1000, -1, 1})
    {
        EventScriptRun* run = NewRun({}, {{id}});
        table.Execute(*run, 0);
        EXPECT_EQ(run->state, EventScriptRun::kStateReport) << id;
        EXPECT_EQ(run->result, EventScriptRun::kRunning) << id;
        EXPECT_EQ(run->began, 0) << id;
        // Set by hand: a run that already has a queued report must keep that state and not fall
        // back to the plain report.
        run->state = EventScriptRun::kStateQueuedReport;
        table.Execute(*run, 0);
        EXPECT_EQ(run->state, EventScriptRun::kStateQueuedReport) << id;
    }
    EXPECT_TRUE(HubCodes().empty());
    // The battle's busy flag does not stop an empty slot, but stops the reserved ones and slot 0.
    BattleBusy() = true;
    // Each id gets its own run because the state is written there. The busy flag stays raised at
    // the end of this test; the fixture's constructor lowers it for the next one.
    for (int32_t id : {1, 4, 293, 0})
    {
        EventScriptRun* run = NewRun({}, {{id}});
        table.Execute(*run, 0);
        EXPECT_EQ(run->state, id == 1 ? EventScriptRun::kStateReport : EventScriptRun::kStateSilent) << id;
    }
    // A lower bound, so filling further slots passes, while losing handlers until fewer than 48
    // are left fails.
    EXPECT_EQ(EventActionTable::CountFilled() >= 48, true);
}

// The three calls run on the same run, since the mark that the hub was told is kept in the run's
// began field.
TEST_F(EventTablesTest, TheFirstActionOtherThanAJumpTellsTheHubOnce)
{
    // Slot 3 is the jump, which does nothing without a step; slots 0 and 4 both count as actions,
    // but only the first of them may post a code.
    EventScriptRun* run = NewRun({}, {{3}, {0}, {4}});
    EventActionTable& table = Scripts()->GetActions();
    table.Execute(*run, 0);
    EXPECT_EQ(run->began, 0);
    EXPECT_TRUE(HubCodes().empty());
    table.Execute(*run, 1);
    table.Execute(*run, 2);
    EXPECT_EQ(run->began, 1);
    EXPECT_EQ(HubCodes(), std::vector<int32_t>({8}));
    EXPECT_EQ(run->state, EventScriptRun::kStateReport);
}

// The depth guards nested execution. Both paths, the skipped entry and the missing call, must
// leave the depth as they found it, or later calls on the run would reach the limit too early.
TEST_F(EventTablesTest, AtDepthTwentyAnEntryIsSkippedAndAnIndexPastTheCallsEnds)
{
    // Slot 600 would normally set the report state, so a state still at 0 proves that the entry
    // was skipped and not handled.
    EventScriptRun* run = NewRun({}, {{600}});
    run->depth = 20;
    Scripts()->GetActions().Execute(*run, 0);
    EXPECT_EQ(run->state, 0);
    EXPECT_EQ(run->result, 1);
    EXPECT_EQ(run->depth, 20);
    run->depth = 0;
    Scripts()->GetActions().Execute(*run, 1);
    EXPECT_EQ(run->result, EventScriptRun::kEnd);
    EXPECT_EQ(run->depth, 0);
}

TEST_F(EventTablesTest, FlowSlotsEndOrChainByTheirArguments)
{
    struct Case
    {
        const char* name;
        bool guideDone;
        Call call;
        int32_t result;
        uint8_t state;
        // How many starts the manager holds back after the call; chaining shows up here and not in
        // the run alone.
        int32_t queued;
    };
    const Case cases[] = {
        {"5 chains while the guide is pending", false, {5, 77}, 3, 3, 1},
        {"5 ends once the guide is done", true, {5, 77}, 255, 0, 0},
        {"5 ends without a script", false, {5}, 255, 0, 0},
        {"215 ends on a missing text", false, {215, 123456}, 255, 0, 0},
        {"3 without a step does nothing", false, {3}, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        // A new manager has an empty queue; otherwise the start queued by the first row would be
        // counted again in the rows after it.
        EventScriptMgr::DestroyInstance();
        // Written for both values, since the player's data outlives the loop's manager and would
        // keep the previous row's flag.
        SetGuideDone(c.guideDone);
        EventScriptRun* run = NewRun({}, {c.call});
        // The table is fetched again through the manager, because a reference kept from an earlier
        // row would point into the destroyed one.
        Scripts()->GetActions().Execute(*run, 0);
        EXPECT_EQ(run->result, c.result) << c.name;
        EXPECT_EQ(run->state, c.state) << c.name;
        EXPECT_EQ(Scripts()->GetQueuedStartCount(), c.queued) << c.name;
    }
}

// Sets up a battle by hand, without starting one, and reads it through the keyed value, side,
// phase, counter and formation conditions.
TEST_F(EventTablesTest, KeyedValuesAndBattleConditions)
{
    PlayerDataMgr::get_Instance()->SetKeyedValue(7, 3);
    BattleMgr::ResetStatics();
    BattleMgr* battle = BattleMgr::Attach(NewObject("Battle"));
    battle->SetSideByte(2);
    battle->SetPhase(6);
    // Nine is above 8, a multiple of 3 and not of 4, which gives the 408 rows both answers.
    battle->SetRoundCounter(9);
    // Unit id and the value that decides whether it stands: 40 is alive, 0 is down. Cells 0 and 1
    // here are cells 1 and 2 in the calls.
    const std::pair<uint16_t, int32_t> fighters[] = {{31, 40}, {32, 0}};
    for (int32_t cell = 0; cell < 2; ++cell)
    {
        // A copy of the slot's record is changed and stored back, so fields not named here stay as
        // they were.
        BattleUnitState state = battle->GetFormationSlot(0, cell)->GetRecord();
        state.word1 = fighters[cell].first;
        state.effects.valueA = fighters[cell].second;
        battle->GetFormationSlot(0, cell)->SetRecord(state);
    }
    // The wanted value is read back and not assumed to be the 3 stored above, so the row holds
    // whatever form the entry is kept in.
    const uint32_t entry7 = PlayerDataMgr::get_Instance()->GetKeyedValue(7);
    struct Case
    {
        const char* name;
        bool busy;
        Call call;
        bool holds;
        int32_t result;
    };
    // In {405, 1, 2, .., 1, 2, 3, .., 1, 2, 2} cells 1 to 3 of side 1 are wanted in states 1, 2
    // and 2. State 1 is a living unit; state 2 covers both a fallen unit and an empty cell, so all
    // three match. A unit id at position 16 must match as well. Unlike 402 or 405 with bad
    // arguments, 115 with a bad operator only answers no and does not end the run.
    const Case cases[] = {
        {"115 the entry as wanted", false, {115, 1, 2, A, A, A, 7, A, A, A, A, int32_t(entry7)}, true, 1},
        {"115 an absent key is 0", false, {115, 1, 2, A, A, A, 7, 8, A, A, A, int32_t(entry7), 1}, false, 1},
        {"115 bad operator", false, {115, 1, 7, A, A, A, 7}, false, 1},
        {"402 outside a battle ends", false, {402, 2}, false, 255},
        {"402 the side", true, {402, 2}, true, 1},
        {"402 the other side", true, {402, 1}, false, 1},
        {"402 no side ends", true, {402, 3}, false, 255},
        {"407 phase 6", true, {407, 2}, true, 1},
        {"407 phase 3", true, {407, 1}, false, 1},
        {"407 no such phase", true, {407, 5}, false, 1},
        {"408 counter above 8", true, {408, 6, 8}, true, 1},
        {"408 a multiple of 3", true, {408, A, A, 3}, true, 1},
        {"408 not a multiple of 4", true, {408, A, A, 4}, false, 1},
        {"408 zero asks for a zero counter", true, {408, A, A, 0}, false, 1},
        {"408 minus one holds", true, {408, A, A, -1}, true, 1},
        {"408 outside a battle ends", false, {408, 6, 8}, false, 255},
        // 405: own cell 1 holds unit 31 alive, cell 2 unit 32 down, cell 3 is empty.
        {"405 all as wanted", true, {405, 1, 2, A, A, A, 1, 2, 3, A, A, 1, 2, 2}, true, 1},
        {"405 all, one not", true, {405, 1, 2, A, A, A, 1, 2, A, A, A, 1, 1}, false, 1},
        {"405 the unit standing there", true, {405, 1, 2, A, A, A, 1, A, A, A, A, 1, A, A, A, A, 31}, true, 1},
        {"405 another unit", true, {405, 1, 2, A, A, A, 1, A, A, A, A, 1, A, A, A, A, 32}, false, 1},
        {"405 any, one matches", true, {405, 1, 3, A, A, A, 3, 1, A, A, A, 1, 1}, true, 1},
        {"405 any, none", true, {405, 1, 3, A, A, A, 2, 3, A, A, A, 1, 1}, false, 1},
        {"405 none as wanted", true, {405, 1, 1, A, A, A, 2, A, A, A, A, 1}, true, 1},
        {"405 the other side is empty", true, {405, 2, 2, A, A, A, 1, A, A, A, A, 2}, true, 1},
        {"405 cell 10 ends", true, {405, 1, 2, A, A, A, 10, A, A, A, A, 1}, false, 255},
        {"405 state 3 ends", true, {405, 1, 2, A, A, A, 1, A, A, A, A, 3}, false, 255},
        {"405 side 3 ends", true, {405, 3, 2}, false, 255},
        {"405 outside a battle ends", false, {405, 1, 2, A, A, A, 1, A, A, A, A, 1}, false, 255},
    };
    EventConditionTable table;
    for (const Case& c : cases)
    {
        // This is the battle manager's own flag. The fixture's recorded busy flag stays false
        // throughout, so these conditions do not take their answer from that hook.
        battle->SetBusy(c.busy);
        EventScriptRun* run = NewRun({c.call}, {});
        EXPECT_EQ(table.CheckStep(nullptr, *run, StepOf(0, 0)), c.holds) << c.name;
        EXPECT_EQ(run->result, c.result) << c.name;
    }
    BattleMgr::ResetStatics();
}

// Uses the hooks saved before the fixture replaced them, so the real battle queries are tested and
// not the recorded ones.
TEST_F(EventTablesTest, WithoutABattleNothingIsBusyAndAStartMakesTheManager)
{
    BattleMgr::ResetStatics();
    EXPECT_FALSE(saved.isInBattle());
    EXPECT_FALSE(saved.isBattleBusy());
    // Comes after the two questions on purpose: asking must not create a battle manager.
    EXPECT_FALSE(BattleMgr::HasInstance());

    System::ArrayOf<int32_t>* ids = System::ArrayOf<int32_t>::New(2);
    ids->At(0) = 41;
    ids->At(1) = 42;
    PendingBattle pending;
    pending.Set(0x123456789aULL, 77, 1, 2, 2, ids);
    // Changed after Set: the launched battle must still see 41, so the request has to keep its own
    // copy of the ids.
    ids->At(0) = 0;
    // The launch plays the request as a scripted battle, which reads the battle's tables.
    BattleTableWriter::StoreAutomaticFight();
    // Asserted and not only expected, because the lines below use the manager that the launch
    // creates.
    ASSERT_TRUE(pending.Launch());
    ASSERT_TRUE(BattleMgr::HasInstance());
    BattleMgr* battle = BattleMgr::get_Instance();
    const BattleMgr::StartRequest& start = battle->GetLastStart();
    EXPECT_EQ(start.key64, 0x123456789aULL);
    EXPECT_EQ(start.key16, 77);
    EXPECT_EQ(start.flagA, 1);
    EXPECT_EQ(start.flagB, 2);
    EXPECT_EQ(start.count, 2);
    ASSERT_NE(start.ids, nullptr);
    ASSERT_EQ(start.ids->GetLength(), 2);
    EXPECT_EQ(start.ids->At(0), 41);
    EXPECT_EQ(start.ids->At(1), 42);
    EXPECT_EQ(battle->GetStartCount(), 1);
    battle->SetInBattle(true);
    battle->SetBusy(true);
    EXPECT_TRUE(saved.isInBattle());
    EXPECT_TRUE(saved.isBattleBusy());
    battle->CleanUpBattle();
    // The object is reached through the instance, so it is destroyed before the statics are reset.
    // The same order is used for the battle manager.
    NuvraEngine::Object::DestroyImmediate(BattleTurnMgr::get_Instance()->get_CachedGameObject());
    BattleTurnMgr::ResetStatics();
    NuvraEngine::Object::DestroyImmediate(battle->get_CachedGameObject());
    BattleMgr::ResetStatics();
}

// A code from 0 to 15 is translated, not played as it stands: 15 plays state 14, 2 plays 4 and 0
// plays 0. Anything outside that range, the absent value included, ends the run.
TEST_F(EventTablesTest, TheMainActorPlaysTheStateOfAMotionCodeBelowSixteen)
{
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* actor = Runtime::New<SceneActor>();
    actor->SetModel(NewObject("Model"), true);
    actors->SetMainActor(actor);
    struct Case
    {
        int32_t code;
        int32_t result;
    };
    for (const Case& c : {Case{15, 1}, Case{2, 1}, Case{0, 1}, Case{16, 255}, Case{-1, 255}, Case{A, 255}})
    {
        EventScriptRun* run = NewRun({}, {{220, A, c.code}});
        Scripts()->GetActions().Execute(*run, 0);
        EXPECT_EQ(run->result, c.result) << c.code;
    }
    System::Collections::Generic::List<int32_t>* played = actor->GetPlayedStates();
    // Three of the six codes are refused, and a refused one must leave no entry in the list.
    ASSERT_EQ(played->GetCount(), 3);
    EXPECT_EQ(played->Get(0), 14);
    EXPECT_EQ(played->Get(1), 4);
    EXPECT_EQ(played->Get(2), 0);
    // The actor belongs to this test, so the shared manager must not keep pointing to it.
    actors->SetMainActor(nullptr);
}
