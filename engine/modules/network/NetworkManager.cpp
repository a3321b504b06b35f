/*
 * Runs one peer of a network session, as server or client: it opens and closes connections, admits
 * players, hands out view-ID batches, and carries view state and remote procedure calls, directly
 * or through a proxy. NetworkUpdate is the per-frame entry: it receives packets, HandlePacket
 * dispatches them by identifier, and SendState then sends the synced views. Handlers share
 * m_Packet, set while one packet is being handled, and m_Stream, which serves both reading and
 * replying, so a handler must finish reading before it resets the stream. Disconnect puts role,
 * players and scope indices back to idle.
 */
#include "engine/modules/network/NetworkManager.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/serialize/CloneObject.h"
#include "engine/modules/network/ConnectionTester.h"
#include "engine/modules/network/LocalAddress.h"
#include "engine/modules/network/MasterServerInterface.h"
#include "engine/modules/network/NetworkRPCInvocation.h"
#include "engine/modules/network/NetworkView.h"
#include "engine/core/Threads/Thread.h"
#include "engine/modules/network/StatePacker.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Math/Quaternionf.h"
#include "platform/kits/network/NetworkClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace Nuvra
{
namespace
{
constexpr int32_t kNetworkProtocolVersion = 1;
constexpr uint16_t kDefaultFacilitatorPort = 50005;
constexpr uint16_t kDefaultTesterPort = 10737;
constexpr uint16_t kDefaultProxyPort = 10746;

// Removes each occurrence of the view and keeps the order of the rest; a view that is not in the
// list leaves it unchanged.
void Unlink(std::vector<NetworkView*>& list, NetworkView& view)
{
    list.erase(std::remove(list.begin(), list.end(), &view), list.end());
}

bool Contains(const std::vector<NetworkView*>& list, const NetworkView& view)
{
    return std::find(list.begin(), list.end(), &view) != list.end();
}

double RealtimeSinceStartup()
{
    if (TimeManager* time = GetTimeManagerPtr())
        return time->GetRealtimeSinceStartup();
    // Without a time manager, time counts from the first call that gets here, because the static
    // is initialised once on that call; the first result is therefore close to zero.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

// The remote calls are registered by name with handlers that capture this, so they must not be run
// after the manager is gone; the manager owns the peer that holds them. Disconnect serves here to
// put the connection fields into their idle state, with player ID -1 and an empty player list,
// before ResetEndpoints fills in the default ports.
NetworkManager::NetworkManager(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Peer(std::make_unique<NetworkPeer>())
{
    m_Peer->RegisterRemoteCall("__RPCNetworkInstantiate",
                               [this](const RemoteCallRecord& call) { HandleNetworkInstantiateRPC(call); });
    m_Peer->RegisterRemoteCall("__RPCReceiveViewIDBatch",
                               [this](const RemoteCallRecord& call) { HandleReceiveViewIDBatchRPC(call); });
    m_Peer->RegisterRemoteCall("__RPCRequestViewIDBatch",
                               [this](const RemoteCallRecord& call) { HandleRequestViewIDBatchRPC(call); });
    m_Peer->RegisterRemoteCall("__RPCNetworkDestroy",
                               [this](const RemoteCallRecord& call) { HandleNetworkDestroyRPC(call); });
    m_Peer->SetOccasionalPing(true);
    m_InitialViewIDCount = 100;
    Disconnect(0, true);
    ResetEndpoints();
}

// Puts the facilitator, tester and proxy back to host 0 with their default ports. Dropping the
// tester also sets its status to -1, so a status from an earlier test does not outlive it. The
// session itself is not touched; callers run Disconnect first.
void NetworkManager::ResetEndpoints()
{
    DisableNatPunchthrough();
    m_FacilitatorAddress = SystemAddress{0, kDefaultFacilitatorPort};
    m_ConnectionTesterAddress = SystemAddress{0, kDefaultTesterPort};
    m_ConnectionTester.reset();
    m_ConnectionTesterStatus = -1;
    m_MaxConnections = 0;
    m_ProxyAddress = SystemAddress{0, kDefaultProxyPort};
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

NetworkManager::~NetworkManager()
{
    // The thread may still be running a ping, and its Thread object is about to be destroyed with
    // this manager, so the destructor waits for it to finish.
    if (m_PingThread != nullptr)
        m_PingThread->WaitForExit(true);
}

void NetworkManager::CleanupBeforeDestroy()
{
    m_Peer->Shutdown();
    // Pings still waiting hold the reference taken in QueuePing, which is given back here. A ping
    // already handed to the thread has left the queue and is not released by this loop.
    for (PingTime* ping : m_PingQueue)
        ping->Release();
    m_PingQueue.clear();
    // The view lists hold plain pointers that the manager does not own, so clearing them destroys
    // no view.
    m_SyncedViews.clear();
    m_UnsyncedViews.clear();
    m_AllViews.clear();
    GlobalGameManager::CleanupBeforeDestroy();
}

// Rebuilds the prefab-to-GUID lookup, which is not serialized, from the loaded GUID-to-prefab map.
// When two GUIDs name the same prefab, emplace keeps the one that comes first in the map's order.
void NetworkManager::OnAfterLoad(int mode)
{
    GlobalGameManager::OnAfterLoad(mode);
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        m_PrefabToAsset.emplace(prefab, guid);
}

void NetworkManager::Reset()
{
    GlobalGameManager::Reset();
    m_DebugLevel = 0;
    m_Sendrate = 15.0f;
    m_AssetToPrefab.clear();
}

// One routine serves reading, writing, remapping of object references and building the type tree.
// The plain numbers hold no references, so remapping skips them, while the prefab map takes part
// in all four.
void NetworkManager::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    if (!transfer.IsRemapping())
    {
        TransferField(transfer, "m_DebugLevel", m_DebugLevel);
        TransferField(transfer, "m_Sendrate", m_Sendrate);
    }
    if (!transfer.BeginField("m_AssetToPrefab", "map", 0))
        return;
    // The pairs are copied into a vector because a map's keys are const and cannot be read into in
    // place. A type tree build uses one blank pair, so that the layout of an element is visited
    // even when the map is empty.
    std::vector<std::pair<GUIDKey, int32_t>> entries(m_AssetToPrefab.begin(), m_AssetToPrefab.end());
    const bool building = transfer.IsBuildingTypeTree();
    if (building)
        entries.assign(1, {});
    int32_t size = int32_t(entries.size());
    bool read = false;
    if (transfer.BeginArray(size, 0))
    {
        // BeginArray has put the stored length into size when reading; a negative length is taken
        // as an empty array instead of being converted to a huge unsigned one.
        if (transfer.IsReading() && !building)
            entries.resize(size > 0 ? size_t(size) : 0);
        for (auto& [guid, prefab] : entries)
        {
            if (!transfer.BeginField("data", "pair", 0))
                continue;
            if (transfer.BeginField("first", "GUID", 0))
            {
                static const char* const kWords[4] = {"data[0]", "data[1]", "data[2]", "data[3]"};
                for (int i = 0; i < 4; ++i)
                    TransferField(transfer, kWords[i], guid.data[i]);
                transfer.EndField();
            }
            TransferPPtr(transfer, "second", "PPtr<GameObject>", prefab);
            transfer.EndField();
        }
        read = transfer.IsReading() && !building;
        transfer.EndArray();
    }
    transfer.EndField();
    // Reading and remapping change the copies, so the map has to be rebuilt from them. Writing and
    // type tree builds leave it alone; in a type tree build the blank pair would otherwise replace
    // the real entries.
    if (read || transfer.IsRemapping())
    {
        m_AssetToPrefab.clear();
        for (const auto& [guid, prefab] : entries)
            m_AssetToPrefab.emplace(guid, prefab); // a repeated GUID keeps its first entry
    }
}

// ---- Logging ----

void NetworkManager::VLog(int minimumLevel, int mode, int instanceID, const char* format, va_list args) const
{
    // A message passes when the debug level reaches its minimum. At level 0 only NetLogError gets
    // through (minimum 0), level 1 adds NetLogInfo and level 2 adds NetLogFull.
    if (m_DebugLevel < minimumLevel)
        return;
    // vsnprintf cuts longer text to fit, so at most 1023 bytes and the terminator are reported.
    char text[1024];
    vsnprintf(text, sizeof(text), format, args);
    ReportEngineMessage(text, 0, "", 0, mode, instanceID);
}

void NetworkManager::NetLogError(int instanceID, const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    VLog(0, kLogError, instanceID, format, args);
    va_end(args);
}

void NetworkManager::NetLogInfo(int instanceID, const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    VLog(1, kLogWarningWithFileLine, instanceID, format, args);
    va_end(args);
}

void NetworkManager::NetLogFull(int instanceID, const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    VLog(2, kLogWarningWithFileLine, instanceID, format, args);
    va_end(args);
}

// The sender is taken from m_Packet, so it is known while a packet is being handled; called at
// another time, the message shows "?" in its place.
void NetworkManager::DropMalformed(const char* what) const
{
    NetLogError(0, "Dropped a malformed %s message from %s", what,
                m_Packet != nullptr ? m_Packet->sender.ToString().c_str() : "?");
}

void NetworkManager::BroadcastEvent(const MessageIdentifier& message, int32_t value) const
{
    MessageData data = MessageData::FromInt(kMessageArgumentInt, value);
    SendMessageToAllActiveGameObjects(message, data);
}

void NetworkManager::BroadcastEventNoArgument(const MessageIdentifier& message) const
{
    MessageData data;
    SendMessageToAllActiveGameObjects(message, data);
}

// ---- Queries ----

SystemAddress NetworkManager::GetOwnAddress() const { return m_Peer->GetInternalAddress(); }

// An inactive peer has no bound port to report, so the answer is then 0.
uint16_t NetworkManager::GetOwnPort() const { return m_Peer->IsActive() ? m_Peer->GetBoundPort() : 0; }

// Searches the synced views and then the unsynced ones, not m_AllViews: a view that was added with
// AddView alone is not found. A miss logs an error and returns null, which callers must handle.
NetworkView* NetworkManager::FindView(const NetworkViewID& id) const
{
    for (const std::vector<NetworkView*>* list : {&m_SyncedViews, &m_UnsyncedViews})
        for (NetworkView* view : *list)
            if (view->GetViewID() == id)
                return view;
    NUVRA_ERROR_MSG(Format("View ID %s not found during lookup. Strange behaviour may occur", id.ToString().c_str()).c_str());
    return nullptr;
}

// Leaving both lists first keeps a view in at most one of them and in it just once. Adding a view
// again moves it to the end of the sending order.
void NetworkManager::AddSyncedView(NetworkView& view)
{
    RemoveSyncView(view);
    m_SyncedViews.push_back(&view);
}

void NetworkManager::AddUnsyncedView(NetworkView& view)
{
    RemoveSyncView(view);
    m_UnsyncedViews.push_back(&view);
}

void NetworkManager::RemoveSyncView(NetworkView& view)
{
    Unlink(m_SyncedViews, view);
    Unlink(m_UnsyncedViews, view);
}

// Unlike the two sending lists, m_AllViews keeps a view's position when it is added again. It is
// the list used for scope and initial-state bookkeeping.
void NetworkManager::AddView(NetworkView& view)
{
    if (!Contains(m_AllViews, view))
        m_AllViews.push_back(&view);
}

// Takes the view out of all three lists. They hold plain pointers, so this has to happen before
// the view is destroyed.
void NetworkManager::RemoveView(NetworkView& view)
{
    RemoveSyncView(view);
    Unlink(m_AllViews, view);
}

// ---- Connections ----

bool NetworkManager::InitializeServer(int connections, uint16_t port, const char* host)
{
    // The role is tested first, so a manager that is already server or client fails without
    // starting the peer a second time.
    if (m_PeerType != kPeerDisconnected || !m_Peer->Startup(connections, port, host))
    {
        NUVRA_ERROR_MSG("Failed to initialize network interface. Is the listen port already in use?");
        return false;
    }
    // The role, player ID and view-ID allocator are set before the broadcast, so a script that
    // answers the event already finds a running server. The server is player 0 and the batch size
    // set earlier is kept.
    m_MaxConnections = connections;
    m_PeerType = kPeerServer;
    m_PlayerID = 0;
    m_SendGroupMask = 0xFFFFFFFFu;
    m_ViewIDAllocator.Initialize(m_ViewIDAllocator.GetBatchSize(), uint32_t(m_InitialViewIDCount), 0, 0);
    NetLogInfo(0, "Running as server. Player ID is 0.\n");
    BroadcastEvent(kOnServerInitialized, m_PlayerID);
    // The proxy's answer to the registration reports the relay port later.
    if (m_UseProxy)
        ConnectToProxy();
    return true;
}

// A return of true means only that the request was sent. The proxy's acceptance arrives later as a
// packet, and HandleConnectionAccepted then either registers this server or sends the client's
// request.
bool NetworkManager::ConnectToProxy()
{
    ResolveDefaultAddress(m_ProxyAddress, m_DefaultProxyHost,
                          "Cannot resolve proxy address, make sure you are connected to the internet before connecting "
                          "to a server.");
    if (!m_Peer->Connect(m_ProxyAddress.ToString(false).c_str(), m_ProxyAddress.port, m_ProxyPassword))
    {
        NUVRA_ERROR_MSG(Format("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()).c_str());
        return false;
    }
    NetLogInfo(0, "Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
    return true;
}

void NetworkManager::SetIncomingPassword(const std::string& password)
{
    if (!m_Peer->SetIncomingPassword(password))
        NUVRA_ERROR_MSG("The incoming password is longer than 255 bytes.");
}

// Ends the session and returns the fields to their idle values. The master server is told first,
// then the peer shuts down, and the event goes out while m_PeerType and m_Players still describe
// the old session, so handlers can still query them. With resetParameters false, the incoming
// password survives for the next session.
void NetworkManager::Disconnect(int timeoutMS, bool resetParameters)
{
    // The master server interface works for the manager in charge (not one being constructed).
    MasterServerInterface* master = GetNetworkManagerPtr() == this ? GetMasterServerInterfacePtr() : nullptr;
    if (master != nullptr)
    {
        master->UnregisterHost();
        master->DisconnectQueryPeer();
    }
    // Waits up to the time-out for the connected systems to acknowledge the notice; 0 closes at once.
    m_Peer->Shutdown(timeoutMS > 0 ? uint32_t(timeoutMS) : 0);
    if (m_PeerType == kPeerServer || m_PeerType == kPeerClient)
        BroadcastEvent(kOnDisconnectedFromServer, kEventDisconnection);
    if (resetParameters)
        SetIncomingPassword(std::string());
    m_Players.clear();
    m_PeerType = kPeerDisconnected;
    m_Receiving = true;
    m_SendGroupMask = 0;
    m_LevelPrefix = 0;
    m_RPCBuffer.clear();
    m_ServerAddress = SystemAddress{};
    m_ConnectPassword.clear();
    m_PlayerID = -1;
    m_PlayerIDCounter = 0;
    // Lets the next session send at once: with a rate of 15, SendState compares the time with -1 +
    // 1/15, about -0.93, which any time since start-up exceeds.
    m_LastSendTime = -1.0f;
    m_InternalConnectPending = false;
    m_UsedScopeIndices.clear();
    // The views outlive the session, so their record of which players got an initial state is
    // cleared; scope indices are handed out from 0 again, and stale marks would be taken for the
    // new players.
    for (NetworkView* view : m_AllViews)
        view->ClearInitialStates();
}

void NetworkManager::NetworkOnQuit()
{
    // Only on the way out: the quit request is set first.
    const InputManager* input = GetInputManagerPtr();
    if (input == nullptr || !input->GetShouldQuit())
        return;
    // Allows up to 100 ms for the disconnect notice to be acknowledged. The endpoints are reset
    // after that, because Disconnect still works with the session's connections, and the running
    // ping is waited for last.
    Disconnect(100, true);
    m_InitialViewIDCount = 100;
    ResetEndpoints();
    if (m_PingThread != nullptr)
        m_PingThread->WaitForExit(true);
}

// The queue keeps its own reference, so the caller may drop its one at once. NetworkUpdate passes
// that reference on to the ping thread, and CleanupBeforeDestroy releases it for pings that were
// not started.
void NetworkManager::QueuePing(PingTime& ping)
{
    ping.Retain();
    m_PingQueue.push_back(&ping);
}

void NetworkManager::DisableNatPunchthrough()
{
    // The flag records whether ConnectToFacilitator attached the client, so the plugin is detached
    // once and not on calls that find it off.
    if (!m_NatPunchthroughEnabled)
        return;
    m_NatPunchthroughEnabled = false;
    m_Peer->DetachPlugin(m_NatClient);
}

// Returns 0 when a request is under way, -2 when the proxy could not be contacted and -3 when the
// peer could not start or connect. Success is not yet a connection: the outcome arrives as a
// packet. Punch-through is switched off first, so an acceptance is not taken for one from the
// facilitator.
int NetworkManager::ConnectToAddress(const std::string& host, uint16_t port, const std::string& password)
{
    DisableNatPunchthrough();
    // A client binds an ephemeral port of its own the first time it connects.
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 0))
    {
        NUVRA_ERROR_MSG("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                        "existing connections.");
        return -3;
    }
    if (m_UseProxy)
    {
        if (!ConnectToProxy())
            return -2;
        // Through a proxy, the connection itself goes to the proxy. The real target and password
        // are kept here, because HandleConnectionAccepted writes them into the request once the
        // proxy accepts. An empty password leaves the stored one as it is.
        SystemAddress server;
        if (server.SetHost(host.c_str()))
            server.port = port;
        m_ServerAddress = server;
        if (!password.empty())
            m_ConnectPassword = password;
    }
    else if (!m_Peer->Connect(host.c_str(), port, password))
    {
        NUVRA_ERROR_MSG("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                        "existing connections.");
        return -3;
    }
    NetLogInfo(0, "Running as client. No player ID set yet.");
    return 0;
}

// ---- The per-frame update ----

void NetworkManager::NetworkUpdate()
{
    // The internal connect time-out, the connection test and the pings are served even when the
    // peer is inactive. Packets come next and state goes out last, so what is sent already
    // reflects what arrived in this frame.
    m_Packet = nullptr;
    // With a start of 100, the first update whose clock reads 106 or more gives up and broadcasts
    // -5. A pong that arrives earlier clears the flag in HandlePong.
    if (m_InternalConnectPending && ConnectionTesterClock() >= m_InternalConnectStart + 6)
    {
        m_InternalConnectPending = false;
        NetLogError(0, "Unable to connect internally to NAT target(s), no response.");
        BroadcastEvent(kOnFailedToConnect, -5);
    }
    if (m_ConnectionTester != nullptr)
        m_ConnectionTesterStatus = m_ConnectionTester->Update();
    // One ping at a time; the queue's reference passes to the thread.
    if (!m_PingQueue.empty() && (m_PingThread == nullptr || !m_PingThread->IsRunning()))
    {
        // The Thread object is reused from ping to ping. One that has finished its last run must
        // be waited for before Run is called on it again.
        if (m_PingThread == nullptr)
            m_PingThread = std::make_unique<Thread>();
        else
            m_PingThread->WaitForExit(false);
        PingTime* ping = m_PingQueue.front();
        m_PingQueue.pop_front();
        m_PingThread->Run(
            [](void* data) -> void* {
                PingThread(*static_cast<PingTime*>(data));
                return nullptr;
            },
            ping);
    }
    if (!m_Peer->IsActive())
        return;
    m_Peer->Update();
    NetworkPacket packet;
    // m_Receiving is tested before each packet, so a handler that turns it off stops the loop at
    // once, and the packets behind it are not taken in this frame.
    while (m_Receiving && m_Peer->Receive(packet, true))
        HandleReceivedPacket(packet);
    // A handled packet, or a script reacting to its event, may have shut the peer down, so its
    // state is tested again before anything is sent.
    if (!m_Peer->IsActive())
        return;
    SendState();
    YieldNetworkThread();
}

// Packets from the master server go to its interface and skip the message switch. For the others
// m_Packet points at the caller's packet during the dispatch and is cleared afterwards, because
// that packet is overwritten by the next Receive.
void NetworkManager::HandleReceivedPacket(const NetworkPacket& packet)
{
    if (packet.data.empty())
        return;
    MasterServerInterface* master = GetMasterServerInterfacePtr();
    if (master != nullptr && packet.sender == master->GetMasterServerAddress())
    {
        master->HandlePacket(packet);
        return;
    }
    m_Packet = &packet;
    uint8_t id = m_Packet->data[0];
    // A time-stamped message starts with the marker byte and 8 bytes of time, so the real
    // identifier is byte 9 and at least 10 bytes are needed. A shorter one is dispatched by the
    // marker itself.
    if (id == kNetTimestampMarker && m_Packet->data.size() >= 10)
        id = m_Packet->data[9];
    HandlePacket(id);
    m_Packet = nullptr;
}

// Sends the synced views at most m_Sendrate times a second: a rate of 15 means at least about
// 0.067 s between rounds. Nothing is sent for a rate of zero, below zero or NaN, which the negated
// comparison catches, nor while no player is listed.
void NetworkManager::SendState()
{
    const float now = float(RealtimeSinceStartup());
    if (!(m_Sendrate > 0.0f) || !(now > m_LastSendTime + 1.0f / m_Sendrate) || m_Players.empty())
        return;
    const SystemAddress own = GetOwnAddress();
    // Works on a copy, so the loop's iterators stay valid if sending a view adds to or removes
    // from m_SyncedViews.
    const std::vector<NetworkView*> views = m_SyncedViews;
    for (NetworkView* view : views)
    {
        // A group selects one of 32 mask bits by its remainder, so groups 1 and 33 share bit 1.
        // The same folding is used for the players' send and receive masks.
        if ((m_SendGroupMask & (1u << (view->GetGroup() % 32))) == 0)
            continue;
        // A client sends just the views whose owner address is its own, and sends them to the
        // server. The server passes each view to the players other than its owner, which is how
        // one client's state reaches another.
        if (IsClient())
        {
            if (view->GetOwnerAddress() == own)
                view->SendState(m_ServerAddress, false);
        }
        else if (IsServer())
            view->SendToAllButOwner();
    }
    // Taken from the present time and not advanced by a fixed step, so after a long frame there is
    // one round of sending and no burst to catch up.
    m_LastSendTime = now;
}

// ---- The message switch ----

void NetworkManager::LoadPacket()
{
    // The stream starts at the first byte again, so a handler that reads the body after this has
    // to step over the identifier, as the SkipBits(8) and ReadByte calls do.
    m_Stream = NetworkBitStream(m_Packet->data.data(), m_Packet->data.size());
}

// Runs the handler for the identifier found by HandleReceivedPacket; the handlers take the sender
// and body from m_Packet. Failed connection attempts share one pattern: log the reason, then
// broadcast kOnFailedToConnect with the message number, so scripts can tell the causes apart.
void NetworkManager::HandlePacket(uint8_t messageID)
{
    if (m_Packet == nullptr)
        return;
    const SystemAddress& sender = m_Packet->sender;
    switch (messageID)
    {
    case 1:
        break;
    case kRemoteCallPacket: {
        // The peer finds the registered function by name and runs it. A failure comes back as
        // text, and an empty string means that the call ran.
        const std::string error = m_Peer->RunRemoteCallPacket(m_Packet->data.data(), m_Packet->data.size(), sender);
        if (!error.empty())
            NetLogError(0, "%s", error.c_str());
        break;
    }
    case kEventConnectionAccepted:
        HandleConnectionAccepted();
        break;
    case kEventConnectionFailed:
        NUVRA_ERROR_MSG(Format("The connection request to %s failed. Are you sure the server can be connected to?",
                               sender.ToString().c_str())
                            .c_str());
        BroadcastEvent(kOnFailedToConnect, messageID);
        break;
    case 16:
        NetLogError(0,
                    "Failed to connect to %s because this system is already connected. This can occur when the "
                    "network connection is disconnected too quickly for the remote system to receive the disconnect "
                    "notification, for example when using Network.Disconnect(0).",
                    sender.ToString().c_str());
        BroadcastEvent(kOnFailedToConnect, messageID);
        break;
    case kEventNewIncomingConnection:
        HandleNewConnection();
        break;
    case kEventNoFreeIncomingConnections:
        NUVRA_ERROR_MSG("The system we attempted to connect to is not accepting new connections.");
        BroadcastEvent(kOnFailedToConnect, messageID);
        break;
    case kEventDisconnection:
    case kEventConnectionLost:
        HandleDisconnection(messageID);
        break;
    case 21:
        NUVRA_ERROR_MSG("We preset an RSA public key which does not match what the system we connected to is using.");
        BroadcastEvent(kOnFailedToConnect, messageID);
        break;
    case 22:
        NUVRA_ERROR_MSG("We are banned from the system we attempted to connect to.");
        BroadcastEvent(kOnFailedToConnect, messageID);
        break;
    case kEventInvalidPassword:
        // From the proxy this client is connected to, the refusal is the server's, relayed: the
        // connection to the proxy ends with it.
        if (m_UseProxy && sender == m_ProxyAddress && !IsServer() && m_Peer->IsConnected(sender))
        {
            NUVRA_ERROR_MSG("The remote system is using a password and has refused our connection because we did "
                            "not set the correct password.");
            m_Peer->CloseConnection(sender, true);
            BroadcastEvent(kOnFailedToConnect, messageID);
            break;
        }
        NUVRA_ERROR_MSG(sender == m_ProxyAddress ? "The proxy server is using a password and has refused our "
                                                   "connection because we did not set it correctly."
                                                 : "The remote system is using a password and has refused our "
                                                   "connection because we did not set the correct password.");
        BroadcastEvent(kOnFailedToConnect, messageID);
        break;
    case 26:
        NUVRA_ERROR_MSG("A packet has been tampered with in transit.");
        break;
    case kEventPong:
        HandlePong();
        break;
    case kNatTargetNotConnected:
    case kNatConnectionToTargetLost:
        HandleNatFailure(messageID);
        break;
    case kNatPunchthroughFailed: {
        // After the identifier, one bit tells whether this side started the attempt. Only then do
        // scripts get a failure event; a packet too short to hold the bit is logged as an attempt
        // from the other side.
        LoadPacket();
        uint8_t skipped = 0;
        bool initiated = false;
        const bool present = m_Stream.ReadByte(skipped) && m_Stream.ReadBit(initiated);
        const std::string guid = GUIDToString(SystemGUID(sender));
        if (present && initiated)
        {
            NUVRA_ERROR_MSG(Format("Initiating NAT punchthrough attempt to target %s failed\n", guid.c_str()).c_str());
            BroadcastEvent(kOnFailedToConnect, messageID);
        }
        else
            NUVRA_ERROR_MSG(Format("Receiving NAT punchthrough attempt from target %s failed\n", guid.c_str()).c_str());
        break;
    }
    case kNatPunchthroughSucceeded:
        HandleNatSucceeded();
        break;
    case kNatFacilitatorResult:
        // The NAT client turns a whole one into 74; what reaches here is short, or came while the
        // client was detached.
        if (sender == m_FacilitatorAddress && m_Packet->data.size() < 8)
            DropMalformed("NAT punch-through");
        else
            NetLogError(0, "Unhandled message %d from %s", int(messageID), sender.ToString().c_str());
        break;
    case kNetStateUpdate:
    case kNetInitialState:
        LoadPacket();
        ReceiveStateUpdate(sender);
        break;
    case kNetClientInit:
        ReceiveClientInit();
        break;
    case kNetRequestInit:
        // An unassigned address marks a direct request, so AdmitClient takes the packet's sender
        // as the new player.
        AdmitClient(SystemAddress{});
        break;
    case kNetRemoveRPCs:
        ReceiveRemoveRPCs();
        break;
    case kNetRelayedFromClient:
        HandleRelayedMessage();
        break;
    case kNetRelayServiceInit:
        HandleRelayServiceInit();
        break;
    default:
        NetLogError(0, "Unhandled message %d from %s", int(m_Packet->data[0]), sender.ToString().c_str());
        break;
    }
}

// Both failures carry the identifier byte and then the target's 64-bit GUID. The body is read
// completely before anything is reported, so a short packet raises no event.
void NetworkManager::HandleNatFailure(uint8_t messageID)
{
    LoadPacket();
    uint8_t skipped = 0;
    uint64_t guid = 0;
    if (!m_Stream.ReadByte(skipped) || !m_Stream.ReadUInt64(guid))
    {
        DropMalformed("NAT punch-through");
        return;
    }
    if (messageID == kNatTargetNotConnected)
        NUVRA_ERROR_MSG(Format("NAT target %s not connected to NAT facilitator %s\n", GUIDToString(guid).c_str(),
                               m_Packet->sender.ToString().c_str())
                            .c_str());
    else
        NUVRA_ERROR_MSG(Format("Connection to target %s lost\n", GUIDToString(guid).c_str()).c_str());
    BroadcastEvent(kOnFailedToConnect, messageID);
}

void NetworkManager::HandleNatSucceeded()
{
    const SystemAddress sender = m_Packet->sender;
    if (m_Packet->data.size() < 2)
    {
        DropMalformed("NAT punch-through");
        return;
    }
    // The second byte tells the two sides apart. With 0 this system was the target and has nothing
    // more to do, as the other side connects. Otherwise this system started the attempt and now
    // opens the real connection with the stored password; its acceptance leads to the usual
    // initialization request.
    if (m_Packet->data[1] == 0)
    {
        NetLogInfo(0, "Successfully accepted NAT punchthrough connection from %s\n", sender.ToString().c_str());
        return;
    }
    NetLogInfo(0, "Successfully performed NAT punchthrough to %s\n", sender.ToString().c_str());
    m_ServerAddress = sender;
    if (!m_Peer->Connect(sender.ToString(false).c_str(), sender.port, m_ConnectPassword))
        NUVRA_ERROR_MSG("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                        "existing connections.");
}

void NetworkManager::HandlePong()
{
    const SystemAddress sender = m_Packet->sender;
    ReportEngineMessage(Format("Received pong from %s", sender.ToString().c_str()).c_str(), 0, "", 0,
                        kLogWarningWithFileLine);
    if (!m_InternalConnectPending)
        return;
    // The first pong decides which internal address is used. The flag is cleared before
    // connecting, so pongs from the other targets are logged but start no second connection.
    m_InternalConnectPending = false;
    ConnectToAddress(sender.ToString(false), sender.port, m_ConnectPassword);
}

// Pings the candidate addresses of one host and leaves the choice to HandlePong, which connects to
// the first that answers. NetworkUpdate reports a failure when none does within the time limit. A
// false return means that the peer could not be started and nothing was pinged.
bool NetworkManager::ConnectToInternalAddresses(const std::vector<SystemAddress>& targets, const std::string& password,
                                                int64_t startSeconds)
{
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 0))
        return false;
    if (!password.empty())
        m_ConnectPassword = password;
    for (const SystemAddress& target : targets)
        m_Peer->Ping(target.ToString(false).c_str(), target.port);
    m_InternalConnectPending = true;
    // The caller may pass an earlier start time, which shortens the wait that is left;
    // kConnectionTesterStartNow stands for the present clock.
    m_InternalConnectStart = startSeconds != kConnectionTesterStartNow ? startSeconds : ConnectionTesterClock();
    return true;
}

void NetworkManager::StartConnectionTest(int32_t phase, int64_t startSeconds)
{
    // Replaces a test that is still running, which is destroyed by the assignment. The status is
    // copied at once, so a query before the next update does not return the old test's result.
    m_ConnectionTester = std::make_unique<ConnectionTester>(*this, m_ConnectionTesterAddress, phase,
                                                            startSeconds != kConnectionTesterStartNow ? startSeconds : ConnectionTesterClock());
    m_ConnectionTesterStatus = m_ConnectionTester->GetStatus();
}

// Starts a punch-through, which takes several messages: the facilitator accepts,
// HandleConnectionAccepted calls OpenNAT for the target, HandleNatSucceeded connects to the
// address found, and that acceptance sends the initialization request. The flag, target and
// password are stored before connecting because the later steps read them.
bool NetworkManager::ConnectToFacilitator(uint64_t targetGUID, const std::string& password)
{
    m_NatPunchthroughEnabled = true;
    m_NatClient.SetFacilitator(m_FacilitatorAddress);
    m_Peer->AttachPlugin(m_NatClient);
    m_NatTargetGUID = targetGUID;
    if (!password.empty())
        m_ConnectPassword = password;
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 0))
        return false;
    return m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, std::string());
}

// The meaning of an acceptance depends on who accepted, and the order of the tests matters. A
// facilitator ends the method for a server, or starts the punch-through for a client, and a proxy
// that accepts a server leads to registration. What remains is a client whose server or proxy
// accepted, and it asks to be initialised.
void NetworkManager::HandleConnectionAccepted()
{
    const SystemAddress& sender = m_Packet->sender;
    const bool fromFacilitator = sender == m_FacilitatorAddress;
    if (fromFacilitator && IsServer())
    {
        NetLogInfo(0, "Connected to facilitator at %s\n", sender.ToString().c_str());
        return;
    }
    if (fromFacilitator && m_NatPunchthroughEnabled)
    {
        NetLogInfo(0, "Connected to facilitator at %s\n", sender.ToString().c_str());
        NetLogInfo(0, "Doing NAT punch through to %s using %s\n", GUIDToString(m_NatTargetGUID).c_str(),
                   sender.ToString().substr(0, 32).c_str());
        m_NatClient.OpenNAT(m_NatTargetGUID, m_FacilitatorAddress);
        return;
    }
    if (sender == m_ProxyAddress && IsServer())
    {
        RegisterWithProxy();
        return;
    }
    m_Stream.Reset();
    bool sent;
    if (m_UseProxy)
    {
        // The request to the proxy holds the version, the server's address, a bit and, if it is
        // set, the password's length and bytes, then the punch-through bit and the version again.
        // The order is part of the message format, so a change here has to be matched by the
        // reader.
        m_Stream.WriteByte(kNetRequestInitProxy);
        m_Stream.WriteInt32(kNetworkProtocolVersion);
        WriteRelayedAddress(m_Stream, m_ServerAddress);
        m_Stream.WriteBit(!m_ConnectPassword.empty());
        if (!m_ConnectPassword.empty())
        {
            m_Stream.WriteUInt64(m_ConnectPassword.size());
            m_Stream.WriteBytes(reinterpret_cast<const uint8_t*>(m_ConnectPassword.data()), m_ConnectPassword.size());
        }
        m_Stream.WriteBit(m_NatPunchthroughEnabled);
        m_Stream.WriteInt32(kNetworkProtocolVersion);
        sent = m_Peer->Send(m_Stream, kReliableOrdered, m_ProxyAddress);
        NetLogInfo(0, "Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str());
    }
    else
    {
        m_Stream.WriteByte(kNetRequestInit);
        m_Stream.WriteInt32(kNetworkProtocolVersion);
        // Recorded before sending, because ReceiveClientInit accepts the answer only from this
        // address or the proxy's. With a proxy the address was already stored by ConnectToAddress.
        m_ServerAddress = sender;
        sent = m_Peer->Send(m_Stream, kReliableOrdered, sender);
    }
    if (!sent)
        NUVRA_ERROR_MSG("Failed to send client init to server.");
    NetLogInfo(0, "Connected to %s\n", sender.ToString().c_str());
}

// Asks the proxy to reserve a port for this server. The answer comes back under the same
// identifier and is handled by HandleRelayServiceInit.
void NetworkManager::RegisterWithProxy()
{
    if (!m_UseProxy)
    {
        NUVRA_ERROR_MSG("Connected to proxy server but proxy support not enabled.");
        return;
    }
    m_Stream.Reset();
    m_Stream.WriteByte(kNetRelayServiceInit);
    m_Stream.WriteInt32(1);
    if (!m_Peer->Send(m_Stream, kReliableOrdered, m_ProxyAddress))
        NUVRA_ERROR_MSG("Failed to send server init to proxy server.");
    else
        NetLogInfo(0, "Sending init req. to proxy server at %s", m_ProxyAddress.ToString().c_str());
}

void NetworkManager::HandleRelayServiceInit()
{
    // Only the proxy this server registered with reserves its relay port.
    if (!IsServer() || !m_UseProxy || !(m_Packet->sender == m_ProxyAddress))
    {
        NetLogError(0, "Unhandled message %d from %s", int(kNetRelayServiceInit), m_Packet->sender.ToString().c_str());
        return;
    }
    LoadPacket();
    int32_t version = 0;
    uint16_t port = 0;
    // The body is a 32-bit version followed by a 16-bit port, behind the identifier byte. The
    // short-circuit stops at the first failed read, and m_RelayPort is not touched by a short
    // packet.
    if (!m_Stream.SkipBits(8) || !m_Stream.ReadInt32(version) || !m_Stream.ReadUInt16(port))
    {
        DropMalformed("relay service");
        return;
    }
    NetLogFull(0, "Proxy version %d", version);
    // Scripts get kOnServerInitialized a second time: -1 when the proxy had no port, -2 when
    // relaying is ready. The value -2 can then be passed to GetIPAddress as a player to obtain the
    // proxy's address. The server keeps running in both cases.
    if (port == 0)
    {
        NetLogFull(0, "Failed to initialize relay service from proxy server. No available ports reported.");
        BroadcastEvent(kOnServerInitialized, -1);
        return;
    }
    m_RelayPort = port;
    NetLogFull(0, "Successfully initialized relay service from proxy server. Using port %u.", unsigned(port));
    BroadcastEvent(kOnServerInitialized, -2);
}

// Unwraps a message that the proxy forwards for one of its clients and treats it as if the client
// had sent it. The packet is the identifier, the client's address and then a complete inner
// message that starts at kRelayHeadBytes.
void NetworkManager::HandleRelayedMessage()
{
    // Only the proxy speaks for proxied clients: a relay head from anyone else would let a client
    // act in another's name.
    const SystemAddress proxy = m_Packet->sender;
    if (!IsServer() || !m_UseProxy || !(proxy == m_ProxyAddress))
    {
        NetLogError(0, "Unhandled message %d from %s", int(kNetRelayedFromClient), proxy.ToString().c_str());
        return;
    }
    LoadPacket();
    SystemAddress client;
    const std::vector<uint8_t>& data = m_Packet->data;
    // The size must exceed the head, so that the inner identifier exists, and a time-stamped inner
    // message needs 10 bytes of its own. These tests must come before the indexing below. The
    // successful reads also leave m_Stream at the inner message, which the cases rely on.
    if (!m_Stream.SkipBits(8) || !ReadRelayedAddress(m_Stream, client) || data.size() <= kRelayHeadBytes ||
        (data[kRelayHeadBytes] == kNetTimestampMarker && data.size() < kRelayHeadBytes + 10))
    {
        DropMalformed("relayed");
        return;
    }
    const uint8_t inner =
        data[kRelayHeadBytes] == kNetTimestampMarker ? data[kRelayHeadBytes + 9] : data[kRelayHeadBytes];
    switch (inner)
    {
    case kRemoteCallPacket: {
        // The remote call code expects a packet that starts with its own identifier, so it gets
        // the data behind the relay head, with the client as sender instead of the proxy.
        const std::string error =
            m_Peer->RunRemoteCallPacket(data.data() + kRelayHeadBytes, data.size() - kRelayHeadBytes, client);
        if (!error.empty())
            NetLogError(0, "Error receiving proxy RPC: %s", error.c_str());
        break;
    }
    case kEventDisconnection:
        NetLogInfo(0, "A proxied client has disconnected from this server. Player ID %d, IP %s",
                   GetPlayerIDByAddress(client), client.ToString().c_str());
        RemovePlayer(client);
        break;
    case kNetStateUpdate:
    case kNetInitialState:
        NetLogFull(0, "State update from client %s, through proxy", client.ToString().c_str());
        // The stream already stands at the inner identifier. Calling LoadPacket here would rewind
        // it to the relay head and make the state unreadable.
        ReceiveStateUpdate(client);
        break;
    case kNetRequestInit: {
        int32_t version = 0;
        // Two 32-bit numbers follow the inner identifier. The first, logged as the proxy's
        // version, is read here; AdmitClient goes on with the second, the client's protocol
        // version, so the stream must not be reloaded in between.
        if (!m_Stream.SkipBits(8) || !m_Stream.ReadInt32(version))
        {
            DropMalformed("relayed");
            return;
        }
        NetLogFull(0, "Proxy version %d", version);
        // The relayed request carries no password and the proxy cannot prove one: a server with a
        // password refuses it, and the client hears the refusal (23) through the relay.
        if (IsPasswordProtected())
        {
            NetLogError(0, "Refused proxied client %s: this server has a password and a relayed connection cannot "
                           "present it",
                        client.ToString().c_str());
            // Reuses the stream for the reply. That is possible because the client's address was
            // copied into a local and nothing more is read from the request.
            m_Stream.Reset();
            m_Stream.WriteByte(kNetRelayToClient);
            WriteRelayedAddress(m_Stream, client);
            m_Stream.WriteByte(kEventInvalidPassword);
            m_Peer->Send(m_Stream, kReliableOrdered, proxy);
            break;
        }
        AdmitClient(client);
        break;
    }
    default:
        NetLogError(0, "Unhandled relayed message %d from %s", int(inner), proxy.ToString().c_str());
        break;
    }
}

// A connection from the tester's address is its proof that this system can be reached, so it is
// reported as status 2 and not treated as a player. On a server a new connection alone admits no
// one: the player is created when its initialization request arrives. Any other peer closes the
// connection.
void NetworkManager::HandleNewConnection()
{
    const SystemAddress& sender = m_Packet->sender;
    if (sender == m_ConnectionTesterAddress)
    {
        if (m_ConnectionTester != nullptr)
        {
            m_ConnectionTester->ReportConnectedBack();
            m_ConnectionTesterStatus = 2;
        }
        return;
    }
    if (IsServer())
    {
        NetLogInfo(0, "New connection established (%s)", sender.ToString().c_str());
        return;
    }
    m_Peer->CloseConnection(sender, true);
    NetLogError(0, "New incoming connection but not a server.");
}

// Sorts the loss by who went away, from service endpoints to real players. The endpoints must be
// ruled out first: on a server they would otherwise reach RemovePlayer, which reports an address
// that is not in the list, and on a client they would end the session.
void NetworkManager::HandleDisconnection(uint8_t messageID)
{
    const SystemAddress& sender = m_Packet->sender;
    // Endpoints that were replaced on purpose still send a notice when their connection closes.
    // Ignoring them here keeps a server from reconnecting to the old one.
    if ((IsServer() && (sender == m_PreviousMasterServerAddress || sender == m_PreviousFacilitatorAddress)) ||
        sender == m_ConnectionTesterAddress)
        return;
    if (IsServer() && sender == m_FacilitatorAddress)
    {
        if (m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, std::string()))
            ReportEngineMessage("Connection lost to NAT facilitator, reconnecting.\n", 0, "", 0,
                                kLogWarningWithFileLine);
        else
            NUVRA_ERROR_MSG(
                Format("Failed to reconnect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str())
                    .c_str());
        return;
    }
    if (sender == m_ProxyAddress)
    {
        NetLogFull(0, "Lost connection to proxy server at %s", sender.ToString().c_str());
        if (IsClient())
            BroadcastEvent(kOnDisconnectedFromServer, messageID);
        return;
    }
    if (IsServer())
    {
        NetLogInfo(0, "A client has disconnected from this server. Player ID %d, IP %s", GetPlayerIDByAddress(sender),
                   sender.ToString().c_str());
        RemovePlayer(sender);
        return;
    }
    ReportEngineMessage("The server has disconnected from the client. Most likely the server has shut down.", 0, "", 0,
                        kLogWarningWithFileLine);
    // What is left on a peer that is not a server is the loss of its server, so the whole session
    // ends here.
    OnServerLost(messageID);
}

// ---- Players ----

int32_t NetworkManager::GetPlayerIDByAddress(const SystemAddress& address) const
{
    // A proxied client is listed under its own address, not the proxy's. An unknown address gives
    // -1, which callers treat as not connected, so -1 must not be used as a real player's ID.
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return player.playerID;
    return -1;
}

SystemAddress NetworkManager::GetAddressByPlayerID(int32_t id) const
{
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.playerID == id)
            return player.address;
    return SystemAddress{};
}

NetworkPlayerRecord* NetworkManager::FindPlayer(const SystemAddress& address)
{
    for (NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return &player;
    return nullptr;
}

// Tests the player's receive mask for the group's bit, with group 32 folding onto bit 0. An
// address that is not in the list counts as disabled, so data from unknown senders is ignored.
bool NetworkManager::IsReceivingEnabled(const SystemAddress& address, uint32_t group) const
{
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return (player.receiveGroups & (1u << (group % 32))) != 0;
    return false;
}

// Tests the separate send mask in the same way, but also logs an address it does not know, as
// sending to one usually means that the player has just left.
bool NetworkManager::IsSendingEnabled(const SystemAddress& address, uint32_t group) const
{
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return (player.sendGroups & (1u << (group % 32))) != 0;
    NetLogInfo(0, "NetworkPlayer instance not found for address %s, probably not connected", address.ToString().c_str());
    return false;
}

std::string NetworkManager::GetIPAddress(int32_t player) const
{
    // Player -2 is the value broadcast when relaying is ready, and it stands for this server as
    // seen through its proxy. Other numbers are looked up in the list, and one that is not there
    // gives an empty string.
    if (player == -2 && IsServer() && m_UseProxy)
        return m_ProxyAddress.ToString(false);
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.playerID == player)
            return record.address.ToString(false);
    return std::string();
}

// Hands out the lowest free index, so the per-view flags stay compact. With slots used, free, used
// the result is 1; with two slots both in use a third is added and the result is 2. RemovePlayer
// frees the slot again.
int32_t NetworkManager::AllocateScopeIndex()
{
    const auto clear = std::find(m_UsedScopeIndices.begin(), m_UsedScopeIndices.end(), false);
    if (clear == m_UsedScopeIndices.end())
    {
        const int32_t index = int32_t(m_UsedScopeIndices.size());
        m_UsedScopeIndices.push_back(true);
        for (NetworkView* view : m_AllViews)
            view->SetScope(index, true);
        return index;
    }
    const int32_t index = int32_t(clear - m_UsedScopeIndices.begin());
    *clear = true;
    for (NetworkView* view : m_AllViews)
    {
        // A reused index may still carry the mark left by its previous player. Without clearing
        // it, the new player would count as having received the initial state of views it has not
        // seen. A newly added index skips this step.
        view->SetInitialStateSent(index, false);
        view->SetScope(index, true);
    }
    return index;
}

// Turns a connected system into a player: it reads the request, gives out an ID and a scope index,
// reserves view-ID batches and sends them, replays the buffered calls and finally tells the
// scripts. The repeat test comes before all of this, so asking again uses up no index or batches.
void NetworkManager::AdmitClient(const SystemAddress& relayedAddress)
{
    if (!IsServer())
    {
        NetLogError(0, "Unhandled message %d from %s", int(kNetRequestInit), m_Packet->sender.ToString().c_str());
        return;
    }
    // A client asks once: a second request from an admitted address is dropped.
    const SystemAddress address = relayedAddress.IsUnassigned() ? m_Packet->sender : relayedAddress;
    if (GetPlayerIDByAddress(address) != -1)
    {
        NetLogError(0, "Ignored a repeated initialization request from %s", address.ToString().c_str());
        return;
    }
    // A relayed request is read on from the proxy's head; a direct one from its identifier.
    const bool relayed = !relayedAddress.IsUnassigned();
    if (!relayed)
        LoadPacket();
    // The version has to be read now: the stream is reset below to hold the reply. It is logged
    // and does not decide whether the client gets in.
    int32_t version = 0;
    if ((!relayed && !m_Stream.SkipBits(8)) || !m_Stream.ReadInt32(version))
    {
        DropMalformed("initialization request");
        return;
    }
    // The counter starts at 0 and is raised first, so the first client becomes player 1 and 0
    // remains the server's own. IDs are not reused within a session, unlike scope indices.
    const int32_t player = ++m_PlayerIDCounter;
    NetLogFull(0, "Network protocol version %d connected", version);

    NetworkPlayerRecord record;
    record.playerID = player;
    record.scopeIndex = AllocateScopeIndex();
    record.address = address;
    record.throughProxy = !relayedAddress.IsUnassigned();
    m_Stream.Reset();
    if (record.throughProxy)
    {
        NetLogInfo(0, "Registering new proxied client %s", relayedAddress.ToString().c_str());
        // The proxy needs to know which client the reply is for, so the relay head goes in front
        // of the normal message. The send below goes to the packet's sender in both cases: the
        // client itself or its proxy.
        m_Stream.WriteByte(kNetRelayToClient);
        WriteRelayedAddress(m_Stream, relayedAddress);
    }
    m_Players.push_back(record);

    const uint32_t batchSize = m_ViewIDAllocator.GetBatchSize();
    // Rounds up to whole batches: 100 identifiers with a batch size of 50 give 99 / 50 + 1 = 2
    // batches, and with a size of 30 they give 4, which is 120 identifiers. A batch size of 0
    // would divide by zero and is given one batch instead.
    const uint32_t batches = batchSize == 0 ? 1 : uint32_t(m_InitialViewIDCount - 1) / batchSize + 1;
    // The layout must match ReceiveClientInit: a number it skips, the server's player ID, the new
    // player's ID, the batch size, the batch count and then that many batch numbers.
    m_Stream.WriteByte(kNetClientInit);
    m_Stream.WriteInt32(1);
    m_Stream.WriteInt32(m_PlayerID);
    m_Stream.WriteInt32(player);
    m_Stream.WriteUInt32(batchSize);
    m_Stream.WriteUInt32(batches);
    // AddBatchOwner both reserves the batch and records the player as its owner. The server later
    // checks state updates, instantiation and destruction against that record.
    for (uint32_t i = 0; i < batches; ++i)
        m_Stream.WriteUInt32(m_ViewIDAllocator.AddBatchOwner(player));
    NetLogFull(0, "Allocated %d batches of size %d for player %d", int(batches), int(batchSize), player);
    if (m_Peer->Send(m_Stream, kReliableOrdered, m_Packet->sender))
        NetLogInfo(0, "Sent initalization to player %d", player);
    else
        NUVRA_ERROR_MSG("Failed to send initialization message to new client");
    // Buffered calls go out after the initialization message, which gives the client its ID and
    // player list. The broadcast comes last, so calls that a script makes in response are issued
    // behind the buffered ones.
    SendBufferedRPCs(record);
    BroadcastEvent(kOnPlayerConnected, player);
}

// Completes a client's connection. Until this message arrives the peer type is still disconnected,
// which is also how a second initialization is recognised and turned away.
void NetworkManager::ReceiveClientInit()
{
    // Only the system this client connected to initialises it, and only once.
    if (IsServer() || IsClient() || !(m_Packet->sender == m_ServerAddress || m_Packet->sender == m_ProxyAddress))
    {
        NetLogError(0, "Unhandled message %d from %s", int(kNetClientInit), m_Packet->sender.ToString().c_str());
        return;
    }
    LoadPacket();
    int32_t ignored = 0, server = 0, own = 0;
    uint32_t batchSize = 0, batches = 0;
    // The count is checked against what the packet still holds, 32 bits per batch: a count of 3
    // needs 96 unread bits. The loop below can therefore read each batch without testing for
    // failure.
    if (!m_Stream.SkipBits(8) || !m_Stream.ReadInt32(ignored) || !m_Stream.ReadInt32(server) ||
        !m_Stream.ReadInt32(own) || !m_Stream.ReadUInt32(batchSize) || !m_Stream.ReadUInt32(batches) ||
        m_Stream.GetUnreadBits() / 32 < batches)
    {
        DropMalformed("client initialization");
        return;
    }
    m_PlayerID = own;
    // The allocator learns its batch size and both player IDs before the granted batches are fed
    // to it. From then on AllocateViewID can be served from them without asking the server.
    m_ViewIDAllocator.Initialize(batchSize, uint32_t(m_InitialViewIDCount), server, m_PlayerID);
    for (uint32_t i = 0; i < batches; ++i)
    {
        uint32_t batch = 0;
        m_Stream.ReadUInt32(batch);
        m_ViewIDAllocator.FeedAvailableBatch(batch);
    }
    // A client's list gets one entry, the server, under the address that the packet came from.
    // Sender lookups and group masks then work in the same way on both sides.
    NetworkPlayerRecord record;
    record.playerID = server;
    record.scopeIndex = 0;
    record.address = m_Packet->sender;
    m_Players.push_back(record);
    m_PeerType = kPeerClient;
    m_SendGroupMask = 0xFFFFFFFFu;
    // With a proxy, messages for the server go to the proxy and arrive from it. Switching the
    // address after the request was sent makes the later sends and sender checks against
    // m_ServerAddress fit the relayed connection.
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    BroadcastEventNoArgument(kOnConnectedToServer);
    NetLogInfo(0, "Set player ID to %d\n", m_PlayerID);
}

// Broadcasts before clearing, so handlers can still ask for the role and the player list. The peer
// itself is not shut down here, unlike in Disconnect.
void NetworkManager::OnServerLost(int code)
{
    BroadcastEvent(kOnDisconnectedFromServer, code);
    m_PeerType = kPeerDisconnected;
    m_Players.clear();
}

// Removes a player in two steps: it is marked and announced first, then erased. During the
// announcement scripts can still look up its address, while SendRPCToPlayers already skips it.
void NetworkManager::RemovePlayer(const SystemAddress& address)
{
    const int32_t player = GetPlayerIDByAddress(address);
    if (player == -1)
    {
        NUVRA_ERROR_MSG("A client which was not in the connected player list disconnected. ???");
        return;
    }
    FindPlayer(address)->disconnecting = true;
    BroadcastEvent(kOnPlayerDisconnected, player);
    // The entry is searched for again instead of keeping the pointer from before the broadcast, as
    // a handler may have changed the list and invalidated it.
    for (auto it = m_Players.begin(); it != m_Players.end(); ++it)
    {
        if (!(it->address == address))
            continue;
        // Frees the slot for AllocateScopeIndex. The range test covers the case where the index
        // table was cleared in the meantime, for example by a handler that called Disconnect.
        if (it->scopeIndex >= 0 && size_t(it->scopeIndex) < m_UsedScopeIndices.size())
            m_UsedScopeIndices[size_t(it->scopeIndex)] = false;
        m_Players.erase(it);
        break;
    }
}

// Reads the head of a state message and decides whether this peer may apply it; the view then
// unpacks the rest. m_Stream must stand at the message's first byte, either after LoadPacket or
// behind a relay head, and sender must be the real author, not the proxy, on a server.
void NetworkManager::ReceiveStateUpdate(const SystemAddress& sender)
{
    uint8_t id = 0;
    double timestamp = -1.0;
    if (!m_Stream.ReadByte(id))
        return;
    if (id == kNetTimestampMarker)
    {
        uint64_t ms = 0;
        if (!m_Stream.ReadUInt64(ms) || !m_Stream.ReadByte(id))
        {
            DropMalformed("state");
            return;
        }
        // The time travels in milliseconds, so 1500 becomes 1.5. A message without a time stamp
        // keeps -1, which marks the time as unknown.
        timestamp = double(ms) / 1000.0;
    }
    NetworkMessageInfo info;
    if (!info.viewID.Read(m_Stream))
    {
        DropMalformed("state");
        return;
    }
    info.timestamp = timestamp;
    info.sender = GetPlayerIDByAddress(sender);
    NetworkView* view = FindView(info.viewID);
    const std::string viewText = info.viewID.ToString();
    if (view == nullptr)
    {
        NetLogError(0, "Received state update for view id' %s' but the NetworkView doesn't exist", viewText.c_str());
        return;
    }
    // An unlisted sender also ends here, because IsReceivingEnabled returns false for it. The
    // ownership test below therefore deals with listed players only.
    if (!IsReceivingEnabled(sender, view->GetGroup()))
    {
        NetLogInfo(view->GetInstanceID(),
                   "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                   viewText.c_str(), int(view->GetGroup()));
        return;
    }
    if (IsClient())
    {
        // A client treats a view with a nonzero owner address as its own and refuses state for it,
        // so that its local values are not overwritten by an echo.
        if (view->GetOwnerAddress().binaryAddress != 0)
        {
            NetLogError(0, "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        const SystemAddress& server = m_UseProxy ? m_ProxyAddress : m_ServerAddress;
        if (!(sender == server))
        {
            NetLogError(0, "State update was received from someone else than the server. Packet was ignored. Sender "
                           "was %s",
                        sender.ToString().c_str());
            return;
        }
    }
    else if (IsServer())
    {
        // A client may only send the state of a view it owns.
        const int32_t owner = m_ViewIDAllocator.FindOwner(info.viewID);
        if (owner != info.sender)
        {
            NetLogError(view->GetInstanceID(),
                        "State update for view '%s' from player %d was refused: the view belongs to player %d",
                        viewText.c_str(), info.sender, owner);
            return;
        }
    }
    // The identifier byte is passed on so that the view can tell an initial state from an ordinary
    // update. The stream stands right behind the view ID.
    view->Unpack(m_Stream, info, id);
}

// ---- Remote procedure calls ----

NetworkBitStream RemoteCallParameters(const RemoteCallRecord& record)
{
    // Builds a fresh stream from the call's raw parameters, bit for bit, with its read position at
    // the start. Handlers that need to read the same parameters twice call it twice.
    NetworkBitStream stream;
    const size_t whole = record.bitCount / 8;
    stream.WriteBytes(record.parameters, whole);
    // A partial last byte holds its bits at the top, while WriteBits takes them from the bottom.
    // For 21 bits, two whole bytes are copied and the third is shifted right by 3 to leave its 5
    // valid bits.
    const int rest = int(record.bitCount % 8);
    if (rest != 0)
        stream.WriteBits(uint64_t(record.parameters[whole] >> (8 - rest)), rest);
    return stream;
}

// Moves what is left in the source, so the source is at its end afterwards. Whole bytes go first
// and the last 1 to 7 bits follow singly, so no padding enters the target.
void CopyRemainingBits(NetworkBitStream& from, NetworkBitStream& to)
{
    uint8_t byte = 0;
    while (from.GetUnreadBits() >= 8 && from.ReadByte(byte))
        to.WriteByte(byte);
    const int rest = int(from.GetUnreadBits());
    uint64_t bits = 0;
    if (rest > 0 && from.ReadBits(bits, rest))
        to.WriteBits(bits, rest);
}

// Appends the source's full contents from its first bit, whatever has been read from it, and
// leaves its read position alone. The final partial byte is shifted down as in
// RemoteCallParameters.
void AppendBits(const NetworkBitStream& from, NetworkBitStream& to)
{
    const size_t bits = from.GetBitsUsed();
    to.WriteBytes(from.GetBytes().data(), bits / 8);
    const int rest = int(bits % 8);
    if (rest != 0)
        to.WriteBits(uint64_t(from.GetBytes()[bits / 8] >> (8 - rest)), rest);
}

// Script calls of different names share one callback; the record passed to it carries the name, by
// which the view finds the function to run.
void NetworkManager::RegisterRPC(const std::string& name)
{
    m_Peer->RegisterRemoteCall(name, [](const RemoteCallRecord& call) { NetworkView::ReceiveRPCCallback(call); });
}

// Picks the route for one player: through the proxy with the player's address in the head, or
// directly. For a direct call a time of 0 means that it is sent without a time stamp. The result
// only tells whether sending was accepted.
bool NetworkManager::CallRemoteOn(const NetworkPlayerRecord& player, const std::string& name,
                                  const NetworkBitStream& parameters, uint64_t timestampMS)
{
    if (player.throughProxy)
        return m_Peer->CallRemoteThroughRelay(name, parameters, m_ProxyAddress, player.address, timestampMS);
    return timestampMS != 0 ? m_Peer->CallRemoteAt(name, parameters, player.address, timestampMS)
                            : m_Peer->CallRemote(name, parameters, player.address, false);
}

void NetworkManager::SendRPCToPlayers(const std::string& name, const NetworkBitStream& parameters,
                                      const SystemAddress& except, uint64_t timestampMS, uint32_t group)
{
    // Iterates over a copy, so a change to m_Players during the sends does not disturb the loop. A
    // failed send is logged and the remaining players are still served.
    const std::vector<NetworkPlayerRecord> players = m_Players;
    for (const NetworkPlayerRecord& player : players)
    {
        // Skips the excepted address, normally the call's author, who has already run it, as well
        // as players whose send mask blocks the group and those being removed.
        if (player.address == except || !IsSendingEnabled(player.address, group) || player.disconnecting)
            continue;
        if (!CallRemoteOn(player, name, parameters, timestampMS))
            NetLogError(0, player.throughProxy ? "Couldn't send RPC function '%s' through proxy\n"
                                               : "Couldn't send RPC function '%s'\n",
                        name.c_str());
    }
}

// Lets the server pass on a client's call. The target bits of the mode decide whether the other
// players get it now, and the separate buffered bit decides whether later players will get it too.
// A client only writes the log line.
void NetworkManager::RelayRPC(const std::string& name, uint8_t mode, const NetworkViewID& id, uint32_t group,
                              uint64_t timestampMS, const SystemAddress& sender, const NetworkBitStream& parameters)
{
    if (IsLogging(2))
        NetLogFull(0, "Relay RPC - name: %s - mode %d - sender %s", name.c_str(), int(mode & kRPCModeTargetMask),
                   sender.ToString().c_str());
    if (!IsServer())
        return;
    const uint8_t target = mode & kRPCModeTargetMask;
    if (target == 1 || target == 2)
        SendRPCToPlayers(name, parameters, sender, timestampMS, group);
    // The entry is stored under the sender's player ID, which lets RemoveRPCs find it by author
    // later. An unlisted sender is stored as -1.
    if ((mode & kRPCModeBuffered) != 0)
        BufferRPC(name, GetPlayerIDByAddress(sender), id, group, parameters);
}

// Sends to one player and stamps the call with the present network time, not the time at which its
// author sent it. The loop stops at the first match; if there is none, the call is dropped with an
// error.
void NetworkManager::RelayRPCToPlayer(const std::string& name, const NetworkBitStream& parameters, int32_t player)
{
    for (const NetworkPlayerRecord& record : m_Players)
    {
        if (record.playerID != player)
            continue;
        if (record.throughProxy)
            NetLogFull(0, "Server sending proxied relay specific target RPC '%s' to %s", name.c_str(),
                       record.address.ToString().c_str());
        if (!CallRemoteOn(record, name, parameters, GetNetworkTimeMS()))
            NetLogError(0, "Couldn't relay RPC call '%s'", name.c_str());
        return;
    }
    NetLogError(0, "Couldn't relay RPC call '%s' because the player %d is not connected", name.c_str(), player);
}

// Stores copies of the name and parameters, since the packet they came from is gone after its
// handler. Entries are appended, so new players get them in the order in which the server received
// them.
void NetworkManager::BufferRPC(const std::string& name, int32_t player, const NetworkViewID& id, uint32_t group,
                               const NetworkBitStream& parameters)
{
    BufferedRPC entry;
    entry.name = name;
    entry.viewID = id;
    entry.playerID = player;
    entry.group = group;
    entry.parameters = parameters;
    m_RPCBuffer.push_back(std::move(entry));
    NetLogInfo(0, "Added RPC '%s' to buffer.", name.c_str());
}

// Replays the buffer to one new player. The calls share one time stamp, the moment of the replay,
// and a failed one does not hold back the rest.
void NetworkManager::SendBufferedRPCs(const NetworkPlayerRecord& record)
{
    const uint64_t now = GetNetworkTimeMS();
    for (const BufferedRPC& entry : m_RPCBuffer)
        if (!CallRemoteOn(record, entry.name, entry.parameters, now))
            NUVRA_ERROR_MSG(record.throughProxy ? "Couldn't send buffered RPCs to proxied client"
                                                : "Couldn't send buffered RPCs to client");
}

// On a client this only asks the server, which holds the buffer that matters, and leaves the local
// one alone. Otherwise it erases the entries that match the player, the view ID and the group mask
// together.
void NetworkManager::RemoveRPCs(int32_t player, const NetworkViewID& id, uint32_t groupMask)
{
    if (IsClient())
    {
        m_Stream.Reset();
        m_Stream.WriteByte(kNetRemoveRPCs);
        m_Stream.WriteInt32(player);
        id.Write(m_Stream);
        m_Stream.WriteUInt32(groupMask);
        if (m_Peer->Send(m_Stream, kReliableOrdered, m_ServerAddress))
            NetLogInfo(0, "Sent remove RPCs player command to server");
        else
            NetLogError(0, "Failed to send remove RPCs command to network");
        return;
    }
    int removed = 0;
    for (auto it = m_RPCBuffer.begin(); it != m_RPCBuffer.end();)
    {
        // Two arguments act as wildcards: an empty view ID matches any view and player -1 matches
        // any author. A mask of 2 matches groups 1, 33 and so on. erase returns the next entry, so
        // the loop advances by hand only when nothing was removed.
        const bool match = (groupMask & (1u << (it->group % 32))) != 0 && (id.IsNone() || id == it->viewID) &&
                           (player == -1 || player == it->playerID);
        if (!match)
        {
            ++it;
            continue;
        }
        NetLogInfo(0, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", it->name.c_str(),
                   it->viewID.ToString().c_str(), it->playerID, int(it->group));
        it = m_RPCBuffer.erase(it);
        ++removed;
    }
    NetLogInfo(0, "%d RPC function were removed with RemoveRPC", removed);
}

void NetworkManager::ReceiveRemoveRPCs()
{
    LoadPacket();
    int32_t player = 0;
    NetworkViewID id;
    uint32_t mask = 0;
    // Reads the fields in the order in which RemoveRPCs writes them: player, view ID, group mask.
    // Nothing is removed unless all of them are present.
    if (!m_Stream.SkipBits(8) || !m_Stream.ReadInt32(player) || !id.Read(m_Stream) || !m_Stream.ReadUInt32(mask))
    {
        DropMalformed("remove buffered calls");
        return;
    }
    // A player only ever removes its own entries.
    const int32_t sender = GetPlayerIDByAddress(m_Packet->sender);
    // An unlisted sender must stop here: its ID of -1 would otherwise be passed on and match the
    // entries of all players. A request for -1 from a listed player is narrowed to that player's
    // own entries by passing sender below.
    if (sender == -1 || (player != -1 && player != sender))
        return;
    RemoveRPCs(sender, id, mask);
}

// ---- View-ID batches, network instantiation and destruction ----

NetworkViewID NetworkManager::AllocateViewID() { return m_ViewIDAllocator.AllocateViewID(); }

void NetworkManager::SetPrefab(const uint32_t guid[4], int32_t prefabInstanceID)
{
    GUIDKey key;
    for (int i = 0; i < 4; ++i)
        key.data[i] = guid[i];
    // A GUID stored again takes the new prefab, while the reverse map keeps the first GUID stored
    // for a prefab, in line with OnAfterLoad.
    m_AssetToPrefab[key] = prefabInstanceID;
    m_PrefabToAsset.emplace(prefabInstanceID, key);
}

// Server side of a client running low on identifiers: it reserves one more batch in the player's
// name and returns its number. The ownership is recorded before the answer leaves, so views made
// from the batch are accepted as soon as the client uses it.
void NetworkManager::HandleRequestViewIDBatchRPC(const RemoteCallRecord& call)
{
    const int32_t player = GetPlayerIDByAddress(call.sender);
    if (!IsServer() || player == -1)
    {
        NetLogError(0, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    const uint32_t batch = m_ViewIDAllocator.AddBatchOwner(player);
    NetworkBitStream parameters;
    parameters.WriteUInt32(batch);
    if (m_Peer->CallRemote("__RPCReceiveViewIDBatch", parameters, call.sender, false))
        NetLogFull(0, "Sent batch %d of size %d to %d\n", int(batch), int(m_ViewIDAllocator.GetBatchSize()), player);
    else
        NetLogError(0, "Failed to send RPC batch to client!");
}

void NetworkManager::HandleReceiveViewIDBatchRPC(const RemoteCallRecord& call)
{
    NetworkBitStream parameters = RemoteCallParameters(call);
    uint32_t batch = 0;
    // Takes a batch only from the server, as identifiers from elsewhere would not be recorded
    // there as this player's.
    if (!parameters.ReadUInt32(batch) || !(call.sender == m_ServerAddress))
    {
        NetLogError(0, "Failed receiving RPC batch index");
        return;
    }
    m_ViewIDAllocator.FeedAvailableBatch(batch);
    // One arriving batch settles one outstanding request, which keeps the allocator's count in
    // step with the answers still to come. A refused message leaves the count unchanged.
    m_ViewIDAllocator.SetPendingRequests(m_ViewIDAllocator.GetPendingRequests() - 1);
}

void NetworkManager::HandleNetworkInstantiateRPC(const RemoteCallRecord& call)
{
    NetworkBitStream parameters = RemoteCallParameters(call);
    int32_t group = 0;
    // The group is read ahead, so a call for a disabled group is ignored before any object is
    // made.
    if (!parameters.ReadInt32(group))
    {
        NetLogError(0, "Dropped a malformed Network.Instantiate call from %s", call.sender.ToString().c_str());
        return;
    }
    if (!IsReceivingEnabled(call.sender, uint32_t(group)))
    {
        NetLogInfo(0, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    // The parameters are taken again from the start, because InstantiateFromMessage expects to
    // read the group itself. The first copy is kept for the relay.
    NetworkBitStream reading = RemoteCallParameters(call);
    bool refused = false;
    InstantiateFromMessage(reading, call.sender, call.timestampMS, &refused);
    // A refused call goes no further. One that was permitted but failed here, for example because
    // this server does not know the prefab, is still relayed, since the other players may have it.
    if (refused)
        return;
    RelayRPC(call.name, 6, NetworkViewID{}, uint32_t(group), call.timestampMS, call.sender, parameters);
}

// Creates the object described by an instantiate message and returns it, or null on failure. The
// refused flag separates two kinds of failure: it stays true when the message is malformed or the
// sender has no right to it, and turns false once the call is accepted, even if the prefab then
// cannot be cloned.
Object* NetworkManager::InstantiateFromMessage(NetworkBitStream& parameters, const SystemAddress& sender,
                                               uint64_t timestampMS, bool* refused)
{
    bool refusedHere = true;
    if (refused == nullptr)
        refused = &refusedHere;
    *refused = true;
    StatePacker packer(parameters, true);
    int32_t group = 0;
    int32_t words[4] = {0, 0, 0, 0};
    uint8_t component = 0;
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    int32_t count = 0;
    // The read order is the message format: group, four GUID words, component index, position,
    // rotation, identifier count and then the identifiers. The packer remembers a failed read, so
    // one Ok() test after the group of reads is enough.
    packer.Serialize(group);
    for (int32_t& word : words)
        packer.Serialize(word);
    packer.Serialize(component);
    packer.Serialize(position, 0.0f);
    packer.Serialize(rotation, 0.0f);
    // With 48 unread bits, a count of 3 can pass the test below, while 4 is refused.
    packer.Serialize(count);
    // Each identifier takes at least 16 bits: a count the parameters cannot hold is refused before
    // anything is reserved.
    if (!packer.Ok() || count < 0 || size_t(count) > parameters.GetUnreadBits() / 16)
    {
        NetLogError(0, "Dropped a malformed Network.Instantiate call from %s", sender.ToString().c_str());
        return nullptr;
    }
    std::vector<NetworkViewID> ids(static_cast<size_t>(count));
    for (NetworkViewID& id : ids)
        packer.Serialize(id);
    if (!packer.Ok())
    {
        NetLogError(0, "Dropped a malformed Network.Instantiate call from %s", sender.ToString().c_str());
        return nullptr;
    }
    // A peer may only name identifiers of its own batches; a client takes objects only from the server.
    const int32_t senderPlayer = GetPlayerIDByAddress(sender);
    if (IsServer())
    {
        // The whole list is checked before anything is created, so one identifier that belongs to
        // another player refuses the entire call and leaves no half-made object behind.
        for (const NetworkViewID& id : ids)
        {
            if (senderPlayer == -1 || id.IsNone() || id.IsScene() || GetViewIDOwner(id) != senderPlayer)
            {
                NetLogError(0, "Network.Instantiate from player %d was refused: view ID '%s' is not the sender's",
                            senderPlayer, id.ToString().c_str());
                return nullptr;
            }
        }
    }
    else if (!(sender == m_ServerAddress))
    {
        NetLogError(0, "Network.Instantiate from %s was refused: only the server is trusted",
                    sender.ToString().c_str());
        return nullptr;
    }

    *refused = false;
    GUIDKey key;
    for (int i = 0; i < 4; ++i)
        key.data[i] = uint32_t(words[i]);
    const auto found = m_AssetToPrefab.find(key);
    if (found == m_AssetToPrefab.end())
    {
        NetLogError(0, "Network.Instantiate on the receiving client failed because the asset couldn't be found in the "
                       "project");
        return nullptr;
    }
    Object* prefabObject = Object::IDToPointer(found->second);
    // The stored instance ID may lead to nothing or to an object of another class, so the class is
    // tested before the cast.
    if (!IsObjectDerivedFrom(prefabObject, GameObject::kClassID))
    {
        NetLogError(0, "Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    GameObject& prefab = *static_cast<GameObject*>(prefabObject);
    Object* source = &prefab;
    // The value 255 means that the prefab's GameObject was instantiated. Any other value is the
    // index of a component on it, which is cloned instead and must lie within the component count.
    if (component != 255)
    {
        if (int(component) >= prefab.GetComponentCount())
        {
            NetLogError(0, "Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = &prefab.GetComponentAtIndex(component);
    }
    // The order of the following steps matters: the clone is placed and gets its view IDs before
    // AwakeClonedObjects runs, so awakening code already finds its final position and identity.
    // The network callback comes after that.
    CloneRemapTable table;
    Object* clone = CloneObjectImpl(*source, table);
    if (clone == nullptr)
        return nullptr;
    // Cloning a component gives back the component, so its GameObject is looked up; position and
    // view IDs are set from there.
    GameObject* cloneObject = IsObjectDerivedFrom(clone, GameObject::kClassID)
                                  ? static_cast<GameObject*>(clone)
                                  : static_cast<Component*>(clone)->GetGameObjectPtr();
    Transform* transform = cloneObject != nullptr ? cloneObject->GetTransformPtr() : nullptr;
    if (transform != nullptr)
    {
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        // Counts the identifiers still unassigned. Afterwards 0 means an exact match, a positive
        // number means that there were more identifiers than views, and -1 means that there were
        // too few. A mismatch is logged and the object is kept.
        int32_t remaining = count;
        AssignViewIDs(*transform, ids, remaining);
        if (remaining != 0)
            NetLogError(0, "Network.Instantiate received non-matching number of view id's as contained in prefab");
    }
    AwakeClonedObjects(table);
    if (transform != nullptr)
        CallOnNetworkInstantiate(*transform, timestampMS, sender);
    return clone;
}

// Calls the object itself and then its children, depth first, so a parent's callback runs before
// those below it. The child count is read again on each turn, as a callback may change the
// hierarchy.
void NetworkManager::CallOnNetworkInstantiate(Transform& transform, uint64_t timestampMS, const SystemAddress& sender)
{
    GameObject& gameObject = transform.GetGameObject();
    InvokeOnNetworkInstantiate(gameObject, timestampMS, sender);
    for (int32_t i = 0; i < transform.GetChildrenCount(); ++i)
        CallOnNetworkInstantiate(transform.GetChild(i), timestampMS, sender);
}

// Gives the identifiers to the network views in a fixed order: the components of an object first,
// then each child's subtree. The sender must have listed them in the same order, or the views of
// the two peers would be paired wrongly.
void NetworkManager::AssignViewIDs(Transform& transform, const std::vector<NetworkViewID>& ids, int32_t& remaining)
{
    GameObject& gameObject = transform.GetGameObject();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component& component = gameObject.GetComponentAtIndex(i);
        if (!IsObjectDerivedFrom(&component, NetworkView::kClassID))
            continue;
        // A view without an identifier left sets -1, which makes the callers up the hierarchy stop
        // as well. With 2 identifiers and 3 views, the third view finds 0 and ends the walk.
        if (remaining <= 0)
        {
            remaining = -1;
            return;
        }
        // The index runs up while remaining runs down: with 3 identifiers, remaining values of 3,
        // 2 and 1 select entries 0, 1 and 2.
        static_cast<NetworkView&>(component).SetViewID(ids[ids.size() - size_t(remaining)]);
        --remaining;
    }
    for (int32_t i = 0; i < transform.GetChildrenCount(); ++i)
    {
        AssignViewIDs(transform.GetChild(i), ids, remaining);
        if (remaining < 0)
            return;
    }
}

// Destroys the GameObject of the named view after checking the sender's right to it. On the server
// the call is then passed on to the other players, since clients accept it only from there.
void NetworkManager::HandleNetworkDestroyRPC(const RemoteCallRecord& call)
{
    NetworkBitStream parameters = RemoteCallParameters(call);
    NetworkViewID id;
    if (!id.Read(parameters))
    {
        NetLogError(0, "Dropped a malformed Network.Destroy call from %s", call.sender.ToString().c_str());
        return;
    }
    NetLogFull(0, "Network destroying view ID '%s'", id.ToString().c_str());
    // Only a view's owner destroys it; a client takes destruction only from the server.
    const int32_t senderPlayer = GetPlayerIDByAddress(call.sender);
    if ((IsServer() && (senderPlayer == -1 || GetViewIDOwner(id) != senderPlayer)) ||
        (!IsServer() && !(call.sender == m_ServerAddress)))
    {
        NetLogError(0, "Network.Destroy of view '%s' from player %d was refused: the view is not the sender's",
                    id.ToString().c_str(), senderPlayer);
        return;
    }
    // The group is read before the object is destroyed, because the view goes with it and the
    // relay still needs the value. If the view is missing here, the server relays the call with
    // group 0, so players that still have the object can remove it.
    uint32_t group = 0;
    if (NetworkView* view = FindView(id))
    {
        group = view->GetGroup();
        DestroyObjectHighLevel(&view->GetGameObject(), true);
    }
    else
        NetLogError(0, "Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
                    id.ToString().c_str());
    if (IsServer())
        SendRPCToPlayers("__RPCNetworkDestroy", RemoteCallParameters(call), call.sender, 0, group);
}

void NetworkManager::ChangeFacilitator(const SystemAddress& facilitator)
{
    // Whether to reconnect has to be decided before the connection is closed below; afterwards the
    // peer would no longer count as connected.
    const bool wasConnected = m_Peer->IsActive() && m_Peer->IsConnected(m_FacilitatorAddress);
    if (m_Peer->IsActive())
        m_Peer->CloseConnection(m_FacilitatorAddress, true);
    // Remembering the old address lets HandleDisconnection on a server ignore the notice of the
    // connection closed here, rather than treat it as a lost player.
    m_PreviousFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = facilitator;
    m_NatClient.SetFacilitator(facilitator);
    // Connects to the new address only if the old one was in use; otherwise the address is just
    // stored for a later ConnectToFacilitator.
    if (wasConnected &&
        !m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, std::string()))
        NUVRA_ERROR_MSG("Internal problem connecting to new facilitator address");
}

void NetworkManager::RegisterClassRecord()
{
    // Passing the base class with its own register function lets the registry record
    // GlobalGameManager along with this class. The size and ProduceObjectOfClass are what it needs
    // to create an instance.
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "NetworkManager", int32_t(sizeof(NetworkManager)), &ProduceObjectOfClass<NetworkManager>,
                          false);
}

NetworkManager* GetNetworkManagerPtr()
{
    // The cast is unchecked and relies on this context slot holding a NetworkManager or null;
    // callers such as the script bindings test for null.
    return static_cast<NetworkManager*>(GetManagerPtrFromContext(ManagerContext::kNetworkManager));
}

uint64_t GetNetworkTime() { return GetNetworkTimeMS(); }
} // namespace Nuvra
