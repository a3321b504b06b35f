#include "game/data/records/StageRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

System::ArrayOf<uint32_t>* ChapterStageRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = titleText;
    return ids;
}

void ChapterStageRow::RegisterClass(Runtime::ClassBuilder<ChapterStageRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ChapterStageRow, id);
    RECORD_FIELD(builder, ChapterStageRow, mode);
    RECORD_FIELD(builder, ChapterStageRow, chapter);
    RECORD_FIELD(builder, ChapterStageRow, stage);
    RECORD_FIELD(builder, ChapterStageRow, titleText);
    RECORD_FIELD(builder, ChapterStageRow, value6);
}

System::ArrayOf<uint32_t>* StageRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(3);
    ids->At(0) = nameText;
    ids->At(1) = goalText2;
    ids->At(2) = goalText3;
    return ids;
}

void StageRow::RegisterClass(Runtime::ClassBuilder<StageRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, StageRow, id);
    RECORD_FIELD(builder, StageRow, nameText);
    RECORD_FIELD(builder, StageRow, value3);
    RECORD_FIELD(builder, StageRow, stageType);
    RECORD_FIELD(builder, StageRow, value5);
    RECORD_FIELD(builder, StageRow, value6);
    RECORD_FIELD(builder, StageRow, value7);
    RECORD_FIELD(builder, StageRow, rewardPackId);
    RECORD_FIELD(builder, StageRow, value9);
    RECORD_FIELD(builder, StageRow, attemptCounterId);
    RECORD_FIELD(builder, StageRow, attemptLimit);
    RECORD_FIELD(builder, StageRow, value12);
    RECORD_FIELD(builder, StageRow, value13);
    RECORD_FIELD(builder, StageRow, requiredFlag);
    RECORD_FIELD(builder, StageRow, clearFlag);
    RECORD_FIELD(builder, StageRow, goalFlag2);
    RECORD_FIELD(builder, StageRow, goalText2);
    RECORD_FIELD(builder, StageRow, goalFlag3);
    RECORD_FIELD(builder, StageRow, goalText3);
    RECORD_FIELD(builder, StageRow, value20);
}

void ChapterRewardRow::RegisterClass(Runtime::ClassBuilder<ChapterRewardRow>& builder)
{
    RECORD_FIELD(builder, ChapterRewardRow, id);
    RECORD_FIELD(builder, ChapterRewardRow, rewardPackId1);
    RECORD_FIELD(builder, ChapterRewardRow, rewardPackId2);
    RECORD_FIELD(builder, ChapterRewardRow, rewardPackId3);
    RECORD_FIELD(builder, ChapterRewardRow, claimFlag1);
    RECORD_FIELD(builder, ChapterRewardRow, claimFlag2);
    RECORD_FIELD(builder, ChapterRewardRow, claimFlag3);
}

void MapRouteRow::RegisterClass(Runtime::ClassBuilder<MapRouteRow>& builder)
{
    RECORD_FIELD(builder, MapRouteRow, id);
    RECORD_FIELD_LENGTH(builder, MapRouteRow, arrivalIds, kArrivalCount);
}

void UnitFactorRow::RegisterClass(Runtime::ClassBuilder<UnitFactorRow>& builder)
{
    RECORD_FIELD(builder, UnitFactorRow, id);
    RECORD_FIELD(builder, UnitFactorRow, factor1);
    RECORD_FIELD(builder, UnitFactorRow, factor2);
    RECORD_FIELD(builder, UnitFactorRow, factor3);
    RECORD_FIELD(builder, UnitFactorRow, factor4);
    RECORD_FIELD(builder, UnitFactorRow, factor5);
    RECORD_FIELD(builder, UnitFactorRow, factor6);
    RECORD_FIELD(builder, UnitFactorRow, factor7);
}
