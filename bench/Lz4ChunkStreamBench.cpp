// Decompressing a 16 MB chunked LZ4 stream (1 MiB blocks, high compression) through
// Lz4ChunkStream in 1 MiB reads, against LZ4_decompress_safe over the same blocks straight into
// one output buffer (the chunk headers parsed beforehand). Prints the stream's speed relative to
// the raw decoder's.
#include "BenchmarkSupport.h"

#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/Lz4ChunkStream.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/IO/MemoryStream.h"

#include <lz4.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr int32_t kPayloadSize = 16 * 1024 * 1024;

System::ArrayOf<uint8_t>* s_Stream = nullptr;
std::vector<uint8_t> s_StreamBytes;
struct RawBlock
{
    size_t offset;
    int stored;
    int length;
};
std::vector<RawBlock> s_Blocks;

// Text-like content with some variety, so blocks compress to about a third.
std::vector<uint8_t> MakePayload()
{
    std::vector<uint8_t> bytes(kPayloadSize);
    uint32_t seed = 12345;
    const char* words[] = {"castle ", "dragon ", "sword ", "potion ", "quest ", "guild ", "mana ", "level "};
    size_t at = 0;
    while (at < bytes.size())
    {
        seed = seed * 1103515245u + 12345u;
        const char* word = words[(seed >> 16) & 7];
        for (const char* c = word; *c != 0 && at < bytes.size(); ++c)
            bytes[at++] = static_cast<uint8_t>(*c);
        if (((seed >> 8) & 15) == 0 && at < bytes.size())
            bytes[at++] = static_cast<uint8_t>('0' + (seed >> 24) % 10);
    }
    return bytes;
}

uint64_t TakeBenchVarint(const std::vector<uint8_t>& bytes, size_t& at)
{
    uint64_t value = 0;
    for (int shift = 0;; shift += 7)
    {
        const uint8_t byte = bytes[at++];
        value |= uint64_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
}

void Prepare()
{
    const std::vector<uint8_t> payload = MakePayload();
    auto* memory = Runtime::New<System::IO::MemoryStream>();
    auto* writer = Runtime::New<Lz4ChunkStream>(memory, Lz4ChunkStream::kCompress, true, Lz4ChunkStream::kContentBlockSize);
    auto* input = System::ArrayOf<uint8_t>::New(kPayloadSize);
    std::memcpy(input->Data(), payload.data(), payload.size());
    writer->Write(input, 0, kPayloadSize);
    writer->Flush();
    s_Stream = memory->ToArray();
    Runtime::GCHandle::New(s_Stream);
    s_StreamBytes.assign(s_Stream->Data(), s_Stream->Data() + s_Stream->GetLength());
    for (size_t at = 0; at < s_StreamBytes.size();)
    {
        const uint64_t flags = TakeBenchVarint(s_StreamBytes, at);
        const int length = static_cast<int>(TakeBenchVarint(s_StreamBytes, at));
        const int stored = (flags & 1) ? static_cast<int>(TakeBenchVarint(s_StreamBytes, at)) : -length;
        s_Blocks.push_back({at, stored, length});
        at += static_cast<size_t>(stored < 0 ? -stored : stored);
    }
}

void BM_ChunkStreamDecompress(benchmark::State& state)
{
    auto* output = System::ArrayOf<uint8_t>::New(kPayloadSize);
    for (auto _ : state)
    {
        auto* stream = Runtime::New<Lz4ChunkStream>(Runtime::New<System::IO::MemoryStream>(s_Stream, false),
                                                    Lz4ChunkStream::kDecompress, false, Lz4ChunkStream::kContentBlockSize);
        int32_t total = 0;
        for (int32_t got; (got = stream->Read(output, total, std::min(1 << 20, kPayloadSize - total))) > 0;)
            total += got;
        if (total != kPayloadSize)
            state.SkipWithError("short stream");
        benchmark::DoNotOptimize(output->Data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPayloadSize);
}
BENCHMARK(BM_ChunkStreamDecompress)->Unit(benchmark::kMillisecond);

void BM_RawLz4Decompress(benchmark::State& state)
{
    std::vector<uint8_t> output(kPayloadSize);
    for (auto _ : state)
    {
        size_t out = 0;
        for (const RawBlock& block : s_Blocks)
        {
            const char* source = reinterpret_cast<const char*>(s_StreamBytes.data() + block.offset);
            char* target = reinterpret_cast<char*>(output.data() + out);
            if (block.stored < 0)
                std::memcpy(target, source, size_t(block.length));
            else if (LZ4_decompress_safe(source, target, block.stored, block.length) != block.length)
                state.SkipWithError("corrupt block");
            out += size_t(block.length);
        }
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPayloadSize);
}
BENCHMARK(BM_RawLz4Decompress)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFrameworkClasses();
    Prepare();
    std::printf("chunk stream: %d bytes in %zu chunks, %d bytes stored\n", kPayloadSize, s_Blocks.size(),
                s_Stream->GetLength());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_RawLz4Decompress", "BM_ChunkStreamDecompress"))
        std::printf("ratio chunk stream speed / raw LZ4_decompress_safe speed: %.2f (target at least 0.8)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
