/*
 * Answers two kinds of question from connected peers, with Pump dispatching each packet on its
 * first byte. An address question is answered at once, while a reachability question starts an
 * outgoing connection and waits in m_Pending until a later Pump sees how it ended.
 */
#include "tools/network/NetConnectionTester.h"

#include "platform/kits/network/NatTypeDetectionClient.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "tools/network/PeerPump.h"

#include <arpa/inet.h>

namespace
{
constexpr uint8_t kReachRequest = 253;
constexpr uint8_t kCannotConnect = 254;
} // namespace

bool NetConnectionTester::Start(const char* host, uint16_t port, int maxConnections)
{
    return m_Peer.Startup(maxConnections, port, host);
}

void NetConnectionTester::Stop()
{
    m_Peer.Shutdown();
    m_Pending.clear();
}

int NetConnectionTester::Pump()
{
    return PumpPeer(m_Peer, [this](const NetworkPacket& packet) {
        switch (packet.data[0])
        {
        case kNatTypeDetectionRequest: HandleTypeRequest(packet); break;
        case kReachRequest: HandleReachRequest(packet); break;
        case kEventConnectionAccepted:
            // Only an address still pending counts. The entry goes first, and the connection is
            // then closed because being accepted was the whole test; the asker gets no message
            // from here.
            if (m_Pending.erase(packet.sender) != 0)
            {
                ++m_ConnectedBack;
                m_Peer.CloseConnection(packet.sender, true);
            }
            break;
        case kEventConnectionFailed:
        case kEventNoFreeIncomingConnections:
        case kEventInvalidPassword:
            if (const auto pending = m_Pending.find(packet.sender); pending != m_Pending.end())
            {
                const uint8_t answer = kCannotConnect;
                m_Peer.Send(&answer, 1, kReliable, pending->second);
                m_Pending.erase(pending);
            }
            break;
        // Listed so that ordinary connection events do not reach the default case and count as
        // malformed.
        case kEventNewIncomingConnection:
        case kEventDisconnection:
        case kEventConnectionLost: break;
        default: ++m_Malformed; break;
        }
    });
}

void NetConnectionTester::HandleTypeRequest(const NetworkPacket& packet)
{
    NetworkBitStream request(packet.data.data(), packet.data.size());
    uint32_t host = 0;
    uint16_t port = 0;
    if (!request.SkipBits(8) || !request.ReadUInt32(host) || !request.ReadUInt16(port))
    {
        ++m_Malformed;
        return;
    }
    // The stream yields the host as a number, while SystemAddress holds it in network byte order,
    // hence htonl before comparing.
    const SystemAddress reported{htonl(host), port};
    const uint8_t answer[] = {kNatTypeDetectionResult, uint8_t(reported == packet.sender ? 0 : 1)};
    m_Peer.Send(answer, sizeof(answer), kReliable, packet.sender);
}

void NetConnectionTester::HandleReachRequest(const NetworkPacket& packet)
{
    NetworkBitStream request(packet.data.data(), packet.data.size());
    uint16_t port = 0;
    if (!request.SkipBits(8) || !request.ReadUInt16(port))
    {
        ++m_Malformed;
        return;
    }
    const SystemAddress target{packet.sender.binaryAddress, port};
    // m_Pending keeps one asker per target, so a second request for a target still being tried is
    // refused instead of replacing the first asker. The entry is stored only once Connect has
    // succeeded in starting.
    if (!m_ConnectBack || port == 0 || m_Pending.count(target) != 0 ||
        !m_Peer.Connect(target.ToString(false).c_str(), port, std::string()))
    {
        const uint8_t answer = kCannotConnect;
        m_Peer.Send(&answer, 1, kReliable, packet.sender);
        return;
    }
    m_Pending[target] = packet.sender;
}
