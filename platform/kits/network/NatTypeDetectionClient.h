// `NatTypeDetectionClient`: the NAT type detection plugin of a peer connected to a connection tester
// (ours, in the master server program). `DetectNATType` asks with {107, the peer's internal
// address: IPv4 u32 and port u16} and the tester answers {108, type}: 0 when the address it sees is
// the one reported (no translation), else the kind of translation, 1 to 4. While attached, the
// client passes on one 108 from the tester it asked and consumes any other 108 (an answer nobody
// asked for).
#pragma once

#include "platform/kits/network/NetworkPeer.h"
#include "platform/kits/network/NetworkPeerPlugin.h"

#include <cstdint>
#include <vector>

constexpr uint8_t kNatTypeDetectionRequest = 107;
constexpr uint8_t kNatTypeDetectionResult = 108;

class NatTypeDetectionClient : public NetworkPeerPlugin
{
public:
    // Sends the request reliably; false when detached or when the peer is not connected to the
    // tester.
    bool DetectNATType(const SystemAddress& tester);
    bool IsDetecting() const { return m_Detecting; }

    ReceiveResult OnReceive(NetworkPacket& packet) override;

    static std::vector<uint8_t> WriteRequest(const SystemAddress& internalAddress);

protected:
    void OnDetach() override { m_Detecting = false; }

private:
    SystemAddress m_Tester;
    bool m_Detecting = false;
};
