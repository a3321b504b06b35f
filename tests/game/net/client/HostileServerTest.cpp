// The network client against a game server gone bad: the scripted loopback world behind the
// faulty proxy (truncated, reset, stalled, dripped, flooded, duplicated and reordered frames).
// Each case sends four item uses (3/3, a reply id here) at once and pumps the frames: what was
// applied, the one log line naming a lost session and its reason, the dialog's text (never
// empty), and the replies dropped because no request waits for them. A connect the server
// refuses names its address; the battle's round answers are taken once per request.
#include "game/data/DataMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FaultyGameProxy.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kRequests = 4;
const char* const kLostPrefix = "game server connection lost: ";
const char* const kDroppedReply = "game server reply 3/3 answers no pending request; dropped";

int32_t g_ItemUsesApplied = 0;
std::vector<std::string> g_HostileDialogs;

void ApplyItemUse(Packet&)
{
    ++g_ItemUsesApplied;
}

void InstallItemUseReply()
{
    NetClient::RegisterReplyHandler(3, 3, &ApplyItemUse);
}

void RecordHostileDialog(System::String*, System::String* text, DialogCallback*, int32_t, DialogCallback*, int32_t,
                  System::String*, int32_t)
{
    g_HostileDialogs.push_back(System::String::ToUtf8(text));
}

std::vector<std::string> LinesStartingWith(const LogCapture& log, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(message.text);
    return lines;
}

class HostileServerTest : public ApiTest
{
protected:
    HostileServerTest()
    {
        // No text 28068: the time-out's dialog must name the time-out itself. Storing an empty
        // table keeps the one stored before (other fixtures store 28068), so the texts start over.
        DataMgr::DestroyInstance();
        ResUpdateMgr::DialogHost host;
        host.showTwoButtonDialog = &RecordHostileDialog;
        ResUpdateMgr::SetDialogHost(host);
        NetClient::SetHandlerInstaller(&InstallItemUseReply);
    }
    ~HostileServerTest() override
    {
        NetClient::Shutdown();
        NetClient::SetHandlerInstaller(nullptr);
        NetClient::ResetLosses();
        RequestWaitMgr::get_Instance()->ClearAll();
    }

    void Begin()
    {
        NetClient::Init();
        NetClient::ResetLosses();
        RequestWaitMgr::get_Instance()->ClearAll();
        g_ItemUsesApplied = 0;
        g_HostileDialogs.clear();
    }

    static void SendItemUses()
    {
        for (int32_t i = 0; i < kRequests; ++i)
        {
            PacketCodec::WriteUInt16(302);
            PacketCodec::WriteUInt16(2);
            NetClient::Send(3, 3, false);
        }
    }
};
} // namespace

