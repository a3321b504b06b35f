// The networking kit's lightweight database requests and replies: a table server keeps named tables
// of rows of typed cells; clients update or remove their rows and query whole tables. Every request
// and reply is an ordinary message whose first byte is its identifier.
//
// Layout (numbers big-endian; a text is a u16 byte count then the bytes):
//   81 update row   version 3 bytes, table text, password text, mode u8, has row u8, row u32,
//                   cell count u8, then the cells
//   82 query table  version 3 bytes, table text, password text, then three zero u8 counts (column
//                   subset, filters, row identifiers)
//   83 remove row   table text, password text, row u32
//   78 table        column count u16, each a name text and a type u8; row count u32, each a row u32
//                   and for every column a present u8 followed, when 1, by the value
// A cell is its column name text (at most 64 bytes), its type u8 and its value: numeric a double
// (8 bytes), text a text, binary a u32 byte count and the bytes.
//
// Reading is outside data: every count is bounded by the bytes left before anything is reserved,
// and a read past the end fails the whole decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum DatabaseMessageID : uint8_t
{
    kDatabaseTable = 78,
    kDatabaseUnknownTable = 79,
    kDatabaseBadPassword = 80,
    kDatabaseUpdateRow = 81,
    kDatabaseQueryTable = 82,
    kDatabaseRemoveRow = 83,
};

enum DatabaseCellType : uint8_t
{
    kCellNumeric = 0,
    kCellText = 1,
    kCellBinary = 2,
};

struct DatabaseCell
{
    static constexpr size_t kMaxColumnName = 64;
    std::string column;
    uint8_t type = kCellNumeric;
    bool present = false;
    double number = 0.0;
    std::string bytes; // text or binary

    friend bool operator==(const DatabaseCell&, const DatabaseCell&) = default;
};

struct DatabaseUpdateRow
{
    uint8_t version[3] = {0, 0, 0};
    std::string table;
    std::string password;
    uint8_t mode = 0;
    bool hasRow = false;
    uint32_t row = 0;
    std::vector<DatabaseCell> cells;
};

struct DatabaseQuery
{
    uint8_t version[3] = {0, 0, 0};
    std::string table;
    std::string password;
};

struct DatabaseRemoveRow
{
    std::string table;
    std::string password;
    uint32_t row = 0;
};

struct DatabaseColumn
{
    std::string name;
    uint8_t type = kCellNumeric;
};

struct DatabaseRow
{
    uint32_t row = 0;
    std::vector<DatabaseCell> cells; // one a column, in column order
};

struct DatabaseTable
{
    std::vector<DatabaseColumn> columns;
    std::vector<DatabaseRow> rows;
};

// Each writer returns the whole message, its identifier first.
std::vector<uint8_t> WriteUpdateRow(const DatabaseUpdateRow& request);
std::vector<uint8_t> WriteQuery(const DatabaseQuery& request);
std::vector<uint8_t> WriteRemoveRow(const DatabaseRemoveRow& request);
std::vector<uint8_t> WriteTable(const DatabaseTable& table);

// Each reader takes the bytes after the identifier; false when they do not parse.
bool ReadUpdateRow(const uint8_t* bytes, size_t length, DatabaseUpdateRow& request);
bool ReadQuery(const uint8_t* bytes, size_t length, DatabaseQuery& request);
bool ReadRemoveRow(const uint8_t* bytes, size_t length, DatabaseRemoveRow& request);
bool ReadTable(const uint8_t* bytes, size_t length, DatabaseTable& table);
