// SlotLayoutRow: one slot layout, keyed by its id but looked up by value2 (the first row that
// has it): two SlotLayoutPart entries, a kind (2 selects a special form of the owned object),
// three bytes and four SlotLayoutEntry slots, each the four bytes of a packed 32-bit value,
// value1 the lowest. Plain values without operations.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct SlotLayoutPart
{
    uint16_t value1;
    uint8_t value2;
    uint8_t value3;

    static void RegisterClass(Runtime::ClassBuilder<SlotLayoutPart>& builder);
};

struct SlotLayoutEntry
{
    uint8_t value1;
    uint8_t value2;
    uint8_t value3;
    uint8_t value4;

    static void RegisterClass(Runtime::ClassBuilder<SlotLayoutEntry>& builder);
};

struct SlotLayoutRow
{
    static constexpr int32_t kByteCount = 3;
    static constexpr int32_t kSlotCount = 4;

    uint8_t id;
    uint16_t value2;
    SlotLayoutPart entryA;
    SlotLayoutPart entryB;
    uint8_t value5;
    System::ArrayOf<uint8_t>* bytes;
    System::ArrayOf<SlotLayoutEntry>* slots;

    static void RegisterClass(Runtime::ClassBuilder<SlotLayoutRow>& builder);
};
