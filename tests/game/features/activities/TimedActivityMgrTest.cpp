// The time-limited event of group 19: the event table sorted into its category lists, entry
// counts from the player's event counters, notices, the enter and leave requests, the end check
// every frame with its one dialog, the team hand-over to the lineup and the reset of 19/13, over
// the loopback game server and the scripted handlers.
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/session/SessionResetList.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/DateTime.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
using System::DateTime;

// Builds the body of a 19/1 reply: one byte 1, the id in four bytes with the low byte first, the
// start and end as eight-byte doubles, then the values as given. With the five values that Enter
// passes, the body is 1 + 4 + 16 + 5 = 26 bytes long.
std::vector<uint8_t> EnterReply(uint32_t id, double start, double end, std::vector<uint8_t> values)
{
    std::vector<uint8_t> body{1};
    for (int32_t i = 0; i < 4; ++i)
        body.push_back(static_cast<uint8_t>(id >> (8 * i)));
    for (double date : {start, end})
    {
        // The double's bytes are copied in the host's own order, while the shifts above put the
        // id's low byte first on any host.
        uint8_t bytes[8];
        std::memcpy(bytes, &date, sizeof bytes);
        body.insert(body.end(), bytes, bytes + 8);
    }
    body.insert(body.end(), values.begin(), values.end());
    return body;
}

// Joins the ids with single spaces in list order, so a comparison checks the order as well as the
// content. An empty list gives an empty string.
std::string Ids(const TimedActivityMgr::IdList* ids)
{
    std::string text;
    for (int32_t i = 0; i < ids->GetCount(); ++i)
        text += (text.empty() ? "" : " ") + std::to_string(ids->Get(i));
    return text;
}

// These three back the hooks that the fixture installs. The hook lambdas capture nothing, so the
// state has to live outside the fixture object, and the constructor puts it back before every
// test.
int32_t s_Released = 0;
// Indexed by the kind handed to the reward check, with room for kinds 0 to 7.
bool s_Ready[8] = {};
bool s_First = true;
} // namespace

