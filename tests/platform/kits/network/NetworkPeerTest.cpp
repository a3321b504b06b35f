// The peer over loopback: a server and two clients in one process; connect with and without the
// password, the refusals, reliable ordered delivery of many messages, sequenced drops, disconnect
// notification and the shutdown's block time, hostile datagrams that must change nothing, and the
// plugins (attach, detach, consumed and rewritten packets, either side destroyed first).
#include "platform/kits/network/NatPunchthroughClient.h"
#include "platform/kits/network/NatTypeDetectionClient.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NetworkDatabaseClient.h"
#include "platform/kits/network/NetworkClock.h"
#include "platform/kits/network/NetworkPeer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Pumps every peer, waiting on traffic, until `peer` hands out a packet or 8 s passed.
bool NextPacket(NetworkPeer& peer, std::vector<NetworkPeer*> others, NetworkPacket& packet)
{
    const uint64_t deadline = GetNetworkTimeMS() + 8000;
    while (GetNetworkTimeMS() < deadline)
    {
        if (peer.Receive(packet))
            return true;
        for (NetworkPeer* other : others)
            other->Update();
        peer.WaitForTraffic(20);
    }
    return false;
}

SystemAddress Loopback(uint16_t port)
{
    SystemAddress address;
    address.SetHost("127.0.0.1");
    address.port = port;
    return address;
}

struct Loop
{
    NetworkPeer server, first, second;

    Loop()
    {
        EXPECT_TRUE(server.Startup(2, 0, "127.0.0.1"));
        EXPECT_TRUE(first.Startup(1, 0, "127.0.0.1"));
        EXPECT_TRUE(second.Startup(1, 0, "127.0.0.1"));
    }

    // Connects a client; the two events it must see, or false.
    bool Join(NetworkPeer& client, const std::string& password)
    {
        if (!client.Connect("127.0.0.1", server.GetBoundPort(), password))
            return false;
        NetworkPacket packet;
        if (!NextPacket(client, {&server}, packet) || packet.data != std::vector<uint8_t>{kEventConnectionAccepted})
            return false;
        return NextPacket(server, {}, packet) && packet.data == std::vector<uint8_t>{kEventNewIncomingConnection} &&
               packet.sender == Loopback(client.GetBoundPort());
    }
};
} // namespace

TEST(NetworkPeerTest, AddressesParseAndPrint)
{
    SystemAddress address;
    EXPECT_TRUE(address.IsUnassigned());
    EXPECT_TRUE(address.SetHost("10.1.2.3"));
    address.port = 25000;
    EXPECT_EQ(address.ToString(), "10.1.2.3:25000");
    EXPECT_EQ(address.ToString(false), "10.1.2.3");
    EXPECT_TRUE(address.SetHost("127.0.0.1"));
    EXPECT_EQ(address.ToString(false), "127.0.0.1");
    EXPECT_FALSE(address.SetHost(""));
    EXPECT_EQ(address.ToString(false), "127.0.0.1") << "unchanged";
}

