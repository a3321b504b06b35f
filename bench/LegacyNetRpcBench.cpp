// 10,000 reliable remote calls of 32 parameter bytes from a client peer to a server peer over
// loopback, acknowledgements included, against the same payloads sent with plain `sendto` and
// `recvfrom` between two UDP sockets. Both send in windows of 64 and drain the receiver between
// windows (one thread; a burst of 10,000 would overflow the socket buffer).
#include "bench/BenchmarkSupport.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/kits/network/NetworkClock.h"
#include "platform/kits/network/NetworkPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace
{
constexpr int kCalls = 10000;
constexpr int kWindow = 64;

SystemAddress Loopback(uint16_t port)
{
    SystemAddress address;
    address.SetHost("127.0.0.1");
    address.port = port;
    return address;
}

void BM_PeerRemoteCalls(benchmark::State& state)
{
    NetworkPeer server, client;
    if (!server.Startup(1, 0, "127.0.0.1") || !client.Startup(1, 0, "127.0.0.1") ||
        !client.Connect("127.0.0.1", server.GetBoundPort(), ""))
    {
        state.SkipWithError("no loopback peers");
        return;
    }
    NetworkPacket packet;
    const uint64_t deadline = GetNetworkTimeMS() + 5000;
    while (client.GetConnectionCount() == 0 && GetNetworkTimeMS() < deadline)
    {
        server.Update();
        client.Receive(packet);
        client.WaitForTraffic(5);
    }
    if (client.GetConnectionCount() == 0)
    {
        state.SkipWithError("no connection");
        return;
    }
    while (server.Receive(packet))
    {
    }
    int received = 0;
    server.RegisterRemoteCall("Move", [&](const RemoteCallRecord&) { ++received; });
    const SystemAddress target = Loopback(server.GetBoundPort());
    NetworkBitStream parameters;
    for (int i = 0; i < 32; ++i)
        parameters.WriteByte(uint8_t(i));
    for (auto _ : state)
    {
        received = 0;
        for (int i = 0; i < kCalls; ++i)
        {
            client.CallRemote("Move", parameters, target, false);
            if ((i + 1) % kWindow == 0)
            {
                while (server.Receive(packet, false))
                {
                }
                client.Update();
            }
        }
        while (received < kCalls || client.GetUnacknowledgedCount() != 0)
        {
            while (server.Receive(packet, false))
            {
            }
            client.Update();
            if (received < kCalls)
                server.WaitForTraffic(1);
            else
                client.WaitForTraffic(1);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCalls);
}

void BM_PlainUdp(benchmark::State& state)
{
    const int sender = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    const int receiver = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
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

BENCHMARK(BM_PeerRemoteCalls)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainUdp)->Unit(benchmark::kMillisecond)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("rpc_vs_plain_udp", "BM_PeerRemoteCalls", "BM_PlainUdp", "3.0");
    benchmark::Shutdown();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
