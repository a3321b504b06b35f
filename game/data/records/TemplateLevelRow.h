// TemplateLevelRow: the 31 level entries of an owned template, keyed by the id the template's
// levelTableId names. Each TemplateLevelEntry holds two values (the second a referenced id when
// it lies in the id range), an ItemPackRow id and a word. Plain values; Init zeroes the id and
// allocates 31 zeroed entries.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct TemplateLevelEntry
{
    uint32_t value1;
    uint32_t value2;
    uint16_t value3;
    uint16_t value4;

    void Init(int32_t ignored) { *this = TemplateLevelEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<TemplateLevelEntry>& builder);
};

struct TemplateLevelRow
{
    static constexpr int32_t kLevelCount = 31;

    uint16_t id;
    System::ArrayOf<TemplateLevelEntry>* levels;

    void Init(int32_t ignored);
    // The value2 of each entry that lies in the referenced-id range (20001 to 1000000), in
    // array order; null when none does. NullReferenceException when levels is missing.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const TemplateLevelRow&) const = default;
    bool Equals(const TemplateLevelRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<TemplateLevelRow>& builder);
};
