/*
 * Synchronises one observed component between peers and carries remote calls addressed to its
 * view. SendState chooses the players, Pack builds the message and SendTo delivers it; Unpack is
 * the receiving side. Both directions run through SerializeObserved, so one field order serves
 * writing and reading. With synchronisation mode 1 each side keeps the last state for the packer
 * to work from, which is why an initial state has to come before updates. Calls leave through RPC
 * and arrive in ReceiveRPCCallback, and both run scripts through one shared invoker.
 */
#include "engine/modules/network/NetworkView.h"

#include "engine/core/Interfaces/IPhysics.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkScriptState.h"
#include "engine/modules/network/NetworkViewAnimationStates.h"
#include "engine/modules/network/StatePacker.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NetworkClock.h"
#include "engine/scripting/MonoBehaviour.h"

namespace Nuvra
{
namespace
{
// Used with IsObjectDerivedFrom, so components of derived classes are synchronised in the same
// way.
constexpr int32_t kRigidbodyClassID = 54;
constexpr int32_t kAnimationClassID = 111;
constexpr uint32_t kViewIDMetaFlags = 16;

// What the observed component sends and applies; false for a class that cannot be synchronised.
bool SerializeObserved(Object& observed, StatePacker& packer, const NetworkMessageInfo& info)
{
    if (IsObjectDerivedFrom(&observed, kRigidbodyClassID))
    {
        IPhysics* physics = GetIPhysics();
        // Counts as supported although nothing is packed, so a missing physics module is not
        // reported as an unsupported class.
        if (physics == nullptr)
            return true;
        // The address is reused without adjustment, which holds only while the Component part sits
        // at the very start of a Rigidbody.
        Rigidbody& body = reinterpret_cast<Rigidbody&>(static_cast<Component&>(observed));
        RigidbodyState state;
        // Filled from the body in both directions: when writing these are the values to send, when
        // reading they are the starting values the packer works over.
        physics->GetRigidbodyState(body, state);
        // The order of these four calls is the message format. Sender and receiver run the same
        // lines, so a reordering breaks the exchange with peers that still have the old order.
        packer.Serialize(state.position, 0.00001f);
        packer.Serialize(state.rotation, 0.0001f);
        packer.Serialize(state.velocity, 0.00001f);
        packer.Serialize(state.angularVelocity, 0.00001f);
        if (packer.IsReading())
            physics->SetRigidbodyState(body, state);
        return true;
    }
    if (IsObjectDerivedFrom(&observed, Transform::kClassID))
    {
        Transform& transform = static_cast<Transform&>(observed);
        // Local values are sent, so the object lands in the same place on another peer only if its
        // parent stands alike there.
        Vector3f position = transform.GetLocalPosition();
        Quaternionf rotation = transform.GetLocalRotation();
        Vector3f scale = transform.GetLocalScale();
        packer.Serialize(position, 0.00001f);
        packer.Serialize(rotation, 0.0001f);
        packer.Serialize(scale, 0.00001f);
        // Applied only on the receiving side, and all three parts at once after the last one has
        // been read.
        if (packer.IsReading())
            transform.SetLocalTRS(position, rotation, scale);
        return true;
    }
    if (IsObjectDerivedFrom(&observed, kAnimationClassID))
    {
        SerializeAnimationStates(packer, observed);
        return true;
    }
    if (IsObjectDerivedFrom(&observed, MonoBehaviour::kClassID))
    {
        SerializeScriptState(static_cast<MonoBehaviour&>(static_cast<Component&>(observed)), packer, info);
        return true;
    }
    // Reports nothing itself; Pack and Unpack each log the unsupported class in their own words.
    return false;
}

// Does not grow the list, so callers make sure the index is inside it first.
void SetBit(std::vector<bool>& bits, int32_t index, bool value) { bits[size_t(index)] = value; }

// Shared by all views. Its functions can be unset, so each use tests the pointer first.
NetworkRPCInvoker gInvoker;
} // namespace

void SetNetworkRPCInvoker(const NetworkRPCInvoker& invoker) { gInvoker = invoker; }
const NetworkRPCInvoker& GetNetworkRPCInvoker() { return gInvoker; }

// Sends a call and, where the mode asks for it, runs it here too. The message is the view ID, 3
// bits of mode, for targeted calls a flag bit with an optional 32-bit player index, and then the
// arguments; ReceiveRPCCallback reads it in the same order. Returns false when there is no running
// session or a client's send fails.
bool NetworkView::RPC(const std::string& name, uint8_t mode, const NetworkBitStream& arguments, int32_t target)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || !(manager->IsServer() || manager->IsClient()))
        return false;
    NetworkBitStream parameters;
    // The head (view ID, mode, target) takes at most 10 bytes.
    parameters.Reserve(10 + arguments.GetBytes().size());
    m_ViewID.Write(parameters);
    parameters.WriteBits(mode, 3);
    const bool targeted = (mode & kRPCModeTargetMask) == 3;
    if (targeted)
    {
        // The flag says whether a player index follows: target 2 writes a set bit and 32 more
        // bits, target -1 writes one clear bit and nothing else.
        parameters.WriteBit(target >= 0);
        if (target >= 0)
            parameters.WriteInt32(target);
    }
    // Remembered in bits, because the head need not end on a byte boundary; the local run below
    // uses it to find the arguments.
    const size_t argumentsStart = parameters.GetBitsUsed();
    AppendBits(arguments, parameters);
    bool sent = true;
    // Mode 2 includes the caller itself, on a client as well as on a server.
    bool runHere = (mode & kRPCModeTargetMask) == 2;
    // A client sends to the server alone, whatever the mode; passing the call on to other players
    // is the server's part.
    if (manager->IsClient())
        sent = manager->GetPeer().CallRemote(name, parameters, manager->GetServerAddress(), true);
    else if (targeted && target >= 0)
    {
        // The head is rebuilt with the flag bit cleared. The target then takes the call as meant
        // for itself and runs it, instead of looking for a player to relay it to.
        NetworkBitStream relayed;
        m_ViewID.Write(relayed);
        relayed.WriteBits(mode, 3);
        relayed.WriteBit(false);
        AppendBits(arguments, relayed);
        manager->RelayRPCToPlayer(name, relayed, target);
    }
    else
    {
        manager->RelayRPC(name, mode, m_ViewID, m_Group, GetNetworkTimeMS(), manager->GetOwnAddress(), parameters);
        // Mode 0 is addressed to the server, and here the server is the caller, so the call runs
        // locally instead of travelling.
        runHere = runHere || (mode & kRPCModeTargetMask) == 0;
    }
    if (runHere && gInvoker.invoke != nullptr)
    {
        // A new reader starts at the first bit, so the head is skipped; the script's parameters
        // are decoded from the first argument on, just as on a remote peer.
        NetworkBitStream local(parameters.GetBytes().data(), parameters.GetBytes().size());
        local.SkipBits(argumentsStart);
        gInvoker.invoke(GetGameObject(), name.c_str(), local, manager->GetOwnAddress(), m_ViewID, GetNetworkTimeMS(),
                        this);
    }
    // On a server this is true in all cases; only a client's send can change it.
    return sent;
}

