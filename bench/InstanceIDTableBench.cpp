// The instance-ID table (dense_hash_map, Jenkins hash, 131072 buckets) against std::unordered_map
// on the same work with 50,000 live objects: lookups of live IDs in a scattered order, lookups of
// IDs that are not there, and steady churn (one erase and one insert of a fresh run-time ID).
// Prints, after the table, each operation's time relative to std::unordered_map (below 1 is
// faster).
#include "BenchmarkSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/InstanceIDTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kLiveObjects = 50000;
constexpr int kBatch = 1024;

Nuvra::Object* FakeObject(int32_t id)
{
    return reinterpret_cast<Nuvra::Object*>(uintptr_t(0x10000) + uintptr_t(uint32_t(-id)) * 16);
}

// Run-time IDs as the engine hands them out: -12, -14, ...
int32_t RuntimeID(int index)
{
    return -12 - 2 * index;
}

// A fixed scattered order over the live IDs.
const std::vector<int32_t>& ScatteredLiveIDs()
{
    static const std::vector<int32_t> ids = [] {
        std::vector<int32_t> v;
        uint32_t x = 2463534242u;
        for (int i = 0; i < kBatch; ++i)
        {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            v.push_back(RuntimeID(int(x % kLiveObjects)));
        }
        return v;
    }();
    return ids;
}

struct DenseTable
{
    InstanceIDTable table;
    void Insert(int32_t id, Nuvra::Object* o) { table.Insert(id, o); }
    void Erase(int32_t id) { table.Erase(id); }
    Nuvra::Object* Find(int32_t id) const { return table.Find(id); }
};

struct UnorderedTable
{
    UnorderedTable() { map.reserve(65536); }
    std::unordered_map<int32_t, Nuvra::Object*> map;
    void Insert(int32_t id, Nuvra::Object* o) { map.emplace(id, o); }
    void Erase(int32_t id) { map.erase(id); }
    Nuvra::Object* Find(int32_t id) const
    {
        auto it = map.find(id);
        return it == map.end() ? nullptr : it->second;
    }
};

template <class Table>
void Fill(Table& table)
{
    for (int i = 0; i < kLiveObjects; ++i)
        table.Insert(RuntimeID(i), FakeObject(RuntimeID(i)));
}

template <class Table>
void BM_FindLive(benchmark::State& state)
{
    Table table;
    Fill(table);
    const std::vector<int32_t>& ids = ScatteredLiveIDs();
    for (auto _ : state)
    {
        for (int32_t id : ids)
            benchmark::DoNotOptimize(table.Find(id));
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

template <class Table>
void BM_FindMissing(benchmark::State& state)
{
    Table table;
    Fill(table);
    for (auto _ : state)
    {
        // Positive IDs: file objects that are not loaded.
        for (int32_t id = 1; id <= kBatch; ++id)
            benchmark::DoNotOptimize(table.Find(id * 7));
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

template <class Table>
void BM_InsertErase(benchmark::State& state)
{
    Table table;
    Fill(table);
    int oldest = 0;
    int next = kLiveObjects;
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
        {
            table.Erase(RuntimeID(oldest++));
            table.Insert(RuntimeID(next), FakeObject(RuntimeID(next)));
            ++next;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

BENCHMARK(BM_FindLive<DenseTable>)->Name("BM_FindLive/InstanceIDTable");
BENCHMARK(BM_FindLive<UnorderedTable>)->Name("BM_FindLive/unordered_map");
BENCHMARK(BM_FindMissing<DenseTable>)->Name("BM_FindMissing/InstanceIDTable");
BENCHMARK(BM_FindMissing<UnorderedTable>)->Name("BM_FindMissing/unordered_map");
BENCHMARK(BM_InsertErase<DenseTable>)->Name("BM_InsertErase/InstanceIDTable");
BENCHMARK(BM_InsertErase<UnorderedTable>)->Name("BM_InsertErase/unordered_map");

} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const std::string operation : {"BM_FindLive", "BM_FindMissing", "BM_InsertErase"})
    {
        reporter.PrintRatio(operation + " InstanceIDTable / std::unordered_map at " + std::to_string(kLiveObjects) +
                                " live objects",
                            operation + "/InstanceIDTable", operation + "/unordered_map",
                            operation == "BM_FindLive" ? "<= 1" : "none");
    }
    benchmark::Shutdown();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
