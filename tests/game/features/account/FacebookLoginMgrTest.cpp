// The social login through the SDK stand-in: the time scale while the SDK covers the game, the
// scripted login that ends in the platform login on the loopback game server with the token in
// the body and in no log line, the token login (1/73) and its result texts, and the logouts. The
// web login: the page opened with a GUID key, polls of a loopback HTTP server paced by Tick, the
// answer's id and token logged in with, 60 waiting answers ending in the dialog, plain-http pages
// refused.
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "host/web/WWWConnection.h"
#include "game/framework/CoroutineMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/session/SessionMgr.h"
#include "platform/kits/facebook/FB.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>

namespace
{
// A null text reads as "<null>", which keeps it apart from an empty one in comparisons and failure
// messages.
std::string FacebookText(System::String* text)
{
    return text != nullptr ? System::String::ToUtf8(text) : std::string("<null>");
}

// Every test starts without manager instances or an open connection, with the session's game host
// set to a loopback server of its own. Nothing advances by itself: work spread over frames moves
// only while Run steps them.
class FacebookLoginMgrTest : public ApiTest
{
protected:
    FacebookLoginMgrTest()
    {
        // Before any frame step reads the platform (the engine keeps the first answer).
        NetTest::InstallTestPlatform();
        FB::Reset();
        NetClient::Close();
        NetClient::SetStateFlag(0);
        RequestWaitMgr::get_Instance()->ClearAll();
        LoginMgr::DestroyInstance();
        AccountStore::DestroyInstance();
        SessionMgr::DestroyInstance();
        FacebookLoginMgr::DestroyInstance();
        RegisterSessionMgrClasses();
        // The server starts first because its port goes into the host text on the next line.
        EXPECT_TRUE(server.Start());
        SessionMgr::SetGameHost(System::String::NewUtf8(("127.0.0.1:" + std::to_string(server.GetPort())).c_str()));
        FacebookLoginMgr::InitSdk();
    }
    ~FacebookLoginMgrTest() override
    {
        // Coroutines stop before the connection and the server they may be using go away.
        CoroutineMgr::StopAll();
        NetClient::Close();
        NetClient::SetStateFlag(0);
        SessionMgr::SetGameHost(nullptr);
        server.Stop();
        FB::Reset();
        // The time scale belongs to the whole process; a test that ends with the game covered
        // would otherwise leave time stopped for the next one.
        NuvraEngine::Time::set_timeScale(1.0f);
    }

