// The text table: loading a 1 MB table (inflate, parse, store through the table's load step)
// against zlib's inflate of the same asset alone; and TextUtil::GetText of texts without
// placeholders against std::unordered_map lookups of the same ids. Prints both ratios after the
// table (targets: load under 3x the inflate, lookup under 8x the map).
#include "BenchmarkSupport.h"

#include "game/data/DataMgr.h"
#include "game/data/GameDataClasses.h"
#include "game/data/TableParser.h"
#include "game/data/loading/TableLoader.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"
#include "tools/tables/TableFileWriter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace
{
// One benchmark iteration does this many lookups, so BM_GetText and BM_UnorderedMapLookup report
// the time of a batch, not of a single lookup.
constexpr int kLookupBatch = 1024;

// The map in BM_UnorderedMapLookup points into these strings, so the rows must not change once
// MakeTable has filled them.
std::vector<TextTableRow> s_Rows;
std::vector<uint8_t> s_Asset;
size_t s_InflatedSize = 0;
std::vector<uint32_t> s_LookupIds;

// About 1 MB of inflated table: texts of 10 to 40 units, mixed enough not to compress away.
void MakeTable()
{
    // A fixed seed gives the same table, and so the same work, on every run.
    uint32_t seed = 12345;
    // Running size that ends the loop: a text of 10 units adds 26 bytes, one of 40 adds 86. The
    // size reported later is the written file's own.
    size_t bytes = 4;
    for (uint32_t id = 1; bytes < 1024 * 1024; ++id)
    {
        std::u16string text;
        seed = seed * 1103515245u + 12345u;
        // The high bits are used because the low bits of this generator repeat with short periods.
        // The first seed gives 54236 here, and 54236 % 31 = 17, so the first text has 27 units.
        const size_t length = 10 + (seed >> 16) % 31;
        for (size_t i = 0; i < length; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            text.push_back(static_cast<char16_t>(i % 6 == 5 ? u' ' : u'a' + (seed >> 16) % 26));
        }
        bytes += 6 + 2 * text.size();
        // Ids are even and ascending (2, 4, 6, ...), so none occurs twice.
        s_Rows.emplace_back(id * 2, text);
    }
    const std::vector<uint8_t> file = WriteTextTableFile(s_Rows, false);
    s_InflatedSize = file.size();
    s_Asset = TableFileWriter::Compress(file);
    // The stride scatters the lookups over the table instead of walking neighbouring rows. Each id
    // is taken from a row, so the lookups ask only for ids that exist.
    for (int i = 0; i < kLookupBatch; ++i)
        s_LookupIds.push_back(s_Rows[(static_cast<size_t>(i) * 7919) % s_Rows.size()].first);
}

System::ArrayOf<uint8_t>* ManagedAsset()
{
    auto* asset = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(s_Asset.size()));
    std::memcpy(asset->Data(), s_Asset.data(), s_Asset.size());
    return asset;
}

void BM_TextTableLoad(benchmark::State& state)
{
    // Copied once before the loop, so the timing leaves out the copy and every iteration loads the
    // same array.
    System::ArrayOf<uint8_t>* asset = ManagedAsset();
    // A manager of its own keeps these loads apart from the instance that main fills for the
    // lookups.
    DataMgr* data = Runtime::New<DataMgr>();
    for (auto _ : state)
    {
        TableLoader<TextTable> loader(data, "texts", true, &TableParser::LoadTextTable, &DataMgr::StoreTextTable);
        if (!loader.Load(asset))
            state.SkipWithError("the table did not load");
        benchmark::DoNotOptimize(data->GetTextTable());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_InflatedSize));
}

void BM_ZlibInflate(benchmark::State& state)
{
    std::vector<uint8_t> out(s_InflatedSize);
    for (auto _ : state)
    {
        // uncompress reads this as the room in the buffer and overwrites it with the size written,
        // so it is set anew each iteration.
        uLongf length = static_cast<uLongf>(out.size());
        if (uncompress(out.data(), &length, s_Asset.data(), static_cast<uLong>(s_Asset.size())) != Z_OK)
            state.SkipWithError("zlib failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_InflatedSize));
}

void BM_GetText(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (uint32_t id : s_LookupIds)
            benchmark::DoNotOptimize(TextUtil::GetText(id));
    }
}

void BM_UnorderedMapLookup(benchmark::State& state)
{
    // Built before the timed loop, so only the finds are measured.
    std::unordered_map<uint32_t, const char16_t*> texts;
    for (const TextTableRow& row : s_Rows)
        texts.emplace(row.first, row.second.c_str());
    for (auto _ : state)
    {
        for (uint32_t id : s_LookupIds)
        {
            const auto found = texts.find(id);
            benchmark::DoNotOptimize(found == texts.end() ? u"" : found->second);
        }
    }
}

BENCHMARK(BM_TextTableLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetText);
BENCHMARK(BM_UnorderedMapLookup);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    // Must come before any ManagedAsset call, which copies the bytes compressed here.
    MakeTable();
    // The lookups read the data manager's own table.
    TableLoader<TextTable> loader(DataMgr::get_Instance(), "texts", true, &TableParser::LoadTextTable,
                                  &DataMgr::StoreTextTable);
    if (!loader.Load(ManagedAsset()))
        return 1;
    std::printf("text table: %zu rows, %zu bytes inflated, %zu bytes stored\n", s_Rows.size(), s_InflatedSize,
                s_Asset.size());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The line is left out when there is no ratio, and a missed target does not change the exit
    // code.
    if (const std::optional<double> ratio = reporter.Ratio("BM_TextTableLoad", "BM_ZlibInflate"))
        std::printf("ratio table load / zlib inflate: %.2f (target under 3)\n", *ratio);
    if (const std::optional<double> ratio = reporter.Ratio("BM_GetText", "BM_UnorderedMapLookup"))
        std::printf("ratio GetText / std::unordered_map lookup: %.2f (target under 8)\n", *ratio);
    return 0;
}
