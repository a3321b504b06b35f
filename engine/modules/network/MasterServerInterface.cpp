#include "engine/modules/network/MasterServerInterface.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/modules/network/LocalAddress.h"
#include "engine/modules/network/NetworkManager.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace Nuvra
{
namespace
{
constexpr uint8_t kProtocolVersion[3] = {2, 0, 0};
constexpr uint8_t kRowIdentifierMessage = 200;
constexpr uint8_t kRedirectMessage = 201;
constexpr uint8_t kTextMessage = 202;
constexpr uint8_t kBannedMessage = 22;
constexpr uint8_t kAlreadyConnectedMessage = 16;
constexpr double kRegistrationSpacing = 2.0;
constexpr double kQueryPeerIdleSeconds = 20.0;
// How long the query peer's shutdown waits for its disconnect notice: on a disconnect or a
// redirect, when it idles out, at quit.
constexpr uint32_t kQueryPeerDisconnectBlockMS = 200;
constexpr uint32_t kQueryPeerIdleBlockMS = 50;
constexpr uint32_t kQueryPeerQuitBlockMS = 100;
constexpr size_t kMinReplyColumns = 13;

enum HostCell
{
    kCellNAT,
    kCellGameName,
    kCellConnectedPlayers,
    kCellPlayerLimit,
    kCellPasswordProtected,
    kCellIPAddress,
    kCellPort,
    kCellComment,
    kHostCellCount,
};

const struct
{
    const char* name;
    uint8_t type;
} kHostCellLayout[kHostCellCount] = {
    {"NAT", kCellNumeric},
    {"Game name", kCellText},
    {"Connected players", kCellNumeric},
    {"Player limit", kCellNumeric},
    {"Password protected", kCellNumeric},
    {"IP address", kCellBinary},
    {"Port", kCellNumeric},
    {"Comment", kCellText},
};

double WallClockSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void AlwaysError(const std::string& text)
{
    NUVRA_ERROR_MSG(text.c_str());
}

// The network manager's levelled logs; nothing without a manager.
template <typename... Args>
void LogInfo(const char* format, Args... args)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->NetLogInfo(0, format, args...);
}

template <typename... Args>
void LogError(const char* format, Args... args)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->NetLogError(0, format, args...);
}

bool IsText(const DatabaseCell& cell)
{
    return cell.present && cell.type == kCellText;
}

int32_t Integer(const DatabaseCell& cell)
{
    if (!cell.present || cell.type != kCellNumeric || !std::isfinite(cell.number) || cell.number >= 2147483648.0 ||
        cell.number <= -2147483649.0)
        return 0;
    return int32_t(cell.number);
}

uint32_t ReadBigEndian32(const uint8_t* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}
} // namespace

bool ResolveDefaultAddress(SystemAddress& address, const std::string& hostName, const char* errorText)
{
    if (address.binaryAddress != 0)
        return true;
    SystemAddress resolved;
    if (!resolved.SetHost(hostName.c_str()))
    {
        AlwaysError(errorText);
        return false;
    }
    address.binaryAddress = resolved.binaryAddress;
    return true;
}

void BroadcastNetworkEvent(const MessageIdentifier& message, int32_t value)
{
    MessageData data = MessageData::FromInt(kMessageArgumentInt, value);
    SendMessageToAllActiveGameObjects(message, data);
}

void BroadcastNetworkEventNoArgument(const MessageIdentifier& message)
{
    MessageData data;
    SendMessageToAllActiveGameObjects(message, data);
}

