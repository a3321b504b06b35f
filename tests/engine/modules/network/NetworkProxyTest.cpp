// The relay proxy of nuvra-netmaster (`NetRelayProxy`, in this process on 127.0.0.1 with an
// ephemeral port) between a server and a client that both use it: registration and the relay port,
// admission through 132 and 135, state both ways, calls both ways and the client's departure. Then
// the server's handling of what a proxy sends, with a raw peer in the proxy's place: a full relay,
// a relayed state with its timestamp, malformed and unknown relayed messages, and relay heads from
// a system that is not the proxy.
#include "platform/kits/network/NetworkBitStream.h"
#include "tests/engine/modules/network/NetworkTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/network/NetRelayProxy.h"
#include "tools/network/NetworkFixtures.h"

#include <gtest/gtest.h>

using namespace Nuvra;

namespace
{
// One run of "Hello". Both sides live in one process and share one list, so each entry notes the
// manager it ran on. The sender's number is looked up during the call, so a player leaving later
// does not change it.
struct ProxiedCall
{
    NetworkManager* side;
    int32_t value;
    int32_t sender;
};

// The list outlives each test, so SetUp clears it.
std::vector<ProxiedCall>& ProxiedCalls()
{
    static std::vector<ProxiedCall> calls;
    return calls;
}

// Takes the place of the script search: any game object is said to have "Hello" and no other
// method, so the views need no script components.
bool FindProxiedHello(GameObject&, const char* name, NetworkView*) { return std::string(name) == "Hello"; }

void RunProxiedHello(GameObject&, const char*, NetworkBitStream& parameters, const SystemAddress& sender, const NetworkViewID&,
              uint64_t, NetworkView*)
{
    int32_t value = 0;
    parameters.ReadInt32(value);
    // The invoker is given no manager, so the side comes from the global pointer. The record is
    // right only while the side being driven is also the selected one.
    NetworkManager* side = GetNetworkManagerPtr();
    ProxiedCalls().push_back({side, value, side->GetPlayerIDByAddress(sender)});
}

// Counts matches instead of looking for one, so a test that expects exactly 1 also notices a call
// that ran twice.
int ProxiedCallsOn(NetworkManager* side, int32_t value)
{
    return int(std::count_if(ProxiedCalls().begin(), ProxiedCalls().end(),
                             [&](const ProxiedCall& h) { return h.side == side && h.value == value; }));
}

class NetworkProxyTest : public testing::Test
{
protected:
    // The event list, the call list and the invoker are shared by the whole process. They are set
    // to a known state before either side does anything.
    void SetUp() override
    {
        NetworkEventRecorder::Heard().clear();
        ProxiedCalls().clear();
        SetNetworkRPCInvoker(NetworkRPCInvoker{&FindProxiedHello, &RunProxiedHello});
        // Each side has its own manager with its own registered names. Both need "Hello", because
        // the first test sends it in both directions.
        for (NetSide* side : {&server, &client})
        {
            side->Select();
            (*side)->RegisterRPC("Hello");
        }
        // One listener hears every side's events (the recorder notes the side being driven).
        server.MakeListener();
    }
    // The invoker is global and outlives the fixture, so an empty one is put back for the tests
    // that follow.
    void TearDown() override { SetNetworkRPCInvoker(NetworkRPCInvoker{}); }

    // The proxy has to be driven in the same loop as the two managers, since relayed traffic
    // between them passes through it. The callers assert the result, so a condition that is not
    // met fails the test.
    bool Pump(const std::function<bool()>& done) { return PumpWithServer(proxy, {&server, &client}, done); }
    // Called before InitializeServer or ConnectToAddress, so that the side already knows its proxy
    // when it starts.
    void UseProxy(NetSide& side, const SystemAddress& at)
    {
        side->SetUseProxy(true);
        side->SetProxyAddress(at);
    }
    // The proxy on an ephemeral port, both sides using it, the server registered with its port.
    void StartRelayedServer()
    {
        // Port 0 lets the system choose a free port, so GetPort is read only after Start. A failed
        // ASSERT leaves just this helper, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(proxy.Start("127.0.0.1", 0));
        UseProxy(server, LoopbackAddress(proxy.GetPort()));
        UseProxy(client, LoopbackAddress(proxy.GetPort()));
        server.Select();
        ASSERT_TRUE(server->InitializeServer(4, 0, "127.0.0.1"));
        // The relay port stays 0 until the proxy's answer has been handled. Waiting here lets a
        // test use the port at once as the address to connect to.
        ASSERT_TRUE(Pump([&] { return server->GetRelayPort() != 0; }));
    }

