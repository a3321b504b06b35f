// ParamSetRow: one parameter set, keyed by its id (0 is never stored): the text id of the
// window it opens (a referenced id), five 16-bit values and four entries. A plain value; Init
// allocates GameConst::ParamSetValueCount values and GameConst::ParamSetEntryCount entries,
// the counts the table file holds.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ParamSetEntry
{
    uint8_t value1;
    uint16_t value2;
    uint8_t value3;
    uint16_t value4;

    static void RegisterClass(Runtime::ClassBuilder<ParamSetEntry>& builder);
};

struct ParamSetRow
{
    uint16_t id;
    uint32_t value2;
    System::ArrayOf<uint16_t>* values;
    System::ArrayOf<ParamSetEntry>* entries;

    void Init(int32_t ignored);
    // value2.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ParamSetRow&) const = default;
    bool Equals(const ParamSetRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ParamSetRow>& builder);
};