TEST(NetworkPeerTest, PasswordsAreProvedAndRefusedAndTheServerFillsUp)
{
    Loop loop;
    EXPECT_FALSE(loop.server.SetIncomingPassword(std::string(256, 'p')));
    ASSERT_TRUE(loop.server.SetIncomingPassword("secret"));
    EXPECT_FALSE(loop.first.Connect("127.0.0.1", loop.server.GetBoundPort(), std::string(256, 'p')));

    ASSERT_TRUE(loop.first.Connect("127.0.0.1", loop.server.GetBoundPort(), "wrong"));
    NetworkPacket packet;
    ASSERT_TRUE(NextPacket(loop.first, {&loop.server}, packet));
    EXPECT_EQ(packet.data, std::vector<uint8_t>{kEventInvalidPassword});
    EXPECT_EQ(loop.server.GetConnectionCount(), 0);
    EXPECT_EQ(loop.first.GetConnectionCount(), 0);

    ASSERT_TRUE(loop.Join(loop.first, "secret"));
    ASSERT_TRUE(loop.Join(loop.second, "secret"));
    EXPECT_EQ(loop.server.GetConnectionCount(), 2);

    // A third client finds no free slot.
    NetworkPeer third;
    ASSERT_TRUE(third.Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(third.Connect("127.0.0.1", loop.server.GetBoundPort(), "secret"));
    ASSERT_TRUE(NextPacket(third, {&loop.server}, packet));
    EXPECT_EQ(packet.data, std::vector<uint8_t>{kEventNoFreeIncomingConnections});

    // Closing with notification reaches the server, which frees the slot.
    loop.first.CloseConnection(Loopback(loop.server.GetBoundPort()), true);
    ASSERT_TRUE(NextPacket(loop.server, {}, packet));
    EXPECT_EQ(packet.data, std::vector<uint8_t>{kEventDisconnection});
    EXPECT_EQ(packet.sender, Loopback(loop.first.GetBoundPort()));
    EXPECT_EQ(loop.server.GetConnectionCount(), 1);
}

TEST(NetworkPeerTest, ReliableOrderedMessagesArriveOnceInOrderAndUnknownSendersAreIgnored)
{
    Loop loop;
    ASSERT_TRUE(loop.Join(loop.first, ""));
    const SystemAddress server = Loopback(loop.server.GetBoundPort());
    EXPECT_FALSE(loop.first.Send(reinterpret_cast<const uint8_t*>("x"), 1, kReliable, Loopback(1)))
        << "not connected";
    constexpr int kCount = 500;
    for (int i = 0; i < kCount; ++i)
    {
        NetworkBitStream stream;
        stream.WriteByte(200);
        stream.WriteUInt32(uint32_t(i));
        ASSERT_TRUE(loop.first.Send(stream, kReliableOrdered, server));
    }
    for (int i = 0; i < kCount; ++i)
    {
        NetworkPacket packet;
        ASSERT_TRUE(NextPacket(loop.server, {&loop.first}, packet)) << i;
        NetworkBitStream in(packet.data.data(), packet.data.size());
        uint8_t id = 0;
        uint32_t value = 0;
        ASSERT_TRUE(in.ReadByte(id) && in.ReadUInt32(value));
        ASSERT_EQ(value, uint32_t(i));
    }
    // The server acknowledged them, several to a datagram: nothing waits for a resend (the
    // deadline a guard against a hang).
    const uint64_t deadline = GetNetworkTimeMS() + 8000;
    while (loop.first.GetUnacknowledgedCount() != 0 && GetNetworkTimeMS() < deadline)
    {
        loop.server.Update();
        loop.first.WaitForTraffic(5);
        loop.first.Update();
    }
    EXPECT_EQ(loop.first.GetUnacknowledgedCount(), 0u);

    // Data, proofs and acknowledgements from a socket that never connected change nothing.
    const int raw = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    ASSERT_GE(raw, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(loop.server.GetBoundPort());
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const std::vector<std::vector<uint8_t>> hostile = {
        {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 200}, {5, 1, 2, 3}, {2, 0, 0, 0, 1}, {2, 0, 0, 0, 1, 0}, {6}, {8}, {99}, {1}};
    for (const auto& datagram : hostile)
        sendto(raw, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    close(raw);
    // A marker from the client after them: the server hands out the marker only.
    const uint8_t marker[] = {201};
    ASSERT_TRUE(loop.first.Send(marker, 1, kReliable, server));
    NetworkPacket packet;
    ASSERT_TRUE(NextPacket(loop.server, {&loop.first}, packet));
    EXPECT_EQ(packet.data, std::vector<uint8_t>{201});
    EXPECT_EQ(loop.server.GetConnectionCount(), 1);
}

TEST(NetworkPeerTest, AConnectWithoutAnswerGivesUpAfterTwelveAttempts)
{
    // A bound socket that never answers, and counts what arrives.
    const int silent = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<const sockaddr*>(&bound), sizeof(bound)), 0);
    socklen_t length = sizeof(bound);
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&bound), &length), 0);
    const auto attemptsArrived = [&] {
        int count = 0;
        uint8_t datagram[64];
        while (recv(silent, datagram, sizeof(datagram), 0) > 0)
            count += datagram[0] == 3 ? 1 : 0;
        return count;
    };

    // The peer's clock moves only here, 10 ms an update.
    uint64_t now = 1000;
    NetworkPeer client;
    client.SetTime([&] { return now; }, nullptr);
    ASSERT_TRUE(client.Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(client.Connect("127.0.0.1", ntohs(bound.sin_port), ""));
    const uint64_t start = now;
    int attempts = 0;
    NetworkPacket packet;
    bool failed = false;
    while (!failed && now - start <= 20 * NetworkPeer::kConnectIntervalMS)
    {
        // A datagram sent over loopback is in the socket once the send returns.
        attempts += attemptsArrived();
        failed = client.Receive(packet);
        if (!failed)
            now += 10;
    }
    ASSERT_TRUE(failed);
    EXPECT_EQ(packet.data, std::vector<uint8_t>{kEventConnectionFailed});
    EXPECT_EQ(attempts, NetworkPeer::kConnectAttempts);
    EXPECT_EQ(now - start, NetworkPeer::kConnectAttempts * NetworkPeer::kConnectIntervalMS)
        << "the last attempt's interval passed, no more";
    close(silent);
}

