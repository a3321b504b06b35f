// UpgradeEntryRow: one row of the scene upgrade entry table: an entry a scene offers for
// upgrading (scene key 0: every scene), what it needs (an item count), the flag that marks it
// done, where its destination lies, the value its confirmation shows and the slot of the
// player's upgrade level it raises. A plain fixed-size value whose bytes as they lie here are the
// row on file (36 bytes, spare bytes included); a zeroed row stands for a missing one.
#pragma once

#include <cstdint>

struct UpgradeEntryRow
{
    int16_t entryId;
    uint16_t sceneKey;
    uint8_t sortKey;
    uint8_t spare0[3];
    uint32_t titleTextId;
    uint16_t requiredItemId;
    uint16_t requiredCount;
    uint32_t value16;
    uint16_t value20;
    uint16_t doneFlag;
    uint8_t value24[3];
    uint8_t spare1;
    int16_t destinationId;
    uint8_t dialogValue;
    // 1 to 100.
    uint8_t levelSlot;
    uint16_t value32;
    uint16_t value34;

    bool operator==(const UpgradeEntryRow&) const = default;
    bool Equals(const UpgradeEntryRow& other) const { return *this == other; }
};
static_assert(sizeof(UpgradeEntryRow) == 36);
