// The prefab of window 91 (the compose window, "UI091", ComposeWindow) for fixtures and the demo's
// window bundle: the dark panel and, in canvas units from the screen's centre, the three mode
// panels "Mode0" to "Mode2" (stretched) and, in mode 0's panel, the recipe card: the grade frame
// "CardFrame" with the icon "CardIcon" over it at kIconCentre, the name "CardName" (kNameCentre),
// the item's two further texts and the flag line below it (kCardTextStep apart; no level line),
// the description's scroll "CardScroll" (kScrollCentre, kScrollSize) over its plate, with its
// content "CardContent"
// and the two blocks "CardBlock1" and "CardBlock2", each with its "BlockText". Texts are stored
// without a font. ComposeDemoTextRows: the texts the demo's compose fixture shows (the recipe's
// product, kSwordItem: its name, its two further texts and its description), which the demo text
// table holds (the flag line's texts are the bag card's). The classes are registered by RegisterComposePrefabClasses. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UIPrefabSpec;

struct ComposePrefabLayout
{
    static constexpr const char* kWindowName = "UI091";
    static constexpr NuvraEngine::Vector2 kIconCentre{-260.0f, 150.0f};
    static constexpr NuvraEngine::Vector2 kIconSize{96.0f, 96.0f};
    static constexpr NuvraEngine::Vector2 kNameCentre{20.0f, 175.0f};
    static constexpr NuvraEngine::Vector2 kNameSize{360.0f, 40.0f};
    static constexpr float kCardTextStep = 34.0f;
    static constexpr NuvraEngine::Vector2 kScrollCentre{0.0f, -110.0f};
    static constexpr NuvraEngine::Vector2 kScrollSize{640.0f, 200.0f};
    // The demo's recipe: its product and the texts the card shows of it.
    static constexpr uint16_t kSwordItem = 601;
    static constexpr uint32_t kSwordName = 960601;
    static constexpr uint32_t kSwordTextA = 960602;
    static constexpr uint32_t kSwordTextB = 960603;
    static constexpr uint32_t kSwordDescription = 960604;
    // RGB.
    static constexpr uint8_t kPanel[3] = {30, 36, 50};
    static constexpr uint8_t kFrame[3] = {92, 80, 140};
    static constexpr uint8_t kIcon[3] = {200, 170, 90};
    static constexpr uint8_t kScroll[3] = {44, 52, 72};
    static constexpr uint8_t kText[3] = {236, 236, 236};
};

void RegisterComposePrefabClasses();
UIPrefabSpec ComposeWindowPrefab();
std::vector<std::pair<uint32_t, std::u16string>> ComposeDemoTextRows();