TEST(NetworkPeerTest, RemoteCallsRunByNameWithTheirParametersAndBadPacketsAreRefused)
{
    Loop loop;
    ASSERT_TRUE(loop.Join(loop.first, ""));
    std::vector<RemoteCallRecord> calls;
    std::vector<uint32_t> values;
    loop.server.RegisterRemoteCall("Move", [&](const RemoteCallRecord& record) {
        calls.push_back(record);
        NetworkBitStream in(record.parameters, (record.bitCount + 7) / 8);
        uint32_t value = 0;
        in.ReadUInt32(value);
        values.push_back(value);
    });
    NetworkBitStream parameters;
    parameters.WriteUInt32(77);
    parameters.WriteBit(true);
    const SystemAddress server = Loopback(loop.server.GetBoundPort());
    ASSERT_TRUE(loop.first.CallRemote("Move", parameters, server, true));
    ASSERT_TRUE(loop.first.CallRemote("Jump", parameters, server, false));
    const uint8_t marker[] = {201};
    ASSERT_TRUE(loop.first.Send(marker, 1, kReliableOrdered, server));

    // Run by the receive that runs calls: only the marker comes out.
    NetworkPacket packet;
    const uint64_t deadline = GetNetworkTimeMS() + 8000;
    bool got = false;
    while (!got && GetNetworkTimeMS() < deadline)
    {
        got = loop.server.Receive(packet, false);
        loop.first.Update();
        if (!got)
            loop.server.WaitForTraffic(20);
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(packet.data, std::vector<uint8_t>{201});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Move");
    EXPECT_EQ(calls[0].bitCount, 33u);
    EXPECT_EQ(calls[0].sender, Loopback(loop.first.GetBoundPort()));
    EXPECT_EQ(values, std::vector<uint32_t>{77});

    // Unregistered names and packets whose counts pass their end run nothing.
    NetworkBitStream unknown;
    unknown.WriteByte(kRemoteCallPacket);
    unknown.WriteByte(0);
    unknown.WriteString("Jump");
    unknown.AlignWriteToByte();
    unknown.WriteUInt32(0);
    EXPECT_EQ(loop.server.RunRemoteCallPacket(unknown.GetBytes().data(), unknown.GetBytes().size(), server),
              "Remote call Jump is not registered");
    NetworkBitStream overlong;
    overlong.WriteByte(kRemoteCallPacket);
    overlong.WriteByte(0);
    overlong.WriteString("Move");
    overlong.AlignWriteToByte();
    overlong.WriteUInt32(9);
    overlong.WriteByte(1);
    const std::vector<uint8_t> truncated = {kRemoteCallPacket, 1, 0, 0};
    EXPECT_EQ(loop.server.RunRemoteCallPacket(overlong.GetBytes().data(), overlong.GetBytes().size(), server),
              "Malformed remote call packet");
    EXPECT_EQ(loop.server.RunRemoteCallPacket(truncated.data(), truncated.size(), server),
              "Malformed remote call packet");
    EXPECT_EQ(calls.size(), 1u);
}

TEST(NetworkPeerTest, OccasionalPingsMeasureTheRoundTripOfConnectedSystemsOnly)
{
    Loop loop;
    ASSERT_TRUE(loop.Join(loop.first, ""));
    const SystemAddress first = Loopback(loop.first.GetBoundPort());
    const SystemAddress server = Loopback(loop.server.GetBoundPort());
    EXPECT_FALSE(loop.server.IsOccasionalPing());
    EXPECT_EQ(loop.server.GetLastPing(first), -1);

    loop.server.SetOccasionalPing(true, 5);
    const uint64_t deadline = GetNetworkTimeMS() + 8000;
    NetworkPacket packet;
    bool handedOut = false;
    while (loop.server.GetAveragePing(first) < 0 && GetNetworkTimeMS() < deadline)
    {
        loop.first.Update();
        handedOut = handedOut || loop.first.Receive(packet) || loop.server.Receive(packet);
        loop.server.WaitForTraffic(10);
    }
    ASSERT_GE(loop.server.GetLastPing(first), 0);
    EXPECT_LT(loop.server.GetAveragePing(first), 8000);
    EXPECT_FALSE(handedOut) << "pings of connected systems reach no caller";
    EXPECT_EQ(loop.first.GetLastPing(server), -1) << "the client's pings are off";
    EXPECT_EQ(loop.server.GetLastPing(Loopback(loop.second.GetBoundPort())), -1) << "not connected";

    // Gone with the connection.
    loop.server.CloseConnection(first, true);
    EXPECT_EQ(loop.server.GetAveragePing(first), -1);
}

namespace
{
// Sends `count` reliable ordered messages {200, i u32} from `from` to `to`.
void SendNumbered(NetworkPeer& from, const SystemAddress& to, int count)
{
    for (int i = 0; i < count; ++i)
    {
        NetworkBitStream stream;
        stream.WriteByte(200);
        stream.WriteUInt32(uint32_t(i));
        ASSERT_TRUE(from.Send(stream, kReliableOrdered, to));
    }
}

// What `peer` hands out until the disconnection event (or 8 s): the numbers of the messages,
// and whether the event came.
bool ReceiveUntilDisconnection(NetworkPeer& peer, std::vector<uint32_t>& numbers)
{
    NetworkPacket packet;
    while (NextPacket(peer, {}, packet))
    {
        if (packet.data == std::vector<uint8_t>{kEventDisconnection})
            return true;
        NetworkBitStream in(packet.data.data(), packet.data.size());
        uint8_t id = 0;
        uint32_t value = 0;
        if (in.ReadByte(id) && in.ReadUInt32(value))
            numbers.push_back(value);
    }
    return false;
}
} // namespace

namespace
{
// The peers' clock, which moves only when a shutdown waits: by the time it waits (`stepping`), or
// not at all, so that a shutdown waiting for answers ends on the answers alone. Standing still it
// waits on the socket for real; after a real minute it steps again, a guard against a hang.
struct ShutdownTime
{
    std::atomic<uint64_t> now{1000};
    std::atomic<int> waits{0};
    bool stepping = true;
    std::chrono::steady_clock::time_point standingSince = std::chrono::steady_clock::now();

    void Drive(NetworkPeer& peer)
    {
        peer.SetTime([this] { return now.load(); },
                     [this, &peer](int ms) {
                         ++waits;
                         if (stepping || std::chrono::steady_clock::now() - standingSince > std::chrono::minutes(1))
                             now += uint64_t(ms);
                         else
                             peer.WaitForTraffic(ms);
                     });
    }
};
} // namespace

TEST(NetworkPeerTest, AShutdownWaitsUpToItsBlockTimeForTheDataAndTheNoticeToBeAcknowledged)
{
    constexpr int kCount = 50;
    std::vector<uint32_t> expected(kCount);
    for (int i = 0; i < kCount; ++i)
        expected[size_t(i)] = uint32_t(i);

    // The server answers from a thread of its own: the shutdown ends as soon as all is
    // acknowledged, its clock not moved at all.
    {
        Loop loop;
        ASSERT_TRUE(loop.Join(loop.first, ""));
        SendNumbered(loop.first, Loopback(loop.server.GetBoundPort()), kCount);
        std::vector<uint32_t> numbers;
        bool disconnected = false;
        std::thread answering([&] { disconnected = ReceiveUntilDisconnection(loop.server, numbers); });
        ShutdownTime time;
        time.stepping = false;
        time.Drive(loop.first);
        loop.first.Shutdown(5000);
        answering.join();
        EXPECT_EQ(time.now.load(), 1000u) << "acknowledged, not timed out";
        EXPECT_TRUE(disconnected);
        EXPECT_EQ(numbers, expected) << "every message, in order, before the notice";
        EXPECT_EQ(loop.server.GetConnectionCount(), 0);
    }
    // Nobody answers: the whole block time passes, then the peer closes; the late reader still gets
    // everything and the notice.
    {
        Loop loop;
        ASSERT_TRUE(loop.Join(loop.first, ""));
        SendNumbered(loop.first, Loopback(loop.server.GetBoundPort()), kCount);
        ShutdownTime time;
        time.Drive(loop.first);
        loop.first.Shutdown(300);
        EXPECT_EQ(time.now.load(), 1300u) << "the block time, no more";
        EXPECT_EQ(time.waits.load(), 30) << "waits of 10 ms between reads";
        EXPECT_FALSE(loop.first.IsActive());
        std::vector<uint32_t> numbers;
        EXPECT_TRUE(ReceiveUntilDisconnection(loop.server, numbers));
        EXPECT_EQ(numbers, expected);
    }
    // Both ends shut down at once: each takes the other's notice as the end, neither waits it out.
    {
        Loop loop;
        ASSERT_TRUE(loop.Join(loop.first, ""));
        ShutdownTime time;
        time.stepping = false;
        time.Drive(loop.first);
        time.Drive(loop.server);
        std::thread other([&] { loop.server.Shutdown(5000); });
        loop.first.Shutdown(5000);
        other.join();
        EXPECT_EQ(time.now.load(), 1000u);
    }
    // No block time: closed at once, the notice sent once.
    {
        Loop loop;
        ASSERT_TRUE(loop.Join(loop.first, ""));
        SendNumbered(loop.first, Loopback(loop.server.GetBoundPort()), kCount);
        ShutdownTime time;
        time.Drive(loop.first);
        loop.first.Shutdown(0);
        EXPECT_EQ(time.waits.load(), 0);
        std::vector<uint32_t> numbers;
        EXPECT_TRUE(ReceiveUntilDisconnection(loop.server, numbers));
    }
}

namespace
{
// Records what it sees and consumes the identifiers it is told to.
class RecordingPlugin : public NetworkPeerPlugin
{
public:
    explicit RecordingPlugin(std::vector<std::string>& journal, std::string name, uint8_t consumes = 0)
        : m_Journal(journal), m_Name(std::move(name)), m_Consumes(consumes)
    {
    }
    ReceiveResult OnReceive(NetworkPacket& packet) override
    {
        m_Journal.push_back(m_Name + " " + std::to_string(packet.data.empty() ? -1 : int(packet.data[0])));
        return !packet.data.empty() && packet.data[0] == m_Consumes ? kConsumed : kPassOn;
    }

protected:
    void OnAttach() override { m_Journal.push_back(m_Name + " attached"); }
    void OnDetach() override { m_Journal.push_back(m_Name + " detached"); }

private:
    std::vector<std::string>& m_Journal;
    std::string m_Name;
    uint8_t m_Consumes;
};

// Sends one reliable message {id, rest...} and returns what `to` hands out next.
std::vector<uint8_t> Exchange(NetworkPeer& from, NetworkPeer& to, std::vector<uint8_t> message)
{
    EXPECT_TRUE(from.Send(message.data(), message.size(), kReliableOrdered, Loopback(to.GetBoundPort())));
    NetworkPacket packet;
    if (!NextPacket(to, {&from}, packet))
        return {};
    return packet.data;
}
} // namespace

TEST(NetworkPeerTest, PluginsSeePacketsInAttachOrderUntilDetachedAndOutliveOrPrecedeTheirPeer)
{
    Loop loop;
    ASSERT_TRUE(loop.Join(loop.first, ""));
    std::vector<std::string> journal;
    RecordingPlugin a(journal, "a", 201), b(journal, "b");
    loop.server.AttachPlugin(a);
    loop.server.AttachPlugin(b);
    loop.server.AttachPlugin(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"a attached", "b attached"})) << "attaching twice changes nothing";
    EXPECT_EQ(a.GetPeer(), &loop.server);

    // 201 is consumed by the first plugin: the second never sees it, the caller gets the next one.
    const uint8_t consumed[] = {201};
    ASSERT_TRUE(loop.first.Send(consumed, 1, kReliableOrdered, Loopback(loop.server.GetBoundPort())));
    EXPECT_EQ(Exchange(loop.first, loop.server, {202}), std::vector<uint8_t>{202});
    EXPECT_EQ(journal, (std::vector<std::string>{"a attached", "b attached", "a 201", "a 202", "b 202"}));

    // Detached: sees nothing more, and what it consumed reaches the caller.
    journal.clear();
    loop.server.DetachPlugin(a);
    loop.server.DetachPlugin(a);
    EXPECT_FALSE(a.IsAttached());
    EXPECT_EQ(Exchange(loop.first, loop.server, {201}), std::vector<uint8_t>{201});
    EXPECT_EQ(journal, (std::vector<std::string>{"a detached", "b 201"}));

    // Attaching to another peer moves it.
    journal.clear();
    loop.first.AttachPlugin(b);
    EXPECT_EQ(b.GetPeer(), &loop.first);
    EXPECT_EQ(Exchange(loop.first, loop.server, {203}), std::vector<uint8_t>{203});
    EXPECT_EQ(journal, (std::vector<std::string>{"b detached", "b attached"}));

    // A peer destroyed with a plugin attached leaves it detached; a plugin destroyed while attached
    // leaves its peer working.
    {
        NetworkPeer shortLived;
        ASSERT_TRUE(shortLived.Startup(1, 0, "127.0.0.1"));
        shortLived.AttachPlugin(a);
    }
    EXPECT_FALSE(a.IsAttached());
    {
        std::vector<std::string> scratch;
        RecordingPlugin gone(scratch, "gone", 204);
        loop.server.AttachPlugin(gone);
    }
    EXPECT_EQ(Exchange(loop.first, loop.server, {204}), std::vector<uint8_t>{204});
}

