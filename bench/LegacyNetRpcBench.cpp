// 10,000 reliable remote calls of 32 argument bytes from a client's network view to the server over
// loopback, through both network managers (the client's view sends, the server's per-frame update
// runs each call through the message switch, the view's call reception and the invocation),
// acknowledgements included, against the same payloads sent with plain `sendto` and `recvfrom`
// between two UDP sockets. Both send in windows of 64 and drain the receiver between windows (one
// thread; a burst of 10,000 would overflow the socket buffer).
#include "bench/BenchmarkSupport.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/modules/network/NetworkClassRegistration.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkView.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NetworkClock.h"
#include "platform/kits/network/NetworkPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace
{
// Sets up a server and a client manager in one process and on one thread, connects them, then
// times calls sent from the client's view until the server has counted them and the client has
// nothing unacknowledged. Both managers take turns in the single context slot, so the slot is
// pointed at a manager before work is done on it. The invoker's two callbacks decide which call
// names are accepted and count the calls run. The plain socket benchmark sends the same 32 bytes
// the same number of times, and main prints the ratio of the two.
constexpr int kCalls = 10000;
// 10,000 is 156 windows of 64 plus 16, so each benchmark also has to drain a short last batch of
// 16.
constexpr int kWindow = 64;

// A server manager and a client manager, each with the scene view the calls are for; the server
// accepts "Move" as a script's RPC method and counts the calls its views run.
int gReceived = 0;

bool AcceptMove(Nuvra::GameObject&, const char* name, Nuvra::NetworkView*) { return std::string(name) == "Move"; }

// Leaves the argument stream unread, so the timing stops at the invocation itself. A plain int is
// enough, since the server's update runs on the same thread as the loop that reads the count.
void CountCall(Nuvra::GameObject&, const char*, NetworkBitStream&, const SystemAddress&, const NetworkViewID&,
               uint64_t, Nuvra::NetworkView*)
{
    ++gReceived;
}

Nuvra::NetworkManager* MakeManager()
{
    auto* manager = static_cast<Nuvra::NetworkManager*>(
        Nuvra::Object::Produce(Nuvra::NetworkManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
    manager->Reset();
    return manager;
}

Nuvra::NetworkView* MakeView(Nuvra::NetworkManager& manager)
{
    // The context is switched before the component is added and given its ID, so a lookup through
    // the context during those steps finds the manager this view is meant for.
    SetManagerInContext(ManagerContext::kNetworkManager, &manager);
    manager.RegisterRPC("Move");
    Nuvra::GameObject* object = NewGameObjectWithTransform("Board");
    auto* view = static_cast<Nuvra::NetworkView*>(
        AddComponentWithClassID(*object, Nuvra::NetworkView::kClassID, nullptr, nullptr, nullptr));
    view->SetStateSynchronization(0);
    // The client's and the server's view get the same scene ID, which lets a call sent by one be
    // matched to the other. They don't clash because each is set up under its own manager.
    view->SetViewID(NetworkViewID::Scene(1));
    return view;
}

void Update(Nuvra::NetworkManager& manager)
{
    SetManagerInContext(ManagerContext::kNetworkManager, &manager);
    manager.NetworkUpdate();
}

void BM_ManagerRemoteCalls(benchmark::State& state)
{
    Nuvra::NetworkManager* server = MakeManager();
    Nuvra::NetworkManager* client = MakeManager();
    MakeView(*server);
    Nuvra::NetworkView* view = MakeView(*client);
    // The invoker is one global setting for both managers, installed before any traffic flows.
    Nuvra::SetNetworkRPCInvoker(Nuvra::NetworkRPCInvoker{&AcceptMove, &CountCall});
    SetManagerInContext(ManagerContext::kNetworkManager, server);
    if (!server->InitializeServer(1, 0, "127.0.0.1"))
    {
        state.SkipWithError("no loopback server");
        return;
    }
    SetManagerInContext(ManagerContext::kNetworkManager, client);
    // The port is read back from the server, so nothing depends on a fixed port being free.
    client->ConnectToAddress("127.0.0.1", server->GetOwnPort(), "");
    const uint64_t deadline = GetNetworkTimeMS() + 5000;
    // Connecting takes replies from both ends, so both managers are updated in turn; updating only
    // one would leave the other's messages unanswered. The wait avoids a busy loop, and the
    // deadline ends it after 5 seconds.
    while (!client->IsClient() && GetNetworkTimeMS() < deadline)
    {
        Update(*server);
        Update(*client);
        client->GetPeer().WaitForTraffic(1);
    }
    // The loop above also ends on the deadline, so the connection is tested again before anything
    // is timed.
    if (!client->IsClient())
    {
        state.SkipWithError("no connection");
        return;
    }
    NetworkBitStream arguments;
    for (int i = 0; i < 32; ++i)
        arguments.WriteByte(uint8_t(i));
    for (auto _ : state)
    {
        gReceived = 0;
        for (int i = 0; i < kCalls; ++i)
        {
            // Selects the client whatever the last update left in the context. This small cost is
            // part of the timed call.
            SetManagerInContext(ManagerContext::kNetworkManager, client);
            view->RPC("Move", 0, arguments);
            if ((i + 1) % kWindow == 0)
            {
                // The server goes first, so it can run the window's calls before the client's
                // update looks for their acknowledgements.
                Update(*server);
                Update(*client);
            }
        }
        // Finishes the last 16 calls and the outstanding acknowledgements, so the next iteration
        // starts with nothing in flight. The wait is on the server while calls are missing, then
        // on the client while only acknowledgements are.
        while (gReceived < kCalls || client->GetPeer().GetUnacknowledgedCount() != 0)
        {
            Update(*server);
            Update(*client);
            if (gReceived < kCalls)
                server->GetPeer().WaitForTraffic(1);
            else
                client->GetPeer().WaitForTraffic(1);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCalls);
    SetManagerInContext(ManagerContext::kNetworkManager, client);
    client->Disconnect(0, true);
    SetManagerInContext(ManagerContext::kNetworkManager, server);
    server->Disconnect(0, true);
}

void BM_PlainUdp(benchmark::State& state)
{
    const int sender = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    const int receiver = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    // The address still has port 0, so bind lets the system pick one. getsockname then writes the
    // chosen port back into the same variable, which becomes the target of sendto.
    socklen_t length = sizeof(address);
    if (bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        state.SkipWithError("no loopback socket");
        return;
    }
    uint8_t payload[32];
    for (int i = 0; i < 32; ++i)
        payload[i] = uint8_t(i);
    uint8_t buffer[2048];
    for (auto _ : state)
    {
        int received = 0;
        for (int i = 0; i < kCalls; ++i)
        {
            sendto(sender, payload, sizeof(payload), 0, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
            // The second condition drains the 16 datagrams after the last full window.
            // MSG_DONTWAIT makes recvfrom return -1 once the queue is empty, which ends the inner
            // loop.
            if ((i + 1) % kWindow == 0 || i + 1 == kCalls)
                while (recvfrom(receiver, buffer, sizeof(buffer), MSG_DONTWAIT, nullptr, nullptr) > 0)
                    ++received;
        }
        benchmark::DoNotOptimize(received);
    }
    close(sender);
    close(receiver);
    state.SetItemsProcessed(int64_t(state.iterations()) * kCalls);
}

BENCHMARK(BM_ManagerRemoteCalls)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainUdp)->Unit(benchmark::kMillisecond)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    // Class callbacks are registered before the class registry is initialised, and the message
    // masks are built last, once classes and messages are both in place.
    InitializeEngineMainThread();
    RegisterCoreClassCallbacks();
    RegisterNetworkClassCallbacks();
    InitializeClassRegistry();
    InitializeManagerContext();
    InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    BuildMessageMasks();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter is given the benchmarks by name, so these strings have to follow any renaming
    // of the functions.
    reporter.PrintRatio("rpc_vs_plain_udp", "BM_ManagerRemoteCalls", "BM_PlainUdp", "3.0");
    benchmark::Shutdown();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
