// KeyedListRow: one row of a keyed list (listKey names the list). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct KeyedListRow
{
    uint16_t id;
    uint16_t listKey;
    uint8_t value3;
    uint32_t value4;
    uint16_t value5;
    uint16_t value6;
    uint32_t value7;
    uint16_t value8;
    uint16_t value9;
    uint8_t value10;
    uint8_t value11;
    uint8_t value12;
    uint16_t value13;
    uint8_t value14;
    uint8_t value15;
    uint16_t value16;
    uint16_t value17;

    // value4, value7.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const KeyedListRow&) const = default;
    bool Equals(const KeyedListRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<KeyedListRow>& builder);
};
