// The game-server session as the login window drives it, against the loopback game server: the
// login and its guards, the platform login's new-account byte, character creation, the local
// log-out, the full reset at logout and the probe of the server list.
#include "engine/scripting/api/events/EngineAction.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ServerRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/BuildConfig.h"
#include "game/framework/ChannelConfig.h"
#include "game/framework/CoroutineMgr.h"
#include "game/lib/json/JsonCodec.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/session/SessionMgr.h"
#include "game/features/session/SessionResetList.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <algorithm>
#include <string>
#include <vector>
#include <thread>

namespace
{
// A routine that never ends by itself, counting its steps.
class EndlessRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        ++steps;
        return true;
    }
    System::Object* get_Current() override { return nullptr; }
    int32_t steps = 0;
    static void RegisterClass(Runtime::ClassBuilder<EndlessRoutine>& builder) { builder.Field("steps", &EndlessRoutine::steps); }
};

EndlessRoutine* NewEndlessRoutine()
{
    static bool s_Registered = false;
    if (!s_Registered)
    {
        s_Registered = true;
        Runtime::RegisterClass<EndlessRoutine, System::Object>(
            Runtime::MetadataRegistry::CreateImage("SessionTests.dll"), "", "EndlessRoutine");
    }
    return Runtime::New<EndlessRoutine>();
}

int32_t g_SessionProbesDone = 0;

void CountSessionProbeDone()
{
    ++g_SessionProbesDone;
}

NuvraEngine::Events::EngineAction* SessionProbeDone()
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&CountSessionProbeDone>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr));
}

System::String* S(const char* text)
{
    return System::String::NewUtf8(text);
}

class SessionMgrTest : public ApiTest
{
protected:
    SessionMgrTest()
    {
        auto* texts = System::ArrayOf<TextTable>::New(1);
        texts->At(0) = TextTable{28068, S("Connection lost")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        dialog = Register<DialogWindow>(DialogWindow::kWindowId);
        Register<TipWindow>(TipWindow::kWindowId);
        NetClient::Close();
        NetClient::SetStateFlag(0);
        RequestWaitMgr::get_Instance()->ClearAll();
        LoginMgr::DestroyInstance();
        AccountStore::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        SessionMgr::DestroyInstance();
        SessionMgr::SetGameHost(nullptr);
        g_SessionProbesDone = 0;
        EXPECT_TRUE(server.Start());
    }
    ~SessionMgrTest() override
    {
        CoroutineMgr::StopAll();
        NetClient::Close();
        NetClient::SetStateFlag(0);
        SessionMgr::SetGameHost(nullptr);
        // The server rows go with the data manager (an empty store keeps the old rows).
        DataMgr::DestroyInstance();
        server.Stop();
    }

    template <class T>
    T* Register(int32_t id)
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }

    // Server-list rows, each "127.0.0.1:<port>" of the given server (ids from 3 down: the list
    // keeps them by descending id).
    void StoreServers(const std::vector<uint16_t>& ports)
    {
        auto* rows = System::ArrayOf<ServerRow>::New(static_cast<int32_t>(ports.size()));
        for (size_t i = 0; i < ports.size(); ++i)
            rows->At(static_cast<int32_t>(i)) =
                ServerRow{static_cast<uint16_t>(ports.size() - i), 0, S("World"),
                          S(("127.0.0.1:" + std::to_string(ports[i])).c_str())};
        DataMgr::get_Instance()->StoreServerRows(rows);
    }

    // Engine frames (the routines) and game frames (the pump) until done holds.
    // The default limit is a guard against a hang.
    bool Run(const std::function<bool()>& done, int32_t ms = 10000, float frameTime = 0.0f)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (true)
        {
            Frame();
            NetTest::PumpOnce(frameTime);
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
};

std::vector<uint8_t> LoginRequestBody(uint8_t kind, const std::u16string& account, const std::u16string& password,
                                      uint8_t last)
{
    FrameWriter w;
    w.PutInt32(SessionMgr::ConfigNumber()).PutByte(SessionMgr::ConfigByte()).PutByte(kind);
    w.PutText(account).PutText(password).PutByte(last);
    return w.Body();
}
} // namespace

