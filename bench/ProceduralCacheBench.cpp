// Loading 64 cached 512 x 512 RGBA outputs (1 MiB of pixels each) through the procedural output
// disk cache's reader (open, length and header checks, pixels into a block from the procedural
// allocator, freed after each file) against plain fopen / fread of the same warm files: the
// 12-byte header, then the pixels into a block taken from and given back to the same allocator
// the same way, so both sides move the same bytes into the same memory.
// Prints the time of the cache's reads relative to fread's.
#include "BenchmarkSupport.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int kOutputs = 64;
constexpr int kSide = 512;
constexpr size_t kPixelBytes = size_t(kSide) * kSide * 4;

std::string s_Folder;
std::vector<std::string> s_Paths;

void Prepare()
{
    char pattern[] = "/tmp/nuvra-procedural-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        std::abort();
    s_Folder = pattern;
    std::vector<uint8_t> file(12 + kPixelBytes);
    const uint32_t size = uint32_t(kPixelBytes);
    const uint8_t header[12] = {uint8_t(kSide & 0xFF), uint8_t(kSide >> 8), uint8_t(kSide & 0xFF), uint8_t(kSide >> 8),
                                0, 0, 1, 0, uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)};
    std::copy(header, header + 12, file.begin());
    for (int k = 0; k < kOutputs; ++k)
    {
        for (size_t i = 12; i < file.size(); ++i)
            file[i] = uint8_t(i * 31 + size_t(k));
        const std::string path = s_Folder + "/" + std::to_string(k + 1) + ".cache";
        FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0)
            std::abort();
        s_Paths.push_back(path);
    }
}

void BM_ProceduralCacheRead(benchmark::State& state)
{
    Nuvra::SubstanceOutput output;
    output.chosenFormat = 4;
    for (auto _ : state)
    {
        for (const std::string& path : s_Paths)
        {
            Nuvra::SubstanceOutputImage image;
            if (!Nuvra::ReadCachedOutputFile(path, output, image))
                state.SkipWithError("a cache file did not read");
            benchmark::DoNotOptimize(image.pixels);
            Nuvra::SubstanceSystem::OnFree(image.pixels);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kOutputs * int64_t(kPixelBytes));
}
BENCHMARK(BM_ProceduralCacheRead)->Unit(benchmark::kMillisecond);

void BM_PlainFread(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const std::string& path : s_Paths)
        {
            auto* pixels = static_cast<uint8_t*>(Nuvra::SubstanceSystem::OnMalloc(kPixelBytes, 16));
            FILE* file = std::fopen(path.c_str(), "rb");
            uint8_t header[12];
            if (file == nullptr || std::fread(header, 1, 12, file) != 12 ||
                std::fread(pixels, 1, kPixelBytes, file) != kPixelBytes)
                state.SkipWithError("a file did not read");
            if (file != nullptr)
                std::fclose(file);
            benchmark::DoNotOptimize(pixels);
            Nuvra::SubstanceSystem::OnFree(pixels);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kOutputs * int64_t(kPixelBytes));
}
BENCHMARK(BM_PlainFread)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    CreateFileSystem();
    Prepare();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("procedural_cache_read_vs_fread", "BM_ProceduralCacheRead", "BM_PlainFread", "1.3");
    for (const std::string& path : s_Paths)
        std::remove(path.c_str());
    rmdir(s_Folder.c_str());
    benchmark::Shutdown();
    return 0;
}
