#include "game/data/records/ActorRow.h"

#include "game/data/records/RecordConventions.h"

void ActorRow::RegisterClass(Runtime::ClassBuilder<ActorRow>& builder)
{
    RECORD_FIELD(builder, ActorRow, id);
    RECORD_FIELD(builder, ActorRow, nameText);
    RECORD_FIELD(builder, ActorRow, value3);
    RECORD_FIELD(builder, ActorRow, param);
    RECORD_FIELD(builder, ActorRow, modelId);
    RECORD_FIELD(builder, ActorRow, scalePercent);
    RECORD_FIELD(builder, ActorRow, size);
    RECORD_FIELD(builder, ActorRow, timeBMs);
    RECORD_FIELD(builder, ActorRow, timeAMs);
    RECORD_FIELD(builder, ActorRow, value10);
    RECORD_FIELD(builder, ActorRow, effectId);
    RECORD_FIELD(builder, ActorRow, dialogTimeAMs);
    RECORD_FIELD(builder, ActorRow, dialogTimeBMs);
    RECORD_FIELD(builder, ActorRow, value14);
    RECORD_FIELD(builder, ActorRow, effectCode);
    RECORD_FIELD(builder, ActorRow, value16);
}
