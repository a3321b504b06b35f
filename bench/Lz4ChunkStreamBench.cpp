// Decompressing a 16 MB chunked LZ4 stream (1 MiB blocks, high compression) through
// Lz4ChunkStream in 1 MiB reads, against LZ4_decompress_safe over the same blocks straight into
// one output buffer (the chunk headers parsed beforehand). Prints the stream's speed relative to
// the raw decoder's. And installing a 20 MB pack of 200 entries through the LZ4 job front (its
// routines stepped to their end) into a folder, against LZ4_decompress_safe in a plain loop over
// the same chunks with each entry written out by fwrite; prints the ratio of their times.
#include "BenchmarkSupport.h"

#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/lz4/Lz4ChunkStream.h"
#include "game/framework/lz4/PackFile.h"
#include "game/framework/lz4/Lz4JobMgr.h"
#include "game/framework/lz4/PackUnpacker.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/IO/MemoryStream.h"

#include <lz4.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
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

constexpr int32_t kPackEntries = 200;
constexpr int32_t kPackEntrySize = 100 * 1000;
System::ArrayOf<uint8_t>* s_Pack = nullptr;
std::vector<std::string> s_PackNames;
// Per entry: its chunks as raw blocks (offsets into s_PackBytes).
std::vector<std::vector<RawBlock>> s_PackBlocks;
std::vector<uint8_t> s_PackBytes;
std::string s_PackFolder;

void PreparePack()
{
    s_PackFolder = "/tmp/nuvra-bench-pack-" + std::to_string(getpid());
    std::filesystem::create_directories(s_PackFolder + "/jobs");
    std::filesystem::create_directories(s_PackFolder + "/raw");
    SetDocumentsFolder(s_PackFolder + "/jobs");
    const std::vector<uint8_t> payload = MakePayload();
    auto* names = System::ArrayOf<System::String*>::New(kPackEntries);
    auto* contents = System::ArrayOf<System::ArrayOf<uint8_t>*>::New(kPackEntries);
    for (int32_t i = 0; i < kPackEntries; ++i)
    {
        s_PackNames.push_back("e" + std::to_string(i));
        names->At(i) = System::String::NewUtf8(s_PackNames.back().c_str());
        contents->At(i) = System::ArrayOf<uint8_t>::New(kPackEntrySize);
        std::memcpy(contents->At(i)->Data(), payload.data() + size_t(i) * 7919, kPackEntrySize);
    }
    const std::string path = s_PackFolder + "/bench.pack";
    PackFile::Write(System::String::NewUtf8(path.c_str()), names, contents);
    FILE* file = std::fopen(path.c_str(), "rb");
    s_PackBytes.resize(std::filesystem::file_size(path));
    if (std::fread(s_PackBytes.data(), 1, s_PackBytes.size(), file) != s_PackBytes.size())
        std::abort();
    std::fclose(file);
    s_Pack = System::ArrayOf<uint8_t>::New(int32_t(s_PackBytes.size()));
    std::memcpy(s_Pack->Data(), s_PackBytes.data(), s_PackBytes.size());
    Runtime::GCHandle::New(s_Pack);
    std::vector<PackFile::Entry> entries;
    if (!PackFile::ReadHeader(s_Pack, 0, s_Pack->GetLength(), entries))
        std::abort();
    for (const PackFile::Entry& entry : entries)
    {
        std::vector<RawBlock> blocks;
        for (size_t at = entry.dataOffset; at < size_t(entry.dataOffset) + entry.compressedLength;)
        {
            const uint64_t flags = TakeBenchVarint(s_PackBytes, at);
            const int length = static_cast<int>(TakeBenchVarint(s_PackBytes, at));
            const int stored = (flags & 1) ? static_cast<int>(TakeBenchVarint(s_PackBytes, at)) : -length;
            blocks.push_back({at, stored, length});
            at += static_cast<size_t>(stored < 0 ? -stored : stored);
        }
        s_PackBlocks.push_back(std::move(blocks));
    }
}

void BM_PackJobFront(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The outer routine is held by a handle: the native stack below is not scanned by the collector
        // (each nested routine is held by the one that yielded it).
        System::Collections::IEnumerator* outer = Lz4JobMgr::get_Instance()->Unpack(s_Pack);
        const uint32_t handle = Runtime::GCHandle::New(dynamic_cast<System::Object*>(outer));
        std::vector<System::Collections::IEnumerator*> stack{outer};
        while (!stack.empty())
        {
            System::Collections::IEnumerator* routine = stack.back();
            if (!routine->MoveNext())
            {
                stack.pop_back();
                continue;
            }
            if (auto* nested = dynamic_cast<System::Collections::IEnumerator*>(routine->get_Current()))
                stack.push_back(nested);
        }
        Runtime::GCHandle::Free(handle);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPackEntries * kPackEntrySize);
}
BENCHMARK(BM_PackJobFront)->Unit(benchmark::kMillisecond);

void BM_PackRawLz4Files(benchmark::State& state)
{
    std::vector<uint8_t> output(PackUnpacker::kDataBufferSize);
    for (auto _ : state)
    {
        for (size_t i = 0; i < s_PackBlocks.size(); ++i)
        {
            FILE* file = std::fopen((s_PackFolder + "/raw/" + s_PackNames[i]).c_str(), "wb");
            for (const RawBlock& block : s_PackBlocks[i])
            {
                const char* source = reinterpret_cast<const char*>(s_PackBytes.data() + block.offset);
                char* target = reinterpret_cast<char*>(output.data());
                if (block.stored < 0)
                    std::memcpy(target, source, size_t(block.length));
                else if (LZ4_decompress_safe(source, target, block.stored, block.length) != block.length)
                    state.SkipWithError("corrupt block");
                std::fwrite(target, 1, size_t(block.length), file);
            }
            std::fclose(file);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPackEntries * kPackEntrySize);
}
BENCHMARK(BM_PackRawLz4Files)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFrameworkClasses();
    RegisterCoreInternalCalls();
    RegisterPackUnpackerClasses(Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll"));
    Prepare();
    try
    {
        PreparePack();
    }
    catch (System::Exception* exception)
    {
        std::printf("pack set-up failed: %s\n", System::String::ToUtf8(exception->GetMessage()).c_str());
        return 1;
    }
    std::printf("chunk stream: %d bytes in %zu chunks, %d bytes stored\n", kPayloadSize, s_Blocks.size(),
                s_Stream->GetLength());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_RawLz4Decompress", "BM_ChunkStreamDecompress"))
        std::printf("ratio chunk stream speed / raw LZ4_decompress_safe speed: %.2f (target at least 0.8)\n", *ratio);
    if (const std::optional<double> ratio = reporter.Ratio("BM_PackJobFront", "BM_PackRawLz4Files"))
        std::printf("ratio pack_unpack: %.2f (target 1.5)\n", *ratio);
    std::filesystem::remove_all(s_PackFolder);
    benchmark::Shutdown();
    return 0;
}
