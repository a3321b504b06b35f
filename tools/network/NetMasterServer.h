// `NetMasterServer`: the master server that `nuvra-netmaster` runs, a table server over the
// networking kit's peer. Game servers connect and publish one row each in the table of their game
// type (update-row requests: a new row is answered with message 200 and its identifier, an update
// names its row); clients query a table and get every row back (message 78). Rows belong to the
// system that made them: an update or removal of another system's row is ignored, and a system's
// rows go when its connection ends.
//
// Reply columns: 0 "Row ID", 1 "Last update" (seconds since start), 2 "Address" (the owner's
// address text), 3 "Row version", then the published cells in the order a row first named them,
// and last "GUID" (the owner's address text). Every request is outside data: one that does not
// parse is dropped and counted.
//
// It is also the NAT facilitator: a request to open a path to a target GUID (75) is answered 69
// when no system with that GUID is connected, else both ends get the other's address (76).
//
// No thread of its own: `Pump` handles what arrived. One owner thread.
#pragma once

#include "platform/kits/network/NetworkDatabase.h"
#include "platform/kits/network/NetworkPeer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class NetMasterServer
{
public:
    // Binds the host (any address when null) and port (0: an ephemeral one) for up to that many
    // connections. False when the socket cannot be bound.
    bool Start(const char* host, uint16_t port, int maxConnections = 64);
    void Stop();
    uint16_t GetPort() const { return m_Peer.GetBoundPort(); }
    // Handles every packet waiting; the number handled.
    int Pump();
    // Blocks until a datagram arrives or the time passed.
    bool WaitForTraffic(int timeoutMS) const { return m_Peer.WaitForTraffic(timeoutMS); }

    // ---- What the server saw (for tests and the program's log) ----
    int GetUpdateCount() const { return m_Updates; }
    int GetQueryCount() const { return m_Queries; }
    int GetRemoveCount() const { return m_Removes; }
    int GetMalformedCount() const { return m_Malformed; }
    int GetPunchthroughCount() const { return m_Punchthroughs; }
    size_t GetRowCount(const std::string& table) const;

private:
    struct Row
    {
        SystemAddress owner;
        double updated = 0.0;
        uint32_t version = 0;
        std::map<std::string, DatabaseCell> cells;
    };
    struct Table
    {
        std::vector<DatabaseColumn> columns; // the published ones, in first-seen order
        std::map<uint32_t, Row> rows;
    };

    void HandleUpdate(const NetworkPacket& packet);
    void HandleQuery(const NetworkPacket& packet);
    void HandleRemove(const NetworkPacket& packet);
    void HandleNatOpen(const NetworkPacket& packet);
    void DropRowsOf(const SystemAddress& owner);
    void Reply(const std::vector<uint8_t>& bytes, const SystemAddress& to);

    NetworkPeer m_Peer;
    std::map<std::string, Table> m_Tables;
    uint32_t m_NextRow = 1;
    uint64_t m_StartMS = 0;
    int m_Updates = 0;
    int m_Queries = 0;
    int m_Removes = 0;
    int m_Malformed = 0;
    int m_Punchthroughs = 0;
    std::vector<SystemAddress> m_Connected;
};
