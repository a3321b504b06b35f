// `NetConnectionTester`: the connection tester that `nuvra-netmaster` runs. A peer connects and
// asks one of two things:
// - {107, its internal address}: the kind of address translation in front of it; the answer is
//   {108, 0} when the address the tester sees is the one reported, else {108, 1};
// - {253, u16 port}: whether it can be reached on that port at the address the tester sees. The
//   tester connects there from its own socket and closes the connection once accepted; when the
//   connect fails (or connecting back is switched off) the asker gets {254}.
// Every packet is outside data: one that does not parse is dropped and counted.
//
// No thread of its own: `Pump` handles what arrived. One owner thread.
#pragma once

#include "platform/kits/network/NetworkPeer.h"

#include <cstdint>
#include <map>

class NetConnectionTester
{
public:
    bool Start(const char* host, uint16_t port, int maxConnections = 64);
    void Stop();
    uint16_t GetPort() const { return m_Peer.GetBoundPort(); }
    // Off: every reachability request is answered 254 at once.
    void SetConnectBack(bool connectBack) { m_ConnectBack = connectBack; }
    int Pump();
    bool WaitForTraffic(int timeoutMS) const { return m_Peer.WaitForTraffic(timeoutMS); }

    int GetConnectedBackCount() const { return m_ConnectedBack; }
    int GetMalformedCount() const { return m_Malformed; }

private:
    void HandleTypeRequest(const NetworkPacket& packet);
    void HandleReachRequest(const NetworkPacket& packet);

    NetworkPeer m_Peer;
    bool m_ConnectBack = true;
    std::map<SystemAddress, SystemAddress> m_Pending; // address connected to → who asked
    int m_ConnectedBack = 0;
    int m_Malformed = 0;
};
