// BattleStageMgr: the stage that window 45 shows while it is open (0: none), which opening the
// window takes in place of the stage its caller names (GetPendingStageKey), and the stage
// moves of the window: a stage is open by the stage rules over the data manager's tables.
// Plain statics; main thread.
// Block 2 of the game's features.
#pragma once

#include <cstdint>

class BattleStageMgr final
{
public:
    static uint32_t GetPendingStageKey() { return s_Current; }
    static void SetCurrentStage(uint32_t id) { s_Current = id; }
    static bool IsStageOpen(uint32_t id);
    static void ResetStatics() { s_Current = 0; }

private:
    static inline uint32_t s_Current = 0;
};
