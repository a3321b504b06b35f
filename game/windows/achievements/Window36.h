// Window36: window 36. Built so far: its mode (0 or 1; in mode 1 its player-list panel lists the
// players the server sends) and that panel. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class PlayerListPanel;

class Window36 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 36;
    static constexpr int32_t kPlayerListMode = 1;

    Window36() {}

    int32_t mode = 0;
    PlayerListPanel* playerListPanel = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window36>& builder);
};

// Registers window 36's and its panel's classes in the game's assembly; later calls do nothing.
void RegisterWindow36Classes();
