#include "tools/network/NetRelayProxy.h"

#include "platform/kits/network/NetworkBitStream.h"
#include "tools/network/PeerPump.h"

#include <vector>

namespace
{
constexpr uint8_t kRelayServiceInit = 136;
constexpr uint8_t kClientInitThroughProxy = 132;
constexpr uint8_t kProxiedClientPrefix = 133;
constexpr uint8_t kRequestInit = 131;
constexpr int32_t kProxyVersion = 1;
constexpr uint16_t kFirstRelayPort = 40001;
} // namespace

bool NetRelayProxy::Start(const char* host, uint16_t port, int maxServers, int maxConnections)
{
    m_MaxServers = maxServers;
    m_NextRelayPort = kFirstRelayPort;
    if (!m_Peer.Startup(maxConnections, port, host))
        return false;
    m_Own = m_Peer.GetInternalAddress();
    return true;
}

void NetRelayProxy::Stop()
{
    m_Peer.Shutdown();
    m_Servers.clear();
    m_Clients.clear();
}

int NetRelayProxy::Pump()
{
    return PumpPeer(m_Peer, [this](const NetworkPacket& packet) {
        const uint8_t id = packet.data[0];
        if (id == kEventDisconnection || id == kEventConnectionLost)
            HandleGone(packet.sender);
        else if (id == kEventNewIncomingConnection)
            return;
        else if (const auto client = m_Clients.find(packet.sender); client != m_Clients.end())
        {
            const bool prefixed = id == kProxiedClientPrefix;
            RelayFromClient(packet.sender, client->second, packet.data.data() + (prefixed ? 1 : 0),
                            packet.data.size() - (prefixed ? 1 : 0));
        }
        else if (id == kRelayServiceInit)
            HandleRegistration(packet);
        else if (id == kClientInitThroughProxy)
            HandleClientRequest(packet);
        else if (id == kRelayToClient && m_Servers.count(packet.sender) != 0)
            HandleFromServer(packet);
        else
            ++m_Malformed;
    });
}

void NetRelayProxy::HandleRegistration(const NetworkPacket& packet)
{
    NetworkBitStream request(packet.data.data(), packet.data.size());
    int32_t version = 0;
    if (!request.SkipBits(8) || !request.ReadInt32(version))
    {
        ++m_Malformed;
        return;
    }
    uint16_t port = 0;
    if (const auto known = m_Servers.find(packet.sender); known != m_Servers.end())
        port = known->second;
    else if (int(m_Servers.size()) < m_MaxServers && m_NextRelayPort != 0)
        port = m_Servers[packet.sender] = m_NextRelayPort++;
    NetworkBitStream answer;
    answer.WriteByte(kRelayServiceInit);
    answer.WriteInt32(kProxyVersion);
    answer.WriteUInt16(port);
    m_Peer.Send(answer, kReliableOrdered, packet.sender);
}

void NetRelayProxy::HandleClientRequest(const NetworkPacket& packet)
{
    NetworkBitStream request(packet.data.data(), packet.data.size());
    int32_t proxyVersion = 0, protocolVersion = 0;
    SystemAddress named;
    bool hasPassword = false, nat = false;
    bool ok = request.SkipBits(8) && request.ReadInt32(proxyVersion) && ReadRelayedAddress(request, named) &&
              request.ReadBit(hasPassword);
    if (ok && hasPassword)
    {
        uint64_t length = 0;
        ok = request.ReadUInt64(length) && length <= NetworkPeer::kMaxPasswordLength && request.SkipBits(length * 8);
    }
    ok = ok && request.ReadBit(nat) && request.ReadInt32(protocolVersion);
    const SystemAddress* server = nullptr;
    for (const auto& [address, relayPort] : m_Servers)
        if (address == named || (named.binaryAddress == m_Own.binaryAddress && named.port == relayPort))
            server = &address;
    if (!ok || server == nullptr)
    {
        ++m_Malformed;
        m_Peer.CloseConnection(packet.sender, true);
        return;
    }
    m_Clients[packet.sender] = *server;
    NetworkBitStream admit;
    admit.WriteByte(kRequestInit);
    admit.WriteInt32(kProxyVersion);
    admit.WriteInt32(protocolVersion);
    RelayFromClient(packet.sender, *server, admit.GetBytes().data(), admit.GetBytes().size());
}

void NetRelayProxy::RelayFromClient(const SystemAddress& client, const SystemAddress& server, const uint8_t* bytes,
                                    size_t length)
{
    if (length == 0)
    {
        ++m_Malformed;
        return;
    }
    NetworkBitStream relayed;
    relayed.WriteByte(kRelayedFromClient);
    WriteRelayedAddress(relayed, client);
    relayed.WriteBytes(bytes, length);
    if (m_Peer.Send(relayed, kReliableOrdered, server))
        ++m_Relayed;
}

void NetRelayProxy::HandleFromServer(const NetworkPacket& packet)
{
    NetworkBitStream head(packet.data.data(), packet.data.size());
    SystemAddress client;
    const auto found = head.SkipBits(8) && ReadRelayedAddress(head, client) ? m_Clients.find(client) : m_Clients.end();
    if (found == m_Clients.end() || !(found->second == packet.sender) || packet.data.size() <= kRelayHeadBytes)
    {
        ++m_Malformed;
        return;
    }
    if (m_Peer.Send(packet.data.data() + kRelayHeadBytes, packet.data.size() - kRelayHeadBytes, kReliableOrdered,
                    client))
        ++m_Relayed;
}

void NetRelayProxy::HandleGone(const SystemAddress& system)
{
    if (const auto client = m_Clients.find(system); client != m_Clients.end())
    {
        const uint8_t gone = kEventDisconnection;
        RelayFromClient(system, client->second, &gone, 1);
        m_Clients.erase(client);
        return;
    }
    if (m_Servers.erase(system) == 0)
        return;
    for (auto it = m_Clients.begin(); it != m_Clients.end();)
    {
        if (it->second == system)
        {
            m_Peer.CloseConnection(it->first, true);
            it = m_Clients.erase(it);
        }
        else
            ++it;
    }
}
