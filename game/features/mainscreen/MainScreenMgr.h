// MainScreenMgr: what other features know of the main screen (window 2) without reaching its
// window class: its window id and the feature of the slot board's badge (feature 33; the main
// screen window switches the badge, MainHudWindow::RefreshSlotBoardBadge).
// Block 3 of the game's features.
#pragma once

#include <cstdint>

class MainScreenMgr final
{
public:
    static constexpr int32_t kMainScreenWindow = 2;
    static constexpr int32_t kSlotBoardFeature = 33;
};
