// The entry table loader on a file of 10,000 rows (77 bytes each: numbers, two ItemRefEntry,
// four and one AttributeBonusEntry, three text ids) against a hand-written reader of the same
// layout into plain structs that makes the same three arrays per row as std::vector, with the
// same checks (the row count against the bytes, nothing after the last row). Prints the ratio
// of the medians (target: under 3).
#include "BenchmarkSupport.h"

#include "game/data/GameDataClasses.h"
#include "game/data/TableParser.h"
#include "game/data/tables/ItemRow.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tools/tables/TableLayouts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace
{
// Builds one table file in memory and parses it in two ways, into an array of ItemRow through
// TableParser and into PlainItemRow structs through PlainReader. main has to register the classes
// and fill s_File before the benchmarks run, because both take their input from it. The parser's
// side copies the bytes once into a runtime array before its timing starts. Both sides compare the
// number of rows with kRows on each pass, so a failed load is reported as an error and not as a
// fast time.
constexpr int32_t kRows = 10000;

std::vector<uint8_t> s_File;

// Takes 5 bytes in the file but usually 6 in memory because of padding, so it is read field by
// field and not copied whole.
struct PlainItemRef
{
    uint8_t kind;
    uint16_t itemId;
    uint16_t amount;
};

struct PlainBonus
{
    uint8_t attribute;
    uint16_t value;
};

// The fields stand in file order. The three vectors have fixed lengths of 2, 4 and 3 that the
// reader supplies; the file stores no counts for them.
struct PlainItemRow
{
    uint16_t id;
    uint32_t nameText;
    uint32_t descriptionText;
    uint8_t type;
    uint8_t grade;
    uint16_t value6;
    uint8_t value7;
    uint8_t value8;
    std::vector<PlainItemRef> refs;
    std::vector<PlainBonus> bonuses;
    PlainBonus bonus;
    uint16_t value12;
    uint16_t value13;
    std::vector<uint32_t> extraTexts;
    uint16_t value15;
    uint16_t value16;
    uint32_t value17;
    uint16_t value18;
    uint32_t extraTextA;
    uint32_t extraTextB;
    uint16_t flags;
};

// Little-endian reads that throw when the bytes run out, as the loaders' reader does.
class PlainReader
{
public:
    // Keeps only the pointer, so the bytes must outlive the reader.
    PlainReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    uint8_t U8() { return Take(1)[0]; }
    uint16_t U16()
    {
        const uint8_t* p = Take(2);
        return static_cast<uint16_t>(p[0] | p[1] << 8);
    }
    uint32_t U32()
    {
        const uint8_t* p = Take(4);
        // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
        // more shifted by 24 would not fit.
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
               static_cast<uint32_t>(p[3]) << 24;
    }
    size_t Left() const { return m_Size - m_Position; }

private:
    const uint8_t* Take(size_t count)
    {
        // m_Position never passes m_Size, so this subtraction cannot wrap, whereas adding a large
        // count to the position could. The position moves only after the check, so a failed read
        // consumes nothing.
        if (m_Size - m_Position < count)
            throw std::out_of_range("end of data");
        const uint8_t* p = m_Data + m_Position;
        m_Position += count;
        return p;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

std::vector<PlainItemRow> ReadPlainItemRows(const std::vector<uint8_t>& file)
{
    PlainReader reader(file.data(), file.size());
    // A stored count with the top bit set turns negative here and is rejected by the next check.
    const int32_t count = static_cast<int32_t>(reader.U32());
    // Checked before the rows are allocated, so a damaged count cannot ask for a huge vector. Two
    // rows need 154 bytes after the count. Surplus bytes pass here and are caught after the last
    // row.
    if (count < 0 || static_cast<size_t>(count) * 77 > reader.Left())
        throw std::out_of_range("row count");
    std::vector<PlainItemRow> rows(static_cast<size_t>(count));
    for (PlainItemRow& row : rows)
    {
        row.id = reader.U16();
        row.nameText = reader.U32();
        row.descriptionText = reader.U32();
        row.type = reader.U8();
        row.grade = reader.U8();
        row.value6 = reader.U16();
        row.value7 = reader.U8();
        row.value8 = reader.U8();
        row.refs.resize(2);
        // Braced initialisers are evaluated from left to right, so the bytes are taken in file
        // order; ordinary function arguments would not promise that.
        for (PlainItemRef& ref : row.refs)
            ref = {reader.U8(), reader.U16(), reader.U16()};
        row.bonuses.resize(4);
        for (PlainBonus& bonus : row.bonuses)
            bonus = {reader.U8(), reader.U16()};
        row.bonus = {reader.U8(), reader.U16()};
        row.value12 = reader.U16();
        row.value13 = reader.U16();
        row.extraTexts.resize(3);
        for (uint32_t& text : row.extraTexts)
            text = reader.U32();
        row.value15 = reader.U16();
        row.value16 = reader.U16();
        row.value17 = reader.U32();
        row.value18 = reader.U16();
        row.extraTextA = reader.U32();
        row.extraTextB = reader.U32();
        row.flags = reader.U16();
    }
    if (reader.Left() != 0)
        throw std::runtime_error("bytes after the last row");
    return rows;
}

void BM_LoadEntryTable(benchmark::State& state)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(s_File.size()));
    std::memcpy(bytes->Data(), s_File.data(), s_File.size());
    for (auto _ : state)
    {
        System::ArrayOf<ItemRow>* rows = TableParser::LoadEntryTable(bytes);
        if (rows->GetLength() != kRows)
            state.SkipWithError("the table did not load");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

void BM_PlainVectorReader(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The rows are destroyed at the end of each pass, so freeing their vectors is part of the
        // measured time.
        std::vector<PlainItemRow> rows = ReadPlainItemRows(s_File);
        if (rows.size() != static_cast<size_t>(kRows))
            state.SkipWithError("the plain reader did not read the table");
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

BENCHMARK(BM_LoadEntryTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainVectorReader)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    const TableLayout* layout = TableLayouts::Find("EntryTable");
    if (layout == nullptr)
        return 1;
    // A file that the plain reader accepts holds a 4-byte count and 77 bytes per row, here 770,004
    // bytes.
    s_File = TableLayouts::WriteFile(*layout, kRows);
    std::printf("entry table: %d rows, %zu bytes\n", kRows, s_File.size());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("LoadEntryTable / std::vector reader", "BM_LoadEntryTable", "BM_PlainVectorReader", "under 3");
    return 0;
}
