// CostItemEntry: an item id and a count, an entry of cost lists. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct CostItemEntry
{
    uint16_t itemId;
    uint8_t count;

    static void RegisterClass(Runtime::ClassBuilder<CostItemEntry>& builder);
};
