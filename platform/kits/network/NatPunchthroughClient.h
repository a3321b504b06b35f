// `NatPunchthroughClient`: the NAT punch-through plugin of a peer connected to a facilitator (ours,
// in the master server program). `OpenNAT` asks the facilitator for a path to a target named by its
// kit GUID with {75, target GUID u64}; the facilitator answers 69 {69, GUID u64} when the target is
// not connected to it, else tells both ends {76, initiated u8, the other end's IPv4 u32 and port
// u16}. While attached, the client turns a 76 from its facilitator into the punch-through result 74
// {74, initiated u8} from the other end; a 76 from anyone else, or one too short for the address,
// passes unchanged. 69, 71 {71, GUID u64} and 73 {73, then one bit: initiated} pass unchanged.
#pragma once

#include "platform/kits/network/NetworkPeer.h"
#include "platform/kits/network/NetworkPeerPlugin.h"

#include <cstdint>
#include <vector>

constexpr uint8_t kNatTargetNotConnected = 69;
constexpr uint8_t kNatConnectionToTargetLost = 71;
constexpr uint8_t kNatPunchthroughFailed = 73;
constexpr uint8_t kNatPunchthroughSucceeded = 74;
constexpr uint8_t kNatOpenRequest = 75;
constexpr uint8_t kNatFacilitatorResult = 76;

class NatPunchthroughClient : public NetworkPeerPlugin
{
public:
    // The facilitator whose results the client translates (unassigned: none).
    void SetFacilitator(const SystemAddress& facilitator) { m_Facilitator = facilitator; }
    const SystemAddress& GetFacilitator() const { return m_Facilitator; }

    // Sends the open request to the facilitator, which becomes the client's facilitator. False when
    // detached or when the peer is not connected to it.
    bool OpenNAT(uint64_t targetGUID, const SystemAddress& facilitator);

    ReceiveResult OnReceive(NetworkPacket& packet) override;

    // A facilitator's result 76 becomes 74 from the other end; false (unchanged) for any other
    // packet and for a 76 too short to hold the address.
    static bool TranslateFacilitatorPacket(NetworkPacket& packet);
    // The open request for a target.
    static std::vector<uint8_t> WriteOpenRequest(uint64_t targetGUID);

private:
    SystemAddress m_Facilitator;
};
