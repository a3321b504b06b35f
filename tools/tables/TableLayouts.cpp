#include "tools/tables/TableLayouts.h"

#include <stdexcept>
#include <string>

namespace
{
struct GroupLayout
{
    const char* name;
    const char* fields;
};

// Groups of fields that rows nest; the first five are shared by tables of several parts.
const GroupLayout kGroups[] = {
    {"ByteWordWordEntry", "u8 u16 u16"},
    {"ByteWordEntry", "u8 u16"},
    {"Int32Pair", "i32 i32"},
    {"WordPairEntry", "u16 u16"},
    {"WordByteEntry", "u16 u8"},
    {"DataTable01EntryA", "u8x6"},
    {"DataTable01EntryB", "i32[31]"},
    {"DataTable03Entry", "i32x3"},
    {"DataTable07Entry", "u16x5"},
    {"DataTable10Entry", "u8 u16x5"},
    {"DataTable12Entry", "u16 u32"},
    {"DataTable13Entry", "u8x4 u32[7]"},
    {"DataTable15Entry", "Int32Pair u16x6"},
    {"DataTable17Entry", "u16 u16 u32x5 u16"},
    {"DataTable21EntryA", "u32 i32x3 i32 DataTable21EntryB[5]"},
    {"DataTable21EntryB", "u32 u16 i32 i32 u8 u16 u8"},
    {"DataTable21EntryC", "u16 u32 u8"},
    {"DataTable25Entry", "u16 u8 u32"},
    // Groups of the tables with text fields, group arrays and reference lists.
    {"WordThreeByteEntry", "u16 u8 u8 u8"},
    {"DataTable43Entry", "u16 u16 i32x7 u8x5 i32[10]"},
    {"DataTable44Entry", "u8 u8 u32 u32 u32 u16"},
    {"DataTable54Entry", "u32 u32 u16 u16"},
    {"BytePairEntry", "u8 u8"},
    {"WordTwoByteEntry", "u16 u8 u8"},
    {"FourByteEntry", "u8 u8 u8 u8"},
    {"DataTable64Entry", "u8 u8 u8 u8 u16 u16"},
    {"DataTable65Entry", "u8 u16 u8 u16"},
    {"DataTable71Entry", "ByteWordEntry[2] u16 u8"},
    {"DataTable48Item", "text u16 u8 i32x4"},
    {"DataTable48Entry1", "u32 DataTable48Item"},
    {"DataTable48Entry2", "text u8 DataTable48Item"},
    {"DataTable48Entry3", "text u8 DataTable48Item"},
    {"DataTable48Entry4", "text DataTable48Item"},
    {"DataTable48Entry5", "text DataTable48Item"},
    {"DataTable48Entry6", "u32 text u8 DataTable48Item"},
};

const GroupLayout* FindGroup(std::string_view name)
{
    for (const GroupLayout& group : kGroups)
    {
        if (name == group.name)
            return &group;
    }
    return nullptr;
}

bool ScalarKind(std::string_view token, TableFieldKind& kind)
{
    static const std::pair<std::string_view, TableFieldKind> kinds[] = {
        {"u8", TableFieldKind::UInt8},
        {"u16", TableFieldKind::UInt16},
        {"u32", TableFieldKind::UInt32},
        {"i32", TableFieldKind::Int32},
        {"text", TableFieldKind::Text},
    };
    for (const auto& [name, value] : kinds)
    {
        if (token == name)
        {
            kind = value;
            return true;
        }
    }
    return false;
}

void AppendFields(std::string_view fields, std::vector<TableFieldKind>& out, int depth);

// One token: a kind or group, alone, repeated ("x4") or as a fixed array ("[4]"): either way
// its fields follow one after the other in the file.
void AppendToken(std::string_view token, std::vector<TableFieldKind>& out, int depth)
{
    int32_t count = 1;
    std::string_view name = token;
    if (const size_t open = token.find('['); open != std::string_view::npos && token.back() == ']')
    {
        name = token.substr(0, open);
        count = std::stoi(std::string(token.substr(open + 1, token.size() - open - 2)));
    }
    else if (const size_t times = token.rfind('x');
             times != std::string_view::npos && times + 1 < token.size() && token[times + 1] >= '0' &&
             token[times + 1] <= '9')
    {
        name = token.substr(0, times);
        count = std::stoi(std::string(token.substr(times + 1)));
    }
    TableFieldKind kind;
    if (ScalarKind(name, kind))
    {
        out.insert(out.end(), static_cast<size_t>(count), kind);
        return;
    }
    const GroupLayout* group = FindGroup(name);
    if (group == nullptr || depth > 8)
        throw std::invalid_argument("unknown field kind or group: " + std::string(token));
    for (int32_t i = 0; i < count; ++i)
        AppendFields(group->fields, out, depth + 1);
}

void AppendFields(std::string_view fields, std::vector<TableFieldKind>& out, int depth)
{
    size_t start = 0;
    while (start < fields.size())
    {
        size_t end = fields.find(' ', start);
        if (end == std::string_view::npos)
            end = fields.size();
        if (end > start)
            AppendToken(fields.substr(start, end - start), out, depth);
        start = end + 1;
    }
}

int32_t KindBytes(TableFieldKind kind)
{
    switch (kind)
    {
    case TableFieldKind::UInt8: return 1;
    case TableFieldKind::UInt16: return 2;
    case TableFieldKind::Text: return 2;
    default: return 4;
    }
}
} // namespace

