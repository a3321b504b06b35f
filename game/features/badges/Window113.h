// Window113: window 113's class, as far as its manager needs it (the window's own content comes
// with the window). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class Window113 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 113;

    Window113() {}
};