MasterServerInterface::MasterServerInterface(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_QueryPeer(std::make_unique<NetworkPeer>())
{
    ResetFields();
    m_LastQueryTime = WallClockSeconds();
    m_HostCells.resize(kHostCellCount);
    for (int i = 0; i < kHostCellCount; ++i)
    {
        m_HostCells[size_t(i)].column = kHostCellLayout[i].name;
        m_HostCells[size_t(i)].type = kHostCellLayout[i].type;
    }
}

MasterServerInterface::~MasterServerInterface() = default;

void MasterServerInterface::CleanupBeforeDestroy()
{
    m_QueryPeer.reset();
    GlobalGameManager::CleanupBeforeDestroy();
}

void MasterServerInterface::ResetFields()
{
    m_HostList.clear();
    m_MasterServerAddress = SystemAddress{0, kDefaultPort};
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_PendingRegistration = false;
    m_PendingQuery = false;
    m_RowIdentifier = -1;
    m_Registered = false;
    m_UpdateInterval = kDefaultUpdateInterval;
    m_DedicatedServer = false;
}

void MasterServerInterface::SetMasterServerHost(const std::string& host, uint16_t port)
{
    m_MasterServerHost = host;
    m_MasterServerAddress = SystemAddress{0, port};
}

void MasterServerInterface::AgeTimes(double seconds)
{
    m_LastUpdateTime -= seconds;
    m_LastQueryTime -= seconds;
}

bool MasterServerInterface::EnsureRegistrationConnection()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return false;
    ResolveDefaultAddress(m_MasterServerAddress, m_MasterServerHost,
                          "Cannot resolve master server address, you must be connected to the internet before using it "
                          "or set the address to something accessible to you.");
    NetworkPeer& peer = manager->GetPeer();
    if (peer.IsActive() && peer.IsConnected(m_MasterServerAddress))
        return true;
    if (!peer.Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port, std::string()))
    {
        AlwaysError("Internal error while attempting to connect to master server\n");
        BroadcastNetworkEvent(kOnFailedToConnectToMasterServer, -5);
    }
    LogInfo("Attempting to connect to master server at %s:%d", m_MasterServerAddress.ToString(false).c_str(),
            int(m_MasterServerAddress.port));
    m_PendingRegistration = true;
    return false;
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    if (m_PendingRegistration || WallClockSeconds() - m_LastUpdateTime < kRegistrationSpacing)
        return;
    NetworkManager* manager = GetNetworkManagerPtr();
    if (gameType.empty())
    {
        AlwaysError("Empty game type given during host registration, aborting");
        BroadcastNetworkEvent(kOnMasterServerEvent, kMasterServerEmptyGameType);
        return;
    }
    if (gameName.empty())
    {
        AlwaysError("Empty game name given during host registration, aborting");
        BroadcastNetworkEvent(kOnMasterServerEvent, kMasterServerEmptyGameName);
        return;
    }
    if (manager == nullptr || manager->GetOwnPort() == 0)
    {
        AlwaysError("It's not possible to register a host until it is running.");
        BroadcastNetworkEvent(kOnMasterServerEvent, kMasterServerNotRunning);
        return;
    }
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    manager->GetPeer().AttachPlugin(m_RegistrationClient);
    if (!EnsureRegistrationConnection())
        return;
    UpdateHostCells(gameName, comment);
    m_LastUpdateTime = WallClockSeconds();
    SendUpdateRow(false);
    if (manager->IsLogging(2))
        manager->NetLogFull(0,
                            "Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", "
                            "%d, %d, %s, \"%s\"",
                            Integer(m_HostCells[kCellNAT]) != 0 ? "" : "non-", m_GameName.c_str(),
                            Integer(m_HostCells[kCellConnectedPlayers]), Integer(m_HostCells[kCellPlayerLimit]),
                            Integer(m_HostCells[kCellPasswordProtected]) != 0 ? "password protected"
                                                                              : "not password protected",
                            m_Comment.c_str());
    m_Registered = true;
}

void MasterServerInterface::SendUpdateRow(bool withRow)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    DatabaseUpdateRow request;
    std::memcpy(request.version, kProtocolVersion, sizeof request.version);
    request.table = m_GameType;
    request.mode = 1;
    request.hasRow = withRow;
    request.row = withRow ? uint32_t(m_RowIdentifier) : 0;
    request.cells = m_HostCells;
    if (m_RegistrationClient.UpdateRow(request, m_MasterServerAddress))
        ++m_SentUpdates;
}