const std::vector<TableLayout>& TableLayouts::All()
{
    static const std::vector<TableLayout> layouts = {
    {"TextTable", "u32 text", true},
    // Rows of single fields.
    {"DataTable02", "u16 u8x4 u16", false},
    {"DataTable04", "u16 u8 text text", false},
    {"DataTable06", "u32 u16x2 u8 u32 u8x3 u16x2 u8", false},
    {"DataTable14", "u16 u32x2 u16x3 u8 i32x2 u8 u16 i32x3 u8x2", false},
    {"DataTable16", "u16 u8x2 u16 u8x6 u16x5 u8x2", false},
    {"DataTable18", "u16 u8 u16 i32x2 u16 i32x2 u32 u8 u16", false},
    {"DataTable22", "u32 u8x3 u32 u8", false},
    {"DataTable23", "u32 u32 u8x3 u16x5 u8x3 u16x3 u32 u16 u32 u8", false},
    {"DataTable24", "u32 u16x6", false},
    {"DataTable26", "u16 u32 u8x19", false},
    {"DataTable27", "u16 u32x2 u16 u32x2 u16x3 u8x2 u16x11 u8", false},
    {"DataTable28", "u16 u32x7", false},
    {"DataTable30", "u16 u8 u16 u8 u16x2 u8x3 u16 u32x2 u16", false},
    {"DataTable31", "u8 u8 u16", false},
    {"DataTable32", "u8 u32", false},
    {"DataTable33", "u16 u8 u16", false},
    // Rows with fixed arrays and groups; three of them stored compressed.
    {"DataTable01", "i32 u8 u8 u8 u8 DataTable01EntryA[20] DataTable01EntryB[30] DataTable01EntryB[30]", true},
    {"DataTable03", "u16 u32 u16 u8 DataTable03Entry[3] u8x2", false},
    {"DataTable05", "u16 u32 u8x3 u16x2 u8 u32[4] u16x5", false},
    {"DataTable07", "u16 u16 u8x4 u32 u32 u8 u8 u8 u16[3] u16x2 u8 DataTable07Entry DataTable07Entry u16 u8 u16 u16[2] u16[3] u8 u16[3] u8 u16[3] u8 u32 u16[6] u32 DataTable07Entry u16 u8 i32[4] u16x2", false},
    {"DataTable08", "u8 u8[100]", false},
    {"DataTable09", "u16 u32x4 u8x10 u16 u8 u16 u8x2 WordByteEntry[5] u8x2 u16 u32[2] u16 u8 u16", false},
    {"DataTable10", "u16 DataTable10Entry[4]", false},
    {"EntryTable", "u16 u32 u32 u8x2 u16 u8x2 ByteWordWordEntry[2] ByteWordEntry[4] ByteWordEntry u16 u16 u32[3] u16x2 u32 u16 u32 u32 u16", false},
    {"DataTable12", "u16 u8 DataTable12Entry[20]", false},
    {"DataTable13", "u32 DataTable13Entry[30]", true},
    {"DataTable15", "u16 u8 u16 u8x3 i32 u16 Int32Pair Int32Pair u16 u8x3 u16 u32x2 u16 u8 u32 u16 u8 DataTable15Entry[10] u16", false},
    {"DataTable17", "u16 u8x2 u32 u8x4 u16 u32x2 u8 u16 u32 DataTable17Entry[9]", false},
    {"DataTable19", "u16 u16[100]", false},
    {"DataTable20", "u16 u16 u16 u8x3 u32 Int32Pair Int32Pair u8 u32 u8x2", false},
    {"DataTable21", "u16 i32x2 u8 u16 u8x2 u16x3 i32 DataTable21EntryA[20] i32 DataTable21EntryC[20]", true},
    {"DataTable25", "u16 u16 u8x3 u16x3 u8 u16 u8 u16x2 DataTable25Entry[10]", false},
    {"DataTable29", "u16 u16 u16 u8 ByteWordWordEntry[3]", false},
    {"DataTable34", "u32 u32 u16 u8[8]", false},
    {"DataTable35", "u16 u16 ByteWordEntry[2] u32", false},
    {"DataTable36", "u16 u32 WordPairEntry[4]", false},
    {"DataTable37", "u16 u16 WordPairEntry[10]", false},
    {"DataTable38", "u16 ByteWordWordEntry[12]", false},
    // Later rows of integer fields and fixed integer arrays.
    {"DataTable42", "u16 u8 u16 u8 u16x3 u8 u32x5 u8 u8", false},
    {"DataTable45", "u32 u16 u8 u8 u32x3 u16 u16 i32 i32 u16x5 u8 u16 u8x3 u16 u16 u16 u32 u16 u32 u8", false},
    {"DataTable46", "u16 u8 u16 u8x3 u16 u16 u8 u16 u8 u16 u8 u16 u8 u8", false},
    {"DataTable50", "u16 u32 u32 u16 u8 u16 u8 u16 u8x3 u16 u16", false},
    {"DataTable52", "u16 u32 u8 u16[6] u8 u16 u8 u16", false},
    {"DataTable53", "u16 u16 u8x3 u16[2] u8 u8 u16 u32[10] u8", false},
    {"DataTable55", "u16 u8 u16 u16 u8x3 u32[5] u16 u8 u16 u8 u32x4", false},
    {"DataTable56", "u16 u16 u8 u8 u16 u8 u16 u8 u8", false},
    {"DataTable61", "u16 u8 u8 u16 u32x3 u16x3", false},
    {"DataTable63", "u16 u8 u32 u32 u8 u16 u32 u32 u16 u16", false},
    {"DataTable66", "u16 u32 u8 u32 u32 u8", false},
    {"DataTable75", "u32 u16 u16", false},
    {"DataTable77", "u8 u8 u32 u8 u16 u16 u8 u16 u16 u32 u32 u8 u32", false},
    {"DataTable78", "u8 u16 u16 u32 u16 u8 u16x3 u8 u32[4] u8[2] u16 u8", false},
    {"DataTable79", "u16 u32 u16", false},
    {"DataTable68", "u16 u16 u8 u32 u16 u16 u32 u16 u16 u8x3 u16 u8 u8 u16 u16", false},
    {"DataTable69", "u8 u32 u16 u8 u8 u8 u8 u16 u16 u8 u8", false},
    {"DataTable70", "u16 u8 u8 u8 u16 u8 u16 u16[9]", false},
    // Tables with text fields.
    {"DataTable40", "u16 textx5", false},
    {"DataTable41", "u16 text u8", false},
    {"DataTable48", "u8 u8 u16 u32 u8 DataTable48Entry1[20] DataTable48Entry2[30] DataTable48Entry3[8] DataTable48Entry4[5] DataTable48Entry5[1] DataTable48Entry6[5]", false},
    {"DataTable62", "u16 WordPairEntry u8 u8 u32 i32 i32 u8 i32x14 u16 u8 textx10", false},
    // Rows of fixed group arrays.
    {"DataTable39", "u16 u8 u16 u8 u8 u16 u8 u16 i32 i32 u8x3 u16 u16 u8 u16 u8 u32 u8 WordThreeByteEntry[2]", false},
    {"DataTable43", "u16 u16 i32 DataTable43Entry[30]", false},
    {"DataTable44", "u8 WordByteEntry[2] DataTable44Entry[5] u8 u8 u16 u8", false},
    {"DataTable51", "u16 u8 u8 u8 u16 u16 WordPairEntry[4] u16 u32 u8 u32 u8 u16 u16 u8 u16", false},
    {"DataTable54", "u16 DataTable54Entry[31]", false},
    // Rows of small groups, single or in fixed arrays.
    {"DataTable47", "u16 u16 u8x3 u32 u16 Int32Pair Int32Pair u16 u8 u32 u32 u16 u8x5", false},
    {"DataTable57", "u8 u16 BytePairEntry[3] u16", false},
    {"DataTable58", "u16 u8 u8 i32 u8 u16 u8 BytePairEntry[4]", false},
    {"DataTable59", "u8 u16 WordTwoByteEntry WordTwoByteEntry u8 u8[3] FourByteEntry[4]", false},
    {"DataTable60", "u16 u8 Int32Pair u16 u16 u8 u16 u8 u32 u32", false},
    {"DataTable64", "u8 u32 u32 u8 DataTable64Entry[4]", false},
    {"DataTable65", "u16 u32 u16[5] DataTable65Entry[4]", false},
    {"DataTable67", "u16 u32x3 u8 BytePairEntry[3] u8", false},
    // Rows of reference lists: byte-first and word-first three-byte groups.
    {"DataTable49", "u8 u8 u8 u32 ByteWordEntry[3] WordByteEntry[4] u8", false},
    {"DataTable71", "u8 u8 u16 u8 u16 u8 DataTable71Entry[4]", false},
    {"DataTable72", "u8 u8 u32 u32 u16 u16[5] u8 ByteWordEntry[4]", false},
    {"DataTable73", "u16 ByteWordEntry[3]", false},
    {"DataTable74", "u8 u16 WordByteEntry[4]", false},
    {"DataTable76", "u8 u32 u8 ByteWordEntry[2] u8 u16", false},
    };
    return layouts;
}

