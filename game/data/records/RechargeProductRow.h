// RechargeProductRow: one recharge product, keyed by its id: its price (written as decimal text
// into the payment order), five referenced ids (value4 and the four of values) and two flag
// bytes among values. A plain value; Init zeroes the numbers and allocates both arrays.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct RechargeProductRow
{
    static constexpr int32_t kValueCount = 4;
    static constexpr int32_t kFlagCount = 2;

    uint8_t id;
    uint16_t value2;
    uint16_t value3;
    uint32_t value4;
    uint16_t value5;
    uint8_t value6;
    uint16_t value7;
    uint16_t price;
    uint16_t value9;
    uint8_t value10;
    System::ArrayOf<uint32_t>* values;
    System::ArrayOf<uint8_t>* flags;
    uint16_t value13;
    uint8_t value14;

    void Init(int32_t ignored);
    // value4, then values[0] to values[3]. NullReferenceException when values is missing.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const RechargeProductRow&) const = default;
    bool Equals(const RechargeProductRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<RechargeProductRow>& builder);
};
