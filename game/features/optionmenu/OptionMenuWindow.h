// OptionMenuWindow: window 126's class, as far as its manager needs it: the class that
// OptionMenuMgr::GetWindow126 tests for (the window's options, labels and layout come with the
// window). Owned by the UI manager's registry; main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class OptionMenuWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 126;

    OptionMenuWindow() {}
};
