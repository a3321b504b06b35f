// BattleRoundEntry: one wave of a battle as the set-up adds it: the tactic group of side 1 and
// the text ids of the wave's title and subtitle. A plain value.
#pragma once

#include <cstdint>

struct BattleRoundEntry
{
    uint16_t tacticGroupId;
    int32_t titleTextId;
    int32_t subtitleTextId;
    // The battle scene's two bytes (0: the scene manager's default).
    uint8_t sceneA = 0;
    uint8_t sceneB = 0;

    bool operator==(const BattleRoundEntry&) const = default;
    bool Equals(const BattleRoundEntry& other) const { return *this == other; }
};