// Handles one arriving call: the head is read, the call is checked, and then it is relayed to its
// target or run here. The refusals stand before relaying, so a server does not pass on a call it
// would refuse.
void NetworkView::ReceiveRPCCallback(const RemoteCallRecord& call)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    NetworkBitStream parameters = RemoteCallParameters(call);
    NetworkViewID id;
    uint64_t mode = 0;
    if (!id.Read(parameters) || !parameters.ReadBits(mode, 3))
    {
        manager->NetLogError(0, "Dropped a malformed RPC '%s' from %s", call.name.c_str(),
                             call.sender.ToString().c_str());
        return;
    }
    if (manager->IsLogging(2))
        manager->NetLogFull(0, "Received RPC '%s'- mode %d - sender %s", call.name.c_str(),
                            int(mode & kRPCModeTargetMask), call.sender.ToString().c_str());
    // On a server an arriving call is treated as coming from a client, and the stricter checks
    // below apply only then.
    const bool fromClient = manager->IsServer();
    const int32_t senderPlayer = manager->GetPlayerIDByAddress(call.sender);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // "__Name" is refused, "Do__It" is not.
    if (fromClient && call.name.rfind("__", 0) == 0)
    {
        manager->NetLogError(0, "RPC '%s' from player %d was refused: internal calls are not taken from clients",
                             call.name.c_str(), senderPlayer);
        return;
    }
    bool targeted = false;
    int32_t target = -1;
    if ((mode & kRPCModeTargetMask) == 3)
    {
        // With the flag clear the target stays -1 and the call is handled as meant for this peer.
        // This is the form in which a server relays a targeted call.
        bool flag = false;
        if (!parameters.ReadBit(flag) || (flag && !parameters.ReadInt32(target)))
        {
            manager->NetLogError(0, "Dropped a malformed RPC '%s' from %s", call.name.c_str(),
                                 call.sender.ToString().c_str());
            return;
        }
        targeted = flag;
    }
    NetworkView* view = manager->FindView(id);
    if (view == nullptr)
    {
        manager->NetLogError(0, "Could't invoke RPC function '%s' because the networkView '%s' doesn't exist",
                             call.name.c_str(), id.ToString().c_str());
        return;
    }
    // A server runs or relays a client's call only if a script marks the method as an RPC. With no
    // search function installed, every client call is refused. A client skips this test for calls
    // from its server.
    if (fromClient && (gInvoker.findMethod == nullptr ||
                       !gInvoker.findMethod(view->GetGameObject(), call.name.c_str(), view)))
    {
        manager->NetLogError(view->GetInstanceID(),
                             "RPC '%s' from player %d was refused: no script of '%s' marks it as an RPC",
                             call.name.c_str(), senderPlayer, view->GetGameObject().GetName());
        return;
    }
    if (targeted)
    {
        // The reader now stands at the first argument, so copying the rest behind a new head moves
        // the arguments over unchanged, without knowing their types.
        NetworkBitStream relayed;
        id.Write(relayed);
        relayed.WriteBits(mode, 3);
        relayed.WriteBit(false);
        CopyRemainingBits(parameters, relayed);
        manager->RelayRPCToPlayer(call.name, relayed, target);
        // The server only passes a targeted call on; it does not run it itself.
        return;
    }
    // A call dropped here is neither run nor relayed, and it is not handed over for buffering,
    // since RelayRPC comes later.
    if (!manager->IsReceivingEnabled(call.sender, view->GetGroup()))
    {
        manager->NetLogInfo(0, "RPC %s is ignored since the group of the network view is disabled.", call.name.c_str());
        return;
    }
    // A server passes on and buffers the whole parameters; otherwise they are not needed.
    const uint8_t low = uint8_t(mode & kRPCModeTargetMask);
    // Mode 0 without buffering concerns this server alone, so the copy of the parameters can be
    // saved.
    const bool passedOn = manager->IsServer() && (low == 1 || low == 2 || (mode & kRPCModeBuffered) != 0);
    // Read again from the record, because the reader above is already past the head, which the
    // next receivers need.
    const NetworkBitStream whole = passedOn ? RemoteCallParameters(call) : NetworkBitStream();
    // Comes before the local run, so calls made by the script while handling this one are handed
    // to the manager after it.
    manager->RelayRPC(call.name, uint8_t(mode), id, view->GetGroup(), call.timestampMS, call.sender, whole);
    if (gInvoker.invoke != nullptr)
        gInvoker.invoke(view->GetGameObject(), call.name.c_str(), parameters, call.sender, id, call.timestampMS, view);
}

