// SlotTransferWindow: window 27, the slot transfer. The player moves the slot record of one of
// their entries (the main entry, slot position 2, 3 or 4) onto another entry (the candidate),
// optionally with booster A (item 6551: the rate multiplier 1.5) and booster B (item 6586); the
// server's one-byte reply 4/21 is shown as a tip. Built so far: the window's selection and
// booster state and the reply (OnTransferResult): the tip of its code, the multiplier back to 1.0
// when no booster A is left, and the refresh that follows (the candidate cleared and the main
// list reloaded on its next step), or, when a failed transfer used up a booster B, only the
// boosters' state with the candidate kept. The two lists, the slot cells and the rate panel come
// with the window's layout. Main thread. Block 7 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class SlotTransferWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 27;
    static constexpr uint16_t kBoosterA = 6551;
    static constexpr uint16_t kBoosterB = 6586;
    static constexpr float kBoosterAMultiplier = 1.5f;

    SlotTransferWindow() {}

    // The tip text of a 4/21 result code; 0 (no tip) for 0 and 13-255.
    static uint32_t TransferResultText(uint8_t code);
    // The handler of reply 4/21.
    void OnTransferResult(uint8_t code);

    // The selection a transfer is sent with.
    void Select(uint8_t entry, uint8_t candidateEntry, uint8_t position);
    // Booster A on sets the multiplier to 1.5, off back to 1.0; booster B leaves it.
    void SetBoosters(bool a, bool b);
    // The owned count of booster B remembered now (as a refresh does).
    void RememberBoosterCount();

    uint8_t GetMainEntry() const { return mainEntry; }
    uint8_t GetCandidate() const { return candidate; }
    uint8_t GetSlotPosition() const { return slotPosition; }
    int32_t GetLastLine() const { return lastLine; }
    float GetRateMultiplier() const { return rateMultiplier; }
    bool IsBoosterAOn() const { return boosterAOn; }
    bool IsBoosterBOn() const { return boosterBOn; }
    int32_t GetRememberedBoosterCount() const { return rememberedBoosterB; }

    static void RegisterClass(Runtime::ClassBuilder<SlotTransferWindow>& builder);

private:
    static int32_t OwnedCount(uint16_t item);
    // The boosters' state after the owned counts changed: one with none owned is switched off.
    void ShowBoosters();
    void FullRefresh();

    int32_t rememberedBoosterB = 0;
    uint8_t slotPosition = 0;
    bool boosterAOn = false;
    bool boosterBOn = false;
    float rateMultiplier = 1.0f;
    uint8_t mainEntry = 0;
    uint8_t candidate = 0;
    int32_t lastLine = -1;
};
