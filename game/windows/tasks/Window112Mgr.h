// Window112Mgr: the manager of window 112, a plain singleton. Built so far: OnLogin creates its
// two timed objects anew, of kinds 1 and 5, each starting at the data manager's current server
// time (what the window shows of them comes with the window). Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

// One timed object of window 112: its kind and the moment it was set up.
struct Window112Timer
{
    int32_t kind;
    System::DateTime start;

    static void RegisterClass(Runtime::ClassBuilder<Window112Timer>& builder);
};

class Window112Mgr final : public Singleton<Window112Mgr>
{
public:
    static constexpr int32_t kTimerCount = 2;
    static constexpr int32_t kKinds[kTimerCount] = {1, 5};

    Window112Mgr() {}

    void OnLogin();
    // A zero timer before the first login and outside 0 to kTimerCount - 1.
    Window112Timer GetTimer(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<Window112Mgr>& builder);

private:
    Window112Timer timers[kTimerCount]{};
};
