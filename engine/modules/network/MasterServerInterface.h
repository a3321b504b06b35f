// `MasterServerInterface` (class 155 "MasterServerInterface", base GlobalGameManager, kept in
// manager-context slot 14): publishes a running game server on the master server and fetches the
// host list of a game type from it. A server registers one row of eight cells (NAT use, game name,
// player counts, password flag, its interface addresses, port, comment) over the network manager's
// peer and keeps it current; a client queries the table over a peer of the interface's own and gets
// the rows back as `HostData`. Results reach scripts as "OnMasterServerEvent",
// "OnFailedToConnectToMasterServer" and "OnDisconnectedFromMasterServer", each with an integer.
//
// Registrations are refused within 2 seconds of the previous one; host updates are sent only when
// a cell changed. The master server's host name and port are settings (default "localhost" on
// 23466); the name is resolved on first use.
//
// Every packet from the master server is outside data: a host list that does not decode, or a row
// without a name, addresses, a port or its extra text, is skipped with a log line.
//
// Main thread only.
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"
#include "platform/kits/network/NetworkDatabase.h"
#include "platform/kits/network/NetworkDatabaseClient.h"
#include "platform/kits/network/NetworkPeer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MessageIdentifier;

namespace Nuvra
{
struct HostData
{
    int32_t useNat = 0;
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> ip;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

// Master-server events ("MasterServerEvent").
enum MasterServerEvent : int32_t
{
    kMasterServerEmptyGameType = 0,
    kMasterServerEmptyGameName = 1,
    kMasterServerNotRunning = 2,
    kMasterServerRegistrationSucceeded = 3,
    kMasterServerHostListReceived = 4,
};

class MasterServerInterface : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 155;
    static constexpr uint16_t kDefaultPort = 23466;
    static constexpr int32_t kDefaultUpdateInterval = 10;

    MasterServerInterface(MemLabel label, ObjectCreationMode mode);
    ~MasterServerInterface() override;
    void CleanupBeforeDestroy() override;
    int32_t GetClassID() const override { return kClassID; }
    void NetworkUpdate() override;
    void NetworkOnQuit() override;

    // ---- Settings ----
    // The master server's host (dotted text or a name, resolved on first use) and port.
    void SetMasterServerHost(const std::string& host, uint16_t port);
    const SystemAddress& GetMasterServerAddress() const { return m_MasterServerAddress; }
    const std::string& GetMasterServerHost() const { return m_MasterServerHost; }
    void SetUpdateInterval(int32_t seconds) { m_UpdateInterval = seconds; }
    int32_t GetUpdateInterval() const { return m_UpdateInterval; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    bool IsDedicatedServer() const { return m_DedicatedServer; }

    // ---- Operations ----
    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void SendHostUpdate();
    // Rebuilds the eight cells; whether anything changed.
    bool UpdateHostCells(const std::string& gameName, const std::string& comment);
    void QueryHostList(const std::string& gameType);
    void UnregisterHost();
    void DisconnectQueryPeer();
    // One packet from the master server (its first byte is the identifier).
    void HandlePacket(const NetworkPacket& packet);

    // ---- State ----
    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    void ClearHostList() { m_HostList.clear(); }
    int32_t GetRowIdentifier() const { return m_RowIdentifier; }
    bool IsRegistered() const { return m_Registered; }
    bool IsRegistrationPending() const { return m_PendingRegistration; }
    bool IsQueryPending() const { return m_PendingQuery; }
    const std::string& GetGameType() const { return m_GameType; }
    const std::vector<DatabaseCell>& GetHostCells() const { return m_HostCells; }
    NetworkPeer& GetQueryPeer() { return *m_QueryPeer; }
    // The database clients: the query client on the query peer while connecting and connected, the
    // registration client on the network manager's peer from a registration to its removal.
    const NetworkDatabaseClient& GetQueryClient() const { return m_QueryClient; }
    const NetworkDatabaseClient& GetRegistrationClient() const { return m_RegistrationClient; }
    // The number of update-row requests sent (registrations and updates).
    int GetSentUpdateCount() const { return m_SentUpdates; }
    // Moves the last update and query times back (tests of the 2-second and idle rules).
    void AgeTimes(double seconds);

    static void RegisterClassRecord();

private:
    // Whether the network manager's peer is connected to the master server; else starts connecting.
    bool EnsureRegistrationConnection();
    void SendUpdateRow(bool withRow);
    void HandleHostList(const NetworkPacket& packet);
    void HandleRedirect(const NetworkPacket& packet);
    void ResetFields();

    std::unique_ptr<NetworkPeer> m_QueryPeer;
    NetworkDatabaseClient m_QueryClient;
    NetworkDatabaseClient m_RegistrationClient;
    bool m_PendingRegistration = false;
    bool m_PendingQuery = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int32_t m_RowIdentifier = -1;
    bool m_Registered = false;
    double m_LastUpdateTime = 0.0;
    std::string m_MasterServerHost = "localhost";
    SystemAddress m_MasterServerAddress;
    int32_t m_UpdateInterval = kDefaultUpdateInterval;
    std::vector<DatabaseCell> m_HostCells;
    bool m_DedicatedServer = false;
    double m_LastQueryTime = 0.0;
    int m_SentUpdates = 0;
};

// When the address's IPv4 part is 0, resolves the host name (its first IPv4 address) into it,
// keeping the port; on failure logs the error text. Whether the address holds an IPv4 address.
bool ResolveDefaultAddress(SystemAddress& address, const std::string& hostName, const char* errorText);
// Sends the message with the integer to every active game object.
void BroadcastNetworkEvent(const MessageIdentifier& message, int32_t value);
void BroadcastNetworkEventNoArgument(const MessageIdentifier& message);

// The interface of manager-context slot 14; null while none exists.
MasterServerInterface* GetMasterServerInterfacePtr();
} // namespace Nuvra
