// NumberedListRow: one row of a numbered list (listNo names the list) with nine values. A
// plain value; Init allocates the values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct NumberedListRow
{
    static constexpr int32_t kValueCount = 9;

    uint16_t id;
    uint8_t listNo;
    uint8_t value3;
    uint8_t value4;
    uint16_t value5;
    uint8_t value6;
    uint16_t value7;
    System::ArrayOf<uint16_t>* values;

    void Init(int32_t ignored);

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const NumberedListRow&) const = default;
    bool Equals(const NumberedListRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<NumberedListRow>& builder);
};
