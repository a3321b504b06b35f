/*
 * Encodes each table request to bytes and hands it to the attached peer for the given server, all
 * on the reliable ordered channel.
 */
#include "platform/kits/network/NetworkDatabaseClient.h"

#include "platform/kits/network/NetworkPeer.h"

bool NetworkDatabaseClient::SendRequest(const std::vector<uint8_t>& bytes, const SystemAddress& server)
{
    // The null check covers a detached plugin; `Send` itself returns false when the server is not
    // connected.
    return GetPeer() != nullptr && GetPeer()->Send(bytes.data(), bytes.size(), kReliableOrdered, server);
}

bool NetworkDatabaseClient::QueryTable(const DatabaseQuery& request, const SystemAddress& server)
{
    return SendRequest(WriteQuery(request), server);
}

bool NetworkDatabaseClient::UpdateRow(const DatabaseUpdateRow& request, const SystemAddress& server)
{
    return SendRequest(WriteUpdateRow(request), server);
}

bool NetworkDatabaseClient::RemoveRow(const DatabaseRemoveRow& request, const SystemAddress& server)
{
    return SendRequest(WriteRemoveRow(request), server);
}
