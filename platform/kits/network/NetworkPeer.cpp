/*
 * Runs connections over one UDP socket: a password handshake, reliable and ordered delivery, pings
 * and remote calls. `Receive` drives it: when its queue is empty, `Update` drains the socket
 * through `HandleDatagram`, then runs the resend, timeout and ping timers. Messages and connection
 * events join one queue, `m_Received`, from which plugins see a packet first, then the remote call
 * dispatcher, then the caller. State is kept per address in `m_Connections`. No thread is started
 * here, so timers advance while the owner keeps calling.
 */
#include "platform/kits/network/NetworkPeer.h"

#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NetworkClock.h"
#include "platform/kits/network/NetworkPeerPlugin.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace
{
// First byte of a datagram, which `HandleDatagram` switches on. The numbers travel on the wire, so
// both ends must agree on them.
enum DatagramKind : uint8_t
{
    kKindData = 1,
    kKindAck = 2,
    kKindConnect = 3,
    kKindChallenge = 4,
    kKindProof = 5,
    kKindAccepted = 6,
    kKindRefused = 7,
    kKindDisconnect = 8,
    kKindPing = 9,
    kKindPong = 10,
    kKindLinkPing = 11,
    kKindLinkPong = 12,
    kKindDisconnectAck = 13,
};

constexpr size_t kChallengeLength = 16;
// The size of an HMAC-SHA-256 result; `ComputeProof` writes this many bytes.
constexpr size_t kProofLength = 32;
// Kind, reliability, sequence and order: 1 + 1 + 4 + 4 = 10, so a message starts at offset 10.
constexpr size_t kDataHeaderLength = 1 + 1 + 4 + 4;
// Sequences further ahead than this of what was delivered are dropped (bounds what is held).
constexpr uint32_t kReceiveWindow = 65536;
// Measured from the first sending of an unacknowledged message. A connection with nothing
// unacknowledged is not timed out.
constexpr uint64_t kConnectionLostMS = 10000;
// Keeps an acknowledgement datagram to at most 1 + 4 * 256 = 1025 bytes.
constexpr size_t kAcksPerDatagram = 256;
// As long as a connecting system keeps trying, so its half-open entry here outlives its attempts
// but does not hold a place for good.
constexpr uint64_t kPendingIncomingMS = NetworkPeer::kConnectAttempts * NetworkPeer::kConnectIntervalMS;

// Most significant byte first, whatever the machine's own order: 0x01020304 becomes 01 02 03 04.
void PutU32(uint8_t* out, uint32_t value)
{
    out[0] = uint8_t(value >> 24);
    out[1] = uint8_t(value >> 16);
    out[2] = uint8_t(value >> 8);
    out[3] = uint8_t(value);
}

uint32_t GetU32(const uint8_t* in)
{
    // Widened before shifting: a byte of 0x80 or more would otherwise be shifted into the sign bit
    // of an int.
    return (uint32_t(in[0]) << 24) | (uint32_t(in[1]) << 16) | (uint32_t(in[2]) << 8) | uint32_t(in[3]);
}

// HMAC-SHA-256 of the challenge, keyed with the password. The connecting side computes it from the
// challenge it received and the accepting side from the one it stored, so the password itself is
// not sent.
void ComputeProof(const std::string& password, const uint8_t* challenge, uint8_t (&proof)[kProofLength])
{
    unsigned int length = kProofLength;
    HMAC(EVP_sha256(), password.data(), int(password.size()), challenge, kChallengeLength, proof, &length);
}

sockaddr_in ToSocketAddress(const SystemAddress& address)
{
    sockaddr_in out{};
    out.sin_family = AF_INET;
    // `binaryAddress` is already in network order and is copied as it is; `port` is in host order
    // and needs converting.
    out.sin_addr.s_addr = address.binaryAddress;
    out.sin_port = htons(address.port);
    return out;
}
} // namespace

uint64_t SystemGUID(const SystemAddress& address)
{
    return uint64_t(ntohl(address.binaryAddress)) << 16 | address.port;
}

std::string GUIDToString(uint64_t guid)
{
    return std::to_string(guid);
}

std::string SystemAddress::ToString(bool withPort) const
{
    in_addr address{};
    address.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    std::string out = text;
    if (withPort)
        out += ":" + std::to_string(port);
    return out;
}

// Sets the address from a dotted IPv4 text or a host name and leaves `port` alone. On failure the
// old address stays.
bool SystemAddress::SetHost(const char* host)
{
    if (host == nullptr || host[0] == '\0')
        return false;
    in_addr address{};
    // A numeric address is handled without the resolver; a name goes to `getaddrinfo`, which can
    // block on a lookup.
    if (inet_pton(AF_INET, host, &address) == 1)
    {
        binaryAddress = address.s_addr;
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &result) != 0 || result == nullptr)
        return false;
    // The hints ask for AF_INET, which is what makes this cast valid. The first result is taken.
    binaryAddress = reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(result);
    return true;
}

// A reliable message kept as the complete datagram, so a resend carries the same sequence and
// order. `firstSent` stays fixed and decides when the connection is lost; `lastSent` moves with
// each resend.
struct NetworkPeer::Outgoing
{
    std::vector<uint8_t> datagram;
    uint64_t firstSent = 0;
    uint64_t lastSent = 0;
};

