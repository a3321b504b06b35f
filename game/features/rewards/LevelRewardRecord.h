// LevelRewardRecord: one row of the level rewards: the reward list the level gives, the index of
// the player's flag that is set once the level's reward is claimed, and the level's two figures.
// A plain value; all zero for a level that has no row.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct LevelRewardRecord
{
    uint16_t rewardId;
    uint16_t flagIndex;
    int32_t firstValue;
    int32_t secondValue;

    static void RegisterClass(Runtime::ClassBuilder<LevelRewardRecord>& builder)
    {
        builder.Field("rewardId", &LevelRewardRecord::rewardId, Runtime::kFieldPublic);
        builder.Field("flagIndex", &LevelRewardRecord::flagIndex, Runtime::kFieldPublic);
        builder.Field("firstValue", &LevelRewardRecord::firstValue, Runtime::kFieldPublic);
        builder.Field("secondValue", &LevelRewardRecord::secondValue, Runtime::kFieldPublic);
    }
};
