// Streamed reading of a ~50 MB file of many small objects (a few ints and floats, a name and an
// array each) through `StreamReadTransfer`, from a temporary file through `FileCacherRead` (with
// the asynchronous read manager's read-ahead) and from memory through `MemoryCacheReader`,
// against the raw peers: one `fread` of the whole file and a `memcpy` of each object's bytes, and
// for the memory read each object's fields read plainly out of the bytes in memory (the `memcpy`
// of each object's bytes alone beside it).
#include "BenchmarkSupport.h"

#include "engine/serialize/FileCacherRead.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"

#include "engine/core/Files/AsyncReadManager.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/Transfer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct SmallObject
{
    int32_t id = 0;
    int32_t flags = 0;
    int32_t count = 0;
    float position[3] = {};
    float weight = 0;
    EngineString name;
    std::vector<int32_t> values;

    void TransferFields(Transfer& transfer)
    {
        TransferField(transfer, "m_ID", id);
        TransferField(transfer, "m_Flags", flags);
        TransferField(transfer, "m_Count", count);
        TransferField(transfer, "x", position[0]);
        TransferField(transfer, "y", position[1]);
        TransferField(transfer, "z", position[2]);
        TransferField(transfer, "m_Weight", weight);
        TransferField(transfer, "m_Name", name);
        TransferArrayField(transfer, "m_Values", values);
    }
};

struct ObjectSpan
{
    size_t start;
    size_t size;
};

constexpr size_t kTargetBytes = 50u << 20;

std::string g_Path;
std::vector<ObjectSpan> g_Objects;
DynamicArray<uint8_t>* g_Bytes = nullptr;

void WriteTestFile()
{
    g_Bytes = new DynamicArray<uint8_t>(kMemDefault);
    MemoryCacheWriter sink(*g_Bytes);
    StreamWriteTransfer transfer(0);
    transfer.GetCursor().Begin(sink);
    SmallObject object;
    for (int32_t i = 0; transfer.GetCursor().GetPosition() < kTargetBytes; ++i)
    {
        object.id = i;
        object.flags = i * 7;
        object.count = i % 13;
        object.position[0] = float(i);
        object.weight = 0.5f * float(i);
        object.name = ("object " + std::to_string(i)).c_str();
        object.values.assign(size_t(4 + i % 9), i);
        const size_t start = transfer.GetCursor().GetPosition();
        object.TransferFields(transfer);
        g_Objects.push_back({start, transfer.GetCursor().GetPosition() - start});
    }
    transfer.GetCursor().CompleteWriting();

    char folder[] = "/tmp/serializebenchXXXXXX";
    if (mkdtemp(folder) == nullptr)
        abort();
    g_Path = std::string(folder) + "/objects";
    FILE* file = fopen(g_Path.c_str(), "wb");
    fwrite(g_Bytes->data(), 1, g_Bytes->size(), file);
    fclose(file);
}

// As the serialized file reads objects: one transfer for all of them, and from a stream in memory
// the next object's first bytes asked for while one is read.
void ReadAllObjects(CacheReaderBase& source, benchmark::State& state)
{
    SmallObject object;
    int64_t checksum = 0;
    StreamReadTransfer transfer(0, kMemDefault);
    const uint8_t* memory = source.IsOneRange() ? static_cast<const uint8_t*>(source.GetAddressOfMemory()) : nullptr;
    for (size_t i = 0; i < g_Objects.size(); ++i)
    {
        const ObjectSpan& span = g_Objects[i];
        if (memory != nullptr && i + 1 < g_Objects.size())
            __builtin_prefetch(memory + g_Objects[i + 1].start);
        transfer.Reuse(0, kMemDefault);
        transfer.GetCursor().Begin(source, span.start, span.size);
        object.TransferFields(transfer);
        if (transfer.GetCursor().End() != span.start + span.size)
            state.SkipWithError("object read short");
        checksum += object.id + int64_t(object.values.size());
    }
    benchmark::DoNotOptimize(checksum);
}

void BM_StreamRead_FileCacherRead(benchmark::State& state)
{
    for (auto _ : state)
    {
        FileCacherRead source(g_Path.c_str(), FileCacherRead::kSerializedFileBlockSize);
        ReadAllObjects(source, state);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g_Bytes->size()));
}