NetworkView::NetworkView(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

NetworkView::~NetworkView() = default;

void NetworkView::CleanupBeforeDestroy()
{
    // The manager refers to views by address, so this one has to be taken out before the object
    // goes away. The flags are cleared even when there is no manager left.
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RemoveView(*this);
    m_InSyncList = false;
    m_InAllViews = false;
    Behaviour::CleanupBeforeDestroy();
}

void NetworkView::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    if (NetworkManager* manager = GetNetworkManagerPtr())
    {
        manager->AddView(*this);
        m_InAllViews = true;
        // The level prefix is not among the stored fields, so an ID of type 1 gets the current
        // level's prefix here, when the lowest bit of the load mode is set.
        if ((mode & 1) != 0 && m_ViewID.m_Type == 1)
            m_ViewID.m_LevelPrefix = manager->GetCurrentLevelPrefix();
    }
}

void NetworkView::Reset()
{
    Behaviour::Reset();
    // A new view observes its own transform by default; a component already chosen is kept.
    if (m_Observed == 0 && GetGameObjectPtr() != nullptr)
        if (Transform* transform = GetGameObjectPtr()->GetTransformPtr())
            m_Observed = transform->GetInstanceID();
}

// The stored form leaves out the level prefix, the scope and the state buffers, which exist only
// at run time. A remapping pass looks only for object references, so it sees m_Observed and skips
// the plain values.
void NetworkView::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    if (!transfer.IsRemapping())
        TransferField(transfer, "m_StateSynchronization", m_StateSynchronization);
    TransferPPtr(transfer, "m_Observed", "PPtr<Component>", m_Observed);
    if (transfer.IsRemapping())
        return;
    if (transfer.BeginField("m_ViewID", "NetworkViewID", kViewIDMetaFlags))
    {
        TransferField(transfer, "m_ID", m_ViewID.m_ID);
        TransferField(transfer, "m_Type", m_ViewID.m_Type);
        transfer.EndField();
    }
}

