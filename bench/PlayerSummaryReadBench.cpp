// The record codec on the wire: PacketCodec::Read of one PlayerSummary (86 bytes, two fixed
// texts) from a received body against memcpy of the same 86 bytes. Prints the ratio after the
// table (target: under 50x).
#include "BenchmarkSupport.h"

#include "game/data/GameDataClasses.h"
#include "game/data/records/PlayerSummary.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace
{
System::ArrayOf<uint8_t>* s_Body = nullptr;

// A summary with both texts filled: "Player" padded, and 16 characters.
void MakeBody()
{
    s_Body = System::ArrayOf<uint8_t>::New(PlayerSummary::kWireSize);
    uint8_t* bytes = s_Body->Data();
    std::memset(bytes, 0, PlayerSummary::kWireSize);
    const char16_t name[] = u"Player";
    for (size_t i = 0; i < 6; ++i)
        bytes[4 + 2 * i] = static_cast<uint8_t>(name[i]);
    for (size_t i = 0; i < 16; ++i)
        bytes[43 + 2 * i] = static_cast<uint8_t>(u'a' + i);
    for (size_t i = 75; i < PlayerSummary::kWireSize; ++i)
        bytes[i] = static_cast<uint8_t>(i);
}

void BM_ReadPlayerSummary(benchmark::State& state)
{
    PlayerSummary summary;
    summary.Clear();
    for (auto _ : state)
    {
        PacketReader reader{0, PlayerSummary::kWireSize, s_Body};
        PacketCodec::Read(reader, summary);
        benchmark::DoNotOptimize(summary);
    }
}
BENCHMARK(BM_ReadPlayerSummary);

void BM_MemcpyPlayerSummaryBytes(benchmark::State& state)
{
    uint8_t copy[PlayerSummary::kWireSize];
    for (auto _ : state)
    {
        std::memcpy(copy, s_Body->Data(), PlayerSummary::kWireSize);
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyPlayerSummaryBytes);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    MakeBody();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("PlayerSummary read / memcpy of its 86 bytes", "BM_ReadPlayerSummary",
                        "BM_MemcpyPlayerSummaryBytes", "under 50");
    return 0;
}
