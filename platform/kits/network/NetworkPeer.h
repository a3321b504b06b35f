// `NetworkPeer`: the networking kit's peer over one IPv4 UDP socket. A peer accepts incoming
// connections (up to its maximum) and makes outgoing ones; sends go to one connected system as
// unreliable sequenced, reliable or reliable ordered messages; received messages and connection
// events come out of `Receive` as packets whose first byte is the identifier.
//
// Events (one-byte packets from the system concerned): 14 our connection was accepted, 15 a
// connect gave up after 12 attempts 500 ms apart, 17 a new incoming connection, 18 the remote
// system has no free incoming connections, 19 the remote system closed the connection, 23 the
// remote system refused our password, 20 the connection was lost (a reliable message stayed
// unacknowledged for 10 s), 28 a pinged system answered.
//
// Remote calls: a name registered with a callback runs when a call packet for it arrives. A call
// packet is an ordinary message: identifier 11, a flags byte (bit 0: a timestamp follows), the
// sender's clock in milliseconds as u64 when flagged, the name as a bit-stream string padded with
// zero bits to a whole byte, the parameter bit count as u32, then the parameter bytes.
//
// Wire format (every datagram starts with its kind byte; numbers big-endian):
//   1 data        reliability u8, sequence u32, order index u32, then the message bytes
//   2 ack         sequence u32, one or more (reliable and reliable ordered data; what one read
//                 pass took from a system is acknowledged together)
//   3 connect     (asks for a challenge)
//   4 challenge   16 random bytes
//   5 proof       the 32-byte HMAC-SHA256 of the challenge keyed with the password
//   6 accepted
//   7 refused     reason u8 (18 or 23)
//   8 disconnect  the connection is closed; answered by 13 (also when already closed)
//   9 ping        the pinger's clock u64 (needs no connection)
//   10 pong       the echoed clock u64; becomes the event 28 {28, echoed clock u64} at the pinger
//   11 link ping  the pinger's clock u64, to a connected system (occasional pings)
//   12 link pong  the echoed clock u64; sets the connection's last and average round trip
//   13 disconnect ack
// The password never travels: both ends prove it over the challenge. Reliable data is resent
// every 100 ms until acknowledged and delivered once; reliable ordered data is delivered in send
// order; unreliable sequenced data older than the newest received is dropped. A datagram that
// does not parse is dropped.
//
// Plugins (`NetworkPeerPlugin`) attached to a peer see every packet before `Receive` hands it out.
//
// There is no thread of its own: `Update` (and `Receive`) reads the socket without blocking and runs the resends
// and the connect attempts; `WaitForTraffic` blocks until a datagram arrives. One owner thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class NetworkBitStream;
class NetworkPeerPlugin;

// An IPv4 address (network byte order) and port; all ones is unassigned.
struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;

    bool IsUnassigned() const { return binaryAddress == 0xFFFFFFFFu && port == 0xFFFF; }
    // Dotted decimal, with ":port" when asked.
    std::string ToString(bool withPort = true) const;
    // Dotted text or a host name (resolved); false leaves the address as it was.
    bool SetHost(const char* host);

    friend bool operator==(const SystemAddress&, const SystemAddress&) = default;
    friend bool operator<(const SystemAddress& a, const SystemAddress& b)
    {
        return a.binaryAddress != b.binaryAddress ? a.binaryAddress < b.binaryAddress : a.port < b.port;
    }
};

enum PacketReliability : uint8_t
{
    kUnreliableSequenced = 1,
    kReliable = 2,
    kReliableOrdered = 3,
};

// Event identifiers.
enum NetworkPeerEvent : uint8_t
{
    kEventConnectionAccepted = 14,
    kEventConnectionFailed = 15,
    kEventNewIncomingConnection = 17,
    kEventNoFreeIncomingConnections = 18,
    kEventDisconnection = 19,
    kEventConnectionLost = 20,
    kEventInvalidPassword = 23,
    kEventPong = 28,
};

// A system's kit GUID: its IPv4 address and port in one number (the stand-in has no other identity);
// as text in decimal.
uint64_t SystemGUID(const SystemAddress& address);
std::string GUIDToString(uint64_t guid);

