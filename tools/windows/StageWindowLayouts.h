// Window 45 ("UI045StageDetail", StageDetailWindow) for the window bench and the demo: the stage's
// name and its cost line as labels (the window finds them by their names).
// Its text rows: the cost line's format and the name of a demo stage.
// Window 42 ("UI042StageMap", StageMapWindow): a strip of two cells a cell's width apart (where the
// window places them), each with its chapter and section roots holding their names (the window
// finds them by their names under each cell).
// Its text rows: the demo chapter's and its section's names. Main thread; the window's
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

struct StageMapLayout
{
    static constexpr int32_t kWindowId = 42;
    static constexpr int32_t kCellCount = 2;
    static constexpr NuvraEngine::Vector2 kStripCentre{-300.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kCellSize{300.0f, 160.0f};
    static constexpr NuvraEngine::Vector2 kNameSize{280.0f, 50.0f};
    static constexpr int32_t kFontSize = 30;
    static constexpr ColorRGBA32 kChapterColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kSectionColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kCellTint{40, 60, 90, 255};
    // The demo chapter's and its section's name text ids.
    static constexpr uint32_t kDemoChapterNameText = 930420;
    static constexpr uint32_t kDemoSectionNameText = 930421;
};

WindowLayout StageDetailWindowLayout();
WindowLayout StageMapWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> StageMapTextRows();
std::vector<std::pair<uint32_t, std::u16string>> StageDetailTextRows();
