// The data table loaders against files of the layout writer (every table: field for field,
// exact lengths) and hand-laid bytes (the shared groups, tables of one row size read apart, the
// fixed arrays that are there whatever the counts say), and the table dump run as a child
// process.
#include "game/data/TableFormatError.h"
#include "game/data/TableParser.h"
#include "game/data/records/EventScriptRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/records/QuestRow.h"
#include "game/data/records/ServerRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/StageRow.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/OverflowException.h"
#include "tests/game/data/TableFixtures.h"
#include "tests/support/ShellQuoted.h"
#include "tools/tables/TableFolder.h"
#include "tools/tables/TableLayouts.h"
#include "tools/tables/TableLoaders.h"
#include "tools/tables/TableRecordFields.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using System::ArrayOf;

namespace
{
// How one load ended: with rows, or with one of the three exceptions the tests expect from bad
// bytes.
enum class DataTableOutcome
{
    Rows,
    EndOfStream,
    FormatError,
    Overflow,
};

// Overflow is served by the default label, so an enumerator added later prints as "overflow" until
// it gets a case of its own.
const char* DataTableOutcomeName(DataTableOutcome outcome)
{
    switch (outcome)
    {
    case DataTableOutcome::Rows: return "rows";
    case DataTableOutcome::EndOfStream: return "end of stream";
    case DataTableOutcome::FormatError: return "format error";
    default: return "overflow";
    }
}

// Turns the loader's exceptions, which are thrown as pointers, into a value the tests can compare.
// An exception of another type passes through and fails the running test. On each outcome but
// Rows, rows is null.
DataTableOutcome LoadDataTable(const NamedTableLoader& loader, const std::vector<uint8_t>& bytes, System::Array*& rows)
{
    // Callers pass the same variable to several loads, so the array of an earlier one must not be
    // left in it when this load throws.
    rows = nullptr;
    try
    {
        rows = loader.load(ManagedBytes(bytes));
        return DataTableOutcome::Rows;
    }
    catch (System::IO::EndOfStreamException*)
    {
        return DataTableOutcome::EndOfStream;
    }
    catch (TableFormatError*)
    {
        return DataTableOutcome::FormatError;
    }
    catch (System::OverflowException*)
    {
        return DataTableOutcome::Overflow;
    }
}

// Throws for an unknown name, so the reference it returns is always to a real entry and a misspelt
// table name ends the test with that name in the message.
const NamedTableLoader& LoaderOf(const char* table)
{
    const NamedTableLoader* loader = TableLoaders::Find(table);
    if (loader == nullptr)
        throw std::invalid_argument(std::string("no loader for ") + table);
    return *loader;
}

// The field values of row i as its record holds them, or a single text naming the first field
// no table file can hold.
std::vector<TableFieldValue> DataTableRowValues(System::Array* rows, int32_t i)
{
    // Walks the record in place, from the address of element i, using the element class to find
    // its fields. The index must be below the array's length.
    const std::vector<TableRecordField> fields = TableRecordFields::Walk(
        rows->GetElementAddress(i, rows->GetElementSize()), rows->GetElementClass());
    std::vector<TableFieldValue> values;
    // Relies on values holding just the fields converted before the failure, so that its size is
    // the index of the field that stopped it.
    if (!TableRecordFields::FieldValues(fields, values))
        return {{TableFieldKind::Text, 0, u"not a table field: " + Utf8ToUtf16(fields[values.size()].name)}};
    return values;
}

// Numbers print as the unsigned value that is stored, so an Int32 field of -1 shows up as
// 4294967295 in a failure message.
std::string DescribeValues(const std::vector<TableFieldValue>& values)
{
    std::string out;
    for (const TableFieldValue& value : values)
        out += value.kind == TableFieldKind::Text ? TableRecordFields::Quoted(value.text) + " "
                                                  : std::to_string(value.number) + " ";
    return out;
}

// This and the next helpers build expected fields. The value isn't cut to the field's width, so
// U8(0x105) would never match a byte that was read.
TableFieldValue U8(uint32_t value)
{
    return {TableFieldKind::UInt8, value, {}};
}
TableFieldValue U16(uint32_t value)
{
    return {TableFieldKind::UInt16, value, {}};
}
TableFieldValue U32(uint32_t value)
{
    return {TableFieldKind::UInt32, value, {}};
}
// Keeps the bit pattern: -1 is stored as 0xFFFFFFFF, and INT32_MIN as 0x80000000.
TableFieldValue I32(int32_t value)
{
    return {TableFieldKind::Int32, static_cast<uint32_t>(value), {}};
}
TableFieldValue Text(std::u16string text)
{
    return {TableFieldKind::Text, 0, std::move(text)};
}

// Tells whether cutting the last byte of a file hits a text. The layout must have at least one
// field, since back() of an empty list is undefined.
bool EndsInText(const TableLayout& layout)
{
    return TableLayouts::Fields(layout).back() == TableFieldKind::Text;
}
} // namespace