// Each test gets newly made managers, a fixed server time and a dialog window with a known text.
// Tests set up table rows and counters directly, but enter and reset events through frames of the
// loopback server, so the real reply handlers run.
class TimedActivityMgrTest : public ActivityFeatureTest
{
protected:
    TimedActivityMgrTest()
    {
        // Managers left over from earlier code go first, so that the first get_Instance of a test
        // makes a new one with no event, team or selection in it.
        DestroyOwnManagers();
        s_Released = 0;
        std::memset(s_Ready, 0, sizeof s_Ready);
        s_First = true;
        TimedActivityMgr::BattleHooks hooks;
        hooks.releasePending = [] { ++s_Released; };
        TimedActivityMgr::SetBattleHooks(hooks);
        TimedActivityMgr::SetRewardReadyCheck([](int32_t kind) { return s_Ready[kind]; });
        TimedActivityMgr::SetFirstMemberCheck([] { return s_First; });
        // The process keeps its UI manager across tests: the dialog window is made once, on an
        // object no test destroys.
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        if (!ui->TryGetWindow(DialogWindow::kWindowId, dialog))
        {
            auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("EventDialog"));
            dialog = holder->AddComponent<DialogWindow>();
            EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
        }
        // The window is shared by all tests and would still hold the last text of an earlier one.
        // With "<start>" in it, a test can tell that no dialog has been shown since.
        PromptMgr::get_Instance()->ShowSimpleDialog(System::String::NewUtf8("-"), System::String::NewUtf8("<start>"));
        // Noon on 1 May 2027 is the reference for the times below: Enter starts events at 11:00,
        // and an end at 12:30 is still ahead.
        SetNow(DateTime::Create(2027, 5, 1, 12, 0));
    }
    ~TimedActivityMgrTest() override
    {
        // The hooks and checks are set on the class and not on an instance, so they are taken back
        // explicitly besides destroying the manager.
        TimedActivityMgr::SetBattleHooks({});
        TimedActivityMgr::SetRewardReadyCheck(nullptr);
        TimedActivityMgr::SetFirstMemberCheck(nullptr);
        DestroyOwnManagers();
    }
    // Run at both ends of a test. DataMgr, PlayerDataMgr and UIMgr are not in the list, so what a
    // test stores in them is not cleared here.
    static void DestroyOwnManagers()
    {
        TimedActivityMgr::DestroyInstance();
        TimedEventTable::DestroyInstance();
        PlayerProgress::DestroyInstance();
        LineupMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
    }
    static void SetNow(DateTime now) { DataMgr::get_Instance()->SetServerTime(now.ToOADate()); }
    // The counter key equals the id, so event n reads counter n unless a test changes the key. The
    // limit is 3 entries a day, and filter 0 lets the row through for every client.
    static TimedEventRecord Row(uint32_t id, uint8_t category, uint8_t kind = 1, uint8_t filter = 0)
    {
        TimedEventRecord row;
        row.id = id;
        row.category = category;
        row.kind = kind;
        row.clientFilter = filter;
        row.counterKey = static_cast<uint16_t>(id);
        row.dailyLimit = 3;
        return row;
    }
    // Hands the table a newly built array on each call, which lets a test store a longer set of
    // rows halfway through.
    static void StoreRows(const std::vector<TimedEventRecord>& rows)
    {
        auto* table = System::ArrayOf<TimedEventRecord>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            table->At(static_cast<int32_t>(i)) = rows[i];
        TimedEventTable::get_Instance()->StoreRows(table);
    }
    // Counter byte n - 1 of each value (low four bits: entries, high four bits: extra uses).
    static void SetCounters(const std::vector<uint8_t>& bytes)
    {
        PlayerDataMgr::get_Instance()->LoadNibbleBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    // Sends a frame as the server and pumps until `done` holds or the wait of 2000 runs out. A
    // failed ASSERT here leaves only this helper: the calling test goes on, so its later checks
    // may fail too.
    void Receive(uint8_t subtype, const std::vector<uint8_t>& body, const std::function<bool()>& done)
    {
        ASSERT_TRUE(server.SendFrame(TimedActivityMgr::kGroup, subtype, body));
        ASSERT_TRUE(NetTest::PumpUntil(done, 2000));
    }
    // Enters event `id` ending at `end` through the server's reply.
    void Enter(uint32_t id, DateTime end)
    {
        // The start is fixed at 11:00, one hour before the fixture's noon. The reply counts as
        // handled once the last of the five values, 5, can be read back as GetValueB(1).
        Receive(1, EnterReply(id, DateTime::Create(2027, 5, 1, 11, 0).ToOADate(), end.ToOADate(), {1, 2, 3, 4, 5}),
                [] { return TimedActivityMgr::get_Instance()->GetValueB(1) == 5; });
    }
    std::string DialogText() const { return dialog->GetText() == nullptr ? "<none>" : dialog->GetText()->ToUtf8(); }

    DialogWindow* dialog = nullptr;
};

TEST_F(TimedActivityMgrTest, NoEventUntilTheServerNamesOne)
{
    TimedActivityMgr* events = TimedActivityMgr::get_Instance();
    EXPECT_FALSE(events->IsInEvent());
    EXPECT_FALSE(events->IsEventOver());
    // An end in the past without an event id is not an event that is over.
    events->SetEndTime(DateTime::Create(2020, 1, 1));
    EXPECT_FALSE(events->IsEventOver());

    // Reply 19/1 with id 0 stores the times and values, but the player is still not in an event.
    Enter(0, DateTime::Create(2027, 5, 1, 11, 30));
    EXPECT_FALSE(events->IsInEvent());
    EXPECT_FALSE(events->IsEventOver());
    EXPECT_EQ(events->GetEndTime(), DateTime::Create(2027, 5, 1, 11, 30));
    EXPECT_EQ(events->SumScores(), 9u);

    Enter(7, DateTime::Create(2027, 5, 1, 12, 30));
    EXPECT_TRUE(events->IsInEvent());
    EXPECT_FALSE(events->IsEventOver());
    // From 12:00 to the end at 12:30 is 1800 seconds, and from the start at 11:00 it is 3600. The
    // dates travel as doubles counted in days, so the checks allow a small rounding error.
    EXPECT_NEAR(events->GetRemainingTime().GetTotalSeconds(), 1800.0, 0.01);
    EXPECT_NEAR(events->GetElapsedTime().GetTotalSeconds(), 3600.0, 0.01);
    // One minute past the end is enough: the event turns over by the clock alone, without another
    // frame from the server.
    SetNow(DateTime::Create(2027, 5, 1, 12, 31));
    EXPECT_TRUE(events->IsEventOver());
}