struct NetworkPacket
{
    SystemAddress sender;
    std::vector<uint8_t> data;
};

constexpr uint8_t kRemoteCallPacket = 11;

// The relay proxy (ours, in the master server program) carries messages between a server and the
// clients that reach it through the proxy. A relayed address travels as the IPv4 part with every
// bit inverted (u32) and the port (u16). The server wraps what it sends to a proxied client as
// {134, the client's relayed address, the whole message}; the proxy wraps what a proxied client
// sends as {135, the client's relayed address, the whole message}.
constexpr uint8_t kRelayToClient = 134;
constexpr uint8_t kRelayedFromClient = 135;
void WriteRelayedAddress(NetworkBitStream& stream, const SystemAddress& address);
bool ReadRelayedAddress(NetworkBitStream& stream, SystemAddress& address);
// Bytes of the relay head {identifier, relayed address}.
constexpr size_t kRelayHeadBytes = 7;

// What a remote call's callback receives.
struct RemoteCallRecord
{
    const uint8_t* parameters = nullptr;
    size_t bitCount = 0;
    SystemAddress sender;
    uint64_t timestampMS = 0;
    std::string name;
};

class NetworkPeer
{
public:
    static constexpr size_t kMaxPasswordLength = 255;
    static constexpr int kConnectAttempts = 12;
    static constexpr uint64_t kConnectIntervalMS = 500;
    static constexpr uint64_t kResendIntervalMS = 100;
    static constexpr uint64_t kOccasionalPingMS = 1000;
    static constexpr size_t kPingHistory = 5;

    NetworkPeer();
    ~NetworkPeer();
    NetworkPeer(const NetworkPeer&) = delete;
    NetworkPeer& operator=(const NetworkPeer&) = delete;

    // Binds the socket (port 0: an ephemeral one; host null: any address). False when it cannot.
    bool Startup(int maxConnections, uint16_t port, const char* host = nullptr);
    // Tells connected systems, then closes the socket and forgets every connection. With a block
    // time the peer first waits, up to that many milliseconds, until every connected system has
    // acknowledged what was sent to it and then the disconnect notice (resending both meanwhile);
    // without one it closes at once. Datagrams arriving meanwhile are not handed out.
    void Shutdown(uint32_t blockMS = 0);
    bool IsActive() const { return m_Socket >= 0; }
    uint16_t GetBoundPort() const { return m_BoundPort; }
    // The own internal address: the bound host with the bound port, loopback for a socket bound to
    // any address; unassigned while not active.
    SystemAddress GetInternalAddress() const;

    // False (and nothing changes) above `kMaxPasswordLength` bytes.
    bool SetIncomingPassword(const std::string& password);
    const std::string& GetIncomingPassword() const { return m_IncomingPassword; }

    // Starts the attempts; the outcome arrives as an event. False when the host does not resolve,
    // the password is too long or the peer is not active.
    bool Connect(const char* host, uint16_t port, const std::string& password);
    int GetConnectionCount() const;
    // Reliable messages sent and not yet acknowledged, over every connection.
    size_t GetUnacknowledgedCount() const;
    bool IsConnected(const SystemAddress& address) const;
    // Forgets the connection; with notification the remote system gets a disconnect.
    void CloseConnection(const SystemAddress& address, bool notify);

    // False when the target is not connected.
    bool Send(const NetworkBitStream& stream, PacketReliability reliability, const SystemAddress& target);
    bool Send(const uint8_t* bytes, size_t length, PacketReliability reliability, const SystemAddress& target);
    using RemoteCallback = std::function<void(const RemoteCallRecord&)>;
    void RegisterRemoteCall(const std::string& name, RemoteCallback callback);
    // Sends a call packet reliably ordered; false when the target is not connected.
    bool CallRemote(const std::string& name, const NetworkBitStream& parameters, const SystemAddress& target,
                    bool withTimestamp);
    // The same with the given timestamp (a relayed call keeps its sender's time).
    bool CallRemoteAt(const std::string& name, const NetworkBitStream& parameters, const SystemAddress& target,
                      uint64_t timestampMS);
    // A call for `destination`, a client that reaches this peer through the relay proxy: the call
    // packet goes to the proxy behind the relay head {134, destination}. A timestamp of 0 sends none.
    bool CallRemoteThroughRelay(const std::string& name, const NetworkBitStream& parameters, const SystemAddress& proxy,
                                const SystemAddress& destination, uint64_t timestampMS);
    // Runs a call packet: "" when the call ran, else why not.
    std::string RunRemoteCallPacket(const uint8_t* bytes, size_t length, const SystemAddress& sender);

