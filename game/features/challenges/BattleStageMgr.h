// BattleStageMgr: the stage that window 45 shows while it is open (0: none), which opening the
// window takes in place of the stage its caller names (GetPendingStageKey), and the stage
// moves of the window: a stage is open by the stage rules over the data manager's tables; its
// sweeps need its three condition flags (and the sweep feature for sweeping all); its claims are
// sent as 6/5; a challenge needs the stage's cost on the refill counter and room in the bag.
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
    // Whether a challenge of the stage may start: the refill counter holds the stage's cost of a
    // run (else the counter's refill flow with its buy offer) and the bag has room (else the
    // full-bag dialog); false after either is shown. The attempts left are not read here.
    static bool CanChallenge(const StageRow& row, int32_t attemptsLeft);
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
