// CatalogRow: one catalog entry, keyed by its id: a category byte (matched by the catalog
// lists' category mode), four referenced ids among values, and a flag word whose position 2
// selects the row for the lists' flag mode. A plain value; Init zeroes every field.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct CatalogRow
{
    uint16_t id;
    uint8_t category;
    uint32_t value3;
    uint32_t value4;
    uint8_t value5;
    uint16_t value6;
    uint32_t value7;
    uint32_t value8;
    uint16_t value9;
    uint16_t optionFlags;

    void Init(int32_t ignored) { *this = CatalogRow{}; }
    // value3, value4, value7, value8 (zeros included).
    System::ArrayOf<uint32_t>* GetReferencedIds();
    // Flag positions 1, 2, 4, 5, 6 and 7 of optionFlags (the row tests no others).
    bool HasFlag1() const;
    bool HasFlag2() const;
    bool HasFlag4() const;
    bool HasFlag5() const;
    bool HasFlag6() const;
    bool HasFlag7() const;

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const CatalogRow&) const = default;
    bool Equals(const CatalogRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<CatalogRow>& builder);
};
