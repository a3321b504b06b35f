/*
 * Sends open requests to a facilitator and rewrites its answers in place, so that later receivers
 * see a result that seems to come from the other end. OnReceive filters by identifier and sender,
 * then leaves the rewriting to TranslateFacilitatorPacket.
 */
#include "platform/kits/network/NatPunchthroughClient.h"

#include <arpa/inet.h>

bool NatPunchthroughClient::TranslateFacilitatorPacket(NetworkPacket& packet)
{
    // Eight bytes are the identifier, the initiated byte, four of address and two of port.
    if (packet.data.size() < 8 || packet.data[0] != kNatFacilitatorResult)
        return false;
    const uint8_t* at = packet.data.data() + 2;
    const uint32_t host = uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
    packet.sender.binaryAddress = htonl(host);
    packet.sender.port = uint16_t(at[4] << 8 | at[5]);
    // Read before the assignment below replaces the bytes it comes from.
    const uint8_t initiated = packet.data[1];
    packet.data = {kNatPunchthroughSucceeded, initiated};
    return true;
}

std::vector<uint8_t> NatPunchthroughClient::WriteOpenRequest(uint64_t targetGUID)
{
    std::vector<uint8_t> bytes = {kNatOpenRequest};
    // Most significant byte first, which makes a message of nine bytes.
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(uint8_t(targetGUID >> shift));
    return bytes;
}

bool NatPunchthroughClient::OpenNAT(uint64_t targetGUID, const SystemAddress& facilitator)
{
    if (GetPeer() == nullptr)
        return false;
    // Set before the send, so it stays set even when Send returns false.
    m_Facilitator = facilitator;
    const std::vector<uint8_t> request = WriteOpenRequest(targetGUID);
    return GetPeer()->Send(request.data(), request.size(), kReliableOrdered, facilitator);
}

NetworkPeerPlugin::ReceiveResult NatPunchthroughClient::OnReceive(NetworkPacket& packet)
{
    // The sender must be compared first, because the translation overwrites it.
    if (!packet.data.empty() && packet.data[0] == kNatFacilitatorResult && packet.sender == m_Facilitator)
        TranslateFacilitatorPacket(packet);
    return kPassOn;
}