void BM_StreamRead_MemoryCacheReader(benchmark::State& state)
{
    for (auto _ : state)
    {
        MemoryCacheReader source(*g_Bytes);
        ReadAllObjects(source, state);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g_Bytes->size()));
}

void BM_FreadMemcpy(benchmark::State& state)
{
    std::vector<uint8_t> whole(g_Bytes->size());
    std::vector<uint8_t> object(4096);
    for (auto _ : state)
    {
        FILE* file = fopen(g_Path.c_str(), "rb");
        const size_t got = fread(whole.data(), 1, whole.size(), file);
        fclose(file);
        if (got != whole.size())
            state.SkipWithError("short fread");
        int64_t checksum = 0;
        for (const ObjectSpan& span : g_Objects)
        {
            memcpy(object.data(), whole.data() + span.start, span.size);
            benchmark::DoNotOptimize(object.data());
            checksum += object[0];
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g_Bytes->size()));
}

// The memory read's peer: a `memcpy` of each object's bytes out of the bytes already in memory.
void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> object(4096);
    for (auto _ : state)
    {
        int64_t checksum = 0;
        for (const ObjectSpan& span : g_Objects)
        {
            memcpy(object.data(), g_Bytes->data() + span.start, span.size);
            benchmark::DoNotOptimize(object.data());
            checksum += object[0];
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g_Bytes->size()));
}

// The memory read's second peer: each object's fields read plainly out of the bytes in memory,
// as the streamed read lays them out: the seven four-byte values, the name (its length, its
// bytes, padding to four), the values (their count, then the integers), into the same object's
// fields; the object's end compared with its span's.
void BM_PlainFieldRead(benchmark::State& state)
{
    SmallObject object;
    const uint8_t* bytes = g_Bytes->data();
    for (auto _ : state)
    {
        int64_t checksum = 0;
        for (size_t i = 0; i < g_Objects.size(); ++i)
        {
            const ObjectSpan& span = g_Objects[i];
            const uint8_t* at = bytes + span.start;
            const uint8_t* end = at + span.size;
            auto read = [&](void* out, size_t size) {
                if (size_t(end - at) < size)
                    state.SkipWithError("object read short");
                else
                {
                    std::memcpy(out, at, size);
                    at += size;
                }
            };
            read(&object.id, 4);
            read(&object.flags, 4);
            read(&object.count, 4);
            read(&object.position[0], 4);
            read(&object.position[1], 4);
            read(&object.position[2], 4);
            read(&object.weight, 4);
            int32_t length = 0;
            read(&length, 4);
            if (length < 0 || end - at < length)
            {
                state.SkipWithError("bad name");
                break;
            }
            object.name.assign(reinterpret_cast<const char*>(at), size_t(length));
            at += (size_t(length) + 3) & ~size_t(3);
            int32_t count = 0;
            read(&count, 4);
            if (count < 0 || (end - at) / 4 < count)
            {
                state.SkipWithError("bad values");
                break;
            }
            object.values.resize(size_t(count));
            read(object.values.data(), size_t(count) * 4);
            if (at != end)
                state.SkipWithError("object read short");
            checksum += object.id + int64_t(object.values.size());
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g_Bytes->size()));
}

BENCHMARK(BM_StreamRead_FileCacherRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreamRead_MemoryCacheReader)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreadMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainFieldRead)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    CreateFileSystem();
    CreateAsyncReadManager();
    WriteTestFile();
    printf("%zu objects, %zu bytes\n", g_Objects.size(), size_t(g_Bytes->size()));

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_StreamRead_FileCacherRead / fread+memcpy", "BM_StreamRead_FileCacherRead",
                        "BM_FreadMemcpy", "<= 4");
    reporter.PrintRatio("BM_StreamRead_MemoryCacheReader / plain field read", "BM_StreamRead_MemoryCacheReader",
                        "BM_PlainFieldRead", "<= 2, and >= 1 GB/s");
    reporter.PrintRatio("BM_StreamRead_MemoryCacheReader / memcpy", "BM_StreamRead_MemoryCacheReader", "BM_Memcpy",
                        "none");
    benchmark::Shutdown();

    unlink(g_Path.c_str());
    rmdir(g_Path.substr(0, g_Path.rfind('/')).c_str());
    delete g_Bytes;
    DestroyAsyncReadManager();
    DestroyFileSystem();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
