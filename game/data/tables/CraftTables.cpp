#include "game/data/tables/CraftTables.h"

#include "engine/core/Logging/LogAssert.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <bit>
#include <cstring>
#include <string>

namespace
{
// The rows' bytes on file are the records' own in field order, little-endian.
static_assert(std::endian::native == std::endian::little, "craft table rows are read in place");

constexpr const char* kCraftTableNames[CraftTables::kTableCount] = {"RecipeTable", "PriceTable"};
constexpr size_t kCraftRowSizes[CraftTables::kTableCount] = {sizeof(RecipeRow), sizeof(PriceRow)};

bool IsCraftTable(CraftTable table)
{
    return static_cast<int32_t>(table) >= 0 && static_cast<int32_t>(table) < CraftTables::kTableCount;
}

// The rows of a file whose bytes hold exactly the count it names; null (refused) otherwise.
template <class Row>
System::ArrayOf<Row>* CraftRowsOf(const uint8_t* bytes, size_t length, bool& refused)
{
    refused = true;
    if (bytes == nullptr || length < 4)
        return nullptr;
    int32_t count = 0;
    std::memcpy(&count, bytes, sizeof(count));
    const size_t body = length - 4;
    if (count < 0 || body % sizeof(Row) != 0 || body / sizeof(Row) != static_cast<uint64_t>(count))
        return nullptr;
    refused = false;
    auto* rows = System::ArrayOf<Row>::New(count);
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(&rows->At(i), bytes + 4 + static_cast<size_t>(i) * sizeof(Row), sizeof(Row));
    return rows;
}
} // namespace

bool CraftTables::FindPriceRow(uint16_t id, PriceRow& row) const
{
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
    if (!IsCraftTable(table))
        return false;
    bool refused = true;
    if (table == CraftTable::Recipes)
    {
        System::ArrayOf<RecipeRow>* rows = CraftRowsOf<RecipeRow>(bytes, length, refused);
        if (!refused)
            StoreRecipes(rows);
    }
    else
    {
        System::ArrayOf<PriceRow>* rows = CraftRowsOf<PriceRow>(bytes, length, refused);
        if (!refused)
            StorePriceRows(rows);
    }
    if (refused)
    {
        const std::string line = std::string(TableName(table)) + ": the table file is refused (" + std::to_string(length) +
                                 " bytes do not hold the rows its count names)";
        ReportEngineMessage(line.c_str(), 0, "", 0, kLogError);
    }
    return !refused;
}

void CraftTables::RegisterClass(Runtime::ClassBuilder<CraftTables>& builder)
{
    builder.Field("recipes", &CraftTables::recipes);
    builder.Field("prices", &CraftTables::prices);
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
    Runtime::RegisterClass<CraftTables, System::Object>(game, "", "CraftTables");
}
