// EnumEntryRow: one enumeration entry of the enumeration table: its name text id, a value and
// four parts (EnumEntryPart). A plain value; Init allocates the parts.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct EnumEntryPart
{
    uint8_t value1;
    uint8_t value2;
    uint8_t value3;
    uint8_t value4;
    uint16_t value5;
    uint16_t value6;

    void Clear() { *this = EnumEntryPart{}; }

    static void RegisterClass(Runtime::ClassBuilder<EnumEntryPart>& builder);
};

struct EnumEntryRow
{
    static constexpr int32_t kEntryCount = 4;

    uint8_t id;
    uint32_t nameText;
    uint32_t value3;
    uint8_t value4;
    System::ArrayOf<EnumEntryPart>* entries;

    void Init(int32_t ignored);
    // nameText, value3.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const EnumEntryRow&) const = default;
    bool Equals(const EnumEntryRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<EnumEntryRow>& builder);
};
