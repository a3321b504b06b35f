// UnlockEntryRow: one unlock entry (named by a PlayerLevelRow's unlockId): a referenced id, the
// category whose list it belongs to, its place in that list (ascending), the player level it
// needs and the numbered list that belongs to it, among values. A plain value (no Init).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct UnlockEntryRow
{
    uint8_t id;
    uint32_t value2;
    uint16_t value3;
    uint8_t value4;
    uint8_t value5;
    uint8_t category;
    uint8_t displayOrder;
    uint16_t requiredLevel;
    uint16_t value9;
    uint8_t stepListNo;
    uint8_t value11;

    // value2.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const UnlockEntryRow&) const = default;
    bool Equals(const UnlockEntryRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<UnlockEntryRow>& builder);
};