TEST_F(SessionMgrTest, ALoginConnectsToTheSelectedServerAndSendsTheAccountOnce)
{
    StoreServers({server.GetPort()});
    PlayerDataMgr::get_Instance()->SetSelectedServer(1);
    SessionMgr* session = SessionMgr::get_Instance();
    session->Login(S("ayla"), S("pw1"));
    // The connection waits a frame inside the routine; then the login goes out.
    std::optional<LoopbackGameServer::ReceivedFrame> frame;
    ASSERT_TRUE(Run([&] { return (frame = server.ReadFrame(1)).has_value(); }));
    EXPECT_EQ(frame->group, 1);
    EXPECT_EQ(frame->subtype, 71);
    EXPECT_EQ(frame->body, LoginRequestBody(0, u"ayla", u"pw1", 1));
    EXPECT_TRUE(session->IsLoginPending());
    EXPECT_EQ(NetClient::GetStateFlag(), 1);
    AccountStore* store = AccountStore::get_Instance();
    ASSERT_EQ(store->GetAccounts()->GetCount(), 1);
    EXPECT_EQ(System::String::ToUtf8(store->GetAccounts()->Get(0)->Account), "ayla");

    // A second login while the first is pending does nothing: no connection, no request.
    const uint64_t accepted = server.GetAcceptCount();
    const int32_t routines = CoroutineMgr::get_Count();
    session->Login(S("other"), S("pw2"));
    EXPECT_EQ(CoroutineMgr::get_Count(), routines);
    for (int32_t i = 0; i < 5; ++i)
        Run([] { return true; });
    EXPECT_EQ(server.GetAcceptCount(), accepted);
    EXPECT_FALSE(server.ReadFrame(20).has_value());
    EXPECT_EQ(System::String::ToUtf8(session->GetAccount()), "ayla");

    // The reply to the pending login is taken; the one that follows it, with nothing pending, is
    // dropped (it would log the client into another account's data).
    ASSERT_TRUE(server.SendFrame(1, 71, {2}));
    ASSERT_TRUE(Run([] { return NetClient::GetStateFlag() == 0; }));
    EXPECT_FALSE(session->IsLoginPending());
    NetClient::SetStateFlag(1);
    ASSERT_TRUE(server.SendFrame(1, 71, {2}));
    for (int32_t i = 0; i < 20; ++i)
        Run([] { return true; });
    EXPECT_EQ(NetClient::GetStateFlag(), 1);
}

TEST_F(SessionMgrTest, RefusedLoginsMakeNoConnection)
{
    StoreServers({server.GetPort()});
    PlayerDataMgr::get_Instance()->SetSelectedServer(1);
    SessionMgr* session = SessionMgr::get_Instance();
    const int32_t routines = CoroutineMgr::get_Count();
    struct Case
    {
        const char* account;
        const char* password;
        uint8_t stateFlag;
    };
    const Case cases[] = {{"ayla", "", 0}, {"", "pw", 0}, {nullptr, "pw", 0}, {"ayla", nullptr, 0}, {"ayla", "pw", 1}};
    for (const Case& c : cases)
    {
        NetClient::SetStateFlag(c.stateFlag);
        session->Login(c.account != nullptr ? S(c.account) : nullptr, c.password != nullptr ? S(c.password) : nullptr);
        session->PlatformLogin(c.account != nullptr ? S(c.account) : nullptr,
                               c.password != nullptr ? S(c.password) : nullptr);
        EXPECT_EQ(CoroutineMgr::get_Count(), routines) << (c.account ? c.account : "null");
    }
    NetClient::SetStateFlag(1);
    session->QuickStart();
    EXPECT_EQ(CoroutineMgr::get_Count(), routines);
    NetClient::SetStateFlag(0);
    for (int32_t i = 0; i < 5; ++i)
        Run([] { return true; });
    EXPECT_EQ(server.GetAcceptCount(), 0u);

    // With no selected server (none of the list's ids) the routine ends without connecting and
    // without calling back: nothing is pending afterwards.
    PlayerDataMgr::get_Instance()->SetSelectedServer(9);
    session->Login(S("ayla"), S("pw"));
    for (int32_t i = 0; i < 5; ++i)
        Run([] { return true; });
    EXPECT_EQ(server.GetAcceptCount(), 0u);
    EXPECT_FALSE(session->IsLoginPending());
    EXPECT_FALSE(NetClient::HasSocket());
}