// What is known of one remote address, from the first handshake datagram until the entry is
// erased. The sending counters and the receiving ones are independent of each other.
struct NetworkPeer::Connection
{
    // The connecting side goes from kConnecting through kProofSent to kConnected; the accepting
    // side goes from kIncomingPending to kConnected. Messages are sent and accepted in kConnected
    // alone.
    enum State
    {
        kConnecting,
        kProofSent,
        kIncomingPending,
        kConnected,
    };
    State state = kConnecting;
    // Set on the connecting side; an accepting peer checks against its own `m_IncomingPassword`.
    std::string password;
    // Random bytes made by the accepting side, kept so that a repeated connect request gets the
    // same challenge.
    uint8_t challenge[kChallengeLength] = {};
    int attempts = 0;
    uint64_t lastAttempt = 0;
    uint64_t created = 0;
    // Kept so that `Update` can resend the proof without a new challenge.
    uint8_t proof[kProofLength] = {};

    // Numbers both reliable kinds, while `nextOrdered` counts the ordered ones alone. An ordered
    // message therefore carries two numbers: one for acknowledgement, one for its place in the
    // order.
    uint32_t nextReliable = 0;
    uint32_t nextOrdered = 0;
    uint32_t nextUnreliable = 0;
    // Keyed by sequence. `HandleAck` removes entries; what remains is resent.
    std::map<uint32_t, Outgoing> unacknowledged;

    // The lowest reliable sequence not received yet. Everything behind it has arrived; arrivals
    // above it are in `reliableSeen`.
    uint32_t reliableFloor = 0;
    std::set<uint32_t> reliableSeen;
    uint32_t expectedOrdered = 0;
    // Ordered messages that arrived before their turn, keyed by order, waiting for
    // `expectedOrdered`.
    std::map<uint32_t, std::vector<uint8_t>> heldOrdered;

    uint64_t lastPingSent = 0;
    std::deque<int> roundTrips;
    // Tells "nothing received yet" from "newest is 0"; without it the first message, sequence 0,
    // would be taken for a duplicate.
    bool anyUnreliable = false;
    uint32_t newestUnreliable = 0;

    // These three serve `Linger`: whether and when the closing notice went out, and whether the
    // other side is done.
    bool disconnectSent = false;
    bool disconnectAcknowledged = false;
    uint64_t lastDisconnectSent = 0;
};

NetworkPeer::NetworkPeer() = default;

// Plugins are not owned, but each points back here, so they are detached before the peer goes.
// `DetachPlugin` removes the entry, which ends the loop.
NetworkPeer::~NetworkPeer()
{
    Shutdown();
    while (!m_Plugins.empty())
        DetachPlugin(*m_Plugins.back());
}

void NetworkPeer::AttachPlugin(NetworkPeerPlugin& plugin)
{
    if (plugin.m_Peer == this)
        return;
    // A plugin belongs to one peer at a time, so attaching it here takes it away from its former
    // peer.
    if (plugin.m_Peer != nullptr)
        plugin.m_Peer->DetachPlugin(plugin);
    m_Plugins.push_back(&plugin);
    // Set before `OnAttach`, so the plugin can already reach its peer there.
    plugin.m_Peer = this;
    plugin.OnAttach();
}

void NetworkPeer::DetachPlugin(NetworkPeerPlugin& plugin)
{
    auto it = std::find(m_Plugins.begin(), m_Plugins.end(), &plugin);
    if (it == m_Plugins.end())
        return;
    // Called while the plugin still points to this peer, so it can use the peer a last time.
    plugin.OnDetach();
    m_Plugins.erase(it);
    plugin.m_Peer = nullptr;
}

// Offers the packet to the plugins in the order they were attached. The first to consume it ends
// the round, and false tells `Receive` not to hand it on.
bool NetworkPeer::PassPlugins(NetworkPacket& packet)
{
    // A plugin may detach itself or another one on the way.
    const std::vector<NetworkPeerPlugin*> plugins = m_Plugins;
    // Walks the copy but checks the live list before each call, since a plugin detached meanwhile
    // may no longer exist.
    for (NetworkPeerPlugin* plugin : plugins)
        if (std::find(m_Plugins.begin(), m_Plugins.end(), plugin) != m_Plugins.end() &&
            plugin->OnReceive(packet) == NetworkPeerPlugin::kConsumed)
            return false;
    return true;
}

bool NetworkPeer::Startup(int maxConnections, uint16_t port, const char* host)
{
    if (IsActive())
        return false;
    const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (fd < 0)
        return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // `host` must be a numeric address here; names are not resolved. Null or empty binds to every
    // interface.
    if (host != nullptr && host[0] != '\0' && inet_pton(AF_INET, host, &local.sin_addr) != 1)
    {
        close(fd);
        return false;
    }
    socklen_t length = sizeof(local);
    // `getsockname` reads back the real port, which matters when `port` is 0 and the system picks
    // one.
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        close(fd);
        return false;
    }
    m_Socket = fd;
    m_BoundPort = ntohs(local.sin_port);
    // The wildcard is no address to connect to, so loopback is reported in its place by
    // `GetInternalAddress`.
    m_BoundHost = local.sin_addr.s_addr == htonl(INADDR_ANY) ? htonl(INADDR_LOOPBACK) : local.sin_addr.s_addr;
    m_MaxConnections = maxConnections;
    return true;
}

SystemAddress NetworkPeer::GetInternalAddress() const
{
    if (!IsActive())
        return SystemAddress{};
    return SystemAddress{m_BoundHost, m_BoundPort};
}

