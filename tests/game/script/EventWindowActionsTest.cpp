// The window, prompt and player-data actions: the run's state and result after each call, the
// windows shown, the notices and the player's data they leave; window 46 resuming a run over the
// UI manager's window events.
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/script/EventActionTable.h"
#include "game/script/PlayerScriptOps.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/script/EventConditionTable.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/objectives/ObjectiveMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "tests/game/script/EventScriptTestSupport.h"

#include <string>

using namespace ScriptTest;

namespace
{
// Plays action calls while the host's hooks append to one shared text log, so notices can be
// compared in content and order. The fixture gives each test a new UI manager with four hidden
// windows, and RunOf wraps one call in a run for the manager's action table. What a call leaves
// behind is read from the run, the log, the windows and the player's managers. The window 46 test
// instead starts a stored script, so that the manager's own run can wait and be resumed by a
// window event. The last test adds conditions that read scene, progress and item data.
constexpr int32_t kWaitsForWindow46 = 9106;

// The log lives outside the fixture, so the hooks reach it without capturing the test object. It
// must be cleared before each use.
std::string& Log()
{
    static std::string log;
    return log;
}

// Minus one means that no battle was launched since the fixture was built.
int32_t s_LaunchedCount = -1;

class EventWindowActionsTest : public ScriptFixture
{
protected:
    // Runs after ScriptFixture's constructor and adds to the hooks installed there. No destructor
    // is needed for them: the base class puts the saved host back.
    EventWindowActionsTest()
    {
        // The script table is written and parsed once per process, while the texts are stored
        // again for each test.
        static bool s_Stored = false;
        if (!s_Stored)
        {
            s_Stored = true;
            // The one condition always holds; action 201 then opens window 46 and waits, and slot
            // 0 is left for after the window has closed.
            StoreScripts({{kWaitsForWindow46, 2, {{0, 0, 0, 1, 255, 255}}, {{1}}, {{201}, {0}}}});
        }
        StoreTexts();
        EventScriptHost host = EventScriptHost::Get();
        // Logs the last value of the start colour and the first of the target, the two ends next
        // to the gap in the call, so arguments shifted by one place show up.
        host.notifyScreenFade = [](const ScreenFade& f) {
            Log() += "fade " + std::to_string(f.from[3]) + ">" + std::to_string(f.to[0]) + " " +
                     std::to_string(f.seconds) + " " + std::to_string(f.flag) + ";";
        };
        host.notifyTargetChanged = [](int32_t code) { Log() += "target " + std::to_string(code) + ";"; };
        host.notifyFlagChanged = [](int32_t flag, bool set) { Log() += "flag " + std::to_string(flag) + (set ? "" : " cleared") + ";"; };
        host.addChatMessage = [](int32_t channel, System::String* text) {
            Log() += "chat " + std::to_string(channel) + " " + System::String::ToUtf8(text) + ";";
        };
        host.openLink = [](int32_t id, int32_t mode) {
            Log() += "link " + std::to_string(id) + " " + std::to_string(mode) + ";";
        };
        host.launchBattle = [](const PendingBattle& battle) {
            // The count is taken during the launch, because the pending battle is cleared
            // afterwards.
            s_LaunchedCount = battle.GetCount();
            Log() += "battle;";
        };
        EventScriptHost::Install(host);
        Log().clear();
        s_LaunchedCount = -1;
        // Drops the pending target, the last changed flag and the script members of the previous
        // test.
        PlayerScriptOps::DestroyInstance();
        // A fresh UI manager with only the windows of these tests.
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        for (int32_t id : {5, 46, 65, 90})
        {
            NuvraEngine::GameObject* holder = NewObject("Window");
            // Made inactive before the component is added and registered, so that the windows
            // start out hidden.
            holder->SetActive(false);
            // Window 5 is the one the tip actions write to and needs the real type; for the others
            // only being shown or hidden matters.
            WindowBase* window = id == 5 ? holder->AddComponent<TipWindow>() : holder->AddComponent<WindowBase>();
            EXPECT_TRUE(ui->RegisterWindow(id, window));
        }
    }