    // The default limit is a guard against a hang.
    bool Run(const std::function<bool()>& done, int32_t ms = 10000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The condition is tested before each frame, so one that already holds runs no frame. On a
        // timeout the result is false and the caller decides whether that fails the test.
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // One pass steps the engine's frame, then the game's network, then the web
            // connections, so that a login which passes through all three can move on.
            Frame();
            NetTest::PumpOnce(0.0f);
            PumpWWWConnections();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    LoopbackGameServer server;
};
} // namespace

TEST_F(FacebookLoginMgrTest, CoveringTheGameStopsTimeAndShowingItRestartsIt)
{
    for (const float before : {1.0f, 0.5f, 0.0f})
    {
        NuvraEngine::Time::set_timeScale(before);
        // The argument tells whether the game is shown: false means that the SDK covers it, true
        // that it is back.
        FB::Hide(false);
        EXPECT_EQ(NuvraEngine::Time::get_timeScale(), 0.0f) << before;
        FB::Hide(true);
        // The scale comes back as 1 and not as the earlier value: 0.5 before covering is 1
        // afterwards.
        EXPECT_EQ(NuvraEngine::Time::get_timeScale(), 1.0f) << before;
    }
    // Only showing the game again activates the app.
    EXPECT_EQ(FB::GetActivationCount(), 3);
}

TEST_F(FacebookLoginMgrTest, AScriptedLoginLogsInWithTheTokenThatNoLogLineHolds)
{
    // An outcome line holds the result, the user id and the token. The line without a token is
    // refused and leaves the accepted outcome in place, as the login below shows.
    ASSERT_TRUE(FB::SetOutcomeFromLine("ok 7 tok"));
    EXPECT_FALSE(FB::SetOutcomeFromLine("ok 7"));
    EXPECT_FALSE(FacebookLoginMgr::IsLoggedIn());
    // Capturing starts before the login, so that the lines written during it are checked too.
    LogCapture log;
    FacebookLoginMgr* mgr = FacebookLoginMgr::get_Instance();
    mgr->Login();
    EXPECT_EQ(FB::GetLastPermissions().size(), 3u);
    EXPECT_TRUE(FacebookLoginMgr::IsLoggedIn());
    EXPECT_EQ(FacebookText(mgr->GetResultTitle()), FacebookLoginMgr::kSuccessTitle);
    EXPECT_EQ(FacebookText(mgr->GetResultText()), FacebookLoginMgr::kSuccessText);

    std::optional<LoopbackGameServer::ReceivedFrame> frame;
    // Reading with a short wait inside the condition lets frames go on between tries; frame keeps
    // the answer for the checks that follow.
    ASSERT_TRUE(Run([&] { return (frame = server.ReadFrame(1)).has_value(); }));
    EXPECT_EQ(frame->group, 1);
    EXPECT_EQ(frame->subtype, SessionMgr::kLoginSubtype);
    FrameWriter body;
    body.PutInt32(SessionMgr::ConfigNumber()).PutByte(SessionMgr::ConfigByte()).PutByte(1);
    body.PutText(u"7").PutText(u"tok").PutByte(1);
    // The whole body is compared, so an added, missing or reordered field fails as surely as a
    // wrong id or token.
    EXPECT_EQ(frame->body, body.Body());
    // Without this minimum the loop below could pass because nothing was logged.
    ASSERT_GE(log.Messages().size(), 2u);
    for (const CapturedMessage& message : log.Messages())
        EXPECT_EQ(message.text.find("tok"), std::string::npos) << message.text;

    // The player's logout ends the social login too; the session's keeps it.
    FacebookLoginMgr::Logout();
    EXPECT_FALSE(FacebookLoginMgr::IsLoggedIn());
    // The scripted outcome outlasts a login, so the second one succeeds without being set again.
    mgr->Login();
    SessionMgr::get_Instance()->LogOut(false);
    EXPECT_TRUE(FacebookLoginMgr::IsLoggedIn());
    SessionMgr::get_Instance()->LogOut(true);
    EXPECT_FALSE(FacebookLoginMgr::IsLoggedIn());
}

// The login window shows its social buttons again on each change the manager tells: a login's
// result (logged in, cancelled or failed), a logout and the game connection closing, each once; a
// login without any result tells nothing, and a listener that left hears nothing.
TEST_F(FacebookLoginMgrTest, EachChangeOfTheSocialLoginsStateIsToldOnce)
{
    struct Recorder final : IGameEventListener<SocialStateChange>
    {
        // A change with show set adds 1 and one without adds 100, so a wrong value cannot pass for
        // the right count.
        void OnGameEvent(SocialStateChange change) override { heard += change.show ? 1 : 100; }
        int32_t heard = 0;
    } recorder;
    FacebookLoginMgr::Changes().AddListener(&recorder);
    FacebookLoginMgr* mgr = FacebookLoginMgr::get_Instance();
    // The rows run in order on one manager, and heard is cleared before each, so a row counts only
    // what its own change tells. An ASSERT inside a row's function leaves that function alone; the
    // count check after it still runs.
    const struct
    {
        const char* change;
        std::function<void()> make;
        int32_t heard;
    } changes[] = {
        {"logged in", [&] { FB::SetOutcome(FB::Outcome::LoggedIn, "7", "tok"); mgr->Login(); }, 1},
        {"cancelled", [&] { FB::SetOutcome(FB::Outcome::Cancelled); mgr->Login(); }, 1},
        {"failed", [&] { FB::SetOutcome(FB::Outcome::Failed); mgr->Login(); }, 1},
        {"no result", [&] { FB::SetOutcome(FB::Outcome::NoResult); mgr->Login(); }, 0},
        {"logout", [] { FacebookLoginMgr::Logout(); }, 1},
        {"connection closed", [&] { ASSERT_TRUE(NetTest::ConnectLoopback(server)); NetClient::Close(); }, 1},
    };
    for (const auto& c : changes)
    {
        recorder.heard = 0;
        c.make();
        EXPECT_EQ(recorder.heard, c.heard) << c.change;
    }
    // The recorder lives on this function's stack and must leave the list before the function
    // returns.
    FacebookLoginMgr::Changes().RemoveListener(&recorder);
    recorder.heard = 0;
    FacebookLoginMgr::Logout();
    EXPECT_EQ(recorder.heard, 0);
}

TEST_F(FacebookLoginMgrTest, TheTokenLoginSendsOnlyALoggedInResultsToken)
{
    // The connection is open before the first case, because the loop reads the token frame without
    // stepping frames through Run.
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    FacebookLoginMgr* mgr = FacebookLoginMgr::get_Instance();
    struct Case
    {
        FB::Outcome outcome;
        const char* token;
        const char* title; // null: unchanged
        std::string text;
        bool sends;
    };
    // A cancelled login shows the prefix followed by the SDK's raw answer.
    const std::string cancelled = std::string(FacebookLoginMgr::kCancelPrefix) + "{\"cancelled\":true}";
    const Case cases[] = {
        {FB::Outcome::LoggedIn, "tok-1", FacebookLoginMgr::kSuccessTitle, FacebookLoginMgr::kSuccessText, true},
        {FB::Outcome::Cancelled, "", FacebookLoginMgr::kCancelTitle, cancelled, false},
        {FB::Outcome::Failed, "", FacebookLoginMgr::kErrorTitle,
         std::string(FacebookLoginMgr::kErrorPrefix) + "The login failed", false},
        {FB::Outcome::NoResult, "", nullptr, FacebookLoginMgr::kNoResultText, false},
        // Logged in without a token: the previous login's token is not sent again.
        {FB::Outcome::LoggedIn, "", FacebookLoginMgr::kSuccessTitle, FacebookLoginMgr::kSuccessText, false},
    };
    for (const Case& c : cases)
    {
        // The marker title makes an untouched title visible: a login without any result must leave
        // "before" standing.
        mgr->SetResultTitle(System::String::NewUtf8("before"));
        FB::SetOutcome(c.outcome, "7", c.token);
        mgr->LoginAndSendToken();
        EXPECT_EQ(FacebookText(mgr->GetResultTitle()), c.title != nullptr ? c.title : "before") << c.text;
        EXPECT_EQ(FacebookText(mgr->GetResultText()), c.text);
        if (!c.sends)
        {
            // Proving that nothing is sent costs the full wait, so it is kept short; an expected
            // frame gets a far longer one.
            EXPECT_FALSE(server.ReadFrame(50).has_value()) << c.text;
            continue;
        }
        std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->group, FacebookLoginMgr::kTokenGroup);
        EXPECT_EQ(frame->subtype, FacebookLoginMgr::kTokenSubtype);
        EXPECT_EQ(frame->body, FrameWriter().PutText(u"tok-1").Body());
    }
    // The last case logged in without a token, which clears the one from the first case, while the
    // user id is still taken over.
    EXPECT_EQ(mgr->GetAccessToken(), nullptr);
    EXPECT_EQ(FacebookText(mgr->GetUserId()), "7");
}

