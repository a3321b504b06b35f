// QuestRow: one quest of the quest table: its header, 20 objective slots and 20 reward slots,
// with the used counts. A plain value.
#pragma once

#include "game/data/records/QuestObjective.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct QuestRow
{
    static constexpr int32_t kObjectiveSlots = 20;
    static constexpr int32_t kRewardSlots = 20;

    QuestHeaderEntry header;
    int32_t objectiveCount;
    System::ArrayOf<QuestObjectiveEntry>* objectives;
    int32_t rewardCount;
    System::ArrayOf<QuestRewardEntry>* rewards;

    // The target id of each of the 20 objectives (used or not), then the header's textA and
    // textB. Missing objectives raise NullReferenceException, fewer than 20
    // IndexOutOfRangeException.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    static void RegisterClass(Runtime::ClassBuilder<QuestRow>& builder);
};