    // Holds a single action and no conditions, so tests execute it at index 0.
    EventScriptRun* RunOf(const Call& call)
    {
        EventScriptRun* run = Runtime::New<EventScriptRun>();
        run->record.actionCalls = Calls({call});
        run->result = EventScriptRun::kRunning;
        return run;
    }

    UIMgr* ui = nullptr;
};
} // namespace

// The rows share the managers, and later checks read what certain rows left behind, so the order
// of the rows matters.
TEST_F(EventWindowActionsTest, EachActionLeavesItsStateResultAndCalls)
{
    struct Case
    {
        const char* name;
        Call call;
        uint8_t state;
        int32_t result;
        // Compared as a whole, so an additional notice fails the row as much as a missing one.
        std::string log;
        // One of the four registered ids, or 0, which matches none of them and so demands that all
        // stay hidden.
        int32_t shownWindow;
    };
    // In the first row 500 is a time in thousandths, logged as 0.500000 s. Positions 6 to 9 hold
    // the start colour 1, 2, 3, 4 and positions 11 to 14 the target 9, 8, 7, 6, hence "fade 4>9";
    // the 5 at position 3 becomes flag 1. For 205, style 7 shows the tip window while style 3
    // becomes a line in chat channel 3.
    const Case cases[] = {
        {"200 fades", {200, 500, A, 5, A, A, 1, 2, 3, 4, A, 9, 8, 7, 6}, 0, 1, "fade 4>9 0.500000 1;", 65},
        {"200 needs alpha", {200, 500, A, 0, A, A, 1, 2, 3, A, A, 9, 8, 7, 6}, 0, 255, "", 0},
        {"200 one second by default", {200, A, A, 0, A, A, 0, 0, 0, 255, A, 0, 0, 0, 0}, 0, 1, "fade 255>0 1.000000 0;", 65},
        {"201 with a2 continues", {201, A, 1}, 1, 1, "", 0},
        {"201 opens window 46 and waits", {201}, 0, 2, "", 46},
        {"205 shows a tip", {205, 3, 7, A, A, A, 501}, 0, 1, "", 5},
        {"205 adds a chat line", {205, 3, 3, A, A, A, 502}, 0, 1, "chat 3 Hello;", 0},
        {"205 other place runs on", {205, 2, 7, A, A, A, 501}, 0, 1, "", 0},
        {"205 missing text ends", {205, 3, 7, A, A, A, 999}, 0, 255, "", 0},
        {"205 style out of range ends", {205, 3, 10, A, A, A, 501}, 0, 255, "", 0},
        {"205 without a place ends", {205}, 0, 255, "", 0},
        {"263 without target", {263}, 1, 1, "target 1;", 0},
        {"263 target kind 3 stays cleared", {263, A, 1, A, A, A, 7, 3, 8, 1999, 2000}, 1, 1, "", 0},
        {"263 sets the target", {263, A, 1, A, A, A, 7, 2, 8, 1999, -2500}, 1, 1, "target 1;", 0},
        {"272 opens with arguments", {272, 90, A, A, A, 11, 12, 13}, 0, 1, "", 90},
        {"272 opens a link", {272, 90, 2}, 0, 1, "link 20244 1;", 0},
        {"272 other link does nothing", {272, 90, 3}, 0, 1, "", 0},
        {"272 without window ends", {272}, 0, 255, "", 0},
        {"296 mode 2 ends", {296, 2}, 0, 255, "", 0},
        {"296 line 6 ends", {296, 1, 5, 6, 6, 1}, 0, 255, "", 0},
        {"296 cell 10 ends", {296, 1, 5, 6, 1, 10}, 0, 255, "", 0},
        {"296 without values ends", {296, 1, A, 6, 1, 1}, 0, 255, "", 0},
        {"299 clears", {299, 12, 0}, 0, 1, "flag 12 cleared;", 0},
        {"299 sets", {299, 12, 1}, 0, 1, "flag 12;", 0},
        {"299 past the flags ends", {299, 7521, 1}, 0, 255, "", 0},
        {"299 bad value ends", {299, 12, 2}, 0, 255, "", 0},
    };
    for (const Case& c : cases)
    {
        Log().clear();
        // A window shown by one row would otherwise still be visible when the next row is checked.
        for (int32_t id : {5, 46, 65, 90})
            ui->HideWindow(id, false);
        EventScriptRun* run = RunOf(c.call);
        Scripts()->GetActions().Execute(*run, 0);
        EXPECT_EQ(run->state, c.state) << c.name;
        EXPECT_EQ(run->result, c.result) << c.name;
        EXPECT_EQ(Log(), c.log) << c.name;
        for (int32_t id : {5, 46, 65, 90})
            EXPECT_EQ(ui->IsWindowVisible(id), id == c.shownWindow) << c.name << ": window " << id;
    }
    // What the last calls left: the window arguments, the target and the flag.
    System::ArrayOf<int32_t>* args = Scripts()->GetWindowArgs();
    // The arguments come from positions 5 to 7 of the row that opened window 90. The three 272
    // rows after it open no window and must not overwrite them; the fourth argument was not given
    // and reads as absent.
    EXPECT_EQ(args->At(0), 11);
    EXPECT_EQ(args->At(2), 13);
    EXPECT_EQ(args->At(3), kAbsent);
    const PendingInteraction& target = PlayerScriptOps::get_Instance()->GetPendingInteraction();
    EXPECT_EQ(target.sceneId, 7);
    // The row that cleared flag 12 came first, then the one that set it; the two refused rows at
    // the end must not have touched it.
    EXPECT_TRUE(PlayerDataMgr::get_Instance()->IsFlagSet(12));
}

