// The safe read against the streamed read of the same objects, from memory: 20,000 objects of one
// class (ints, floats, a string and an array of ints) written back to back by the streamed writer,
// read once per iteration through `StreamReadTransfer` (the peer) and through `SafeReadTransfer`
// over the class's own type tree (every field found by name, no conversion). Prints, after the
// table, the safe read's time relative to the streamed read's (above 1 is slower), and checks
// that both read the objects back equal.
#include "BenchmarkSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace
{
constexpr int kObjectCount = 20000;

struct Sample
{
    int32_t id = 0;
    int32_t count = 0;
    float x = 0, y = 0, z = 0;
    EngineString name;
    std::vector<int32_t> values;
    int32_t flags = 0;

    void TransferFields(Transfer& transfer)
    {
        TransferField(transfer, "m_ID", id);
        TransferField(transfer, "m_Count", count);
        TransferField(transfer, "m_X", x);
        TransferField(transfer, "m_Y", y);
        TransferField(transfer, "m_Z", z);
        TransferField(transfer, "m_Name", name);
        TransferArrayField(transfer, "m_Values", values);
        TransferField(transfer, "m_Flags", flags);
    }

    bool operator==(const Sample& o) const
    {
        return id == o.id && count == o.count && x == o.x && y == o.y && z == o.z && name == o.name &&
               values == o.values && flags == o.flags;
    }
};

struct Stored
{
    DynamicArray<uint8_t> bytes;
    std::vector<size_t> starts;
    std::vector<size_t> sizes;
    TypeTree tree;
    std::vector<Sample> originals;
};

Sample MakeSample(int i)
{
    Sample s;
    s.id = i;
    s.count = i * 3;
    s.x = float(i) * 0.5f;
    s.y = -float(i);
    s.z = 1.25f;
    s.name = ("object_" + std::to_string(i)).c_str();
    for (int k = 0; k < 8 + i % 8; ++k)
        s.values.push_back(i + k);
    s.flags = i & 0xFF;
    return s;
}

const Stored& StoredObjects()
{
    static Stored* stored = [] {
        Stored* result = new Stored();
        MemoryCacheWriter sink(result->bytes);
        StreamWriteTransfer writer(0);
        writer.GetCursor().Begin(sink);
        for (int i = 0; i < kObjectCount; ++i)
        {
            result->originals.push_back(MakeSample(i));
            const size_t start = writer.GetCursor().GetPosition();
            result->originals.back().TransferFields(writer);
            writer.Align();
            result->starts.push_back(start);
            result->sizes.push_back(writer.GetCursor().GetPosition() - start);
        }
        writer.GetCursor().CompleteWriting();
        TypeTreeBuildTransfer builder(result->tree, 0);
        builder.BeginField("Base", "Sample", 0);
        result->originals[0].TransferFields(builder);
        builder.EndField();
        return result;
    }();
    return *stored;
}

void StreamedRead(const Stored& stored, std::vector<Sample>& out)
{
    MemoryCacheReader source(stored.bytes);
    for (size_t i = 0; i < stored.starts.size(); ++i)
    {
        StreamReadTransfer reader(0);
        reader.GetCursor().Begin(source, stored.starts[i], stored.sizes[i]);
        out[i].TransferFields(reader);
        reader.GetCursor().End();
    }
}

void SafeRead(const Stored& stored, std::vector<Sample>& out)
{
    MemoryCacheReader source(stored.bytes);
    for (size_t i = 0; i < stored.starts.size(); ++i)
    {
        SafeReadTransfer reader(0);
        reader.Begin(stored.tree.Root(), source, stored.starts[i], stored.sizes[i]);
        if (reader.BeginField("Base", "Sample", 0))
        {
            out[i].TransferFields(reader);
            reader.EndField();
        }
        reader.End();
    }
}

void BM_StreamedRead(benchmark::State& state)
{
    const Stored& stored = StoredObjects();
    std::vector<Sample> out(stored.starts.size());
    for (auto _ : state)
    {
        StreamedRead(stored, out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kObjectCount);
}

void BM_SafeRead(benchmark::State& state)
{
    const Stored& stored = StoredObjects();
    std::vector<Sample> out(stored.starts.size());
    for (auto _ : state)
    {
        SafeRead(stored, out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kObjectCount);
}

BENCHMARK(BM_StreamedRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeRead)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    {
        const Stored& stored = StoredObjects();
        std::vector<Sample> streamed(stored.starts.size());
        std::vector<Sample> safe(stored.starts.size());
        StreamedRead(stored, streamed);
        SafeRead(stored, safe);
        if (streamed != stored.originals || safe != stored.originals)
        {
            fprintf(stderr, "the reads do not give back the stored objects\n");
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("safe read / streamed read, " + std::to_string(kObjectCount) + " objects", "BM_SafeRead",
                        "BM_StreamedRead", "<= 3");
    benchmark::Shutdown();
    return 0;
}
