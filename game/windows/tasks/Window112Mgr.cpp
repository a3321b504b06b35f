/*
 * Gives the two timers their kinds and start time at login, and hands out copies of them by index.
 */
#include "game/windows/tasks/Window112Mgr.h"

#include "game/data/DataMgr.h"
#include "platform/runtime/ClassBuilder.h"

void Window112Timer::RegisterClass(Runtime::ClassBuilder<Window112Timer>& builder)
{
    builder.Field("kind", &Window112Timer::kind, Runtime::kFieldPublic);
    builder.Field("start", &Window112Timer::start, Runtime::kFieldPublic);
}

void Window112Mgr::OnLogin()
{
    // Read once before the loop, so both timers start at exactly the same moment.
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    for (int32_t i = 0; i < kTimerCount; ++i)
        timers[i] = Window112Timer{kKinds[i], now};
}

Window112Timer Window112Mgr::GetTimer(int32_t index) const
{
    return index < 0 || index >= kTimerCount ? Window112Timer{} : timers[index];
}

void Window112Mgr::RegisterClass(Runtime::ClassBuilder<Window112Mgr>&)
{
}