bool MasterServerInterface::UpdateHostCells(const std::string& gameName, const std::string& comment)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    InterfaceAddressBuffer addresses;
    const int count = GetInterfaceAddresses(addresses);
    if (count == 0)
        AlwaysError("Could not retrieve internal IP address. Host registration failed.");
    const std::string addressBytes(addresses, size_t(count) * kInterfaceAddressLength);
    const int32_t extra = m_DedicatedServer ? 0 : 1;
    const double nat = manager != nullptr && manager->IsNatPunchthroughEnabled() ? 1.0 : 0.0;
    const double players = double((manager != nullptr ? manager->GetPlayerCount() : 0) + extra);
    const double limit = double((manager != nullptr ? manager->GetMaxConnections() : 0) + extra);
    const double password = manager != nullptr && manager->IsPasswordProtected() ? 1.0 : 0.0;
    const double port = double(manager != nullptr ? manager->GetOwnPort() : 0);

    const std::vector<DatabaseCell>& cells = m_HostCells;
    const bool unchanged = cells[kCellNAT].present && cells[kCellNAT].number == nat &&
                           cells[kCellGameName].present && cells[kCellGameName].bytes == gameName &&
                           cells[kCellConnectedPlayers].number == players && cells[kCellPlayerLimit].number == limit &&
                           cells[kCellPasswordProtected].number == password && !addressBytes.empty() &&
                           cells[kCellIPAddress].bytes == addressBytes && cells[kCellPort].number == port &&
                           cells[kCellComment].present && cells[kCellComment].bytes == comment;
    if (unchanged)
        return false;
    const double numbers[kHostCellCount] = {nat, 0.0, players, limit, password, 0.0, port, 0.0};
    for (int i = 0; i < kHostCellCount; ++i)
    {
        DatabaseCell& cell = m_HostCells[size_t(i)];
        cell.present = true;
        cell.number = numbers[i];
        cell.bytes.clear();
    }
    m_HostCells[kCellGameName].bytes = gameName;
    m_HostCells[kCellIPAddress].bytes = addressBytes;
    m_HostCells[kCellComment].bytes = comment;
    return true;
}