void NetworkView::AddToManager()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // The manager keeps sending and silent views apart; any mode other than 0 puts the view among
    // the synchronised ones.
    if (m_StateSynchronization != 0)
        manager->AddSyncedView(*this);
    else
        manager->AddUnsyncedView(*this);
    m_InSyncList = true;
}

void NetworkView::RemoveFromManager()
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RemoveSyncView(*this);
    m_InSyncList = false;
}

void NetworkView::SetStateSynchronization(int32_t mode)
{
    m_StateSynchronization = mode;
    // A listed view is added again so that it lands in the list of its new mode, for example on a
    // change from 0 to 1. An unlisted one only stores the mode until it is added.
    if (m_InSyncList)
        AddToManager();
}

// ---- Scope and initial states ----

void NetworkView::SetScope(int32_t index, bool inScope)
{
    if (index < 0)
        return;
    NetworkManager* manager = GetNetworkManagerPtr();
    // Building the text costs a string, so it is done only when the logging level calls for it.
    const std::string text = manager != nullptr && manager->IsLogging(1) ? m_ViewID.ToString() : std::string();
    if (size_t(index) < m_Scope.size())
    {
        SetBit(m_Scope, index, inScope);
        if (manager != nullptr)
            manager->NetLogInfo(0, "Scope index %d is now %s scope for %s", index, inScope ? "in" : "out of",
                                text.c_str());
        return;
    }
    // New entries between the old end and the index start as out of scope: with 2 entries and
    // index 5 the list grows to 6, and entries 2 to 4 are false.
    m_Scope.resize(size_t(index) + 1, false);
    SetBit(m_Scope, index, inScope);
    if (manager != nullptr)
        manager->NetLogInfo(0, "New scope index %d is now %s scope for %s", index, inScope ? "in" : "out of",
                            text.c_str());
}

// A question with a side effect: an index beyond the list is put in scope and recorded, so a
// player is in scope until told otherwise. That is why the method is not const.
bool NetworkView::IsInScope(int32_t index)
{
    if (index < 0)
        return false;
    if (size_t(index) < m_Scope.size())
        return m_Scope[size_t(index)];
    SetScope(index, true);
    return true;
}

void NetworkView::SetInitialStateSent(int32_t index, bool sent)
{
    if (index < 0)
        return;
    if (size_t(index) < m_InitialStateSent.size())
    {
        SetBit(m_InitialStateSent, index, sent);
        if (NetworkManager* manager = GetNetworkManagerPtr())
            manager->NetLogInfo(0, "Initial state being sent to index %d", index);
        return;
    }
    // An index beyond the list already reads as not sent, so there is nothing to store.
    if (!sent)
        return;
    m_InitialStateSent.resize(size_t(index) + 1, false);
    SetBit(m_InitialStateSent, index, true);
}

bool NetworkView::IsInitialStateSent(int32_t index) const
{
    return index >= 0 && size_t(index) < m_InitialStateSent.size() && m_InitialStateSent[size_t(index)];
}

// Forgets who has had the initial state, so the next SendState gives each chosen player a full
// state again. The remembered owner address is cleared with it.
void NetworkView::ClearInitialStates()
{
    m_InitialStateSent.clear();
    m_OwnerAddress.binaryAddress = 0;
}

// Changes the ID along with what depends on it: the owner's address and the scope. Without a
// manager neither can be worked out, so only the ID is stored.
void NetworkView::SetViewID(const NetworkViewID& id)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
    {
        m_ViewID = id;
        return;
    }
    if (manager->IsLogging(2))
        manager->NetLogFull(0, "Assigning a view ID: old view ID '%s', new view ID '%s'\n",
                            m_ViewID.ToString().c_str(), id.ToString().c_str());
    // The owner is found from the new ID. Our own address is known on any peer and a server can
    // look up the other players; a client clears the address for IDs it does not own.
    const int32_t owner = manager->GetViewIDAllocator().FindOwner(id);
    if (owner == manager->GetPlayerID())
        m_OwnerAddress = manager->GetOwnAddress();
    else if (manager->IsServer())
        m_OwnerAddress = manager->GetAddressByPlayerID(owner);
    else
        m_OwnerAddress.binaryAddress = 0;
    // Scope choices made under the old ID are dropped: every scope index the manager counts starts
    // as in scope.
    m_Scope.assign(size_t(manager->GetScopeIndexCount()), true);
    m_ViewID = id;
}

