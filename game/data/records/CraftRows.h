// The rows of the recipe and price tables: RecipeRow (what an exchange or a craft takes and makes;
// category 88 the exchange recipes of window 88, 91 the crafting window's) and PriceRow (goods
// sold for a price, with a level range and a purchase limit). Plain fixed-size values whose bytes
// as they lie here are the rows on file (spare bytes included); a zeroed row stands for a
// missing one.
#pragma once

#include <cstdint>

// One material of a recipe; item id 0 is an empty pair.
struct RecipeMaterial
{
    uint16_t itemId;
    uint16_t count;
};

// 52 bytes on file. The unnamed bytes and words are kept for the crafting window.
struct RecipeRow
{
    static constexpr int32_t kMaterialCount = 4;

    uint16_t recipeId;
    uint8_t category;
    uint8_t byteA;
    uint8_t byteB;
    uint8_t spare0;
    uint16_t productItemId;
    uint16_t productCount;
    RecipeMaterial materials[kMaterialCount];
    uint16_t extraItemId;
    uint32_t extraCount;
    uint8_t byteC;
    uint8_t spare1[3];
    uint32_t surcharge;
    uint8_t byteD;
    uint8_t spare2;
    // 0, or an id without a price row: the materials cannot be bought.
    uint16_t priceRowId;
    uint16_t wordA;
    uint8_t byteE;
    uint8_t spare3;
    uint16_t wordB;
    uint16_t spare4;
};
static_assert(sizeof(RecipeRow) == 52);

struct PriceExtra
{
    uint16_t word;
    uint8_t byteA;
    uint8_t byteB;
    uint8_t byteC;
    uint8_t spare;
};

// 60 bytes on file. The goods (item, count) are bought for the full price, or inside the level
// range minLevel <= level < levelBound for the price amount; the limit (kind, id, count) says
// when no more may be bought (kind 3: the player's counter limitId holds limitCount; kind 2: the
// player's flag limitId is set). The price currency is an item id standing for a resource kind.
struct PriceRow
{
    static constexpr int32_t kExtraCount = 2;

    uint16_t id;
    uint8_t byteA;
    uint8_t spare0;
    uint16_t wordA;
    uint8_t byteB;
    uint8_t byteC;
    uint16_t goodsItemId;
    uint8_t goodsCount;
    uint8_t spare1;
    uint16_t priceCurrency;
    uint16_t spare2;
    int32_t fullPrice;
    int32_t priceAmount;
    uint8_t byteD;
    uint8_t byteE;
    uint8_t byteF;
    uint8_t spare3;
    uint16_t minLevel;
    uint16_t levelBound;
    uint8_t limitKind;
    uint8_t spare4;
    uint16_t limitId;
    uint8_t limitCount;
    uint8_t spare5[3];
    uint32_t valueA;
    uint8_t byteG;
    uint8_t spare6;
    PriceExtra extras[kExtraCount];
    uint16_t spare7;
};
static_assert(sizeof(PriceRow) == 60);

// 4 bytes on file: a row of the excluded-kind table, naming an item kind that refinement refuses
// (0 = none).
struct KindRuleRow
{
    uint16_t id;
    uint8_t excludedKind;
    uint8_t spare0;
};
static_assert(sizeof(KindRuleRow) == 4);