TEST_F(TimedActivityMgrTest, TheTableSortsIntoCategoryListsForThisClient)
{
    const int32_t platform = GameConst::PlatformId();
    // A platform number that is sure to differ from the running one: 6 when this is platform 5,
    // otherwise 5. Row 11 is therefore filtered out wherever the test runs.
    const uint8_t other = static_cast<uint8_t>(platform == 5 ? 6 : 5);
    // Id 3 is absent; ids past the row count + 1 are never looked at.
    StoreRows({Row(1, 1), Row(2, 2, 1), Row(4, 2, 2), Row(5, 4), Row(6, 7), Row(7, 9), Row(8, 10),
               Row(9, 2, 2, static_cast<uint8_t>(platform)), Row(10, 2, 2, TimedActivityMgr::kNoClient),
               Row(11, 3, 1, other), Row(12, 3), Row(40, 1)});
    TimedActivityMgr* events = TimedActivityMgr::get_Instance();
    // Twelve rows make 13 the last id tried, so row 40 is missed although its category is 1.
    EXPECT_EQ(Ids(events->GetCategoryOneIds()), "1");
    // Row 9 names this very platform and stays, while row 10 carries kNoClient and is dropped.
    EXPECT_EQ(Ids(events->GetCategoryTwoIds()), "2 4 9");
    EXPECT_EQ(Ids(events->GetCategoryThreeIds()), "12");
    // Categories 4 and 7 (ids 5 and 6) share one list. Id 7 has category 9 and turns up in none of
    // the five lists.
    EXPECT_EQ(Ids(events->GetCategoryFourToSevenIds()), "5 6");
    EXPECT_EQ(Ids(events->GetCategoryTenIds()), "8");

    auto* ids = Runtime::New<TimedActivityMgr::IdList>();
    struct Case
    {
        int32_t kind;
        const char* ids;
    };
    // The 99 is a marker for kind 9, which leaves the given list as it was. That case has to run
    // first, because the other kinds replace the content, even when they find nothing.
    ids->Add(99);
    // Kind 0 takes every id of category 2, kinds 1 and 2 only the rows of that kind, and kinds 3
    // and -1 end with an empty list.
    for (const Case& c : {Case{9, "99"}, Case{2, "4 9"}, Case{0, "2 4 9"}, Case{1, "2"}, Case{3, ""}, Case{-1, ""}})
    {
        events->GetCategoryTwoIdsOfKind(c.kind, ids);
        EXPECT_EQ(Ids(ids), c.ids) << "kind " << c.kind;
    }
    EXPECT_TRUE(TimedActivityMgr::MatchesClientFilter(0));
    EXPECT_FALSE(TimedActivityMgr::MatchesClientFilter(TimedActivityMgr::kNoClient));
}

