// The main screen's prefab (window 2, "UI002", MainHudWindow) for fixtures and the session demo,
// with the widgets the window binds, laid out plainly on a stretched root (centred points of a
// 1136 x 640 screen): the grid's background, the four button rows (rows 0 to 2 share the grid's
// origin on the right, row 3 is the slide bar's, bottom left), kButtonCount function buttons
// (each a flat-coloured tap target with its "Label" inside, bound to its handler of
// kButtonHandlers), the seventeen notice marks (hidden) at the top right, the player's name and
// level at the top left, the slide bar, its toggle and the minimap slot. A button's handler is
// bound as a stored listener of its click, so a loaded window answers taps without code of its
// own. Main thread; the main screen's classes are registered first (RegisterMainScreenClasses).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct UIPrefabSpec;

struct MainScreenPrefabLayout
{
    static constexpr const char* kPrefabName = "UI002";
    static constexpr int32_t kButtonCount = 8;
    // Button i + 1's handler (a method of MainHudWindow) and its background (RGB).
    static constexpr const char* kButtonHandlers[kButtonCount] = {
        "OnOpenWindow71", "OnOpenWindow80A", "OnOpenWindow16", "OnOpenWindow13",
        "OnOpenWindow14", "OnOpenWindow36",  "OnOpenWindow73Free", "OnOpenWindow83"};
    static constexpr uint8_t kButtonColours[kButtonCount][3] = {{220, 80, 60},  {80, 200, 90},  {70, 110, 230},
                                                                {230, 200, 60}, {200, 90, 200}, {60, 190, 190},
                                                                {240, 140, 40}, {150, 150, 150}};
    static constexpr float kButtonSize = 60.0f;
    static constexpr uint8_t kGridBack[3] = {30, 30, 40};
    static constexpr uint8_t kMark[3] = {250, 30, 30};
    // The rows' origins (centred canvas points).
    static constexpr float kGridRowX = 300.0f;
    static constexpr float kGridRowY = 150.0f;
    static constexpr float kBarRowX = -400.0f;
    static constexpr float kBarRowY = -250.0f;
    static constexpr float kMarkX = 500.0f;
    static constexpr float kMarkY = 280.0f;
};

UIPrefabSpec MainHudWindowPrefab();
// The bundle of the main screen's prefab and the fixture windows of the names given (the windows
// its buttons open in a demo); empty with error when it cannot be made. Needs the main screen's and
// the fixture window's classes registered and a script manager.
std::vector<uint8_t> BuildMainScreenPrefabBundle(const std::string& bundleName, const std::vector<std::string>& windowNames,
                                                 std::string& error);
