// BattlePresentation: the battle's presentation state, a plain singleton. Built so far: the
// presentation mode the staged sequence's command 17 sets (1 to 3, with the time in ms it is
// given to take; others are ignored), kept with the number of changes. What each mode changes on
// the battle screen comes with the battle's presentation rules. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class BattlePresentation final : public Singleton<BattlePresentation>
{
public:
    static constexpr int32_t kFirstMode = 1;
    static constexpr int32_t kLastMode = 3;

    BattlePresentation() {}

    // False (nothing kept) for a mode outside 1..3; a negative time counts as 0.
    bool SetMode(int32_t mode, int32_t durationMs);
    // 0 until a mode is set.
    int32_t GetMode() const { return mode; }
    int32_t GetModeDuration() const { return modeDurationMs; }
    int32_t GetModeChangeCount() const { return modeChanges; }

    static void RegisterClass(Runtime::ClassBuilder<BattlePresentation>& builder);

private:
    int32_t mode = 0;
    int32_t modeDurationMs = 0;
    int32_t modeChanges = 0;
};
