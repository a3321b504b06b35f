/*
 * Keeps tables of rows published by connected peers and introduces peers to each other for
 * punch-through. Pump dispatches each packet on its first byte to a handler, which parses the
 * rest, counts it as malformed or handled, and answers through Reply where an answer is due. A row
 * belongs to the address that created it: only that address can update or remove it, and it
 * disappears when that peer disconnects. m_Connected follows the connection events and is what
 * punch-through requests are looked up in.
 */
#include "tools/network/NetMasterServer.h"

#include "platform/kits/network/NatPunchthroughClient.h"
#include "platform/kits/network/NetworkClock.h"
#include "tools/network/PeerPump.h"

#include <algorithm>

#include <arpa/inet.h>

namespace
{
constexpr uint8_t kRowIdentifierMessage = 200;
constexpr size_t kMaxColumnsPerTable = 32;
} // namespace

bool NetMasterServer::Start(const char* host, uint16_t port, int maxConnections)
{
    // Row times are measured from here: an update 2500 ms after the start is stored as 2.5.
    m_StartMS = GetNetworkTimeMS();
    return m_Peer.Startup(maxConnections, port, host);
}

void NetMasterServer::Stop()
{
    m_Peer.Shutdown();
    m_Tables.clear();
}

size_t NetMasterServer::GetRowCount(const std::string& table) const
{
    const auto found = m_Tables.find(table);
    return found == m_Tables.end() ? 0 : found->second.rows.size();
}

int NetMasterServer::Pump()
{
    return PumpPeer(m_Peer, [this](const NetworkPacket& packet) {
        switch (packet.data[0])
        {
        case kDatabaseUpdateRow: HandleUpdate(packet); break;
        case kDatabaseQueryTable: HandleQuery(packet); break;
        case kDatabaseRemoveRow: HandleRemove(packet); break;
        case kNatOpenRequest: HandleNatOpen(packet); break;
        // A clean disconnection and a lost connection are treated alike: the peer's rows go, and
        // it can no longer be found as a punch-through target.
        case kEventDisconnection:
        case kEventConnectionLost:
            DropRowsOf(packet.sender);
            std::erase(m_Connected, packet.sender);
            break;
        case kEventNewIncomingConnection: m_Connected.push_back(packet.sender); break;
        default: ++m_Malformed; break;
        }
    });
}

void NetMasterServer::Reply(const std::vector<uint8_t>& bytes, const SystemAddress& to)
{
    m_Peer.Send(bytes.data(), bytes.size(), kReliableOrdered, to);
}

// Without a row number this creates a row and replies with its identifier; with one it changes an
// existing row and sends no reply. The update counter rises for any request that parses, including
// one then refused for its owner.
void NetMasterServer::HandleUpdate(const NetworkPacket& packet)
{
    DatabaseUpdateRow request;
    if (!ReadUpdateRow(packet.data.data() + 1, packet.data.size() - 1, request) || request.table.empty())
    {
        ++m_Malformed;
        return;
    }
    ++m_Updates;
    Table& table = m_Tables[request.table];
    uint32_t id = request.row;
    if (request.hasRow)
    {
        const auto found = table.rows.find(id);
        // A row that is missing and a row owned by someone else are both ignored silently.
        if (found == table.rows.end() || !(found->second.owner == packet.sender))
            return;
    }
    else
        id = m_NextRow++;
    Row& row = table.rows[id];
    row.owner = packet.sender;
    row.updated = double(GetNetworkTimeMS() - m_StartMS) / 1000.0;
    ++row.version;
    for (DatabaseCell& cell : request.cells)
    {
        // The first cell seen for a column fixes its type for the whole table. Later cells of
        // another type are dropped one by one, while the rest of the update still applies.
        const auto known = std::find_if(table.columns.begin(), table.columns.end(),
                                        [&](const DatabaseColumn& column) { return column.name == cell.column; });
        if (known == table.columns.end())
        {
            // A full table refuses new columns only; cells for columns it already knows are still
            // stored.
            if (table.columns.size() >= kMaxColumnsPerTable)
                continue;
            table.columns.push_back({cell.column, cell.type});
        }
        else if (known->type != cell.type)
            continue;
        row.cells[cell.column] = std::move(cell);
    }
    if (!request.hasRow)
    {
        // The identifier goes out high byte first: row 258 is sent as 200, 0, 0, 1, 2.
        const std::vector<uint8_t> reply = {kRowIdentifierMessage, uint8_t(id >> 24), uint8_t(id >> 16),
                                            uint8_t(id >> 8), uint8_t(id)};
        Reply(reply, packet.sender);
    }
}