const TableLayout* TableLayouts::Find(std::string_view table)
{
    for (const TableLayout& layout : All())
    {
        if (table == layout.table)
            return &layout;
    }
    return nullptr;
}

std::vector<TableFieldKind> TableLayouts::Fields(const TableLayout& layout)
{
    std::vector<TableFieldKind> kinds;
    AppendFields(layout.fields, kinds, 0);
    return kinds;
}

int32_t TableLayouts::RowBytes(const TableLayout& layout)
{
    int32_t bytes = 0;
    for (TableFieldKind kind : Fields(layout))
        bytes += KindBytes(kind);
    return bytes;
}

std::vector<TableFieldValue> TableLayouts::RowValues(const TableLayout& layout, int32_t row)
{
    std::vector<TableFieldValue> values;
    uint32_t field = 0;
    for (TableFieldKind kind : Fields(layout))
    {
        ++field;
        TableFieldValue value{kind, 0, {}};
        if (kind == TableFieldKind::Text)
        {
            const std::string letters = "r" + std::to_string(row) + "f" + std::to_string(field);
            value.text.assign(letters.begin(), letters.end());
            value.text += u'\u00E9';
        }
        else
        {
            uint32_t mixed = static_cast<uint32_t>(row + 1) * 0x9E3779B1u ^ field * 0x85EBCA77u;
            mixed ^= mixed >> 15;
            mixed *= 0x2C1B3C6Du;
            mixed ^= mixed >> 12;
            value.number = kind == TableFieldKind::UInt8 ? mixed & 0xFFu
                           : kind == TableFieldKind::UInt16 ? mixed & 0xFFFFu
                                                            : mixed;
        }
        values.push_back(std::move(value));
    }
    return values;
}

void TableLayouts::WriteRow(TableFileWriter& writer, const std::vector<TableFieldValue>& values)
{
    for (const TableFieldValue& value : values)
    {
        switch (value.kind)
        {
        case TableFieldKind::UInt8: writer.WriteUInt8(static_cast<uint8_t>(value.number)); break;
        case TableFieldKind::UInt16: writer.WriteUInt16(static_cast<uint16_t>(value.number)); break;
        case TableFieldKind::UInt32:
        case TableFieldKind::Int32: writer.WriteUInt32(value.number); break;
        case TableFieldKind::Text: writer.WriteText(value.text); break;
        }
    }
}

std::vector<uint8_t> TableLayouts::WriteFile(const TableLayout& layout, int32_t rowCount)
{
    TableFileWriter writer(rowCount);
    for (int32_t row = 0; row < rowCount; ++row)
        WriteRow(writer, RowValues(layout, row));
    return writer.GetBytes();
}

std::vector<uint8_t> TableLayouts::WriteAsset(const TableLayout& layout, int32_t rowCount)
{
    std::vector<uint8_t> bytes = WriteFile(layout, rowCount);
    return layout.compressed ? TableFileWriter::Compress(bytes) : bytes;
}
