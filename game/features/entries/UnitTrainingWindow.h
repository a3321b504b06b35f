// UnitTrainingWindow: window 15, where the player strengthens one owned entry (the row the
// owned-entry lists selected), as far as the entry lists reach it: the row shown and the state
// of the hold-to-train interaction (0 idle, 1 holding, 2 released and sent, 3 reset requested),
// which the server's answer to 4/22 resets. The tabs, panels, training slots and the model
// carousel come with the rest of the window. Owned by the UI manager's registry; main thread.
// Block 6 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class UnitTrainingWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 15;
    static constexpr int32_t kHoldIdle = 0;
    static constexpr int32_t kHoldResetRequested = 3;

    UnitTrainingWindow() {}

    uint8_t GetUnitIndex() const { return unitIndex; }
    int32_t GetHoldState() const { return holdState; }
    void SetHoldState(int32_t state) { holdState = state; }
    // The server took a 4/22: the hold starts over.
    void OnTrainingReply() { holdState = kHoldResetRequested; }

    static void RegisterClass(Runtime::ClassBuilder<UnitTrainingWindow>& builder);

private:
    uint8_t unitIndex = 0;
    int32_t holdState = kHoldIdle;
};
