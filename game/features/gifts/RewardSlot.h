// RewardSlot: what window 112 shows of one reward: a gift (its waiting time, remaining seconds,
// ready time, state and flag), a final reward (its name and flag) or the counter reward (its
// required and elapsed seconds, daily count, period flags) and the reward it gives (a reward row:
// its first item is the shown item, its amount the amount text, and both the display entry).
// Built so far: the fields the timed gift manager reads and writes; the item display comes with
// the window. Managed; main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

class RewardSlot final : public System::Object
{
public:
    // Gift states.
    static constexpr int32_t kWaiting = 0;
    static constexpr int32_t kClaimable = 1;
    static constexpr int32_t kTakenMarked = 2;
    static constexpr int32_t kTakenUnmarked = 3;
    // The duration text: this text followed by the whole minutes.
    static constexpr uint32_t kDurationText = 980067;

    RewardSlot() {}
    explicit RewardSlot(uint16_t itemId) : item(itemId) {}

    uint16_t GetItem() const { return item; }
    void SetItem(uint16_t itemId) { item = itemId; }
    // Also makes the duration text.
    void SetDuration(int32_t seconds);
    int32_t GetDuration() const { return duration; }
    System::String* GetDurationText() const { return durationText; }
    // Held at 0 or more.
    void SetRemaining(int32_t seconds) { remaining = seconds < 0 ? 0 : seconds; }
    int32_t GetRemaining() const { return remaining; }
    // Held at required or less.
    void SetElapsed(int32_t seconds) { elapsed = seconds > required ? required : seconds; }
    int32_t GetElapsed() const { return elapsed; }
    // The reward row's items (null for a missing row, which leaves the item, amount text and
    // entry as they were); the first item sets the shown item, the amount text and the entry
    // (from the item's record, zeroed when the item table has none).
    void SetReward(uint16_t rowId);
    uint16_t GetRewardRowId() const { return rewardRowId; }
    System::ArrayOf<ItemAmount>* GetReward() const { return reward; }
    System::String* GetAmountText() const { return amountText; }

    System::DateTime readyTime{};
    int32_t required = 0;
    uint16_t dailyMax = 0;
    uint16_t dailyCount = 0;
    int32_t state = kWaiting;
    bool claimed = false;
    System::String* name = nullptr;
    int16_t flagId = 0;
    int16_t finalFlagId = 0;
    uint8_t index = 0;
    bool current = false;
    bool active = false;
    bool counting = false;
    bool requested = false;
    // Counter slot: the counter entry's values ([1] the date caption's text id, [2] the caption's
    // text id, [3] the daily max); null until the entry is answered.
    System::ArrayOf<int32_t>* values = nullptr;
    ItemEntry Item{};

    static void RegisterClass(Runtime::ClassBuilder<RewardSlot>& builder);

private:
    uint16_t item = 0;
    int32_t duration = 0;
    System::String* durationText = nullptr;
    uint16_t rewardRowId = 0;
    System::ArrayOf<ItemAmount>* reward = nullptr;
    System::String* amountText = nullptr;
    int32_t remaining = 0;
    int32_t elapsed = 0;
};
