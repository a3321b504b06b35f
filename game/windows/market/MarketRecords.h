// The player market's value records. MarketGoodsRecord: the goods inside a listing (the goods
// table id, the amount shown on its icon, and the fields window 74 shows as they came).
// MarketListing: one listing as the server sends it (listing id, goods, price, seller, expiry as
// an OLE Automation date); a listing id of 0 is an empty slot. MarketFilterEntry: a kind or a
// filter of the category tree. MarketCategoryRow: one row of the tree as window 74 lists it (type
// 1 a kind, 2 a filter, 0 a zeroed row). Plain values; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}
namespace NuvraEngine
{
class GameObject;
}
struct PacketReader;

struct MarketGoodsRecord
{
    static constexpr int32_t kWireBytes = 54;
    static constexpr int32_t kTailBytes = 23;

    uint16_t tableId;
    uint8_t amount;
    uint8_t byteA;
    uint16_t valuesA[2];
    uint32_t valuesB[4];
    uint8_t byteB; // 255 in an empty record
    uint8_t byteC;
    uint32_t valueC;
    uint8_t byteD;
    uint8_t tail[kTailBytes];

    // Table id 0 and the byte after the four values 255; the rest 0.
    static MarketGoodsRecord Empty();
    // Field by field in wire order; a field past the body reads as 0.
    static MarketGoodsRecord Read(PacketReader& body);

    bool operator==(const MarketGoodsRecord&) const = default;
    static void RegisterClass(Runtime::ClassBuilder<MarketGoodsRecord>& builder);
};

struct MarketListing
{
    static constexpr int32_t kWireBytes = 4 + MarketGoodsRecord::kWireBytes + 4 + 4 + 8;

    uint32_t listingId;
    MarketGoodsRecord goods;
    uint32_t price;
    int32_t sellerId;
    double expiry;

    static MarketListing Read(PacketReader& body);

    bool operator==(const MarketListing&) const = default;
    bool Equals(const MarketListing& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<MarketListing>& builder);
};

// The goods value an item window hands in: its instance id, then the goods.
struct MarketGoods
{
    uint32_t instanceId;
    MarketGoodsRecord goods;
};

struct MarketFilterEntry
{
    uint16_t kind;
    uint16_t value;
    uint32_t textId;

    bool operator==(const MarketFilterEntry&) const = default;
    bool Equals(const MarketFilterEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<MarketFilterEntry>& builder);
};

// A click on a category row: (the list item, the row's id, the row's selected flag).
using MarketRowCallback = void (*)(NuvraEngine::GameObject* item, uint16_t id, bool selected);

struct MarketCategoryRow
{
    static constexpr uint8_t kKindRow = 1;
    static constexpr uint8_t kFilterRow = 2;

    uint8_t type;
    uint16_t id;
    bool selected;
    System::String* text;
    MarketRowCallback callback;

    bool operator==(const MarketCategoryRow&) const = default;
    bool Equals(const MarketCategoryRow& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<MarketCategoryRow>& builder);
};