TEST_F(TimedActivityMgrTest, EntryCountsAndNoticesReadTheEventCounters)
{
    TimedEventRecord high = Row(2, 2);
    high.minLevel = 30;
    TimedEventRecord key0 = Row(3, 3);
    key0.counterKey = 0;
    StoreRows({Row(1, 1), high, key0, Row(4, 1)});
    // Counter 1 (keys 0 and 1): 3 entries, 2 extra; counter 2: 1 entry; counter 4: 3 + 15.
    SetCounters({0x23, 0x01, 0x00, 0xF3});
    SetLevel(20);
    TimedActivityMgr* events = TimedActivityMgr::get_Instance();
    // The used count adds both halves of the byte: 0x23 gives 3 + 2 = 5 and 0xF3 gives 3 + 15 =
    // 18. Event 3 has key 0 and shares counter 1 with event 1; id 99 has no row and counts 0.
    EXPECT_EQ(TimedActivityMgr::GetUsedCount(1), 5);
    EXPECT_EQ(TimedActivityMgr::GetUsedCount(3), 5);
    EXPECT_EQ(TimedActivityMgr::GetUsedCount(4), 18);
    EXPECT_EQ(TimedActivityMgr::GetUsedCount(99), 0);
    // Past the counter bytes both types read 255, summed in eight bits.
    TimedEventRecord beyond = Row(5, 1);
    // One past the last key the counter table can hold.
    beyond.counterKey = static_cast<uint16_t>(PlayerDataMgr::kNibbleTableSize + 1);
    StoreRows({Row(1, 1), high, key0, Row(4, 1), beyond});
    // 255 + 255 = 510, which wraps to 510 - 256 = 254 in eight bits.
    EXPECT_EQ(TimedActivityMgr::GetUsedCount(5), 254);

    // Category 1 (ids 1, 4): both at their limit of 3. Category 2 (id 2): level 30 needed.
    // Category 3 (id 3, key 0 reads counter 1): at its limit.
    EXPECT_FALSE(events->HasNotice(1));
    EXPECT_FALSE(events->HasNotice(2));
    EXPECT_FALSE(events->HasNotice(3));
    SetLevel(30);
    // Level 30 is enough for a minimum of 30, and counter 2 holds 1 entry of the 3 allowed.
    EXPECT_TRUE(events->HasNotice(2));
    // Counter 1 drops from 3 entries to 2 and keeps its 2 extra uses. The notice appears although
    // the used count is still 4, above the limit of 3: the limit is held against the entries
    // alone. The same byte serves category 3 through key 0.
    SetCounters({0x22, 0x01, 0x00, 0xF3});
    EXPECT_TRUE(events->HasNotice(1));
    EXPECT_TRUE(events->HasNotice(3));
    EXPECT_FALSE(TimedActivityMgr::AnyEnterable(Runtime::New<TimedActivityMgr::IdList>()));

    // Tabs 4 to 7 give one answer: a ready track entry of any of those kinds.
    for (int32_t tab : {0, 4, 5, 6, 7, 8})
        EXPECT_FALSE(events->HasNotice(tab)) << tab;
    s_Ready[6] = true;
    for (int32_t tab = 4; tab <= 7; ++tab)
        EXPECT_TRUE(events->HasNotice(tab)) << tab;
    EXPECT_FALSE(events->HasNotice(8));

    Enter(4, DateTime::Create(2027, 5, 2));
    // The answer follows the entered event 4, whose byte 0xF3 holds 3 entries of 3. With 0xF2
    // below it is 2 of 3, and the 15 extra uses make no difference.
    EXPECT_FALSE(events->CanEnterCurrent());
    EXPECT_TRUE(events->IsCategoryOneEvent());
    SetCounters({0x22, 0x01, 0x00, 0xF2});
    EXPECT_TRUE(events->CanEnterCurrent());
}

