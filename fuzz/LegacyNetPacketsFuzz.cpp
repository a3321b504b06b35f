// Legacy networking's packet readers over arbitrary bytes; the first byte picks the reader:
//   0  view IDs read until the stream fails; each one read is written and must read back the same
//   1  bit-stream strings read until one fails; each one is at most 4,096 characters
//   2  a remote call packet run by a peer with the call registered; the parameters the callback
//      gets must lie inside the packet
//   3  the state packer's typed values without history, then with the rest as previous state
//   4  one received packet (any identifier) into a server manager with one admitted player
//   5  the same into a client manager initialised by its server
//   6  the rest as the parameters of a remote call from an admitted player: the network view's
//      call reception and the manager's batch, instantiation and destruction calls
//   7  the rest through the kit's database readers (what the master server reads), then as a host
//      list, row identifier or text reply (the next byte picks) into the master server interface
//   8  one packet from the relay proxy into a server that uses it, with one proxied client admitted
//      (relayed messages 135 and relay answers 136; the next byte, when even, makes it a 135)
//   9  one answer of the connection tester service into a running connection test
//   10 one packet through the kit's NAT punch-through client (from its facilitator when its first
//      byte is even) and NAT type detection client; a translated result must be {74, initiated}
//      (never fed to a manager: the address in it is made up)
// The managers keep a scene view observing a transform; anything a packet destroyed is made again.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/modules/network/ConnectionTester.h"
#include "engine/modules/network/MasterServerInterface.h"
#include "engine/modules/network/NetworkClassRegistration.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkView.h"
#include "engine/modules/network/NetworkViewID.h"
#include "engine/modules/network/StatePacker.h"
#include "platform/kits/network/NatPunchthroughClient.h"
#include "platform/kits/network/NatTypeDetectionClient.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NetworkDatabase.h"
#include "platform/kits/network/NetworkPeer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void ReadViewIDs(const uint8_t* data, size_t size)
{
    NetworkBitStream stream(data, size);
    NetworkViewID id;
    while (id.Read(stream))
    {
        NetworkBitStream again;
        NetworkViewID back;
        if (!id.Write(again))
            abort();
        NetworkBitStream in(again.GetBytes().data(), again.GetBytes().size());
        if (!back.Read(in) || !(back == id))
            abort();
    }
    if (!id.IsNone())
        abort();
}

void ReadStrings(const uint8_t* data, size_t size)
{
    NetworkBitStream stream(data, size);
    std::string text;
    while (stream.ReadString(text))
        if (text.size() > NetworkBitStream::kMaxStringLength)
            abort();
}

void RunRemoteCall(const uint8_t* data, size_t size)
{
    static NetworkPeer* peer = [] {
        auto* made = new NetworkPeer();
        for (const char* name : {"Move", "__RPCNetworkInstantiate", ""})
            made->RegisterRemoteCall(name, [](const RemoteCallRecord& record) {
                volatile uint8_t sum = 0;
                for (size_t i = 0; i < (record.bitCount + 7) / 8; ++i)
                    sum = uint8_t(sum + record.parameters[i]);
            });
        return made;
    }();
    std::vector<uint8_t> packet(data, data + size);
    if (!packet.empty())
        packet[0] = kRemoteCallPacket;
    peer->RunRemoteCallPacket(packet.data(), packet.size(), SystemAddress{});
}

using Nuvra::NetworkManager;
using Nuvra::NetworkView;

SystemAddress FakeAddress(uint16_t port)
{
    SystemAddress address;
    address.binaryAddress = 0x0100007Fu; // 127.0.0.1 in network order
    address.port = port;
    return address;
}

const SystemAddress kFakeServer = FakeAddress(40001);
const SystemAddress kFakeClient = FakeAddress(40002);
const SystemAddress kFakeProxy = FakeAddress(40003);
const SystemAddress kFakeTester = FakeAddress(40004);

struct Side
{
    NetworkManager* manager = nullptr;
    int32_t viewObject = 0;
};
Side gServer, gClient, gProxied;

void Feed(NetworkManager& manager, const SystemAddress& from, const std::vector<uint8_t>& bytes)
{
    SetManagerInContext(ManagerContext::kNetworkManager, &manager);
    NetworkPacket packet;
    packet.sender = from;
    packet.data = bytes;
    manager.HandleReceivedPacket(packet);
}

