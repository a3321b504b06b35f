/*
 * Sends one request at a time to a tester and lets one answer through. DetectNATType records the
 * tester and arms m_Detecting, and OnReceive checks both before it disarms.
 */
#include "platform/kits/network/NatTypeDetectionClient.h"

#include <arpa/inet.h>

std::vector<uint8_t> NatTypeDetectionClient::WriteRequest(const SystemAddress& internalAddress)
{
    const uint32_t host = ntohl(internalAddress.binaryAddress);
    return {kNatTypeDetectionRequest,
            uint8_t(host >> 24),
            uint8_t(host >> 16),
            uint8_t(host >> 8),
            uint8_t(host),
            uint8_t(internalAddress.port >> 8),
            uint8_t(internalAddress.port)};
}

bool NatTypeDetectionClient::DetectNATType(const SystemAddress& tester)
{
    NetworkPeer* peer = GetPeer();
    if (peer == nullptr)
        return false;
    const std::vector<uint8_t> request = WriteRequest(peer->GetInternalAddress());
    // The state changes only after a successful send, so a failed call leaves an earlier detection
    // waiting for its own tester.
    if (!peer->Send(request.data(), request.size(), kReliable, tester))
        return false;
    m_Tester = tester;
    m_Detecting = true;
    return true;
}

NetworkPeerPlugin::ReceiveResult NatTypeDetectionClient::OnReceive(NetworkPacket& packet)
{
    if (packet.data.empty() || packet.data[0] != kNatTypeDetectionResult)
        return kPassOn;
    if (!m_Detecting || packet.sender != m_Tester)
        return kConsumed;
    // Cleared before the answer is passed on, so a duplicate from the same tester is consumed.
    m_Detecting = false;
    return kPassOn;
}