TEST_F(TimedActivityMgrTest, EnterAndLeaveRequests)
{
    TimedActivityMgr* events = TimedActivityMgr::get_Instance();
    // Four different bytes in the id make a wrong byte order visible in the frame.
    Enter(0x01020304, DateTime::Create(2027, 5, 2));
    events->RequestEnter();
    EXPECT_EQ(NetTest::NextSentFrame(server), "19/1: 04 03 02 01");
    // No re-entry id, no request.
    events->RequestReenter();
    events->SetReenterId(9);
    events->RequestReenter();
    // Had the first RequestReenter sent anything, that frame would be read here instead of the one
    // with id 9.
    EXPECT_EQ(NetTest::NextSentFrame(server), "19/1: 09 00 00 00");
    // Leaving releases the pending battle first.
    TimedActivityMgr::LeaveEvent();
    EXPECT_EQ(NetTest::NextSentFrame(server), "19/2:");
    EXPECT_EQ(s_Released, 1);
    // One leave sends one 19/2. The queue has to be empty here, or a leftover frame could pass for
    // the one that the dialog button sends below.
    EXPECT_FALSE(server.ReadFrame(60).has_value());

    // Asking to leave a running event shows the leave dialog; button 2 leaves.
    events->RequestLeaveConfirm();
    EXPECT_TRUE(events->IsLeaveRequested());
    EXPECT_EQ(DialogText(), "#20618");
    dialog->PressMessageButton(2);
    EXPECT_EQ(NetTest::NextSentFrame(server), "19/2:");
}

TEST_F(TimedActivityMgrTest, TheEndShowsOneDialogUnlessTheResultWindowTakesIt)
{
    TimedActivityMgr* events = TimedActivityMgr::get_Instance();
    // Event 2 is of category 2 and shows the end dialog; event 1 is of category 1, where the
    // first-member check decides.
    StoreRows({Row(1, 1), Row(2, 2)});
    Enter(2, DateTime::Create(2027, 5, 1, 12, 30));
    events->CheckEventEnd();
    EXPECT_EQ(DialogText(), "<start>");

    SetNow(DateTime::Create(2027, 5, 1, 12, 31));
    UIMgr* ui = UIMgr::get_Instance();
    WindowBase* result = ui->GetWindow(TimedActivityMgr::kResultWindowId);
    // The UI manager outlasts a test, so the window is made and registered only when it has none
    // under this id.
    if (!NuvraEngine::Object::op_Implicit(result))
    {
        auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Window34"));
        result = holder->AddComponent<WindowBase>();
        ASSERT_TRUE(ui->RegisterWindow(TimedActivityMgr::kResultWindowId, result));
    }
    // While the result window is visible, the check leaves the end unhandled, so a later frame can
    // still deal with it.
    result->Show(nullptr);
    events->CheckEventEnd();
    EXPECT_FALSE(events->IsEndHandled());
    EXPECT_EQ(DialogText(), "<start>");

    result->SetVisible(false);
    // Calls the check as five frames would. The first one shows the dialog and marks the end as
    // handled.
    for (int32_t frame = 0; frame < 5; ++frame)
        events->CheckEventEnd();
    EXPECT_TRUE(events->IsEndHandled());
    EXPECT_EQ(DialogText(), "#20621");
    // Replacing the text proves that the dialog is not shown again: a second one would bring
    // "#20621" back.
    PromptMgr::get_Instance()->ShowSimpleDialog(System::String::NewUtf8("x"), System::String::NewUtf8("later"));
    events->CheckEventEnd();
    EXPECT_EQ(DialogText(), "later");
    // Asking to leave once the event is over only marks the request.
    events->RequestLeaveConfirm();
    EXPECT_EQ(DialogText(), "later");

    // A category-1 event whose player is not the party's first member ends without a dialog.
    Receive(13, {}, [events] { return !events->IsInEvent(); });
    EXPECT_FALSE(events->IsEndHandled());
    s_First = false;
    // The clock still stands at 12:31, so this event is already over when its reply arrives.
    Enter(1, DateTime::Create(2027, 5, 1, 12, 30));
    events->CheckEventEnd();
    EXPECT_TRUE(events->IsEndHandled());
    EXPECT_EQ(DialogText(), "later");
}

