// The bench layout of window 17 (the unit info popup): the unit's name, type, class, level, power
// and status lines of page 0 over the three page nodes, with the text rows those labels show.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UnitInfoLayout
{
    static constexpr int32_t kWindowId = 17;
    static constexpr NuvraEngine::Vector2 kNameCentre{-250.0f, 240.0f};
    static constexpr NuvraEngine::Vector2 kTypeCentre{-250.0f, 180.0f};
    static constexpr NuvraEngine::Vector2 kClassCentre{150.0f, 180.0f};
    static constexpr NuvraEngine::Vector2 kLevelCentre{150.0f, 240.0f};
    static constexpr NuvraEngine::Vector2 kPowerCentre{-250.0f, 100.0f};
    static constexpr NuvraEngine::Vector2 kStatusCentre{-250.0f, -240.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{360.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kPageSize{1000.0f, 400.0f};
    static constexpr int32_t kFontSize = 30;
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    // The window's ground, a dark plate under the grade-coloured name (the background picture,
    // a file of the local folder, shows over it once loaded).
    static constexpr NuvraEngine::Vector2 kGroundSize{940.0f, 536.0f};
    static constexpr ColorRGBA32 kGroundTint{18, 20, 30, 255};
};

WindowLayout UnitInfoWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> UnitInfoTextRows();
