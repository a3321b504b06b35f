// The session against the scripted loopback world: logging in without a character, creating
// one and logging in as it; a world that sends a login reply for another account; the records the
// world keeps; a social world's mail, contacts and chat lines; a world killed at a chosen request (the connection-lost dialog, its button back to
// the login); and the world file's reader and writer.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/chat/ChatHandlers.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/contacts/ContactHandlers.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/profile/LetterRecords.h"
#include "game/features/tasks/TaskMgr.h"
#include "game/data/tables/TaskTables.h"
#include "tools/tables/TaskTableFiles.h"
#include "game/features/profile/ProfileWindowMgr.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/reports/ClientReportMgr.h"
#include "game/features/inventory/PlayerRowHandlers.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/playerdata/PlayerFlagHandlers.h"
#include "game/features/session/Group1Handlers.h"
#include "game/features/session/SessionMgr.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/features/upgrade/Window131Mgr.h"
#include "game/features/scene/SceneEnterRoutine.h"
#include "game/features/scene/SceneMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "game/world/scene/SceneObjectHandlers.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/session/LoopbackMapRows.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace
{
System::String* W(const char* text)
{
    return System::String::NewUtf8(text);
}

// Runs the client code against a game server in the same process. A test builds its
// LoopbackGameWorld as a local over this server, so the world is gone before the destructor stops
// the server, and the client moves on while Run loops.
class GameWorldSessionTest : public ApiTest
{
protected:
    GameWorldSessionTest()
    {
        auto* texts = System::ArrayOf<TextTable>::New(2);
        texts->At(0) = TextTable{28072, W("No character")};
        texts->At(1) = TextTable{28068, W("Connection lost")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        ForgetAnUnfinishedUpdate();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        LoginSceneMgr::Attach(NewObject("LoginScene"));
        tip = Register<TipWindow>(TipWindow::kWindowId);
        Register<DialogWindow>(DialogWindow::kWindowId);
        // Id 2 gets a plain window; its being shown is what the reconnect case takes for the main
        // screen.
        Register<WindowBase>(2);
        // The connection, its flag and the open waits outlast a case, so they are cleared together
        // with the managers that hold the login, account and player.
        NetClient::Close();
        NetClient::SetStateFlag(0);
        RequestWaitMgr::get_Instance()->ClearAll();
        LoginMgr::DestroyInstance();
        AccountStore::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        SessionMgr::DestroyInstance();
        EXPECT_TRUE(server.Start());
        // Set after Start, when the port is known, so that the logins below go to this test's
        // server.
        SessionMgr::SetGameHost(W(("127.0.0.1:" + std::to_string(server.GetPort())).c_str()));
    }
    ~GameWorldSessionTest() override
    {
        // Routines are stopped first, because stopping one can leave an update started but not
        // done, which is just what the next call looks for.
        CoroutineMgr::StopAll();
        ForgetAnUnfinishedUpdate();
        NetClient::Close();
        NetClient::SetStateFlag(0);
        // Taken back so that a later fixture does not aim at the port of a stopped server.
        SessionMgr::SetGameHost(nullptr);
        server.Stop();
    }

    // A content update stopped routines left running (this test's or an earlier one's, in
    // another fixture) would hold every later asset load: the map's entry would wait for its
    // set's assets for ever.
    static void ForgetAnUnfinishedUpdate()
    {
        if (ResUpdater* updater = ResUpdateMgr::GetUpdater(); updater->IsStarted() && !updater->IsDone())
            updater->ResetStarted();
    }

    template <class T>
    T* Register(int32_t id)
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function
        // returning T* cannot do.
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }

    // The default limit is a guard against a hang.
    bool Run(const std::function<bool()>& done, int32_t ms = 10000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (true)
        {
            // One round is a client frame, then a network pump, then the condition. The condition
            // is asked before the deadline, so even a limit of 0 gives it one chance, and a
            // condition met in the last round still counts.
            Frame();
            NetTest::PumpOnce();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static bool HasLogLine(LoopbackGameWorld& world, const std::string& line)
    {
        // The whole line has to match, so an expected line must carry the exact numbers and names
        // the world writes; a part of a line is not found.
        for (const std::string& entry : world.GetLog())
            if (entry == line)
                return true;
        return false;
    }

    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
};
} // namespace

// Three logins in turn: refused, accepted without a character, and accepted with the one created
// in between. The world's log shows one side and the client's state the other, so the steps wait
// on both.
TEST_F(GameWorldSessionTest, ALoginWithoutACharacterLeadsToCreationAndThenIn)
{
    GameWorldConfig config;
    // An unusual string, so that the search of the log at the end does not match it by chance.
    config.password = "pw-Secret-77";
    LoopbackGameWorld world(server, config);
    SessionMgr* session = SessionMgr::get_Instance();

    // A wrong password is refused by the world.
    session->Login(W("ayla"), W("wrong"));
    ASSERT_TRUE(Run([&] { return HasLogLine(world, "1/71 login ayla: refused"); }));
    // The log line shows that the world has dealt with the login, which may be before the client
    // has handled the answer. Waiting for flag 0 lets the client finish the attempt before the
    // next login.
    ASSERT_TRUE(Run([] { return NetClient::GetStateFlag() == 0; }));

    session->Login(W("ayla"), W("pw-Secret-77"));
    ASSERT_TRUE(Run([&] { return HasLogLine(world, "1/71 login ayla: no character"); }));
    ASSERT_TRUE(Run([] { return !SessionMgr::get_Instance()->IsLoginPending(); }));
    EXPECT_EQ(System::String::ToUtf8(tip->GetTipText()), "No character");
    EXPECT_FALSE(session->IsLoggedIn());

    ASSERT_TRUE(Run([] { return NetClient::GetStateFlag() == 0; }));
    session->CreateCharacter(W("Brin"), 1, 0);
    ASSERT_TRUE(Run([&] { return HasLogLine(world, "1/78 start choice: confirmed"); }));
    EXPECT_TRUE(world.HasCharacter());
    EXPECT_EQ(world.GetCharacterName(), "Brin");

    ASSERT_TRUE(Run([] { return NetClient::GetStateFlag() == 0; }));
    session->Login(W("ayla"), W("pw-Secret-77"));
    ASSERT_TRUE(Run([] { return SessionMgr::get_Instance()->IsLoggedIn(); }));
    const PlayerBaseRecord& record = PlayerDataMgr::get_Instance()->GetBaseRecord();
    EXPECT_EQ(record.id, 7001);
    // The name is a fixed-length field; cleaning it takes the padding off before the comparison.
    EXPECT_EQ(System::String::ToUtf8(PacketCodec::CleanFixedString(record.name)), "Brin");
    EXPECT_TRUE(HasLogLine(world, "1/71 login ayla: character 7001 Brin"));

    // A report reaches the world's records; nothing the world logged holds the password.
    ClientReportMgr::get_Instance()->Report(2, 5, W("a&b"), W("download failed"));
    ASSERT_TRUE(Run([&] { return world.GetRecorded(1, 101).size() == 1; }));
    for (const std::string& line : world.GetLog())
        EXPECT_EQ(line.find("pw-Secret-77"), std::string::npos) << line;
}

// The world sends the right reply and then one for another account. The record checks at the end
// are there to catch a client that let the second overwrite the first.
TEST_F(GameWorldSessionTest, ALoginReplyForAnotherAccountIsDropped)
{
    GameWorldConfig config;
    config.created = true;
    config.wrongAccount = true;
    config.character = "Ayla";
    LoopbackGameWorld world(server, config);
    SessionMgr::get_Instance()->Login(W("ayla"), W("pw"));
    // The line tells that the reply was sent, not that the client has read it, hence the frames
    // run below.
    ASSERT_TRUE(Run([&] { return HasLogLine(world, "1/71 login reply for another account sent"); }));
    ASSERT_TRUE(Run([] { return SessionMgr::get_Instance()->IsLoggedIn(); }));
    // Frames enough for the second reply to have been dispatched.
    for (int32_t i = 0; i < 30; ++i)
        Run([] { return true; });
    const PlayerBaseRecord& record = PlayerDataMgr::get_Instance()->GetBaseRecord();
    EXPECT_EQ(record.id, 7001);
    EXPECT_EQ(System::String::ToUtf8(PacketCodec::CleanFixedString(record.name)), "Ayla");
}

TEST_F(GameWorldSessionTest, TheLoginsRowsFillThePlayersData)
{
    // The handlers of the rows' groups, now and after the client sets its table up again.
    const auto install = [] {
        Group1Handlers::Register();
        PlayerRowHandlers::Register();
        PlayerDataHandlers::Register();
        PlayerFlagHandlers::Register();
        CharacterNodeMgr::RegisterHandlers();
    };
    NetClient::SetHandlerInstaller(install);
    install();
    GameWorldConfig config;
    config.created = true;
    config.level = 21;
    LoopbackGameWorld world(server, config);
    Window131Mgr::get_Instance()->ClearRequested(); // a login of an earlier case asked already
    SessionMgr::get_Instance()->Login(W("ayla"), W("pw"));
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The login's once-a-login slot-level request is answered too: no wait is left behind.
    const bool arrived = Run([player] {
        // Flag 12 is sent after the other rows, so once it is set they have been stored. The
        // second half waits until request 4/25 has its answer.
        return player->IsFlagSet2(12) &&
               !RequestWaitMgr::get_Instance()->HasPending(RequestWaitMgr::kNetworkKind, 4, 25);
    });
    // Put back before the ASSERT: a failed ASSERT leaves the test at once, and the later cases
    // would then run with this test's handlers.
    NetClient::SetHandlerInstaller(&Group1Handlers::Register);
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(HasLogLine(world, "4/25 slot levels: 0"));
    EXPECT_TRUE(HasLogLine(world, "player rows: level 21, 3 units, 3 items, flags 1-3, then flag 12"));
    EXPECT_EQ(player->GetMainLevel(), 21);
    EXPECT_EQ(player->GetMainExp(), 21000u);
    EXPECT_EQ(player->CountOccupiedUnits(), 3);
    EXPECT_EQ(player->GetUnitCount(), 3);
    EXPECT_EQ(player->GetUnitRow(1).dataId, 12);
    EXPECT_EQ(player->GetUnitRow(2).StarRank(), 4);
    EXPECT_EQ(player->GetUnitRow(2).pairs[0].key, 113);
    EXPECT_EQ(player->CountItems(), 3);
    // The row count includes free places: three items, at keys 0, 1 and 7, in 20 rows.
    EXPECT_EQ(player->GetItemRowCount(), 20);
    EXPECT_EQ(player->GetItemRowAt(7).id, 310);
    EXPECT_EQ(player->GetItemRowAt(1).Count(), 5);
    EXPECT_EQ(player->GetItemRowAt(0).Owner(), 0);
    // Flags 1, 2 and 3 from the first rows and 12 from the last make four.
    EXPECT_EQ(player->CountProgressFlags(), 4);
    EXPECT_TRUE(player->IsFlagSet2(3));
    // The login reply's flag bytes: its flags set, their neighbours in the same bytes clear.
    for (uint16_t flag : LoopbackGameWorld::kLoginFlags)
        EXPECT_TRUE(player->IsFlagSet(flag)) << flag;
    // A mistake in bit order or offset when the bytes are read could set one of these in place of
    // its neighbour.
    for (uint16_t flag : {900, 902, 919, 924, 930, 932})
        EXPECT_FALSE(player->IsFlagSet(flag)) << flag;
    // The introduction is not over: the client makes only the player's own actor of an arrival.
    EXPECT_FALSE(player->IsFlagSet(LoopbackGameWorld::kIntroDoneFlag));
}

// With intro-done the login's flag bytes end the introduction too (flag 1996), its neighbours
// clear, the other login flags kept.
TEST_F(GameWorldSessionTest, AnIntroDoneWorldsLoginEndsTheIntroduction)
{
    GameWorldConfig config;
    config.created = true;
    config.introDone = true;
    LoopbackGameWorld world(server, config);
    SessionMgr::get_Instance()->Login(W("ayla"), W("pw"));
    ASSERT_TRUE(Run([] { return SessionMgr::get_Instance()->IsLoggedIn(); }));
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    EXPECT_TRUE(player->IsFlagSet(LoopbackGameWorld::kIntroDoneFlag));
    for (int32_t flag : {LoopbackGameWorld::kIntroDoneFlag - 1, LoopbackGameWorld::kIntroDoneFlag + 1})
        EXPECT_FALSE(player->IsFlagSet(flag)) << flag;
    for (uint16_t flag : LoopbackGameWorld::kLoginFlags)
        EXPECT_TRUE(player->IsFlagSet(flag)) << flag;
}

// With social set the login brings the character's mail, notices, a letter, contacts and chat
// lines, each read by the game's handlers into the stores windows 103 to 105 show; the contact
// window's brief request is answered with the briefs of the world's players it asks for, the task
// data with three tasks of the demo's task table.
TEST_F(GameWorldSessionTest, ASocialWorldsLoginBringsMailContactsAndChatLines)
{
    // As the game's start registers them: the contact list asks two settings with callbacks.
    RegisterPlayerVarClasses();
    RegisterContactClasses();
    const auto install = [] {
        Group1Handlers::Register();
        PlayerRowHandlers::Register();
        PlayerDataHandlers::Register();
        PlayerFlagHandlers::Register();
        ChatHandlers::Register();
        ContactHandlers::Register();
        PlayerVarMgr::RegisterHandlers();
    };
    NetClient::SetHandlerInstaller(install);
    install();
    // Emptied before the login, because the waits below compare counts: rows left from an earlier
    // case could meet them too early or push them past the target.
    ProfileWindowMgr::DestroyInstance();
    ContactMgr::DestroyInstance();
    ChatMgr::DestroyInstance();
    GameWorldConfig config;
    config.created = true;
    config.social = true;
    LoopbackGameWorld world(server, config);
    SessionMgr::get_Instance()->Login(W("ayla"), W("pw"));
    const size_t mails = LoopbackGameWorld::DefaultMails().size();
    const size_t notices = LoopbackGameWorld::DefaultNotices().size();
    // Mail, notices and contacts are separate stores, so the wait asks for the three counts
    // together and one that lags holds it back.
    const bool arrived = Run([&] {
        return ProfileWindowMgr::get_Instance()->GetMailCount() == static_cast<int32_t>(mails) &&
               ProfileWindowMgr::get_Instance()->GetNoticeCount() == static_cast<int32_t>(notices) &&
               ContactMgr::get_Instance()->GetContactCount() == 3;
    });
    ASSERT_TRUE(arrived) << "mails " << ProfileWindowMgr::get_Instance()->GetMailCount() << ", notices "
                         << ProfileWindowMgr::get_Instance()->GetNoticeCount() << ", contacts "
                         << ContactMgr::get_Instance()->GetContactCount();
    const MailEntry first = ProfileWindowMgr::get_Instance()->GetMail(0);
    EXPECT_EQ(first.record.serverId, 9301);
    EXPECT_EQ(static_cast<uint32_t>(first.record.value0), LoopbackGameWorld::kMailTexts[0]);
    EXPECT_EQ(first.record.attachments[1].item, 302);
    EXPECT_EQ(first.record.attachments[1].count, 5u);
    EXPECT_EQ(ProfileWindowMgr::get_Instance()->GetNotice(1).record.ServerId(), 9402u);
    EXPECT_TRUE(HasLogLine(world, "social: 3 mails, 2 notices, 1 letter, 3 contacts"));
    EXPECT_EQ(ContactMgr::get_Instance()->GetContact(2).state, 1) << "Rook asks to be a contact";
    // The gifts claimed today follow the contacts, and the list's setting requests bring the
    // daily claim limit (variable 131): the claim tab's summary has both.
    EXPECT_TRUE(Run([] {
        const ContactMgr* contacts = ContactMgr::get_Instance();
        return contacts->GetKind13Value() == LoopbackGameWorld::kGiftClaimsToday &&
               contacts->GetSetting131() == LoopbackGameWorld::kDailyGiftClaims;
    })) << "claimed " << int(ContactMgr::get_Instance()->GetKind13Value()) << " of "
        << int(ContactMgr::get_Instance()->GetSetting131());
    // Claiming Cato's gift (8/12 kind 12) takes it off Cato's status and counts it today; a
    // second claim of it is not counted again.
    const int32_t catoId = static_cast<int32_t>(LoopbackGameWorld::kPartyFixtureIds[1]);
    // Round 0 takes the gift: 1 claimed, 2 today. Round 1 sends the same id again and gets 0
    // claimed, still 2 today. The two log lines differ, so the second wait cannot be met by the
    // first round's line.
    for (int32_t round = 0; round < 2; ++round)
    {
        auto* ids = System::ArrayOf<System::Object*>::New(1);
        ids->At(0) = Runtime::Box<uint32_t>(static_cast<uint32_t>(catoId));
        ContactMgr::SendCommand(12, ids);
        const char* line = round == 0 ? "8/12 claims of 1: 1 claimed, 2 today" : "8/12 claims of 1: 0 claimed, 2 today";
        EXPECT_TRUE(Run([&] { return HasLogLine(world, line); })) << line;
    }
    EXPECT_TRUE(Run([] { return ContactMgr::get_Instance()->GetKind13Value() == LoopbackGameWorld::kGiftClaimsToday + 1; }));
    EXPECT_EQ(ContactMgr::get_Instance()->FindContact(catoId).status, 16) << "the waiting gift's 16 taken off";

    // The task data names the first daily tasks of the demo's task table.
    for (const auto& [name, bytes] : TaskTableAssets(4))
        for (int32_t table = 0; table < TaskTables::kTableCount; ++table)
        {
            if (name == TaskTables::TableName(static_cast<TaskTable>(table)))
            {
                ASSERT_TRUE(TaskTables::get_Instance()->LoadTable(static_cast<TaskTable>(table), bytes.data(), bytes.size()));
            }
        }
    // Registered straight into the table in use and not through the installer above, so these
    // handlers would be missing if the client set its table up again.
    TaskMgr::RegisterHandlers();
    TaskMgr::DestroyInstance();
    // No body was written, so the last argument is false; the purchases further down write one and
    // pass true.
    NetClient::Send(4, 17, false);
    ASSERT_TRUE(Run([] { return TaskMgr::get_Instance()->GetServerTaskCount() == 3; }));
    EXPECT_TRUE(HasLogLine(world, "4/17 tasks: 3"));

    // Once the scene is entered (the chat keeps no line before), the arrival brings the chat lines.
    SceneMgr::get_Instance()->SetSceneReady(true);
    NetClient::Send(2, 2, false);
    ASSERT_TRUE(Run([] { return ChatMgr::get_Instance()->GetChannelCount(LoopbackGameWorld::kWorldChatChannel) == 3; }));
    EXPECT_EQ(System::String::ToUtf8(ChatMgr::get_Instance()->GetChannelMessage(LoopbackGameWorld::kWorldChatChannel, 0).text),
              "The arena opens at dusk.")
        << "the newest line first";

    // Two of the world's players and 99, an id it does not hold, so that one request asks for both
    // kinds.
    auto* ids = System::ArrayOf<System::Object*>::New(3);
    ids->At(0) = Runtime::Box<uint32_t>(LoopbackGameWorld::kPartyFixtureIds[0]);
    ids->At(1) = Runtime::Box<uint32_t>(LoopbackGameWorld::kPartyFixtureIds[1]);
    ids->At(2) = Runtime::Box<uint32_t>(99);
    ContactMgr::SendCommand(4, ids);
    // FindInfo gives an id of 0 where there is no brief, so a nonzero id means that Cato's has
    // been stored.
    ASSERT_TRUE(Run([] { return ContactMgr::get_Instance()->FindInfo(LoopbackGameWorld::kPartyFixtureIds[1]).id != 0; }));
    // The brief's name is a fixed field of 16 units, kept whole as read (padding included).
    EXPECT_EQ(System::String::ToUtf8(ContactMgr::get_Instance()->FindInfo(LoopbackGameWorld::kPartyFixtureIds[1]).name).substr(0, 5),
              std::string("Cato\0", 5));
    // The brief carries the contact's class and head (a character id): window 105 draws the head.
    const ContactInfo cato = ContactMgr::get_Instance()->FindInfo(LoopbackGameWorld::kPartyFixtureIds[1]);
    // value1, value2 and value3 are compared with the level, class and head of the same world
    // contact, index 1 in both lists.
    EXPECT_EQ(cato.value1, LoopbackGameWorld::DefaultContacts()[1].level);
    EXPECT_EQ(cato.value2, LoopbackGameWorld::DefaultContacts()[1].roleClass);
    EXPECT_EQ(cato.value3, LoopbackGameWorld::DefaultContacts()[1].head);
    EXPECT_NE(cato.value3, 0) << "a head of 0 draws no head";
    EXPECT_EQ(ContactMgr::get_Instance()->FindInfo(99).id, 0u) << "an id the world does not hold has no brief";
    EXPECT_TRUE(HasLogLine(world, "8/12 briefs of 3: 2 known"));
    NetClient::SetHandlerInstaller(&Group1Handlers::Register);
    SceneMgr::DestroyInstance();
    // The later cases start without the tasks and the social stores.
    TaskTables::DestroyInstance();
    TaskMgr::DestroyInstance();
    ProfileWindowMgr::DestroyInstance();
    ContactMgr::DestroyInstance();
    ChatMgr::DestroyInstance();
}

// Goods whose line names an item: each purchase pays its price and puts the item into the bag at
// the lowest free key (keys 0, 1 and 7 hold the login's items: 2 to 6 in turn, each a 3/2 row the
// client stores before the result); with all eight keys taken the price is still paid, no row
// comes and the log says the bag is full.
TEST_F(GameWorldSessionTest, BoughtGoodsPutTheirItemIntoTheBagAtTheLowestFreeKey)
{
    const auto install = [] {
        Group1Handlers::Register();
        PlayerRowHandlers::Register();
        PlayerDataHandlers::Register();
    };
    NetClient::SetHandlerInstaller(install);
    install();
    // The destructor puts the default installer back on each way out of the test, a failed ASSERT
    // included, which a last line would miss.
    struct InstallerReset
    {
        ~InstallerReset() { NetClient::SetHandlerInstaller(&Group1Handlers::Register); }
    } installerReset;
    std::string error;
    // The goods line reads: id 501, price 40, paid from resource 1, giving item 301. Resource 1 is
    // the one the currency line sets to 500.
    const std::optional<GameWorldConfig> config = ParseGameWorld("created 1\ncurrency 500\ngoods 501 40 1 301\n", error);
    ASSERT_TRUE(config.has_value()) << error;
    LoopbackGameWorld world(server, *config);
    SessionMgr::get_Instance()->Login(W("ayla"), W("pw"));
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Both the balance and the three items have to be in before the first purchase, or the checks
    // on what is left and on the free keys would start from a wrong state.
    ASSERT_TRUE(Run([player] {
        return SessionMgr::get_Instance()->IsLoggedIn() && player->GetResourceAmount(1) == 500 && player->CountItems() == 3;
    }));
    // The key expected for each purchase in turn; -1 stands for a full bag.
    const int32_t keys[] = {2, 3, 4, 5, 6, -1};
    for (int32_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        // The body is written field by field, and Send, told true, takes what has been written.
        // The writes therefore have to come first and keep this order and these widths.
        PacketCodec::WriteByte(1);
        PacketCodec::WriteUInt16(501);
        PacketCodec::WriteByte(1);
        NetClient::Send(3, 10, true);
        // Falls by 40 a round: 460 after the first purchase, 300 after the fifth, 260 after the
        // sixth, which is paid although no item comes.
        const uint32_t left = 500u - 40u * uint32_t(i + 1);
        // Round 0 expects "3/10 buy 501 x1: result 1, currency 460, item 301 x1 at key 2"; round 5
        // ends with "currency 260, bag full".
        const std::string line = "3/10 buy 501 x1: result 1, currency " + std::to_string(left) +
                                 (keys[i] >= 0 ? ", item 301 x1 at key " + std::to_string(keys[i]) : ", bag full");
        ASSERT_TRUE(Run([&] {
            // The order inside the condition matters: a key of -1 ends the check before
            // GetItemRowAt would be asked for row -1.
            return HasLogLine(world, line) && player->GetResourceAmount(1) == left &&
                   (keys[i] < 0 || player->GetItemRowAt(keys[i]).id == 301);
        })) << ::testing::PrintToString(world.GetLog());
    }
    // Three from the login and five bought; the sixth purchase added none.
    EXPECT_EQ(player->CountItems(), 8);
    EXPECT_EQ(player->GetItemRowAt(7).id, 310) << "the login's rows stay";
}

// Follows one login through the map entry to the arrival. The client sends 2/1 to enter and later
// 2/2 on arriving; the world then sends the units, the map object and the area that the client's
// managers must hold.
TEST_F(GameWorldSessionTest, TheLoginEntersTheWorldsMapAndTheArrivalIsAnswered)
{
    const auto install = [] {
        Group1Handlers::Register();
        SceneHandlers::Register();
        SceneObjectHandlers::Register();
    };
    NetClient::SetHandlerInstaller(install);
    install();
    // The rows of map 4 must be in the tables before the login, because the entry begins without a
    // further call from the test.
    StoreLoopbackMapRows(4);
    // New managers, so that the three objects and the waiting area looked for below come from this
    // world.
    SceneMgr::DestroyInstance();
    SceneObjectMgr::DestroyInstance();
    SceneAreaMgr::DestroyInstance();
    GameWorldConfig config;
    config.created = true;
    config.map = 4;
    config.enterScene = true;
    LoopbackGameWorld world(server, config);
    SessionMgr::get_Instance()->Login(W("ayla"), W("pw"));
    // The world's line proves that the arrival was answered; the object count and the waiting area
    // prove that the client has taken the answer in.
    const bool answered = Run([&] {
        return HasLogLine(world, "2/2 arrived on map 4: 0 other actors, 3 units, 1 map object, 1 area") &&
               SceneObjectMgr::get_Instance()->GetObjectCount() == 3 && SceneAreaMgr::get_Instance()->IsPending(1);
    });
    NetClient::SetHandlerInstaller(&Group1Handlers::Register);
    // Tells how far the entry got when the wait ran out; -1 means that no entry was running.
    ASSERT_TRUE(answered) << ::testing::PrintToString(world.GetLog()) << " objects "
                          << SceneObjectMgr::get_Instance()->GetObjectCount() << " area pending "
                          << SceneAreaMgr::get_Instance()->IsPending(1) << " entry state "
                          << (SceneMgr::get_Instance()->GetRunningEntry() != nullptr
                                  ? SceneMgr::get_Instance()->GetRunningEntry()->GetState()
                                  : -1);
    EXPECT_TRUE(HasLogLine(world, "2/1 enter map 4"));
    SceneMgr* scene = SceneMgr::get_Instance();
    EXPECT_EQ(scene->GetSceneValue(), 4);
    EXPECT_EQ(scene->get_SceneKind(), SceneMgr::kOpenWorldKind);
    EXPECT_EQ(scene->GetCurrentLine(), 1);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetMapId(), 4);
    EXPECT_FLOAT_EQ(PlayerDataMgr::get_Instance()->GetPositionX(), LoopbackGameWorld::kEntryX);
    EXPECT_FLOAT_EQ(SceneObjectMgr::get_Instance()->Find(32)->GetX(), 65.0f);
    EXPECT_EQ(SceneObjectMgr::get_Instance()->GetPendingModels(), 3) << "one batch waiting for three models";
    // The area was still pending in the wait above, so the test has it made here in order to read
    // its bounds.
    EXPECT_EQ(SceneAreaMgr::get_Instance()->CreateArea(1)->GetBounds().x2, LoopbackGameWorld::kSceneArea[2]);
    SceneMgr::DestroyInstance();
    SceneObjectMgr::DestroyInstance();
    SceneAreaMgr::DestroyInstance();
}

namespace
{
// A function-local static, because the callback below is a plain function without a target object
// and needs a place to keep what it hears. It outlives a test row, so each row clears it.
std::vector<std::string>& WindowReports()
{
    static std::vector<std::string> reports;
    return reports;
}

// Kind 1 is written as shown and any other kind as hidden, so window 1 being shown gives "window 1
// shown", the line searched for at the end of each row.
void KeepWindowReport(int32_t windowId, int32_t kind)
{
    WindowReports().push_back("window " + std::to_string(windowId) + (kind == 1 ? " shown" : " hidden"));
}
} // namespace

// The world killed at a chosen step, through the client and its windows: killed before a send
// (its close is noticed at once, and the purchase sent afterwards finds no connection: text 28068),
// killed after the purchase went out (no answer: text 28068 at the request's time-out), and the
// dialog's button back at the login, where a new login against the same host gets in again. In
// no row is the purchase bought.
TEST_F(GameWorldSessionTest, AKilledWorldShowsTheLostConnectionAndItsButtonGoesBackToTheLogin)
{
    // One row is a world with its own kill step. killAt goes into the world file as text, and kind
    // picks both the word written after it and the branch of the test that runs.
    struct Row
    {
        const char* name;
        const char* killAt;
        LoopbackGameServer::KillKind kind;
        bool pressButton;
    };
    // The test sends no 4/106 itself: the client does so in the course of the login, and the world
    // closes on it. 3/10 is the purchase, so the two silent rows are killed by the test's own
    // request.
    const Row rows[] = {
        {"killed before a send", "4/106", LoopbackGameServer::KillKind::kClose, false},
        {"killed after a request went out", "3/10", LoopbackGameServer::KillKind::kSilent, false},
        {"reconnect from the dialog", "3/10", LoopbackGameServer::KillKind::kSilent, true},
    };
    const auto install = [] {
        Group1Handlers::Register();
        PlayerRowHandlers::Register();
        PlayerDataHandlers::Register();
        PlayerFlagHandlers::Register();
    };
    NetClient::SetHandlerInstaller(install);
    install();
    // The session runs without the start-up sequence: the dialog's button goes back to the login.
    ResUpdateMgr::SetRestartAction(nullptr);
    auto* dialog = dynamic_cast<DialogWindow*>(ui->GetWindow(DialogWindow::kWindowId));
    ASSERT_NE(dialog, nullptr);
    // The fixture registers no login window, so one is added under the id LoginSceneMgr uses, to
    // see whether the button shows it.
    WindowBase* login = Register<WindowBase>(LoginSceneMgr::kLoginWindow);
    WindowBase* main = ui->GetWindow(2);
    // Added once for the three rows, before the first login, so that each row's window events are
    // recorded.
    GameEventHub::get_Instance()->AddWindowListener(static_cast<WindowEventCallback*>(
        System::Delegate::Of<&KeepWindowReport>(Runtime::ClassOf<WindowEventCallback>(), nullptr)));
    // The purchase as the shop writes it: goods 501, one of them.
    const auto buy = [] {
        PacketCodec::WriteByte(1);
        PacketCodec::WriteUInt16(501);
        PacketCodec::WriteByte(1);
        NetClient::Send(3, 10, true);
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Gives each row a fresh client, as the fixture does for a case. The server keeps running
        // on the same port, so the host set in the constructor still holds.
        NetClient::Close();
        RequestWaitMgr::get_Instance()->ClearAll();
        SessionMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        WindowReports().clear();
        std::string error;
        // The world is described as file text and read by the parser; for the third row the text
        // ends in "kill 3/10 silent".
        const std::optional<GameWorldConfig> config =
            ParseGameWorld(std::string("created 1\ncurrency 500\ngoods 501 40 1\nkill ") + row.killAt +
                               (row.kind == LoopbackGameServer::KillKind::kClose ? " close\n" : " silent\n"),
                           error);
        ASSERT_TRUE(config.has_value()) << error;
        LoopbackGameWorld world(server, *config);
        SessionMgr::get_Instance()->Login(W("ayla"), W("pw"));
        // The balance of 500 must have arrived, as the check that nothing was bought compares with
        // it.
        ASSERT_TRUE(Run([] {
            return SessionMgr::get_Instance()->IsLoggedIn() && PlayerDataMgr::get_Instance()->GetResourceAmount(1) == 500;
        }));
        // The line the world logs on being killed, such as "kill at 4/106: connection closed" or
        // "kill at 3/10: no more answers".
        const std::string killed = std::string("kill at ") + row.killAt +
                                   (row.kind == LoopbackGameServer::KillKind::kClose ? ": connection closed" : ": no more answers");
        if (row.kind == LoopbackGameServer::KillKind::kClose)
        {
            // The close is named at once: by the next receive, or by a send the session makes
            // before it (the peer's reset refuses it).
            ASSERT_TRUE(Run([&] { return HasLogLine(world, killed) && !NetClient::HasSocket(); }))
                << ::testing::PrintToString(world.GetLog());
            EXPECT_TRUE(dialog->IsShown());
            // Either reason is right, as it depends on whether the client receives or sends first
            // after the close; the prefix is the same in both.
            const std::string prefix = System::String::ToUtf8(NetClient::GetDisconnectPrefix());
            const std::string shown = System::String::ToUtf8(dialog->GetText());
            EXPECT_TRUE(shown == prefix + System::String::ToUtf8(NetClient::GetNotConnectedReason()) ||
                        shown == prefix + System::String::ToUtf8(NetClient::GetSendFailedReason()))
                << shown;
            // The first message is closed, or the check after the branches would find the dialog
            // still open and prove nothing about the purchase.
            dialog->RequestClose();
            dialog->Update();
            buy();
            // Without a connection the purchase must not leave a wait behind, as there is no
            // answer to end it.
            EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0) << "nothing sent";
        }
        else
        {
            buy();
            ASSERT_TRUE(Run([&] { return HasLogLine(world, killed); }));
            // The request is out and the world silent, so 3/10 stays pending until its time runs
            // out.
            EXPECT_TRUE(RequestWaitMgr::get_Instance()->HasPending(RequestWaitMgr::kNetworkKind, 3, 10));
            EXPECT_FALSE(dialog->IsShown()) << "before the time-out";
            // Ten seconds of frames without an answer.
            ASSERT_TRUE(Run([&] {
                // Time is fed in by hand, a quarter of a second a round, so ten seconds take about
                // 40 rounds and not ten real seconds. The 5000 below is the limit in real
                // milliseconds.
                RequestWaitMgr::get_Instance()->TickBy(0.25f);
                return dialog->IsShown();
            }, 5000));
            EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
        }
        EXPECT_TRUE(dialog->IsShown());
        // Both branches end here, with the same text for a request that found no connection and
        // one that got no answer.
        EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "Connection lost") << "text 28068";
        EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(1), 500u) << "nothing bought";
        for (const std::string& line : world.GetLog())
            EXPECT_EQ(line.find("3/10 buy"), std::string::npos) << line;
        if (row.pressButton)
        {
            dialog->PressMessageButton(2);
            ASSERT_TRUE(Run([&] { return !SessionMgr::get_Instance()->IsLoggedIn() && login->IsShown(); }));
            EXPECT_FALSE(NetClient::HasSocket());
            // The login window's login: a new connection to the same host, the main screen again.
            const uint64_t accepted = server.GetAcceptCount();
            SessionMgr::get_Instance()->Login(W("ayla"), W("pw"));
            ASSERT_TRUE(Run([&] { return SessionMgr::get_Instance()->IsLoggedIn() && main->IsShown(); }));
            EXPECT_GT(server.GetAcceptCount(), accepted);
            // A matching line adds 1, as true counts as 1; two are expected, the first login and
            // the one after the button.
            int32_t logins = 0;
            for (const std::string& line : world.GetLog())
                logins += line == "1/71 login ayla: character 7001 Ayla";
            EXPECT_EQ(logins, 2);
        }
        std::string seen;
        for (const std::string& report : WindowReports())
            seen += (seen.empty() ? "" : ", ") + report;
        std::printf("%s: %s\n", row.name, seen.c_str());
        EXPECT_NE(std::find(WindowReports().begin(), WindowReports().end(), "window 1 shown"), WindowReports().end());
        // The next row expects the dialog hidden before its time-out, so it is closed here.
        dialog->RequestClose();
        dialog->Update();
    }
    NetClient::SetHandlerInstaller(&Group1Handlers::Register);
}