TEST_F(TimedActivityMgrTest, TheTeamGoesToTheLineupAndTheResetForgetsTheSelection)
{
    TimedActivityMgr* events = TimedActivityMgr::get_Instance();
    events->AddAllyId(11);
    events->AddAllyId(12);
    // The third id leaves the first two in their places.
    events->AddAllyId(13);
    EXPECT_EQ(events->GetAllyId(0), 11u);
    EXPECT_EQ(events->GetAllyId(1), 12u);
    events->SetTeamMember(1, {501, 7});
    events->SetTeamMember(4, {502, 8});
    // Only index 1 gets a slot byte. Member 4 has none, so its cell in the lineup reads
    // kUnsetSlot.
    events->SetSlotByte(1, 3);
    events->ApplyTeamToLineup();
    const SecondaryMember* members = LineupMgr::get_Instance()->GetSecondaryMembers();
    // An index without a member reads id 0 and cell 0 in the lineup, although its slot byte is
    // unset as well.
    EXPECT_EQ(members[0].id, 0);
    EXPECT_EQ(members[0].cell, 0);
    EXPECT_EQ(members[1].id, 501);
    EXPECT_EQ(members[1].value, 7);
    EXPECT_EQ(members[1].cell, 3);
    EXPECT_EQ(members[4].id, 502);
    EXPECT_EQ(members[4].cell, TimedActivityMgr::kUnsetSlot);

    Enter(5, DateTime::Create(2027, 5, 2));
    events->SetReenterId(4);
    events->SetLeaveRequested(true);
    // Checked before the reset, so that the false answer afterwards is known to come from it.
    ASSERT_TRUE(events->IsActivityUnderway());
    Receive(13, {}, [events] { return !events->IsInEvent(); });
    // The reset forgets the start too: the event scripts are no longer held back.
    EXPECT_FALSE(events->IsActive());
    EXPECT_FALSE(events->IsActivityUnderway());
    EXPECT_EQ(events->GetAllyId(0), 0u);
    EXPECT_EQ(events->GetReenterId(), 0);
    EXPECT_EQ(events->GetSlotByte(1), TimedActivityMgr::kUnsetSlot);
    EXPECT_EQ(events->SumScores(), 0u);
    EXPECT_EQ(events->GetValueA(2), 0);
    EXPECT_FALSE(events->IsLeaveRequested());
    EXPECT_EQ(LineupMgr::get_Instance()->GetSecondaryMembers()[1].id, 0);
    // A lineup place cleared by the reset reads cell 255, unlike the 0 of the place that was never
    // filled above.
    EXPECT_EQ(LineupMgr::get_Instance()->GetSecondaryMembers()[1].cell, 255);
    // The times and the team stay.
    EXPECT_EQ(events->GetEndTime(), DateTime::Create(2027, 5, 2));
    EXPECT_EQ(events->GetTeamMember(4).memberId, 502);
}

TEST_F(TimedActivityMgrTest, TheLogoutResetEndsTheActivity)
{
    TimedActivityMgr* events = TimedActivityMgr::get_Instance();
    Enter(6, DateTime::Create(2027, 5, 2));
    events->SetSlotByte(2, 4);
    ASSERT_TRUE(events->IsActive());
    int32_t count = 0;
    const SessionResetStep* steps = GetSessionResetSteps(count);
    // The step is looked up by name, so the test does not depend on its place in the list.
    const SessionResetStep* reset = std::find_if(steps, steps + count, [](const SessionResetStep& step) {
        return std::string(step.name) == "TimedActivityMgr::Reset";
    });
    // A missing step would leave `reset` at the end of the array, where run must not be called.
    ASSERT_NE(reset, steps + count);
    // Runs this one step alone and without any server frame, so the cleared state below is its
    // work and not that of 19/13 or another step.
    reset->run();
    EXPECT_FALSE(events->IsInEvent());
    EXPECT_FALSE(events->IsActive());
    EXPECT_FALSE(events->IsActivityUnderway());
    EXPECT_EQ(events->GetSlotByte(2), TimedActivityMgr::kUnsetSlot);
}