    NetRelayProxy proxy;
    NetSide server;
    NetSide client;
};

TEST_F(NetworkProxyTest, AClientReachesTheServerThroughTheProxyAndTheyExchangeStateAndCalls)
{
    ASSERT_NO_FATAL_FAILURE(StartRelayedServer());
    const SystemAddress proxyAddress = LoopbackAddress(proxy.GetPort());
    EXPECT_EQ(server->GetRelayPort(), 40001);
    // The event's value tells the two outcomes apart: -2 when the proxy gave a port, -1 when it
    // had none, as in the full proxy test below.
    EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnServerInitialized", -2), 1);

    // Both sides give the view scene ID 1, which ties the server's cube to the client's mirror.
    // The position is set on the cube alone, so the mirror can reach (1, 2, 3) only through the
    // relay.
    NetworkView& cube = server.MakeView("Cube", 1, NetworkViewID::Scene(1));
    TransformOf(cube).SetLocalPosition(Vector3f(1, 2, 3));
    NetworkView& mirror = client.MakeView("Mirror", 1, NetworkViewID::Scene(1));
    client.Select();
    // The client names the server by the proxy's address and the relay port.
    ASSERT_EQ(client->ConnectToAddress("127.0.0.1", server->GetRelayPort(), ""), 0);
    // The two sides learn of the admission at different moments, so the wait covers both before
    // either is checked.
    ASSERT_TRUE(Pump([&] { return client->IsClient() && server->GetPlayerCount() == 1; }));
    // The client dialled the relay port, yet the address it keeps as its server is the proxy's
    // main port.
    EXPECT_EQ(client->GetServerAddress(), proxyAddress) << "state is accepted only from the proxy";
    // A copy, not a reference: the address is needed again for the log line after the player has
    // left and the server's list is empty.
    const NetworkPlayerRecord record = server->GetPlayers()[0];
    EXPECT_TRUE(record.throughProxy);
    EXPECT_EQ(record.address, client->GetOwnAddress()) << "the server knows the client by its own address";
    EXPECT_EQ(NetworkEventRecorder::Count(client.get(), "OnConnectedToServer", 0), 1);

    // Server to client through 134, client to server through 133 and 135.
    ASSERT_TRUE(Pump([&] { return TransformOf(mirror).GetLocalPosition() == Vector3f(1, 2, 3); }));
    // The ID comes from the client's own allocation. The server's view with the same ID therefore
    // resolves to the client as its owner, without being told so.
    const NetworkViewID own = client->AllocateViewID();
    NetworkView& mine = client.MakeView("Mine", 2, own);
    NetworkView& mineOnServer = server.MakeView("Mine on server", 2, own);
    EXPECT_EQ(mineOnServer.GetOwnerAddress(), record.address);
    TransformOf(mine).SetLocalPosition(Vector3f(4, 5, 6));
    ASSERT_TRUE(Pump([&] { return TransformOf(mineOnServer).GetLocalPosition() == Vector3f(4, 5, 6); }));

    // Calls both ways: the server's through the relay, the client's as a relayed call packet that
    // names the client as its sender.
    NetworkBitStream argument;
    argument.WriteInt32(7);
    server.Select();
    server->SendRPCToPlayers("Hello", netfixtures::ViewCallParameters(NetworkViewID::Scene(1), 1, -1, argument),
                             SystemAddress{}, 0, 0);
    // The stream is used for both calls. Without the reset the second would still begin with the 7
    // of the first.
    argument.Reset();
    argument.WriteInt32(8);
    client.Select();
    // The call is addressed to the proxy, because that is the system the client is connected to.
    ASSERT_TRUE(client->GetPeer().CallRemote(
        "Hello", netfixtures::ViewCallParameters(NetworkViewID::Scene(1), 0, -1, argument), proxyAddress, true));
    // The values differ by direction, 7 towards the client and 8 towards the server, so neither
    // call can be mistaken for the other.
    ASSERT_TRUE(Pump([&] { return ProxiedCallsOn(client.get(), 7) == 1 && ProxiedCallsOn(server.get(), 8) == 1; }));
    for (const ProxiedCall& call : ProxiedCalls())
        if (call.side == server.get())
        {
            EXPECT_EQ(call.sender, 1) << "the relayed call names the proxied client as its sender";
        }

    // The client's departure reaches the server as a relayed 19.
    LogCapture log;
    server->SetDebugLevel(1);
    client.Select();
    client->Disconnect(0, true);
    ASSERT_TRUE(Pump([&] { return server->GetPlayerCount() == 0; }));
    EXPECT_EQ(CountExact(log, "A proxied client has disconnected from this server. Player ID 1, IP " +
                                  record.address.ToString()),
              1);
    EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnPlayerDisconnected", 1), 1);
    server->SetDebugLevel(0);
}

// The proxy accepts two names for a registered server: its relay port, as in the first test, and
// the server's own port, as here. Both lead to the same admission.
TEST_F(NetworkProxyTest, LosingTheProxyIsReportedToTheClientWhichStaysAClient)
{
    ASSERT_NO_FATAL_FAILURE(StartRelayedServer());
    client.Select();
    // Named by the address the server registered from.
    ASSERT_EQ(client->ConnectToAddress("127.0.0.1", server->GetOwnPort(), ""), 0);
    ASSERT_TRUE(Pump([&] { return client->IsClient() && server->GetPlayerCount() == 1; }));

    proxy.Stop();
    // The client's event is the sign that the loss was noticed; 19 is the value it carries. The
    // server must show neither the event nor a change in its player count.
    ASSERT_TRUE(Pump([&] { return NetworkEventRecorder::Count(client.get(), "OnDisconnectedFromServer", 19) == 1; }));
    EXPECT_TRUE(client->IsClient()) << "until it disconnects itself";
    EXPECT_EQ(server->GetPlayerCount(), 1) << "a server only logs the loss of its proxy";
    EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnDisconnectedFromServer", 19), 0);
}

TEST_F(NetworkProxyTest, AServerWithAPasswordRefusesProxiedClientsItCannotCheck)
{
    ASSERT_NO_FATAL_FAILURE(StartRelayedServer());
    server.Select();
    // Set after the registration with the proxy and before any client connects, so it affects
    // admission alone.
    server->SetIncomingPassword("secret");
    // Even the right password cannot be checked through the relay.
    for (const char* password : {"secret", ""})
    {
        SCOPED_TRACE(password);
        // Each round expects counts of exactly 1, so the events of the round before must be gone.
        NetworkEventRecorder::Heard().clear();
        LogCapture log;
        server->SetDebugLevel(1);
        client.Select();
        // Connecting returns 0 even though the attempt will be refused: the refusal arrives later
        // as an event with value 23.
        ASSERT_EQ(client->ConnectToAddress("127.0.0.1", server->GetRelayPort(), password), 0);
        ASSERT_TRUE(Pump([&] { return NetworkEventRecorder::Count(client.get(), "OnFailedToConnect", 23) == 1; }));
        server->SetDebugLevel(0);
        EXPECT_EQ(CountExact(log, "The remote system is using a password and has refused our connection because we did "
                                  "not set the correct password."),
                  1);
        EXPECT_EQ(CountExact(log, "Refused proxied client " + client->GetOwnAddress().ToString() +
                                      ": this server has a password and a relayed connection cannot present it"),
                  1);
        EXPECT_FALSE(client->IsClient());
        EXPECT_EQ(server->GetPlayerCount(), 0);
        EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnPlayerConnected", 1), 0);
        // The refused client's connection to the proxy ends with the refusal.
        ASSERT_TRUE(Pump([&] { return proxy.GetClientCount() == 0; }));
        // Ends the client's side of the failed attempt, so that the next password starts from a
        // disconnected client.
        client->Disconnect(0, true);
    }
}

TEST_F(NetworkProxyTest, AFullProxyReportsNoPortAndThePortStaysAsItWas)
{
    // With 0 as the third argument the proxy runs but has no relay port to hand out.
    ASSERT_TRUE(proxy.Start("127.0.0.1", 0, 0));
    UseProxy(server, LoopbackAddress(proxy.GetPort()));
    server.Select();
    ASSERT_TRUE(server->InitializeServer(4, 0, "127.0.0.1"));
    // The wait is on the event, not the port: the port is 0 before and after the answer, so it
    // cannot show that the answer has come.
    ASSERT_TRUE(Pump([&] { return NetworkEventRecorder::Count(server.get(), "OnServerInitialized", -1) == 1; }));
    EXPECT_EQ(server->GetRelayPort(), 0);
    EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnServerInitialized", -2), 0);
}

// A raw peer stands in for the proxy: the server registers with it, and it sends scripted relays.
class NetworkProxyHandlingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        NetworkEventRecorder::Heard().clear();
        ASSERT_TRUE(fake.Startup(4, 0, "127.0.0.1"));
        // The fake also starts on port 0, so its address is known only once it is bound, and the
        // server must be given it before InitializeServer.
        fakeAddress = LoopbackAddress(fake.GetBoundPort());
        server.MakeListener();
        server->SetUseProxy(true);
        server->SetProxyAddress(fakeAddress);
        server->SetDebugLevel(2);
        server.Select();
        ASSERT_TRUE(server->InitializeServer(4, 0, "127.0.0.1"));
        // The registration is five bytes: 136 and four more. The fake sends no answer here, so the
        // relay port is still 0 when a test begins.
        ASSERT_TRUE(WaitFor([&](const NetworkPacket& p) { return p.data.size() == 5 && p.data[0] == 136; }));
    }

    // Pumps the server and the fake proxy until the proxy receives a packet `match` accepts.
    bool WaitFor(const std::function<bool(const NetworkPacket&)>& match)
    {
        // Packets that do not match are taken from the queue and lost, so a test must wait for
        // messages in the order they arrive. After a match the queue is still emptied, but match
        // is not called again.
        bool seen = false;
        PumpUntil({&server}, [&] {
            fake.Update();
            NetworkPacket packet;
            while (fake.Receive(packet))
                seen = seen || match(packet);
            return seen;
        });
        return seen;
    }
    // A failed ASSERT marks the test as failed and leaves this helper, not the test that called
    // it.
    void Send(const NetworkBitStream& stream)
    {
        ASSERT_TRUE(fake.Send(stream, kReliableOrdered, server->GetOwnAddress()));
    }
    // Builds what the proxy would send for a client: 135, the client's address, then the inner
    // message in whole bytes. A departure of clientC is thus 135, the address with port 50123, and
    // 19.
    static NetworkBitStream Relayed(const SystemAddress& client, const NetworkBitStream& inner)
    {
        NetworkBitStream stream;
        stream.WriteByte(135);
        WriteRelayedAddress(stream, client);
        stream.WriteBytes(inner.GetBytes().data(), inner.GetBytes().size());
        return stream;
    }

    NetworkPeer fake;
    SystemAddress fakeAddress;
    NetSide server;
    // The fixture opens no socket on this port. The address serves as the client's name in relay
    // heads, and answers to it go to the fake.
    const SystemAddress clientC = LoopbackAddress(50123);
};

