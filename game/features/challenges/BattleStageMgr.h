// BattleStageMgr: the stage that window 45 shows while it is open (0: none), which opening the
// window takes in place of the stage its caller names (GetPendingStageKey), and the stage
// moves of the window: a stage is open by the stage rules over the data manager's tables; its
// sweeps need its three condition flags (and the sweep feature for sweeping all); its claims are
// sent as 6/5.
// Plain statics; main thread.
// Block 2 of the game's features.
#pragma once

#include <cstdint>

struct StageRow;

class BattleStageMgr final
{
public:
    static uint32_t GetPendingStageKey() { return s_Current; }
    static void SetCurrentStage(uint32_t id) { s_Current = id; }
    static bool IsStageOpen(uint32_t id);
    // All three condition flags of the stage (clear, second and third goal) set.
    static bool IsUnlocked(const StageRow& row);
    // Unlocked and the sweep feature (feature 8) open.
    static bool CanSweepAll(const StageRow& row);
    // Whether a feature is open, installed by the feature's owner; without it no feature is open
    // (logged once).
    static void SetFeatureCheck(bool (*check)(int32_t feature)) { s_FeatureCheck = check; }
    static constexpr int32_t kSweepFeature = 8;
    // Claims `count` of the stage's rewards: 6/5 with the stage id and the count.
    static void Claim(const StageRow& row, int32_t count);
    static void ResetStatics()
    {
        s_Current = 0;
        s_FeatureCheck = nullptr;
    }

private:
    static inline uint32_t s_Current = 0;
    static inline bool (*s_FeatureCheck)(int32_t feature) = nullptr;
};
