// ServerTimerList: the game's timers that tick on server time. A registered timer is a record
// with an active flag and a tick step; Tick(now), run every in-game frame by the root component,
// does nothing until the server time has passed the next tick time, then moves the tick time on
// by the interval (1 s unless set) and runs the tick step of every active timer, in the order
// they were registered. The first tick time is the first server time seen plus the interval.
// Static state; main thread.
// Block 4 of the game's features.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine::Events
{
class EngineAction;
}

class ServerTimer final : public System::Object
{
public:
    ServerTimer() {}
    explicit ServerTimer(NuvraEngine::Events::EngineAction* tick) : Tick(tick) {}
    bool Active = true;
    NuvraEngine::Events::EngineAction* Tick = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ServerTimer>& builder);
};

class ServerTimerList
{
public:
    static constexpr int64_t kDefaultIntervalTicks = 10000000;

    static void Register(ServerTimer* timer);
    static void Unregister(ServerTimer* timer);
    static int32_t GetCount();
    // Forgets the timers and the tick time (the interval is kept).
    static void Clear();
    // At least one tick of a DateTime.
    static void SetInterval(int64_t ticks);
    static void Tick(System::DateTime now);
    static System::DateTime GetNextTickTime();
};

void RegisterServerTimerClasses();