// Checked in both directions because the loops below skip a loader that has no layout; without
// this test such a table would drop out of them unnoticed.
TEST(TableParserDataTablesTest, EveryTableHasALoaderAndALayout)
{
    for (const NamedTableLoader& loader : TableLoaders::All())
        EXPECT_NE(TableLayouts::Find(loader.table), nullptr) << loader.table;
    for (const TableLayout& layout : TableLayouts::All())
        EXPECT_NE(TableLoaders::Find(layout.table), nullptr) << layout.table;
}

// Two rows rather than one, so that the second is right only if the loader stopped reading the
// first at exactly its last byte.
TEST(TableParserDataTablesTest, TwoWrittenRowsReadBackFieldForField)
{
    for (const NamedTableLoader& loader : TableLoaders::All())
    {
        const TableLayout* layout = TableLayouts::Find(loader.table);
        if (layout == nullptr)
            continue;
        SCOPED_TRACE(loader.table);
        const std::vector<uint8_t> file = TableLayouts::WriteFile(*layout, 2);
        System::Array* rows = nullptr;
        const DataTableOutcome outcome = LoadDataTable(loader, file, rows);
        EXPECT_EQ(outcome, DataTableOutcome::Rows) << DataTableOutcomeName(outcome);
        // Records the failure and goes on with the next table, where an ASSERT would end the test
        // at the first bad one. It also keeps the row reads below off a null or shorter array.
        if (rows == nullptr || rows->GetLength() != 2)
        {
            ADD_FAILURE() << "no two rows";
            continue;
        }
        for (int32_t i = 0; i < 2; ++i)
        {
            const std::vector<TableFieldValue> expected = TableLayouts::RowValues(*layout, i);
            const std::vector<TableFieldValue> read = DataTableRowValues(rows, i);
            EXPECT_EQ(read, expected) << "row " << i << "\nread:    " << DescribeValues(read)
                                      << "\nwritten: " << DescribeValues(expected);
        }
    }
}