// Positions arrive in thousandths and lose their fraction towards zero: 1999 becomes 1 and -2500
// becomes -2, where rounding down would give -3.
TEST_F(EventWindowActionsTest, ThePendingTargetTakesWholeUnits)
{
    EventScriptRun* run = RunOf({263, A, 1, 1, A, A, 7, 2, 8, 1999, -2500});
    Scripts()->GetActions().Execute(*run, 0);
    const PendingInteraction& target = PlayerScriptOps::get_Instance()->GetPendingInteraction();
    EXPECT_EQ(target.kind, 1);
    EXPECT_EQ(target.sceneId, 7);
    EXPECT_EQ(target.targetKind, 2);
    EXPECT_EQ(target.targetId, 8);
    EXPECT_EQ(target.x, 1.0f);
    EXPECT_EQ(target.z, -2.0f);
}

// Follows script members through adding, placing and removing, partly by action 296 and partly by
// direct calls, which also return the row used.
TEST_F(EventWindowActionsTest, ScriptMembersTakeTheFirstEmptyRowAndLeaveWithTheirPlacements)
{
    PlayerDataMgr::DestroyInstance();
    // Taken after the player was recreated; a reference from before would belong to the destroyed
    // one.
    PlayerRowTable& rows = PlayerDataMgr::get_Instance()->GetRowTable();
    PlayerRow taken{};
    taken.dataId = 31;
    // Row 0 is occupied by the main unit, so the first free row is 1.
    rows.PutRow(0, taken);
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    // Returns only the run's result; the rows and placements are checked on the table itself.
    auto run = [this](const Call& call) {
        EventScriptRun* r = RunOf(call);
        Scripts()->GetActions().Execute(*r, 0);
        return r->result;
    };

    // Line 2, cell 4 (a5 = 5): unit 700 at level 8 in slot 1, placed.
    EXPECT_EQ(run({296, 1, 700, 8, 2, 5}), 1);
    EXPECT_EQ(rows.GetEntryRow(1).dataId, 700);
    EXPECT_EQ(rows.GetEntryRow(1).Level(), 8);
    EXPECT_EQ(rows.GetPlacement(2).rowIndex, 1);
    EXPECT_EQ(rows.GetPlacement(2).cell, 4);
    // The next member takes the next empty slot; line 0 places nothing.
    EXPECT_EQ(ops->AddScriptMember(5, 6, 0, 3), 2);
    EXPECT_EQ(ops->GetScriptMemberCount(), 2);
    for (int32_t line = 0; line < PlayerRowTable::kPlacementLines; ++line)
        EXPECT_NE(rows.GetPlacement(line).rowIndex, 2) << line;

    // Removing: the slots are empty again and their lines too; the main row stays.
    EXPECT_EQ(run({296, 0}), 1);
    EXPECT_EQ(ops->GetScriptMemberCount(), 0);
    EXPECT_EQ(rows.GetEntryRow(1).dataId, 0);
    EXPECT_EQ(rows.GetPlacement(2).rowIndex, PlayerRowTable::kNoRow);
    // Removal may clear only the rows that were added as script members, not all rows.
    EXPECT_EQ(rows.GetEntryRow(0).dataId, 31);

    // A slot handed out before is not given out again, even once it is free.
    EXPECT_EQ(ops->AddScriptMember(5, 6, 1, 3), PlayerRowTable::kNoRow);
    // The refused call must not leave a member in the list, or a later removal would clear a row
    // that was never filled.
    EXPECT_EQ(ops->GetScriptMemberCount(), 0);
    PlayerDataMgr::DestroyInstance();
}

