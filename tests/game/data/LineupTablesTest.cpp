// The lineup tables stored by code: a repeated key keeps its first row, a missing key gives the
// zeroed row, a null or empty store empties the table.
#include "game/data/tables/LineupTables.h"

#include <gtest/gtest.h>

TEST(LineupTablesTest, FirstRowOfAKeyWinsAndMissingKeysAreZero)
{
    RegisterLineupTableClasses();
    LineupTables::DestroyInstance();
    LineupTables* tables = LineupTables::get_Instance();
    UpgradeLevelRow levels[3] = {};
    levels[0].level = 4;
    levels[0].firstCosts[0] = 40;
    levels[1].level = 4;
    levels[1].firstCosts[0] = 99;
    levels[2].level = 0;
    levels[2].firstCosts[0] = 7;
    tables->StoreUpgradeLevels(levels, 3);
    EXPECT_EQ(tables->GetUpgradeLevel(4).firstCosts[0], 40u);
    EXPECT_EQ(tables->GetUpgradeLevel(0).firstCosts[0], 7u) << "key 0 is a key like any other";
    EXPECT_EQ(tables->GetUpgradeLevel(5).firstCosts[0], 0u);
    EXPECT_EQ(tables->GetBond(1).conditionKind, 0) << "never stored";
    tables->StoreUpgradeLevels(nullptr, 3);
    EXPECT_EQ(tables->GetUpgradeLevel(4).firstCosts[0], 0u);
    tables->StoreUpgradeLevels(levels, 0);
    EXPECT_EQ(tables->GetUpgradeLevel(4).level, 0);
    LineupTables::DestroyInstance();
}
