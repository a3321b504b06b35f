// AchievementRow: one row of the achievement table: its id (0 in a zeroed row), the category
// window 36 shows it under with its display order (sortKey, ascending) and frame (frameKind, 1 the
// default frame), the player flag set when it is reached, its reward row (0 none), the player flag
// set when that reward has been claimed, its condition kind (1 to 28; 15 a milestone, value1 the
// number of reached achievements it needs) with five condition values, a spare byte and its
// visibility mode by client platform (0 never, 1 always, 2 not on platform 2, 3 not on platform
// 1, above: always).
// A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct AchievementRow
{
    uint16_t id;
    uint8_t category;
    uint16_t sortKey;
    uint8_t frameKind;
    uint16_t reachedFlag;
    uint16_t rewardId;
    uint16_t claimedFlag;
    uint8_t kind;
    uint32_t value1;
    uint32_t value2;
    uint32_t value3;
    uint32_t value4;
    uint32_t value5;
    uint8_t spare;
    uint8_t mode;

    bool operator==(const AchievementRow&) const = default;
    bool Equals(const AchievementRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<AchievementRow>& builder);
};
