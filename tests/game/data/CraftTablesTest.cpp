// The recipe and price tables: their table files from the table writer read back row for row in
// table order, the first price row of an id wins and a missing id gives the zeroed row, and the
// damaged files each loader refuses whole (the table kept, one error line).
#include "game/data/tables/CraftTables.h"

#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/data/CountedFileCases.h"
#include "tools/tables/CraftTableFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// CraftTables is a single shared instance, so it is destroyed both before and after a test;
// otherwise one test would see the tables another had loaded. The pointer is borrowed from that
// instance and is valid no longer than the fixture.
struct CraftTablesFixture
{
    CraftTablesFixture()
    {
        RegisterCraftTableClasses();
        CraftTables::DestroyInstance();
        tables = CraftTables::get_Instance();
    }
    ~CraftTablesFixture() { CraftTables::DestroyInstance(); }
    // Made after the earlier test's tables are forgotten (a member initialiser would run first).
    CraftTables* tables = nullptr;
};

RecipeRow Recipe(uint16_t id, uint8_t category)
{
    RecipeRow row{};
    row.recipeId = id;
    row.category = category;
    return row;
}

PriceRow Price(uint16_t id, int32_t amount)
{
    PriceRow row{};
    row.id = id;
    row.priceAmount = amount;
    return row;
}
} // namespace

TEST(CraftTablesTest, FilesReadBackInTableOrderAndPricesByFirstId)
{
    CraftTablesFixture fixture;
    // The wider fields get values whose bytes all differ, such as 0x01020304, so that a swapped
    // byte order or a shifted field shows up in the memcmp below.
    RecipeRow full = Recipe(70, 88);
    full.productItemId = 501;
    full.productCount = 3;
    full.materials[3] = RecipeMaterial{0xBEEF, 9};
    full.extraItemId = 44;
    full.extraCount = 0x01020304;
    full.surcharge = 77;
    full.priceRowId = 12;
    full.wordB = 0xABCD;
    const std::vector<uint8_t> recipes = CraftTableFile(std::vector<RecipeRow>{Recipe(5, 91), full, Recipe(5, 88)});
    // The file is a four-byte row count followed by the rows at their size in memory, with nothing
    // between or after them.
    ASSERT_EQ(recipes.size(), 4 + 3 * sizeof(RecipeRow));
    ASSERT_TRUE(fixture.tables->LoadTable(CraftTable::Recipes, recipes.data(), recipes.size()));
    System::ArrayOf<RecipeRow>* read = fixture.tables->GetExchangeRecipes();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetLength(), 3) << "a repeated recipe id is kept: the recipes are a list";
    EXPECT_EQ(std::memcmp(&read->At(1), &full, sizeof(RecipeRow)), 0);
    EXPECT_EQ(read->At(2).category, 88);

    PriceRow first = Price(12, 300);
    first.goodsItemId = 900;
    first.minLevel = 20;
    first.levelBound = 30;
    first.extras[1].byteC = 6;
    const std::vector<uint8_t> prices = CraftTableFile(std::vector<PriceRow>{Price(3, 1), first, Price(12, 999)});
    ASSERT_TRUE(fixture.tables->LoadTable(CraftTable::Prices, prices.data(), prices.size()));
    PriceRow found{};
    ASSERT_TRUE(fixture.tables->FindPriceRow(12, found));
    EXPECT_EQ(std::memcmp(&found, &first, sizeof(PriceRow)), 0) << "the first row of an id wins";
    // The variable still holds the row of id 12 from the search before. That its price is 0
    // afterwards shows that a failed search clears the output row and does not leave the old
    // contents.
    EXPECT_FALSE(fixture.tables->FindPriceRow(13, found));
    EXPECT_EQ(found.priceAmount, 0);
    EXPECT_EQ(fixture.tables->GetPriceRow(0).id, 0);
    EXPECT_EQ(fixture.tables->GetPriceRows()->GetLength(), 3);

    // A count of 0 with no rows is a sound file. It replaces the three prices loaded before, so id
    // 3, present until now, is no longer found.
    const std::vector<uint8_t> empty = CraftTableFile(std::vector<PriceRow>{});
    ASSERT_TRUE(fixture.tables->LoadTable(CraftTable::Prices, empty.data(), empty.size()));
    EXPECT_FALSE(fixture.tables->FindPriceRow(3, found));
}

TEST(CraftTablesTest, ADamagedFileIsRefusedWholeAndTheTableKept)
{
    CraftTablesFixture fixture;
    const std::vector<uint8_t> good = CraftTableFile(std::vector<RecipeRow>{Recipe(1, 88), Recipe(2, 88)});
    ASSERT_TRUE(fixture.tables->LoadTable(CraftTable::Recipes, good.data(), good.size()));
    for (const DamagedCountedFile& c : DamagedCountedFiles(good))
    {
        // A new capture for each damaged file, so the one expected error line belongs to that file
        // alone.
        LogCapture log;
        EXPECT_FALSE(fixture.tables->LoadTable(CraftTable::Recipes, c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(ErrorLinesNaming(log, "RecipeTable"), 1) << c.what;
        // Checked after each refusal, because a loader that changed the table before finding the
        // damage would leave other rows here. It is an ASSERT since the next line reads the second
        // row.
        ASSERT_EQ(fixture.tables->GetExchangeRecipes()->GetLength(), 2) << c.what;
        EXPECT_EQ(fixture.tables->GetExchangeRecipes()->At(1).recipeId, 2) << c.what;
    }
    EXPECT_FALSE(fixture.tables->LoadTable(CraftTable::Prices, nullptr, 0));
    // The prices were never loaded in this test, and the refused load leaves them null; it does
    // not create an empty table.
    EXPECT_EQ(fixture.tables->GetPriceRows(), nullptr);
}
