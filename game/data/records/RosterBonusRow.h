// RosterBonusRow: one row of the roster bonus table: a bonus every unit of the player's roster
// gets while the player's flag `flagBit` (1-based) is set: attribute kind1 by value1, then kind2
// by value2. Id 0 is an empty row. A plain fixed-size value whose bytes as they lie here are the
// row on file (16 bytes, the unnamed bytes included); a zeroed row stands for a missing one.
#pragma once

#include <cstdint>

struct RosterBonusRow
{
    uint16_t id;
    uint16_t flagBit;
    uint8_t value4;
    uint8_t kind1;
    uint16_t value1;
    uint8_t kind2;
    uint8_t value9;
    uint16_t value2;
    uint8_t spare[4];

    bool operator==(const RosterBonusRow&) const = default;
    bool Equals(const RosterBonusRow& other) const { return *this == other; }
};
static_assert(sizeof(RosterBonusRow) == 16);
