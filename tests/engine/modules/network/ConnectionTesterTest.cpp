// The connection tester against nuvra-netmaster's service (`NetConnectionTester`, in this process
// on 127.0.0.1 with an ephemeral port): reachability (the service connects back: 2; it cannot: 3)
// and the kind of address translation; then the tester's handling of answers with a raw peer in the
// service's place, the 61-second time-out, and the internal-address connect of NAT targets (the
// first pong connects; six seconds without one fail with -5).
#include "engine/modules/network/ConnectionTester.h"
#include "tests/engine/modules/network/NetworkTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/network/NetConnectionTester.h"

#include <gtest/gtest.h>

using namespace Nuvra;

namespace
{
// Every test starts with a running server of its own. The service is only constructed here: the
// first test starts it, while the others give the server the address of a bare peer and leave the
// service idle.
class ConnectionTesterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder's events live in a static store, so without this an event from an earlier
        // test would count in this one.
        NetworkEventRecorder::Heard().clear();
        server.MakeListener();
        server.Select();
        // Port 0 lets the system choose; the tests read the result back with GetOwnPort.
        ASSERT_TRUE(server->InitializeServer(4, 0, "127.0.0.1"));
    }
    bool PumpWithService(const std::function<bool()>& done) { return PumpWithServer(service, {&server}, done); }
    // Phase 0 also holds while no test has been started, so this says something only after
    // StartConnectionTest.
    bool Finished() { return server->GetConnectionTester()->GetPhase() == 0; }

    NetConnectionTester service;
    NetSide server;
};

TEST_F(ConnectionTesterTest, TheServiceReportsReachabilityAndTheKindOfTranslation)
{
    ASSERT_TRUE(service.Start("127.0.0.1", 0));
    // The ephemeral port is known only once Start has returned, so the address can't be set
    // earlier.
    server->SetConnectionTesterAddress(LoopbackAddress(service.GetPort()));
    server->SetDebugLevel(1);
    LogCapture log;

    // The argument picks the test: 2 asks whether the server can be reached, 1 for the kind of
    // address translation. Until an answer arrives the status reads -1.
    server->StartConnectionTest(2);
    EXPECT_EQ(server->GetConnectionTesterStatus(), -1);
    ASSERT_TRUE(PumpWithService([&] { return Finished(); }));
    EXPECT_EQ(server->GetConnectionTesterStatus(), 2) << "the service reached the server's port";
    EXPECT_FALSE(server->GetConnectionTester()->GetPeer().IsActive());
    EXPECT_EQ(CountExact(log, "Connection Tester requesting test on external IP and port " +
                                  std::to_string(server->GetOwnPort())),
              1);
    // The service's connection to the server is no player, and its departure is ignored.
    ASSERT_TRUE(PumpWithService(
        [&] { return service.GetConnectedBackCount() == 1 && server->GetPeer().GetConnectionCount() == 0; }));
    EXPECT_EQ(server->GetPlayerCount(), 0);
    EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnPlayerDisconnected", -1), 0);

    // The same service now keeps from connecting back, so the second run on the same server must
    // replace the earlier 2 with 3.
    service.SetConnectBack(false);
    server->StartConnectionTest(2);
    ASSERT_TRUE(PumpWithService([&] { return Finished(); }));
    EXPECT_EQ(server->GetConnectionTesterStatus(), 3);

    // Connecting back is still switched off here, so this 2 comes from the translation test and
    // not from reachability.
    server->StartConnectionTest(1);
    ASSERT_TRUE(PumpWithService([&] { return Finished(); }));
    EXPECT_EQ(server->GetConnectionTesterStatus(), 2) << "loopback has no address translation";
    EXPECT_EQ(CountExact(log, "Starting NAT connection test."), 1);
    server->SetDebugLevel(0);
}

