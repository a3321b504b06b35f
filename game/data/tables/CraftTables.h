// CraftTables: the recipe table, the price table and the excluded-kind table, a plain singleton
// beside the data manager.
// The recipes are kept in table order (GetExchangeRecipes answers all of them; the features pick
// their category); the price rows in table order too, looked up by id (the first row of an id
// wins; a missing id gives the zeroed row); the excluded-kind rows in table order. Each store replaces its table with the rows given
// (null or empty: an empty table). Main thread only.
//
// A craft table file: an int32 row count, then that many rows, each the row's bytes in the
// record's field order (CraftRows.h, little-endian, its spare bytes included), nothing after the
// last row. A count that is negative or does not fit the bytes, a short last row or trailing
// bytes refuse the whole file: one error line naming the table, and the table stays as it was.
#pragma once

#include "game/data/records/CraftRows.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstddef>
#include <cstdint>

enum class CraftTable : int32_t
{
    Recipes,
    Prices,
    KindRules,
};

class CraftTables final : public Singleton<CraftTables>
{
public:
    static constexpr int32_t kTableCount = 3;

    CraftTables() {}

    void StoreRecipes(System::ArrayOf<RecipeRow>* rows) { recipes = rows; }
    void StorePriceRows(System::ArrayOf<PriceRow>* rows) { prices = rows; }
    void StoreKindRuleRows(System::ArrayOf<KindRuleRow>* rows) { kindRules = rows; }

    // Every recipe row in table order (null before the first store).
    System::ArrayOf<RecipeRow>* GetExchangeRecipes() const { return recipes; }
    // Every price row in table order (null before the first store).
    System::ArrayOf<PriceRow>* GetPriceRows() const { return prices; }
    // Every excluded-kind row in table order (null before the first store).
    System::ArrayOf<KindRuleRow>* GetKindRuleRows() const { return kindRules; }
    // The first price row of the id; false (and the zeroed row) when there is none.
    bool FindPriceRow(uint16_t id, PriceRow& row) const;
    PriceRow GetPriceRow(uint16_t id) const;

    // The table's name in error lines ("RecipeTable", "PriceTable", "KindRuleTable") and its row size
    // on file.
    static const char* TableName(CraftTable table);
    static size_t RowBytes(CraftTable table);
    // Reads a table file into its table; false (and the error line) for a refused file.
    bool LoadTable(CraftTable table, const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<CraftTables>& builder);

private:
    System::ArrayOf<RecipeRow>* recipes = nullptr;
    System::ArrayOf<PriceRow>* prices = nullptr;
    System::ArrayOf<KindRuleRow>* kindRules = nullptr;
};

// Registers the tables' class and its row records in the game's assembly; later calls do nothing.
void RegisterCraftTableClasses();
