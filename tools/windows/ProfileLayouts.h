// The layout of window 14 ("UI014PlayerInfo", PlayerInfoWindow) for the window bench: the
// player's name, level line and id as labels over a panel, and the edit dialog (hidden by the
// window's refresh). Its text rows: the level line's format. Main thread; the window's class must
// be registered (RegisterPlayerInfoWindowClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PlayerInfoLayout
{
    static constexpr int32_t kWindowId = 14;
    static constexpr const char* kWindowName = "UI014PlayerInfo";
    static constexpr NuvraEngine::Vector2 kNameCentre{0.0f, 150.0f};
    static constexpr NuvraEngine::Vector2 kLevelCentre{0.0f, 70.0f};
    static constexpr NuvraEngine::Vector2 kIdCentre{0.0f, -10.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{520.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kDialogSize{400.0f, 240.0f};
    static constexpr int32_t kFontSize = 34;
    static constexpr ColorRGBA32 kNameColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr uint32_t kLevelText = 20757;
};

WindowLayout PlayerInfoWindowLayout();
// The level line's format ("Lv.{0}  {1}%").
std::vector<std::pair<uint32_t, std::u16string>> PlayerInfoTextRows();
