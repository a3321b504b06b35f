// The bench layout of window 24 (the unit title bonus window): the four tab buttons with their
// highlights, the overview's sixteen total rows (a name and a value each) and the title list
// (a line's name, three bonus texts and its lock marker), with the text rows they show.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UnitTitleBonusLayout
{
    static constexpr int32_t kWindowId = 24;
    static constexpr float kTabY = 215.0f;
    static constexpr float kTabSpacing = 240.0f;
    static constexpr NuvraEngine::Vector2 kTabSize{220.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kHighlightCentre{0.0f, -27.0f};
    static constexpr NuvraEngine::Vector2 kHighlightSize{220.0f, 6.0f};
    static constexpr NuvraEngine::Vector2 kPanelCentre{0.0f, -45.0f};
    static constexpr NuvraEngine::Vector2 kPanelSize{960.0f, 400.0f};
    static constexpr int32_t kTotalsPerColumn = 8;
    static constexpr float kTotalColumnX = 240.0f;
    static constexpr float kTotalTopY = 168.0f;
    static constexpr float kTotalStep = 48.0f;
    static constexpr NuvraEngine::Vector2 kTotalSize{460.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kTotalNameCentre{-90.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kTotalNameSize{260.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kTotalValueCentre{140.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kTotalValueSize{170.0f, 40.0f};
    static constexpr float kLineHeight = 66.0f;
    static constexpr int32_t kPoolSize = 7;
    static constexpr NuvraEngine::Vector2 kLineNameCentre{-300.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kLineNameSize{340.0f, 40.0f};
    static constexpr float kBonusFirstX = -50.0f;
    static constexpr float kBonusStep = 180.0f;
    static constexpr NuvraEngine::Vector2 kBonusSize{180.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kLockCentre{440.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kLockSize{36.0f, 36.0f};
    static constexpr int32_t kFontSize = 24;
    static constexpr ColorRGBA32 kTextColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kValueColour{255, 232, 193, 255};
    static constexpr ColorRGBA32 kTabTint{70, 80, 110, 255};
    // The tabs' captions: demo text rows (the overview, then the three ranks of titles).
    static constexpr uint32_t kTabCaptionTexts[4] = {960031, 960032, 960033, 960034};
    static constexpr ColorRGBA32 kHighlightTint{250, 210, 90, 255};
    static constexpr ColorRGBA32 kLockTint{190, 40, 40, 255};
    static constexpr ColorRGBA32 kListTint{40, 52, 76, 255};
};

WindowLayout UnitTitleBonusWindowLayout();
// The texts window 24 shows over the shipped title ladders: the overview's attribute names, text
// 69999, the tier names and the titles' names.
std::vector<std::pair<uint32_t, std::u16string>> UnitTitleBonusTextRows();