void MasterServerInterface::SendHostUpdate()
{
    if (!EnsureRegistrationConnection())
        return;
    if (!UpdateHostCells(m_GameName, m_Comment))
        return;
    m_LastUpdateTime = WallClockSeconds();
    SendUpdateRow(m_RowIdentifier != -1);
    if (m_RowIdentifier == -1)
        LogInfo("Sent new host update to master server");
    else
        LogInfo("Sent host update to master server with identifier %d", int(m_RowIdentifier));
    m_Registered = true;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    m_LastQueryTime = WallClockSeconds();
    if (m_PendingQuery)
        return;
    if (gameType.empty())
    {
        AlwaysError("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    const char* resolveError = "Cannot resolve master server address, you must be connected to the internet before "
                               "using it or set the address to something accessible to you.";
    ResolveDefaultAddress(m_MasterServerAddress, m_MasterServerHost, resolveError);
    if (m_QueryPeer->IsActive() && m_QueryPeer->IsConnected(m_MasterServerAddress))
    {
        DatabaseQuery request;
        std::memcpy(request.version, kProtocolVersion, sizeof request.version);
        request.table = m_GameType;
        m_QueryClient.QueryTable(request, m_MasterServerAddress);
        return;
    }
    if (!m_QueryPeer->IsActive() && !m_QueryPeer->Startup(1, 0))
        BroadcastNetworkEvent(kOnFailedToConnectToMasterServer, -2);
    m_QueryPeer->AttachPlugin(m_QueryClient);
    if (!m_QueryPeer->Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port,
                              std::string()))
    {
        if (m_QueryPeer->IsActive() && m_QueryPeer->GetConnectionCount() >= 1)
            AlwaysError("Internal error while connecting to master server. Too many connected peers.");
        else
        {
            AlwaysError("Internal error while attempting to connect to master server.");
            BroadcastNetworkEvent(kOnFailedToConnectToMasterServer, -3);
        }
    }
    m_PendingQuery = true;
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
    {
        NetworkPeer& peer = manager->GetPeer();
        if (m_RowIdentifier != -1 && peer.IsActive() && peer.IsConnected(m_MasterServerAddress))
        {
            DatabaseRemoveRow request;
            request.table = m_GameType;
            request.row = uint32_t(m_RowIdentifier);
            m_RegistrationClient.RemoveRow(request, m_MasterServerAddress);
        }
        if (manager->IsServer())
            peer.DetachPlugin(m_RegistrationClient);
    }
    m_RowIdentifier = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::DisconnectQueryPeer()
{
    if (m_QueryPeer == nullptr)
        return;
    m_QueryPeer->Shutdown(kQueryPeerDisconnectBlockMS);
    m_QueryPeer->DetachPlugin(m_QueryClient);
}

void MasterServerInterface::HandlePacket(const NetworkPacket& packet)
{
    if (packet.data.empty())
        return;
    const std::string sender = packet.sender.ToString();
    NetworkManager* manager = GetNetworkManagerPtr();
    const bool isServer = manager != nullptr && manager->IsServer();
    switch (packet.data[0])
    {
    case kEventConnectionAccepted:
        LogInfo("Connected to master server at %s", sender.c_str());
        if (m_PendingRegistration)
        {
            m_PendingRegistration = false;
            const std::string type = m_GameType, name = m_GameName, comment = m_Comment;
            m_LastUpdateTime = 0.0;
            RegisterHost(type, name, comment);
        }
        if (m_PendingQuery)
        {
            m_PendingQuery = false;
            QueryHostList(m_GameType);
        }
        break;
    case kEventConnectionFailed:
        AlwaysError(Format("Failed to connect to master server at %s", sender.c_str()));
        BroadcastNetworkEvent(kOnFailedToConnectToMasterServer, kEventConnectionFailed);
        m_PendingRegistration = false;
        break;
    case kAlreadyConnectedMessage:
        LogError("Already connected to the master server, the server probably hasn't cleaned up because of an abrupt "
                 "disconnection.");
        BroadcastNetworkEvent(kOnFailedToConnectToMasterServer, kAlreadyConnectedMessage);
        m_PendingQuery = false;
        break;
    case kEventDisconnection:
        LogInfo("Disconnected from master server");
        BroadcastNetworkEvent(kOnDisconnectedFromMasterServer, kEventDisconnection);
        m_PendingQuery = false;
        break;
    case kEventConnectionLost:
        if (isServer)
        {
            LogInfo("Lost connection to master server, reconnecting and resending host info");
            m_PendingRegistration = false;
            SendHostUpdate();
        }
        else
        {
            AlwaysError("Connection with master server lost");
            BroadcastNetworkEvent(kOnDisconnectedFromMasterServer, kEventConnectionLost);
            m_PendingQuery = false;
        }
        break;
    case kBannedMessage:
        AlwaysError("Temporarily banned from the master server");
        BroadcastNetworkEvent(kOnFailedToConnectToMasterServer, kBannedMessage);
        break;
    case kDatabaseTable: HandleHostList(packet); break;
    case kDatabaseUnknownTable: AlwaysError("Unkown game type"); break;
    case kDatabaseBadPassword: AlwaysError("Incorrect master server password"); break;
    case kRowIdentifierMessage:
        if (packet.data.size() < 5)
        {
            LogError("Dropped a malformed %s message from %s", "row identifier", sender.c_str());
            break;
        }
        m_RowIdentifier = int32_t(ReadBigEndian32(packet.data.data() + 1));
        LogInfo("Received identifier %u from master server", unsigned(uint32_t(m_RowIdentifier)));
        BroadcastNetworkEvent(kOnMasterServerEvent, kMasterServerRegistrationSucceeded);
        break;
    case kRedirectMessage: HandleRedirect(packet); break;
    case kTextMessage:
    {
        if (packet.data.size() < 5)
        {
            LogError("Dropped a malformed %s message from %s", "text", sender.c_str());
            break;
        }
        const uint32_t length = ReadBigEndian32(packet.data.data() + 1);
        if (length > packet.data.size() - 5)
        {
            LogError("Dropped a malformed %s message from %s", "text", sender.c_str());
            break;
        }
        if (length >= 1)
        {
            const std::string text(reinterpret_cast<const char*>(packet.data.data()) + 5, length);
            NUVRA_WARNING_MSG(Format("Message from master server: %s", text.c_str()).c_str());
        }
        break;
    }
    default: LogError("Unknown message from master server (%s) %d", sender.c_str(), int(packet.data[0])); break;
    }
}

void MasterServerInterface::HandleHostList(const NetworkPacket& packet)
{
    LogInfo("Incoming host list query response from master server.");
    DatabaseTable table;
    const bool decoded = ReadTable(packet.data.data() + 1, packet.data.size() - 1, table);
    m_HostList.clear();
    if (!decoded)
        LogError("Dropped a malformed %s message from %s", "host list", packet.sender.ToString().c_str());
    if (decoded && table.columns.size() >= kMinReplyColumns)
    {
        for (const DatabaseRow& row : table.rows)
        {
            const std::vector<DatabaseCell>& cells = row.cells;
            const bool wellFormed = IsText(cells[5]) && cells[9].present && cells[9].type == kCellBinary &&
                                    !cells[9].bytes.empty() && Integer(cells[10]) != 0 && IsText(cells[12]);
            if (!wellFormed)
            {
                AlwaysError("Received malformed data in the host list from the master server\n");
                continue;
            }
            HostData host;
            host.useNat = Integer(cells[4]);
            host.gameType = m_GameType;
            host.gameName = cells[5].bytes;
            host.connectedPlayers = Integer(cells[6]);
            host.playerLimit = Integer(cells[7]);
            host.passwordProtected = Integer(cells[8]) != 0;
            host.port = Integer(cells[10]);
            host.comment = IsText(cells[11]) ? cells[11].bytes : std::string();
            host.guid = cells[12].bytes;
            const std::string& addresses = cells[9].bytes;
            if (addresses.size() % kInterfaceAddressLength != 0)
                AlwaysError(Format("Malformed data inside IP information packet. Size was %f", double(addresses.size())));
            else
                for (size_t at = 0; at < addresses.size() && addresses[at] != '\0'; at += kInterfaceAddressLength)
                    host.ip.push_back(std::string(addresses.c_str() + at, strnlen(addresses.c_str() + at,
                                                                                 kInterfaceAddressLength)));
            m_HostList.push_back(std::move(host));
        }
    }
    else if (decoded && !table.rows.empty())
        LogError("Dropped a malformed %s message from %s", "host list", packet.sender.ToString().c_str());
    BroadcastNetworkEvent(kOnMasterServerEvent, kMasterServerHostListReceived);
}

void MasterServerInterface::HandleRedirect(const NetworkPacket& packet)
{
    if (packet.data.size() < 13)
    {
        LogError("Dropped a malformed %s message from %s", "redirect", packet.sender.ToString().c_str());
        return;
    }
    auto read = [&](size_t at) {
        SystemAddress address;
        const uint32_t inverted = ReadBigEndian32(packet.data.data() + at);
        // The kit keeps the address in network byte order.
        const uint32_t host = ~inverted;
        uint8_t bytes[4] = {uint8_t(host >> 24), uint8_t(host >> 16), uint8_t(host >> 8), uint8_t(host)};
        std::memcpy(&address.binaryAddress, bytes, 4);
        address.port = uint16_t(packet.data[at + 4] << 8 | packet.data[at + 5]);
        return address;
    };
    const SystemAddress master = read(1);
    const SystemAddress facilitator = read(7);
    const SystemAddress previous = m_MasterServerAddress;
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager != nullptr)
    {
        manager->ChangeFacilitator(facilitator);
        manager->SetPreviousMasterServerAddress(previous);
    }
    m_MasterServerAddress = master;
    m_PendingRegistration = false;
    if (manager != nullptr && manager->IsServer())
    {
        manager->GetPeer().CloseConnection(previous, true);
        LogInfo("Redirecting master server host updates to %s", master.ToString().c_str());
        LogInfo("Changing facilitator location to %s", facilitator.ToString().c_str());
        SendHostUpdate();
    }
    else
    {
        LogInfo("Redirecting master server host list queries to %s", master.ToString().c_str());
        LogInfo("Changing facilitator location to %s", facilitator.ToString().c_str());
        DisconnectQueryPeer();
        QueryHostList(m_GameType);
    }
}

void MasterServerInterface::NetworkUpdate()
{
    if (m_QueryPeer == nullptr)
        return;
    const double now = WallClockSeconds();
    if (m_UpdateInterval > 0 && m_Registered && now - m_LastUpdateTime > double(m_UpdateInterval) &&
        m_GameName.size() >= 2 && !m_PendingRegistration)
        SendHostUpdate();
    if (!m_QueryPeer->IsActive())
        return;
    if (!m_Registered && !m_PendingRegistration && now - m_LastQueryTime > kQueryPeerIdleSeconds)
    {
        m_QueryPeer->Shutdown(kQueryPeerIdleBlockMS);
        return;
    }
    m_QueryPeer->Update();
    NetworkPacket packet;
    while (m_QueryPeer != nullptr && m_QueryPeer->IsActive() && m_QueryPeer->Receive(packet))
        HandlePacket(packet);
}

void MasterServerInterface::NetworkOnQuit()
{
    if (m_QueryPeer != nullptr)
        m_QueryPeer->Shutdown(kQueryPeerQuitBlockMS);
    ResetFields();
}

void MasterServerInterface::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "MasterServerInterface", int32_t(sizeof(MasterServerInterface)),
                          &ProduceObjectOfClass<MasterServerInterface>, false);
}

MasterServerInterface* GetMasterServerInterfacePtr()
{
    return static_cast<MasterServerInterface*>(GetManagerPtrFromContext(ManagerContext::kMasterServerInterface));
}
} // namespace Nuvra