namespace
{
// The callbacks that fill these are lambdas without captures, so they cannot reach the fixture's
// members. The constructor clears both for each test.
std::vector<std::string> g_OpenedPages;
int32_t g_TimeoutDialogs = 0;

// The base fixture is complete before this constructor runs, so the web login is switched on over
// a working SDK set-up and game server. Polls go to the local pages server; the login page itself
// is only recorded, never loaded.
class FacebookWebLoginTest : public FacebookLoginMgrTest
{
protected:
    FacebookWebLoginTest()
    {
        g_OpenedPages.clear();
        g_TimeoutDialogs = 0;
        Scripting::Bindings::ScriptHostServices services;
        services.openURL = [](const char* url) { g_OpenedPages.push_back(url); };
        Scripting::Bindings::SetScriptHostServices(&services);
        FacebookLoginMgr::SetTimeoutDialog([](System::String* title, System::String* text) {
            ++g_TimeoutDialogs;
            EXPECT_FALSE(System::String::IsNullOrEmpty(title));
            EXPECT_FALSE(System::String::IsNullOrEmpty(text));
        });
        FacebookLoginMgr::SetUseWebLogin(true);
        // The login key takes the place of {0} in both addresses, which is how a test can prepare
        // the answer for one attempt.
        FacebookLoginMgr::SetWebLoginAddresses("https://login.example.test/page?key={0}", pages.Url("/poll/{0}"));
    }
    ~FacebookWebLoginTest() override
    {
        // These settings are static and outlive the fixture; left on, they would send the SDK
        // login tests down the web path.
        FacebookLoginMgr::SetUseWebLogin(false);
        FacebookLoginMgr::SetWebLoginAddresses("", "");
        FacebookLoginMgr::SetTimeoutDialog(nullptr);
        Scripting::Bindings::SetScriptHostServices(nullptr);
        RequestWaitMgr::get_Instance()->ClearAll();
    }