// With a block time, first waits for outstanding messages and the closing notice to be
// acknowledged; with 0 it sends a single notice and closes at once. Packets still queued for the
// caller are discarded.
void NetworkPeer::Shutdown(uint32_t blockMS)
{
    if (!IsActive())
        return;
    if (blockMS > 0)
        Linger(blockMS);
    // A last notice for systems that did not confirm in time, sent before the socket closes.
    for (const auto& [address, connection] : m_Connections)
        if (connection->state == Connection::kConnected && !connection->disconnectAcknowledged)
            SendKind(address, kKindDisconnect);
    close(m_Socket);
    m_Socket = -1;
    m_BoundPort = 0;
    m_Connections.clear();
    m_Received.clear();
}

// Applies to proofs checked from now on; connections already made are not affected. A password
// that is too long leaves the old one in place.
bool NetworkPeer::SetIncomingPassword(const std::string& password)
{
    if (password.size() > kMaxPasswordLength)
        return false;
    m_IncomingPassword = password;
    return true;
}

// True means only that the attempt began. The outcome comes later from `Receive` as an accepted,
// refused or failed event.
bool NetworkPeer::Connect(const char* host, uint16_t port, const std::string& password)
{
    SystemAddress address;
    if (!IsActive() || password.size() > kMaxPasswordLength || !address.SetHost(host))
        return false;
    address.port = port;
    // One entry per address: a second attempt fails while the first is pending or connected, and
    // also if that system is already connecting to this one.
    if (Find(address) != nullptr)
        return false;
    auto connection = std::make_unique<Connection>();
    connection->password = password;
    // The request sent below counts as the first attempt.
    connection->attempts = 1;
    connection->lastAttempt = connection->created = Now();
    m_Connections[address] = std::move(connection);
    SendKind(address, kKindConnect);
    return true;
}

void NetworkPeer::SetOccasionalPing(bool on, uint64_t intervalMS)
{
    // 0 stands for off, so an interval of 0 with `on` set becomes 1 ms.
    m_OccasionalPingMS = on ? std::max<uint64_t>(intervalMS, 1) : 0;
}

int NetworkPeer::GetLastPing(const SystemAddress& address) const
{
    const Connection* connection = Find(address);
    if (connection == nullptr || connection->roundTrips.empty())
        return -1;
    return connection->roundTrips.back();
}

int NetworkPeer::GetAveragePing(const SystemAddress& address) const
{
    const Connection* connection = Find(address);
    if (connection == nullptr || connection->roundTrips.empty())
        return -1;
    // Summed in 64 bits so that large round trips do not overflow. The division drops the
    // fraction: 10 and 11 average to 10.
    int64_t sum = 0;
    for (int roundTrip : connection->roundTrips)
        sum += roundTrip;
    return int(sum / int64_t(connection->roundTrips.size()));
}

// Needs no connection. The answer reaches the caller as a `kEventPong` packet carrying the clock
// value sent here, from which the round trip can be worked out.
bool NetworkPeer::Ping(const char* host, uint16_t port)
{
    SystemAddress address;
    if (!IsActive() || !address.SetHost(host))
        return false;
    address.port = port;
    // The kind, then the 64-bit clock with its high half first: 1 + 4 + 4 = 9 bytes.
    uint8_t ping[9] = {kKindPing};
    const uint64_t now = Now();
    PutU32(ping + 1, uint32_t(now >> 32));
    PutU32(ping + 5, uint32_t(now));
    SendRaw(address, ping, sizeof(ping));
    return true;
}

int NetworkPeer::GetConnectionCount() const
{
    // Handshakes still in progress are not counted, although they do take places against
    // `m_MaxConnections`.
    int count = 0;
    for (const auto& entry : m_Connections)
        count += entry.second->state == Connection::kConnected ? 1 : 0;
    return count;
}

size_t NetworkPeer::GetUnacknowledgedCount() const
{
    size_t count = 0;
    for (const auto& entry : m_Connections)
        count += entry.second->unacknowledged.size();
    return count;
}

bool NetworkPeer::IsConnected(const SystemAddress& address) const
{
    const Connection* connection = Find(address);
    return connection != nullptr && connection->state == Connection::kConnected;
}

// Takes effect at once: unacknowledged messages are not resent any more and no event is queued
// locally. The notice is sent once, without waiting for its acknowledgement.
void NetworkPeer::CloseConnection(const SystemAddress& address, bool notify)
{
    auto it = m_Connections.find(address);
    if (it == m_Connections.end())
        return;
    if (notify && it->second->state == Connection::kConnected)
        SendKind(address, kKindDisconnect);
    m_Connections.erase(it);
}

bool NetworkPeer::Send(const NetworkBitStream& stream, PacketReliability reliability, const SystemAddress& target)
{
    return Send(stream.GetBytes().data(), stream.GetBytes().size(), reliability, target);
}

