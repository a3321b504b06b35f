// The item appearance and affinity tables read from their table files (the table writer's count
// and raw rows): each table's rows by key, and the files every loader refuses whole.
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemAppearanceTables.h"

#include "tests/engine/scripting/LogCapture.h"
#include "tools/tables/TableFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Builds a table file from a count and the rows' raw memory. The count is passed apart from the
// rows so that a test can state a wrong one, and extraBytes appends zeros after the last row. Row
// has to be trivially copyable, with the same layout in memory as in the file.
template <class Row>
std::vector<uint8_t> RowsFile(const std::vector<Row>& rows, int32_t count, size_t extraBytes = 0)
{
    TableFileWriter writer(count);
    std::vector<uint8_t> bytes(rows.size() * sizeof(Row));
    // An empty vector's data() may be null, which memcpy does not accept even for zero bytes.
    if (!bytes.empty())
        std::memcpy(bytes.data(), rows.data(), bytes.size());
    bytes.resize(bytes.size() + extraBytes, 0);
    writer.WriteRaw(bytes);
    return writer.GetBytes();
}

// The well-formed case: the count matches the rows.
template <class Row>
std::vector<uint8_t> RowsFile(const std::vector<Row>& rows)
{
    return RowsFile(rows, static_cast<int32_t>(rows.size()));
}

struct FreshTables
{
    FreshTables()
    {
        RegisterItemAppearanceTableClasses();
        RegisterAffinityTableClasses();
        ItemAppearanceTables::DestroyInstance();
        AffinityTables::DestroyInstance();
    }
    // Dropping both singletons keeps the rows of one test out of the next.
    ~FreshTables()
    {
        ItemAppearanceTables::DestroyInstance();
        AffinityTables::DestroyInstance();
    }
    ItemAppearanceTables* looks = ItemAppearanceTables::get_Instance();
    AffinityTables* affinities = AffinityTables::get_Instance();
};
} // namespace

TEST(AppearanceAffinityTablesTest, EachTableReadsTheRowsOfItsFile)
{
    FreshTables tables;
    // Both rows have key 5. The first has a count of 2 and the ids 700 and 701, the second a count
    // of 1 and the id 9.
    const std::vector<uint8_t> looks = RowsFile<ItemAppearanceRow>({{5, 2, 0, {700, 701, 0}}, {5, 1, 0, {9, 0, 0}}});
    ASSERT_TRUE(tables.looks->LoadTable(ItemAppearanceTable::ItemAppearances, looks.data(), looks.size()));
    const std::vector<uint8_t> records = RowsFile<AppearanceRecord>({{700, 0xBEEF}});
    ASSERT_TRUE(tables.looks->LoadTable(ItemAppearanceTable::Appearances, records.data(), records.size()));
    uint16_t look = 0;
    // Index 1 tells the two rows apart: the first gives 701, whereas the second, with its count of
    // 1, would give nothing.
    EXPECT_TRUE(tables.looks->TryGetAppearanceId(5, 1, look));
    EXPECT_EQ(look, 701) << "a repeated key keeps its first row";
    // The row does have a third slot, holding 0, but the count of 2 ends the valid indices at 1.
    EXPECT_FALSE(tables.looks->TryGetAppearanceId(5, 2, look)) << "past the row's count";
    EXPECT_FALSE(tables.looks->TryGetAppearanceId(6, 0, look));
    EXPECT_EQ(tables.looks->GetAppearanceRecord(700).iconNumber, 0xBEEF);
    // The item row names 701 although no record has that key: the tables load independently, and
    // the lookup gives a zeroed record.
    EXPECT_EQ(tables.looks->GetAppearanceRecord(701).iconNumber, 0);

    AffinityRecord affinity{};
    affinity.id = 30;
    affinity.type = AffinityRecord::kGroupType;
    // Filling a slot far into the array makes a shift in the row layout show up in the lookup
    // below.
    affinity.itemIds[7] = 0x00012345;
    const std::vector<uint8_t> affinityFile = RowsFile<AffinityRecord>({affinity});
    ASSERT_TRUE(tables.affinities->LoadTable(AffinityTable::Affinities, affinityFile.data(), affinityFile.size()));
    // Affinity 31 has no row in the file loaded above; the role loads all the same and keeps the
    // id as it stands.
    const std::vector<uint8_t> roles = RowsFile<RoleRecord>({{1201, 0x00FF, {30, 0, 0, 31}}});
    ASSERT_TRUE(tables.affinities->LoadTable(AffinityTable::Roles, roles.data(), roles.size()));
    // A negative value checks that the sign survives the trip through the file.
    const std::vector<uint8_t> keys = RowsFile<ItemGroupKeyRow>({{101, -3}});
    ASSERT_TRUE(tables.affinities->LoadTable(AffinityTable::ItemGroupKeys, keys.data(), keys.size()));
    EXPECT_EQ(tables.affinities->GetAffinityRecord(30).type, AffinityRecord::kGroupType);
    EXPECT_EQ(tables.affinities->GetAffinityRecord(30).itemIds[7], 0x00012345u);
    EXPECT_EQ(tables.affinities->GetRoleRecord(1201).affinityIds[3], 31);
    EXPECT_EQ(tables.affinities->GetRoleRecord(1202).id, 0) << "missing keys give the zeroed row";
    EXPECT_EQ(tables.affinities->GetGroupKey(101), -3);
    EXPECT_EQ(tables.affinities->GetGroupKey(102), 0);

    // An empty file (count 0) empties its table.
    const std::vector<uint8_t> empty = RowsFile<RoleRecord>({});
    // Loading replaces the table's content instead of adding to it: role 1201, found above, is
    // gone afterwards.
    ASSERT_TRUE(tables.affinities->LoadTable(AffinityTable::Roles, empty.data(), empty.size()));
    EXPECT_EQ(tables.affinities->GetRoleRecord(1201).id, 0);
}