    // Opens the login page; the key it was opened with.
    std::string OpenPage()
    {
        FacebookLoginMgr* mgr = FacebookLoginMgr::get_Instance();
        mgr->Login();
        // Login only starts the attempt; the manager is waiting for the web login after some
        // frames have run.
        EXPECT_TRUE(Run([&] { return mgr->IsWaitingForWebLogin(); }));
        // This entry stands for the running attempt. The tests look for it again to see that each
        // way of ending clears it.
        EXPECT_TRUE(RequestWaitMgr::get_Instance()->HasPending(0, 5, 0));
        const std::string key = FacebookText(mgr->GetWebLoginKey());
        // The pattern is that of a random GUID in lower case: the third group starts with the
        // version digit 4, the fourth with 8, 9, a or b.
        EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << key;
        return key;
    }

    // A second answer for the same key replaces the first, so a test can let the page wait and
    // then finish.
    void Answer(const std::string& key, const std::string& body)
    {
        LoopbackHttpServer::Route route;
        route.body = body;
        pages.Add("/poll/" + key, route);
    }

    void Frames(int count)
    {
        int frames = 0;
        // The condition counts its own calls, and each false answer runs one frame: for a count of
        // 4 it is false at 0, 1, 2 and 3, then true.
        Run([&] { return frames++ >= count; });
    }

    LoopbackHttpServer pages;
};
} // namespace

TEST_F(FacebookWebLoginTest, PollsArePacedAndTheAnswerLogsIn)
{
    FacebookLoginMgr* mgr = FacebookLoginMgr::get_Instance();
    const std::string key = OpenPage();
    ASSERT_EQ(g_OpenedPages, std::vector<std::string>{"https://login.example.test/page?key=" + key});
    // The web login must not start the SDK's login as well.
    EXPECT_EQ(FB::GetLoginCount(), 0);
    Answer(key, FacebookLoginMgr::kWaitingAnswer);

    // A poll starts once a second has gathered, and none while one runs.
    mgr->Tick(0.5f);
    // This brings the timer to 1.1, yet no poll starts: the call that passes the second only
    // gathers it, and the next one starts the poll.
    mgr->Tick(0.6f);
    EXPECT_FALSE(mgr->IsPollBusy());
    mgr->Tick(0.1f);
    EXPECT_TRUE(mgr->IsPollBusy());
    // While a poll runs, Tick adds nothing, so the timer keeps its 0.1 despite the five seconds
    // given.
    mgr->Tick(5.0f);
    EXPECT_FLOAT_EQ(mgr->GetPollTimer(), 0.1f);
    ASSERT_TRUE(Run([&] { return !mgr->IsPollBusy(); }));
    EXPECT_EQ(mgr->GetEmptyPolls(), 1);
    EXPECT_EQ(pages.Requests().size(), 1u);

    Answer(key, "42&tok-web");
    // The timer goes from 0.1 to 1.1 here; the call with 0 then starts the poll.
    mgr->Tick(1.0f);
    mgr->Tick(0.0f);
    ASSERT_TRUE(Run([&] { return !mgr->IsWaitingForWebLogin(); }));
    EXPECT_EQ(FacebookText(mgr->GetUserId()), "42");
    // The answer is split at "&": the part before it is the user id, the part after it the token.
    EXPECT_EQ(FacebookText(mgr->GetAccessToken()), "tok-web");
    EXPECT_FALSE(RequestWaitMgr::get_Instance()->HasPending(0, 5, 0));
    EXPECT_EQ(FacebookText(mgr->GetWebLoginKey()), "");
    std::optional<LoopbackGameServer::ReceivedFrame> frame;
    // From here the web login is the same as the SDK's: the same login frame goes to the game
    // server, with this id and token.
    ASSERT_TRUE(Run([&] { return (frame = server.ReadFrame(1)).has_value(); }));
    EXPECT_EQ(frame->subtype, SessionMgr::kLoginSubtype);
    FrameWriter body;
    body.PutInt32(SessionMgr::ConfigNumber()).PutByte(SessionMgr::ConfigByte()).PutByte(1);
    body.PutText(u"42").PutText(u"tok-web").PutByte(1);
    EXPECT_EQ(frame->body, body.Body());
}