TEST(NetworkPeerTest, TheNatClientTranslatesOnlyItsFacilitatorsResultsWhileAttached)
{
    // The client runs on `loop.server`; `loop.first` plays its facilitator, `loop.second` some other
    // connected system.
    Loop loop;
    ASSERT_TRUE(loop.Join(loop.first, ""));
    ASSERT_TRUE(loop.Join(loop.second, ""));
    NetworkPeer& host = loop.server;
    NetworkPeer& facilitator = loop.first;
    NatPunchthroughClient client;
    const SystemAddress facilitatorAddress = Loopback(facilitator.GetBoundPort());
    EXPECT_FALSE(client.OpenNAT(42, facilitatorAddress)) << "detached";

    host.AttachPlugin(client);
    ASSERT_TRUE(client.OpenNAT(0x7F0000011234ull, facilitatorAddress));
    NetworkPacket packet;
    ASSERT_TRUE(NextPacket(facilitator, {&host}, packet));
    EXPECT_EQ(packet.data, (std::vector<uint8_t>{kNatOpenRequest, 0, 0, 0x7F, 0, 0, 1, 0x12, 0x34}));

    const std::vector<uint8_t> result = {kNatFacilitatorResult, 1, 10, 0, 0, 7, 0x1F, 0x90};
    ASSERT_TRUE(facilitator.Send(result.data(), result.size(), kReliableOrdered, Loopback(host.GetBoundPort())));
    ASSERT_TRUE(NextPacket(host, {&facilitator}, packet));
    EXPECT_EQ(packet.data, (std::vector<uint8_t>{kNatPunchthroughSucceeded, 1}));
    EXPECT_EQ(packet.sender.ToString(), "10.0.0.7:8080");

    // Too short for the address, or from another system: unchanged.
    EXPECT_EQ(Exchange(facilitator, host, {kNatFacilitatorResult, 1, 10}),
              (std::vector<uint8_t>{kNatFacilitatorResult, 1, 10}));
    EXPECT_EQ(Exchange(loop.second, host, result), result);
    // Detached: the facilitator's result passes unchanged.
    host.DetachPlugin(client);
    EXPECT_EQ(Exchange(facilitator, host, result), result);
    EXPECT_FALSE(client.OpenNAT(42, facilitatorAddress));
}

