// NAT punch-through through the facilitator of nuvra-netmaster (`NetMasterServer`, in this process
// on 127.0.0.1 with an ephemeral port): a client reaches a registered server through it (74), a
// target the facilitator does not know fails with 69; and the manager's handling of 71, 73 and a
// malformed result as outside data.
#include "tests/engine/modules/network/NetworkTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/network/NetMasterServer.h"

#include <gtest/gtest.h>

using namespace Nuvra;

namespace
{
// Takes the list of sides by value so a call can pass a braced list, then moves it on. The result
// is what the tests assert on: true once `done` holds.
bool PumpWithFacilitator(NetMasterServer& facilitator, std::vector<NetSide*> sides, const std::function<bool()>& done)
{
    return PumpWithServer(facilitator, std::move(sides), done);
}

// Keeps a facilitator, a server and a client in one process. Members are destroyed in reverse
// order, so both sides are gone before the facilitator they talk to. SetUp leaves the server
// unregistered; a test that needs it reachable calls ConnectServerToFacilitator.
class NatPunchthroughTest : public testing::Test
{
protected:
    void SetUp() override
    {
        NetworkEventRecorder::Heard().clear();
        // Port 0 lets the system choose, so the address below can only be filled in after Start
        // has returned.
        ASSERT_TRUE(facilitator.Start("127.0.0.1", 0));
        facilitatorAddress.SetHost("127.0.0.1");
        facilitatorAddress.port = facilitator.GetPort();
        server.MakeListener();
        server.Select();
        ASSERT_TRUE(server->InitializeServer(4, 0, "127.0.0.1"));
        // This only stores the address. The client starts talking to the facilitator when a test
        // calls ConnectToFacilitator.
        client->SetFacilitatorAddress(facilitatorAddress);
    }

    // The server registers with the facilitator, as a server does to be reachable by GUID.
    void ConnectServerToFacilitator()
    {
        server->SetFacilitatorAddress(facilitatorAddress);
        server.Select();
        // The server passes 0 where a client passes the GUID of its target: it wants the
        // facilitator connection itself, not a punch-through.
        ASSERT_TRUE(server->ConnectToFacilitator(0, ""));
        ASSERT_TRUE(PumpWithFacilitator(facilitator, {&server},
                                        [&] { return server->GetPeer().IsConnected(facilitatorAddress); }));
    }

