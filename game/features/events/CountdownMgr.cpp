/*
 * Holds a single end time: Start replaces whatever countdown was running, and Tick ends it at the
 * first time not before the end.
 */
#include "game/features/events/CountdownMgr.h"

#include "engine/scripting/api/events/EngineAction.h"

void CountdownMgr::Start(System::DateTime end, NuvraEngine::Events::EngineAction* expiry)
{
    endTime = end;
    expiryStep = expiry;
    expired = false;
    active = 1;
}

void CountdownMgr::Tick(System::DateTime now)
{
    if (active == 0 || now < endTime)
        return;
    // The state is settled before the step runs, so a step that calls Start keeps its new
    // countdown.
    expired = true;
    active = 0;
    if (expiryStep != nullptr)
        expiryStep->Invoke();
}

void CountdownMgr::RegisterClass(Runtime::ClassBuilder<CountdownMgr>& builder)
{
    builder.Field("active", &CountdownMgr::active);
    builder.Field("expired", &CountdownMgr::expired);
    builder.Field("endTime", &CountdownMgr::endTime);
    builder.Field("expiryStep", &CountdownMgr::expiryStep);
}
