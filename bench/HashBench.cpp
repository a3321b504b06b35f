// The engine's CRC-32 against zlib's crc32 on the same buffers (64 B to 1 MiB), in one run.
// Prints, after the table, the engine's time relative to zlib's for each size (below 1 is
// faster), and checks that both give the same checksum.
#include "BenchmarkSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Utilities/HashCRC32.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The buffer sizes measured: 64 B to 1 MiB (256 B: where the engine turns to zlib).
constexpr long long kSizes[] = {64, 256, 1 << 10, 1 << 14, 1 << 18, 1 << 20};

void MeasuredSizes(benchmark::internal::Benchmark* benchmark)
{
    for (const long long size : kSizes)
        benchmark->Arg(size);
}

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

BENCHMARK(BM_ZlibCRC32)->Apply(MeasuredSizes);
BENCHMARK(BM_EngineCRC32)->Apply(MeasuredSizes);

} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    for (const size_t size : {size_t(0), size_t(1), size_t(63), size_t(4096), Buffer().size()})
    {
        if (ComputeCRC32(Buffer().data(), size) != uint32_t(crc32(0L, Buffer().data(), uInt(size))))
        {
            fprintf(stderr, "CRC-32 of %zu bytes differs from zlib's\n", size);
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const long long size : kSizes)
    {
        const std::string arg = "/" + std::to_string(size);
        if (const std::optional<double> ratio = reporter.Ratio("BM_EngineCRC32" + arg, "BM_ZlibCRC32" + arg))
            printf("ratio engine CRC-32 / zlib crc32, %lld bytes: %.2f (target 1.2)\n", size, *ratio);
    }
    benchmark::Shutdown();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
