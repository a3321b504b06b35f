// The native event listener: registration through the native-dialogs plugin and the push token
// report (1/60) after a login.
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/account/LoginMgr.h"
#include "platform/kits/nativedialogs/NativeDialogs.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

namespace
{
class NativeEventListenerTest : public ApiTest
{
protected:
    NativeEventListenerTest()
    {
        NativeDialogs::Reset();
        NativeEventListener::ResetStatics();
        listener = NativeEventListener::Attach(NewObject("Native events"));
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~NativeEventListenerTest() override
    {
        NetClient::Close();
        server.Stop();
        NativeDialogs::Reset();
        NativeEventListener::ResetStatics();
        NetTest::TestPlatformId() = 8;
    }

    LoopbackGameServer server;
    NativeEventListener* listener = nullptr;
};
} // namespace

TEST_F(NativeEventListenerTest, TheTokenIsReportedOnlyOnceRegisteredUnlessCleared)
{
    NetTest::InstallTestPlatform();
    ASSERT_EQ(NativeEventListener::get_Instance(), listener);
    NativeDialogs::SetApplicationBadgeNumber(5);
    listener->Start();
    listener->Start();
    // Subscribed once however often it starts; the badge cleared and the registration asked.
    EXPECT_EQ(NativeDialogs::GetHandlerCount(NativeDialogs::Event::PushRegistered), 1);
    EXPECT_EQ(NativeDialogs::GetApplicationBadgeNumber(), 0);
    EXPECT_EQ(NativeDialogs::GetRegisteredTypeMask(), 7);

    // Before any registration a login sends nothing, unless clear asks for the empty token.
    listener->ReportPushToken(false);
    EXPECT_FALSE(server.ReadFrame(50).has_value());
    listener->ReportPushToken(true);
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->subtype, 60);
    EXPECT_EQ(frame->body, FrameWriter().PutByte(0).PutText(u"").Body());

    // A registration keeps its token; a second replaces it, the state stays 2.
    NativeDialogs::Raise(NativeDialogs::Event::PushRegistered, "tok-1");
    NativeDialogs::Raise(NativeDialogs::Event::PushRegistered, "tok-2");
    NativeDialogs::Raise(NativeDialogs::Event::RemoteNotificationReceived, nullptr);
    EXPECT_EQ(listener->GetPushState(), 2);
    listener->ReportPushToken(false);
    frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->body, FrameWriter().PutByte(2).PutText(u"tok-2").Body());
}

TEST_F(NativeEventListenerTest, OtherPlatformsNeitherTouchTheBadgeNorRegister)
{
    NetTest::TestPlatformId() = 11;
    NetTest::InstallTestPlatform();
    NativeDialogs::SetApplicationBadgeNumber(3);
    listener->Start();
    EXPECT_EQ(NativeDialogs::GetApplicationBadgeNumber(), 3);
    EXPECT_EQ(NativeDialogs::GetRegistrationRequestCount(), 0);
    EXPECT_EQ(NativeDialogs::GetHandlerCount(NativeDialogs::Event::PushRegistered), 1);
}
