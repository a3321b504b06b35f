// UnitListWindow: window 16, the grid of the player's owned entries from which the player picks
// one, as far as the owned-entry lists reach it (the class its cached reference is kept as). Its
// opening modes, filter tabs, cells and pick actions come with the rest of the window. Owned by
// the UI manager's registry; main thread.
// Block 6 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class UnitListWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 16;

    UnitListWindow() {}

    static void RegisterClass(Runtime::ClassBuilder<UnitListWindow>& builder);
};
