// TableLayouts: the row layouts of the game's table files, written down from the file format
// itself (never from the records that read them, so a reader and this writer cannot share a
// mistake), and files of any layout with values that follow from the row and field position.
//
// A layout is a list of fields in file order separated by spaces: u8, u16, u32, i32 and text
// (a uint16 byte count and UTF-16LE bytes); "u16x4" is four separate u16 fields; "u16[3]" a
// fixed array of three; a group name alone is one group of that name's fields, "Name[20]" a
// fixed array of twenty such groups. Plain C++; the tables are constant after start.
#pragma once

#include "tools/tables/TableFileWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TableLayout
{
    const char* table; // the table's name: "DataTable02", "EntryTable", "TextTable"
    const char* fields;
    bool compressed; // stored as one zlib stream
};

enum class TableFieldKind : uint8_t
{
    UInt8,
    UInt16,
    UInt32,
    Int32,
    Text,
};

// One field of a row as the file holds it: a number (an int32 as its 32 bits) or a text.
struct TableFieldValue
{
    TableFieldKind kind;
    uint32_t number;
    std::u16string text;

    bool operator==(const TableFieldValue&) const = default;
};

namespace TableLayouts
{
// Every known layout, in the order of the tables' parts; Find answers null for another name.
const std::vector<TableLayout>& All();
const TableLayout* Find(std::string_view table);
// The field kinds of one row in file order, arrays and groups spelled out element by element.
// std::invalid_argument for a layout that names an unknown kind or group.
std::vector<TableFieldKind> Fields(const TableLayout& layout);
// The bytes of one row whose texts are empty.
int32_t RowBytes(const TableLayout& layout);
// The values of row `row` (0 based): numbers that fill their width and differ from field to
// field and row to row, texts of a few letters naming the row and field.
std::vector<TableFieldValue> RowValues(const TableLayout& layout, int32_t row);
void WriteRow(TableFileWriter& writer, const std::vector<TableFieldValue>& values);
// A table file of rowCount rows of RowValues, plain (the loaders' input).
std::vector<uint8_t> WriteFile(const TableLayout& layout, int32_t rowCount);
// The file as its asset stores it: WriteFile, compressed when the layout says so.
std::vector<uint8_t> WriteAsset(const TableLayout& layout, int32_t rowCount);
} // namespace TableLayouts
