// The bench layout of window 21 ("UI021FeatureMenu", FeatureMenuWindow): the title, the back and
// close buttons, the side widget (shown only when window 15 opens the menu), the offset node and
// the row ("UI021FeatureMenuRow", a grid of 120 x 260 cells under a strip that brings the row's
// fixed x -525 on screen) with its item template: the title, icon, kind label, open
// button, lock text and hint mark each item clones. Its text rows: the seven functions' titles,
// the three kind labels, the lock text's "Lv." and the captions. Main thread; the window's
// classes must be registered (RegisterFeatureMenuWindowClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct FeatureMenuLayout
{
    static constexpr int32_t kWindowId = 21;
    static constexpr uint32_t kTitleText = 921001;
    static constexpr uint32_t kOpenText = 921002;
    static constexpr uint32_t kCloseText = 921003;
    static constexpr uint32_t kBackText = 921004;
    // Canvas units from the centre (the screen spans +-480 x +-270 of them).
    static constexpr NuvraEngine::Vector2 kCellSize{120.0f, 260.0f};
    static constexpr NuvraEngine::Vector2 kCellSpacing{8.0f, 0.0f};
    // The strip's centre: the row (centred at x -525 on it, 7 cells wide) spans x -463 to 433.
    static constexpr NuvraEngine::Vector2 kStripCentre{510.0f, -40.0f};
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 240.0f};
    static constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kButtonTint{40, 60, 90, 255};
    static constexpr ColorRGBA32 kCellTint{30, 34, 44, 255};
    static constexpr ColorRGBA32 kHintTint{220, 40, 40, 255};
};

WindowLayout FeatureMenuWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> FeatureMenuTextRows();
