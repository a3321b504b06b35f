/*
 * Loads the three craft tables from file bytes and looks up prices by id. LoadTable picks the row
 * type by table, lets CountedRows parse the bytes and hands the array to the matching store
 * method, so a table changes only after a successful read. The name and size helpers share one
 * range check with it.
 */
#include "game/data/tables/CraftTables.h"

#include "game/data/internal/CountedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
// Indexed by the enum's number, as are the row sizes below, so both lists must follow the order of
// CraftTable. A new table needs an entry in each and a higher kTableCount.
constexpr const char* kCraftTableNames[CraftTables::kTableCount] = {"RecipeTable", "PriceTable", "KindRuleTable"};
constexpr size_t kCraftRowSizes[CraftTables::kTableCount] = {sizeof(RecipeRow), sizeof(PriceRow), sizeof(KindRuleRow)};

// An enum variable can hold a number outside its named values, so both ends are tested before it
// is used as an index.
bool IsCraftTable(CraftTable table)
{
    return static_cast<int32_t>(table) >= 0 && static_cast<int32_t>(table) < CraftTables::kTableCount;
}
} // namespace

bool CraftTables::FindPriceRow(uint16_t id, PriceRow& row) const
{
    // Cleared before the search, so a false result never leaves the caller's earlier contents in
    // row.
    row = PriceRow{};
    if (prices == nullptr)
        return false;
    for (int32_t i = 0; i < prices->GetLength(); ++i)
        if (prices->At(i).id == id)
        {
            row = prices->At(i);
            return true;
        }
    return false;
}

PriceRow CraftTables::GetPriceRow(uint16_t id) const
{
    PriceRow row{};
    // The result can be ignored because a failed search leaves row zeroed.
    FindPriceRow(id, row);
    return row;
}

const char* CraftTables::TableName(CraftTable table)
{
    return IsCraftTable(table) ? kCraftTableNames[static_cast<int32_t>(table)] : "";
}

size_t CraftTables::RowBytes(CraftTable table)
{
    return IsCraftTable(table) ? kCraftRowSizes[static_cast<int32_t>(table)] : 0;
}

bool CraftTables::LoadTable(CraftTable table, const uint8_t* bytes, size_t length)
{
    // An unknown table returns before the report below, so it gives false without an error line.
    if (!IsCraftTable(table))
        return false;
    bool loaded = false;
    // The last branch takes whatever is neither recipes nor prices, which after the check above
    // can only be KindRules. A fourth table would be read as KindRuleRow until it had its own
    // branch.
    if (table == CraftTable::Recipes)
    {
        if (System::ArrayOf<RecipeRow>* rows = CountedRows::Read<RecipeRow>(bytes, length))
        {
            StoreRecipes(rows);
            loaded = true;
        }
    }
    else if (table == CraftTable::Prices)
    {
        if (System::ArrayOf<PriceRow>* rows = CountedRows::Read<PriceRow>(bytes, length))
        {
            StorePriceRows(rows);
            loaded = true;
        }
    }
    else if (System::ArrayOf<KindRuleRow>* rows = CountedRows::Read<KindRuleRow>(bytes, length))
    {
        StoreKindRuleRows(rows);
        loaded = true;
    }
    // A null result from any of the three reads ends here, with no store method called and the
    // previous rows still in place.
    if (!loaded)
        CountedRows::ReportRefused(TableName(table), length);
    return loaded;
}

void CraftTables::RegisterClass(Runtime::ClassBuilder<CraftTables>& builder)
{
    builder.Field("recipes", &CraftTables::recipes);
    builder.Field("prices", &CraftTables::prices);
    builder.Field("kindRules", &CraftTables::kindRules);
}

void RegisterCraftTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<RecipeRow>(game, "", "RecipeRow");
    Runtime::RegisterValueType<PriceRow>(game, "", "PriceRow");
    Runtime::RegisterValueType<KindRuleRow>(game, "", "KindRuleRow");
    Runtime::RegisterClass<CraftTables, System::Object>(game, "", "CraftTables");
}
