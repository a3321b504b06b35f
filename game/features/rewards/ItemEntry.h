// ItemAmount: an item id and an amount, as the tables and the server deliver them. ItemEntry:
// one line of a reward or item list as the windows show it: the item id (or the character's id
// for a character grant), the item's kind and quality, the amount (1 for a character), the
// display name and whether the line is a character grant. Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}
struct ItemRow;

struct ItemAmount
{
    uint16_t itemId;
    uint32_t amount;

    bool operator==(const ItemAmount&) const = default;
    bool Equals(const ItemAmount& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<ItemAmount>& builder);
};

struct ItemEntry
{
    uint16_t itemId;
    uint8_t kind;
    int32_t amount;
    uint8_t quality;
    System::String* name;
    bool isCharacter;

    // From an item-table row: its id, kind (type) and quality (grade), the amount, the name text.
    static ItemEntry FromItem(const ItemRow& row, int32_t amount);

    bool operator==(const ItemEntry&) const = default;
    bool Equals(const ItemEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<ItemEntry>& builder);
};
