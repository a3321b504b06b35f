// `NetworkManager` (class 149 "NetworkManager", base GlobalGameManager): the global manager of legacy
// multiplayer networking, kept in manager-context slot 13. It owns the kit's peer, the connected
// players, the lists of network views, the view-ID allocator and three stored settings (log level,
// send rate, the prefabs that may be instantiated over the network).
//
// Once a frame `NetworkUpdate` drains the peer's packets through the message switch
// (`HandlePacket`) and, at the send rate, has the synchronised views send their state. Network
// events reach scripts as messages sent to every active game object.
//
// Trust: every packet is outside data. A body that reads past its end is dropped with one
// `NetLogError` line. A server applies a view's state only from the player that owns the view (the
// allocator keeps the owner of every batch it handed out; scene views belong to the server).
//
// Relay proxy: with the proxy on, a server registers with it (136) and hears its proxied clients
// as relayed messages (135: admission, state, calls, departure), which it accepts only from the
// proxy; what it sends them goes to the proxy behind the relay head (134). A relayed admission
// carries no password, so a server with one refuses it and relays the refusal (23), on which the
// client ends its connection to the proxy. A client connects to the
// proxy, asks for its server (132) and takes state only from the proxy.
//
// Connection tester: `StartConnectionTest` makes a `ConnectionTester` whose status the per-frame
// update copies; the tester connecting back to this peer (17 from its address) ends the test with 2.
//
// Players (`NetworkPlayerRecord`): the server keeps one per client, a client one for its server.
// Each player holds a scope index, the lowest free one, that every view uses for its per-player
// scope and initial-state bits; a leaving player's index is given to the next one.
//
// Main thread only.
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/modules/network/NetworkViewID.h"
#include "engine/modules/network/NetworkViewIDAllocator.h"
#include "platform/kits/network/NatPunchthroughClient.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NetworkPeer.h"

#include <cstdarg>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct MessageIdentifier;
class PingTime;
class Thread;

namespace Nuvra
{
class ConnectionTester;
class NetworkView;
class Transform;

// Legacy networking message identifiers of this system.
enum NetworkMessageID : uint8_t
{
    kNetTimestampMarker = 27,
    kNetStateUpdate = 127,
    kNetInitialState = 128,
    kNetClientInit = 129,
    kNetRemoveRPCs = 130,
    kNetRequestInit = 131,
    kNetRequestInitProxy = 132,
    kNetProxyClientPrefix = 133,
    kNetRelayToClient = 134,
    kNetRelayedFromClient = 135,
    kNetRelayServiceInit = 136,
};

struct NetworkPlayerRecord
{
    int32_t playerID = -1;
    int32_t scopeIndex = 0;
    SystemAddress address;
    uint32_t receiveGroups = 0xFFFFFFFFu;
    uint32_t sendGroups = 0xFFFFFFFFu;
    bool disconnecting = false;
    bool throughProxy = false;
    std::string guidText;
};

// One buffered remote procedure call (server side), replayed to every player who connects later.
struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;
    int32_t playerID = -1;
    uint32_t group = 0;
    NetworkBitStream parameters;
};

// Remote procedure call modes (3 bits): the low two bits 0 server only, 1 every other peer,
// 2 every peer, 3 one named player; bit 2 buffers the call for later players.
constexpr uint8_t kRPCModeTargetMask = 3;
constexpr uint8_t kRPCModeBuffered = 4;

// A call's parameter bits as a stream of exactly that many bits.
NetworkBitStream RemoteCallParameters(const RemoteCallRecord& record);
// Appends every bit written to `from` to `to`.
void AppendBits(const NetworkBitStream& from, NetworkBitStream& to);
// Appends the unread bits of `from` to `to`.
void CopyRemainingBits(NetworkBitStream& from, NetworkBitStream& to);

// What a state message or a call carries about its origin.
struct NetworkMessageInfo
{
    double timestamp = -1.0;
    int32_t sender = -1;
    NetworkViewID viewID;
};