TEST_F(NetworkProxyHandlingTest, RelayedMessagesAreDispatchedByTheirInnerIdentifier)
{
    // Admission through the relay: the answer goes to the proxy behind the 134 head.
    NetworkBitStream request;
    request.WriteByte(131);
    request.WriteInt32(1);
    request.WriteInt32(1);
    Send(Relayed(clientC, request));
    ASSERT_TRUE(WaitFor([&](const NetworkPacket& p) {
        NetworkBitStream head(p.data.data(), p.data.size());
        SystemAddress to;
        uint8_t id = 0, inner = 0;
        // The fields are read in the order they were written, and the chain stops at the first
        // that is missing or different. Short or unrelated packets therefore count as no match.
        return head.ReadByte(id) && id == 134 && ReadRelayedAddress(head, to) && to == clientC &&
               head.ReadByte(inner) && inner == 129;
    }));
    ASSERT_EQ(server->GetPlayerCount(), 1);
    EXPECT_TRUE(server->GetPlayers()[0].throughProxy);

    // [135, C, 27, time, 127, ...] is the relayed client's state update with its timestamp.
    const NetworkViewID own = NetworkViewID::Allocated(server->GetViewIDAllocator().FindOwner(
                                                           NetworkViewID::Allocated(101)) == 1
                                                           ? 101
                                                           : 0);
    // State is accepted for a view from its owner, so the ID must belong to player 1, the client
    // just admitted. The test stops here if the chosen ID does not.
    ASSERT_EQ(server->GetViewIDOwner(own), 1);
    NetworkView& view = server.MakeView("Relayed", 2, own);
    {
        LogCapture log;
        Send(Relayed(clientC, netfixtures::TransformStateMessage(own, 5000, Vector3f(3, 2, 1), Quaternionf(0, 0, 0, 1),
                                                                 Vector3f(1, 1, 1), false)));
        ASSERT_TRUE(PumpUntil({&server}, [&] { return TransformOf(view).GetLocalPosition() == Vector3f(3, 2, 1); }));
        EXPECT_EQ(CountExact(log, "State update from client " + clientC.ToString() + ", through proxy"), 1);
    }

    // One inner message and the log line it must cause. 200 is an unknown identifier, 27 is cut
    // off inside its timestamp, 11 is a call that fails in the call decoder, and 131 has one byte
    // where the request above has eight.
    struct Case
    {
        std::vector<uint8_t> inner;
        std::string expected;
    };
    const std::string proxyText = fakeAddress.ToString();
    const std::vector<Case> cases = {
        {{200, 1}, "Unhandled relayed message 200 from " + proxyText},
        {{27, 0, 0, 0}, "Dropped a malformed relayed message from " + proxyText},
        {{11, 0}, "Error receiving proxy RPC: Malformed remote call packet"},
        {{131, 0}, "Dropped a malformed relayed message from " + proxyText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // A new capture for each case: the second and fourth expect the same text, so a shared log
        // would hold the line already.
        LogCapture log;
        NetworkBitStream inner;
        inner.WriteBytes(c.inner.data(), c.inner.size());
        Send(Relayed(clientC, inner));
        ASSERT_TRUE(PumpUntil({&server}, [&] { return CountExact(log, c.expected) == 1; }));
    }
    {
        LogCapture log;
        // Here the relay head itself is short: one byte follows 135 where the address should be,
        // so no inner message is reached.
        NetworkBitStream shortHead;
        shortHead.WriteByte(135);
        shortHead.WriteByte(0);
        Send(shortHead);
        ASSERT_TRUE(PumpUntil({&server}, [&] { return CountExact(log, "Dropped a malformed relayed message from " +
                                                                          proxyText) == 1; }));
    }

    // The relayed departure removes the player.
    NetworkBitStream gone;
    gone.WriteByte(19);
    Send(Relayed(clientC, gone));
    ASSERT_TRUE(PumpUntil({&server}, [&] { return server->GetPlayerCount() == 0; }));
    // Events were last cleared in SetUp, so this count covers the whole test, including the
    // malformed messages before the departure.
    EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnPlayerDisconnected", 1), 1);
}

TEST_F(NetworkProxyHandlingTest, OnlyTheProxySpeaksForProxiedClientsAndReservesThePort)
{
    NetworkPeer other;
    ASSERT_TRUE(other.Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(other.Connect("127.0.0.1", server->GetOwnPort(), ""));
    // What the server sends to this peer is read and dropped; the loop needs the connection to be
    // up and nothing more.
    ASSERT_TRUE(PumpUntil({&server}, [&] {
        other.Update();
        NetworkPacket packet;
        while (other.Receive(packet))
        {
        }
        return other.IsConnected(server->GetOwnAddress());
    }));
    const std::string otherText = LoopbackAddress(other.GetBoundPort()).ToString();
    LogCapture log;
    // The same bytes admitted clientC in the test above. The one difference is the system that
    // sends them.
    NetworkBitStream request;
    request.WriteByte(131);
    request.WriteInt32(1);
    request.WriteInt32(1);
    ASSERT_TRUE(other.Send(Relayed(clientC, request), kReliableOrdered, server->GetOwnAddress()));
    NetworkBitStream port;
    port.WriteByte(136);
    port.WriteInt32(1);
    port.WriteUInt16(999);
    ASSERT_TRUE(other.Send(port, kReliableOrdered, server->GetOwnAddress()));
    // Both refusals must be in the log before the checks below. A player count and port of 0 would
    // otherwise hold simply because nothing had been handled yet.
    ASSERT_TRUE(PumpUntil({&server}, [&] {
        return CountExact(log, "Unhandled message 135 from " + otherText) == 1 &&
               CountExact(log, "Unhandled message 136 from " + otherText) == 1;
    }));
    EXPECT_EQ(server->GetPlayerCount(), 0);
    EXPECT_EQ(server->GetRelayPort(), 0);

    // The proxy's own answer reserves the port; port 0 reports the failure and keeps it.
    port.Reset();
    port.WriteByte(136);
    port.WriteInt32(3);
    port.WriteUInt16(41000);
    Send(port);
    ASSERT_TRUE(PumpUntil({&server}, [&] { return server->GetRelayPort() == 41000; }));
    // Checked before the next answer goes out, since that one carries version 3 as well.
    EXPECT_EQ(CountExact(log, "Proxy version 3"), 1);
    port.Reset();
    port.WriteByte(136);
    port.WriteInt32(3);
    port.WriteUInt16(0);
    Send(port);
    // The port is expected to stay 41000, so only the event with -1 can show that the second
    // answer was handled.
    ASSERT_TRUE(PumpUntil({&server},
                          [&] { return NetworkEventRecorder::Count(server.get(), "OnServerInitialized", -1) == 1; }));
    EXPECT_EQ(server->GetRelayPort(), 41000);
    EXPECT_EQ(NetworkEventRecorder::Count(server.get(), "OnServerInitialized", -2), 1);
    other.Shutdown();
}
} // namespace
