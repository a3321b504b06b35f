/*
 * Holds one static list of timers and one shared tick time. Tick compares the server time with
 * that tick time, moves it on and invokes the active timers' steps. The list is made on first use
 * by whichever call needs it, so no start-up call is required.
 */
#include "game/features/events/ServerTimerList.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>

namespace
{
using TimerList = System::Collections::Generic::List<ServerTimer*>;

TimerList* g_Timers = nullptr;
uint32_t g_TimersHandle = 0;
int64_t g_Interval = ServerTimerList::kDefaultIntervalTicks;
int64_t g_NextTick = 0;
bool g_Started = false;

TimerList* Timers()
{
    if (g_Timers == nullptr)
    {
        g_Timers = Runtime::New<TimerList>();
        // The handle keeps the managed list alive, as only a plain static pointer refers to it.
        g_TimersHandle = Runtime::GCHandle::New(g_Timers);
    }
    return g_Timers;
}
} // namespace

void ServerTimerList::Register(ServerTimer* timer)
{
    if (timer != nullptr && !Timers()->Contains(timer))
        Timers()->Add(timer);
}

void ServerTimerList::Unregister(ServerTimer* timer)
{
    Timers()->Remove(timer);
}

int32_t ServerTimerList::GetCount()
{
    return Timers()->GetCount();
}

void ServerTimerList::Clear()
{
    Timers()->Clear();
    g_Started = false;
    g_NextTick = 0;
}

// The pending tick time is not moved; the new interval counts from the next time Tick advances it.
void ServerTimerList::SetInterval(int64_t ticks)
{
    g_Interval = std::max<int64_t>(ticks, 1);
}

void ServerTimerList::Tick(System::DateTime now)
{
    const int64_t ticks = now.GetTicks();
    if (!g_Started)
    {
        g_Started = true;
        g_NextTick = ticks + g_Interval;
        return;
    }
    if (ticks <= g_NextTick)
        return;
    // Adds one interval to the planned time, not to now, so late frames cause no drift. With
    // interval 10 and tick time 110, a call at 135 ticks once and leaves 120; the next call ticks
    // again.
    g_NextTick += g_Interval;
    // A tick step may register or remove timers: the ones registered now tick.
    TimerList* timers = Timers();
    if (timers->GetCount() == 0)
        return;
    // Steps run from this copy, so changes to the list cannot disturb the loop. A timer
    // unregistered by an earlier step still ticks this round unless its Active flag is cleared.
    auto* snapshot = Runtime::New<TimerList>();
    for (int32_t i = 0; i < timers->GetCount(); ++i)
        snapshot->Add(timers->Get(i));
    for (int32_t i = 0; i < snapshot->GetCount(); ++i)
        if (ServerTimer* timer = snapshot->Get(i); timer->Active && timer->Tick != nullptr)
            timer->Tick->Invoke();
}

System::DateTime ServerTimerList::GetNextTickTime()
{
    // Before the first Tick and after Clear this gives tick 0.
    return System::DateTime::FromTicks(std::clamp<int64_t>(g_NextTick, 0, System::DateTime::kMaxTicks));
}

void ServerTimer::RegisterClass(Runtime::ClassBuilder<ServerTimer>& builder)
{
    builder.Field("Active", &ServerTimer::Active);
    builder.Field("Tick", &ServerTimer::Tick);
}

void RegisterServerTimerClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ServerTimer, System::Object>(game, "", "ServerTimer");
}
