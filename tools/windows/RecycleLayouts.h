// The bench layout of window 18 (the recycle window): the title, the two column titles, the
// buttons A and B with their labels, the two totals and the hint; the cell list (one unit or item
// a line: name, level line, icon over its grade frame, star badge, mark, select and detail
// buttons, the select button's image the line's tint) and the tray (two lines of five slots:
// button, frame, icon, level text, badge), each line component wired to its parts; with the
// text rows those labels show on the unit page. The prefab binds button A to the window's
// OnMaxUpgradeClick and button B to its OnUpgradeClick.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RecycleLayout
{
    static constexpr int32_t kWindowId = 18;
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 235.0f};
    static constexpr NuvraEngine::Vector2 kTitle2Centre{-220.0f, 185.0f};
    static constexpr NuvraEngine::Vector2 kTitle3Centre{240.0f, 185.0f};
    static constexpr NuvraEngine::Vector2 kButtonACentre{-180.0f, -225.0f};
    static constexpr NuvraEngine::Vector2 kButtonBCentre{180.0f, -225.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{220.0f, 54.0f};
    static constexpr NuvraEngine::Vector2 kTotalACentre{250.0f, -120.0f};
    static constexpr NuvraEngine::Vector2 kTotalBCentre{250.0f, -165.0f};
    static constexpr NuvraEngine::Vector2 kHintCentre{-220.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{300.0f, 42.0f};
    static constexpr NuvraEngine::Vector2 kCellListCentre{-220.0f, 10.0f};
    static constexpr NuvraEngine::Vector2 kCellListSize{480.0f, 300.0f};
    static constexpr float kCellLineHeight = 60.0f;
    static constexpr NuvraEngine::Vector2 kTrayCentre{250.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kTraySize{440.0f, 180.0f};
    static constexpr float kTrayLineHeight = 88.0f;
    static constexpr float kTraySlotStep = 86.0f;
    static constexpr int32_t kFontSize = 28;
    static constexpr int32_t kLineFontSize = 22;
    static constexpr ColorRGBA32 kLabelColour{255, 232, 193, 255};
    static constexpr ColorRGBA32 kButtonTint{90, 60, 30, 255};
};

struct UIPrefabSpec;

WindowLayout RecycleWindowLayout();
UIPrefabSpec RecycleWindowPrefab();
std::vector<std::pair<uint32_t, std::u16string>> RecycleTextRows();
