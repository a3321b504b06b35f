// RewardRecord: one reward list of the reward table by its 16-bit id: its entries {id 16-bit,
// amount 32-bit, kind byte} in table order (the quest rewards' entry record). A plain value.
#pragma once

#include "game/data/records/QuestObjective.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct RewardRecord
{
    uint16_t id;
    System::ArrayOf<QuestRewardEntry>* entries;

    static void RegisterClass(Runtime::ClassBuilder<RewardRecord>& builder)
    {
        builder.Field("id", &RewardRecord::id, Runtime::kFieldPublic);
        builder.Field("entries", &RewardRecord::entries, Runtime::kFieldPublic);
    }
};