TEST(NetworkPeerTest, TheTypeDetectionClientPassesOnlyTheAnswerItAskedFor)
{
    Loop loop;
    ASSERT_TRUE(loop.Join(loop.first, ""));
    NetworkPeer& tester = loop.server;
    NatTypeDetectionClient detection;
    EXPECT_FALSE(detection.DetectNATType(Loopback(tester.GetBoundPort()))) << "detached";
    loop.first.AttachPlugin(detection);
    // Nobody asked yet: consumed, the caller gets the marker after it.
    const uint8_t early[] = {kNatTypeDetectionResult, 3};
    ASSERT_TRUE(tester.Send(early, 2, kReliableOrdered, Loopback(loop.first.GetBoundPort())));
    EXPECT_EQ(Exchange(tester, loop.first, {201}), std::vector<uint8_t>{201});

    ASSERT_TRUE(detection.DetectNATType(Loopback(tester.GetBoundPort())));
    NetworkPacket packet;
    ASSERT_TRUE(NextPacket(tester, {&loop.first}, packet));
    const SystemAddress internal = loop.first.GetInternalAddress();
    EXPECT_EQ(packet.data, NatTypeDetectionClient::WriteRequest(internal));
    EXPECT_EQ(packet.data.size(), 7u);
    EXPECT_EQ(Exchange(tester, loop.first, {kNatTypeDetectionResult, 2}),
              (std::vector<uint8_t>{kNatTypeDetectionResult, 2}));
    EXPECT_FALSE(detection.IsDetecting());
    // A second answer is one nobody asked for.
    ASSERT_TRUE(tester.Send(early, 2, kReliableOrdered, Loopback(loop.first.GetBoundPort())));
    EXPECT_EQ(Exchange(tester, loop.first, {202}), std::vector<uint8_t>{202});
}

