// Decoding a ~20 MB bundle payload from its LZMA-alone stream: the compressed memory file stream
// fed in 128 KiB chunks (the decompression thread's buffer size), writing the payload's file into
// "mem:/", against Debian's liblzma decoding the same stream to memory in one call. One run each.
#include "BenchmarkSupport.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/serialize/assets/FileStream.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "tools/serialize/BundleStreamWriter.h"

#include <lzma.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr size_t kFileSize = 20u << 20;
constexpr size_t kChunk = 128u << 10;

// Points at the static vector inside `main` and owns nothing; it and `g_PayloadSize` must be set
// before the benchmarks run, since both read them.
std::vector<uint8_t>* g_Compressed = nullptr;
size_t g_PayloadSize = 0;

// Text-like records with varying numbers and an occasional run of noise: about what serialized
// assets compress like.
std::vector<uint8_t> MakeFile()
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kFileSize);
    // The fixed seed makes the bytes the same on every run, so times from separate runs compare
    // the same work.
    uint32_t state = 12345;
    char line[128];
    while (bytes.size() < kFileSize)
    {
        state = state * 1664525u + 1013904223u;
        // The top four bits are zero for about one state in sixteen; that step adds 256 noise
        // bytes instead of a record.
        if ((state >> 28) == 0)
        {
            for (int i = 0; i < 256 && bytes.size() < kFileSize; ++i)
            {
                state = state * 1664525u + 1013904223u;
                bytes.push_back(uint8_t(state >> 24));
            }
            continue;
        }
        // The longest record is 55 characters (four-digit name, three-digit flags), so `line`
        // never truncates it and `length` stays within the buffer.
        const int length = snprintf(line, sizeof(line), "m_Name: object_%u m_Position: %u.%u %u m_Flags: %x\n",
                                    state % 5000, (state >> 8) % 1000, (state >> 4) % 100, state % 77, state >> 20);
        // Cuts the last record short so that the file ends at exactly `kFileSize` bytes.
        for (int i = 0; i < length && bytes.size() < kFileSize; ++i)
            bytes.push_back(uint8_t(line[i]));
    }
    return bytes;
}

void BM_CompressedFileStreamMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        CompressedFileStreamMemory stream;
        const std::vector<uint8_t>& input = *g_Compressed;
        for (size_t at = 0; at < input.size(); at += kChunk)
            stream.ProcessData(input.data() + at, std::min(kChunk, input.size() - at));
        stream.Finish();
        // Checked only after `Finish`, and by size alone: the decoded bytes themselves are not
        // compared.
        if (stream.HasError() || stream.ProcessedSize() != g_PayloadSize)
            state.SkipWithError("decoding failed");
    }
}

void BM_LibLzmaAloneToMemory(benchmark::State& state)
{
    // The 16 spare bytes let a stream that decodes too long show up as a larger `total_out`
    // instead of stopping at the expected size.
    std::vector<uint8_t> output(g_PayloadSize + 16);
    for (auto _ : state)
    {
        lzma_stream stream = LZMA_STREAM_INIT;
        // `UINT64_MAX` lifts the decoder's memory limit. Set-up and `lzma_end` sit inside the
        // loop, so their cost is part of the measured time.
        if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK)
            state.SkipWithError("liblzma set-up failed");
        stream.next_in = g_Compressed->data();
        stream.avail_in = g_Compressed->size();
        stream.next_out = output.data();
        stream.avail_out = output.size();
        const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
        // Either result code is accepted, so the output count decides whether the whole payload
        // came out.
        if ((result != LZMA_OK && result != LZMA_STREAM_END) || stream.total_out != g_PayloadSize)
            state.SkipWithError("liblzma decoding failed");
        lzma_end(&stream);
    }
}

BENCHMARK(BM_CompressedFileStreamMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LibLzmaAloneToMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    InstallMemoryFileSystemFactory();
    CreateFileSystem();
    InitializeRuntimeStatics();
    {
        BundleStreamWriter writer;
        writer.AddFile("CAB-bench", MakeFile());
        const std::vector<uint8_t> payload = writer.BuildPayload();
        g_PayloadSize = payload.size();
        // Static because `g_Compressed` outlives this block, while the writer and the uncompressed
        // payload are freed before anything is timed.
        static std::vector<uint8_t> compressed = LzmaAloneCompress(payload, 8u << 20);
        g_Compressed = &compressed;
    }
    printf("payload %zu bytes, LZMA-alone stream %zu bytes\n", g_PayloadSize, g_Compressed->size());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // liblzma's time is on top, so higher favours the engine: 70 ms against 100 ms gives 0.70.
    // Empty, and not printed, when a filter or an error leaves out either run.
    if (const std::optional<double> ratio = reporter.Ratio("BM_LibLzmaAloneToMemory", "BM_CompressedFileStreamMemory"))
        printf("ratio liblzma time / compressed memory stream time: %.2f (target >= 0.7)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
