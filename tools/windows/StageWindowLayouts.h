// Window 45 ("UI045StageDetail", StageDetailWindow) for the window bench and the demo: the stage's
// name and its cost line as labels (the window finds them by their names).
// Its text rows: the cost line's format and the name of a demo stage. Main thread; the window's
// class must be registered (RegisterRepeatRunClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct StageDetailLayout
{
    static constexpr int32_t kWindowId = 45;
    static constexpr NuvraEngine::Vector2 kNameCentre{0.0f, 220.0f};
    static constexpr NuvraEngine::Vector2 kCostCentre{0.0f, 150.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{480.0f, 50.0f};
    static constexpr int32_t kFontSize = 32;
    static constexpr ColorRGBA32 kNameColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    // The demo stage name's text id.
    static constexpr uint32_t kDemoStageNameText = 930045;
};

WindowLayout StageDetailWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> StageDetailTextRows();
