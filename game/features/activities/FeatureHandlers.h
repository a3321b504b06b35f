// ActivityFeatureHandler: window 88's handler of the activity features of kinds 1 to 7, one per
// kind slot, made by the factory InstallFeatureHandlers sets. It owns the kind's feature object
// and drives it through the manager's handler interface:
//   kind 1 LevelRewardActivity, 2 ValueRewardActivity, 3 FundActivity (the reward rows),
//   4 PrizeTrackActivity, 5 TierPackActivity, 6 DualRewardActivity, 7 LevelPackActivity.
// SetEntry initialises the feature from the kind's entry, Refresh evaluates it, Show draws its
// page, Deactivate closes what it runs (the fund's effects, the prize run, the dual reward's
// wait) and UpdateTime is the per-frame tick of the features that keep time (4, 5, 6).
//
// The follow-ups of accepted claims (15/4) the manager runs while window 88 is visible: activity
// 9 the tier packs, 10 the fund, 13 the level packs and 14 the dual reward hand what was gained
// to the gain listener; 15 starts the prize track's run. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/RewardEntry.h"
#include "game/features/activities/IActivityHandler.h"

#include <cstdint>

class ActivityFeatureHandler final : public IActivityHandler
{
public:
    static constexpr int32_t kFirstKind = 1;
    static constexpr int32_t kLastKind = 7;

    ActivityFeatureHandler() {}

    // A handler of the kind with a new feature object (null outside kinds 1 to 7).
    static ActivityFeatureHandler* New(int32_t kind);

    int32_t GetState() override;
    void SetEntry(Window88Entry* entry) override;
    void Refresh() override;
    void Show() override;
    void Deactivate() override;
    void UpdateTime() override;

    int32_t GetKind() const { return kind; }
    System::Object* GetFeature() const { return feature; }

    // The follow-up of an accepted claim of the activity (see above); other ids do nothing.
    static void OnClaimed(int32_t activityId);
    // A prize credited to the prize track (3/100 reason 18): its feature (kind 4) takes the tier
    // of what it gained; nothing before window 88's manager or its kind-4 handler exists.
    static void OnPrizeCredited();
    // The gain popup of a claim's reward (kind 1: the resource-1 amount; else the item id and its
    // count); without a listener nothing is shown.
    static void SetGainListener(void (*listener)(const RewardEntry& reward)) { s_GainListener = listener; }

    static void RegisterClass(Runtime::ClassBuilder<ActivityFeatureHandler>& builder);

private:
    // The handler the manager keeps for the kind (made when its slot is empty), or null.
    static ActivityFeatureHandler* Current(int32_t kind);
    static void ShowGain(uint16_t kind, uint32_t amount);

    int32_t kind = 0;
    System::Object* feature = nullptr;

    static inline void (*s_GainListener)(const RewardEntry&) = nullptr;
};

// Sets the manager's factories of kinds 1 to 7 and the claim follow-ups of activities 9, 10, 13,
// 14 and 15 (RegisterFeatureHandlerClasses calls it; tests that replaced them call it again).
void InstallFeatureHandlers();
// Registers the handler class and installs it; later calls do nothing.
void RegisterFeatureHandlerClasses();