TEST(TableParserDataTablesTest, AFileIsItsRowsExactly)
{
    for (const NamedTableLoader& loader : TableLoaders::All())
    {
        const TableLayout* layout = TableLayouts::Find(loader.table);
        if (layout == nullptr)
            continue;
        SCOPED_TRACE(loader.table);
        std::vector<uint8_t> file = TableLayouts::WriteFile(*layout, 2);
        const std::vector<TableFieldKind> kinds = TableLayouts::Fields(*layout);
        // Only a table without texts has a fixed row size. The 4 is the row count in front: two
        // rows of DataTable75, 8 bytes each, make 4 + 16 = 20 bytes.
        if (std::find(kinds.begin(), kinds.end(), TableFieldKind::Text) == kinds.end())
        {
            EXPECT_EQ(file.size(), 4u + 2u * static_cast<size_t>(TableLayouts::RowBytes(*layout)));
        }

        System::Array* rows = nullptr;
        // All announced rows can be read here, so the error can only come from the check that
        // nothing is left over after them.
        std::vector<uint8_t> longer = file;
        longer.push_back(0);
        EXPECT_EQ(LoadDataTable(loader, longer, rows), DataTableOutcome::FormatError);
        EXPECT_EQ(rows, nullptr);

        // When the row ends in a text, the cut takes a byte of its characters while the byte count
        // before them is whole, and the loader is expected to accept the shorter text. A number
        // with a byte missing has no such leeway.
        std::vector<uint8_t> shorter = file;
        shorter.pop_back();
        // A text that is the last field of the last row may end early; any other field may not.
        EXPECT_EQ(LoadDataTable(loader, shorter, rows),
                  EndsInText(*layout) ? DataTableOutcome::Rows : DataTableOutcome::EndOfStream);

        // The count is little-endian, so its first byte turns 2 into 3 and the loader runs out of
        // data at the third row.
        std::vector<uint8_t> moreRows = file;
        moreRows[0] = 3;
        EXPECT_EQ(LoadDataTable(loader, moreRows, rows), DataTableOutcome::EndOfStream);
        // Read as a signed 32-bit number these bytes are -1, which no array can have as its
        // length. The next load, with 0x7F on top, has the largest positive count, 2147483647, and
        // must fail for want of data instead.
        EXPECT_EQ(LoadDataTable(loader, {0xFF, 0xFF, 0xFF, 0xFF}, rows), DataTableOutcome::Overflow);
        // Four bytes never ask for the rows of a large count.
        EXPECT_EQ(LoadDataTable(loader, {0xFF, 0xFF, 0xFF, 0x7F}, rows), DataTableOutcome::EndOfStream);
        // A count of zero gives an array of length 0, not null. This has to be an ASSERT because
        // the next line uses rows.
        ASSERT_EQ(LoadDataTable(loader, {0, 0, 0, 0}, rows), DataTableOutcome::Rows);
        EXPECT_EQ(rows->GetLength(), 0);
    }
}

TEST(TableParserDataTablesTest, StoredFilesInflateToTheTableFile)
{
    // Counted so that a layout that loses its compressed flag fails the test; the loop alone would
    // just skip it.
    int32_t compressed = 0;
    for (const TableLayout& layout : TableLayouts::All())
    {
        if (!layout.compressed)
            continue;
        ++compressed;
        const std::vector<uint8_t> asset = TableLayouts::WriteAsset(layout, 2);
        // Inflates the stored form and compares it with the plain file of the same two rows, so
        // the two writers must agree byte for byte.
        ArrayOf<uint8_t>* inflated = PacketCodec::Decompress(ManagedBytes(asset), 0, static_cast<int32_t>(asset.size()));
        ASSERT_NE(inflated, nullptr) << layout.table;
        const std::vector<uint8_t> file(inflated->Data(), inflated->Data() + inflated->GetLength());
        EXPECT_EQ(file, TableLayouts::WriteFile(layout, 2)) << layout.table;
    }
    // The text table and DataTable01, DataTable13 and DataTable21.
    EXPECT_EQ(compressed, 4);
}

// The round trip can't notice a layout and a loader that are wrong in the same way, but these
// written-out lengths can. Without the four count bytes, 4742 bytes for two rows of DataTable21
// are 2369 a row, and 307 for three rows of DataTable08 are 101 a row.
TEST(TableParserDataTablesTest, FileLengthsOfTheTables)
{
    struct Case
    {
        const char* table;
        int32_t rows;
        size_t bytes;
    };
    const Case cases[] = {
        {"DataTable01", 1, 7572}, {"DataTable08", 3, 307},  {"DataTable21", 2, 4742}, {"DataTable45", 3, 199},
        {"DataTable38", 10, 624}, {"DataTable31", 2, 12},   {"DataTable19", 1, 206},  {"DataTable13", 1, 968},
        {"EntryTable", 2, 158},   {"DataTable75", 1, 12},   {"DataTable79", 1, 12},   {"DataTable50", 1, 29},
        {"DataTable52", 1, 29},   {"DataTable78", 1, 44},   {"DataTable70", 1, 32},   {"DataTable07", 1, 137},
    };
    for (const Case& c : cases)
    {
        const TableLayout* layout = TableLayouts::Find(c.table);
        ASSERT_NE(layout, nullptr) << c.table;
        // The plain file, also for tables whose asset is stored compressed: the loaders called
        // here take inflated bytes.
        const std::vector<uint8_t> file = TableLayouts::WriteFile(*layout, c.rows);
        EXPECT_EQ(file.size(), c.bytes) << c.table;
        System::Array* rows = nullptr;
        EXPECT_EQ(LoadDataTable(LoaderOf(c.table), file, rows), DataTableOutcome::Rows) << c.table;
        if (rows != nullptr)
        {
            EXPECT_EQ(rows->GetLength(), c.rows) << c.table;
        }
    }
}

