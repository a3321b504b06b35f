// `ConnectionTester`: one test of this peer's reachability against the connection tester service,
// owned by the network manager. The tester has a peer of its own that connects to the service;
// once connected, phase 1 asks for the kind of address translation in front of this peer (the
// answer 108 carries it), any later phase asks the service to connect to the manager's own port
// (message 253): the service either reaches the manager's peer (which reports status 2 through
// `ReportConnectedBack`) or answers 254 (status 3).
//
// Status: -2 failed or timed out, -1 no result yet, 2 reachable or no translation, 3 the service
// could not connect back, 5 to 8 the translation types 3, 4, 1 and 2. A test running 61 seconds or
// more ends with -2. Once finished the tester keeps its status and its peer is shut down.
//
// Main thread only.
#pragma once

#include "platform/kits/network/NatTypeDetectionClient.h"
#include "platform/kits/network/NetworkPeer.h"

#include <cstdint>

namespace Nuvra
{
class NetworkManager;

class ConnectionTester
{
public:
    static constexpr int32_t kTimeoutSeconds = 61;

    // Starts the tester's peer and its connection to the service; `startSeconds` on the system clock
    // (`ConnectionTesterClock`). Without a peer or a connect the status is -2 from the start.
    ConnectionTester(NetworkManager& manager, const SystemAddress& testerAddress, int32_t phase, int64_t startSeconds);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // Once a frame: the time-out, then the service's answers. Returns the status.
    int32_t Update();
    void StartTest();
    // One packet from the tester's peer (an answer of the service or a connection event).
    void HandleAnswer(const NetworkPacket& packet);
    // The service connected to the manager's peer.
    void ReportConnectedBack();

    int32_t GetStatus() const { return m_Status; }
    int32_t GetPhase() const { return m_Phase; }
    const NetworkPeer& GetPeer() const { return m_Peer; }

private:
    void Finish(int32_t status);

    NetworkManager& m_Manager;
    int32_t m_Status = -1;
    int32_t m_Phase = 0;
    NetworkPeer m_Peer;
    // Attached to the tester's peer by phase 1, detached at the end.
    NatTypeDetectionClient m_NatTypeDetection;
    SystemAddress m_TesterAddress;
    int64_t m_StartSeconds = 0;
};

// Whole seconds of the system clock.
int64_t ConnectionTesterClock();
// A start time that means "now".
constexpr int64_t kConnectionTesterStartNow = INT64_MIN;
} // namespace Nuvra
