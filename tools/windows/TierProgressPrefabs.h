// The prefab of window 83 (the tier progress window, "UI083", TierProgressWindow) for fixtures
// and demos: the window on a stretched root over a plain panel, with the tier text, the next tier
// text, the remaining text and the progress text (the window's k...Name children, centres from the
// window's centre in canvas units) and the progress bar under them (on its back; filled to the
// progress over the bundle's gauge sprite, EntryProgressPrefabLayout::kFillSprite, when it has one). Texts are stored without a
// font (the reader's default). The shop's classes are registered (RegisterShopClasses) before the
// prefab is made or loaded. Main thread.
#pragma once

#include <cstdint>

struct UIPrefabSpec;

struct TierProgressPrefabLayout
{
    static constexpr const char* kWindowName = "UI083";
    // RGB.
    static constexpr uint8_t kPanel[3] = {30, 36, 52};
    static constexpr uint8_t kBar[3] = {200, 160, 60};
    static constexpr uint8_t kBarBack[3] = {60, 64, 80};
    static constexpr float kTierY = 200.0f;
    static constexpr float kRemainingY = 140.0f;
    // The line of the points still needed and the next tier: its left edge, and the height on
    // it the window places the next tier at.
    static constexpr float kTierLineX = -120.0f;
    static constexpr float kNextTierLineY = 132.0f;
    static constexpr float kProgressY = 80.0f;
    static constexpr float kBarY = 40.0f;
    static constexpr float kTextWidth = 360.0f;
    static constexpr float kTextHeight = 36.0f;
};

UIPrefabSpec TierProgressWindowPrefab();
