// The window layout of the party window for the window bench. Window 35 ("UI035Team", TeamWindow,
// which finds its widgets by name): the title, the leader line, and three member cards, each with
// its name, level line and first button with its icon and label; its text rows: the title, the two
// button labels of a member's card (leave for the own card at the leader's slot, remove for the
// others), the invitation of an empty slot and the leader lines. Main thread; the window's
// classes must be registered (RegisterTeamWindowClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TeamLayout
{
    static constexpr int32_t kWindowId = 35;
    // The prefab the UI manager loads for window 35 (the window names itself "Wi035Team").
    static constexpr const char* kWindowName = "UI035Team";
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 240.0f};
    static constexpr NuvraEngine::Vector2 kLeaderCentre{0.0f, 185.0f};
    static constexpr NuvraEngine::Vector2 kTitleSize{520.0f, 56.0f};
    static constexpr float kCardSpacing = 300.0f;
    static constexpr NuvraEngine::Vector2 kCardSize{260.0f, 340.0f};
    static constexpr NuvraEngine::Vector2 kNameCentre{0.0f, 110.0f};
    static constexpr NuvraEngine::Vector2 kLevelCentre{0.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kButtonCentre{0.0f, -120.0f};
    static constexpr NuvraEngine::Vector2 kLineSize{240.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{200.0f, 60.0f};
    static constexpr int32_t kFontSize = 30;
    static constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
    // Light on the dark stand-in buttons.
    static constexpr ColorRGBA32 kButtonColour{245, 240, 225, 255};
    // The card buttons' plate, under the icon the window gives each shown button.
    static constexpr ColorRGBA32 kButtonPlate{60, 70, 96, 255};
};

WindowLayout TeamWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> TeamTextRows();