// Flags count from 1, so 0 has no bit. Clearing it must not reach a neighbouring bit, yet it still
// passes through the same reporting as a real flag.
TEST_F(EventWindowActionsTest, FlagZeroChangesNoBitButIsReported)
{
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    ops->SetFlag(9);
    ops->ClearFlag(0);
    EXPECT_TRUE(PlayerDataMgr::get_Instance()->IsFlagSet(9));
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetFlagByte(0), 0);
    // The report for flag 0 replaces the one for flag 9: the last change is remembered even when
    // no bit moved.
    EXPECT_EQ(ops->GetLastChangedFlag(), 0);
    EXPECT_EQ(ops->GetLastChangedValue(), 0);
    EXPECT_EQ(Log(), "flag 9;flag 0 cleared;");
}

// First checks which requests are accepted, then the values stored, then the single launch from
// the manager's update.
TEST_F(EventWindowActionsTest, ABattleAtTheEndIsCheckedAndLaunchedOnTheSilentEnd)
{
    // a1-a8 key, a11 count, a12 a13 flags, a14 chosen count, a16.. ids.
    const Call good = {297, 1, 2, 3, 4, 5, 6, 7, 8, A, A, 2, 1, 2, 40, A, 0x10009, 12};
    struct Case
    {
        const char* name;
        Call call;
        int32_t result;
        bool set;
    };
    Call tooMany = good;
    // Sixteen ids starting at a16 would need arguments up to a31. The copies below also change one
    // value each, so a row can fail for one reason only.
    tooMany[11] = 16;
    Call negative = good;
    negative[11] = -1;
    Call noIds = good;
    noIds[11] = 0;
    Call missingId = good;
    // Position 17 is the second of the two ids that a11 announces.
    missingId[17] = A;
    Call badFlag = good;
    badFlag[12] = 10;
    const Case cases[] = {
        {"a good request", good, 1, true},
        {"more ids than the call holds ends", tooMany, 255, false},
        {"a negative count ends", negative, 255, false},
        {"no ids leaves it unset", noIds, 1, false},
        {"a missing id ends", missingId, 255, false},
        {"a flag out of range ends", badFlag, 255, false},
    };
    for (const Case& c : cases)
    {
        // Cleared for each row, so that IsSet speaks for this call. That matters for the row
        // without ids, which succeeds and still stores nothing.
        Scripts()->GetPendingBattle().Clear();
        EventScriptRun* run = RunOf(c.call);
        // Starts in the report state so that the change to 0 made by an accepted call can be seen;
        // the refused rows make no statement about the state.
        run->state = EventScriptRun::kStateReport;
        Scripts()->GetActions().Execute(*run, 0);
        EXPECT_EQ(run->result, c.result) << c.name;
        EXPECT_EQ(Scripts()->GetPendingBattle().IsSet(), c.set) << c.name;
        if (c.result == 1)
        {
            EXPECT_EQ(run->state, 0) << c.name;
        }
    }
    Scripts()->GetPendingBattle().Clear();
    EventScriptRun* run = RunOf(good);
    Scripts()->GetActions().Execute(*run, 0);
    // Refers to the manager's own object, which is why the check after the update sees it cleared.
    PendingBattle& battle = Scripts()->GetPendingBattle();
    EXPECT_EQ(battle.GetKey64(), 0x07060504030201FFull);
    EXPECT_EQ(battle.GetKey16(), 8);
    EXPECT_EQ(battle.GetFlagA(), 0);
    EXPECT_EQ(battle.GetFlagB(), 1);
    EXPECT_EQ(battle.GetCount(), 40);
    ASSERT_EQ(battle.GetIds()->GetLength(), 2);
    EXPECT_EQ(battle.GetIds()->At(0), 9);
    // The silent end of the run launches it once and clears it.
    Scripts()->Update();
    EXPECT_EQ(s_LaunchedCount, 40);
    EXPECT_FALSE(battle.IsSet());
    Scripts()->Update();
    // The log was not cleared during this test, so one entry proves that neither the rows above
    // nor the second update launched anything.
    EXPECT_EQ(Log(), "battle;");

    // With the player's first attribute byte set the count is a15's (absent: the script ends).
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerBaseRecord base = player->GetBaseRecord();
    // Any value other than 0 moves the source of the count from a14 to a15: the call below has 40
    // at a14 and 7 at a15, and 7 is stored.
    base.byte1 = 1;
    player->SetBaseRecord(base);
    ASSERT_NE(player->GetAttributeA(), 0);
    Call second = good;
    second[15] = 7;
    Scripts()->GetPendingBattle().Clear();
    Scripts()->GetActions().Execute(*RunOf(second), 0);
    EXPECT_EQ(Scripts()->GetPendingBattle().GetCount(), 7);
    Scripts()->GetPendingBattle().Clear();
    // The original call has no a15, and a14's 40 must not be used in its place.
    EventScriptRun* withoutA15 = RunOf(good);
    Scripts()->GetActions().Execute(*withoutA15, 0);
    EXPECT_EQ(withoutA15->result, EventScriptRun::kEnd);
    EXPECT_FALSE(Scripts()->GetPendingBattle().IsSet());
}