// Hand-laid rows: the shared groups, tables whose rows have one size but other layouts, texts.
TEST(TableParserDataTablesTest, HandLaidRowsReadInLayoutOrder)
{
    // One hand-written file and what must come of it. The values stay empty for a file that is
    // expected to fail, as they are compared only after a successful load.
    struct Case
    {
        const char* name;
        const char* table;
        std::vector<uint8_t> bytes;
        DataTableOutcome outcome;
        std::vector<TableFieldValue> values; // of the only row
    };
    // Eight bytes read as DataTable75 (uint32, uint16, uint16) and DataTable79 (uint16, uint32,
    // uint16); 25 bytes as DataTable50 and DataTable52.
    const std::vector<uint8_t> eight = {1, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    // The row bytes count up from 1 to 25, so each value read shows the offset it came from. At
    // row offset 6, DataTable50 reads a uint32, 0x0A090807, where DataTable52 reads the single
    // byte 0x07.
    std::vector<uint8_t> twentyFive = {1, 0, 0, 0};
    for (uint8_t i = 1; i <= 25; ++i)
        twentyFive.push_back(i);
    // Each file starts with a row count of 1, and numbers are little-endian: 0x10, 0x27, 0, 0 is
    // 0x2710, or 10000. A text is a uint16 count of bytes, not characters, followed by UTF-16
    // units, so a count of 6 gives the three units of "ABC". In "text past the end" the count is 9
    // with four bytes left; the first text takes those, and the load fails at the second text's
    // count.
    const Case cases[] = {
        {"kind and text id", "DataTable32", {1, 0, 0, 0, 3, 0x10, 0x27, 0, 0}, DataTableOutcome::Rows, {U8(3), U32(10000)}},
        {"uint32 key first", "DataTable75", eight, DataTableOutcome::Rows, {U32(0x04030201), U16(0x0605), U16(0x0807)}},
        {"uint16 key first", "DataTable79", eight, DataTableOutcome::Rows, {U16(0x0201), U32(0x06050403), U16(0x0807)}},
        {"25 bytes as DataTable50", "DataTable50", twentyFive, DataTableOutcome::Rows,
         {U16(0x0201), U32(0x06050403), U32(0x0A090807), U16(0x0C0B), U8(0x0D), U16(0x0F0E), U8(0x10), U16(0x1211),
          U8(0x13), U8(0x14), U8(0x15), U16(0x1716), U16(0x1918)}},
        {"25 bytes as DataTable52", "DataTable52", twentyFive, DataTableOutcome::Rows,
         {U16(0x0201), U32(0x06050403), U8(0x07), U16(0x0908), U16(0x0B0A), U16(0x0D0C), U16(0x0F0E), U16(0x1110),
          U16(0x1312), U8(0x14), U16(0x1615), U8(0x17), U16(0x1918)}},
        // ByteWordEntry[2] between two words and a uint32.
        {"ByteWordEntry", "DataTable35", {1, 0, 0, 0, 1, 0, 2, 0, 3, 4, 0, 5, 6, 0, 7, 0, 0, 0}, DataTableOutcome::Rows,
         {U16(1), U16(2), U8(3), U16(4), U8(5), U16(6), U32(7)}},
        // WordPairEntry[4] after a uint32.
        {"WordPairEntry", "DataTable36",
         {1, 0, 0, 0, 1, 0, 2, 0, 0, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0},
         DataTableOutcome::Rows,
         {U16(1), U32(2), U16(3), U16(4), U16(5), U16(6), U16(7), U16(8), U16(9), U16(10)}},
        // ByteWordWordEntry[3]; the key pair is fields 2 and 3.
        {"ByteWordWordEntry", "DataTable29",
         {1, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 5, 6, 0, 7, 0, 8, 9, 0, 10, 0, 11, 12, 0, 13, 0},
         DataTableOutcome::Rows,
         {U16(1), U16(2), U16(3), U8(4), U8(5), U16(6), U16(7), U8(8), U16(9), U16(10), U8(11), U16(12), U16(13)}},
        // Two single Int32Pair groups of signed values inside DataTable20's 36 bytes.
        {"Int32Pair", "DataTable20",
         {1, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 5, 6, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0x80,
          0xFF, 0xFF, 0xFF, 0x7F, 9, 10, 0, 0, 0, 11, 12},
         DataTableOutcome::Rows,
         {U16(1), U16(2), U16(3), U8(4), U8(5), U8(6), U32(7), I32(-1), I32(2), I32(INT32_MIN), I32(INT32_MAX), U8(9),
          U32(10), U8(11), U8(12)}},
        // Two empty texts: 7 bytes; a 6-byte text and an empty one: 13.
        {"empty texts", "DataTable04", {1, 0, 0, 0, 5, 0, 9, 0, 0, 0, 0}, DataTableOutcome::Rows,
         {U16(5), U8(9), Text(u""), Text(u"")}},
        {"three units", "DataTable04", {1, 0, 0, 0, 5, 0, 9, 6, 0, 0x41, 0, 0x42, 0, 0x43, 0, 0, 0}, DataTableOutcome::Rows,
         {U16(5), U8(9), Text(u"ABC"), Text(u"")}},
        // The first text's count runs past the data: the second text's count is not there.
        {"text past the end", "DataTable04", {1, 0, 0, 0, 5, 0, 9, 9, 0, 0x41, 0, 0x42, 0}, DataTableOutcome::EndOfStream,
         {}},
        {"ends inside a group", "DataTable35", {1, 0, 0, 0, 1, 0, 2, 0, 3, 4, 0, 5}, DataTableOutcome::EndOfStream, {}},
    };
    for (const Case& c : cases)
    {
        System::Array* rows = nullptr;
        const DataTableOutcome outcome = LoadDataTable(LoaderOf(c.table), c.bytes, rows);
        EXPECT_EQ(outcome, c.outcome) << c.name << ": " << DataTableOutcomeName(outcome);
        // Goes on to the values only if rows were both expected and read. A wrong outcome has been
        // reported above, and rows is null after a failed load.
        if (outcome != DataTableOutcome::Rows || c.outcome != DataTableOutcome::Rows)
            continue;
        ASSERT_EQ(rows->GetLength(), 1) << c.name;
        const std::vector<TableFieldValue> read = DataTableRowValues(rows, 0);
        EXPECT_EQ(read, c.values) << c.name << "\nread: " << DescribeValues(read);
    }
}

// The demo's item table: the generated rows unchanged, then one row per hand-made item with its
// id, name text (when it has one), kind, grade, unit size 1 and count cap, every other field 0.
TEST(TableParserDataTablesTest, HandItemsFollowTheGeneratedItemRows)
{
    const TableLayout& layout = *TableLayouts::Find("EntryTable");
    // The second item leaves out its name text, which then has to read back as 0. Its 65535 and
    // 255 are the largest values that fit in two bytes and one byte.
    const std::vector<TableFolder::HandItem> items = {{301, 101, 3, 1, 960301}, {65535, 254, 5, 255}};
    System::Array* rows = nullptr;
    // Three generated rows and two hand-made ones give the five checked next.
    ASSERT_EQ(LoadDataTable(LoaderOf("EntryTable"), TableFolder::ItemTableWith(1, items), rows), DataTableOutcome::Rows);
    ASSERT_EQ(rows->GetLength(), 5);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(DataTableRowValues(rows, i), TableLayouts::RowValues(layout, i)) << "row " << i;
    // The cast isn't checked at run time; it holds because the loader of EntryTable makes ItemRow
    // records. Change the table name and the row type together.
    auto* records = static_cast<System::ArrayOf<ItemRow>*>(rows);
    for (size_t k = 0; k < items.size(); ++k)
    {
        const int32_t i = 3 + static_cast<int32_t>(k);
        const ItemRow& row = records->At(i);
        SCOPED_TRACE("item " + std::to_string(items[k].id));
        EXPECT_EQ(row.id, items[k].id);
        EXPECT_EQ(row.type, items[k].kind);
        EXPECT_EQ(row.grade, items[k].grade);
        EXPECT_EQ(row.value7, 1) << "unit size";
        EXPECT_EQ(row.value8, items[k].countCap);
        EXPECT_EQ(row.nameText, items[k].nameText);
        // Counting the nonzero fields shows that nothing else in the row was filled in: id, kind,
        // grade, unit size and count cap make 5, and a name text makes 6.
        const std::vector<TableFieldValue> read = DataTableRowValues(rows, i);
        EXPECT_EQ(std::count_if(read.begin(), read.end(), [](const TableFieldValue& v) { return v.number != 0; }),
                  items[k].nameText != 0 ? 6 : 5)
            << DescribeValues(read);
    }
}

// The demo's shop goods table: the generated rows unchanged, then the hand-made goods row: id,
// shop kind, tab, slot 1, offered, item, one unit, cost type, the price twice, every other field 0.
TEST(TableParserDataTablesTest, HandGoodsFollowTheGeneratedGoodsRows)
{
    const TableLayout& layout = *TableLayouts::Find("DataTable39");
    System::Array* rows = nullptr;
    // Only six numbers are given. The writer adds slot 1, offered 1, one unit and the second
    // price, so 501, 2, 7, 301, 1, 40 becomes the ten expected values below.
    ASSERT_EQ(LoadDataTable(LoaderOf("DataTable39"), TableFolder::ShopGoodsTableWith(1, {{501, 2, 7, 301, 1, 40}}), rows),
              DataTableOutcome::Rows);
    ASSERT_EQ(rows->GetLength(), 4);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(DataTableRowValues(rows, i), TableLayouts::RowValues(layout, i)) << "row " << i;
    const std::vector<TableFieldValue> read = DataTableRowValues(rows, 3);
    const uint32_t expected[10] = {501, 2, 7, 1, 1, 301, 1, 1, 40, 40};
    // Makes sure there are fields past the tenth; otherwise the check that the rest are 0 would
    // test nothing.
    ASSERT_GT(read.size(), 10u);
    for (size_t n = 0; n < read.size(); ++n)
        EXPECT_EQ(read[n].number, n < 10 ? expected[n] : 0u) << "field " << n << ": " << DescribeValues(read);
}

// A table of exactly the given rows: the loader reads them alone, in order, each row's numbers in
// field order and every field past them 0; a table without a layout gives no bytes.
TEST(TableParserDataTablesTest, ATableOfGivenRowsHoldsThemAlone)
{
    System::Array* rows = nullptr;
    // The second row gives just its first number, so all its other fields must come out as 0.
    const std::vector<std::vector<uint32_t>> given = {{101011, 930045, 0, 1, 6}, {70002}};
    ASSERT_EQ(LoadDataTable(LoaderOf("DataTable23"), TableFolder::TableOfRows("DataTable23", given), rows),
              DataTableOutcome::Rows);
    ASSERT_EQ(rows->GetLength(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        const std::vector<TableFieldValue> read = DataTableRowValues(rows, i);
        ASSERT_GT(read.size(), given[i].size());
        for (size_t n = 0; n < read.size(); ++n)
            EXPECT_EQ(read[n].number, n < given[i].size() ? given[i][n] : 0u) << "row " << i << " field " << n;
    }
    // Ties a position in the given list to a record member: the fifth number of the first row, 6,
    // must arrive in value5.
    EXPECT_EQ(static_cast<System::ArrayOf<StageRow>*>(rows)->At(0).value5, 6) << "the cost column";
    // No bytes at all, which differs from a table without rows: that would still have its four
    // count bytes.
    EXPECT_TRUE(TableFolder::TableOfRows("NoSuchTable", given).empty());
}

TEST(TableParserDataTablesTest, GroupArraysHoldTheirFixedLengthWhateverTheCountsSay)
{
    const TableLayout* layout01 = TableLayouts::Find("DataTable01");
    ASSERT_NE(layout01, nullptr);
    // One count below and one above the real lengths of 20 and 30, so a loader that sized its
    // arrays by the count would fail with either.
    for (uint8_t count : {uint8_t{0}, uint8_t{255}})
    {
        std::vector<uint8_t> file = TableLayouts::WriteFile(*layout01, 1);
        // The 4 skips the row count of the file; 5, 6 and 7 are offsets within the row. The file
        // keeps its length, so a loader that read only as many groups as counted would also lose
        // its place in the row.
        file[4 + 5] = file[4 + 6] = file[4 + 7] = count;
        ArrayOf<EventScriptRow>* rows = TableParser::LoadDataTable01(ManagedBytes(file));
        ASSERT_EQ(rows->GetLength(), 1);
        const EventScriptRow& row = rows->At(0);
        EXPECT_EQ(row.stepCount, count);
        ASSERT_NE(row.steps, nullptr);
        EXPECT_EQ(row.steps->GetLength(), 20);
        ASSERT_NE(row.conditionCalls, nullptr);
        ASSERT_NE(row.actionCalls, nullptr);
        ASSERT_EQ(row.conditionCalls->GetLength(), 30);
        ASSERT_EQ(row.actionCalls->GetLength(), 30);
        // The inner arrays are of fixed length too: each of the 30 calls has 31 values, also when
        // the count says 0.
        for (const EventScriptCallEntry& call : *row.actionCalls)
            EXPECT_EQ(call.values->GetLength(), 31);
        // The two call arrays are arrays of their own.
        EXPECT_NE(static_cast<void*>(row.conditionCalls), static_cast<void*>(row.actionCalls));
    }

    const TableLayout* layout21 = TableLayouts::Find("DataTable21");
    ASSERT_NE(layout21, nullptr);
    std::vector<uint8_t> file = TableLayouts::WriteFile(*layout21, 1);
    // Fields 11 and 13 (the counts at row offsets 21 and 2225) say 0.
    std::fill(file.begin() + 4 + 21, file.begin() + 4 + 25, 0);
    // Each count is four bytes wide and all four are cleared; the offsets are from the start of
    // the row, hence the added 4.
    std::fill(file.begin() + 4 + 2225, file.begin() + 4 + 2229, 0);
    ArrayOf<QuestRow>* quests = TableParser::LoadDataTable21(ManagedBytes(file));
    ASSERT_EQ(quests->GetLength(), 1);
    EXPECT_EQ(quests->At(0).objectiveCount, 0);
    EXPECT_EQ(quests->At(0).rewardCount, 0);
    ASSERT_EQ(quests->At(0).objectives->GetLength(), 20);
    ASSERT_EQ(quests->At(0).rewards->GetLength(), 20);
    for (const QuestObjectiveEntry& objective : *quests->At(0).objectives)
        EXPECT_EQ(objective.steps->GetLength(), 5);

    // The skill table's pairs are five (uint16, uint8) groups at row offset 35.
    std::vector<uint8_t> skill = {1, 0, 0, 0};
    // Zeros up to row offset 35, after the four count bytes, so the pairs pushed next land exactly
    // where the loader looks for them.
    skill.resize(4 + 35, 0);
    // Each group is three bytes, the uint16 low byte first: for i = 3 they are 0x13, 0x01, 0x23,
    // which read back as 0x0113 and 0x23.
    for (uint8_t i = 0; i < 5; ++i)
        skill.insert(skill.end(), {static_cast<uint8_t>(0x10 + i), 0x01, static_cast<uint8_t>(0x20 + i)});
    // The five groups end at row offset 50; zeros fill the row to its full 67 bytes, since a
    // shorter or longer file would be refused.
    skill.resize(4 + 67, 0);
    ArrayOf<SkillRow>* skills = TableParser::LoadDataTable09(ManagedBytes(skill));
    ASSERT_EQ(skills->GetLength(), 1);
    ASSERT_EQ(skills->At(0).pairs->GetLength(), 5);
    for (int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(skills->At(0).pairs->At(i).value1, 0x0110 + i);
        EXPECT_EQ(skills->At(0).pairs->At(i).value2, 0x20 + i);
    }
    EXPECT_EQ(skills->At(0).value22, 0);

    // No rows: an empty array and nothing else.
    ArrayOf<ServerRow>* none = TableParser::LoadDataTable04(ManagedBytes({0, 0, 0, 0}));
    EXPECT_EQ(none->GetLength(), 0);
}

namespace
{
// Finds the tool relative to the folder of the running test program, so the working directory
// doesn't matter. /proc/self/exe exists on Linux only. The path is quoted because it becomes part
// of a shell command.
std::string DataTablesTool()
{
    return ShellQuoted((std::filesystem::read_symlink("/proc/self/exe").parent_path() / NUVRA_TABLES_TOOL_PATH)
                           .lexically_normal()
                           .string());
}

// Returns what the tool writes to standard output. The arguments reach the shell as they stand,
// which lets a caller add 2>/dev/null but also means that a path in them must not need quoting.
// The status is the wait status from pclose, so compare it with 0 only; -1 means that the command
// could not be started.
std::string RunDataTablesTool(const std::string& arguments, int& status)
{
    std::string output;
    FILE* pipe = popen((DataTablesTool() + " " + arguments).c_str(), "r");
    if (pipe == nullptr)
    {
        status = -1;
        return output;
    }
    char buffer[4096];
    // Reads to the end before pclose, so the tool is never left blocked on a full pipe or cut off
    // while writing.
    while (size_t read = std::fread(buffer, 1, sizeof(buffer), pipe))
        output.append(buffer, read);
    status = pclose(pipe);
    return output;
}
} // namespace

TEST(TableParserDataTablesTest, DumpPrintsTheRowsOfAnyTable)
{
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nuvra-data-tables-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string tactics = (folder / "tactics.bytes").string();
    {
        // The inner block closes the stream, and so flushes it, before the tool opens the file.
        std::ofstream out(tactics, std::ios::binary);
        const char bytes[] = {1, 0, 0, 0, 1, 0, 2, 0, 3, 4, 0, 5, 6, 0, 7, 0, 0, 0};
        out.write(bytes, sizeof(bytes));
    }
    int status = 0;
    EXPECT_EQ(RunDataTablesTool("dump DataTable35 " + tactics, status),
              "[0].id=1\n[0].groupId=2\n[0].conditions[0].kind=3\n[0].conditions[0].parameter=4\n"
              "[0].conditions[1].kind=5\n[0].conditions[1].parameter=6\n[0].tacticId=7\n");
    EXPECT_EQ(status, 0);

    // The quest table as its asset stores it (compressed): the dump inflates it first.
    const std::string quests = (folder / "quests.bytes").string();
    RunDataTablesTool("write DataTable21 " + quests + " 2", status);
    ASSERT_EQ(status, 0);
    // 4742 is the plain length of two rows, so another size shows that the tool wrote the
    // compressed form.
    EXPECT_NE(std::filesystem::file_size(quests), 4742u);
    const std::string dump = RunDataTablesTool("dump DataTable21 " + quests, status);
    EXPECT_EQ(status, 0);
    // Looks for the last elements of the fixed arrays in the second row, and then for the absence
    // of a third row. The leading line break ties each match to the start of a line.
    EXPECT_NE(dump.find("\n[1].rewards[19]."), std::string::npos);
    EXPECT_NE(dump.find("\n[1].objectives[19].steps[4]."), std::string::npos);
    EXPECT_EQ(dump.find("\n[2]."), std::string::npos);

    // Texts print quoted.
    const std::string servers = (folder / "servers.bytes").string();
    {
        std::ofstream out(servers, std::ios::binary);
        // The text's four bytes are the letter A and a double quote, which the dump must print
        // with a backslash before it. The last two bytes are the zero count of the empty host.
        const char bytes[] = {1, 0, 0, 0, 5, 0, 9, 4, 0, 0x41, 0, 0x22, 0, 0, 0};
        out.write(bytes, sizeof(bytes));
    }
    EXPECT_EQ(RunDataTablesTool("dump DataTable04 " + servers, status),
              "[0].id=5\n[0].state=9\n[0].name=\"A\\\"\"\n[0].host=\"\"\n");

    // A file one byte short, an unknown table: an error and no rows.
    std::filesystem::resize_file(tactics, 17);
    EXPECT_EQ(RunDataTablesTool("dump DataTable35 " + tactics + " 2>/dev/null", status), "");
    EXPECT_NE(status, 0);
    RunDataTablesTool("dump DataTable11 " + tactics + " 2>/dev/null", status);
    EXPECT_NE(status, 0);
    std::filesystem::remove_all(folder);
}