TEST_F(HostileServerTest, EachFaultIsNamedOnceAndNoReplyIsAppliedTwice)
{
    using Fault = FaultyGameProxy::Fault;
    struct Case
    {
        const char* name;
        Fault fault;
        int32_t after;
        // The frame time the pending requests age by per pump.
        float frameTime;
        int32_t applied;
        // The loss's reason as logged (a prefix of it); empty: the session is not lost.
        std::string loss;
        size_t dropped;
    };
    const Case cases[] = {
        {"clean", Fault::kNone, 0, 0.02f, kRequests, "", 0},
        {"truncated", Fault::kTruncate, 2, 0.02f, 2, "the connection is closed.", 0},
        {"reset", Fault::kReset, 0, 0.02f, 0, "reading from the connection failed: ", 0},
        {"stalled", Fault::kStall, 1, 0.5f, 1, "no reply to 3/3 in 10 s", 0},
        {"dripped", Fault::kDrip, 0, 0.02f, kRequests, "", 0},
        {"flooded", Fault::kFlood, 1, 0.02f, kRequests, "", 0},
        {"duplicated", Fault::kDuplicate, 0, 0.02f, kRequests, "", kRequests},
        {"reordered", Fault::kReorder, 0, 0.02f, kRequests, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackGameServer server;
        ASSERT_TRUE(server.Start());
        LoopbackGameWorld world(server, GameWorldConfig{});
        FaultyGameProxy proxy;
        ASSERT_TRUE(proxy.Start(server.GetPort(), c.fault, c.after));
        Begin();
        LogCapture log;
        ASSERT_TRUE(NetTest::ConnectThrough(proxy));
        SendItemUses();
        // The replies that get through are in before the requests start to age: on a loaded
        // machine the first reply can take longer than the time-out's frames take to run.
        if (!c.loss.empty() && c.applied > 0)
            NetTest::PumpUntil([&] { return g_ItemUsesApplied >= c.applied; }, 8000, 0.0f);
        NetTest::PumpUntil(
            [&] {
                if (!c.loss.empty())
                    return NetClient::GetLossCount() > 0;
                return g_ItemUsesApplied == c.applied && LinesStartingWith(log, kDroppedReply).size() >= c.dropped;
            },
            8000, c.frameTime);
        // Whatever may still come (a duplicate, a late frame) arrives before the count is read.
        NetTest::PumpUntil([] { return false; }, 150, 0.0f);
        EXPECT_EQ(g_ItemUsesApplied, c.applied);
        EXPECT_EQ(LinesStartingWith(log, kDroppedReply).size(), c.dropped);
        const std::vector<std::string> lost = LinesStartingWith(log, kLostPrefix);
        if (c.loss.empty())
        {
            EXPECT_TRUE(lost.empty()) << (lost.empty() ? "" : lost[0]);
            EXPECT_EQ(NetClient::GetLossCount(), 0);
            EXPECT_TRUE(g_HostileDialogs.empty());
            continue;
        }
        ASSERT_EQ(lost.size(), 1u);
        EXPECT_EQ(lost[0].compare(0, std::string(kLostPrefix).size() + c.loss.size(), kLostPrefix + c.loss), 0)
            << lost[0];
        EXPECT_EQ(NetClient::GetFirstLossReason().compare(0, c.loss.size(), c.loss), 0);
        ASSERT_FALSE(g_HostileDialogs.empty());
        EXPECT_NE(g_HostileDialogs[0].find(c.loss), std::string::npos) << g_HostileDialogs[0];
    }
}

TEST_F(HostileServerTest, ARefusedConnectNamesTheAddressAndALateReplyIsDropped)
{
    uint16_t closedPort = 0;
    {
        LoopbackGameServer gone;
        ASSERT_TRUE(gone.Start());
        closedPort = gone.GetPort();
    }
    Begin();
    LogCapture log;
    NetClient::Connect(System::String::NewUtf8("127.0.0.1"), closedPort, false, NetTest::ConnectRecorder());
    EXPECT_FALSE(NetTest::ConnectOutcome());
    EXPECT_EQ(LinesStartingWith(log, kLostPrefix),
              (std::vector<std::string>{kLostPrefix + std::string("could not connect to 127.0.0.1:") +
                                        std::to_string(closedPort)}));
    EXPECT_FALSE(NetClient::HasEverConnected());

    // A reply whose request timed out is not applied when it comes at last.
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    PacketCodec::WriteUInt16(302);
    PacketCodec::WriteUInt16(2);
    NetClient::Send(3, 3, false);
    NetTest::PumpUntil([] { return RequestWaitMgr::get_Instance()->GetPendingCount() == 0; }, 1000, 2.5f);
    ASSERT_TRUE(server.SendFrame(3, 3, {1}));
    NetTest::PumpUntil([&] { return !LinesStartingWith(log, kDroppedReply).empty(); }, 1000);
    EXPECT_EQ(g_ItemUsesApplied, 0);
    EXPECT_EQ(LinesStartingWith(log, kDroppedReply).size(), 1u);
}

// The answers to the battle's round done (5/21) and round commands (5/22): one that answers
// nothing sent is dropped with its line, and a request answered twice takes the first only.
TEST_F(HostileServerTest, TheBattlesRoundAnswersAreTakenOncePerRequest)
{
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    Begin();
    EXPECT_TRUE(NetClient::IsReplyId(5, 1));
    EXPECT_FALSE(NetClient::IsReplyId(5, 20)) << "the round comes unasked";
    EXPECT_FALSE(NetClient::MarkReplyId(5, 25)) << "an id without a handler";
    EXPECT_FALSE(NetClient::IsReplyId(5, 25));
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    for (const uint8_t subtype : {uint8_t{21}, uint8_t{22}})
    {
        SCOPED_TRACE(static_cast<int>(subtype));
        EXPECT_TRUE(NetClient::IsReplyId(5, subtype));
        const std::string dropped = "game server reply 5/" + std::to_string(subtype) + " answers no pending request; dropped";
        LogCapture log;
        // The handlers mark the connection idle (state flag 0): a dropped answer leaves it busy.
        NetClient::SetStateFlag(1);
        ASSERT_TRUE(server.SendFrame(5, subtype, {1}));
        ASSERT_TRUE(NetTest::PumpUntil([&] { return LinesStartingWith(log, dropped).size() == 1; }, 1000));
        EXPECT_EQ(NetClient::GetStateFlag(), 1);
        PacketCodec::WriteByte(0);
        NetClient::Send(5, subtype, false);
        ASSERT_TRUE(server.SendFrame(5, subtype, {1}));
        ASSERT_TRUE(server.SendFrame(5, subtype, {1}));
        ASSERT_TRUE(NetTest::PumpUntil([&] { return LinesStartingWith(log, dropped).size() == 2; }, 1000));
        EXPECT_EQ(NetClient::GetStateFlag(), 0);
        EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
    }
}
