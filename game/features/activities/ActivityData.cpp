/*
 * Resets an activity record to its defaults with a fresh value array, and describes its fields to
 * the runtime.
 */
#include "game/features/activities/ActivityData.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void ActivityData::Init(int32_t)
{
    *this = ActivityData{};
    // The reset replaces the whole record, values included, so the array is made after it; the
    // other way round it would be lost.
    values = System::ArrayOf<uint32_t>::New(kValueCount);
}

void ActivityData::RegisterClass(Runtime::ClassBuilder<ActivityData>& builder)
{
    RECORD_FIELD(builder, ActivityData, kind);
    RECORD_FIELD(builder, ActivityData, group);
    RECORD_FIELD(builder, ActivityData, state);
    RECORD_FIELD(builder, ActivityData, spare);
    RECORD_FIELD(builder, ActivityData, value);
    RECORD_FIELD(builder, ActivityData, startTime);
    RECORD_FIELD(builder, ActivityData, endTime);
    RECORD_FIELD(builder, ActivityData, time3);
    RECORD_FIELD(builder, ActivityData, time4);
    RECORD_FIELD(builder, ActivityData, flag);
    RECORD_FIELD_LENGTH(builder, ActivityData, values, kValueCount);
}
