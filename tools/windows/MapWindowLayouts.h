// Window 41 ("UI041Map", MapWindow) for the window bench and the demo: the title, the map kind's
// caption and the two scene-name labels, the area view's root and the grid map's viewport. Its
// text rows: the area view's title, the grid map's caption and a scene name of the demo (the
// name text a scene record of the fixtures and the demo names). Main thread; the map window's class
// must be registered (RegisterMinimapClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct MapLayout
{
    static constexpr int32_t kWindowId = 41;
    static constexpr const char* kWindowName = "UI041Map";
    // Canvas units from the centre (the screen spans +-480 x +-270 of them): the map kind's
    // caption and the title side by side along the top, the scene names under them.
    static constexpr NuvraEngine::Vector2 kTitleCentre{200.0f, 235.0f};
    static constexpr NuvraEngine::Vector2 kKindCentre{-260.0f, 235.0f};
    static constexpr NuvraEngine::Vector2 kSceneNameCentre{0.0f, 180.0f};
    static constexpr NuvraEngine::Vector2 kFirstSceneNameCentre{0.0f, 125.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{420.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kViewportSize{420.0f, 360.0f};
    static constexpr NuvraEngine::Vector2 kViewportCentre{0.0f, -40.0f};
    static constexpr int32_t kFontSize = 32;
    static constexpr ColorRGBA32 kTitleColour{255, 232, 193, 255};
    static constexpr ColorRGBA32 kSceneNameColour{120, 220, 255, 255};
    // The demo scene name's text id.
    static constexpr uint32_t kDemoSceneNameText = 930041;
};

WindowLayout MapWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> MapWindowTextRows();
