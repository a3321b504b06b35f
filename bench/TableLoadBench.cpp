// The start-up table set: loading every binary table of the game's start-up list (inflate where
// stored compressed, parse, store) against zlib's inflate of the same tables alone, all of them
// compressed. The tables are written by the table tools' layouts, kRows rows each. Prints the
// ratio after the table (target: under 4x).
#include "BenchmarkSupport.h"

#include "game/data/DataMgr.h"
#include "game/data/GameDataClasses.h"
#include "game/data/loading/StartupTables.h"
#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableLoadStep.h"
#include "game/data/tables/DataTable21Index.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/tables/TableLayouts.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace
{
constexpr int32_t kRows = 400;
constexpr int kFirstBinary = 3;
constexpr int kStartupLoads = 77;

struct BenchTable
{
    const TableLoadStep* step;
    System::ArrayOf<uint8_t>* asset;
    std::vector<uint8_t> compressed;
    size_t inflatedSize;
};
std::vector<BenchTable> s_Tables;
size_t s_TotalInflated = 0;

void MakeTables()
{
    for (int i = kFirstBinary; i < kStartupLoads; ++i)
    {
        const TableLoadStep& step = StartupTables::Steps()[i];
        const TableLayout* layout = TableLayouts::Find(step.assetName);
        const std::vector<uint8_t> file = TableLayouts::WriteFile(*layout, kRows);
        const std::vector<uint8_t> asset = TableLayouts::WriteAsset(*layout, kRows);
        auto* managed = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(asset.size()));
        std::memcpy(managed->Data(), asset.data(), asset.size());
        // The assets live in unscanned memory: a handle keeps each alive.
        Runtime::GCHandle::New(managed);
        s_Tables.push_back({&step, managed, TableFileWriter::Compress(file), file.size()});
        s_TotalInflated += file.size();
    }
}

void BM_StartupTableSetLoad(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Every iteration is one start: the quest index the quest store fills starts empty (a
        // process-wide index would otherwise hold every earlier iteration's quests).
        DataTable21Index::get_Instance()->Clear();
        DataMgr* data = Runtime::New<DataMgr>();
        for (const BenchTable& table : s_Tables)
        {
            TableLoadRoutine* load = table.step->create(data, System::String::NewUtf8(table.step->assetName));
            if (!load->Load(table.asset))
                state.SkipWithError(table.step->assetName);
        }
        benchmark::DoNotOptimize(data->GetLoadedTableCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_TotalInflated));
}

void BM_ZlibInflateTableSet(benchmark::State& state)
{
    std::vector<uint8_t> out;
    for (auto _ : state)
    {
        for (const BenchTable& table : s_Tables)
        {
            out.resize(table.inflatedSize);
            uLongf length = static_cast<uLongf>(out.size());
            if (uncompress(out.data(), &length, table.compressed.data(), static_cast<uLong>(table.compressed.size())) != Z_OK)
                state.SkipWithError("zlib failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_TotalInflated));
}

BENCHMARK(BM_StartupTableSetLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateTableSet)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    MakeTables();
    std::printf("start-up table set: %zu binary tables, %d rows each, %zu bytes inflated\n", s_Tables.size(), kRows,
                s_TotalInflated);
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_StartupTableSetLoad", "BM_ZlibInflateTableSet"))
        std::printf("ratio table set load / zlib inflate: %.2f (target under 4)\n", *ratio);
    return 0;
}
