// The lineup tables stored by code: a repeated key keeps its first row, a missing key gives the
// zeroed row, a null or empty store empties the table; their table files from the table writer,
// and the files each loader refuses.
#include "game/data/tables/LineupTables.h"

#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/data/CountedFileCases.h"
#include "tools/tables/LineupTableFiles.h"
#include "tools/tables/TableFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(LineupTablesTest, FirstRowOfAKeyWinsAndMissingKeysAreZero)
{
    RegisterLineupTableClasses();
    // Any instance left by an earlier test is dropped first, so the bond look-up below sees a
    // table that nothing was stored in.
    LineupTables::DestroyInstance();
    LineupTables* tables = LineupTables::get_Instance();
    UpgradeLevelRow levels[3] = {};
    levels[0].level = 4;
    levels[0].firstCosts[0] = 40;
    // The repeat of level 4 has a different cost, 99 against 40, so the result tells which of the
    // two rows was kept.
    levels[1].level = 4;
    levels[1].firstCosts[0] = 99;
    levels[2].level = 0;
    levels[2].firstCosts[0] = 7;
    tables->StoreUpgradeLevels(levels, 3);
    EXPECT_EQ(tables->GetUpgradeLevel(4).firstCosts[0], 40u);
    EXPECT_EQ(tables->GetUpgradeLevel(0).firstCosts[0], 7u) << "key 0 is a key like any other";
    EXPECT_EQ(tables->GetUpgradeLevel(5).firstCosts[0], 0u);
    EXPECT_EQ(tables->GetBond(1).conditionKind, 0) << "never stored";
    // The null rows decide the outcome and the count of 3 is not acted on: the table becomes empty
    // and level 4 gives zeros.
    tables->StoreUpgradeLevels(nullptr, 3);
    EXPECT_EQ(tables->GetUpgradeLevel(4).firstCosts[0], 0u);
    // The rows are real this time but the count is 0. The table is already empty here, so a store
    // that read rows despite the count would bring level 4 back.
    tables->StoreUpgradeLevels(levels, 0);
    EXPECT_EQ(tables->GetUpgradeLevel(4).level, 0);
    LineupTables::DestroyInstance();
}

namespace
{
struct LoadedTables
{
    LoadedTables()
    {
        RegisterLineupTableClasses();
        LineupTables::DestroyInstance();
    }
    // Rows loaded during one test are dropped here with the shared instance, so they are not there
    // for the next test.
    ~LoadedTables() { LineupTables::DestroyInstance(); }
    LineupTables* tables = LineupTables::get_Instance();

    bool Load(LineupTable table, const std::vector<uint8_t>& bytes)
    {
        return tables->LoadTable(table, bytes.data(), bytes.size());
    }
};

} // namespace