    // An unconnected ping of a system: an active peer there answers, which arrives as the event 28.
    // False when the peer is not active or the host does not resolve.
    bool Ping(const char* host, uint16_t port);

    // Occasional pings: while on, every connected system is pinged once per interval and its round
    // trip measured (no event reaches the caller). Off at start.
    void SetOccasionalPing(bool on, uint64_t intervalMS = kOccasionalPingMS);
    bool IsOccasionalPing() const { return m_OccasionalPingMS != 0; }
    // Round trip times in ms of a connected system: the last one, and the average of the last
    // `kPingHistory`; -1 before its first answer or when not connected.
    int GetLastPing(const SystemAddress& address) const;
    int GetAveragePing(const SystemAddress& address) const;

    // Plugins: attaching one that is attached elsewhere moves it; attaching twice changes nothing;
    // detaching one that is not attached here changes nothing.
    void AttachPlugin(NetworkPeerPlugin& plugin);
    void DetachPlugin(NetworkPeerPlugin& plugin);

    // Reads what arrived and runs the resends, connect attempts and pings; packets stay queued.
    void Update();
    // The next packet (`Update` runs first when none is queued), once the plugins passed it on.
    // Without `returnRemoteCalls` call packets are run (and dropped, whatever the outcome) instead
    // of handed out.
    bool Receive(NetworkPacket& packet, bool returnRemoteCalls = true);
    // Blocks until a datagram is waiting or the time passed; whether one is waiting.
    bool WaitForTraffic(int timeoutMS) const;

    // The peer's time: its clock in milliseconds (`GetNetworkTimeMS` unless set), which times the
    // connect attempts, resends, pings and the shutdown's block time, and what the shutdown waits
    // on between two reads of the socket (`WaitForTraffic` unless set). An empty one: the default.
    using Clock = std::function<uint64_t()>;
    using TrafficWait = std::function<void(int timeoutMS)>;
    void SetTime(Clock clock, TrafficWait wait);

private:
    struct Connection;
    struct Outgoing;

    void HandleDatagram(const SystemAddress& from, const uint8_t* bytes, size_t length);
    void ReadSocket();
    void HandleAck(Connection& connection, const uint8_t* bytes, size_t length);
    void FlushAcks();
    bool PassPlugins(NetworkPacket& packet);
    void Linger(uint32_t blockMS);
    void HandleData(Connection& connection, const SystemAddress& from, const uint8_t* bytes, size_t length);
    void SendRaw(const SystemAddress& to, const uint8_t* bytes, size_t length) const;
    void SendKind(const SystemAddress& to, uint8_t kind) const;
    void PushEvent(const SystemAddress& from, uint8_t event);
    Connection* Find(const SystemAddress& address);
    const Connection* Find(const SystemAddress& address) const;
    uint64_t Now() const;

    int m_Socket = -1;
    uint16_t m_BoundPort = 0;
    uint32_t m_BoundHost = 0;
    int m_MaxConnections = 0;
    std::string m_IncomingPassword;
    uint64_t m_OccasionalPingMS = 0;
    std::map<SystemAddress, std::unique_ptr<Connection>> m_Connections;
    std::deque<NetworkPacket> m_Received;
    std::map<std::string, RemoteCallback> m_RemoteCalls;
    std::vector<NetworkPeerPlugin*> m_Plugins;
    // Reliable sequences read and not yet acknowledged, with their senders.
    std::vector<std::pair<SystemAddress, uint32_t>> m_PendingAcks;
    bool m_ShuttingDown = false;
    Clock m_Clock;
    TrafficWait m_TrafficWait;
};