TEST_F(SessionMgrTest, PlatformLoginsTellWhetherTheAccountIsNewAndTheHostOverrideWins)
{
    // The list's own host is unreachable; the game host given to the player replaces it.
    StoreServers({1});
    PlayerDataMgr::get_Instance()->SetSelectedServer(1);
    SessionMgr::SetGameHost(S(("127.0.0.1:" + std::to_string(server.GetPort())).c_str()));
    AccountStore::get_Instance()->SaveAccount(S("known"), S("x"));
    struct Case
    {
        const char* account;
        uint8_t newAccount;
    };
    const Case cases[] = {{"known", 0}, {"Known", 1}, {"stranger", 1}};
    SessionMgr* session = SessionMgr::get_Instance();
    for (const Case& c : cases)
    {
        session->PlatformLogin(S(c.account), S("token"));
        std::optional<LoopbackGameServer::ReceivedFrame> frame;
        ASSERT_TRUE(Run([&] { return (frame = server.ReadFrame(1)).has_value(); })) << c.account;
        EXPECT_EQ(frame->body, LoginRequestBody(1, std::u16string(c.account, c.account + std::strlen(c.account)),
                                                u"token", c.newAccount))
            << c.account;
        // The platform login saves nothing.
        EXPECT_EQ(AccountStore::get_Instance()->GetAccounts()->GetCount(), 1);
        NetClient::Close();
    }

    // The quick start asks for an account with the config values only: the build's channel key
    // as a number and its platform number as a byte.
    session->QuickStart();
    EXPECT_TRUE(session->GetLoginModeFlag());
    std::optional<LoopbackGameServer::ReceivedFrame> frame;
    ASSERT_TRUE(Run([&] { return (frame = server.ReadFrame(1)).has_value(); }));
    EXPECT_EQ(frame->subtype, 80);
    ChannelConfigBase* build = BuildConfig::GetCurrent();
    const int32_t channelKey = std::stoi(System::String::ToUtf8(build->get_ServerListKey()));
    EXPECT_EQ(frame->body,
              FrameWriter().PutInt32(channelKey).PutByte(static_cast<uint8_t>(build->get_PlatformNumber())).Body());
}

TEST_F(SessionMgrTest, CharacterCreationSendsTwoFramesUnlessARequestIsInFlight)
{
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    SessionMgr* session = SessionMgr::get_Instance();
    NetClient::SetStateFlag(1);
    session->CreateCharacter(S("Ayla"), 2, 3);
    EXPECT_FALSE(server.ReadFrame(20).has_value());
    NetClient::SetStateFlag(0);
    session->CreateCharacter(S("Ayla"), 2, 3);
    std::optional<LoopbackGameServer::ReceivedFrame> create = server.ReadFrame(1000);
    std::optional<LoopbackGameServer::ReceivedFrame> follow = server.ReadFrame(1000);
    ASSERT_TRUE(create.has_value() && follow.has_value());
    EXPECT_EQ(create->subtype, 72);
    EXPECT_EQ(create->body, FrameWriter().PutText(u"Ayla").PutByte(2).PutByte(3).Body());
    EXPECT_EQ(follow->subtype, 86);
    EXPECT_EQ(follow->body, std::vector<uint8_t>{1});
    EXPECT_EQ(NetClient::GetStateFlag(), 1);
}

