// DualRewardActivity: the activity feature of kind 6 (activity 14) of window 88: two rewards side
// by side. The first is claimable once the player holds flag 121 (claimed: flag def.values[2]);
// the second once the unlock count (bits 8-15 of server counter 116) is not 0 (claimed: flag
// def.values[3]); while the count is 0 it runs until the server time of timer 2 and then lapses
// (a page without the running row counts as lapsed). A claim is 15/4 {def.id, byte 0 or 1}; a
// press on a reward that is not claimable opens its preview (the row key of its kind) or does
// nothing. When the running countdown ends, the feature waits for a new evaluation (Tick does
// nothing until the counters arrive).
//
// The counters and timers arrive through OnTimers / OnCounters (the timer table's answers);
// previews go to the installed preview opener; the page's rows (key, kind) are given by the
// hub's preview rows. Owned by the activity hub; main thread.
// Block 1 of the game's features.
#pragma once

#include "game/data/records/ActivityDef.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class Window88Entry;

class DualRewardActivity final : public System::Object
{
public:
    static constexpr int32_t kKind = 6;
    static constexpr uint16_t kActivityId = 14;
    static constexpr uint16_t kFirstFlag = 121;
    static constexpr uint8_t kNoRow = 255;
    // Option states.
    static constexpr int32_t kLocked = 0;
    static constexpr int32_t kRunning = 1;
    static constexpr int32_t kClaimable = 2;
    static constexpr int32_t kClaimed = 3;

    DualRewardActivity() {}

    int32_t GetState() const { return state; }
    void Init(Window88Entry* entry);
    // The page's preview rows as (key, kind) pairs: kind 1 the first reward, 2 the second while
    // locked, 3 the second while running.
    void SetRow(int32_t kind, uint8_t key);
    uint8_t RowKey(int32_t kind) const;

    // The timer table's answers: the server time of timer 2, then the value of counter 116.
    void OnTimers(double secondTime);
    void OnCounters(uint32_t counter116);
    // Window 88's frame: the countdown; when it has run out, a new evaluation is awaited.
    void Tick();
    bool ClaimFirst();
    bool ClaimSecond();
    // After the server took a claim: the resource-1 amount gained.
    int32_t OnClaimed() const;
    void Close() { waitingData = false; }

    int32_t GetOption(int32_t index) const { return index == 0 || index == 1 ? options[index] : kLocked; }
    uint8_t GetUnlockCount() const { return unlockCount; }
    bool IsSecondLapsed() const { return secondLapsed; }
    bool IsWaitingData() const { return waitingData; }
    // The second reward's end (the zero date for a server time that is no date).
    System::DateTime GetSecondEnd() const { return secondEnd; }

    using PreviewOpener = void (*)(uint8_t rowKey);
    static void SetPreviewOpener(PreviewOpener opener) { s_Preview = opener; }
    // Asked when the countdown has run out (the hub re-evaluates this kind).
    static void SetReevaluate(void (*reevaluate)(DualRewardActivity* feature)) { s_Reevaluate = reevaluate; }

    static void RegisterClass(Runtime::ClassBuilder<DualRewardActivity>& builder);

private:
    bool SendChoice(uint8_t choice);
    void OpenPreview(int32_t kind) const;

    int32_t state = 0;
    Window88Entry* entry = nullptr;
    ActivityDef def{};
    int32_t options[2] = {};
    double secondTime = 0.0;
    System::DateTime secondEnd{};
    uint8_t unlockCount = 0;
    bool secondLapsed = false;
    bool waitingData = false;
    uint8_t rowKeys[4] = {kNoRow, kNoRow, kNoRow, kNoRow};
    int32_t balanceBefore = 0;

    static inline PreviewOpener s_Preview = nullptr;
    static inline void (*s_Reevaluate)(DualRewardActivity*) = nullptr;
};
