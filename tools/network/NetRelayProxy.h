// `NetRelayProxy`: the relay proxy that `nuvra-netmaster` runs, for game servers whose clients
// cannot reach them directly. A server connects and registers with {136, i32 1}; the proxy answers
// {136, i32 proxy version 1, u16 relay port}, port 0 once it relays for as many servers as it may.
// A client connects (with the proxy's password, if it has one) and asks for a server with message
// 132 {132, i32 proxy version, the server's relayed address, a bit: a password follows (u64 length
// and bytes), a bit: NAT punch-through, i32 protocol version}; the server is named by the address
// it registered from, or by the proxy's own IPv4 part and the server's relay port. The proxy then
// hands the server {135, the client's relayed address, 131, i32 proxy version, i32 protocol
// version}, passes every later message of the client on as {135, the client, the message} (a 133
// prefix dropped), and the client's disconnection as {135, the client, 19}. What a server sends as
// {134, client, message} reaches that client, when it is one of the server's. A server that goes
// takes its clients' connections with it.
//
// A client's connect password is not checked here and not passed on: the relayed request carries
// none, so a server with a password refuses proxied clients (it answers 23 through the relay). Every packet is outside data: one that does not parse, or that names a system the
// sender may not reach, is dropped and counted.
//
// No thread of its own: `Pump` handles what arrived. One owner thread.
#pragma once

#include "platform/kits/network/NetworkPeer.h"

#include <cstdint>
#include <map>
#include <string>

class NetRelayProxy
{
public:
    // Binds the host (any address when null) and port (0: an ephemeral one). False when the socket
    // cannot be bound.
    bool Start(const char* host, uint16_t port, int maxServers = 8, int maxConnections = 64);
    void Stop();
    // Connecting systems must prove it (empty: none). False above 255 bytes.
    bool SetPassword(const std::string& password) { return m_Peer.SetIncomingPassword(password); }
    uint16_t GetPort() const { return m_Peer.GetBoundPort(); }
    int Pump();
    bool WaitForTraffic(int timeoutMS) const { return m_Peer.WaitForTraffic(timeoutMS); }

    size_t GetServerCount() const { return m_Servers.size(); }
    size_t GetClientCount() const { return m_Clients.size(); }
    int GetRelayedCount() const { return m_Relayed; }
    int GetMalformedCount() const { return m_Malformed; }

private:
    void HandleRegistration(const NetworkPacket& packet);
    void HandleClientRequest(const NetworkPacket& packet);
    void HandleFromServer(const NetworkPacket& packet);
    void RelayFromClient(const SystemAddress& client, const SystemAddress& server, const uint8_t* bytes, size_t length);
    void HandleGone(const SystemAddress& system);

    NetworkPeer m_Peer;
    SystemAddress m_Own;
    int m_MaxServers = 8;
    uint16_t m_NextRelayPort = 0;
    std::map<SystemAddress, uint16_t> m_Servers;      // server → its relay port
    std::map<SystemAddress, SystemAddress> m_Clients; // client → the server it reaches
    int m_Relayed = 0;
    int m_Malformed = 0;
};
