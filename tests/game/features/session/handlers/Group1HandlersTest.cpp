// The group-1 handlers as the client meets them: frames from the loopback game server, the pump
// of the main component, the managers, windows and texts they change, and the requests they
// send back.
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "game/data/DataMgr.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/data/player/PlayerBaseRecord.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/session/Group1Handlers.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/EntryCacheMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/tasks/TaskMgr.h"
#include "game/features/upgrade/Window131Mgr.h"
#include "game/features/progress/Window87Mgr.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/entries/CacheWatchMgr.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/account/AccountStore.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "game/features/events/ChangeNotifier.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/objectives/ObjectiveMgr.h"
#include "tests/engine/scripting/LogCapture.h"
#include "game/features/profile/ProfileWindowMgr.h"
#include "game/features/selection/SelectionMgr.h"
#include "game/features/gifts/RewardSlot.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/achievements/views/Window36.h"
#include "game/features/activities/views/TaskSlotPanel.h"
#include "game/features/creation/views/Window102.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/world/stages/RoleStage.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace
{
// The counter is a file global because the callback is built from a plain function without state
// of its own. ProbeDoneRecorder sets it back to 0, so it counts completions since the most recent
// recorder was made, not over the whole run.
int32_t g_ProbesDone = 0;

void CountProbeDone()
{
    ++g_ProbesDone;
}

// Making the callback also zeroes the count, and as an argument of StartProbe that happens before
// the probe begins. A probe that completes inside StartProbe is therefore still counted, and a
// second probe in the same test reads 1 again, not 2.
NuvraEngine::Events::EngineAction* ProbeDoneRecorder()
{
    g_ProbesDone = 0;
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&CountProbeDone>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr));
}

// No helper resets this count, unlike the one of the probes: a test that reads it sets it to 0
// itself.
int32_t g_Restarts = 0;

void CountRestart()
{
    ++g_Restarts;
}

std::string Shown(System::String* text)
{
    return text == nullptr ? "<none>" : System::String::ToUtf8(text);
}

// A summary record as the server lays it out (86 bytes).
std::vector<uint8_t> SummaryBytes(int32_t id, const std::u16string& name)
{
    FrameWriter w;
    // The id takes 4 bytes, the name 16 UTF-16 units or 32 bytes, and the remaining 50 are zeros:
    // 4 + 32 + 50 = 86. The size matters when records follow each other, since the second is read
    // from where the first ends.
    w.PutInt32(id).PutFixedText(name, 16).PutBytes(std::vector<uint8_t>(50, 0));
    return w.Body();
}

// A base record with every field set, laid out by hand as the server sends it.
std::vector<uint8_t> BaseRecordBytes()
{
    FrameWriter w;
    // The numbers of the record differ from field to field, so a field read from a wrong offset
    // shows as a wrong number and not as a chance match.
    w.PutInt32(7001).PutFixedText(u"Ayla", 16).PutByte(1).PutByte(2);
    w.PutUInt32(11).PutUInt32(12).PutUInt32(13).PutUInt32(14);
    // This byte and the following 32-bit value belong together: they come back as the kind 5 and
    // the amount 500 of one field.
    w.PutByte(5).PutUInt32(500);
    w.PutUInt32(15).PutByte(3);
    w.PutUInt32(16).PutUInt32(17).PutUInt32(18).PutUInt32(19);
    w.PutUInt16(20).PutByte(4);
    w.PutUInt32(21).PutUInt32(22).PutUInt32(23).PutUInt32(24);
    // The text closes the record and takes 64 units, 128 bytes, which makes the record 229 bytes
    // long. A wrong width anywhere before it would garble "motto" as well as the login values
    // behind the record.
    w.PutUInt16(25).PutFixedText(u"motto", 64);
    return w.Body();
}

// A login reply of result 1: header values 321 and 654, flags 3 and 1023, entries 4 and 5, the
// objectives' value 987, at the server time.
std::vector<uint8_t> LoginBody(double serverTime)
{
    FrameWriter w;
    w.PutByte(1).PutUInt16(321).PutInt32(-1).PutBytes(BaseRecordBytes());
    // A 16-bit count leads the flag bytes, each a 16-bit index and its value: byte 3 becomes 30
    // and byte 1023 becomes 31.
    w.PutUInt16(2).PutUInt16(3).PutByte(30).PutUInt16(1023).PutByte(31);
    // The entries have a one-byte count, then a slot byte and two 16-bit values each: slot 4 gets
    // 40 and 41, slot 5 gets 0 and 50. The zero is deliberate input, as the login test expects
    // slot 4 to stay the last changed one although slot 5 comes after it.
    w.PutByte(2).PutByte(4).PutUInt16(40).PutUInt16(41).PutByte(5).PutUInt16(0).PutUInt16(50);
    // Two values follow the time, so a test can tell whether the reader goes on behind a time it
    // refuses: 654 must still arrive.
    w.PutDouble(serverTime).PutUInt16(654).PutUInt16(987);
    return w.Body();
}

// The frames a login sends, in order: the activity watch (4/106 with kinds 1 and 118), the table
// of window 131 (4/25, no body), the day's task data (4/17, no body), the login report (1/60: a
// byte and the emptied text).
const std::vector<uint8_t> kLoginRequests = {0xED, 0xB3, 0x09, 0x00, 0x04, 0x6A, 0x02, 0x01, 0x76,
                                             0xED, 0xB3, 0x06, 0x00, 0x04, 0x19,
                                             0xED, 0xB3, 0x06, 0x00, 0x04, 0x11,
                                             0xED, 0xB3, 0x09, 0x00, 0x01, 0x3C, 0x00, 0x00, 0x00};

// The managers are process-wide singletons, so the constructor destroys those whose leftovers
// would change a result and each test begins with new ones. Managers that are not destroyed here
// keep their counts from earlier tests; tests compare those with a value taken beforehand.
class Group1HandlersTest : public ApiTest
{
protected:
    Group1HandlersTest()
    {
        // Literal texts expected in the tests come from this table, so an id or a text changed
        // here changes them too. "Error {0}" is the general form that takes the code, as in "Error
        // 200".
        const std::pair<uint32_t, const char*> texts[] = {
            {28069, "Error {0}"}, {28068, "Connection lost"}, {28076, "Kicked"},  {21307, "Banned"},
            {980062, "Closed"},   {28072, "No character"},    {230665, "Hundred"}, {28078, "Busy"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        RegisterWindow102Classes();
        // The UI manager has to exist before the windows, because Register hands each of them to
        // it through this pointer.
        ui = UIMgr::Attach(NewObject("UIMgr"));
        LoginSceneMgr::Attach(NewObject("LoginScene"));
        tip = Register<TipWindow>(TipWindow::kWindowId);
        dialog = Register<DialogWindow>(DialogWindow::kWindowId);
        mainWindow = Register<WindowBase>(2);
        // Requests still waiting from an earlier test would spoil the checks that nothing is
        // pending.
        RequestWaitMgr::get_Instance()->ClearAll();
        LoginMgr::DestroyInstance();
        AccountStore::DestroyInstance();
        // Flag 13 clear: every login reports its (empty) push token.
        AccountStore::get_Instance()->SetFlag13(false);
        PlayerDataMgr::DestroyInstance();
        ObjectiveMgr::DestroyInstance();
        SelectionMgr::DestroyInstance();
        ChangeNotifier::DestroyInstance();
        Window131Mgr::DestroyInstance();
        TaskMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        // The summaries land in the chat's known players, which other fixtures fill.
        ChatMgr::DestroyInstance();
        // These are EXPECT checks because a fatal assertion returns from its function, which a
        // constructor does not allow. If the connection fails, the test body still runs and its
        // own waits fail as well.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        // Handlers clear this flag, and many waits end when it reads 0. It has to be 1 before the
        // frame goes out, or such a wait would already be satisfied without the frame.
        NetClient::SetStateFlag(1);
    }
    // The client hangs up before its server stops. Some tests have already ended the connection
    // themselves, for example through the kick dialog, so the close also runs on a client without
    // a socket.
    ~Group1HandlersTest() override
    {
        NetClient::Close();
        server.Stop();
    }

    // The holder is switched off before the window is added, so a window begins hidden and a later
    // IsShown tells that the tested code showed it. Tests that need a visible window call
    // SetVisible first. A failed registration is reported, but the window is still returned.
    template <class T>
    T* Register(int32_t id)
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }

    // Sends one frame and pumps until the client dispatched it (the state flag, set before,
    // or the condition tells).
    void Deliver(uint8_t subtype, const std::vector<uint8_t>& body, const std::function<bool()>& done)
    {
        // A login reply answers the login this client sent.
        if (subtype == 71)
            LoginMgr::get_Instance()->SetLoginPending(true);
        // A fatal failure leaves only this helper, not the test that called it. The group is fixed
        // to 1, so a call names just the subtype and the body.
        ASSERT_TRUE(server.SendFrame(1, subtype, body));
        EXPECT_TRUE(NetTest::PumpUntil(done)) << "1/" << int(subtype);
    }
    // Sends the frame, then a 1/99 marker frame, and pumps until the marker cleared the state
    // flag: the first frame was dispatched before.
    void DeliverThenMark(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        // Many frames leave the state flag alone, so their dispatch cannot be seen from it. The
        // 1/99 frame behind them does clear it, and frames are dispatched in the order sent, so a
        // cleared flag means that the tested frame has had its turn.
        NetClient::SetStateFlag(1);
        ASSERT_TRUE(server.SendFrame(1, subtype, body));
        FrameWriter marker;
        // The largest double is the one time that 1/99 takes without touching the clock. Any
        // ordinary date here would overwrite the server time that the tested frame has just set.
        marker.PutDouble(std::numeric_limits<double>::max());
        Deliver(99, marker.Body(), [] { return NetClient::GetStateFlag() == 0; });
    }

    // The server is a member of the fixture, so each test has its own, with its own record of
    // received bytes. Comparisons of the whole record thus hold nothing from other tests.
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
    DialogWindow* dialog = nullptr;
    WindowBase* mainWindow = nullptr;
};
} // namespace

