/*
 * Holds what the server said about the timed activity and measures its start against DataMgr's
 * server clock.
 */
#include "game/windows/activities/TimedActivityMgr.h"

#include "game/data/DataMgr.h"
#include "platform/runtime/ClassBuilder.h"

void TimedActivityMgr::SetStartTime(System::DateTime value)
{
    // After Stop, setting a start is what makes the activity active again, even with the same
    // time.
    startTime = value;
    active = 1;
}

void TimedActivityMgr::SetValueA(int32_t index, uint8_t value)
{
    if (index >= 0 && index < kValueACount)
        valuesA[index] = value;
}

void TimedActivityMgr::SetValueB(int32_t index, uint8_t value)
{
    if (index >= 0 && index < kValueBCount)
        valuesB[index] = value;
}

uint8_t TimedActivityMgr::GetValueA(int32_t index) const
{
    return index >= 0 && index < kValueACount ? valuesA[index] : 0;
}

uint8_t TimedActivityMgr::GetValueB(int32_t index) const
{
    return index >= 0 && index < kValueBCount ? valuesB[index] : 0;
}

bool TimedActivityMgr::IsActivityUnderway() const
{
    // The comparison is strict, so this is still false at the exact start. The end time plays no
    // part in it.
    return active != 0 && startTime < DataMgr::get_Instance()->GetServerNow();
}

double TimedActivityMgr::GetSecondsSinceStart() const
{
    // Does not look at active, so the count goes on after Stop.
    return DataMgr::get_Instance()->GetServerNow().Subtract(startTime).GetTotalSeconds();
}

void TimedActivityMgr::RegisterClass(Runtime::ClassBuilder<TimedActivityMgr>& builder)
{
    builder.Field("activityId", &TimedActivityMgr::activityId);
    builder.Field("active", &TimedActivityMgr::active);
}