// ---- Sending ----

bool NetworkView::Pack(NetworkBitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previous,
                       int32_t previousLength, uint8_t messageID)
{
    // Builds a complete message: the head with time, message ID and view ID, then the observed
    // state. The result tells whether the state is worth sending; false also covers a missing or
    // unsupported component.
    NetworkManager* manager = GetNetworkManagerPtr();
    // SendState uses one stream for the update and then for the initial state, so what is left of
    // the first message has to go.
    stream.Reset();
    // The proxy prefix has to be the very first byte, ahead of the timestamp.
    if (manager != nullptr && manager->IsUsingProxy() && manager->IsClient())
        stream.WriteByte(kNetProxyClientPrefix);
    stream.WriteByte(kNetTimestampMarker);
    stream.WriteUInt64(GetNetworkTimeMS());
    stream.WriteByte(messageID);
    m_ViewID.Write(stream);
    // The packer gets the previous state to compare with and a buffer for the new one; both are
    // null without history. The last argument selects writing, where Unpack passes true.
    StatePacker packer(stream, newState, previous, previousLength, false);
    Object* observed = m_Observed != 0 ? Object::IDToPointer(m_Observed) : nullptr;
    if (observed == nullptr)
        return false;
    NetworkMessageInfo sending;
    sending.viewID = m_ViewID;
    if (!SerializeObserved(*observed, packer, sending))
    {
        if (manager != nullptr)
            manager->NetLogError(GetInstanceID(),
                                 "Network View synchronization of  %s is not supported. Pack the state manually from "
                                 "a script.",
                                 GetClassNameOfObject(observed));
        return false;
    }
    return packer.Changed();
}

// Sends one packed message to each listed player, directly or through the proxy. A failed send is
// logged and the others still get theirs. The flags for initial and broadcast only choose the log
// texts.
void NetworkView::SendTo(const std::vector<const NetworkPlayerRecord*>& players, const NetworkBitStream& stream,
                         PacketReliability reliability, bool initial, bool broadcast)
{
    // Not tested here: SendState, which calls this, has already returned if there is no manager.
    NetworkManager& manager = *GetNetworkManagerPtr();
    for (const NetworkPlayerRecord* player : players)
    {
        bool sent;
        if (player->throughProxy)
        {
            // The finished message is wrapped whole behind a relay mark and the player's address,
            // and goes to the proxy instead of the player.
            NetworkBitStream relay;
            relay.WriteByte(kNetRelayToClient);
            WriteRelayedAddress(relay, player->address);
            relay.WriteBytes(stream.GetBytes().data(), stream.GetBytes().size());
            sent = manager.GetPeer().Send(relay, reliability, manager.GetProxyAddress());
            if (manager.IsLogging(2))
                manager.NetLogFull(0,
                                   initial ? "Sending initial state relay message through proxy, destination is %s"
                                           : "Sending state update relay message through proxy, destination is %s",
                                   player->address.ToString().c_str());
            if (!sent)
                manager.NetLogError(GetInstanceID(), initial ? "Failed to send relayed initial update"
                                                             : "Failed to send relayed state update");
        }
        else
        {
            sent = manager.GetPeer().Send(stream, reliability, player->address);
            if (!sent)
                manager.NetLogError(GetInstanceID(), initial ? "Failed to send initial update" : "Failed to send state update");
        }
    }
    if (manager.IsLogging(2))
        manager.NetLogFull(0,
                           initial ? "Sending generic initial state update, broadcast %s, view ID '%s'\n"
                                   : "Sending generic state update, broadcast %s, view ID '%s'\n",
                           broadcast ? "on" : "off", m_ViewID.ToString().c_str());
}