// False for an unconnected target or an empty message. True means the message was handed over for
// sending, not that it arrived.
bool NetworkPeer::Send(const uint8_t* bytes, size_t length, PacketReliability reliability, const SystemAddress& target)
{
    Connection* connection = Find(target);
    if (connection == nullptr || connection->state != Connection::kConnected || length == 0)
        return false;
    std::vector<uint8_t> datagram(kDataHeaderLength + length);
    datagram[0] = kKindData;
    datagram[1] = reliability;
    // Unreliable messages need their own counter: one that got lost would leave a gap in the
    // reliable sequences which the receiver's floor could never pass.
    const uint32_t sequence =
        reliability == kUnreliableSequenced ? connection->nextUnreliable++ : connection->nextReliable++;
    PutU32(&datagram[2], sequence);
    // The receiver reads this field for ordered messages only; the others carry 0.
    PutU32(&datagram[6], reliability == kReliableOrdered ? connection->nextOrdered++ : 0);
    std::memcpy(&datagram[kDataHeaderLength], bytes, length);
    SendRaw(target, datagram.data(), datagram.size());
    if (reliability != kUnreliableSequenced)
    {
        const uint64_t now = Now();
        // Stored after sending because the datagram is moved from. It stays until `HandleAck`
        // removes it or the connection ends.
        connection->unacknowledged[sequence] = Outgoing{std::move(datagram), now, now};
    }
    return true;
}

void NetworkPeer::Linger(uint32_t blockMS)
{
    // Resends what is unacknowledged; once a system acknowledged everything it gets the notice,
    // again every resend interval until it acknowledges that too.
    m_ShuttingDown = true;
    // The longest this blocks, even if a system never answers.
    const uint64_t deadline = Now() + blockMS;
    for (;;)
    {
        // With `m_ShuttingDown` set, `HandleDatagram` takes in only acknowledgements and closing
        // notices, so no new message or event is queued here.
        ReadSocket();
        const uint64_t now = Now();
        // Stays false once each connected system has confirmed the notice or sent its own, and
        // that ends the loop early.
        bool waiting = false;
        for (auto& [address, connection] : m_Connections)
        {
            if (connection->state != Connection::kConnected || connection->disconnectAcknowledged)
                continue;
            waiting = true;
            if (!connection->unacknowledged.empty())
            {
                for (auto& [sequence, outgoing] : connection->unacknowledged)
                    if (now - outgoing.lastSent >= kResendIntervalMS)
                    {
                        SendRaw(address, outgoing.datagram.data(), outgoing.datagram.size());
                        outgoing.lastSent = now;
                    }
            }
            else if (!connection->disconnectSent || now - connection->lastDisconnectSent >= kResendIntervalMS)
            {
                SendKind(address, kKindDisconnect);
                connection->disconnectSent = true;
                connection->lastDisconnectSent = now;
            }
        }
        if (!waiting || now >= deadline)
            break;
        // At most 10 ms at a time, so the resend intervals are checked even when nothing arrives:
        // with 4 ms left it waits 4, with 500 left it waits 10.
        const int wait = int(std::min<uint64_t>(deadline - now, 10));
        if (m_TrafficWait)
            m_TrafficWait(wait);
        else
            WaitForTraffic(wait);
    }
    m_ShuttingDown = false;
}

// Returns one packet, or false when nothing is left for the caller. With `returnRemoteCalls` the
// call packets are returned instead of run.
bool NetworkPeer::Receive(NetworkPacket& packet, bool returnRemoteCalls)
{
    // The socket and the timers are served only when the queue is empty, so a caller should go on
    // until this returns false.
    if (m_Received.empty())
        Update();
    while (!m_Received.empty())
    {
        packet = std::move(m_Received.front());
        m_Received.pop_front();
        // A consumed packet is skipped and the next one tried, so false still means the queue ran
        // empty.
        if (!PassPlugins(packet))
            continue;
        if (returnRemoteCalls || packet.data.empty() || packet.data[0] != kRemoteCallPacket)
            return true;
        // Runs the registered callback inside `Receive`, on the caller's thread. The returned text
        // is not used here.
        RunRemoteCallPacket(packet.data.data(), packet.data.size(), packet.sender);
    }
    return false;
}

void NetworkPeer::RegisterRemoteCall(const std::string& name, RemoteCallback callback)
{
    // Registering a name again replaces its callback.
    m_RemoteCalls[name] = std::move(callback);
}

namespace
{
// Builds the packet that `RunRemoteCallPacket` reads; the two must keep the same field order.
NetworkBitStream CallPacket(const std::string& name, const NetworkBitStream& parameters, bool withTimestamp,
                            uint64_t timestampMS)
{
    NetworkBitStream stream;
    // Identifier, flags, time, the name (count, packing bit, characters), bit count, parameters.
    stream.Reserve(2 + 8 + 3 + name.size() + 4 + parameters.GetBytes().size());
    stream.WriteByte(kRemoteCallPacket);
    // Bit 0 says that a time follows; without it the 8 bytes are left out.
    stream.WriteByte(withTimestamp ? 1 : 0);
    if (withTimestamp)
        stream.WriteUInt64(timestampMS);
    stream.WriteString(name);
    // Puts the bit count and the parameters on a byte boundary, so the receiver can point straight
    // into the packet.
    stream.AlignWriteToByte();
    // Counted in bits, since the parameters need not fill their last byte.
    stream.WriteUInt32(uint32_t(parameters.GetBitsUsed()));
    stream.WriteBytes(parameters.GetBytes().data(), parameters.GetBytes().size());
    return stream;
}
} // namespace

bool NetworkPeer::CallRemote(const std::string& name, const NetworkBitStream& parameters, const SystemAddress& target,
                             bool withTimestamp)
{
    return Send(CallPacket(name, parameters, withTimestamp, withTimestamp ? Now() : 0), kReliableOrdered,
                target);
}