TEST_F(Group1HandlersTest, TheKeepAliveIsAnsweredWithItsToken)
{
    FrameWriter w;
    // The token is 0x01020304, whose four bytes all differ, so a wrong byte order in the answer
    // would show. It goes back low byte first: 04 03 02 01.
    w.PutUInt32(16909060);
    ASSERT_TRUE(server.SendFrame(1, 51, w.Body()));
    EXPECT_TRUE(NetTest::PumpUntil([&] { return server.WaitForBytes(10, 1); }));
    // After the two lead bytes comes the length 0x000A, low byte first. It counts the whole frame:
    // 2 lead bytes, 2 of length, group 1, subtype 0x33 (51) and 4 of token make 10.
    const std::vector<uint8_t> expected = {0xED, 0xB3, 0x0A, 0x00, 0x01, 0x33, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(server.ReceivedBytes(), expected);
    // The answer expects no reply, so it must not be entered among the requests that wait for one.
    EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
}

TEST_F(Group1HandlersTest, KickReasonsEndInTheConnectionLostDialog)
{
    struct Case
    {
        uint8_t code;
        const char* shown;
    };
    // Codes 0, 200 and 4 have no text of their own here and get the general one with the code
    // filled in. No two cases expect the same text, and the dialog is not closed between them, so
    // text left by the previous case cannot pass.
    const Case cases[] = {{0, "Error 0"}, {200, "Error 200"}, {1, "Connection lost"}, {33, "Kicked"},
                          {19, "Closed"}, {3, "Busy"},        {4, "Error 4"}};
    for (const Case& c : cases)
    {
        DeliverThenMark(8, {c.code});
        EXPECT_EQ(Shown(dialog->GetText()), c.shown) << int(c.code);
        EXPECT_TRUE(dialog->IsShown());
    }
    EXPECT_EQ(Shown(tip->GetTipText()), "<none>");
}

TEST_F(Group1HandlersTest, TheKickDialogsConfirmClosesTheConnectionAndStartsOver)
{
    g_Restarts = 0;
    // The real restart is replaced by a counter. The action is static and outlives the test, hence
    // the reset to null at the end.
    ResUpdateMgr::SetRestartAction(&CountRestart);
    DeliverThenMark(8, {16});
    ASSERT_TRUE(dialog->IsShown());
    // The kick alone does not hang up: the connection stays until the player confirms. Checking it
    // here shows that the button, and not the frame, closes it.
    EXPECT_TRUE(NetClient::IsConnected());
    dialog->PressMessageButton(2);
    EXPECT_FALSE(NetClient::HasSocket());
    EXPECT_EQ(g_Restarts, 1);
    ResUpdateMgr::SetRestartAction(nullptr);
}

TEST_F(Group1HandlersTest, ARefusedLoginShowsItsTextInTheDialogOnly)
{
    // A waiting request is planted first, since a count of 0 after the refusal would prove nothing
    // if the list had been empty all along.
    RequestWaitMgr::get_Instance()->Add(2, 4, 4, true, nullptr);
    Deliver(71, {2}, [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_EQ(Shown(dialog->GetText()), "Banned");
    EXPECT_EQ(Shown(tip->GetTipText()), "<none>");
    // The dialog emptied the pending requests.
    EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
    EXPECT_FALSE(LoginMgr::get_Instance()->IsLoginPending());

    // A missing result byte reads as 0: the fallback text.
    NetClient::SetStateFlag(1);
    // Deliver marks the login as pending again, which the first refusal had ended. "Error login 0"
    // is not in the text table: it is the handler's own text for a result without an entry, with
    // the 0 of the missing byte.
    Deliver(71, {}, [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_EQ(Shown(dialog->GetText()), "Error login 0");
}

TEST_F(Group1HandlersTest, ALoginStoresThePlayerOpensTheMainWindowAndReports)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlagByte(9, 77);
    // The array is kept in a local so that the test can compare identity later. The login has to
    // give the row a new array, not clear this one: the 9 at index 2 must be gone and the pointer
    // must differ.
    auto* marks = System::ArrayOf<uint8_t>::New(PlayerDataMgr::kRowMarkCount);
    marks->At(2) = 9;
    player->PutRow(PlayerListRow{17, marks});
    SelectionMgr::get_Instance()->SetCount(3);
    // The fixture does not renew these three managers, so their counts may already be above 0. The
    // test takes them now and expects exactly one more after the login.
    const int32_t restarts = DownloadMgr::get_Instance()->GetRestartCount();
    const int32_t refreshes87 = Window87Mgr::get_Instance()->GetRefreshCount();
    const int32_t logins88 = Window88Mgr::get_Instance()->GetLoginCount();
    LoginMgr::get_Instance()->SetLoginPending(true);

    // Server times are days as a double, with the time of day in the fraction: 46000.25 is 06:00
    // on day 46000.
    const double serverTime = 46000.25;
    // The requests are the last thing to arrive, so the wait is for all their bytes: 9 + 6 + 6 + 9
    // = 30. Waiting for the state flag would not tell whether they had reached the server.
    Deliver(71, LoginBody(serverTime), [&] { return server.WaitForBytes(kLoginRequests.size(), 1); });

    const PlayerBaseRecord& record = player->GetBaseRecord();
    EXPECT_EQ(record.id, 7001);
    EXPECT_EQ(Shown(PacketCodec::CleanFixedString(record.name)), "Ayla");
    EXPECT_EQ(record.amount.kind, 5);
    EXPECT_EQ(record.amount.amount, 500u);
    EXPECT_EQ(record.value14, 24u);
    EXPECT_EQ(record.value15, 25);
    EXPECT_EQ(Shown(PacketCodec::CleanFixedString(record.text2)), "motto");
    // The flag table is not cleared first.
    EXPECT_EQ(player->GetFlagByte(9), 77);
    EXPECT_EQ(player->GetFlagByte(3), 30);
    EXPECT_EQ(player->GetFlagByte(1023), 31);
    EXPECT_EQ(player->GetEntry(4).first, 40);
    EXPECT_EQ(player->GetEntry(4).second, 41);
    EXPECT_EQ(player->GetEntry(5).second, 50);
    // Slot 5 was applied after slot 4, but its first value is 0 and the remembered slot stays 4.
    EXPECT_EQ(player->GetLastChangedSlot(), 4);
    EXPECT_EQ(player->GetHeaderValue2(), 321);
    EXPECT_EQ(player->GetHeaderValue1(), 654);
    EXPECT_EQ(ObjectiveMgr::GetStaticValue(), 987);
    // The clock runs on between the reply and this check, so the comparison allows 2 seconds,
    // written as a part of a day: 2 / 86400.
    EXPECT_NEAR(DataMgr::get_Instance()->GetServerNow().ToOADate(), serverTime, 2.0 / 86400);
    EXPECT_TRUE(LoginMgr::get_Instance()->IsLoggedIn());
    EXPECT_FALSE(LoginMgr::get_Instance()->IsLoginPending());
    EXPECT_EQ(DownloadMgr::get_Instance()->GetRestartCount(), restarts + 1);
    EXPECT_TRUE(mainWindow->IsShown());
    EXPECT_EQ(ui->GetTopWindowId(), 2);
    EXPECT_EQ(NetClient::GetStateFlag(), 0);
    EXPECT_FALSE(dialog->IsShown());

    // The login-start steps of the feature managers.
    ChangeNotifier* notifier = ChangeNotifier::get_Instance();
    // Kinds 1 and 118 are the ones named in the 4/106 request, as bytes 0x01 and 0x76. Kinds 73
    // and 74 are subscribed without appearing in that frame.
    for (int32_t kind : {1, 118, 73, 74})
        EXPECT_TRUE(notifier->IsSubscribed(kind)) << kind;
    EXPECT_EQ(notifier->GetSubscriptionCount(), 4);
    EXPECT_EQ(Window87Mgr::get_Instance()->GetRefreshCount(), refreshes87 + 1);
    EXPECT_EQ(Window88Mgr::get_Instance()->GetLoginCount(), logins88 + 1);
    EXPECT_EQ(TimedGiftMgr::get_Instance()->GetMainSlot()->GetItem(), 1);
    EXPECT_EQ(TimedGiftMgr::get_Instance()->GetCounterSlot()->GetItem(), 5);
    EXPECT_EQ(EntryCacheMgr::get_Instance()->GetWatcher(CacheWatchMgr::kCacheSlot), CacheWatchMgr::get_Instance());
    EXPECT_TRUE(Window131Mgr::get_Instance()->IsRequested());
    EXPECT_EQ(TaskMgr::get_Instance()->GetLastRequestDay(), DataMgr::get_Instance()->GetServerNow().GetDay());
    // The row's marks start over; the rows are refreshed once each.
    ASSERT_EQ(player->GetRowCount(), 1);
    System::ArrayOf<uint8_t>* fresh = player->GetRowAt(0).marks;
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, marks);
    EXPECT_EQ(fresh->GetLength(), PlayerDataMgr::kRowMarkCount);
    EXPECT_EQ(fresh->At(2), 0);
    EXPECT_EQ(player->GetRowRefreshCount(), 1);
    EXPECT_EQ(player->GetRowEffectRefreshCount(), 1);
    // The guide is pending (flag 1996 clear): no objective is chosen. The list selects its first.
    EXPECT_EQ(ObjectiveMgr::get_Instance()->GetSelectCount(), 0);
    // With the count set to 3 before the login, the selection lands on index 0. Without entries it
    // stays at -1, which the next test covers.
    EXPECT_EQ(SelectionMgr::get_Instance()->GetCurrent(), 0);
    // Comparing the whole byte stream checks the order of the requests as well, and that no
    // further one was sent up to here.
    EXPECT_EQ(server.ReceivedBytes(), kLoginRequests);
}

TEST_F(Group1HandlersTest, TheLoginChoosesTheNextObjectiveOnceTheGuideIsDoneAndAsksWindow131Once)
{
    // Flag 1996 is bit 3 of flag byte 249; its neighbours do not count.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Flags are numbered from 1: flag 1996 is (1996 - 1) / 8 = byte 249, remainder 3. The value
    // 0xF7 sets every bit of that byte except bit 3, so flag 1995 reads as set and 1996 as clear.
    player->SetFlagByte(249, 0xF7);
    EXPECT_FALSE(player->IsFlagSet(1996));
    EXPECT_TRUE(player->IsFlagSet(1995));
    // Number 0 lies before the first flag and kFlagTableSize * 8 + 1 just behind the last. Both
    // have to read as clear instead of reaching outside the table.
    EXPECT_FALSE(player->IsFlagSet(0));
    EXPECT_FALSE(player->IsFlagSet(PlayerDataMgr::kFlagTableSize * 8 + 1));
    player->SetFlagByte(249, 0x08);
    EXPECT_TRUE(player->IsFlagSet(1996));

    Deliver(71, LoginBody(46000.5), [&] { return server.WaitForBytes(kLoginRequests.size(), 1); });
    ObjectiveMgr* objectives = ObjectiveMgr::get_Instance();
    EXPECT_EQ(objectives->GetSelectCount(), 1);
    EXPECT_EQ(objectives->GetLastSelectMode(), ObjectiveMgr::kSelectNext);
    EXPECT_EQ(objectives->GetLastSelectId(), 0);
    EXPECT_EQ(objectives->GetLastSelectCallback(), nullptr);
    // No list entries: the selection stays at none.
    EXPECT_EQ(SelectionMgr::get_Instance()->GetCurrent(), -1);

    // A second login reply of the same login asks window 131's table no more.
    NetClient::SetStateFlag(1);
    // The second login adds 18 bytes, two frames of 9: the activity watch and the login report.
    // The day's task data is missing too, as both replies carry the same server day and the task
    // manager remembers the day of its last request.
    Deliver(71, LoginBody(46000.5), [&] { return server.WaitForBytes(kLoginRequests.size() + 18, 1); });
    std::vector<uint8_t> twice = kLoginRequests;
    // The first 9 bytes of the list are the activity watch and the last 9 the login report, so
    // this builds the expected stream without repeating the frames.
    twice.insert(twice.end(), kLoginRequests.begin(), kLoginRequests.begin() + 9);
    twice.insert(twice.end(), kLoginRequests.end() - 9, kLoginRequests.end());
    EXPECT_EQ(server.ReceivedBytes(), twice);
    // Choosing the objective, unlike the table request, is repeated with each login reply.
    EXPECT_EQ(objectives->GetSelectCount(), 2);
}

TEST_F(Group1HandlersTest, ALoginCutShortReadsZerosAndStillReports)
{
    FrameWriter w;
    // The body stops after the id of the base record: result, 16-bit header value, 32-bit value,
    // then 99. The id shows that what did arrive is used, and the fields after it must read as 0
    // or as empty text.
    w.PutByte(1).PutUInt16(1).PutInt32(0).PutInt32(99);
    // Nine bytes are enough for one frame of the length of the activity watch, so the wait ends
    // once the login has begun to send.
    Deliver(71, w.Body(), [&] { return server.WaitForBytes(9, 1); });
    const PlayerBaseRecord& record = PlayerDataMgr::get_Instance()->GetBaseRecord();
    EXPECT_EQ(record.id, 99);
    EXPECT_EQ(record.value15, 0);
    EXPECT_EQ(Shown(PacketCodec::CleanFixedString(record.name)), "");
    // The missing time reads as day 0.
    EXPECT_NEAR(DataMgr::get_Instance()->GetServerNow().ToOADate(), 0.0, 2.0 / 86400);
    EXPECT_EQ(NetClient::GetStateFlag(), 0);
}

TEST_F(Group1HandlersTest, TheLargestTimeKeepsTheClockAndClearsTheStateFlag)
{
    // A known time is set first, so that an unchanged clock can be told from one that was set to
    // something else.
    DataMgr::get_Instance()->SetServerTime(45000.5);
    FrameWriter w;
    w.PutDouble(1.7976931348623157e308);
    Deliver(99, w.Body(), [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_NEAR(DataMgr::get_Instance()->GetServerNow().ToOADate(), 45000.5, 2.0 / 86400);

    NetClient::SetStateFlag(1);
    // The writer appends, so without clearing it the new time would stand behind the old one and
    // the handler would read the largest double again.
    w.Clear();
    w.PutDouble(46001.0);
    Deliver(99, w.Body(), [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_NEAR(DataMgr::get_Instance()->GetServerNow().ToOADate(), 46001.0, 2.0 / 86400);
}

// A server time that is no date is refused with one line naming its message; the clock keeps its
// offset and the rest of the message is taken (the login goes on to its requests, the periodic
// reset empties the applicants).
TEST_F(Group1HandlersTest, AServerTimeThatIsNoDateIsRefusedAndTheRestOfItsMessageTaken)
{
    DataMgr::get_Instance()->SetServerTime(45000.5);
    LogCapture log;
    // The capture may hold other log lines, so the lambda picks those with the refusal's wording.
    // The comparison at the end then checks their number, order and full text.
    const auto refusals = [&log] {
        std::vector<std::string> lines;
        for (const CapturedMessage& message : log.Messages())
            if (message.text.find("is not a date") != std::string::npos)
                lines.push_back(message.text);
        return lines;
    };
    LoginMgr::get_Instance()->SetLoginPending(true);
    Deliver(71, LoginBody(1e300), [&] { return server.WaitForBytes(kLoginRequests.size(), 1); });
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetBaseRecord().id, 7001);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetHeaderValue1(), 654);
    GuildMgr* guild = GuildMgr::get_Instance();
    // An applicant is planted so that the later count of 0 proves that the reset went on after it
    // had refused its time.
    auto* applicants = System::ArrayOf<GuildApplicant>::New(1);
    applicants->At(0).id = 31;
    guild->SetApplicants(applicants);
    FrameWriter w;
    // The time of 1/19 stands behind the two flags. NaN needs a case of its own because any
    // ordered comparison with it is false, so a plain range check can miss it.
    w.PutBool(true).PutBool(false).PutDouble(std::numeric_limits<double>::quiet_NaN());
    DeliverThenMark(19, w.Body());
    EXPECT_EQ(guild->GetApplicantCount(), 0);
    NetClient::SetStateFlag(1);
    w.Clear();
    // Three million is finite and looks harmless, but as a day count it lies beyond the year 9999,
    // which ends before day 2958466.
    w.PutDouble(3e6);
    Deliver(99, w.Body(), [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_NEAR(DataMgr::get_Instance()->GetServerNow().ToOADate(), 45000.5, 2.0 / 86400);
    // Three lines are expected, though the 1/19 frame was followed by a marker with the largest
    // double: that value is skipped silently and not refused. The time is printed with up to 17
    // significant digits, hence 1.0000000000000001e+300 for 1e300.
    EXPECT_EQ(refusals(),
              (std::vector<std::string>{
                  "login reply 1/71: the server time 1.0000000000000001e+300 is not a date; the clock keeps its offset",
                  "periodic reset 1/19: the server time nan is not a date; the clock keeps its offset",
                  "server time 1/99: the server time 3000000 is not a date; the clock keeps its offset"}));
}

TEST_F(Group1HandlersTest, CharacterCreationSendsTheStartChoiceOnce)
{
    // The account flag decides between the two ways: while it is clear the choice is sent without
    // asking, and the sending sets it. The second half of the test depends on the flag that the
    // first half leaves behind.
    AccountStore::get_Instance()->SetFlag2(false);
    Deliver(72, {1}, [] { return NetClient::GetStateFlag() == 0; });
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->subtype, 78);
    EXPECT_EQ(frame->body, std::vector<uint8_t>{0});
    EXPECT_TRUE(AccountStore::get_Instance()->GetFlag2());
    EXPECT_EQ(Shown(tip->GetTipText()), "<none>");
    // A short second read shows that the creation sent a single frame.
    EXPECT_FALSE(server.ReadFrame(50).has_value());

    // With the flag set the choice dialog asks; its first button sends the choice.
    NetClient::SetStateFlag(1);
    Deliver(72, {1}, [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_TRUE(dialog->IsMiddleButtonShown());
    dialog->PressMessageButton(0);
    frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->subtype, 78);

    // The start choice's reply 2 lets the objectives go on and runs the login's follow-up routine.
    ObjectiveMgr::get_Instance()->holdFlag = true;
    // The count is taken before the replies. Reply 1 must leave it and the hold flag as they are,
    // so the change can be put down to reply 2.
    const int32_t runs = LoginMgr::get_Instance()->GetFollowUpRunCount();
    DeliverThenMark(78, {1});
    EXPECT_TRUE(ObjectiveMgr::get_Instance()->holdFlag);
    EXPECT_EQ(LoginMgr::get_Instance()->GetFollowUpRunCount(), runs);
    DeliverThenMark(78, {2});
    EXPECT_FALSE(ObjectiveMgr::get_Instance()->holdFlag);
    // The follow-up count is waited for with further pumps, while the hold flag is already checked
    // right after the frame.
    EXPECT_TRUE(NetTest::PumpUntil([&] { return LoginMgr::get_Instance()->GetFollowUpRunCount() == runs + 1; }));

    // A refusal shows its text as a message.
    NetClient::SetStateFlag(1);
    // Result 6 gives "Banned" here as a tip, whereas a refused login puts the same text into the
    // dialog.
    Deliver(72, {6}, [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_EQ(Shown(tip->GetTipText()), "Banned");
}

TEST_F(Group1HandlersTest, MessagesOfNoticesAndAccountReplies)
{
    FrameWriter w;
    w.PutText(u"Maintenance at noon");
    DeliverThenMark(10, w.Body());
    EXPECT_EQ(Shown(tip->GetTipText()), "Maintenance at noon");

    Deliver(100, {0, 0, 100}, [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_EQ(Shown(tip->GetTipText()), "Hundred");
    NetClient::SetStateFlag(1);
    // The last byte is the code. Code 6 shows no text in this reply, so the tip keeps "Hundred"
    // from the code before, even though 6 does have a message in the creation reply 1/72.
    Deliver(100, {0, 0, 6}, [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_EQ(Shown(tip->GetTipText()), "Hundred");

}

TEST_F(Group1HandlersTest, ALoginWithoutCharacterOpensTheCreationUnlessTheAccountIsValid)
{
    WindowBase* login = Register<WindowBase>(LoginSceneMgr::kLoginWindow);
    Window102* creation = Register<Window102>(Window102::kWindowId);
    // Each case sets up the account and states what result 3 leads to. When issued is true, the
    // loop stores issued credentials and does not use the account text.
    struct Case
    {
        const char* account;
        bool issued;
        bool creationShown;
        const char* tipShown;
    };
    // The message case last: a tip's text stays.
    const Case cases[] = {
        {"player_01", true, true, "<none>"},
        {"ab", false, true, "<none>"},
        {nullptr, false, true, "<none>"},
        {"player_01", false, false, "No character"},
    };
    for (const Case& c : cases)
    {
        // A new login manager per case keeps issued credentials or an account name of the previous
        // case from deciding this one.
        LoginMgr::DestroyInstance();
        LoginMgr* account = LoginMgr::get_Instance();
        if (c.issued)
            account->SetIssuedCredentials(System::String::NewUtf8("guest_1"), System::String::NewUtf8("pw"));
        else
            account->SetAccount(c.account != nullptr ? System::String::NewUtf8(c.account) : nullptr);
        // Both windows are put back to the state before a login, since the previous case may have
        // swapped them. Exactly one of the two has to be visible afterwards.
        login->SetVisible(true);
        creation->SetVisible(false);
        NetClient::SetStateFlag(1);
        Deliver(71, {3}, [] { return NetClient::GetStateFlag() == 0; });
        EXPECT_EQ(creation->IsShown(), c.creationShown) << (c.account ? c.account : "null");
        EXPECT_EQ(login->IsShown(), !c.creationShown);
        EXPECT_EQ(Shown(tip->GetTipText()), c.tipShown);
        EXPECT_FALSE(dialog->IsShown());
    }
}

namespace
{
// The movie service is a plain function pointer, so the recorder has no object to write to and
// collects the calls here. The test empties the list before use.
std::vector<std::string> g_Movies;

// One call becomes one string, path first, then the colour, control mode and scaling mode, as in
// "intro.mp4 0,0,0,255 0 1". A single comparison thus checks all arguments and the number of
// calls.
void RecordMovie(const char* path, const uint8_t color[4], int32_t controlMode, int32_t scalingMode)
{
    g_Movies.push_back(std::string(path) + " " + std::to_string(color[0]) + "," + std::to_string(color[1]) + "," +
                       std::to_string(color[2]) + "," + std::to_string(color[3]) + " " + std::to_string(controlMode) +
                       " " + std::to_string(scalingMode));
}
} // namespace

TEST_F(Group1HandlersTest, ALoginAskingForACharacterRunsTheIntroHookThenTheCreation)
{
    WindowBase* login = Register<WindowBase>(LoginSceneMgr::kLoginWindow);
    Window102* creation = Register<Window102>(Window102::kWindowId);
    Scripting::Bindings::ScriptHostServices services = Scripting::Bindings::GetScriptHostServices();
    // The current services are copied twice: one copy gets the recorder while its other entries
    // stay as they were, and this one is put back at the end so that later tests do not call into
    // the recorder.
    const Scripting::Bindings::ScriptHostServices saved = services;
    services.playFullScreenMovie = &RecordMovie;
    Scripting::Bindings::SetScriptHostServices(&services);
    g_Movies.clear();
    // The hook is static like the services, so it too is taken back at the end. Otherwise a later
    // login with result 3 would try to play the movie.
    Group1Handlers::SetCharacterCreationHook(&RoleStage::PlayIntroMovie);
    LoginMgr::get_Instance()->SetIssuedCredentials(System::String::NewUtf8("guest_1"), System::String::NewUtf8("pw"));
    login->SetVisible(true);
    Deliver(71, {3}, [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_EQ(g_Movies, std::vector<std::string>{"intro.mp4 0,0,0,255 0 1"});
    EXPECT_FALSE(login->IsShown());
    EXPECT_TRUE(creation->IsShown());

    // A refused login plays nothing.
    NetClient::SetStateFlag(1);
    Deliver(71, {2}, [] { return NetClient::GetStateFlag() == 0; });
    EXPECT_EQ(g_Movies.size(), 1u);
    Group1Handlers::SetCharacterCreationHook(nullptr);
    Scripting::Bindings::SetScriptHostServices(&saved);
}

TEST_F(Group1HandlersTest, AQuickAccountShowsTheIssuedPartOfAVisibleCreationWindow)
{
    Window102* creation = Register<Window102>(Window102::kWindowId);
    NuvraEngine::GameObject* part = NewObject("IssuedPart");
    part->SetActive(false);
    creation->issuedAccountPart = part;
    FrameWriter w;
    // Hidden: the window keeps its state.
    w.PutByte(1).PutText(u"guest_7").PutText(u"pw").PutByte(1);
    DeliverThenMark(80, w.Body());
    EXPECT_FALSE(part->get_activeSelf());
    EXPECT_EQ(creation->GetIssuedAccountFlag(), 0);

    creation->SetVisible(true);
    DeliverThenMark(80, w.Body());
    EXPECT_TRUE(part->get_activeSelf());
    EXPECT_EQ(creation->GetIssuedAccountFlag(), 1);
    w.Clear();
    // The marker 0 has to hide the part again, which shows that the handler sets the part both
    // ways and does not merely switch it on.
    w.PutByte(1).PutText(u"guest_8").PutText(u"pw").PutByte(0);
    DeliverThenMark(80, w.Body());
    EXPECT_FALSE(part->get_activeSelf());
}

TEST_F(Group1HandlersTest, AQuickAccountIsStoredAndNeverShown)
{
    FrameWriter w;
    w.PutByte(1).PutText(u"guest_4711").PutText(u"s3cret").PutByte(1);
    DeliverThenMark(80, w.Body());
    LoginMgr* login = LoginMgr::get_Instance();
    EXPECT_TRUE(login->HasIssuedCredentials());
    EXPECT_EQ(Shown(login->GetAccount()), "guest_4711");
    AccountStore* store = AccountStore::get_Instance();
    ASSERT_EQ(store->GetAccounts()->GetCount(), 1);
    EXPECT_EQ(Shown(store->GetAccounts()->Get(0)->Account), "guest_4711");
    EXPECT_EQ(Shown(store->GetAccounts()->Get(0)->Password), "s3cret");
    // The quick account's marker gives its kind.
    EXPECT_EQ(store->GetAccounts()->Get(0)->Kind, 1);
    EXPECT_EQ(AccountStore::get_Instance()->GetIssuedAccountFlag(), 1);
    // Neither the tip nor the dialog may have been used, so the issued account and its password do
    // not appear in a message.
    EXPECT_EQ(Shown(tip->GetTipText()), "<none>");
    EXPECT_FALSE(dialog->IsShown());

    w.Clear();
    // Result 6 is a refusal and takes the dialog, with "Closed" as its text; the same number means
    // "Banned" in the creation reply 1/72.
    w.PutByte(6).PutText(u"").PutText(u"").PutByte(0);
    DeliverThenMark(80, w.Body());
    EXPECT_EQ(Shown(dialog->GetText()), "Closed");
}

TEST_F(Group1HandlersTest, AStateRefreshReloadsTheFlagsAndEntriesOnlyOnSuccess)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlagByte(8, 1);
    WindowBase* window46 = Register<WindowBase>(46);
    window46->SetVisible(true);
    // Result 1: nothing after the first byte is read; the windows stay as they are.
    ObjectiveMgr::get_Instance()->Select(ObjectiveMgr::kSelectId, 12, nullptr);
    // The bytes after the result are a valid flag list: count 1, index 8, value 9. Had the handler
    // read on, flag byte 8 would now be 9; it has to keep its 1.
    DeliverThenMark(68, {1, 1, 0, 8, 0, 9});
    EXPECT_TRUE(window46->IsShown());
    EXPECT_EQ(ObjectiveMgr::get_Instance()->GetCurrentId(), 12);
    EXPECT_EQ(ObjectiveMgr::get_Instance()->GetResetCount(), 0);
    // The selection made above counts in the objective manager. A new instance lets the second
    // half expect exactly one reset and one selection.
    ObjectiveMgr::DestroyInstance();
    EXPECT_EQ(player->GetFlagByte(8), 1);
    EXPECT_FALSE(mainWindow->IsShown());

    FrameWriter w;
    // Result 0 is success here. One flag byte follows (index 12, value 6), then one entry (slot 7
    // with 70 and 71), in the same layout as in the login reply.
    w.PutByte(0).PutUInt16(1).PutUInt16(12).PutByte(6).PutByte(1).PutByte(7).PutUInt16(70).PutUInt16(71);
    DeliverThenMark(68, w.Body());
    EXPECT_FALSE(window46->IsShown());
    // The refresh empties the flag table before filling it, so byte 8, which the message does not
    // mention, falls back to 0. A login leaves such bytes alone.
    EXPECT_EQ(player->GetFlagByte(8), 0);
    // The objective starts over and the next one is chosen, whatever the guide.
    EXPECT_EQ(ObjectiveMgr::get_Instance()->GetResetCount(), 1);
    EXPECT_EQ(ObjectiveMgr::get_Instance()->GetSelectCount(), 1);
    EXPECT_EQ(ObjectiveMgr::get_Instance()->GetLastSelectMode(), ObjectiveMgr::kSelectNext);
    EXPECT_EQ(player->GetFlagByte(12), 6);
    EXPECT_EQ(player->GetEntry(7).second, 71);
    EXPECT_TRUE(mainWindow->IsShown());
    EXPECT_EQ(ui->GetTopWindowId(), 2);
}

TEST_F(Group1HandlersTest, SummariesReachThePlayerInfoWindow)
{
    WindowBase* info = Register<WindowBase>(108);
    PlayerInfoMgr* players = PlayerInfoMgr::get_Instance();
    // A record with id 55 stands in the player info beforehand, so the id 0 that is expected next
    // can only come from the message.
    PlayerSummary stale;
    stale.Clear();
    stale.id = 55;
    players->SetPlayer(stale);
    // No summaries: the player info gets the cleared record, window 108 shows, then the main window.
    DeliverThenMark(5, {105, 0});
    EXPECT_EQ(players->GetPlayer().id, 0);
    EXPECT_EQ(Shown(players->GetPlayer().name), "");
    EXPECT_TRUE(info->IsShown());
    EXPECT_TRUE(mainWindow->IsShown());
    EXPECT_EQ(ui->GetTopWindowId(), 2);

    // Kind 108 takes the last of the summaries; a kind without receiver only reads.
    info->SetVisible(false);
    FrameWriter w;
    w.PutByte(108).PutByte(2);
    w.PutInt32(1).PutFixedText(u"First", 16).PutBytes(std::vector<uint8_t>(50, 0));
    w.PutInt32(2).PutFixedText(u"Second", 16).PutBytes(std::vector<uint8_t>(50, 0));
    DeliverThenMark(5, w.Body());
    EXPECT_EQ(players->GetPlayer().id, 2);
    EXPECT_EQ(Shown(PacketCodec::CleanFixedString(players->GetPlayer().name)), "Second");
    EXPECT_TRUE(info->IsShown());
    info->SetVisible(false);
    w.Clear();
    // The announced record is cut after its id 3. If kind 138 wrote to the player info, the id
    // there would change from 2 to 3.
    w.PutByte(138).PutByte(1).PutInt32(3);
    DeliverThenMark(5, w.Body());
    EXPECT_EQ(players->GetPlayer().id, 2);
    EXPECT_FALSE(info->IsShown());
}

TEST_F(Group1HandlersTest, TheServerProbeRecordsEachServerInTurn)
{
    // The probe uses the client's one connection for each server in turn, so the game's connection
    // is given up first.
    NetClient::Close();
    LoginMgr* login = LoginMgr::get_Instance();
    auto* hosts = System::ArrayOf<System::String*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        hosts->At(i) = System::String::NewUtf8("127.0.0.1");
    // Every server of the list is this one: each probe is a new connection to it.
    login->StartProbe(hosts, server.GetPort(), System::String::NewUtf8("probe"), ProbeDoneRecorder());
    const std::vector<uint8_t> probeBody = FrameWriter().PutText(u"probe").Body();
    std::optional<LoopbackGameServer::ReceivedFrame> asked = server.ReadFrame(1000);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->subtype, 50);
    EXPECT_EQ(asked->body, probeBody);
    // 298 does not fit into one byte: cut to 8 bits it would be 42, so the check of the result
    // also covers the width of the value.
    ASSERT_TRUE(server.SendFrame(1, 50, FrameWriter().PutUInt16(298).Body()));
    // The index moves to 1 when the first answer has been taken. Waiting for it makes sure that
    // the next frame the server reads is the request of the second probe.
    ASSERT_TRUE(NetTest::PumpUntil([&] { return login->GetProbeIndex() == 1; }));

    // The second server stays silent: 3 seconds after the request it counts as 0.
    asked = server.ReadFrame(1000);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->subtype, 50);
    ASSERT_TRUE(NetTest::PumpUntil([&] { return login->GetProbeIndex() == 2; }, 1000, 0.5f));

    asked = server.ReadFrame(1000);
    ASSERT_TRUE(asked.has_value());
    ASSERT_TRUE(server.SendFrame(1, 50, FrameWriter().PutUInt16(7).Body()));
    ASSERT_TRUE(NetTest::PumpUntil([] { return g_ProbesDone == 1; }));
    System::ArrayOf<uint16_t>* results = login->GetProbeResults();
    ASSERT_EQ(results->GetLength(), 3);
    EXPECT_EQ(results->At(0), 298);
    EXPECT_EQ(results->At(1), 0);
    EXPECT_EQ(results->At(2), 7);
    // An index of -1 means that no probe is running. The probe has also closed its last connection
    // by itself and left no request waiting.
    EXPECT_EQ(login->GetProbeIndex(), -1);
    EXPECT_FALSE(NetClient::HasSocket());
    EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
    EXPECT_FALSE(dialog->IsShown());

    // A 1/50 outside a probe leaves the game's connection and the results alone.
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    // The value 5 differs from all recorded results, and the done count must stay 1, so a late
    // answer can neither overwrite a result nor complete the probe a second time.
    DeliverThenMark(50, FrameWriter().PutUInt16(5).Body());
    EXPECT_TRUE(NetClient::IsConnected());
    EXPECT_EQ(login->GetProbeResults()->At(2), 7);
    EXPECT_EQ(g_ProbesDone, 1);
}

TEST_F(Group1HandlersTest, AServerThatRefusesOrDoesNotResolveCountsAsZero)
{
    NetClient::Close();
    // Starting and stopping a second server gives a port on which nobody listens any more, so the
    // connection is refused. The port is read while that server still runs.
    LoopbackGameServer closed;
    ASSERT_TRUE(closed.Start());
    const uint16_t refusedPort = closed.GetPort();
    closed.Stop();
    auto* hosts = System::ArrayOf<System::String*>::New(2);
    hosts->At(0) = System::String::NewUtf8("127.0.0.1");
    hosts->At(1) = nullptr;
    LoginMgr* login = LoginMgr::get_Instance();
    login->StartProbe(hosts, refusedPort, System::String::NewUtf8("probe"), ProbeDoneRecorder());
    // Nothing is pumped between the start and this check: both servers fail within StartProbe,
    // which therefore calls the callback before it returns. Callers must be ready for that.
    EXPECT_EQ(g_ProbesDone, 1);
    EXPECT_EQ(login->GetProbeResults()->At(0), 0);
    EXPECT_EQ(login->GetProbeResults()->At(1), 0);
    // Quiet: no message of the failed connections.
    EXPECT_EQ(Shown(tip->GetTipText()), "<none>");

    // An empty list completes at once.
    login->StartProbe(System::ArrayOf<System::String*>::New(0), refusedPort, nullptr, ProbeDoneRecorder());
    EXPECT_EQ(g_ProbesDone, 1);
    EXPECT_EQ(login->GetProbeResults()->GetLength(), 0);
}

TEST_F(Group1HandlersTest, AGuideObjectiveResetWithTheFlagIsReportedWhileLoggedIn)
{
    struct Case
    {
        int32_t id;
        bool flag;
        bool loggedIn;
        bool reported;
    };
    // A report needs three things: an id from 751 to 850, the flag, and a login. The first and
    // fourth cases take 800 from the middle of the range and lack one condition each; 750 and 851
    // lie just outside, 751 and 850 just inside.
    const Case cases[] = {{800, true, false, false}, {750, true, true, false}, {851, true, true, false},
                          {800, false, true, false}, {751, true, true, true},  {850, true, true, true}};
    ObjectiveMgr* objectives = ObjectiveMgr::get_Instance();
    std::vector<uint8_t> expected;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        LoginMgr::DestroyInstance();
        if (c.loggedIn)
            LoginMgr::get_Instance()->ApplyPlayerRecord(PlayerBaseRecord{});
        objectives->Select(ObjectiveMgr::kSelectId, c.id, nullptr);
        objectives->Reset(0, c.flag);
        // The objective is dropped in every case; the conditions concern only the report to the
        // server.
        EXPECT_EQ(objectives->GetCurrentId(), 0);
        if (c.reported)
        {
            // Eight bytes with the length 0x0008, group 4, subtype 0x37 (55) and the id, low byte
            // first: 751 is 0x02EF and goes out as EF 02.
            const std::vector<uint8_t> frame = {0xED, 0xB3, 0x08, 0x00, 0x04, 0x37,
                                                static_cast<uint8_t>(c.id), static_cast<uint8_t>(c.id >> 8)};
            expected.insert(expected.end(), frame.begin(), frame.end());
        }
    }
    EXPECT_TRUE(server.WaitForBytes(expected.size(), 1000));
    // The frames are collected over all cases and compared at the end, so a report sent for one of
    // the other cases would show as extra bytes.
    EXPECT_EQ(server.ReceivedBytes(), expected);
}

TEST_F(Group1HandlersTest, ThePeriodicResetSetsTheClockAndEmptiesTheGuildsApplicants)
{
    GuildMgr* guild = GuildMgr::get_Instance();
    auto* applicants = System::ArrayOf<GuildApplicant>::New(2);
    applicants->At(0).id = 31;
    applicants->At(1).id = 32;
    guild->SetApplicants(applicants);
    ASSERT_EQ(guild->GetApplicantCount(), 2);
    FrameWriter w;
    w.PutBool(true).PutBool(false).PutDouble(46100.5);
    DeliverThenMark(19, w.Body());
    EXPECT_EQ(guild->GetApplicantCount(), 0);
    // Asking for an index past the now empty list gives a record of id 0, not the former applicant
    // 31.
    EXPECT_EQ(guild->GetApplicant(0).id, 0u);
    EXPECT_NEAR(DataMgr::get_Instance()->GetServerNow().ToOADate(), 46100.5, 2.0 / 86400);
}

namespace
{
// Hears channel 15 of the hub, as the managers that follow the periodic reset do.
struct ResetListener final : IGameEventListener<CacheResetEvent>
{
    int32_t heard = 0;
    void OnGameEvent(CacheResetEvent) override { ++heard; }
};
} // namespace

TEST_F(Group1HandlersTest, ThePeriodicResetClearsTheRangesOfItsFlags)
{
    // The reset reaches the hub's channel 15 (the timed gifts and the refill counter set up again).
    ResetListener listener;
    // The listener lives on the stack while the hub outlives the test, so it has to be removed
    // again before the function ends.
    GameEventHub::get_Instance()->AddListener<CacheResetEvent>(&listener);
    // Numbers just outside and just inside each range; the counters and the rows share them.
    const int32_t counters[] = {7000, 7001, 7900, 7901, 8000, 8001, 8100, 8101};
    // The row ranges meet at 2000/2001 and 2950/2951. Each number is the last of one range or the
    // first of the next, so a limit that is off by one fails.
    const int32_t rows[] = {1000, 1001, 2000, 2001, 2950, 2951, 3000, 3001};
    const int32_t entries[] = {180, 181, 200, 201};
    struct Case
    {
        bool a;
        bool b;
        // Whether each counter / row / entry above survives.
        std::vector<bool> counterKept;
        std::vector<bool> rowKept;
        bool entriesCleared;
    };
    // Counters 7001 to 7900 and rows 1001 to 2000 go with every reset. The first flag adds
    // counters 8001 to 8100 and rows 2001 to 2950; the second adds counters 7901 to 8000, rows
    // 2951 to 3000 and entries 181 to 200. The first flag thus takes the upper counters but the
    // lower rows.
    const Case cases[] = {
        {false, false, {1, 0, 0, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 1, 1, 1, 1}, false},
        {true, false, {1, 0, 0, 1, 1, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 1, 1}, false},
        {false, true, {1, 0, 0, 0, 0, 1, 1, 1}, {1, 0, 0, 1, 1, 0, 0, 1}, true},
        {true, true, {1, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 1}, true},
    };
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    ChangeNotifier* notifier = ChangeNotifier::get_Instance();
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    GameEventHub* hub = GameEventHub::get_Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b);
        // Each counter holds its own number, so a survivor is checked for its value and not just
        // for being other than 0. Everything is filled anew per case, because the case before has
        // cleared parts of it.
        for (int32_t number : counters)
            player->SetCounter(number, number);
        for (int32_t id : rows)
            player->PutRow(PlayerListRow{static_cast<uint16_t>(id), nullptr});
        for (int32_t id : entries)
            notifier->SetEntry(id, 5);
        paid->SetEntry(9, 1, 200, 3, 4);
        PlayerVarMgr::get_Instance()->SetShortVar(5, 9);
        // The reset counts grow from case to case, so each case takes them first and expects one
        // more.
        const int32_t notifierResets = notifier->GetResetCount();
        const int32_t hubResets = hub->GetPeriodicResetCount();
        const int32_t heard = listener.heard;

        FrameWriter w;
        w.PutBool(c.a).PutBool(c.b).PutDouble(46100.5);
        DeliverThenMark(19, w.Body());

        for (size_t i = 0; i < std::size(counters); ++i)
            EXPECT_EQ(player->GetCounter(counters[i]), c.counterKept[i] ? counters[i] : 0) << counters[i];
        for (size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(player->HasRow(static_cast<uint16_t>(rows[i])), c.rowKept[i]) << rows[i];
        EXPECT_EQ(notifier->GetEntry(180), 5u);
        EXPECT_EQ(notifier->GetEntry(181), c.entriesCleared ? 0u : 5u);
        EXPECT_EQ(notifier->GetEntry(200), c.entriesCleared ? 0u : 5u);
        EXPECT_EQ(notifier->GetEntry(201), 5u);
        EXPECT_EQ(notifier->GetResetCount(), notifierResets + 1);
        EXPECT_EQ(paid->GetEntryCount(), 0);
        EXPECT_FALSE(PlayerVarMgr::get_Instance()->IsShortKnown(5)) << "the player variables are asked for again";
        EXPECT_EQ(hub->GetPeriodicResetCount(), hubResets + 1);
        EXPECT_EQ(listener.heard, heard + 1) << "channel 15 fired once";
    }
    // A body cut short reads as neither flag: only the ranges of every reset go.
    player->SetCounter(7500, 1);
    player->SetCounter(8050, 1);
    // Counter 7500 lies in the range that every reset clears, 8050 in the one that needs the first
    // flag. Both lie well inside, which also shows that a range is cleared between its ends.
    DeliverThenMark(19, {});
    EXPECT_EQ(player->GetCounter(7500), 0);
    EXPECT_EQ(player->GetCounter(8050), 1);
    GameEventHub::get_Instance()->RemoveListener<CacheResetEvent>(&listener);
}

TEST_F(Group1HandlersTest, ProfileSummariesRenameTheProfilesEntryOfTheirId)
{
    ProfileWindowMgr* profile = ProfileWindowMgr::get_Instance();
    // The fixture does not renew this manager, so entries of other tests are removed before the
    // positions 0 and 1 are relied on.
    profile->ClearEntries();
    profile->AddEntry(ProfileEntry{21, System::String::NewUtf8("old")});
    profile->AddEntry(ProfileEntry{22, System::String::NewUtf8("keep")});
    // The last record names entry 21 (its fixed text as received); an unknown id changes nothing.
    FrameWriter w;
    // The record for entry 21 comes second on purpose: the last record counts, and the 99 before
    // it must have no effect.
    w.PutByte(104).PutByte(2).PutBytes(SummaryBytes(99, u"Nobody")).PutBytes(SummaryBytes(21, u"Rhea"));
    DeliverThenMark(5, w.Body());
    EXPECT_EQ(Shown(PacketCodec::CleanFixedString(profile->GetEntryAt(0).name)), "Rhea");
    EXPECT_EQ(Shown(profile->GetEntryAt(1).name), "keep");
    w.Clear();
    w.PutByte(104).PutByte(1).PutBytes(SummaryBytes(99, u"Nobody"));
    DeliverThenMark(5, w.Body());
    EXPECT_EQ(Shown(PacketCodec::CleanFixedString(profile->GetEntryAt(0).name)), "Rhea");
    // An id without an entry must not add one either.
    EXPECT_EQ(profile->GetEntryCount(), 2);
}

TEST_F(Group1HandlersTest, SummariesReachTheChatsContactsAndConversations)
{
    WindowBase* info = Register<WindowBase>(108);
    ChatMgr* chat = ChatMgr::get_Instance();
    // Kind 100: the blocked players as listed, every text cleaned.
    FrameWriter w;
    w.PutByte(100).PutByte(2).PutBytes(SummaryBytes(11, u"Mira")).PutBytes(SummaryBytes(12, u"Tov"));
    DeliverThenMark(5, w.Body());
    System::ArrayOf<PlayerSummary>* contacts = chat->GetBlockedBriefs();
    ASSERT_NE(contacts, nullptr);
    ASSERT_EQ(contacts->GetLength(), 2);
    EXPECT_EQ(contacts->At(0).id, 11);
    // The name compares without CleanFixedString because kind 100 stores cleaned texts. The
    // profile entries keep the fixed text with its padding, so their tests clean it first.
    EXPECT_EQ(Shown(contacts->At(0).name), "Mira");
    EXPECT_EQ(Shown(contacts->At(1).name), "Tov");
    EXPECT_FALSE(info->IsShown());
    // A count past the body: the records the body lacks read as zeros.
    w.Clear();
    // The count promises 255 records, but only the id of the first is there. The list takes its
    // length from the count, not from the data, and the other 254 records are read as zeros.
    w.PutByte(100).PutByte(255).PutInt32(13);
    DeliverThenMark(5, w.Body());
    contacts = chat->GetBlockedBriefs();
    ASSERT_EQ(contacts->GetLength(), 255);
    EXPECT_EQ(contacts->At(0).id, 13);
    EXPECT_EQ(contacts->At(254).id, 0);
    EXPECT_EQ(Shown(contacts->At(254).name), "");

    // Kind 103: the partner being looked up takes the record; the player info shows.
    chat->SetPartnerId(9);
    w.Clear();
    w.PutByte(103).PutByte(1).PutBytes(SummaryBytes(44, u"Enno"));
    DeliverThenMark(5, w.Body());
    PlayerSummary found;
    ASSERT_TRUE(chat->TryGetBrief(9, found));
    EXPECT_EQ(found.id, 44);
    EXPECT_TRUE(info->IsShown());

    // No summary (a cleared record of id 0) and no partner both leave the known players.
    info->SetVisible(false);
    DeliverThenMark(5, {103, 0});
    chat->SetPartnerId(0);
    w.Clear();
    w.PutByte(103).PutByte(1).PutBytes(SummaryBytes(45, u"Ola"));
    DeliverThenMark(5, w.Body());
    // Neither of the two messages may add or replace a record, yet the player info window opens
    // again for them.
    EXPECT_EQ(chat->GetBriefCount(), 1);
    ASSERT_TRUE(chat->TryGetBrief(9, found));
    EXPECT_EQ(found.id, 44);
    EXPECT_TRUE(info->IsShown());
}

TEST_F(Group1HandlersTest, SummariesFillThePlayerListsOfVisibleWindowsOnly)
{
    // Window 138's achievements page with two holders waiting for their names.
    Window138* list138 = Register<Window138>(Window138::kWindowId);
    auto* pageArgs = System::ArrayOf<int32_t>::New(1);
    pageArgs->At(0) = Window138::AchievementPage;
    list138->OnShow(pageArgs);
    // The last value of each entry, 21 and 22, is the player id that the summaries are matched by;
    // their names are still empty.
    auto* holders = System::ArrayOf<LegionRankEntry>::New(2);
    holders->At(0) = LegionRankEntry{5, 1, 21};
    holders->At(1) = LegionRankEntry{6, 2, 22};
    // A row waiting for its name has an empty text here, while a task of the other window has a
    // null one. The two counting helpers therefore test for different things.
    auto named138 = [&] {
        int32_t count = 0;
        for (int32_t i = 0; i < list138->GetAchievementRows()->GetCount(); ++i)
            count += list138->GetAchievementRows()->Get(i).name->GetLength() > 0 ? 1 : 0;
        return count;
    };
    Window36* window36 = Register<Window36>(Window36::kWindowId);
    // Window 36's task slot panel with two other players' tasks waiting for their names.
    auto* panel = Runtime::New<TaskSlotPanel>(window36);
    window36->currentPanel = panel;
    auto* tasks = Runtime::New<System::Collections::Generic::List<OtherTaskEntry>>();
    // The tasks use the same two ids as the ranking entries, so one message body can serve both
    // windows.
    for (uint32_t id : {21u, 22u})
    {
        OtherTaskEntry task{};
        task.playerId = id;
        tasks->Add(task);
    }
    auto named = [&] {
        int32_t count = 0;
        for (int32_t i = 0; i < panel->GetOtherTasks()->GetCount(); ++i)
            count += (*panel->GetOtherTasks())[i].name != nullptr ? 1 : 0;
        return count;
    };
    FrameWriter two;
    two.PutByte(0).PutByte(2).PutBytes(SummaryBytes(21, u"Ash")).PutBytes(SummaryBytes(22, u"Bo"));
    // The kind is the first byte of the body. The helper puts it into a copy, so each case sends
    // the same two summaries and differs only in who is meant to receive them.
    auto deliverKind = [&](uint8_t kind) {
        std::vector<uint8_t> body = two.Body();
        body[0] = kind;
        DeliverThenMark(5, body);
    };
    struct Case
    {
        const char* what;
        bool visible138;
        bool visible36;
        int32_t mode36;
        uint8_t kind;
        int32_t listed138;
        int32_t listed36;
    };
    // Window 138 needs only to be visible; window 36 must also be in mode 1. Each row changes one
    // condition at a time, and the expected counts are 0 or both names.
    const Case cases[] = {
        {"138 hidden", false, false, 1, 138, 0, 0},
        {"138 shown", true, false, 1, 138, 2, 0},
        {"36 hidden", false, false, 1, 36, 0, 0},
        {"36 shown in mode 0", false, true, 0, 36, 0, 0},
        {"36 shown in mode 1", false, true, 1, 36, 0, 2},
    };
    for (const Case& c : cases)
    {
        // Rows and tasks are built again for each case, which removes names filled in by the one
        // before. Without this, a hidden window could still count 2.
        list138->BuildAchievementRows(holders);
        panel->OnOtherTasks(tasks);
        list138->SetVisible(c.visible138);
        window36->SetVisible(c.visible36);
        window36->mode = c.mode36;
        deliverKind(c.kind);
        EXPECT_EQ(named138(), c.listed138) << c.what;
        EXPECT_EQ(named(), c.listed36) << c.what;
    }
    // Besides the number of names their assignment matters: the second task has id 22 and must get
    // "Bo".
    EXPECT_EQ(Shown((*panel->GetOtherTasks())[1].name), "Bo");

    // Without its panel window 36 lists nothing and nothing fails.
    window36->currentPanel = nullptr;
    // The last case left window 36 visible and in mode 1, so the missing panel is the only thing
    // that can stop the names from being listed.
    deliverKind(36);
    EXPECT_TRUE(window36->IsShown());
}
