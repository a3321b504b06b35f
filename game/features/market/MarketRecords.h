// The player market's value records. MarketListing: one listing as the server sends it (listing id, goods, price, seller, expiry as
// an OLE Automation date); a listing id of 0 is an empty slot. MarketFilterEntry: a kind or a
// filter of the category tree. MarketCategoryRow: one row of the tree as window 74 lists it (type
// 1 a kind, 2 a filter, 0 a zeroed row). Plain values; main thread.
#pragma once

#include "game/data/player/PlayerRowRecord.h"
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

// The goods inside a listing are an item row as the bag's messages carry it (54 bytes: the goods
// table id, the amount in the count's low byte, the owner byte 255 in a new record).
using MarketGoodsRecord = PlayerRowRecord;

struct MarketListing
{
    static constexpr int32_t kWireBytes = 4 + PlayerRowRecord::kWireSize + 4 + 4 + 8;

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
