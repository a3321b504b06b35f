// CategoryListRow: one entry of the category lists, keyed by its id (the (4, 17) server
// message names rows by it): its category (1, 2, 10 or 20) selects the list that shows it in
// file order; three referenced ids among values. A plain value (no Init: a new row is zero
// with a null array until the reader fills it).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct CategoryListRow
{
    static constexpr int32_t kValues8Count = 5;

    uint16_t id;
    uint8_t category;
    uint16_t value3;
    uint16_t value4;
    uint8_t value5;
    uint8_t value6;
    uint8_t value7;
    System::ArrayOf<uint32_t>* values8;
    uint16_t value9;
    uint8_t value10;
    uint16_t value11;
    uint8_t value12;
    uint32_t value13;
    uint32_t value14;
    uint32_t value15;
    uint32_t value16;

    // value13, value14, value15 (zeros included).
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const CategoryListRow&) const = default;
    bool Equals(const CategoryListRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<CategoryListRow>& builder);
};