TEST_F(SessionMgrTest, TheProbeAsksEachListedServerInTurnAndNotTwiceForOneAccount)
{
    // Three servers: the first answers 298, the second refuses (a closed port), the third 7.
    LoopbackGameServer third;
    ASSERT_TRUE(third.Start());
    LoopbackGameServer closed;
    ASSERT_TRUE(closed.Start());
    const uint16_t refused = closed.GetPort();
    closed.Stop();
    server.SetScriptedReply(1, 50, {FrameWriter().PutUInt16(298).Frame(1, 50)});
    third.SetScriptedReply(1, 50, {FrameWriter().PutUInt16(7).Frame(1, 50)});
    StoreServers({server.GetPort(), refused, third.GetPort()});
    SessionMgr* session = SessionMgr::get_Instance();
    session->StartProbe(S("ayla"), SessionProbeDone());
    ASSERT_TRUE(Run([] { return g_SessionProbesDone == 1; }));
    EXPECT_EQ(session->GetProbeResult(0), 298);
    EXPECT_EQ(session->GetProbeResult(1), 0);
    EXPECT_EQ(session->GetProbeResult(2), 7);
    EXPECT_EQ(session->GetProbeResult(-1), 0);
    EXPECT_EQ(session->GetProbeResult(3), 0);
    std::optional<LoopbackGameServer::ReceivedFrame> asked = server.ReadFrame(100);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->body, FrameWriter().PutText(u"ayla").Body());
    EXPECT_FALSE(NetClient::HasSocket());

    // The same account again: done at once, nobody asked, the results kept.
    const uint64_t accepted = server.GetAcceptCount();
    session->StartProbe(S("ayla"), SessionProbeDone());
    EXPECT_EQ(g_SessionProbesDone, 2);
    EXPECT_EQ(server.GetAcceptCount(), accepted);
    EXPECT_EQ(session->GetProbeResult(0), 298);

    // The local log-out keeps the results; the player's log-out zeroes them (the account stays,
    // so a probe for it reads 0 until another account is probed).
    session->LogOut(false);
    EXPECT_EQ(session->GetProbeResult(2), 7);
    session->LogOut(true);
    EXPECT_EQ(session->GetProbeResult(0), 0);
    EXPECT_EQ(session->GetProbeResult(2), 0);
    EXPECT_EQ(System::String::ToUtf8(session->GetProbeAccount()), "ayla");

    // An empty list: done from the first step, no results.
    DataMgr::DestroyInstance();
    session->StartProbe(S("bren"), SessionProbeDone());
    EXPECT_EQ(g_SessionProbesDone, 3);
    EXPECT_EQ(session->GetProbeResult(0), 0);
    third.Stop();
}

TEST_F(SessionMgrTest, TheLogoutResetLeavesEveryListedManagerAsNew)
{
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetPlayerId(4242);
    player->SetName(S("Ayla"));
    player->SetSelectedServer(3);
    SceneMgr::get_Instance()->SetSceneValue(12);
    AccountStore::get_Instance()->SetIssuedAccountFlag(1);
    RequestWaitMgr::get_Instance()->Add(2, 4, 7, true, nullptr);
    RequestWaitMgr::get_Instance()->Add(1, 80, 0, true, nullptr);
    const std::string freshPlayer = System::String::ToUtf8(Json::JsonCodec::Serialize(Runtime::New<PlayerDataMgr>()));
    const std::string freshScene = System::String::ToUtf8(Json::JsonCodec::Serialize(Runtime::New<SceneMgr>()));

    EndlessRoutine* endless = NewEndlessRoutine();
    CoroutineMgr::StartRoutine(endless);
    Run([&] { return endless->steps > 1; });

    // The logout routine: a frame for the scene switch, then the reset.
    SessionMgr::get_Instance()->SetLoggedIn(true);
    AccountStore::StartLogout();
    EXPECT_FALSE(SessionMgr::get_Instance()->IsLoggedIn());
    ASSERT_TRUE(Run([] { return !NetClient::HasSocket(); }));

    // The server was told goodbye with the player's id before the connection closed.
    std::optional<LoopbackGameServer::ReceivedFrame> bye = server.ReadFrame(1000);
    ASSERT_TRUE(bye.has_value());
    EXPECT_EQ(bye->subtype, 9);
    EXPECT_EQ(bye->body, FrameWriter().PutUInt32(4242).Body());
    EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
    EXPECT_FALSE(RequestWaitMgr::get_Instance()->IsBusy());
    // Every routine was asked to stop: they end at their next step.
    Run([] { return false; }, 30);
    const int32_t stepsBefore = endless->steps;
    Run([] { return false; }, 30);
    EXPECT_EQ(endless->steps, stepsBefore);
    EXPECT_EQ(AccountStore::get_Instance()->GetIssuedAccountFlag(), 0);
    // The player's data is new, but for the server the device chose.
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetSelectedServer(), 3);
    PlayerDataMgr::get_Instance()->SetSelectedServer(0);
    EXPECT_EQ(System::String::ToUtf8(Json::JsonCodec::Serialize(PlayerDataMgr::get_Instance())), freshPlayer);
    EXPECT_EQ(System::String::ToUtf8(Json::JsonCodec::Serialize(SceneMgr::get_Instance())), freshScene);

    // Twice in a row: the second goodbye meets a closed connection; the reset still ends clean.
    SessionMgr::get_Instance()->ResetAll();
    EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(server.ReadFrame(20).has_value());

    // The list ends with the waits, after every manager that may still send.
    int32_t count = 0;
    const SessionResetStep* steps = GetSessionResetSteps(count);
    ASSERT_GT(count, 3);
    EXPECT_STREQ(steps[1].name, "SessionMgr::SendLogout");
    EXPECT_STREQ(steps[count - 1].name, "RequestWaitMgr::ClearAll");

    // A later feature's step takes its place in the order; one without a number goes last but
    // for the waits; a step already listed is not added twice.
    AddSessionResetStep({"step 7", [] {}, 7});
    AddSessionResetStep({"no number", [] {}});
    const SessionResetStep sixteen{"step 16", [] {}, 16};
    AddSessionResetStep(sixteen);
    AddSessionResetStep(sixteen);
    std::vector<std::string> names;
    steps = GetSessionResetSteps(count);
    for (int32_t i = 0; i < count; ++i)
        names.push_back(steps[i].name);
    auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_EQ(at("step 7"), at("PlayerDataMgr") + 1);
    EXPECT_EQ(at("PaidActionMgr"), at("step 7") + 1);
    EXPECT_EQ(at("step 16"), at("BattleMgr") + 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "step 16"), 1);
    EXPECT_EQ(at("no number"), count - 2);
}