class NetworkManager : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 149;
    static constexpr int kPeerDisconnected = 0;
    static constexpr int kPeerServer = 1;
    static constexpr int kPeerClient = 2;

    NetworkManager(MemLabel label, ObjectCreationMode mode);
    ~NetworkManager() override;

    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    // Level 0, send rate 15, no prefabs.
    void Reset() override;
    bool HasContent() const override { return true; }
    int32_t GetClassID() const override { return kClassID; }
    // "m_DebugLevel" int, "m_Sendrate" float, "m_AssetToPrefab" map of GUID to PPtr<GameObject>;
    // a read replaces the map, a GUID read twice keeps its first entry.
    void TransferFields(Transfer& transfer) override;
    // The application-quit shutdown: disconnect (100 ms), restore the endpoint settings.
    void NetworkOnQuit() override;
    void NetworkUpdate() override;

    // ---- Queries ----
    bool IsServer() const { return m_PeerType == kPeerServer; }
    bool IsClient() const { return m_PeerType == kPeerClient; }
    int32_t GetPeerType() const { return m_PeerType; }
    int32_t GetPlayerID() const { return m_PlayerID; }
    int32_t GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int32_t level) { m_DebugLevel = level; }
    float GetSendrate() const { return m_Sendrate; }
    void SetSendrate(float rate) { m_Sendrate = rate; }
    NetworkPeer& GetPeer() { return *m_Peer; }
    // The peer's own bound address (the bound host, loopback when bound to any address).
    SystemAddress GetOwnAddress() const;
    // 0 while the peer is not active.
    uint16_t GetOwnPort() const;
    bool IsPasswordProtected() const { return !m_Peer->GetIncomingPassword().empty(); }
    int32_t GetMaxConnections() const { return m_MaxConnections; }
    bool IsNatPunchthroughEnabled() const { return m_NatPunchthroughEnabled; }
    const NatPunchthroughClient& GetNatClient() const { return m_NatClient; }
    const SystemAddress& GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    void SetFacilitatorAddress(const SystemAddress& facilitator) { m_FacilitatorAddress = facilitator; }
    // NAT punch-through on: connects the peer (started on an ephemeral port when idle) to the
    // facilitator. Once accepted, a client asks for a path to the target GUID (0 for a server, which
    // only registers with the facilitator); the punch-through result 74 connects it to the target
    // with the password. False when the connect is refused.
    bool ConnectToFacilitator(uint64_t targetGUID, const std::string& password);
    // The master server names a new facilitator: the old one is kept as the previous one.
    void ChangeFacilitator(const SystemAddress& facilitator);
    void SetPreviousMasterServerAddress(const SystemAddress& address) { m_PreviousMasterServerAddress = address; }
    const SystemAddress& GetPreviousMasterServerAddress() const { return m_PreviousMasterServerAddress; }
    // ---- The connection tester ----
    void SetConnectionTesterAddress(const SystemAddress& tester) { m_ConnectionTesterAddress = tester; }
    const SystemAddress& GetConnectionTesterAddress() const { return m_ConnectionTesterAddress; }
    // Replaces any earlier test: phase 1 tests the kind of address translation, 2 whether the
    // service can connect to this peer's port. `startSeconds` on `ConnectionTesterClock`.
    void StartConnectionTest(int32_t phase, int64_t startSeconds = INT64_MIN);
    // The last result, copied from the tester every frame (-1 before any).
    int32_t GetConnectionTesterStatus() const { return m_ConnectionTesterStatus; }
    const ConnectionTester* GetConnectionTester() const { return m_ConnectionTester.get(); }

    // ---- NAT targets on internal addresses ----
    // Pings the addresses and connects with the password to the first that answers; without an
    // answer for 6 seconds (`ConnectionTesterClock`, from `startSeconds`, INT64_MIN: now) the attempt fails
    // with "OnFailedToConnect" -5. False when the peer cannot be started.
    bool ConnectToInternalAddresses(const std::vector<SystemAddress>& targets, const std::string& password,
                                    int64_t startSeconds = INT64_MIN);
    bool IsInternalConnectPending() const { return m_InternalConnectPending; }

    // ---- The relay proxy ----
    // With the proxy on, a server registers with the proxy when it starts (and gets a relay port);
    // a client connects to the proxy, which relays its messages to the server it names. An IPv4
    // part of 0 resolves the default proxy host (a setting, empty: none) at connect time.
    void SetUseProxy(bool useProxy) { m_UseProxy = useProxy; }
    bool IsUsingProxy() const { return m_UseProxy; }
    void SetProxyAddress(const SystemAddress& proxy) { m_ProxyAddress = proxy; }
    const SystemAddress& GetProxyAddress() const { return m_ProxyAddress; }
    void SetProxyPassword(const std::string& password) { m_ProxyPassword = password; }
    void SetDefaultProxyHost(const std::string& host) { m_DefaultProxyHost = host; }
    // The port the proxy reserved for this server (the last one it reported; 0: none yet).
    uint16_t GetRelayPort() const { return m_RelayPort; }
    const SystemAddress& GetServerAddress() const { return m_ServerAddress; }
    uint32_t GetCurrentLevelPrefix() const { return m_LevelPrefix; }
    uint32_t GetSendGroupMask() const { return m_SendGroupMask; }
    NetworkViewIDAllocator& GetViewIDAllocator() { return m_ViewIDAllocator; }
    void SetInitialViewIDCount(int32_t count) { m_InitialViewIDCount = count; }
    float GetLastSendTime() const { return m_LastSendTime; }

    // ---- Views ----
    // A synchronised or unsynchronised view with that identifier, else null.
    NetworkView* FindView(const NetworkViewID& id) const;
    // Unlinks the view from the list that holds it and appends it to the synchronised / the
    // unsynchronised list.
    void AddSyncedView(NetworkView& view);
    void AddUnsyncedView(NetworkView& view);
    void RemoveSyncView(NetworkView& view);
    void AddView(NetworkView& view);
    void RemoveView(NetworkView& view);
    const std::vector<NetworkView*>& GetAllViews() const { return m_AllViews; }

    // ---- Connections ----
    // Starts the peer as a server on the port (0: an ephemeral one) for up to `connections`
    // clients: player 0, every group sending; "OnServerInitialized" with the player. False (and
    // nothing changes) when the socket cannot be bound.
    bool InitializeServer(int connections, uint16_t port, const char* host = nullptr);
    // Ends the connection and resets the connection fields. The peer waits up to `timeoutMS` for
    // the connected systems to acknowledge what it sent them and the disconnect notice, then closes;
    // 0 (or less) closes at once.
    void Disconnect(int timeoutMS, bool resetParameters);
    // 0 when the attempt started, -2 when the proxy connection was refused, -3 when the attempt was.
    int ConnectToAddress(const std::string& host, uint16_t port, const std::string& password);
    // Empty: none. A password over 255 bytes is refused and logged.
    void SetIncomingPassword(const std::string& password);
    void HandlePacket(uint8_t messageID);
    // One received packet through the switch: its identifier is the first byte, or byte 9 after a
    // timestamp marker in a packet of at least 10 bytes. Packets from the master server go to the
    // master server interface.
    void HandleReceivedPacket(const NetworkPacket& packet);

    // Queues a ping (one reference passes to the queue); the per-frame update runs one at a time on
    // the ping thread.
    void QueuePing(PingTime& ping);
    size_t GetQueuedPingCount() const { return m_PingQueue.size(); }

    // ---- Remote procedure calls ----
    // Registers a call name with the peer; arriving calls go to the network views.
    void RegisterRPC(const std::string& name);
    // To every player but `except` whose send groups hold the group and who is not leaving; a
    // timestamp of 0 sends none.
    void SendRPCToPlayers(const std::string& name, const NetworkBitStream& parameters, const SystemAddress& except,
                          uint64_t timestampMS, uint32_t group);
    // A server passes modes 1 and 2 on to the others and buffers the buffered modes.
    void RelayRPC(const std::string& name, uint8_t mode, const NetworkViewID& id, uint32_t group,
                  uint64_t timestampMS, const SystemAddress& sender, const NetworkBitStream& parameters);
    void RelayRPCToPlayer(const std::string& name, const NetworkBitStream& parameters, int32_t player);
    void BufferRPC(const std::string& name, int32_t player, const NetworkViewID& id, uint32_t group,
                   const NetworkBitStream& parameters);
    void SendBufferedRPCs(const NetworkPlayerRecord& record);
    // Player -1 any, the zero view ID any view, the entries whose group bit is in the mask. A client
    // asks the server (message 130).
    void RemoveRPCs(int32_t player, const NetworkViewID& id, uint32_t groupMask);
    void ReceiveRemoveRPCs();
    const std::vector<BufferedRPC>& GetRPCBuffer() const { return m_RPCBuffer; }

    // ---- View-ID batches, network instantiation and destruction ----
    int32_t GetViewIDOwner(const NetworkViewID& id) const { return m_ViewIDAllocator.FindOwner(id); }
    bool IsViewIDMine(const NetworkViewID& id) const { return GetViewIDOwner(id) == m_PlayerID; }
    void HandleRequestViewIDBatchRPC(const RemoteCallRecord& call);
    void HandleReceiveViewIDBatchRPC(const RemoteCallRecord& call);
    void HandleNetworkInstantiateRPC(const RemoteCallRecord& call);
    void HandleNetworkDestroyRPC(const RemoteCallRecord& call);
    // The clone of the prefab the parameters name, or null. `refused`: the call was malformed or
    // named identifiers the sender was not given (it is then not passed on either).
    Object* InstantiateFromMessage(NetworkBitStream& parameters, const SystemAddress& sender, uint64_t timestampMS,
                                   bool* refused = nullptr);
    // Depth first: every script behaviour whose script has "OnNetworkInstantiate" gets it, with the
    // message information {remote time, the sender's player, no view}.
    void CallOnNetworkInstantiate(Transform& transform, uint64_t timestampMS, const SystemAddress& sender);
    // Depth first: each network view takes the next identifier; `remaining` -1 when the views
    // outnumber the identifiers.
    void AssignViewIDs(Transform& transform, const std::vector<NetworkViewID>& ids, int32_t& remaining);
    // The prefabs network instantiation may name (a GUID's four words).
    void SetPrefab(const uint32_t guid[4], int32_t prefabInstanceID);
    // The next identifier of the own batches (the zero identifier when none is left).
    NetworkViewID AllocateViewID();

    // ---- Players ----
    int32_t GetPlayerCount() const { return int32_t(m_Players.size()); }
    std::vector<NetworkPlayerRecord> GetPlayers() const { return m_Players; }
    int32_t GetPlayerIDByAddress(const SystemAddress& address) const;
    SystemAddress GetAddressByPlayerID(int32_t player) const;
    NetworkPlayerRecord* FindPlayer(const SystemAddress& address);
    bool IsReceivingEnabled(const SystemAddress& address, uint32_t group) const;
    bool IsSendingEnabled(const SystemAddress& address, uint32_t group) const;
    // The IPv4 text of the player's address; empty without such a player.
    std::string GetIPAddress(int32_t player) const;
    // The number of scope indices handed out (held or free).
    int32_t GetScopeIndexCount() const { return int32_t(m_UsedScopeIndices.size()); }

    void AdmitClient(const SystemAddress& relayedAddress);
    void ReceiveClientInit();
    void ReceiveStateUpdate(const SystemAddress& sender);
    void RemovePlayer(const SystemAddress& address);
    void OnServerLost(int code);
    int32_t AllocateScopeIndex();

    // ---- Logging (printf-style; the level is tested before formatting) ----
    // Whether lines of the level (0 error, 1 informational, 2 full) are logged: callers test it
    // before building costly arguments.
    bool IsLogging(int level) const { return m_DebugLevel >= level; }
    void NetLogError(int instanceID, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void NetLogInfo(int instanceID, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void NetLogFull(int instanceID, const char* format, ...) const __attribute__((format(printf, 3, 4)));

    static void RegisterClassRecord();

private:
    struct GUIDKey
    {
        uint32_t data[4] = {0, 0, 0, 0};
        friend bool operator<(const GUIDKey& a, const GUIDKey& b)
        {
            for (int i = 0; i < 4; ++i)
                if (a.data[i] != b.data[i])
                    return a.data[i] < b.data[i];
            return false;
        }
    };

    // NAT off; facilitator, tester and proxy at their default ports with no address; no tester
    // result, no connection limit, no proxy password.
    void ResetEndpoints();
    bool CallRemoteOn(const NetworkPlayerRecord& player, const std::string& name, const NetworkBitStream& parameters,
                      uint64_t timestampMS);
    void BroadcastEvent(const MessageIdentifier& message, int32_t value) const;
    void BroadcastEventNoArgument(const MessageIdentifier& message) const;
    // Loads the packet being handled into the scratch stream.
    void LoadPacket();
    void HandleConnectionAccepted();
    // 69 and 71: the target's GUID follows the identifier.
    void HandleNatFailure(uint8_t messageID);
    void HandleNatSucceeded();
    void HandlePong();
    // False (logged) when the peer refuses the connect.
    bool ConnectToProxy();
    void RegisterWithProxy();
    void HandleRelayServiceInit();
    void HandleRelayedMessage();
    void HandleNewConnection();
    void HandleDisconnection(uint8_t messageID);
    void SendState();
    void DropMalformed(const char* what) const;
    // Clears `m_NatPunchthroughEnabled` and detaches the NAT client when it was set.
    void DisableNatPunchthrough();
    void VLog(int minimumLevel, int mode, int instanceID, const char* format, va_list args) const;

    bool m_Receiving = true;
    float m_Sendrate = 15.0f;
    float m_LastSendTime = -1.0f;
    int32_t m_PeerType = kPeerDisconnected;
    int32_t m_PlayerID = -1;
    int32_t m_PlayerIDCounter = 0;
    int32_t m_InitialViewIDCount = 100;
    std::unique_ptr<NetworkPeer> m_Peer;
    const NetworkPacket* m_Packet = nullptr;
    uint32_t m_LevelPrefix = 0;
    NetworkBitStream m_Stream;
    SystemAddress m_ServerAddress;
    std::string m_ConnectPassword;
    std::vector<BufferedRPC> m_RPCBuffer;
    std::vector<NetworkView*> m_SyncedViews;
    std::vector<NetworkView*> m_UnsyncedViews;
    std::vector<NetworkView*> m_AllViews;
    std::vector<NetworkPlayerRecord> m_Players;
    int32_t m_DebugLevel = 0;
    NetworkViewIDAllocator m_ViewIDAllocator;
    uint32_t m_SendGroupMask = 0;
    bool m_NatPunchthroughEnabled = false;
    // Attached to the peer only while `m_NatPunchthroughEnabled` is set.
    NatPunchthroughClient m_NatClient;
    uint64_t m_NatTargetGUID = 0;
    SystemAddress m_FacilitatorAddress;
    SystemAddress m_PreviousMasterServerAddress;
    SystemAddress m_PreviousFacilitatorAddress;
    std::vector<bool> m_UsedScopeIndices;
    int32_t m_ConnectionTesterStatus = -1;
    std::unique_ptr<ConnectionTester> m_ConnectionTester;
    bool m_InternalConnectPending = false;
    int64_t m_InternalConnectStart = 0;
    SystemAddress m_ConnectionTesterAddress;
    int32_t m_MaxConnections = 0;
    SystemAddress m_ProxyAddress;
    bool m_UseProxy = false;
    std::string m_ProxyPassword;
    std::string m_DefaultProxyHost;
    uint16_t m_RelayPort = 0;
    std::unique_ptr<Thread> m_PingThread;
    std::deque<PingTime*> m_PingQueue;
    std::map<GUIDKey, int32_t> m_AssetToPrefab;
    std::map<int32_t, GUIDKey> m_PrefabToAsset;
};

// The manager of manager-context slot 13; null while none exists.
NetworkManager* GetNetworkManagerPtr();
// The kit's clock in milliseconds.
uint64_t GetNetworkTime();
} // namespace Nuvra
