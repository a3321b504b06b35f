#include "game/data/records/QuestObjective.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include <algorithm>

System::ArrayOf<uint32_t>* QuestHeaderEntry::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(2);
    ids->At(0) = static_cast<uint32_t>(textA);
    ids->At(1) = static_cast<uint32_t>(textB);
    return ids;
}

void QuestHeaderEntry::RegisterClass(Runtime::ClassBuilder<QuestHeaderEntry>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, QuestHeaderEntry, id);
    RECORD_FIELD(builder, QuestHeaderEntry, textA);
    RECORD_FIELD(builder, QuestHeaderEntry, textB);
    RECORD_FIELD(builder, QuestHeaderEntry, byteA);
    RECORD_FIELD(builder, QuestHeaderEntry, wordA);
    RECORD_FIELD(builder, QuestHeaderEntry, byteB);
    RECORD_FIELD(builder, QuestHeaderEntry, byteC);
    RECORD_FIELD(builder, QuestHeaderEntry, wordB);
    RECORD_FIELD(builder, QuestHeaderEntry, wordC);
    RECORD_FIELD(builder, QuestHeaderEntry, wordD);
}

System::ArrayOf<uint32_t>* QuestTargetEntry::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = id;
    return ids;
}

void QuestTargetEntry::RegisterClass(Runtime::ClassBuilder<QuestTargetEntry>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, QuestTargetEntry, id);
    RECORD_FIELD(builder, QuestTargetEntry, valueA);
    RECORD_FIELD(builder, QuestTargetEntry, valueB);
    RECORD_FIELD(builder, QuestTargetEntry, valueC);
}

void QuestStepEntry::RegisterClass(Runtime::ClassBuilder<QuestStepEntry>& builder)
{
    RECORD_FIELD(builder, QuestStepEntry, id);
    RECORD_FIELD(builder, QuestStepEntry, wordA);
    RECORD_FIELD(builder, QuestStepEntry, valueA);
    RECORD_FIELD(builder, QuestStepEntry, valueB);
    RECORD_FIELD(builder, QuestStepEntry, byteA);
    RECORD_FIELD(builder, QuestStepEntry, wordB);
    RECORD_FIELD(builder, QuestStepEntry, byteB);
}

void QuestObjectiveEntry::RegisterClass(Runtime::ClassBuilder<QuestObjectiveEntry>& builder)
{
    RECORD_FIELD(builder, QuestObjectiveEntry, target);
    RECORD_FIELD(builder, QuestObjectiveEntry, stepCount);
    RECORD_FIELD_LENGTH(builder, QuestObjectiveEntry, steps, kStepSlots);
}

void QuestRewardEntry::RegisterClass(Runtime::ClassBuilder<QuestRewardEntry>& builder)
{
    RECORD_FIELD(builder, QuestRewardEntry, wordA);
    RECORD_FIELD(builder, QuestRewardEntry, value);
    RECORD_FIELD(builder, QuestRewardEntry, byteA);
}

QuestStep::QuestStep(const QuestStepEntry& entry)
    : id(entry.id), wordA(entry.wordA), valueA(static_cast<float>(static_cast<double>(entry.valueA) / 1000.0)),
      valueB(static_cast<float>(static_cast<double>(entry.valueB) / 1000.0)), byteA(entry.byteA), wordB(entry.wordB),
      byteB(entry.byteB), extra(0)
{
}

QuestStep::QuestStep(uint16_t wordA, float valueA, float valueB, uint8_t byteA, uint16_t wordB, int32_t extra)
    : id(0), wordA(wordA), valueA(valueA), valueB(valueB), byteA(byteA), wordB(wordB), byteB(255), extra(extra)
{
}

void QuestStep::Init(int32_t)
{
    *this = QuestStep{};
    byteB = 255;
}

void QuestStep::RegisterClass(Runtime::ClassBuilder<QuestStep>& builder)
{
    RECORD_FIELD(builder, QuestStep, id);
    RECORD_FIELD(builder, QuestStep, wordA);
    RECORD_FIELD(builder, QuestStep, valueA);
    RECORD_FIELD(builder, QuestStep, valueB);
    RECORD_FIELD(builder, QuestStep, byteA);
    RECORD_FIELD(builder, QuestStep, wordB);
    RECORD_FIELD(builder, QuestStep, byteB);
    RECORD_FIELD(builder, QuestStep, extra);
}

QuestObjective::QuestObjective(const QuestObjectiveEntry& entry) : target(entry.target), steps(nullptr)
{
    if (entry.stepCount <= 0)
        return;
    const int32_t present = entry.steps == nullptr ? 0 : entry.steps->GetLength();
    const int32_t count = std::min(entry.stepCount, present);
    steps = System::ArrayOf<QuestStep>::New(count);
    for (int32_t i = 0; i < count; ++i)
        steps->At(i) = QuestStep(entry.steps->At(i));
}

void QuestObjective::RegisterClass(Runtime::ClassBuilder<QuestObjective>& builder)
{
    RECORD_FIELD(builder, QuestObjective, target);
    RECORD_FIELD(builder, QuestObjective, steps);
}