// True means the text does not match its pattern (as the login reply's account check reads it).
TEST(SessionTextChecks, AccountAndPasswordTextsAgainstTheirPatterns)
{
    const std::pair<const char*, bool> accounts[] = {
        {"ayla", false}, {"guest_Ayla.01@x-y", false}, {"", true},          {"ayl", true},
        {"ay la", true}, {"\xC3\x84yla", true},         {"ayla\n", true}, {"a23456789012345678901234567890123", true},
    };
    for (const auto& [text, fails] : accounts)
        EXPECT_EQ(SessionMgr::AccountTextAllowed(S(text)), fails) << text;
    EXPECT_TRUE(SessionMgr::AccountTextAllowed(nullptr));
    const std::pair<const char*, bool> passwords[] = {
        {"s3cr3t!#", false}, {"~}{|", false}, {"abc", true}, {"with space", true}, {"tab\tx", true},
        {"caf\xC3\xA9", true},
    };
    for (const auto& [text, fails] : passwords)
        EXPECT_EQ(SessionMgr::PasswordTextAllowed(S(text)), fails) << text;
}

TEST_F(SessionMgrTest, SavedCredentialsAreTheNewestSavedAccount)
{
    SessionMgr* session = SessionMgr::get_Instance();
    EXPECT_FALSE(session->HasSavedCredentials());
    EXPECT_FALSE(session->IsSavedAccountTypeOne());
    PlayerDataMgr::get_Instance()->SetSelectedServer(5);
    AccountStore::get_Instance()->SaveAccount(S("guest_ayla"), S("pw-ayla"));
    EXPECT_TRUE(session->IsSavedAccountTypeOne());
    EXPECT_TRUE(session->HasSavedCredentials());
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetSelectedServer(), 5);
    // A newer account without a password: plain kind, no credentials.
    AccountStore::get_Instance()->SaveAccount(S("bren"), S(""));
    EXPECT_FALSE(session->IsSavedAccountTypeOne());
    EXPECT_FALSE(session->HasSavedCredentials());
    AccountStore::get_Instance()->RemoveAccount(S("bren"));
    AccountStore::get_Instance()->RemoveAccount(S("guest_ayla"));
}

namespace
{
bool g_PlatformUser = false;
int32_t g_PlatformLogOuts = 0;
} // namespace

TEST_F(SessionMgrTest, OnlyThePlayersLogOutEndsAPlatformLogin)
{
    g_PlatformLogOuts = 0;
    SessionMgr::SetPlatformAccount({[] { return g_PlatformUser; }, [] {
                                        ++g_PlatformLogOuts;
                                        g_PlatformUser = false;
                                    }});
    SessionMgr* session = SessionMgr::get_Instance();
    g_PlatformUser = true;
    session->LogOut(false);
    EXPECT_EQ(g_PlatformLogOuts, 0);
    session->LogOut(true);
    EXPECT_EQ(g_PlatformLogOuts, 1);
    EXPECT_FALSE(g_PlatformUser);
    session->LogOut(true); // nobody logged in: nothing to end
    EXPECT_EQ(g_PlatformLogOuts, 1);
    SessionMgr::SetPlatformAccount({});
}