TEST(LineupTablesTest, EachTableReadsTheRowsTheWriterPutDown)
{
    LoadedTables loaded;
    BondRecord bond{};
    bond.id = 300;
    bond.conditionKind = 7;
    // Many of the values sit at high indexes, such as parameter 7, tail byte 15 and level value
    // 15, so a column read from the wrong offset would show.
    bond.parameters[7] = 0xBEEF;
    // The four bytes all differ, so a mix-up of byte order between writer and loader would change
    // the value.
    bond.nameTextId = 0x01020304;
    bond.tail[15] = 9;
    // The first number, 3, is the key. MatchValue is expected to be 0x11, which is the upper half
    // of 0x00110002, and not the 2 in its lower half.
    AssistEffectRecord effect{3, 2, 0, 0x00110002, {}};
    HeroProfileRow profile{};
    profile.templateId = 1201;
    profile.bondIds[7] = 5;
    profile.levelValues[15] = 777;
    profile.cardIconId = 52001;
    profile.frameByte = 4;
    profile.gradeValue = 0x01020304;
    BondGateRow gate{};
    // A gate row is found by its first byte, so this 6 is what GetBondGate(6) looks for.
    gate.bytes[0] = 6;
    gate.bytes[31] = 1;
    BondNamedRow named{};
    named.key = 4;
    named.nameTextId = 91000;
    UpgradeLevelRow level{};
    level.level = 12;
    level.materialCounts[1] = 3;
    level.secondCosts[4] = 123456;
    // A zeroed row goes in front of bond 300, so the loader must step by the right row size to
    // reach it.
    ASSERT_TRUE(loaded.Load(LineupTable::Bonds, LineupTableFile(std::vector<BondRecord>{BondRecord{}, bond})));
    ASSERT_TRUE(loaded.Load(LineupTable::AssistEffects, LineupTableFile(std::vector<AssistEffectRecord>{effect})));
    ASSERT_TRUE(loaded.Load(LineupTable::HeroProfiles, LineupTableFile(std::vector<HeroProfileRow>{profile})));
    ASSERT_TRUE(loaded.Load(LineupTable::BondGates, LineupTableFile(std::vector<BondGateRow>{gate})));
    ASSERT_TRUE(loaded.Load(LineupTable::BondNamedRows, LineupTableFile(std::vector<BondNamedRow>{named})));
    ASSERT_TRUE(loaded.Load(LineupTable::UpgradeLevels, LineupTableFile(std::vector<UpgradeLevelRow>{level})));
    const BondRecord readBond = loaded.tables->GetBond(300);
    // The whole record is compared byte by byte, which also covers the fields that no other check
    // here names.
    EXPECT_EQ(std::memcmp(&readBond, &bond, sizeof(bond)), 0);
    EXPECT_EQ(loaded.tables->GetAssistEffect(3).MatchValue(), 0x11);
    EXPECT_EQ(loaded.tables->GetHeroProfile(1201).levelValues[15], 777);
    EXPECT_EQ(loaded.tables->GetHeroProfile(1201).cardIconId, 52001);
    EXPECT_EQ(loaded.tables->GetHeroProfile(1201).frameByte, 4);
    EXPECT_EQ(loaded.tables->GetHeroProfile(1201).gradeValue, 0x01020304u);
    EXPECT_EQ(loaded.tables->GetBondGate(6).bytes[31], 1);
    EXPECT_EQ(loaded.tables->GetBondNamedRow(4).nameTextId, 91000u);
    EXPECT_EQ(loaded.tables->GetUpgradeLevel(12).secondCosts[4], 123456u);
    // An empty file of no rows is a table of no rows.
    ASSERT_TRUE(loaded.Load(LineupTable::UpgradeLevels, LineupTableFile(std::vector<UpgradeLevelRow>{})));
    // Level 12 was there from the load before, so this shows that a load replaces the rows and
    // does not add to them.
    EXPECT_EQ(loaded.tables->GetUpgradeLevel(12).level, 0);
}

// A hero profile file of the rows before the card's columns is read with no card.
TEST(LineupTablesTest, AHeroProfileFileOfTheOlderRowsReadsWithoutTheCard)
{
    LoadedTables loaded;
    HeroProfileRow profile{};
    profile.templateId = 77;
    profile.levelValues[15] = 15;
    // The count covers the two short rows written below. Nothing else in the file marks the older
    // layout, so the loader has to tell it from the file's length.
    TableFileWriter writer(2);
    for (uint16_t id : {uint16_t{77}, uint16_t{78}})
    {
        // The two rows differ only in their key, which makes the values expected from row 78 the
        // same as those of row 77.
        profile.templateId = id;
        std::vector<uint8_t> row(HeroProfileRow::kShortRowBytes);
        // Only the front of the struct is copied, so this relies on the card's columns coming
        // after all the older ones. A new field placed among the older columns would break the
        // reading of such files.
        std::memcpy(row.data(), &profile, row.size());
        writer.WriteRaw(row);
    }
    ASSERT_TRUE(loaded.Load(LineupTable::HeroProfiles, writer.GetBytes()));
    // Row 78 is the second one. If the loader stepped by the full row size it would start reading
    // this row at the wrong byte.
    const HeroProfileRow read = loaded.tables->GetHeroProfile(78);
    EXPECT_EQ(read.templateId, 78);
    EXPECT_EQ(read.levelValues[15], 15);
    // The short rows have no bytes for these columns, so the loader has to fill them with 0.
    EXPECT_EQ(read.cardIconId, 0);
    EXPECT_EQ(read.gradeValue, 0u);
    EXPECT_EQ(loaded.tables->GetHeroProfile(77).templateId, 77);
}

