// The feature menu table: a file from the table writer read back keeping the first row of each
// id in file order and handed to the rows listener, and the damaged files refused whole (the
// table kept, one error line naming it, the listener not called).
#include "game/data/tables/FeatureMenuTable.h"

#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/data/CountedFileCases.h"
#include "tools/tables/FeatureMenuTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The listener is a lambda without captures, so what it receives is kept in these two globals. The
// fixture resets them, which lets a test compare the number of calls with exact values.
int g_Handed = 0;
System::ArrayOf<FeatureMenuRow>* g_HandedRows = nullptr;

struct FeatureMenuTableFixture
{
    FeatureMenuTableFixture()
    {
        RegisterFeatureMenuTableClasses();
        FeatureMenuTable::DestroyInstance();
        g_Handed = 0;
        g_HandedRows = nullptr;
        // Each successful load is expected to call this once. Both the count and the array are
        // kept, so a test can check how often rows were handed on and which array it was.
        FeatureMenuTable::SetRowsListener([](System::ArrayOf<FeatureMenuRow>* rows) {
            ++g_Handed;
            g_HandedRows = rows;
        });
    }
    // The listener is taken off before the table goes, so later loads in other tests do not count
    // here, and the saved pointer is cleared so that it does not outlive the rows.
    ~FeatureMenuTableFixture()
    {
        FeatureMenuTable::SetRowsListener(nullptr);
        FeatureMenuTable::DestroyInstance();
        g_HandedRows = nullptr;
    }
    FeatureMenuTable* table = FeatureMenuTable::get_Instance();
};

// Every row carries the same minSecondLevel of 7, which lets the read-back check that column
// without a list of expected values.
FeatureMenuRow Row(uint8_t id, uint8_t sortKey, uint16_t featureId, int32_t scriptId)
{
    FeatureMenuRow row{};
    row.id = id;
    row.sortKey = sortKey;
    row.featureId = featureId;
    row.minSecondLevel = 7;
    row.scriptId = scriptId;
    return row;
}
} // namespace

TEST(FeatureMenuTableTest, AFileKeepsTheFirstRowOfEachIdInFileOrderAndHandsThemOn)
{
    FeatureMenuTableFixture fixture;
    // Ids 4 and 2 come twice, and the later rows differ in each other column that is set, so a
    // kept repeat would show. The rows left are 4, 2 and 255, an order that sorting by id would
    // not give.
    const std::vector<uint8_t> file = FeatureMenuTableFile(
        {Row(4, 1, 13073, 900), Row(2, 2, 12032, -1), Row(4, 9, 1000, 901), Row(255, 3, 17000, 902), Row(2, 8, 2000, 903)});
    // The file is a 4-byte count and five rows of 36 bytes, 184 bytes in all. The writer puts down
    // the repeats too; they are dropped when the file is loaded.
    ASSERT_EQ(file.size(), 4u + 5u * 36u);
    ASSERT_TRUE(fixture.table->LoadTable(file.data(), file.size()));
    System::ArrayOf<FeatureMenuRow>* rows = fixture.table->GetRows();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetLength(), 3);
    const int ids[] = {4, 2, 255};
    const int features[] = {13073, 12032, 17000};
    // The -1 checks that scriptId keeps its sign through the file.
    const int scripts[] = {900, -1, 902};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(rows->At(i).id, ids[i]) << i;
        EXPECT_EQ(rows->At(i).featureId, features[i]) << i;
        EXPECT_EQ(rows->At(i).scriptId, scripts[i]) << i;
        EXPECT_EQ(rows->At(i).minSecondLevel, 7) << i;
    }
    EXPECT_EQ(g_Handed, 1);
    // The listener gets the very array the table holds, not a copy, so a change made through one
    // would be seen through the other.
    EXPECT_EQ(g_HandedRows, rows);

    // An empty table is a sound file: no rows, handed on all the same.
    const std::vector<uint8_t> empty = FeatureMenuTableFile({});
    ASSERT_TRUE(fixture.table->LoadTable(empty.data(), empty.size()));
    EXPECT_EQ(fixture.table->GetRows()->GetLength(), 0);
    // The second call comes from the empty file, so a listener has to cope with an array of length
    // 0.
    EXPECT_EQ(g_Handed, 2);
}

TEST(FeatureMenuTableTest, ADamagedFileIsRefusedWholeAndTheTableKept)
{
    FeatureMenuTableFixture fixture;
    const std::vector<uint8_t> good = FeatureMenuTableFile({Row(1, 1, 1000, 0), Row(2, 2, 2000, 0)});
    ASSERT_TRUE(fixture.table->LoadTable(good.data(), good.size()));
    for (const DamagedCountedFile& c : DamagedCountedFiles(good))
    {
        LogCapture log;
        EXPECT_FALSE(fixture.table->LoadTable(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(ErrorLinesNaming(log, "FeatureMenuTable"), 1) << c.what;
        // The length is asserted first, because the next line reads index 1 and must not do so on
        // a shorter array.
        ASSERT_EQ(fixture.table->GetRows()->GetLength(), 2) << c.what;
        EXPECT_EQ(fixture.table->GetRows()->At(1).featureId, 2000) << c.what;
    }
    // The one call belongs to the good load before the loop.
    EXPECT_EQ(g_Handed, 1) << "a refused file is not handed on";
}