bool NetworkPeer::CallRemoteAt(const std::string& name, const NetworkBitStream& parameters,
                               const SystemAddress& target, uint64_t timestampMS)
{
    // The time is written even when it is 0, unlike in `CallRemoteThroughRelay`, where 0 means no
    // time.
    return Send(CallPacket(name, parameters, true, timestampMS), kReliableOrdered, target);
}

bool NetworkPeer::CallRemoteThroughRelay(const std::string& name, const NetworkBitStream& parameters,
                                         const SystemAddress& proxy, const SystemAddress& destination,
                                         uint64_t timestampMS)
{
    NetworkBitStream stream;
    stream.WriteByte(kRelayToClient);
    WriteRelayedAddress(stream, destination);
    // Built in a stream of its own, so its byte alignment counts from its own first byte and not
    // from the relay header.
    const NetworkBitStream call = CallPacket(name, parameters, timestampMS != 0, timestampMS);
    stream.WriteBytes(call.GetBytes().data(), call.GetBytes().size());
    return Send(stream, kReliableOrdered, proxy);
}

void WriteRelayedAddress(NetworkBitStream& stream, const SystemAddress& address)
{
    // The address travels with its bits inverted and `ReadRelayedAddress` inverts it back:
    // 0x0100007F is written as 0xFEFFFF80.
    stream.WriteUInt32(~address.binaryAddress);
    stream.WriteUInt16(address.port);
}

// Leaves `address` untouched when the stream is too short.
bool ReadRelayedAddress(NetworkBitStream& stream, SystemAddress& address)
{
    uint32_t inverted = 0;
    uint16_t port = 0;
    if (!stream.ReadUInt32(inverted) || !stream.ReadUInt16(port))
        return false;
    address.binaryAddress = ~inverted;
    address.port = port;
    return true;
}

// Parses a call packet and runs its callback before returning. The result is empty on success,
// otherwise a text saying why nothing was run.
std::string NetworkPeer::RunRemoteCallPacket(const uint8_t* bytes, size_t length, const SystemAddress& sender)
{
    NetworkBitStream stream(bytes, length);
    uint8_t id = 0, flags = 0;
    RemoteCallRecord record;
    record.sender = sender;
    uint32_t bitCount = 0;
    // The reads stop at the first failure and follow the order in `CallPacket`; the time is read
    // only when flag bit 0 is set.
    if (!stream.ReadByte(id) || id != kRemoteCallPacket || !stream.ReadByte(flags) ||
        ((flags & 1) != 0 && !stream.ReadUInt64(record.timestampMS)) || !stream.ReadString(record.name) ||
        !stream.AlignReadToByte() || !stream.ReadUInt32(bitCount))
        return "Malformed remote call packet";
    // Bounded by what the packet holds.
    const size_t offset = stream.GetReadOffset() / 8;
    // With 3 bytes left after the header, a count of up to 24 bits passes and 25 is refused.
    if (stream.GetReadOffset() % 8 != 0 || bitCount > (length - offset) * 8)
        return "Malformed remote call packet";
    auto it = m_RemoteCalls.find(record.name);
    if (it == m_RemoteCalls.end())
        return "Remote call " + record.name + " is not registered";
    // Points into the caller's bytes without copying, so a callback must not keep it after it
    // returns.
    record.parameters = bytes + offset;
    record.bitCount = bitCount;
    it->second(record);
    return "";
}

// An empty clock falls back to `GetNetworkTimeMS`, and an empty wait to `WaitForTraffic`.
void NetworkPeer::SetTime(Clock clock, TrafficWait wait)
{
    m_Clock = std::move(clock);
    m_TrafficWait = std::move(wait);
}

// The time for every interval in this peer. Differences are taken unsigned, so a clock that steps
// back behind a stored time would make an interval look enormous and set off resends or timeouts.
uint64_t NetworkPeer::Now() const
{
    return m_Clock ? m_Clock() : GetNetworkTimeMS();
}

bool NetworkPeer::WaitForTraffic(int timeoutMS) const
{
    if (!IsActive())
        return false;
    pollfd entry{m_Socket, POLLIN, 0};
    // Follows `poll`: 0 returns at once, a negative timeout waits without limit.
    return poll(&entry, 1, timeoutMS) > 0;
}

void NetworkPeer::ReadSocket()
{
    // Larger than any UDP payload over IPv4, so a datagram is not cut off.
    uint8_t buffer[65536];
    for (;;)
    {
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        // The socket is a blocking one; MSG_DONTWAIT makes the read return once nothing is left,
        // which ends the loop.
        const ssize_t received =
            recvfrom(m_Socket, buffer, sizeof(buffer), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0)
        {
            // An ICMP error reported on the socket says nothing about the next datagram.
            if (errno == ECONNREFUSED || errno == EHOSTUNREACH || errno == ENETUNREACH)
                continue;
            break;
        }
        // UDP allows empty datagrams. Skipping them here is what lets `HandleDatagram` read
        // `bytes[0]` without a length check.
        if (received == 0 || from.sin_family != AF_INET)
            continue;
        SystemAddress sender;
        sender.binaryAddress = from.sin_addr.s_addr;
        sender.port = ntohs(from.sin_port);
        HandleDatagram(sender, buffer, size_t(received));
    }
    // After the whole pass, so that many messages share one acknowledgement datagram.
    FlushAcks();
}