// Every table refuses a file whose count does not fit its bytes, whole, with one error line
// naming it, and keeps the rows it had.
TEST(LineupTablesTest, AMalformedFileIsRefusedWholeAndTheTableKept)
{
    // Each fault is built from two rows: count is the number written in front, while rowBytesDelta
    // and trailing change the total number of bytes after it. With a row size of 36, the cases
    // would hold 72, 71 or 73 bytes. A count of -2 is a marker for a file of just two bytes, too
    // short for the 4-byte count.
    struct Fault
    {
        const char* what;
        int32_t count;
        int32_t rowBytesDelta;
        size_t trailing;
    };
    const Fault faults[] = {
        {"a count past the bytes", 3, 0, 0}, {"a short row", 2, -1, 0},     {"a trailing byte", 2, 0, 1},
        {"a negative count", -1, 0, 0},      {"only part of a count", -2, 0, 0},
    };
    // The table numbers must run from 0 to kTableCount - 1 without gaps, as each one is cast
    // straight to a LineupTable.
    for (int32_t t = 0; t < LineupTables::kTableCount; ++t)
    {
        const LineupTable table = static_cast<LineupTable>(t);
        const size_t rowBytes = LineupTables::RowBytes(table);
        for (const Fault& fault : faults)
        {
            LoadedTables loaded;
            // One good row of key 1 (every key is the row's first byte or word) that must survive.
            std::vector<uint8_t> good(4 + rowBytes, 0);
            // Byte 0 is the low byte of the count, making it 1, and byte 4 is the first byte of
            // the row. As the rest is zero, the key reads as 1 whether it is one byte wide or a
            // little-endian word.
            good[0] = 1;
            good[4] = 1;
            ASSERT_TRUE(loaded.Load(table, good));
            std::vector<uint8_t> bad;
            if (fault.count == -2)
                bad = {1, 0};
            else
            {
                TableFileWriter writer(fault.count);
                // The delta of -1 becomes a huge unsigned number, but the sum wraps round to one
                // byte less than two rows. The rows are filled with 7, so their key is not 1 and a
                // wrongly stored row would not pass for the good one.
                writer.WriteRaw(std::vector<uint8_t>(2 * rowBytes + fault.rowBytesDelta + fault.trailing, 7));
                bad = writer.GetBytes();
            }
            // Capturing starts after the good load, so the lines counted below come from the bad
            // file alone.
            LogCapture log;
            EXPECT_FALSE(loaded.Load(table, bad)) << LineupTables::TableName(table) << ", " << fault.what;
            EXPECT_EQ(ErrorLinesNaming(log, LineupTables::TableName(table)), 1) << LineupTables::TableName(table) << ", " << fault.what;
            // The total is checked as well, so an extra line that does not name the table also
            // fails the test.
            EXPECT_EQ(log.Messages().size(), 1u);
            // The row stored before is still there.
            const bool kept = table == LineupTable::Bonds            ? loaded.tables->GetBond(1).id == 1
                              : table == LineupTable::AssistEffects  ? loaded.tables->GetAssistEffect(1).id == 1
                              : table == LineupTable::HeroProfiles   ? loaded.tables->GetHeroProfile(1).templateId == 1
                              : table == LineupTable::BondGates      ? loaded.tables->GetBondGate(1).Key() == 1
                              : table == LineupTable::BondNamedRows  ? loaded.tables->GetBondNamedRow(1).key == 1
                              : table == LineupTable::UpgradeLevels  ? loaded.tables->GetUpgradeLevel(1).level == 1
                                                                     : loaded.tables->GetLinkedRecord(1).id == 1;
            // A missing key gives a zeroed row, so reading back a key of 1 proves the row is still
            // stored. A table added later needs its own branch in the choice above, or it would be
            // checked against the linked records.
            EXPECT_TRUE(kept) << LineupTables::TableName(table) << ", " << fault.what;
        }
    }
}
