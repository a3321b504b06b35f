// EntryUpgradeWindow: window 32 as the entry upgrade manager drives it: its five buttons (1 the
// upgrade, 2 the repeat, 3 to 5 the material and entry choices; interactable or not), its label
// (a text id), its result display and its reset (label 20344, every button interactable), and
// the effect anchor whose transform parents the upgrade's result effects (none until the prefab
// sets it). The widgets behind them come with the window's prefab. Main thread.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

class EntryUpgradeWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 32;
    static constexpr int32_t kButtonCount = 5;
    static constexpr uint32_t kIdleLabelText = 20344;

    EntryUpgradeWindow() {}

    // Buttons 1 to 5; other numbers are ignored (and read as not interactable).
    void SetButtonInteractable(int32_t button, bool interactable);
    bool IsButtonInteractable(int32_t button) const;
    void ShowLabel(uint32_t textId) { labelText = textId; }
    uint32_t GetLabelText() const { return labelText; }
    // Label 20344, every button interactable, the list shown again.
    void ResetWindow();
    void ShowResult(uint8_t code)
    {
        resultCode = code;
        ++resultsShown;
    }
    void EndResultDisplay() { ++resultEnds; }
    uint8_t GetResultCode() const { return resultCode; }
    int32_t GetResultsShown() const { return resultsShown; }
    int32_t GetResultEnds() const { return resultEnds; }
    int32_t GetResets() const { return resets; }
    NuvraEngine::GameObject* GetEffectAnchor() const { return effectAnchor; }
    void SetEffectAnchor(NuvraEngine::GameObject* anchor) { effectAnchor = anchor; }

    static void RegisterClass(Runtime::ClassBuilder<EntryUpgradeWindow>& builder);

private:
    bool buttons[kButtonCount] = {true, true, true, true, true};
    uint32_t labelText = kIdleLabelText;
    uint8_t resultCode = 0;
    int32_t resultsShown = 0;
    int32_t resultEnds = 0;
    int32_t resets = 0;
    NuvraEngine::GameObject* effectAnchor = nullptr;
};