// Columns and cells are matched by position, so both are built in the same order: four fixed ones,
// the table's own, then GUID. A table with 3 columns gives 8 columns and 8 cells in each row. An
// unknown table is answered with the five fixed columns and no rows.
void NetMasterServer::HandleQuery(const NetworkPacket& packet)
{
    DatabaseQuery request;
    if (!ReadQuery(packet.data.data() + 1, packet.data.size() - 1, request))
    {
        ++m_Malformed;
        return;
    }
    ++m_Queries;
    DatabaseTable reply;
    reply.columns = {{"Row ID", kCellNumeric}, {"Last update", kCellNumeric}, {"Address", kCellText},
                     {"Row version", kCellNumeric}};
    const auto found = m_Tables.find(request.table);
    if (found != m_Tables.end())
        reply.columns.insert(reply.columns.end(), found->second.columns.begin(), found->second.columns.end());
    reply.columns.push_back({"GUID", kCellText});
    if (found != m_Tables.end())
    {
        for (const auto& [id, row] : found->second.rows)
        {
            DatabaseRow out;
            out.row = id;
            const std::string owner = row.owner.ToString();
            auto numeric = [](double value) {
                DatabaseCell cell;
                cell.present = true;
                cell.number = value;
                return cell;
            };
            auto text = [](const std::string& value) {
                DatabaseCell cell;
                cell.type = kCellText;
                cell.present = true;
                cell.bytes = value;
                return cell;
            };
            out.cells = {numeric(id), numeric(row.updated), text(owner), numeric(row.version)};
            for (const DatabaseColumn& column : found->second.columns)
            {
                const auto cell = row.cells.find(column.name);
                // A row that never set this column still contributes a default cell, or the cells
                // after it would slide under the wrong headings.
                out.cells.push_back(cell != row.cells.end() ? cell->second : DatabaseCell{});
            }
            out.cells.push_back(text(owner));
            reply.rows.push_back(std::move(out));
        }
    }
    Reply(WriteTable(reply), packet.sender);
}

// Sends no reply, and counts the request even if nothing is erased. The table and its columns
// remain after its last row goes.
void NetMasterServer::HandleRemove(const NetworkPacket& packet)
{
    DatabaseRemoveRow request;
    if (!ReadRemoveRow(packet.data.data() + 1, packet.data.size() - 1, request))
    {
        ++m_Malformed;
        return;
    }
    ++m_Removes;
    const auto table = m_Tables.find(request.table);
    if (table == m_Tables.end())
        return;
    const auto row = table->second.rows.find(request.row);
    if (row != table->second.rows.end() && row->second.owner == packet.sender)
        table->second.rows.erase(row);
}

void NetMasterServer::HandleNatOpen(const NetworkPacket& packet)
{
    // One type byte plus an 8-byte GUID, read high byte first below.
    if (packet.data.size() != 9)
    {
        ++m_Malformed;
        return;
    }
    uint64_t guid = 0;
    for (size_t i = 1; i < 9; ++i)
        guid = guid << 8 | packet.data[i];
    const auto target = std::find_if(m_Connected.begin(), m_Connected.end(),
                                     [&](const SystemAddress& address) { return SystemGUID(address) == guid; });
    // The refusal is the request with its type byte replaced, so the asker gets back the GUID it
    // named. Asking for oneself is refused the same way.
    if (target == m_Connected.end() || *target == packet.sender)
    {
        std::vector<uint8_t> reply = packet.data;
        reply[0] = kNatTargetNotConnected;
        Reply(reply, packet.sender);
        return;
    }
    ++m_Punchthroughs;
    // Eight bytes: type, initiator flag, four of host and two of port, high byte first, so port
    // 25000 becomes 97, 168.
    auto result = [](uint8_t initiated, const SystemAddress& other) {
        const uint32_t host = ntohl(other.binaryAddress);
        return std::vector<uint8_t>{kNatFacilitatorResult, initiated,      uint8_t(host >> 24),    uint8_t(host >> 16),
                                    uint8_t(host >> 8),    uint8_t(host), uint8_t(other.port >> 8), uint8_t(other.port)};
    };
    const SystemAddress other = *target;
    // Each side receives the other's address as this server sees it; the flag is 1 for the asker
    // and 0 for the target.
    Reply(result(1, other), packet.sender);
    Reply(result(0, packet.sender), other);
}

// Walks all the tables, since one peer may own rows in several. Emptied tables keep their columns
// and column types.
void NetMasterServer::DropRowsOf(const SystemAddress& owner)
{
    for (auto& [name, table] : m_Tables)
        std::erase_if(table.rows, [&](const auto& entry) { return entry.second.owner == owner; });
}
