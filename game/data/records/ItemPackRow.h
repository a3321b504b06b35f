// ItemPackRow: the twenty item entries of an item pack (ItemCountEntry: an item id, 0 for an
// empty entry, and a count). A plain value; Init allocates the entries.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ItemCountEntry
{
    uint16_t itemId;
    uint32_t count;

    void Clear() { *this = ItemCountEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<ItemCountEntry>& builder);
};

struct ItemPackRow
{
    static constexpr int32_t kItemCount = 20;

    uint16_t id;
    uint8_t value2;
    System::ArrayOf<ItemCountEntry>* items;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<ItemPackRow>& builder);
};
