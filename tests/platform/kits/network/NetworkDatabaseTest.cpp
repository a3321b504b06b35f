// The kit's database requests and replies: what is written reads back, and every message cut short
// fails to read instead of reading past its end.
#include "platform/kits/network/NetworkDatabase.h"

#include <gtest/gtest.h>

namespace
{
DatabaseCell Cell(const char* column, uint8_t type, double number, const std::string& bytes)
{
    DatabaseCell cell;
    cell.column = column;
    cell.type = type;
    cell.present = true;
    cell.number = number;
    cell.bytes = bytes;
    return cell;
}

TEST(NetworkDatabaseTest, RequestsAndTablesReadBackAndEveryShortenedMessageFails)
{
    DatabaseUpdateRow update;
    update.version[0] = 2;
    update.table = "nuvra-test";
    update.mode = 1;
    update.hasRow = true;
    update.row = 0x01020304;
    update.cells = {Cell("Port", kCellNumeric, 25000.5, ""), Cell("Game name", kCellText, 0, "Arena"),
                    Cell("IP address", kCellBinary, 0, std::string("10.0.0.1\0\0\0\0\0\0\0\0", 16))};
    DatabaseTable table;
    table.columns = {{"Row ID", kCellNumeric}, {"Name", kCellText}, {"Data", kCellBinary}};
    DatabaseRow row;
    row.row = 7;
    row.cells = {Cell("Row ID", kCellNumeric, 7, ""), Cell("Name", kCellText, 0, "x"), DatabaseCell{}};
    row.cells[2].column = "Data";
    row.cells[2].type = kCellBinary;
    table.rows = {row, row};

    const std::vector<uint8_t> updateBytes = WriteUpdateRow(update);
    const std::vector<uint8_t> tableBytes = WriteTable(table);
    ASSERT_EQ(updateBytes[0], kDatabaseUpdateRow);
    ASSERT_EQ(tableBytes[0], kDatabaseTable);

    DatabaseUpdateRow readUpdate;
    ASSERT_TRUE(ReadUpdateRow(updateBytes.data() + 1, updateBytes.size() - 1, readUpdate));
    EXPECT_EQ(readUpdate.table, "nuvra-test");
    EXPECT_EQ(readUpdate.row, 0x01020304u);
    EXPECT_TRUE(readUpdate.hasRow);
    EXPECT_EQ(readUpdate.cells, update.cells);
    DatabaseTable readTable;
    ASSERT_TRUE(ReadTable(tableBytes.data() + 1, tableBytes.size() - 1, readTable));
    ASSERT_EQ(readTable.rows.size(), 2u);
    EXPECT_EQ(readTable.rows[1].cells, row.cells);

    for (size_t length = 0; length + 1 < updateBytes.size(); ++length)
        EXPECT_FALSE(ReadUpdateRow(updateBytes.data() + 1, length, readUpdate)) << length;
    for (size_t length = 0; length + 1 < tableBytes.size(); ++length)
        EXPECT_FALSE(ReadTable(tableBytes.data() + 1, length, readTable)) << length;

    // A row count far beyond the bytes is refused before anything is reserved.
    std::vector<uint8_t> huge = WriteTable(DatabaseTable{{{"a", kCellNumeric}}, {}});
    huge.resize(huge.size() - 4);
    huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_FALSE(ReadTable(huge.data() + 1, huge.size() - 1, readTable));

    DatabaseQuery query;
    query.table = "t";
    const std::vector<uint8_t> queryBytes = WriteQuery(query);
    DatabaseQuery readQuery;
    ASSERT_TRUE(ReadQuery(queryBytes.data() + 1, queryBytes.size() - 1, readQuery));
    EXPECT_EQ(readQuery.table, "t");
    DatabaseRemoveRow remove;
    remove.table = "t";
    remove.row = 9;
    const std::vector<uint8_t> removeBytes = WriteRemoveRow(remove);
    DatabaseRemoveRow readRemove;
    ASSERT_TRUE(ReadRemoveRow(removeBytes.data() + 1, removeBytes.size() - 1, readRemove));
    EXPECT_EQ(readRemove.row, 9u);
    EXPECT_FALSE(ReadRemoveRow(removeBytes.data() + 1, removeBytes.size() - 2, readRemove));
}
} // namespace
