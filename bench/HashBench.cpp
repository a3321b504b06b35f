// The engine's CRC-32 against zlib's crc32 on the same buffers (64 B to 1 MiB), in one run.
// Prints, after the table, the engine's time relative to zlib's for each size (below 1 is
// faster), and checks that both give the same checksum.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/HashCRC32.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
const std::vector<uint8_t>& Buffer()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(1 << 20);
        uint32_t x = 2463534242u;
        for (uint8_t& byte : b)
        {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            byte = uint8_t(x);
        }
        return b;
    }();
    return bytes;
}

void BM_ZlibCRC32(benchmark::State& state)
{
    const size_t size = size_t(state.range(0));
    const uint8_t* bytes = Buffer().data();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, bytes, uInt(size)));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void BM_EngineCRC32(benchmark::State& state)
{
    const size_t size = size_t(state.range(0));
    const uint8_t* bytes = Buffer().data();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeCRC32(bytes, size));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

BENCHMARK(BM_ZlibCRC32)->RangeMultiplier(16)->Range(64, 1 << 20);
BENCHMARK(BM_EngineCRC32)->RangeMultiplier(16)->Range(64, 1 << 20);

// Keeps the time of every run by size so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const std::string& name = run.run_name.function_name;
            const long long size = std::stoll(run.run_name.args);
            times[size][name] = run.GetAdjustedRealTime();
        }
    }
    std::map<long long, std::map<std::string, double>> times;
};
} // namespace

int main(int argc, char** argv)
{
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    for (const size_t size : {size_t(0), size_t(1), size_t(63), size_t(4096), Buffer().size()})
    {
        if (ComputeCRC32(Buffer().data(), size) != uint32_t(crc32(0L, Buffer().data(), uInt(size))))
        {
            fprintf(stderr, "CRC-32 of %zu bytes differs from zlib's\n", size);
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [size, byName] : reporter.times)
    {
        const auto peer = byName.find("BM_ZlibCRC32");
        const auto engine = byName.find("BM_EngineCRC32");
        if (peer == byName.end() || engine == byName.end() || peer->second <= 0)
            continue;
        printf("ratio engine CRC-32 / zlib crc32, %lld bytes: %.2f\n", size, engine->second / peer->second);
    }
    benchmark::Shutdown();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