// Three parts: a config written and read back, the fault names one by one, and a table of bad
// texts with the exact message for each.
TEST_F(GameWorldSessionTest, TheWorldFileReadsWhatItsWriterWritesAndNamesBadLines)
{
    GameWorldConfig config;
    config.account = "kit_7";
    config.password = "pw";
    config.character = "Kit";
    config.characterId = 42;
    config.created = true;
    config.map = 3;
    config.stage = 12;
    config.probeValue = 9;
    config.level = 40;
    config.loginFlag = 0;
    config.enterScene = true;
    // Larger than a signed 32-bit number can hold, so a reader that went through int32_t would
    // fail; 4294967296, one past the unsigned range, is refused below.
    config.money = 4000000000u;
    config.currency = 500;
    config.goodsId = 501;
    config.goodsPrice = 40;
    config.goodsResource = 1;
    config.paidGoodsId = 502;
    config.paidGoodsCurrency = 60;
    config.goodsItem = 301;
    // The kill fields share one line of the file, here "kill 3/10 silent"; the fault fields do the
    // same, as "fault 5/1 unknown-message".
    config.kill = true;
    config.killGroup = 3;
    config.killSubtype = 10;
    config.killKind = LoopbackGameServer::KillKind::kSilent;
    config.fault = true;
    config.faultGroup = 5;
    config.faultSubtype = 1;
    config.faultKind = LoopbackGameServer::FrameFault::kUnknownMessage;
    config.scriptStart = 9201;
    config.social = true;
    config.otherPlayers = true;
    config.introDone = true;
    std::string error;
    std::optional<GameWorldConfig> back = ParseGameWorld(WriteGameWorld(config), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->account, "kit_7");
    EXPECT_EQ(back->character, "Kit");
    EXPECT_EQ(back->characterId, 42);
    EXPECT_TRUE(back->enterScene);
    EXPECT_TRUE(back->created);
    EXPECT_EQ(back->map, 3);
    EXPECT_EQ(back->stage, 12);
    EXPECT_EQ(back->probeValue, 9);
    EXPECT_EQ(back->level, 40);
    EXPECT_EQ(back->loginFlag, 0);
    EXPECT_EQ(back->money, 4000000000u);
    EXPECT_EQ(back->currency, 500u);
    EXPECT_EQ(back->goodsId, 501);
    EXPECT_EQ(back->goodsPrice, 40u);
    EXPECT_EQ(back->goodsResource, 1);
    EXPECT_EQ(back->paidGoodsId, 502);
    EXPECT_EQ(back->paidGoodsCurrency, 60u);
    EXPECT_EQ(back->goodsItem, 301);
    EXPECT_TRUE(back->kill);
    EXPECT_EQ(back->killGroup, 3);
    EXPECT_EQ(back->killSubtype, 10);
    EXPECT_EQ(back->killKind, LoopbackGameServer::KillKind::kSilent);
    EXPECT_TRUE(back->fault);
    EXPECT_EQ(back->faultGroup, 5);
    EXPECT_EQ(back->faultSubtype, 1);
    EXPECT_EQ(back->faultKind, LoopbackGameServer::FrameFault::kUnknownMessage);
    EXPECT_EQ(back->scriptStart, 9201);
    EXPECT_TRUE(back->social);
    EXPECT_TRUE(back->otherPlayers);
    EXPECT_TRUE(back->introDone);
    // These are the five names listed in the reader's message for a bad fault line; each has to
    // come back from FrameFaultName unchanged.
    for (const char* mode : {"shortlen", "bad-magic", "oversize", "unknown-message", "reordered-pair"})
    {
        const std::optional<GameWorldConfig> faulted = ParseGameWorld(std::string("fault 3/3 ") + mode + "\n", error);
        ASSERT_TRUE(faulted.has_value()) << mode;
        EXPECT_EQ(FrameFaultName(faulted->faultKind), std::string(mode));
    }
    // A second writing must give the same text, which also covers written fields that have no
    // check of their own above.
    EXPECT_EQ(WriteGameWorld(*back), WriteGameWorld(config));
    // Blank lines, a comment after spaces and a carriage return at a line's end are accepted, and
    // so is a file that sets nothing.
    EXPECT_TRUE(ParseGameWorld("  # only a comment\n\r\n", error).has_value());

    // The message is compared whole, so a changed wording or line number in the reader has to be
    // changed here too.
    struct Case
    {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"account ayla\naccount bo\n", "line 2: repeated key account"},
        {"colour red\n", "line 1: unknown key colour"},
        {"map 70000\n", "line 1: bad map"},
        {"character-id 0\n", "line 1: bad character-id"},
        {"created 2\n", "line 1: created must be 0 or 1"},
        {"account\n", "line 1: account must have 1 to 32 characters"},
        {"stage 1x\n", "line 1: bad stage"},
        {"login-flag 4097\n", "line 1: bad login-flag"},
        {"money 4294967296\n", "line 1: bad money"},
        {"currency -1\n", "line 1: bad currency"},
        {"goods 501 40 2\n", "line 1: goods must be <id 1-65535> <price> <resource 3 or 1> [<item 1-65535>]"},
        {"goods 0 40 3\n", "line 1: goods must be <id 1-65535> <price> <resource 3 or 1> [<item 1-65535>]"},
        {"goods 501 40\n", "line 1: goods must be <id 1-65535> <price> <resource 3 or 1> [<item 1-65535>]"},
        {"goods 501 40 1 0\n", "line 1: goods must be <id 1-65535> <price> <resource 3 or 1> [<item 1-65535>]"},
        {"goods 501 40 1 301 2\n", "line 1: goods must be <id 1-65535> <price> <resource 3 or 1> [<item 1-65535>]"},
        {"paid-goods 502\n", "line 1: paid-goods must be <id 1-65535> <currency>"},
        {"paid-goods 0 60\n", "line 1: paid-goods must be <id 1-65535> <currency>"},
        {"script-start 0\n", "line 1: bad script-start"},
        {"kill 3/10\n", "line 1: kill must be <group 1-254>/<subtype 0-254> close or silent"},
        {"kill 3/10 later\n", "line 1: kill must be <group 1-254>/<subtype 0-254> close or silent"},
        {"kill 255/1 close\n", "line 1: kill must be <group 1-254>/<subtype 0-254> close or silent"},
        {"kill 3 close\n", "line 1: kill must be <group 1-254>/<subtype 0-254> close or silent"},
        {"fault 3/3 garbled\n", "line 1: fault must be <group 1-254>/<subtype 0-254> shortlen, bad-magic, oversize, "
                                "unknown-message or reordered-pair"},
        {"fault 3/3\n", "line 1: fault must be <group 1-254>/<subtype 0-254> shortlen, bad-magic, oversize, "
                         "unknown-message or reordered-pair"},
        {std::string("character A\x01\n"), "line 1: value of character is not printable ASCII"},
        {"# x\n" + std::string(300, 'a') + "\n", "line 2: longer than 256 bytes"},
        {std::string(300, '\n'), "line 257: more than 256 lines"},
    };
    for (const Case& c : cases)
    {
        // Emptied so that a message left from the case before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(ParseGameWorld(c.text, error).has_value()) << c.text.substr(0, 20);
        EXPECT_EQ(error, c.error);
    }
}
