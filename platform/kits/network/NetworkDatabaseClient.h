// `NetworkDatabaseClient`: the database client plugin. Attached to a peer connected to a table
// server, it sends that server the requests of NetworkDatabase.h (reliably ordered); the replies
// (78, 79, 80 and the server's own messages) reach the peer's caller unchanged, which decodes a
// table with `ReadTable`.
#pragma once

#include "platform/kits/network/NetworkDatabase.h"
#include "platform/kits/network/NetworkPeerPlugin.h"

struct SystemAddress;

class NetworkDatabaseClient : public NetworkPeerPlugin
{
public:
    // Each false when detached or when the peer is not connected to the server.
    bool QueryTable(const DatabaseQuery& request, const SystemAddress& server);
    bool UpdateRow(const DatabaseUpdateRow& request, const SystemAddress& server);
    bool RemoveRow(const DatabaseRemoveRow& request, const SystemAddress& server);

private:
    bool SendRequest(const std::vector<uint8_t>& bytes, const SystemAddress& server);
};
