/*
 * Builds a bonus set as nested arrays and registers both record types. BonusSetRow::Init makes the
 * stages and then runs BonusStageEntry::Init on each, so a finished set has 4 stages with 2
 * bonuses each, 8 in all.
 */
#include "game/data/records/BonusSetRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void BonusStageEntry::Init(int32_t)
{
    bonuses = System::ArrayOf<AttributeBonusEntry>::New(kBonusCount);
    value2 = 0;
    points = 0;
}

void BonusStageEntry::RegisterClass(Runtime::ClassBuilder<BonusStageEntry>& builder)
{
    RECORD_FIELD_LENGTH(builder, BonusStageEntry, bonuses, kBonusCount);
    RECORD_FIELD(builder, BonusStageEntry, value2);
    RECORD_FIELD(builder, BonusStageEntry, points);
}

void BonusSetRow::Init(int32_t)
{
    *this = BonusSetRow{};
    stages = System::ArrayOf<BonusStageEntry>::New(kStageCount);
    // Iterates by reference so that Init writes into the array's own elements; with a copy, the
    // new bonuses arrays would be lost along with it.
    for (BonusStageEntry& stage : *stages)
        stage.Init(0);
}

void BonusSetRow::RegisterClass(Runtime::ClassBuilder<BonusSetRow>& builder)
{
    RECORD_FIELD(builder, BonusSetRow, id);
    RECORD_FIELD(builder, BonusSetRow, value2);
    RECORD_FIELD(builder, BonusSetRow, value3);
    RECORD_FIELD(builder, BonusSetRow, value4);
    RECORD_FIELD(builder, BonusSetRow, characterId);
    RECORD_FIELD(builder, BonusSetRow, grade);
    RECORD_FIELD_LENGTH(builder, BonusSetRow, stages, kStageCount);
}
