// TalentTreeWindow: window 33, the leader's talent tree, as far as its points display is built:
// the remaining points (the point total less the spent points; a fixed text when negative) and
// the amount of resource type 3. Both texts come from the window's prefab; a missing or destroyed
// text is skipped. The grid, the tabs and the detail panel come with the rest of the window.
// Owned by the UI manager's registry; main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Text;
}

class TalentTreeWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 33;
    static constexpr uint8_t kCurrencyType = 3;
    // Shown for a remaining point count below 0 (the stored levels spent more than the total).
    static constexpr const char* kOverspentText = "-";

    TalentTreeWindow() {}

    void ShowPoints();
    // After the 4/60 reply stored the point total.
    void RefreshPoints() { ShowPoints(); }

    NuvraEngine::UI::Text* remainingPointsText = nullptr;
    NuvraEngine::UI::Text* currencyText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TalentTreeWindow>& builder);
};
