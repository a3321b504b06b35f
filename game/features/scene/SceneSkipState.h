// SceneSkipState: the scene-skip flag, a plain singleton. While it is set the event scripts skip
// their staging (action 201 does nothing). SetSkip gives the flag its value while a timed
// activity is active (the installed activity check, the timed activity's) and clears it
// otherwise. Window 51's toggle, which also sets it, comes with that window. Main thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class SceneSkipState final : public Singleton<SceneSkipState>
{
public:
    SceneSkipState() {}

    void SetSkip(uint8_t value);
    bool IsSkipping() const { return skip != 0; }
    // Whether the scripts see the flag set (false without an instance).
    static bool IsSkipSet() { return HasInstance() && get_Instance()->IsSkipping(); }
    // Null: no activity is ever active.
    static void SetActivityCheck(bool (*isActive)()) { s_ActivityCheck = isActive; }

    static void RegisterClass(Runtime::ClassBuilder<SceneSkipState>& builder);

private:
    uint8_t skip = 0;

    static inline bool (*s_ActivityCheck)() = nullptr;
};