void EnsureView(Side& side)
{
    SetManagerInContext(ManagerContext::kNetworkManager, side.manager);
    if (side.viewObject != 0 && Nuvra::Object::IDToPointer(side.viewObject) != nullptr)
        return;
    Nuvra::GameObject* object = NewGameObjectWithTransform("Cube");
    side.viewObject = object->GetInstanceID();
    auto* view = static_cast<NetworkView*>(
        AddComponentWithClassID(*object, NetworkView::kClassID, nullptr, nullptr, nullptr));
    view->SetViewID(NetworkViewID::Scene(1));
}

bool InitializeManagers()
{
    InitializeFuzzEngine();
    RegisterNetworkClassCallbacks();
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    BuildMessageMasks();
    for (Side* side : {&gServer, &gClient, &gProxied})
    {
        side->manager = static_cast<NetworkManager*>(
            Nuvra::Object::Produce(NetworkManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
        side->manager->Reset();
    }
    return true;
}

// A server on a loopback port with the fake client admitted.
void PrepareServer()
{
    NetworkManager& server = *gServer.manager;
    SetManagerInContext(ManagerContext::kNetworkManager, &server);
    // Fresh every input: what one input buffered or allocated does not slow the next.
    server.Disconnect(0, true);
    server.InitializeServer(4, 0, "127.0.0.1");
    Feed(server, kFakeClient, {131, 0, 0, 0, 1});
    EnsureView(gServer);
}

// A client that its fake server accepted and initialised with two batches.
void PrepareClient()
{
    NetworkManager& client = *gClient.manager;
    if (!client.IsClient())
    {
        Feed(client, kFakeServer, {14});
        NetworkBitStream init;
        init.WriteByte(129);
        for (uint32_t value : {1u, 0u, 1u, 50u, 2u, 0u, 1u})
            init.WriteUInt32(value);
        Feed(client, kFakeServer, init.GetBytes());
    }
    EnsureView(gClient);
}

// A server registered with the fake proxy, which relayed one client's admission.
void PrepareProxiedServer()
{
    NetworkManager& server = *gProxied.manager;
    SetManagerInContext(ManagerContext::kNetworkManager, &server);
    server.Disconnect(0, true);
    server.SetUseProxy(true);
    server.SetProxyAddress(kFakeProxy);
    server.InitializeServer(4, 0, "127.0.0.1");
    NetworkBitStream admit;
    admit.WriteByte(135);
    WriteRelayedAddress(admit, kFakeClient);
    admit.WriteByte(131);
    admit.WriteInt32(1);
    admit.WriteInt32(1);
    Feed(server, kFakeProxy, admit.GetBytes());
    EnsureView(gProxied);
}

void RunTesterAnswer(const uint8_t* data, size_t size)
{
    static Nuvra::ConnectionTester* tester = nullptr;
    NetworkManager& manager = *gClient.manager;
    SetManagerInContext(ManagerContext::kNetworkManager, &manager);
    if (tester == nullptr || tester->GetPhase() == 0)
    {
        delete tester;
        tester = new Nuvra::ConnectionTester(manager, kFakeTester, 1 + int32_t(size % 2), Nuvra::ConnectionTesterClock());
    }
    NetworkPacket packet;
    packet.sender = kFakeTester;
    packet.data.assign(data, data + size);
    tester->HandleAnswer(packet);
}

void RunNatPlugins(const uint8_t* data, size_t size)
{
    NetworkPacket packet;
    packet.sender = size > 0 && data[0] % 2 == 0 ? kFakeServer : kFakeClient;
    packet.data.assign(data, data + size);
    NatPunchthroughClient nat;
    nat.SetFacilitator(kFakeServer);
    const bool facilitatorResult = !packet.data.empty() && packet.data[0] == kNatFacilitatorResult &&
                                   packet.sender == kFakeServer;
    if (nat.OnReceive(packet) != NetworkPeerPlugin::kPassOn)
        abort();
    if (facilitatorResult && size >= 8 && (packet.data.size() != 2 || packet.data[0] != kNatPunchthroughSucceeded))
        abort();
    NatTypeDetectionClient detection;
    if (!packet.data.empty() && packet.data[0] == kNatTypeDetectionResult &&
        detection.OnReceive(packet) != NetworkPeerPlugin::kConsumed)
        abort();
}

void RunManagerCalls(const uint8_t* data, size_t size)
{
    PrepareServer();
    SetManagerInContext(ManagerContext::kNetworkManager, gServer.manager);
    RemoteCallRecord call;
    call.parameters = data;
    call.bitCount = size * 8;
    call.sender = kFakeClient;
    call.timestampMS = 1000;
    call.name = "Move";
    NetworkView::ReceiveRPCCallback(call);
    gServer.manager->HandleRequestViewIDBatchRPC(call);
    gServer.manager->HandleNetworkInstantiateRPC(call);
    gServer.manager->HandleNetworkDestroyRPC(call);
    PrepareClient();
    SetManagerInContext(ManagerContext::kNetworkManager, gClient.manager);
    call.sender = kFakeServer;
    gClient.manager->HandleReceiveViewIDBatchRPC(call);
    gClient.manager->HandleNetworkInstantiateRPC(call);
    gClient.manager->HandleNetworkDestroyRPC(call);
}

void RunMasterServerReplies(const uint8_t* data, size_t size)
{
    DatabaseUpdateRow update;
    DatabaseQuery query;
    DatabaseRemoveRow remove;
    DatabaseTable table;
    ReadUpdateRow(data, size, update);
    ReadQuery(data, size, query);
    ReadRemoveRow(data, size, remove);
    ReadTable(data, size, table);
    static Nuvra::MasterServerInterface* master = static_cast<Nuvra::MasterServerInterface*>(
        Nuvra::Object::Produce(Nuvra::MasterServerInterface::kClassID, 0, kMemDefault, kCreateObjectDefault));
    if (size < 1)
        return;
    // Only replies that open no connection: the interface is never pointed at an outside address.
    const uint8_t kinds[3] = {kDatabaseTable, 200, 202};
    NetworkPacket packet;
    packet.sender = master->GetMasterServerAddress();
    packet.data.assign(data, data + size);
    packet.data[0] = kinds[data[0] % 3];
    SetManagerInContext(ManagerContext::kNetworkManager, gClient.manager);
    master->HandlePacket(packet);
}

void SerializeAll(StatePacker& packer, bool history)
{
    bool flag = false;
    uint8_t byte = 0;
    int32_t number = 0;
    float value = 0.0f;
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    NetworkViewID id;
    uint8_t block[5] = {};
    packer.Serialize(flag);
    packer.Serialize(byte);
    packer.Serialize(number);
    packer.Serialize(value, 0.01f);
    packer.Serialize(position, 0.01f);
    packer.Serialize(rotation, 0.01f);
    packer.Serialize(id);
    if (!history)
        packer.Serialize(block, sizeof(block));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = InitializeManagers();
    (void)ready;
    if (size < 1)
        return 0;
    const uint8_t* rest = data + 1;
    const size_t count = size - 1;
    switch (data[0] % 11)
    {
    case 0:
        ReadViewIDs(rest, count);
        break;
    case 1:
        ReadStrings(rest, count);
        break;
    case 2:
        RunRemoteCall(rest, count);
        break;
    case 4:
        PrepareServer();
        Feed(*gServer.manager, kFakeClient, std::vector<uint8_t>(rest, rest + count));
        break;
    case 5:
        PrepareClient();
        Feed(*gClient.manager, kFakeServer, std::vector<uint8_t>(rest, rest + count));
        break;
    case 6:
        RunManagerCalls(rest, count);
        break;
    case 7:
        RunMasterServerReplies(rest, count);
        break;
    case 8: {
        PrepareProxiedServer();
        std::vector<uint8_t> packet(rest, rest + count);
        if (!packet.empty() && packet[0] % 2 == 0)
            packet[0] = 135;
        Feed(*gProxied.manager, kFakeProxy, packet);
        break;
    }
    case 9:
        RunTesterAnswer(rest, count);
        break;
    case 10:
        RunNatPlugins(rest, count);
        break;
    default:
    {
        NetworkBitStream plain(rest, count);
        StatePacker reader(plain, true);
        SerializeAll(reader, false);
        NetworkBitStream withHistory(rest, count);
        std::vector<uint8_t> state;
        StatePacker historyReader(withHistory, &state, rest, int32_t(count), true);
        SerializeAll(historyReader, true);
        // bool, byte, int, float, 3 + 4 floats, view ID
        if (state.size() != 1 + 1 + 4 + 4 + 12 + 16 + 12)
            abort();
        break;
    }
    }
    return 0;
}
