// CountdownMgr: the game's one server-time countdown, a plain singleton. Start(end, expiry) sets
// the active byte and the end time; Tick(now), run every in-game frame by the root component,
// compares the server time with the end: once the end has come the expired flag is set, the
// active byte cleared (the expiry runs once) and the expiry step runs. Nothing while the active
// byte is clear. The countdowns' owners (the timed activities) start it. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace NuvraEngine::Events
{
class EngineAction;
}

class CountdownMgr final : public Singleton<CountdownMgr>
{
public:
    CountdownMgr() {}

    // A null expiry step runs nothing when the end comes.
    void Start(System::DateTime end, NuvraEngine::Events::EngineAction* expiry);
    void Stop() { active = 0; }
    void Tick(System::DateTime now);

    uint8_t GetActive() const { return active; }
    bool IsExpired() const { return expired; }
    System::DateTime GetEndTime() const { return endTime; }

    static void RegisterClass(Runtime::ClassBuilder<CountdownMgr>& builder);

private:
    uint8_t active = 0;
    bool expired = false;
    System::DateTime endTime{};
    NuvraEngine::Events::EngineAction* expiryStep = nullptr;
};
