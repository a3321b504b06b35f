// The network client's receive path: 1000 frames of 200-byte bodies sent by the loopback game
// server, taken from the socket, framed into the ring and dispatched to a handler that reads a
// field of each (the main component's per-frame steps, repeated until all 1000 are handled),
// against a plain client doing the same steps over a loopback connection of its own (the socket
// asked and received from, the frames cut and copied into a ring, at most 101 dispatched a frame
// through a handler table). Prints the ratio after the table (target: under 8), and beside it
// the ratio against memcpy of the same bytes.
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

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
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

// The peer: a plain client doing the receive path's steps over a loopback TCP connection of its
// own, as directly as a person would: each frame of the game loop asks the socket how much is
// there (polling it when nothing is), receives into an accumulator, frames what it holds (the
// magic and the total length checked, a frame cut at the end kept for the next receive), copies
// each body into a slot of a ring and then dispatches at most 101 slots to the handler its
// (group, subtype) pair names in a table, after the pending-request check of the pair.
struct PlainSlot
{
    uint8_t group = 0, subtype = 0;
    uint16_t length = 0;
    std::array<uint8_t, 65536> body{};
};

struct PlainClient
{
    int server = -1, client = -1;
    std::vector<uint8_t> accumulator = std::vector<uint8_t>(1 << 20);
    size_t held = 0;
    std::vector<PlainSlot> ring = std::vector<PlainSlot>(128);
    size_t readIndex = 0, writeIndex = 0;
    std::array<void (*)(const PlainSlot&), 256 * 256> handlers{};
    std::array<bool, 256 * 256> pending{};
    int64_t handled = 0;
    uint32_t sum = 0;
};
PlainClient s_Plain;

void PlainReadOne(const PlainSlot& slot)
{
    uint32_t value;
    std::memcpy(&value, slot.body.data(), sizeof value);
    s_Plain.sum += value;
    ++s_Plain.handled;
}

bool ConnectPlainClient()
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    s_Plain.client = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(s_Plain.client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return false;
    s_Plain.server = accept(listener, nullptr, nullptr);
    close(listener);
    s_Plain.handlers[3 * 256 + 1] = &PlainReadOne;
    return s_Plain.server >= 0;
}

// One frame of the game loop: receive, frame, dispatch.
void PlainClientFrame(PlainClient& c)
{
    int available = 0;
    ioctl(c.client, FIONREAD, &available);
    if (available < 1)
    {
        pollfd wait{c.client, POLLIN, 0};
        poll(&wait, 1, 0);
    }
    const size_t space = c.accumulator.size() - c.held;
    if (available > 0 && space > 0)
    {
        const ssize_t received = recv(c.client, c.accumulator.data() + c.held, std::min(space, size_t(available)), 0);
        if (received > 0)
            c.held += size_t(received);
    }
    size_t at = 0;
    while (c.held - at >= 6 && (c.writeIndex + 1) % c.ring.size() != c.readIndex)
    {
        const uint8_t* frame = c.accumulator.data() + at;
        const uint16_t magic = uint16_t(frame[0] | frame[1] << 8);
        const uint16_t total = uint16_t(frame[2] | frame[3] << 8);
        if (magic != 0xB3ED || total < 6)
            std::abort();
        if (c.held - at < total)
            break;
        PlainSlot& slot = c.ring[c.writeIndex];
        slot.group = frame[4];
        slot.subtype = frame[5];
        slot.length = uint16_t(total - 6);
        std::memcpy(slot.body.data(), frame + 6, slot.length);
        c.writeIndex = (c.writeIndex + 1) % c.ring.size();
        at += total;
    }
    if (at > 0)
    {
        std::memmove(c.accumulator.data(), c.accumulator.data() + at, c.held - at);
        c.held -= at;
    }
    for (int dispatched = 0; c.readIndex != c.writeIndex && dispatched < 101; ++dispatched)
    {
        const PlainSlot& slot = c.ring[c.readIndex];
        const size_t id = size_t(slot.group) * 256 + slot.subtype;
        if (void (*handler)(const PlainSlot&) = c.handlers[id])
        {
            c.pending[id] = false;
            handler(slot);
        }
        c.readIndex = (c.readIndex + 1) % c.ring.size();
    }
}

void BM_PlainClientReceive(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        s_Plain.handled = 0;
        for (size_t sent = 0; sent < s_Burst.size();)
        {
            const ssize_t n = send(s_Plain.server, s_Burst.data() + sent, s_Burst.size() - sent, 0);
            if (n <= 0)
                std::abort();
            sent += size_t(n);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        int available = 0;
        while ((ioctl(s_Plain.client, FIONREAD, &available), available < static_cast<int>(s_Burst.size())) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        state.ResumeTiming();
        while (s_Plain.handled < kFrames)
            PlainClientFrame(s_Plain);
    }
    benchmark::DoNotOptimize(s_Plain.sum);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_Burst.size()));
}

BENCHMARK(BM_NetReceiveFrameDispatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainClientReceive)->Unit(benchmark::kMicrosecond);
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
    if (!s_Connected || !s_Server.WaitForClient(1000) || !ConnectPlainClient())
        return 1;
    std::printf("net receive: %d frames of %zu-byte bodies, %zu bytes\n", kFrames, kBodySize, s_Burst.size());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("receive, framing and dispatch / a plain client's", "BM_NetReceiveFrameDispatch",
                        "BM_PlainClientReceive", "under 8");
    reporter.PrintRatio("receive, framing and dispatch / memcpy", "BM_NetReceiveFrameDispatch", "BM_MemcpyFrames",
                        "none");
    NetClient::Shutdown();
    s_Server.Stop();
    return 0;
}
