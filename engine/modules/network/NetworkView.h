// `NetworkView` (class 148 "NetworkView", base Behaviour): puts a game object on the network. It
// carries the object's view identifier, the component whose state it synchronises ("m_Observed":
// a rigid body, a transform, a legacy animation or a script, whose "OnSerializeNetworkView" packs
// its own state through a BitStream), the owning player's address, a group 0..31 and a mode:
// 0 off, 1 reliable delta-compressed (against the last state sent), any other value unreliable
// without history.
//
// The network manager asks each synchronised view, at its send rate, to send its state: a player
// seen for the first time gets the full initial state (message 128), the others updates (127),
// which in mode 1 are sent only when a value moved beyond its epsilon. Per player scope index the
// view keeps whether the player is in its scope (indices beyond the set count as in scope) and
// whether it had the initial state.
//
// State message: [133 when a proxied client] 27, u64 kit milliseconds, identifier, view ID
// (compressed), the observed component's values (`StatePacker`). A transform sends local position,
// rotation and scale (epsilons 0.00001, 0.0001, 0.00001). A player that reaches the server through
// the relay proxy gets the message behind the relay head {134, its relayed address}, sent to the
// proxy.
//
// The view reaches the network manager of manager-context slot 13. Main thread only.
#pragma once

#include "engine/core/Objects/Behaviour.h"
#include "engine/modules/network/NetworkViewID.h"
#include "platform/kits/network/NetworkPeer.h"

#include <cstdint>
#include <string>
#include <vector>

class NetworkBitStream;
struct RemoteCallRecord;

namespace Nuvra
{
class GameObject;
class NetworkView;
struct NetworkMessageInfo;
struct NetworkPlayerRecord;

// How arriving calls reach scripts: installed by the scripting layer. `findMethod` answers whether
// a script of the game object has a method of that name marked "RPC" (logging why not);
// `invoke` runs the call on the first script that takes it. Without an invoker a call is refused.
struct NetworkRPCInvoker
{
    bool (*findMethod)(GameObject& gameObject, const char* name, NetworkView* view) = nullptr;
    void (*invoke)(GameObject& gameObject, const char* name, NetworkBitStream& parameters,
                   const SystemAddress& sender, const NetworkViewID& id, uint64_t timestampMS, NetworkView* view) = nullptr;
};
void SetNetworkRPCInvoker(const NetworkRPCInvoker& invoker);
const NetworkRPCInvoker& GetNetworkRPCInvoker();

class NetworkView : public Behaviour
{
public:
    static constexpr int32_t kClassID = 148;

    NetworkView(MemLabel label, ObjectCreationMode mode);
    ~NetworkView() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    // Behaviour's hook; joins the all-views list; a scene identifier takes the manager's level
    // prefix when mode bit 0 is set.
    void OnAfterLoad(int mode) override;
    // Observes the game object's Transform when nothing is observed.
    void Reset() override;
    // Behaviour's fields, "m_StateSynchronization" int, "m_Observed" PPtr<Component>, "m_ViewID"
    // NetworkViewID ("m_ID", "m_Type"); the level prefix is not stored.
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Sends to the chosen players: with `broadcast` every player but `target`, else `target`.
    void SendState(const SystemAddress& target, bool broadcast);
    void SendToAllButOwner() { SendState(m_OwnerAddress, true); }
    // Writes one state message; the packer's changed flag.
    bool Pack(NetworkBitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previous,
              int32_t previousLength, uint8_t messageID);
    // Applies one state message (the stream after the view field).
    void Unpack(NetworkBitStream& stream, const NetworkMessageInfo& info, uint8_t messageID);

    // Sets the owner from the allocator's owner of the identifier and sizes the scope set.
    void SetViewID(const NetworkViewID& id);
    const NetworkViewID& GetViewID() const { return m_ViewID; }
    const SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    uint32_t GetGroup() const { return m_Group; }
    void SetGroup(uint32_t group) { m_Group = group; }
    int32_t GetStateSynchronization() const { return m_StateSynchronization; }
    // Moves the view between the synchronised and unsynchronised lists when it is in one.
    void SetStateSynchronization(int32_t mode);
    int32_t GetObserved() const { return m_Observed; }
    void SetObserved(int32_t componentInstanceID) { m_Observed = componentInstanceID; }
    bool HasReceivedInitialState() const { return m_InitialStateReceived; }

    void SetScope(int32_t index, bool inScope);
    bool IsInScope(int32_t index);
    size_t GetScopeSize() const { return m_Scope.size(); }
    void SetInitialStateSent(int32_t index, bool sent);
    bool IsInitialStateSent(int32_t index) const;
    void ClearInitialStates();

    // Sends a call of the view: the head (mode 3 with `target` >= 0 names that player), then the
    // arguments. A client sends it to its server; a server passes it on by its mode (and buffers
    // the buffered modes). Modes 0 (on a server) and 2 also run it here. False when nothing could
    // be sent.
    bool RPC(const std::string& name, uint8_t mode, const NetworkBitStream& arguments, int32_t target = -1);

    // The kit's callback of every call name a script registered. The parameters start with the
    // head: view ID, 3 mode bits, for mode 3 a target flag and, when set, the target player (i32).
    // A server takes from a client only calls of script methods marked "RPC", never an internal
    // ("__") name.
    static void ReceiveRPCCallback(const RemoteCallRecord& call);

    static void RegisterClassRecord();

private:
    // Sends the packed stream to each player, directly or through the proxy.
    void SendTo(const std::vector<const NetworkPlayerRecord*>& players, const NetworkBitStream& stream,
                PacketReliability reliability, bool initial, bool broadcast);

    NetworkViewID m_ViewID;
    int32_t m_Observed = 0;
    SystemAddress m_OwnerAddress{0, 0xFFFF};
    uint32_t m_Group = 0;
    int32_t m_StateSynchronization = 1;
    std::vector<uint8_t> m_LastSentState;
    std::vector<uint8_t> m_LastReceivedState;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    bool m_InSyncList = false;
    bool m_InAllViews = false;
    bool m_InitialStateReceived = false;
};
} // namespace Nuvra
