// ExchangeRow: one exchange, keyed by its id and also found by the pair (group, matchValue):
// its kind (88, the letter X, adds the extra requirement of extraItemId and extraAmount), up to
// four item requirements that must all be met, among values the feature passes on. Plain
// values; Init zeroes every number and allocates the four requirements.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ExchangeRequirementEntry
{
    // The item the player must own (0: no requirement) and the least amount of it.
    uint16_t itemId;
    uint16_t amount;

    void Init(int32_t ignored) { *this = ExchangeRequirementEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<ExchangeRequirementEntry>& builder);
};

struct ExchangeRow
{
    static constexpr int32_t kRequirementCount = 4;

    uint16_t id;
    uint8_t kind;
    uint8_t group;
    uint8_t value4;
    uint16_t value5;
    uint16_t value6;
    System::ArrayOf<ExchangeRequirementEntry>* requirements;
    uint16_t extraItemId;
    uint32_t extraAmount;
    uint8_t value10;
    uint32_t value11;
    uint8_t matchValue;
    uint16_t value13;
    uint16_t value14;
    uint8_t value15;
    uint16_t value16;

    void Init(int32_t ignored);

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ExchangeRow&) const = default;
    bool Equals(const ExchangeRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ExchangeRow>& builder);
};
