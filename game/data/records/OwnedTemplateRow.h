// OwnedTemplateRow: the template of an owned object, keyed by its id and also listed sorted by
// secondKey: its kind (2: listed by the owned-template manager), category (1 to 3: which of
// the manager's lists shows it), its TemplateLevelRow and ten 32-bit values (the third a text
// id, the sixth a CatalogRow id, the seventh shown with the object). A plain value; Init zeroes
// every number and allocates both arrays.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct OwnedTemplateRow
{
    static constexpr int32_t kValues6Count = 2;
    static constexpr int32_t kValues10Count = 10;

    uint16_t id;
    uint16_t secondKey;
    uint8_t value3;
    uint8_t kind;
    uint8_t category;
    System::ArrayOf<uint16_t>* values6;
    uint8_t value7;
    uint8_t value8;
    uint16_t levelTableId;
    System::ArrayOf<uint32_t>* values10;
    uint8_t value11;

    void Init(int32_t ignored);
    // The values of values10 in the referenced-id range (20001 to 1000000), in array order;
    // null when none is. NullReferenceException when values10 is missing.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const OwnedTemplateRow&) const = default;
    bool Equals(const OwnedTemplateRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<OwnedTemplateRow>& builder);
};
