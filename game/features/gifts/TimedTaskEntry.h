// TimedTaskEntry: one task of the timed-task feature (window 112): its timers (the remaining
// seconds, never negative; the accumulated seconds, at most maxSeconds with the comparison made
// unsigned, so a negative value stores maxSeconds), its duration with the duration text (text
// 980067 formatted with the whole minutes), its progress, state and reward (the reward row's key
// and values: the first the item shown, the second its count). The item shown is kept as the
// reward entries keep it: its id, the item table's row (zeroed when the table lacks it) and the
// count text. Managed; main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/data/tables/ItemRow.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

class TimedTaskEntry final : public System::Object
{
public:
    static constexpr uint32_t kDurationText = 980067;
    // States.
    static constexpr int32_t kRunning = 0;
    static constexpr int32_t kReady = 1;
    static constexpr int32_t kSuccess = 2;
    static constexpr int32_t kFailure = 3;

    TimedTaskEntry() {}

    int32_t get_RemainingSeconds() const { return remainingSeconds; }
    void set_RemainingSeconds(int32_t value) { remainingSeconds = value <= 0 ? 0 : value; }
    // minutes:seconds of the remaining seconds.
    System::String* RemainingText() const;
    int32_t get_AccumulatedSeconds() const { return accumulatedSeconds; }
    void set_AccumulatedSeconds(int32_t value);
    int32_t get_DurationSeconds() const { return durationSeconds; }
    System::String* SetDuration(int32_t seconds);
    uint16_t GetRewardKey() const { return rewardKey; }
    System::ArrayOf<int32_t>* GetReward() const { return reward; }
    // Fewer than two values: the key and values are kept, the item and count left as they were.
    void SetReward(uint16_t key, System::ArrayOf<int32_t>* values);
    // The item shown: its id and the item table's row.
    void SetItem(uint16_t id);
    uint16_t GetItemId() const { return itemId; }
    const ItemRow& GetItemRow() const { return itemRow; }
    System::String* GetCountText() const { return countText; }

    System::DateTime endTime{};
    int32_t maxSeconds = 0;
    uint16_t target = 0;
    uint16_t progress = 0;
    System::String* durationText = nullptr;
    int32_t state = kRunning;
    int32_t previousState = kRunning;
    bool resolved = false;
    System::String* nameText = nullptr;
    int32_t kindValue = 0;
    uint8_t listIndex = 0;
    bool isCounting = false;
    bool present = false;
    bool expiryHandled = false;

    static void RegisterClass(Runtime::ClassBuilder<TimedTaskEntry>& builder);

private:
    int32_t remainingSeconds = 0;
    int32_t accumulatedSeconds = 0;
    int32_t durationSeconds = 0;
    uint16_t rewardKey = 0;
    System::ArrayOf<int32_t>* reward = nullptr;
    uint16_t itemId = 0;
    ItemRow itemRow{};
    System::String* countText = nullptr;
};

// Registers the entry; later calls do nothing.
void RegisterTimedTaskEntryClasses();