void NetworkPeer::HandleAck(Connection& connection, const uint8_t* bytes, size_t length)
{
    // One kind byte and then whole sequences: 9 bytes hold two, and 8 bytes are rejected.
    if (length < 5 || (length - 1) % 4 != 0)
        return;
    // Erasing a sequence that is already gone does nothing, so repeated acknowledgements have no
    // effect.
    for (size_t at = 1; at < length; at += 4)
        connection.unacknowledged.erase(GetU32(bytes + at));
}

void NetworkPeer::FlushAcks()
{
    // One datagram per system (up to `kAcksPerDatagram` sequences) for what one pass read.
    std::stable_sort(m_PendingAcks.begin(), m_PendingAcks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The kind byte is set once; the sequences behind it are overwritten for each datagram.
    uint8_t datagram[1 + 4 * kAcksPerDatagram] = {kKindAck};
    for (size_t first = 0; first < m_PendingAcks.size();)
    {
        const SystemAddress& to = m_PendingAcks[first].first;
        size_t count = 0;
        // Ends at the next address or when the datagram is full: 300 acknowledgements for one
        // system go out as 256 and 44. The first entry matches itself, so each round makes
        // progress.
        while (first + count < m_PendingAcks.size() && count < kAcksPerDatagram &&
               m_PendingAcks[first + count].first == to)
        {
            PutU32(datagram + 1 + 4 * count, m_PendingAcks[first + count].second);
            ++count;
        }
        SendRaw(to, datagram, 1 + 4 * count);
        first += count;
    }
    m_PendingAcks.clear();
}

void NetworkPeer::Update()
{
    if (!IsActive())
        return;
    // Before the timers, so that an acknowledgement already waiting prevents a needless resend or
    // a lost connection.
    ReadSocket();
    const uint64_t now = Now();
    for (auto it = m_Connections.begin(); it != m_Connections.end();)
    {
        Connection& connection = *it->second;
        const SystemAddress address = it->first;
        bool drop = false;
        if (connection.state == Connection::kConnecting || connection.state == Connection::kProofSent)
        {
            if (now - connection.lastAttempt >= kConnectIntervalMS)
            {
                // The last attempt also gets a full interval for its answer before the failure is
                // reported.
                if (connection.attempts >= kConnectAttempts)
                {
                    PushEvent(address, kEventConnectionFailed);
                    drop = true;
                }
                else
                {
                    ++connection.attempts;
                    connection.lastAttempt = now;
                    if (connection.state == Connection::kConnecting)
                        SendKind(address, kKindConnect);
                    else
                    {
                        // The challenge was already answered, so the stored proof is repeated
                        // instead of starting over.
                        uint8_t datagram[1 + kProofLength] = {kKindProof};
                        std::memcpy(datagram + 1, connection.proof, kProofLength);
                        SendRaw(address, datagram, sizeof(datagram));
                    }
                }
            }
        }
        else if (connection.state == Connection::kIncomingPending)
            drop = now - connection.created >= kPendingIncomingMS;
        else
        {
            // `lastPingSent` starts at 0, so the first ping normally goes out on the first pass
            // after connecting.
            if (m_OccasionalPingMS != 0 && now - connection.lastPingSent >= m_OccasionalPingMS)
            {
                uint8_t ping[9] = {kKindLinkPing};
                PutU32(ping + 1, uint32_t(now >> 32));
                PutU32(ping + 5, uint32_t(now));
                SendRaw(address, ping, sizeof(ping));
                connection.lastPingSent = now;
            }
            for (auto& [sequence, outgoing] : connection.unacknowledged)
            {
                // One overdue message is enough to give up the connection. The break keeps the
                // event from being queued once per message.
                if (now - outgoing.firstSent >= kConnectionLostMS)
                {
                    drop = true;
                    PushEvent(address, kEventConnectionLost);
                    break;
                }
                if (now - outgoing.lastSent >= kResendIntervalMS)
                {
                    SendRaw(address, outgoing.datagram.data(), outgoing.datagram.size());
                    outgoing.lastSent = now;
                }
            }
        }
        // `erase` returns the following entry, which keeps the iteration valid.
        it = drop ? m_Connections.erase(it) : std::next(it);
    }
}

// Moves the handshake on and routes data, acknowledgements and pings. `length` must be at least 1.
// Datagrams that do not fit the sender's current state are ignored, so late or repeated ones do no
// harm to the handshake.
void NetworkPeer::HandleDatagram(const SystemAddress& from, const uint8_t* bytes, size_t length)
{
    Connection* connection = Find(from);
    if (m_ShuttingDown)
    {
        // Only what the closing needs: acknowledgements of data and of the notice, and the notice of
        // a system that is closing too (nothing more to wait for from it).
        if (bytes[0] == kKindDisconnect && length == 1)
            SendKind(from, kKindDisconnectAck);
        if (connection == nullptr)
            return;
        if (bytes[0] == kKindAck)
            HandleAck(*connection, bytes, length);
        else if (length == 1 && ((bytes[0] == kKindDisconnectAck && connection->disconnectSent) ||
                                 bytes[0] == kKindDisconnect))
            connection->disconnectAcknowledged = true;
        return;
    }
    switch (bytes[0])
    {
    case kKindConnect:
    {
        if (connection != nullptr && connection->state == Connection::kConnected)
        {
            SendKind(from, kKindAccepted);
            return;
        }
        if (connection == nullptr)
        {
            // Each entry counts, including outgoing connections and handshakes that are not
            // finished.
            if (int(m_Connections.size()) >= m_MaxConnections)
            {
                const uint8_t refused[] = {kKindRefused, kEventNoFreeIncomingConnections};
                SendRaw(from, refused, sizeof(refused));
                return;
            }
            auto incoming = std::make_unique<Connection>();
            incoming->state = Connection::kIncomingPending;
            incoming->created = Now();
            // Without random bytes no entry is stored, and the other side's next request tries
            // again.
            if (RAND_bytes(incoming->challenge, int(kChallengeLength)) != 1)
                return;
            // Taken before the move; the map then owns the same object, so the pointer stays
            // valid.
            connection = incoming.get();
            m_Connections[from] = std::move(incoming);
        }
        // An entry this peer opened itself towards that address is not turned into an incoming
        // one.
        if (connection->state != Connection::kIncomingPending)
            return;
        // A repeated request gets the stored challenge, so a proof made from an earlier copy still
        // matches.
        uint8_t datagram[1 + kChallengeLength] = {kKindChallenge};
        std::memcpy(datagram + 1, connection->challenge, kChallengeLength);
        SendRaw(from, datagram, sizeof(datagram));
        return;
    }
    case kKindChallenge:
        // Also accepted after the proof was sent: a repeated challenge simply gets its proof
        // again.
        if (connection == nullptr || length != 1 + kChallengeLength ||
            (connection->state != Connection::kConnecting && connection->state != Connection::kProofSent))
            return;
        {
            ComputeProof(connection->password, bytes + 1, connection->proof);
            uint8_t datagram[1 + kProofLength] = {kKindProof};
            std::memcpy(datagram + 1, connection->proof, kProofLength);
            SendRaw(from, datagram, sizeof(datagram));
            connection->state = Connection::kProofSent;
        }
        return;
    case kKindProof:
        if (connection == nullptr || length != 1 + kProofLength)
            return;
        // The proof comes again when the acceptance was lost; it is answered, but no second event
        // is queued.
        if (connection->state == Connection::kConnected)
            SendKind(from, kKindAccepted);
        else if (connection->state == Connection::kIncomingPending)
        {
            uint8_t expected[kProofLength];
            ComputeProof(m_IncomingPassword, connection->challenge, expected);
            // `CRYPTO_memcmp` takes the same time wherever the bytes differ, so timing does not
            // tell how much of a proof matched.
            if (CRYPTO_memcmp(expected, bytes + 1, kProofLength) != 0)
            {
                const uint8_t refused[] = {kKindRefused, kEventInvalidPassword};
                SendRaw(from, refused, sizeof(refused));
                // Destroys the entry `connection` points to, so nothing may use it afterwards. A
                // new attempt gets a new challenge.
                m_Connections.erase(from);
                return;
            }
            connection->state = Connection::kConnected;
            SendKind(from, kKindAccepted);
            PushEvent(from, kEventNewIncomingConnection);
        }
        return;
    case kKindAccepted:
        // Only in kProofSent, so a repeated acceptance does not queue a second event.
        if (connection != nullptr && connection->state == Connection::kProofSent)
        {
            connection->state = Connection::kConnected;
            PushEvent(from, kEventConnectionAccepted);
        }
        return;
    case kKindRefused:
        // The second byte is passed on as an event, so only the two refusal reasons are let
        // through.
        if (connection != nullptr && length == 2 &&
            (connection->state == Connection::kConnecting || connection->state == Connection::kProofSent) &&
            (bytes[1] == kEventNoFreeIncomingConnections || bytes[1] == kEventInvalidPassword))
        {
            PushEvent(from, bytes[1]);
            m_Connections.erase(from);
        }
        return;
    case kKindDisconnect:
        if (length != 1)
            return;
        // Answered even when already closed: the first answer may have been lost.
        SendKind(from, kKindDisconnectAck);
        // An unfinished handshake is not ended by the notice; it runs into its own timeout.
        if (connection != nullptr && connection->state == Connection::kConnected)
        {
            PushEvent(from, kEventDisconnection);
            m_Connections.erase(from);
        }
        return;
    case kKindPing:
    case kKindLinkPing:
        // A link ping is answered only on its connection; either pong echoes the clock.
        if (length == 9 &&
            (bytes[0] == kKindPing || (connection != nullptr && connection->state == Connection::kConnected)))
        {
            uint8_t pong[9];
            std::memcpy(pong, bytes, 9);
            pong[0] = bytes[0] == kKindPing ? kKindPong : kKindLinkPong;
            SendRaw(from, pong, sizeof(pong));
        }
        return;
    case kKindPong:
        if (length == 9)
        {
            // The caller gets 9 bytes: the event, then the 8 clock bytes as they were echoed.
            NetworkPacket packet{from, {kEventPong}};
            packet.data.insert(packet.data.end(), bytes + 1, bytes + 9);
            m_Received.push_back(std::move(packet));
        }
        return;
    case kKindLinkPong:
        if (connection != nullptr && connection->state == Connection::kConnected && length == 9)
        {
            // Only an echo of a clock this peer could have sent counts.
            const uint64_t sent = (uint64_t(GetU32(bytes + 1)) << 32) | GetU32(bytes + 5);
            const uint64_t now = Now();
            // An echo from the future would wrap the subtraction below, and one older than the
            // connection cannot belong to it.
            if (sent > now || sent < connection->created)
                return;
            // Capped to fit an int. Only the newest `kPingHistory` values are kept, so the average
            // follows recent conditions.
            connection->roundTrips.push_back(int(std::min<uint64_t>(now - sent, INT32_MAX)));
            if (connection->roundTrips.size() > kPingHistory)
                connection->roundTrips.pop_front();
        }
        return;
    case kKindAck:
        if (connection != nullptr)
            HandleAck(*connection, bytes, length);
        return;
    case kKindData:
        if (connection != nullptr && connection->state == Connection::kConnected)
            HandleData(*connection, from, bytes, length);
        return;
    default:
        return;
    }
}

// Decides for one message whether it is delivered, held or dropped, and whether it is
// acknowledged. A reliable message that is dropped without an acknowledgement will be sent again.
void NetworkPeer::HandleData(Connection& connection, const SystemAddress& from, const uint8_t* bytes, size_t length)
{
    if (length <= kDataHeaderLength)
        return;
    const uint8_t reliability = bytes[1];
    const uint32_t sequence = GetU32(bytes + 2);
    const uint32_t order = GetU32(bytes + 6);
    std::vector<uint8_t> message(bytes + kDataHeaderLength, bytes + length);
    if (reliability == kUnreliableSequenced)
    {
        // The signed difference survives wrapping: after 0xFFFFFFFF, sequence 0 gives 1 and is
        // newer; after 5, sequence 4 gives -1 and is dropped.
        if (connection.anyUnreliable && int32_t(sequence - connection.newestUnreliable) <= 0)
            return;
        connection.anyUnreliable = true;
        connection.newestUnreliable = sequence;
        m_Received.push_back(NetworkPacket{from, std::move(message)});
        return;
    }
    if (reliability != kReliable && reliability != kReliableOrdered)
        return;
    // Unsigned, so a sequence behind the floor becomes huge: floor 10 and sequence 7 give
    // 4294967293. The reverse difference of 3 then shows that it was already delivered.
    if (sequence - connection.reliableFloor >= kReceiveWindow)
    {
        // Already delivered (behind the floor, the ack was lost): acknowledge again; else too far.
        if (connection.reliableFloor - sequence <= kReceiveWindow)
            m_PendingAcks.emplace_back(from, sequence);
        return;
    }
    // Checked before acknowledging, so the sender keeps a message that is refused here.
    if (reliability == kReliableOrdered && order - connection.expectedOrdered >= kReceiveWindow)
        return;
    // Also for a duplicate above the floor, which is then dropped below: its earlier
    // acknowledgement may have been lost.
    m_PendingAcks.emplace_back(from, sequence);
    // The floor moves past what was delivered; only sequences above it are remembered.
    if (sequence == connection.reliableFloor)
        ++connection.reliableFloor;
    else if (!connection.reliableSeen.insert(sequence).second)
        return;
    // Closes the gap: with floor 5 and 6 and 7 seen, the arrival of 5 moves the floor to 6 and
    // this loop takes it to 8.
    while (!connection.reliableSeen.empty() && *connection.reliableSeen.begin() == connection.reliableFloor)
    {
        connection.reliableSeen.erase(connection.reliableSeen.begin());
        ++connection.reliableFloor;
    }
    if (reliability == kReliable)
    {
        m_Received.push_back(NetworkPacket{from, std::move(message)});
        return;
    }
    // The usual case, a message in turn with none waiting, skips the map.
    if (order == connection.expectedOrdered && connection.heldOrdered.empty())
    {
        m_Received.push_back(NetworkPacket{from, std::move(message)});
        ++connection.expectedOrdered;
        return;
    }
    connection.heldOrdered[order] = std::move(message);
    // Releases the run that is now complete. Expecting 3 and receiving 5, 4, 3 holds the first
    // two; then 3, 4 and 5 are delivered and 6 is expected.
    for (auto it = connection.heldOrdered.find(connection.expectedOrdered); it != connection.heldOrdered.end();
         it = connection.heldOrdered.find(connection.expectedOrdered))
    {
        m_Received.push_back(NetworkPacket{from, std::move(it->second)});
        connection.heldOrdered.erase(it);
        ++connection.expectedOrdered;
    }
}

void NetworkPeer::SendRaw(const SystemAddress& to, const uint8_t* bytes, size_t length) const
{
    const sockaddr_in address = ToSocketAddress(to);
    // The result is not checked: a failed send counts as a lost datagram, which the resend timers
    // cover for reliable messages and handshake attempts.
    sendto(m_Socket, bytes, length, 0, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
}

void NetworkPeer::SendKind(const SystemAddress& to, uint8_t kind) const
{
    SendRaw(to, &kind, 1);
}

// Events are one-byte packets in the same queue as messages, so the caller sees them in the order
// they happened.
void NetworkPeer::PushEvent(const SystemAddress& from, uint8_t event)
{
    m_Received.push_back(NetworkPacket{from, {event}});
}

// Null for an unknown address. The pointer holds until that entry is erased; adding other
// connections does not move it.
NetworkPeer::Connection* NetworkPeer::Find(const SystemAddress& address)
{
    auto it = m_Connections.find(address);
    return it != m_Connections.end() ? it->second.get() : nullptr;
}

const NetworkPeer::Connection* NetworkPeer::Find(const SystemAddress& address) const
{
    auto it = m_Connections.find(address);
    return it != m_Connections.end() ? it->second.get() : nullptr;
}
