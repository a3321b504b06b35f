// FeatureEntry: one row of the feature entry table, keyed by feature id: the feature's kind, the
// least player level and the player flag it needs (0: none), the mask of the main screen modes it
// shows in (positions 1, 2 and 3 for modes 0, 1 and 2) and whether it hides while the step chain's
// alternative mode is on (1). A plain fixed-size value whose bytes as they lie here are the row on
// file (10 bytes, the last one reserved and 0); a zeroed row stands for a missing one.
#pragma once

#include <cstdint>

struct FeatureEntry
{
    uint16_t id;
    uint16_t requiredLevel;
    uint16_t requiredFlag;
    uint8_t kind;
    uint8_t modeMask;
    uint8_t hideInMode;
    uint8_t reserved;

    bool operator==(const FeatureEntry&) const = default;
    bool Equals(const FeatureEntry& other) const { return *this == other; }
};
static_assert(sizeof(FeatureEntry) == 10);
