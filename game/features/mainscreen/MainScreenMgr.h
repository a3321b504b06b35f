// MainScreenMgr: what other features ask of the main screen (window 2) without reaching its
// window class. Built so far: the slot board's badge, lit exactly while feature 33 is open for
// the player (its bit in the player's feature flags) and the board's notice flag is set; nothing
// when window 2 is not registered as the main screen window. Main thread.
// Block 3 of the game's features.
#pragma once

#include <cstdint>

class MainScreenMgr final
{
public:
    static constexpr int32_t kMainScreenWindow = 2;
    static constexpr int32_t kSlotBoardFeature = 33;

    static void RefreshSlotBoardBadge();
};