TEST_F(FacebookWebLoginTest, SixtyWaitingAnswersEndTheAttemptAndBadAddressesOpenNothing)
{
    FacebookLoginMgr* mgr = FacebookLoginMgr::get_Instance();
    OpenPage();
    // Answers are handed over directly, without ticks or HTTP, up to one short of the limit. The
    // attempt must survive these and end on the next one.
    for (int i = 0; i < FacebookLoginMgr::kMaxEmptyPolls - 1; ++i)
        mgr->TakePollAnswer(System::String::NewUtf8(FacebookLoginMgr::kWaitingAnswer));
    EXPECT_TRUE(mgr->IsWaitingForWebLogin());
    EXPECT_EQ(g_TimeoutDialogs, 0);
    mgr->TakePollAnswer(System::String::NewUtf8(FacebookLoginMgr::kWaitingAnswer));
    EXPECT_FALSE(mgr->IsWaitingForWebLogin());
    // The count starts over, so a new attempt gets its full number of polls.
    EXPECT_EQ(mgr->GetEmptyPolls(), 0);
    EXPECT_EQ(g_TimeoutDialogs, 1);
    EXPECT_FALSE(RequestWaitMgr::get_Instance()->HasPending(0, 5, 0));

    // An answer without "&" has no token: no server login.
    OpenPage();
    mgr->TakePollAnswer(System::String::NewUtf8("42"));
    EXPECT_EQ(mgr->GetAccessToken(), nullptr);
    // A wrongly started server login would need frames to connect, so some are run before the
    // accept count is read.
    Frames(10);
    EXPECT_EQ(server.GetAcceptCount(), 0u);

    // Pages and polls must be https (plain http only to 127.0.0.1).
    for (const char* page : {"http://login.example.test/{0}", "ftp://127.0.0.1/{0}"})
    {
        // The earlier attempts of this test opened pages, which must not count against this one.
        g_OpenedPages.clear();
        FacebookLoginMgr::SetWebLoginAddresses(page, pages.Url("/poll/{0}"));
        mgr->Login();
        Frames(4);
        EXPECT_TRUE(g_OpenedPages.empty()) << page;
        EXPECT_FALSE(mgr->IsWaitingForWebLogin());
        // A refused page must not leave the attempt's wait entry behind.
        EXPECT_FALSE(RequestWaitMgr::get_Instance()->HasPending(0, 5, 0));
    }

    // Without the switch Tick does nothing.
    FacebookLoginMgr::SetUseWebLogin(false);
    mgr->Tick(5.0f);
    mgr->Tick(5.0f);
    // Either call would have filled the timer past a second, so 0 shows that no time is gathered
    // at all.
    EXPECT_EQ(mgr->GetPollTimer(), 0.0f);
}
