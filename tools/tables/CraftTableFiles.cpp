#include "tools/tables/CraftTableFiles.h"

#include "game/data/tables/CraftTables.h"
#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> CraftTableFile(const std::vector<RecipeRow>& rows) { return CountedRowFile(rows); }

std::vector<uint8_t> CraftTableFile(const std::vector<PriceRow>& rows) { return CountedRowFile(rows); }

std::vector<uint8_t> CraftTableFile(const std::vector<KindRuleRow>& rows) { return CountedRowFile(rows); }

std::vector<std::pair<std::string, std::vector<uint8_t>>> CraftTableAssets(int32_t rows)
{
    const uint16_t count = static_cast<uint16_t>(rows < 0 ? 0 : rows > 255 ? 255 : rows);
    std::vector<RecipeRow> recipes(count);
    std::vector<PriceRow> prices(count);
    // The excluded-kind table names no kind: refinement refuses none.
    std::vector<KindRuleRow> kindRules(count);
    for (uint16_t i = 0; i < count; ++i)
    {
        const uint16_t key = static_cast<uint16_t>(i + 1);
        RecipeRow& recipe = recipes[i];
        recipe.recipeId = key;
        recipe.category = i % 2 == 0 ? 91 : 88;
        recipe.byteA = static_cast<uint8_t>(i % 4);
        recipe.productItemId = static_cast<uint16_t>(100 + key);
        recipe.productCount = 1;
        recipe.materials[0] = RecipeMaterial{key, key};
        recipe.materials[1] = RecipeMaterial{static_cast<uint16_t>(key + 1), 1};
        if (recipe.category == 88)
        {
            recipe.extraItemId = 2;
            recipe.extraCount = 50u * key;
        }
        recipe.priceRowId = key;
        PriceRow& price = prices[i];
        price.id = key;
        price.goodsItemId = key;
        price.goodsCount = 1;
        price.priceCurrency = 2;
        price.fullPrice = 10 * key;
        price.priceAmount = 5 * key;
        price.minLevel = 20;
        price.levelBound = 30;
        kindRules[i].id = key;
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> assets;
    assets.emplace_back(CraftTables::TableName(CraftTable::Recipes), CraftTableFile(recipes));
    assets.emplace_back(CraftTables::TableName(CraftTable::Prices), CraftTableFile(prices));
    assets.emplace_back(CraftTables::TableName(CraftTable::KindRules), CraftTableFile(kindRules));
    static_assert(CraftTables::kTableCount == 3, "one file per craft table");
    return assets;
}
