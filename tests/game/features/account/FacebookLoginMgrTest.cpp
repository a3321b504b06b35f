// The social login through the SDK stand-in: the time scale while the SDK covers the game, the
// scripted login that ends in the platform login on the loopback game server with the token in
// the body and in no log line, the token login (1/73) and its result texts, and the logouts.
#include "engine/scripting/api/core/Time.h"
#include "game/framework/CoroutineMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/FacebookLoginMgr.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/session/SessionMgr.h"
#include "platform/kits/facebook/FB.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace
{
std::string FacebookText(System::String* text)
{
    return text != nullptr ? System::String::ToUtf8(text) : std::string("<null>");
}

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
        EXPECT_TRUE(server.Start());
        SessionMgr::SetGameHost(System::String::NewUtf8(("127.0.0.1:" + std::to_string(server.GetPort())).c_str()));
        FacebookLoginMgr::InitSdk();
    }
    ~FacebookLoginMgrTest() override
    {
        CoroutineMgr::StopAll();
        NetClient::Close();
        NetClient::SetStateFlag(0);
        SessionMgr::SetGameHost(nullptr);
        server.Stop();
        FB::Reset();
        NuvraEngine::Time::set_timeScale(1.0f);
    }

    bool Run(const std::function<bool()>& done, int32_t ms = 1000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            Frame();
            NetTest::PumpOnce(0.0f);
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
        FB::Hide(false);
        EXPECT_EQ(NuvraEngine::Time::get_timeScale(), 0.0f) << before;
        FB::Hide(true);
        EXPECT_EQ(NuvraEngine::Time::get_timeScale(), 1.0f) << before;
    }
    // Only showing the game again activates the app.
    EXPECT_EQ(FB::GetActivationCount(), 3);
}

TEST_F(FacebookLoginMgrTest, AScriptedLoginLogsInWithTheTokenThatNoLogLineHolds)
{
    ASSERT_TRUE(FB::SetOutcomeFromLine("ok 7 tok"));
    EXPECT_FALSE(FB::SetOutcomeFromLine("ok 7"));
    EXPECT_FALSE(FacebookLoginMgr::IsLoggedIn());
    LogCapture log;
    FacebookLoginMgr* mgr = FacebookLoginMgr::get_Instance();
    mgr->Login();
    EXPECT_EQ(FB::GetLastPermissions().size(), 3u);
    EXPECT_TRUE(FacebookLoginMgr::IsLoggedIn());
    EXPECT_EQ(FacebookText(mgr->GetResultTitle()), FacebookLoginMgr::kSuccessTitle);
    EXPECT_EQ(FacebookText(mgr->GetResultText()), FacebookLoginMgr::kSuccessText);

    std::optional<LoopbackGameServer::ReceivedFrame> frame;
    ASSERT_TRUE(Run([&] { return (frame = server.ReadFrame(1)).has_value(); }));
    EXPECT_EQ(frame->group, 1);
    EXPECT_EQ(frame->subtype, SessionMgr::kLoginSubtype);
    FrameWriter body;
    body.PutInt32(SessionMgr::kConfigNumber).PutByte(SessionMgr::kConfigByte).PutByte(1);
    body.PutText(u"7").PutText(u"tok").PutByte(1);
    EXPECT_EQ(frame->body, body.Body());
    ASSERT_GE(log.Messages().size(), 2u);
    for (const CapturedMessage& message : log.Messages())
        EXPECT_EQ(message.text.find("tok"), std::string::npos) << message.text;

    // The player's logout ends the social login too; the session's keeps it.
    FacebookLoginMgr::Logout();
    EXPECT_FALSE(FacebookLoginMgr::IsLoggedIn());
    mgr->Login();
    SessionMgr::get_Instance()->LogOut(false);
    EXPECT_TRUE(FacebookLoginMgr::IsLoggedIn());
    SessionMgr::get_Instance()->LogOut(true);
    EXPECT_FALSE(FacebookLoginMgr::IsLoggedIn());
    mgr->Login();
    LoginMgr::get_Instance()->Reset(true);
    EXPECT_FALSE(FacebookLoginMgr::IsLoggedIn());
}

TEST_F(FacebookLoginMgrTest, TheTokenLoginSendsOnlyALoggedInResultsToken)
{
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
        mgr->SetResultTitle(System::String::NewUtf8("before"));
        FB::SetOutcome(c.outcome, "7", c.token);
        mgr->LoginAndSendToken();
        EXPECT_EQ(FacebookText(mgr->GetResultTitle()), c.title != nullptr ? c.title : "before") << c.text;
        EXPECT_EQ(FacebookText(mgr->GetResultText()), c.text);
        if (!c.sends)
        {
            EXPECT_FALSE(server.ReadFrame(50).has_value()) << c.text;
            continue;
        }
        std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->group, FacebookLoginMgr::kTokenGroup);
        EXPECT_EQ(frame->subtype, FacebookLoginMgr::kTokenSubtype);
        EXPECT_EQ(frame->body, FrameWriter().PutText(u"tok-1").Body());
    }
    EXPECT_EQ(mgr->GetAccessToken(), nullptr);
    EXPECT_EQ(FacebookText(mgr->GetUserId()), "7");
}
