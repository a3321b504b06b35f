// UnitUpgradeWindow: window 22, which pages through the owned entries and upgrades the one shown
// in one of three modes (0 level, 1 title, 2 star; one tab each), as far as the owned-entry lists
// reach it: its mode, taken from the first show argument (a value outside 0..2 keeps the mode).
// The tabs, the paging and the models come with the rest of the window. Owned by the UI
// manager's registry; main thread.
// Block 6 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

enum class UnitUpgradeMode : int32_t
{
    Level = 0,
    Title = 1,
    Star = 2,
};

class UnitUpgradeWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 22;

    UnitUpgradeWindow() {}

    UnitUpgradeMode get_Mode() const { return mode; }
    void OnShow(System::ArrayOf<int32_t>* args) override;

    static void RegisterClass(Runtime::ClassBuilder<UnitUpgradeWindow>& builder);

private:
    UnitUpgradeMode mode = UnitUpgradeMode::Level;
};