void NetworkView::SendState(const SystemAddress& target, bool broadcast)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // A copy, kept until the end of the method: the two lists below hold pointers into it.
    const std::vector<NetworkPlayerRecord> players = manager->GetPlayers();
    std::vector<const NetworkPlayerRecord*> updates;
    std::vector<const NetworkPlayerRecord*> initials;
    for (const NetworkPlayerRecord& player : players)
    {
        // The target has two meanings: in a broadcast it is the one address left out, otherwise it
        // is the only one served.
        const bool addressCondition = broadcast ? !(player.address == target) : player.address == target;
        // A client skips the address and group tests. The scope test stands last because it
        // records unknown indices; players ruled out earlier leave no entry.
        const bool chosen =
            ((addressCondition && manager->IsSendingEnabled(player.address, m_Group)) || manager->IsClient()) &&
            IsInScope(player.scopeIndex);
        if (!chosen)
            continue;
        if (IsInitialStateSent(player.scopeIndex))
            updates.push_back(&player);
        else
        {
            initials.push_back(&player);
            // Marked before the message is sent, so from the next SendState on this player gets
            // updates.
            SetInitialStateSent(player.scopeIndex, true);
        }
    }
    NetworkBitStream stream;
    // With history each update builds on the one before, so it goes reliable and in order. Without
    // it each message is packed with no previous state, so a lost one is simply replaced by the
    // next.
    const bool history = m_StateSynchronization == 1;
    // Updates are packed before initial states, because those replace m_LastSentState, the state
    // the players in this list already have.
    if (!updates.empty())
    {
        std::vector<uint8_t> newState;
        if (history)
            newState.reserve(m_LastSentState.size());
        const bool changed = Pack(stream, history ? &newState : nullptr, history ? m_LastSentState.data() : nullptr,
                                  history ? int32_t(m_LastSentState.size()) : 0, kNetStateUpdate);
        if (changed)
        {
            SendTo(updates, stream, history ? kReliableOrdered : kUnreliableSequenced, false, broadcast);
            // Exchanged only after a send. An unchanged state leaves the old one in place, which
            // is what the receivers still hold.
            m_LastSentState.swap(newState);
        }
    }
    if (!initials.empty())
    {
        std::vector<uint8_t> newState;
        // With no previous state the message stands on its own. The result is not looked at, since
        // a new player needs the initial state whether or not anything has changed.
        Pack(stream, history ? &newState : nullptr, nullptr, 0, kNetInitialState);
        SendTo(initials, stream, kReliableOrdered, true, broadcast);
        // The state just sent becomes the one that the next update is compared with.
        m_LastSentState.swap(newState);
    }
}

// ---- Receiving ----

void NetworkView::Unpack(NetworkBitStream& stream, const NetworkMessageInfo& info, uint8_t messageID)
{
    // Reads a state into the observed component. The head written by Pack has to be consumed
    // before, as the packer starts at the stream's current position.
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    const bool history = m_StateSynchronization == 1;
    if (messageID == kNetInitialState)
    {
        // An initial state is complete in itself, so the previous one is dropped and updates are
        // accepted from here on.
        m_InitialStateReceived = true;
        m_LastReceivedState.clear();
    }
    else if (history && !m_InitialStateReceived)
    {
        // An update with history is read against the previous state; without an initial one there
        // is nothing to read it against. Views without history do not get here and take updates at
        // any time.
        manager->NetLogError(0,
                             "Received state update for view ID %s but no initial state has ever been sent. Ignoring "
                             "message.\n",
                             m_ViewID.ToString().c_str());
        return;
    }
    std::vector<uint8_t> newState;
    if (history)
        newState.reserve(m_LastReceivedState.size());
    // Mirrors the packer set up in Pack: the last received state serves as the previous one, and
    // true selects reading.
    StatePacker packer(stream, history ? &newState : nullptr, history ? m_LastReceivedState.data() : nullptr,
                       history ? int32_t(m_LastReceivedState.size()) : 0, true);
    Object* observed = m_Observed != 0 ? Object::IDToPointer(m_Observed) : nullptr;
    if (observed == nullptr)
        ReportEngineMessage("Receiving state for an object whose network view exists but the observed object no longer "
                            "exists",
                            0, "", 0, kLogWarningWithFileLine, GetInstanceID());
    else if (!SerializeObserved(*observed, packer, info))
        ReportEngineMessage("Network View synchronization error. Received packet but the observed class is not "
                            "supported as a synchronization type",
                            0, "", 0, kLogError, GetInstanceID());
    if (manager->IsLogging(2))
        manager->NetLogFull(0, "Received state update for view ID %s\n", m_ViewID.ToString().c_str());
    // Keeps the received state for the next update, as SendState does on the other side. Without
    // history the new state is empty, and so is what is kept.
    m_LastReceivedState.swap(newState);
}

void NetworkView::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "NetworkView",
                          int32_t(sizeof(NetworkView)), &ProduceObjectOfClass<NetworkView>, false);
}
} // namespace Nuvra
