// OfferRecord: one pack offer of the offer table: its id, the item it sells (bits 0-15 the item
// id, 16-23 the count), the full and the offer price in resource 1, the bounds of its requirement
// (a privilege level from minValue, or a level band minValue <= level < maxValue), and how a
// purchase is known (doneKind 2: player flag doneId; 3: the player's counter doneId holds
// doneValue). A zeroed record stands for a missing one. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct OfferRecord
{
    uint16_t id;
    uint16_t value2;
    uint32_t value3;
    uint32_t item;
    uint32_t value5;
    int32_t basePrice;
    int32_t price;
    uint32_t value8;
    uint16_t minValue;
    uint16_t maxValue;
    uint8_t doneKind;
    uint8_t value12;
    uint16_t doneId;
    uint8_t doneValue;

    uint16_t ItemId() const { return static_cast<uint16_t>(item & 0xFFFF); }
    uint8_t ItemCount() const { return static_cast<uint8_t>(item >> 16); }

    static void RegisterClass(Runtime::ClassBuilder<OfferRecord>& builder);
};