// Here the run belongs to the manager, which is what lets the UI manager's window events find it.
TEST_F(EventWindowActionsTest, HidingWindow46ResumesTheRunWhichThenReports)
{
    Scripts()->Start(nullptr, kWaitsForWindow46, 1, 2, 0);
    EXPECT_EQ(Scripts()->GetRun().result, EventScriptRun::kWaiting);
    EXPECT_EQ(Scripts()->GetRun().awaitedWindow, 46);
    EXPECT_TRUE(ui->IsWindowVisible(46));
    // Another window's events do not touch the run.
    ui->ShowWindow(90, System::ArrayOf<int32_t>::New(0));
    ui->HideWindow(90, true);
    EXPECT_EQ(Scripts()->GetRun().result, EventScriptRun::kWaiting);
    // The run continues inside this call: afterwards it waits for no window, and its report is
    // already on the way to the server.
    ui->HideWindow(46, true);
    EXPECT_EQ(Scripts()->GetRun().awaitedWindow, -1);
    LoopbackGameServer::ReceivedFrame frame = NextFrame();
    EXPECT_EQ(frame.group, 18);
    EXPECT_EQ(frame.subtype, 1);
    // Having sent the report, the run is not finished; it now depends on the server's answer.
    EXPECT_EQ(Scripts()->GetRun().state, EventScriptRun::kStateAwaitServer);
}

