/*
 * Runs one reachability test as a small state machine driven by Update. The constructor opens the
 * connection, the acceptance packet triggers StartTest, and a later packet or ReportConnectedBack
 * supplies the result. Every ending after construction goes through Finish, which stores the
 * status and sets the phase to 0, so that later updates just return that status.
 */
#include "engine/modules/network/ConnectionTester.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/modules/network/NetworkManager.h"
#include "platform/kits/network/NetworkBitStream.h"

#include <chrono>

namespace Nuvra
{
namespace
{
constexpr uint8_t kTestRequest = 253;
constexpr uint8_t kTestCannotConnect = 254;
// A finished test's peer gets this long to deliver its disconnect notice.
constexpr uint32_t kShutdownBlockMS = 200;
} // namespace

int64_t ConnectionTesterClock()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ConnectionTester::ConnectionTester(NetworkManager& manager, const SystemAddress& testerAddress, int32_t phase,
                                   int64_t startSeconds)
    : m_Manager(manager), m_Phase(phase), m_TesterAddress(testerAddress), m_StartSeconds(startSeconds)
{
    // Connect is tried only after Startup succeeded. On failure phase 0 keeps Update from polling
    // or timing out, and the status stays -2.
    if (!m_Peer.Startup(1, 0) ||
        !m_Peer.Connect(testerAddress.ToString(false).c_str(), testerAddress.port, std::string()))
    {
        NUVRA_ERROR_MSG(Format("Failed to connect to connection tester at %s", testerAddress.ToString().c_str()).c_str());
        m_Status = -2;
        m_Phase = 0;
        m_Peer.Shutdown();
    }
}

ConnectionTester::~ConnectionTester()
{
    // Members are destroyed in reverse order, so the detection client goes before the peer.
    // Detaching it first keeps the peer from holding a destroyed plugin.
    m_Peer.DetachPlugin(m_NatTypeDetection);
    m_Peer.Shutdown();
}

void ConnectionTester::Finish(int32_t status)
{
    m_Status = status;
    m_Phase = 0;
    m_Peer.Shutdown(kShutdownBlockMS);
}

void ConnectionTester::ReportConnectedBack()
{
    Finish(2);
}

int32_t ConnectionTester::Update()
{
    // Checked before the peer is polled, so a silent service cannot keep the test open. A start at
    // 1000 ends at 1061; a finished test has phase 0 and cannot time out.
    if (m_Phase >= 1 && ConnectionTesterClock() >= m_StartSeconds + kTimeoutSeconds)
    {
        NUVRA_WARNING_MSG("Timeout during connection test");
        Finish(-2);
        return m_Status;
    }
    if (!m_Peer.IsActive() || m_Phase <= 0)
        return m_Status;
    m_Peer.Update();
    NetworkPacket packet;
    // An answer may call Finish and shut the peer down in the middle of the loop, hence the check
    // of IsActive before each Receive.
    while (m_Peer.IsActive() && m_Peer.Receive(packet, false))
        HandleAnswer(packet);
    return m_Status;
}

void ConnectionTester::HandleAnswer(const NetworkPacket& packet)
{
    if (packet.data.empty())
        return;
    const uint8_t id = packet.data[0];
    const std::string sender = packet.sender.ToString();
    switch (id)
    {
    case kEventConnectionAccepted:
        StartTest();
        break;
    case kEventConnectionFailed:
        m_Manager.NetLogInfo(0, "Failed to connect to connection tester at %s", sender.c_str());
        Finish(-2);
        break;
    case 16:
        m_Manager.NetLogInfo(0, "Already connected to connection tester, attempting to trigger new test.");
        StartTest();
        break;
    case kEventNoFreeIncomingConnections:
        m_Manager.NetLogError(0, "The connection tester is not accepting new connections, test finished.");
        Finish(-2);
        break;
    // A disconnection seen here came before any result and so counts as failure; after Finish,
    // Update no longer reads packets.
    case kEventDisconnection:
        m_Manager.NetLogInfo(0, "Disconnected from connection tester.");
        Finish(-2);
        break;
    case kEventConnectionLost:
        m_Manager.NetLogError(0, "Lost connection to connection tester.");
        Finish(-2);
        break;
    case 22:
        m_Manager.NetLogInfo(0, "The connection tester has banned this connection.");
        Finish(-2);
        break;
    case kNatTypeDetectionResult: {
        // Indexed by the type byte after the message id: type 0 gives status 2, type 3 gives
        // status 5. A packet without that byte yields -1 and takes the error branch.
        static constexpr int32_t kStatusByType[] = {2, 7, 8, 5, 6};
        const int type = packet.data.size() >= 2 ? packet.data[1] : -1;
        if (type >= 0 && type <= 4)
            Finish(kStatusByType[type]);
        else
        {
            m_Manager.NetLogError(0, "Connection Tester returned invalid NAT type.");
            Finish(-2);
        }
        break;
    }
    case kTestCannotConnect:
        Finish(3);
        break;
    default:
        // An unknown message leaves the test running; it ends with a later answer or the time-out.
        m_Manager.NetLogInfo(0, "Received invalid message type %d from connection tester at %s", int(id),
                             sender.c_str());
        break;
    }
}

void ConnectionTester::StartTest()
{
    // The detection result comes back as a packet through HandleAnswer, so nothing is awaited
    // here.
    if (m_Phase == 1)
    {
        m_Manager.NetLogInfo(0, "Starting NAT connection test.");
        m_Peer.AttachPlugin(m_NatTypeDetection);
        m_NatTypeDetection.DetectNATType(m_TesterAddress);
        return;
    }
    // The port is the manager's, not that of the tester's own peer, since the manager's peer is
    // the one to be reached from outside.
    const uint16_t port = m_Manager.GetOwnPort();
    NetworkBitStream request;
    request.WriteByte(kTestRequest);
    request.WriteUInt16(port);
    m_Peer.Send(request, kReliable, m_TesterAddress);
    m_Manager.NetLogInfo(0, "Connection Tester requesting test on external IP and port %d", int(port));
}
} // namespace Nuvra
