// The network client's receive path: 1000 frames of 200-byte bodies sent by the loopback game
// server, taken from the socket, framed into the ring and dispatched to a handler that reads a
// field of each (the main component's per-frame steps, repeated until all 1000 are handled),
// against memcpy of the same bytes. Prints the ratio after the table (target: under 8).
#include "BenchmarkSupport.h"

#include "game/net/ConnectCallback.h"
#include "game/net/GameNetClasses.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/requests/views/RequestWaitWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Net/Sockets/Socket.h"
#include "platform/runtime/System/String.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
constexpr int kFrames = 1000;
constexpr size_t kBodySize = 200;

std::vector<uint8_t> s_Burst;
LoopbackGameServer s_Server;
int64_t s_Handled = 0;
uint32_t s_Sum = 0;
bool s_Connected = false;

void ReadOne(Packet& packet)
{
    s_Sum += PacketCodec::ReadUInt32(packet.body);
    ++s_Handled;
}

void InstallBenchHandler()
{
    NetClient::RegisterHandler(3, 1, &ReadOne);
}

void RecordConnect(bool connected)
{
    s_Connected = connected;
}

void MakeBurst()
{
    for (int i = 0; i < kFrames; ++i)
    {
        FrameWriter writer;
        writer.PutUInt32(static_cast<uint32_t>(i));
        for (size_t b = 4; b < kBodySize; ++b)
            writer.PutByte(static_cast<uint8_t>(i + b));
        const std::vector<uint8_t> frame = writer.Frame(3, 1);
        s_Burst.insert(s_Burst.end(), frame.begin(), frame.end());
    }
}

void WaitForBurst()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (NetClient::GetSocket()->get_Available() < static_cast<int32_t>(s_Burst.size()) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

void BM_NetReceiveFrameDispatch(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        s_Handled = 0;
        s_Server.SendBytes(s_Burst);
        WaitForBurst();
        state.ResumeTiming();
        while (s_Handled < kFrames)
        {
            NetClient::Receive();
            PacketCodec::DispatchQueued(NetClient::GetQueue());
        }
    }
    benchmark::DoNotOptimize(s_Sum);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_Burst.size()));
}

void BM_MemcpyFrames(benchmark::State& state)
{
    std::vector<uint8_t> target(s_Burst.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), s_Burst.data(), s_Burst.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_Burst.size()));
}

BENCHMARK(BM_NetReceiveFrameDispatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyFrames)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameNetClasses();
    RegisterRequestWaitClasses();
    MakeBurst();
    NetClient::SetHandlerInstaller(&InstallBenchHandler);
    NetClient::Init();
    // One request of another id stays pending, so that removing the dispatched ids never has to
    // hide the wait window (there is no UI in this program).
    RequestWaitMgr::get_Instance()->Add(RequestWaitMgr::kNetworkKind, 200, 1, false, nullptr);
    if (!s_Server.Start())
        return 1;
    auto* callback = static_cast<ConnectCallback*>(
        System::Delegate::Of<&RecordConnect>(Runtime::ClassOf<ConnectCallback>(), nullptr));
    NetClient::Connect(System::String::NewUtf8("127.0.0.1"), s_Server.GetPort(), true, callback);
    if (!s_Connected || !s_Server.WaitForClient(1000))
        return 1;
    std::printf("net receive: %d frames of %zu-byte bodies, %zu bytes\n", kFrames, kBodySize, s_Burst.size());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("receive, framing and dispatch / memcpy", "BM_NetReceiveFrameDispatch", "BM_MemcpyFrames",
                        "under 8");
    NetClient::Shutdown();
    s_Server.Stop();
    return 0;
}