// The first part checks conditions that read feature managers, the second the return to the main
// screen by action 100.
TEST_F(EventWindowActionsTest, FeatureConditionsAnswerAndTheMainScreenReturnReports)
{
    System::ArrayOf<uint8_t>* third = System::ArrayOf<uint8_t>::New(1);
    third->At(0) = 1u << 2;
    PlayerDataMgr::get_Instance()->SetFlagSet3(third);
    // Only the upper half is meant to be read. The lower half is filled with ones, so reading the
    // wrong half gives 65535 instead of 7.
    SceneMgr::get_Instance()->SetPackedValue(2, (7 << 16) | 0xFFFF);
    SceneMgr::get_Instance()->SetPackedValue(5, 300 << 16);
    ProgressListMgr::DestroyInstance();
    // Must be the first value set after the manager was recreated: the 167 row without an id uses
    // the first value reported and expects 5.
    ProgressListMgr::get_Instance()->SetValue(40, 5);
    ProgressListMgr::get_Instance()->SetValue(41, 9);
    // Quantity keys: item 501 names progress id 141 (9), item 502 resource type 3 (12), item 503
    // resource type 4 (9); key 504 has no item row. The player's number is 5.
    ProgressListMgr::get_Instance()->SetValue(141, 9);
    const std::pair<uint16_t, uint16_t> keys[] = {{501, 141}, {502, 3}, {503, 4}};
    auto* items = System::ArrayOf<ItemRow>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = keys[i].first;
        // The same field holds a progress id for item 501 and a resource type for items 502 and
        // 503, so the 166 rows can compare amounts from different sources.
        items->At(i).value6 = keys[i].second;
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 12);
    PlayerDataMgr::get_Instance()->SetResourceAmount(4, 9);
    // Equal to progress value 40 and different from 41, which gives the 167 rows a match and a
    // miss.
    PlayerDataMgr::get_Instance()->SetPlayerId(5);
    EventConditionTable conditions;
    struct Case
    {
        const char* name;
        Call call;
        bool holds;
        int32_t result;
        bool tip;
    };
    // Example for 130: positions 6 and 7 name values 2 and 5, positions 11 and 12 give operators 2
    // and 1, and positions 21 and 22 the wanted 7 and 300, so 7 = 7 and 300 >= 300 hold. For 108
    // with operator 7 one match is enough: 5 is below 6, but 9 reaches 9. An unknown progress id
    // counts as 0.
    const Case cases[] = {
        {"168 flag 3 set", {168, 1, 3}, true, 1, false},
        {"168 flag 4 clear shows the tip", {168, 1, 4}, false, 1, true},
        {"168 on the server", {168, 2, 3}, false, 3, false},
        // 130: packed value 2 holds 7 in its upper half, value 5 holds 300.
        {"130 both hold", {130, 1, A, A, A, A, 2, 5, A, A, A, 2, 1, A, A, A, A, A, A, A, A, 7, 300}, true, 1, false},
        {"130 the second fails", {130, 1, A, A, A, A, 2, 5, A, A, A, 2, 6, A, A, A, A, A, A, A, A, 7, 300}, false, 1, false},
        {"130 nothing asked", {130, 1}, true, 1, false},
        {"130 index 11 ends", {130, 1, A, A, A, A, 11, A, A, A, A, 2, A, A, A, A, A, A, A, A, A, 0}, false, 255, false},
        {"130 on the server", {130, 2}, false, 3, false},
        {"130 absent place ends", {130}, false, 255, false},
        // 108: progress values 40 = 5, 41 = 9; ids at 2-5 and 11-15, operator 6, wanted five on.
        {"108 both at least", {108, 1, 40, 41, A, A, 1, 5, 9}, true, 1, false},
        {"108 one not equal", {108, 1, 40, 41, A, A, 2, 5, 8}, false, 1, false},
        {"108 any, one at least", {108, 1, 40, 41, A, A, 7, 6, 9}, true, 1, false},
        {"108 any, none", {108, 1, 40, A, A, A, 7, 6}, false, 1, false},
        {"108 a late pair, unknown id is 0", {108, 1, A, A, A, A, 5, A, A, A, A, 42, A, A, A, A, 1}, true, 1, false},
        {"108 operator 8 ends", {108, 1, 40, A, A, A, 8, 5}, false, 255, false},
        {"108 on the server", {108, 2}, false, 3, false},
        // 166: (key a2 op a3 key a4).
        {"166 a progress value equals a resource", {166, 1, 501, 2, 503}, true, 1, false},
        {"166 a resource above a progress value", {166, 1, 502, 6, 501}, true, 1, false},
        {"166 not below", {166, 1, 502, 5, 503}, false, 1, false},
        {"166 a key without a row is 0", {166, 1, 504, 2, 999}, true, 1, false},
        {"166 not on the device", {166, 2, 501, 2, 503}, false, 1, false},
        // 167: the player's number 5 against progress id a1, or the first value reported (40 = 5).
        {"167 id 40 holds the player's number", {167, 40}, true, 1, false},
        {"167 id 41 does not", {167, 41}, false, 1, false},
        {"167 the first value", {167, A, 1}, true, 1, false},
        {"167 neither ends", {167}, false, 255, false},
    };
    for (const Case& c : cases)
    {
        // The tip opened by the failing 168 row would otherwise count against the rows that
        // follow.
        ui->HideWindow(5, false);
        EventScriptRun* run = Runtime::New<EventScriptRun>();
        run->record.conditionCalls = Calls({c.call});
        run->result = EventScriptRun::kRunning;
        EXPECT_EQ(conditions.CheckStep(nullptr, *run, StepOf(0, 0)), c.holds) << c.name;
        EXPECT_EQ(run->result, c.result) << c.name;
        EXPECT_EQ(ui->IsWindowVisible(5), c.tip) << c.name;
    }
    // These values sit in shared managers that the fixture's code does not rebuild, so they are
    // put back for later tests.
    SceneMgr::get_Instance()->SetPackedValue(2, 0);
    SceneMgr::get_Instance()->SetPackedValue(5, 0);
    DataMgr::get_Instance()->StoreItemRows(System::ArrayOf<ItemRow>::New(0));

    // 100: window 52 hidden, the objective reset, the battle cleaned up, then 1/68.
    NuvraEngine::GameObject* holder = NewObject("Pause");
    EXPECT_TRUE(ui->RegisterWindow(52, holder->AddComponent<WindowBase>()));
    ui->ShowWindow(52, System::ArrayOf<int32_t>::New(0));
    BattleMgr* battle = BattleMgr::Attach(NewObject("Battle"));
    // Raised by hand so that the later false is the work of the action.
    battle->SetInBattle(true);
    // The count may already be above 0 from earlier resets, so only the difference is checked.
    const int32_t resets = ObjectiveMgr::get_Instance()->GetResetCount();
    EventScriptRun* run = RunOf({100});
    Scripts()->GetActions().Execute(*run, 0);
    EXPECT_EQ(run->result, EventScriptRun::kRunning);
    EXPECT_FALSE(ui->IsWindowVisible(52));
    EXPECT_EQ(ObjectiveMgr::get_Instance()->GetResetCount(), resets + 1);
    EXPECT_FALSE(battle->IsInBattle());
    const LoopbackGameServer::ReceivedFrame frame = NextFrame();
    EXPECT_EQ(frame.group, 1);
    EXPECT_EQ(frame.subtype, 68);
    // The object is reached through the manager, so it goes before the statics are reset.
    NuvraEngine::Object::DestroyImmediate(battle->get_CachedGameObject());
    BattleMgr::ResetStatics();
}
