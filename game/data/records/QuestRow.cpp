#include "game/data/records/QuestRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"

System::ArrayOf<uint32_t>* QuestRow::GetReferencedIds()
{
    const Runtime::Ref<System::ArrayOf<QuestObjectiveEntry>> slots(objectives);
    auto* ids = System::ArrayOf<uint32_t>::New(kObjectiveSlots + 2);
    for (int32_t i = 0; i < kObjectiveSlots; ++i)
        ids->At(i) = slots->At(i).target.id;
    ids->At(kObjectiveSlots) = static_cast<uint32_t>(header.textA);
    ids->At(kObjectiveSlots + 1) = static_cast<uint32_t>(header.textB);
    return ids;
}

void QuestRow::RegisterClass(Runtime::ClassBuilder<QuestRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, QuestRow, header);
    RECORD_FIELD(builder, QuestRow, objectiveCount);
    RECORD_FIELD_LENGTH(builder, QuestRow, objectives, kObjectiveSlots);
    RECORD_FIELD(builder, QuestRow, rewardCount);
    RECORD_FIELD_LENGTH(builder, QuestRow, rewards, kRewardSlots);
}