// A bare peer plays the service, so the test chooses the exact bytes of each answer, including
// ones that are too short or out of range.
TEST_F(ConnectionTesterTest, AnswersMapToTheirStatusAndAnythingElseIsLoggedAndIgnored)
{
    NetworkPeer fake;
    ASSERT_TRUE(fake.Startup(4, 0, "127.0.0.1"));
    server->SetConnectionTesterAddress(LoopbackAddress(fake.GetBoundPort()));
    server->SetDebugLevel(1);
    // `answer` is the raw message the peer sends, `status` the result the tester must end with,
    // and `log` an extra line expected once, empty when none is checked.
    struct Case
    {
        std::vector<uint8_t> answer;
        int32_t status;
        std::string log;
    };
    // The statuses don't follow the order of the type byte: type 1 gives 7, but type 3 gives 5. An
    // unknown type (9) and a missing type byte both end with -2 and the same line, so the length
    // is checked before the byte is used.
    const std::vector<Case> cases = {
        {{108, 0}, 2, ""},
        {{108, 1}, 7, ""},
        {{108, 2}, 8, ""},
        {{108, 3}, 5, ""},
        {{108, 4}, 6, ""},
        {{108, 9}, -2, "Connection Tester returned invalid NAT type."},
        {{108}, -2, "Connection Tester returned invalid NAT type."},
        {{254}, 3, ""},
    };
    for (const Case& c : cases)
    {
        // The label is the last byte of the answer: 0 for {108, 0}, but 108 for the message
        // without a type byte.
        SCOPED_TRACE(int(c.answer.back()));
        LogCapture log;
        server->StartConnectionTest(1);
        SystemAddress asker;
        // PumpUntil drives only the server, so the condition itself has to update the peer. It
        // drains every waiting packet and remembers the sender of the detection request alone,
        // because connection notices arrive in the same queue.
        ASSERT_TRUE(PumpUntil({&server}, [&] {
            fake.Update();
            NetworkPacket packet;
            while (fake.Receive(packet))
                if (packet.data[0] == kNatTypeDetectionRequest)
                    asker = packet.sender;
            return !asker.IsUnassigned();
        }));
        // Something the tester does not expect comes first: logged, the test goes on.
        const uint8_t unexpected = 17;
        // Both messages are reliable and ordered, so 17 arrives before the answer. The other way
        // round the test could be over before the unexpected message was read.
        ASSERT_TRUE(fake.Send(&unexpected, 1, kReliableOrdered, asker));
        ASSERT_TRUE(fake.Send(c.answer.data(), c.answer.size(), kReliableOrdered, asker));
        ASSERT_TRUE(PumpUntil({&server}, [&] { return Finished(); }));
        EXPECT_EQ(server->GetConnectionTesterStatus(), c.status);
        EXPECT_EQ(CountExact(log, "Received invalid message type 17 from connection tester at " +
                                      LoopbackAddress(fake.GetBoundPort()).ToString()),
                  1);
        if (!c.log.empty())
        {
            EXPECT_EQ(CountExact(log, c.log), 1);
        }
        // Each round waits for a new request and a new asker, so the connection of this round is
        // closed first.
        fake.CloseConnection(asker, false);
    }
    server->SetDebugLevel(0);
}

// The second argument of StartConnectionTest is the start time. Setting it back makes the time-out
// due without waiting a minute.
TEST_F(ConnectionTesterTest, ATestRunning61SecondsEndsWithMinus2AndStaysThere)
{
    NetworkPeer silent;
    ASSERT_TRUE(silent.Startup(4, 0, "127.0.0.1"));
    server->SetConnectionTesterAddress(LoopbackAddress(silent.GetBoundPort()));
    LogCapture log;
    // A second of margin: the clock may tick between the start and the frame.
    server->StartConnectionTest(2, ConnectionTesterClock() - 59);
    server.Pump();
    EXPECT_EQ(server->GetConnectionTesterStatus(), -1) << "60 seconds at most are not yet the time-out";
    // This replaces the test still running from above. Its start lies 61 seconds back, so the very
    // next frame ends it.
    server->StartConnectionTest(2, ConnectionTesterClock() - 61);
    server.Pump();
    EXPECT_EQ(server->GetConnectionTesterStatus(), -2);
    EXPECT_EQ(CountExact(log, "Timeout during connection test"), 1);
    // Once timed out, further frames must neither change the status nor log the line again.
    for (int frame = 0; frame < 3; ++frame)
        server.Pump();
    EXPECT_EQ(server->GetConnectionTesterStatus(), -2);
    EXPECT_EQ(CountExact(log, "Timeout during connection test"), 1);
}

TEST_F(ConnectionTesterTest, AnInternalAddressConnectTakesTheFirstPongAndOtherwiseTimesOut)
{
    NetSide client;
    client.Select();
    ASSERT_TRUE(client->ConnectToInternalAddresses({LoopbackAddress(server->GetOwnPort())}, ""));
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return client->IsClient(); }));
    EXPECT_FALSE(client->IsInternalConnectPending());
    // The address that answered becomes the client's server address.
    EXPECT_EQ(client->GetServerAddress(), server->GetOwnAddress());

    // Nobody answers on a port of a silent socket: after six seconds the attempt fails with -5.
    NetworkPeer silentBound;
    // The peer is started only to obtain a free port number and is shut down again, so the
    // attempts below go to a port where nobody answers.
    ASSERT_TRUE(silentBound.Startup(1, 0, "127.0.0.1"));
    const uint16_t closed = silentBound.GetBoundPort();
    silentBound.Shutdown();
    NetSide other;
    other.Select();
    LogCapture log;
    other->SetDebugLevel(0);
    // The last argument is the start time again: 4 seconds back, or 5 if the clock ticks before
    // the frame, is still below the limit of six.
    ASSERT_TRUE(other->ConnectToInternalAddresses({LoopbackAddress(closed)}, "", ConnectionTesterClock() - 4));
    other.Pump();
    EXPECT_TRUE(other->IsInternalConnectPending()) << "five seconds at most are not yet the time-out";
    // A second call replaces the pending attempt with one begun six seconds ago, which fails on
    // its first frame.
    ASSERT_TRUE(other->ConnectToInternalAddresses({LoopbackAddress(closed)}, "", ConnectionTesterClock() - 6));
    other.Pump();
    EXPECT_FALSE(other->IsInternalConnectPending());
    EXPECT_EQ(CountExact(log, "Unable to connect internally to NAT target(s), no response."), 1);
    EXPECT_EQ(NetworkEventRecorder::Count(other.get(), "OnFailedToConnect", -5), 1);
}
} // namespace
