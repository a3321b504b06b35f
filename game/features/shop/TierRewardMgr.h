// TierRewardMgr: the ladder of reward tiers of window 107, a plain singleton: the tiers of one
// row of the tier table (DataTable54, read as TemplateLevelRow: threshold value1, parameter
// value2, reward row id value3; tiers of threshold 0 are skipped), each with its reward record,
// and the player's current value; which tier comes next and the current value's text. Main thread.
// Block 4 of the game's features (window 107's manager).
#pragma once

#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

struct TierRewardEntry
{
    int32_t Threshold;
    int32_t Param;
    RewardRecord Reward;

    bool operator==(const TierRewardEntry& other) const
    {
        return Threshold == other.Threshold && Param == other.Param && Reward.id == other.Reward.id;
    }
    bool Equals(const TierRewardEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<TierRewardEntry>& builder);
};

class TierRewardMgr final : public Singleton<TierRewardMgr>
{
public:
    static constexpr int32_t kWindowId = 107;
    static constexpr uint32_t kCurrentText = 99258;
    static constexpr uint32_t kNoValueText = 21132;

    TierRewardMgr();

    void Load(uint16_t rowId, int32_t currentValue, bool show);
    TierRewardEntry GetTier(int32_t i) const;
    // Element j of tier i's reward items; zeroed outside.
    QuestRewardEntry GetTierItem(int32_t i, int32_t j) const;
    int32_t GetTierCount() const;
    // The first tier whose threshold is at least the current value; -1 for none or a current
    // value of 0.
    int32_t FindNextTier() const;
    System::String* GetCurrentText() const;

    static void RegisterClass(Runtime::ClassBuilder<TierRewardMgr>& builder);

    System::Collections::Generic::List<TierRewardEntry>* Tiers = nullptr;
    int32_t CurrentValue = 0;
};
