/*
 * Prepares a schedule with its byte array and registers its fields. The array length is a matter
 * of Init alone, so code that indexes bytes has to check the length of a record filled some other
 * way.
 */
#include "game/data/records/ScheduleInfo.h"

#include "game/data/records/RecordConventions.h"

void ScheduleInfo::Init(int32_t)
{
    *this = ScheduleInfo{};
    // Allocated after the whole-record assignment, which would otherwise set the pointer back to
    // null.
    bytes = System::ArrayOf<uint8_t>::New(kByteCount);
}

void ScheduleInfo::RegisterClass(Runtime::ClassBuilder<ScheduleInfo>& builder)
{
    RECORD_FIELD(builder, ScheduleInfo, key);
    RECORD_FIELD(builder, ScheduleInfo, value2);
    RECORD_FIELD(builder, ScheduleInfo, value3);
    RECORD_FIELD(builder, ScheduleInfo, time1);
    RECORD_FIELD(builder, ScheduleInfo, time2);
    RECORD_FIELD(builder, ScheduleInfo, time3);
    RECORD_FIELD(builder, ScheduleInfo, time4);
    RECORD_FIELD(builder, ScheduleInfo, value8);
    // No fixed length: the message carries none for it.
    RECORD_FIELD(builder, ScheduleInfo, bytes);
}