    NetMasterServer facilitator;
    SystemAddress facilitatorAddress;
    NetSide server;
    NetSide client;
};

TEST_F(NatPunchthroughTest, AClientReachesTheServerThroughTheFacilitator)
{
    ConnectServerToFacilitator();
    // An ASSERT inside the helper returns from the helper only, so the test has to stop itself
    // here.
    if (HasFatalFailure())
        return;

    client.Select();
    client->SetDebugLevel(1);
    LogCapture log;
    // The target is named by a GUID built from the server's own address, the same value that the
    // log line below prints.
    ASSERT_TRUE(client->ConnectToFacilitator(SystemGUID(server->GetOwnAddress()), ""));
    // Both sides are pumped because the server must answer too. IsClient turns true only at the
    // end of the chain of facilitator, punch-through and connection.
    ASSERT_TRUE(PumpWithFacilitator(facilitator, {&server, &client}, [&] { return client->IsClient(); }));
    // Shows that the connection was arranged by the facilitator and was not a plain direct
    // connect.
    EXPECT_EQ(facilitator.GetPunchthroughCount(), 1);
    EXPECT_EQ(client->GetServerAddress(), server->GetOwnAddress());
    EXPECT_EQ(CountExact(log, "Successfully performed NAT punchthrough to " + server->GetOwnAddress().ToString() + "\n"),
              1);
    // Only the start of this line is compared, while the success line above must match whole.
    EXPECT_EQ(CountPrefix(log, "Doing NAT punch through to " + GUIDToString(SystemGUID(server->GetOwnAddress()))), 1);
    EXPECT_EQ(server->GetPlayerCount(), 1);
    client->SetDebugLevel(0);
}

TEST_F(NatPunchthroughTest, AServerThatLosesItsFacilitatorReconnects)
{
    ConnectServerToFacilitator();
    if (HasFatalFailure())
        return;
    // The facilitator goes away and comes back on the same port: the server hears the loss and
    // connects again.
    const uint16_t port = facilitator.GetPort();
    facilitator.Stop();
    // The saved port is passed instead of 0, because the server still holds facilitatorAddress and
    // will reconnect to exactly that port.
    ASSERT_TRUE(facilitator.Start("127.0.0.1", port));
    // Nothing has been pumped since Stop, so the server has not yet noticed the loss and its
    // message falls inside this capture.
    LogCapture log;
    ASSERT_TRUE(PumpWithFacilitator(facilitator, {&server}, [&] {
        return CountExact(log, "Connection lost to NAT facilitator, reconnecting.\n") == 1;
    }));
    // Losing the facilitator must not end the server's own session.
    EXPECT_TRUE(server->IsServer());
    // While that attempt runs the kit refuses another one.
    NetworkPacket lost;
    lost.sender = facilitatorAddress;
    lost.data = {kEventConnectionLost};
    // The packet goes straight into the handler without pumping, so the reconnect started above is
    // still pending when this second loss arrives.
    server->HandleReceivedPacket(lost);
    EXPECT_EQ(CountExact(log, "Failed to reconnect to NAT facilitator at " + facilitatorAddress.ToString() + "\n"), 1);
    // The refused second attempt must not cancel the first, which still completes.
    EXPECT_TRUE(PumpWithFacilitator(facilitator, {&server},
                                    [&] { return server->GetPeer().IsConnected(facilitatorAddress); }));
    // One line for the first loss and one for the refused retry make 2; the injected loss adds no
    // second "reconnecting" line.
    EXPECT_EQ(log.Messages().size(), 2u);
}

TEST_F(NatPunchthroughTest, ATargetTheFacilitatorDoesNotKnowFailsWith69)
{
    client.Select();
    // No server registers in this test, so the facilitator cannot know this or another target.
    const uint64_t unknown = 0x7F00000100FFull;
    LogCapture log;
    ASSERT_TRUE(client->ConnectToFacilitator(unknown, ""));
    // Starting the connection succeeds; the failure comes later as a broadcast with value 69, so
    // the wait is for the event.
    ASSERT_TRUE(PumpWithFacilitator(facilitator, {&client},
                                    [&] { return NetworkEventRecorder::Count(client.get(), "OnFailedToConnect", 69); }));
    EXPECT_EQ(CountExact(log, "NAT target " + GUIDToString(unknown) + " not connected to NAT facilitator " +
                                  facilitatorAddress.ToString() + "\n"),
              1);
    EXPECT_FALSE(client->IsClient());
}

TEST_F(NatPunchthroughTest, LostTargetsFailedAttemptsAndMalformedResultsAreReported)
{
    client.Select();
    SystemAddress target;
    target.SetHost("127.0.0.1");
    target.port = 4000;
    const std::string guid = GUIDToString(SystemGUID(target));
    // The first byte selects the message. After 71 come eight bytes, highest first, so a last byte
    // of 42 prints as target 42. After 73 the top bit decides: 0x80 is the initiating side and
    // broadcasts, while 0x00 or a missing byte is the receiving side and only logs. The last three
    // are cut short and must be dropped.
    const struct
    {
        std::vector<uint8_t> data;
        SystemAddress sender;
        const char* line;
        int event; // the "OnFailedToConnect" value broadcast, 0 for none
    } cases[] = {
        {{71, 0, 0, 0, 0, 0, 0, 0, 42}, facilitatorAddress, "Connection to target 42 lost\n", 71},
        {{73, 0x80}, target, "Initiating NAT punchthrough attempt to target %s failed\n", 73},
        {{73, 0x00}, target, "Receiving NAT punchthrough attempt from target %s failed\n", 0},
        {{73}, target, "Receiving NAT punchthrough attempt from target %s failed\n", 0},
        {{69, 1, 2}, facilitatorAddress, "Dropped a malformed NAT punch-through message from %f", 0},
        {{76, 1, 127, 0}, facilitatorAddress, "Dropped a malformed NAT punch-through message from %f", 0},
        {{74}, target, "Dropped a malformed NAT punch-through message from %t", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // The recorder is shared between cases, so it is emptied for the size check below to count
        // this case alone.
        NetworkEventRecorder::Heard().clear();
        std::string line = c.line;
        // The placeholders are filled in here because the facilitator's port is known only at run
        // time: %s is the target's GUID, %f the facilitator and %t the target address.
        if (const size_t at = line.find("%s"); at != std::string::npos)
            line.replace(at, 2, guid);
        if (const size_t at = line.find("%f"); at != std::string::npos)
            line.replace(at, 2, facilitatorAddress.ToString());
        if (const size_t at = line.find("%t"); at != std::string::npos)
            line.replace(at, 2, target.ToString());
        LogCapture log;
        NetworkPacket packet;
        packet.sender = c.sender;
        packet.data = c.data;
        client->HandleReceivedPacket(packet);
        EXPECT_EQ(CountExact(log, line), 1);
        // Together with the check above, this means the expected line and no other.
        EXPECT_EQ(log.Messages().size(), 1u);
        // The server's listener hears what the client broadcasts.
        EXPECT_EQ(NetworkEventRecorder::Heard().size(), c.event != 0 ? 1u : 0u);
        EXPECT_EQ(NetworkEventRecorder::Count(client.get(), "OnFailedToConnect", c.event), c.event != 0 ? 1 : 0);
    }
}

TEST_F(NatPunchthroughTest, TheNatClientIsAttachedOnlyWhilePunchThroughIsOn)
{
    client.Select();
    // SetUp has already given the client a facilitator address, which alone does not attach the
    // NAT client.
    EXPECT_FALSE(client->GetNatClient().IsAttached());
    ASSERT_TRUE(client->ConnectToFacilitator(0x7F00000100FFull, ""));
    // Attaching happens inside ConnectToFacilitator, before a single pump and whether or not the
    // target exists.
    EXPECT_EQ(client->GetNatClient().GetPeer(), &client->GetPeer());
    EXPECT_EQ(client->GetNatClient().GetFacilitator(), facilitatorAddress);

    // A direct connect detaches it; a whole facilitator result that still reaches the manager is
    // not turned into a punch-through any more.
    ASSERT_EQ(client->ConnectToAddress("127.0.0.1", server->GetOwnPort(), ""), 0);
    EXPECT_FALSE(client->IsNatPunchthroughEnabled());
    EXPECT_FALSE(client->GetNatClient().IsAttached());
    LogCapture log;
    NetworkPacket packet;
    packet.sender = facilitatorAddress;
    // Eight bytes long; the same message cut after four was dropped as malformed in the test
    // above. Here the length is not the reason it is turned away.
    packet.data = {76, 1, 127, 0, 0, 1, 0x1F, 0x90};
    client->HandleReceivedPacket(packet);
    EXPECT_EQ(CountExact(log, "Unhandled message 76 from " + facilitatorAddress.ToString()), 1);
    EXPECT_EQ(log.Messages().size(), 1u);
    // Nothing was pumped, so the direct connect has not completed, and the message must not have
    // set a server address either.
    EXPECT_EQ(client->GetServerAddress(), SystemAddress{});

    // Ends the pending direct connect before punch-through is turned on again.
    client->Disconnect(0, true);
    ASSERT_TRUE(client->ConnectToFacilitator(0x7F00000100FFull, ""));
    EXPECT_TRUE(client->GetNatClient().IsAttached());
    client->Disconnect(0, true);
    EXPECT_TRUE(client->GetNatClient().IsAttached()) << "a disconnect leaves punch-through on";
}

TEST_F(NatPunchthroughTest, ChangingTheFacilitatorOfAnUnconnectedPeerOnlySwapsTheAddresses)
{
    SystemAddress next;
    next.SetHost("127.0.0.1");
    next.port = 50005;
    client.Select();
    // The client holds the address from SetUp but has never connected, so there is no facilitator
    // connection to close or reopen.
    client->ChangeFacilitator(next);
    EXPECT_EQ(client->GetFacilitatorAddress(), next);
    // The change must not start the peer as a side effect.
    EXPECT_FALSE(client->GetPeer().IsActive());
}
} // namespace