TEST(NetworkPeerTest, TheDatabaseClientSendsItsRequestsOnlyWhileAttached)
{
    Loop loop;
    ASSERT_TRUE(loop.Join(loop.first, ""));
    const SystemAddress tables = Loopback(loop.server.GetBoundPort());
    NetworkDatabaseClient client;
    DatabaseQuery query;
    query.table = "games";
    DatabaseRemoveRow remove;
    remove.table = "games";
    remove.row = 7;
    DatabaseUpdateRow update;
    update.table = "games";
    EXPECT_FALSE(client.QueryTable(query, tables));
    EXPECT_FALSE(client.UpdateRow(update, tables));
    EXPECT_FALSE(client.RemoveRow(remove, tables));
    loop.first.AttachPlugin(client);
    EXPECT_FALSE(client.QueryTable(query, Loopback(1))) << "not connected";
    ASSERT_TRUE(client.QueryTable(query, tables));
    ASSERT_TRUE(client.RemoveRow(remove, tables));
    NetworkPacket packet;
    ASSERT_TRUE(NextPacket(loop.server, {&loop.first}, packet));
    EXPECT_EQ(packet.data, WriteQuery(query));
    ASSERT_TRUE(NextPacket(loop.server, {&loop.first}, packet));
    EXPECT_EQ(packet.data, WriteRemoveRow(remove));
    // Replies reach the caller unchanged.
    const std::vector<uint8_t> table = WriteTable(DatabaseTable{});
    EXPECT_EQ(Exchange(loop.server, loop.first, table), table);
}