TEST(AppearanceAffinityTablesTest, RowsStoredInAnyOrderAreFoundByKey)
{
    FreshTables tables;
    // Keys 999 down to 1 step 2 (even keys missing), then key 501 again, which loses to the first.
    std::vector<AppearanceRecord> rows;
    // The upper bound ends the loop. After key 1 the subtraction wraps to 65535, which is above
    // 999, so the loop stops after 500 rows.
    for (uint16_t key = 999; key >= 1 && key <= 999; key = static_cast<uint16_t>(key - 2))
        rows.push_back({key, static_cast<uint16_t>(key + 1)});
    rows.push_back({501, 7});
    // Hands the rows over directly, without going through a file.
    tables.looks->StoreAppearances(rows.data(), static_cast<int32_t>(rows.size()));
    // Runs one key past each end of the stored range. Key 500 gives 0 and key 501 gives 502; had
    // the repeated row won, 501 would give 7.
    for (uint16_t key = 0; key <= 1000; ++key)
        ASSERT_EQ(tables.looks->GetAppearanceRecord(key).iconNumber, key % 2 == 1 ? key + 1 : 0) << key;
    // The smallest and largest 16-bit keys, stored in descending order. Key 1 gave 2 before this
    // call and gives 0 after it, so the earlier rows are gone.
    const AppearanceRecord edges[] = {{65535, 1}, {0, 2}};
    tables.looks->StoreAppearances(edges, 2);
    EXPECT_EQ(tables.looks->GetAppearanceRecord(65535).iconNumber, 1);
    EXPECT_EQ(tables.looks->GetAppearanceRecord(0).iconNumber, 2);
    EXPECT_EQ(tables.looks->GetAppearanceRecord(1).iconNumber, 0);
}

TEST(AppearanceAffinityTablesTest, DamagedFilesAreRefusedWholeAndTheTableStaysAsItWas)
{
    FreshTables tables;
    // Valid rows are loaded into both tables first, so that the end of the test can show that the
    // refused files left them alone.
    const std::vector<uint8_t> good = RowsFile<ItemAppearanceRow>({{5, 1, 0, {700, 0, 0}}});
    ASSERT_TRUE(tables.looks->LoadTable(ItemAppearanceTable::ItemAppearances, good.data(), good.size()));
    const std::vector<AffinityRecord> oneAffinity(1, AffinityRecord{40, 2, 0, {7}});
    const std::vector<uint8_t> goodAffinity = RowsFile(oneAffinity);
    ASSERT_TRUE(tables.affinities->LoadTable(AffinityTable::Affinities, goodAffinity.data(), goodAffinity.size()));

    const std::vector<ItemAppearanceRow> two = {{5, 3, 0, {1, 2, 3}}, {6, 1, 0, {4, 0, 0}}};
    // The count still says 2, but the second row lacks its last byte.
    std::vector<uint8_t> shortRow = RowsFile(two);
    shortRow.pop_back();
    struct Case
    {
        const char* what;
        bool isAffinity;
        std::vector<uint8_t> bytes;
    };
    // The count has to fit the size exactly, so one too high, one too low and a single spare byte
    // are all refused. "three bytes" is too short even for an int32_t count. "four appearances"
    // has the right size but claims 4 ids where a row holds 3. 0x7FFFFFFF rows exceed 32 bits once
    // multiplied by the row size. The last case has two rows less one byte.
    const std::vector<Case> cases = {
        {"no bytes", false, {}},
        {"three bytes", false, {1, 0, 0}},
        {"negative count", false, RowsFile<ItemAppearanceRow>({}, -1)},
        {"count above the rows", false, RowsFile(two, 3)},
        {"count below the rows", false, RowsFile(two, 1)},
        {"short last row", false, shortRow},
        {"trailing bytes", false, RowsFile(two, 2, 1)},
        {"four appearances", false, RowsFile<ItemAppearanceRow>({{6, 4, 0, {1, 2, 3}}})},
        {"a huge count", true, RowsFile(oneAffinity, 0x7FFFFFFF)},
        {"affinity row short", true, RowsFile(oneAffinity, 2, sizeof(AffinityRecord) - 1)},
    };
    for (const Case& c : cases)
    {
        // Created anew for each case, so the count below covers the messages of one load only.
        LogCapture log;
        const char* name = c.isAffinity ? "AffinityTable" : "ItemAppearanceTable";
        const bool loaded = c.isAffinity
                                ? tables.affinities->LoadTable(AffinityTable::Affinities, c.bytes.data(), c.bytes.size())
                                : tables.looks->LoadTable(ItemAppearanceTable::ItemAppearances, c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(loaded) << c.what;
        int32_t lines = 0;
        // rfind with position 0 matches only at the start, so just the error messages that begin
        // with the table's name are counted. Exactly one is expected for each refused file.
        for (const CapturedMessage& message : log.Messages())
            lines += (message.mode & kLogError) != 0 && message.text.rfind(name, 0) == 0 ? 1 : 0;
        EXPECT_EQ(lines, 1) << c.what;
    }
    // Key 5 also occurs in refused files with other ids, so 700 shows that the first load's row is
    // still in place.
    uint16_t look = 0;
    EXPECT_TRUE(tables.looks->TryGetAppearanceId(5, 0, look));
    EXPECT_EQ(look, 700);
    EXPECT_FALSE(tables.looks->TryGetAppearanceId(6, 0, look)) << "no row of a refused file was kept";
    EXPECT_EQ(tables.affinities->GetAffinityRecord(40).itemIds[0], 7u);
}
