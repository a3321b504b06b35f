// Window 45 ("UI045StageDetail", StageDetailWindow) for the window bench and the demo: the stage's
// name and its cost line as labels (the window finds them by their names).
// Its text rows: the cost line's format and the name of a demo stage.
// Window 42 ("UI042StageMap", StageMapWindow): a strip of three cells a cell's width apart (where
// the window places them), each with its chapter and section roots holding their names (the window
// finds them by their names under each cell), and below the strip the holder of the stage-cell
// pool, "StageCell0" to "StageCell2" (a button with its stage's name, "Name"), stacked on the
// holder until a section's stages slide out of it.
// Its text rows: the demo chapter's, its sections' and its stages' names. The demo's stage map
// (StageMapDemoChapterRows, StageMapDemoStageRows): chapter 1 with its sections 1 and 2 in mode
// 1; section 1 holds stages 101011 and 101021, section 2 stage 102011, none needing a flag.
// Main thread; the window's class must be registered (RegisterRepeatRunClasses).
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
    // The demo stages' name text ids (stages 101011, 101021, 102011) and the cost they show.
    static constexpr uint32_t kDemoStageNameText = 930045;
    static constexpr uint32_t kDemoSecondStageNameText = 930046;
    static constexpr uint32_t kDemoThirdStageNameText = 930047;
    static constexpr uint32_t kDemoStageCost = 6;
};

struct StageMapLayout
{
    static constexpr int32_t kWindowId = 42;
    static constexpr int32_t kCellCount = 3;
    static constexpr NuvraEngine::Vector2 kStripCentre{-300.0f, 0.0f};
    static constexpr NuvraEngine::Vector2 kCellSize{300.0f, 160.0f};
    static constexpr NuvraEngine::Vector2 kNameSize{280.0f, 50.0f};
    static constexpr int32_t kFontSize = 30;
    static constexpr ColorRGBA32 kChapterColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kSectionColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kCellTint{40, 60, 90, 255};
    // The stage-cell pool: its holder's centre, the cells it holds and their size and tint.
    static constexpr NuvraEngine::Vector2 kStageHolderCentre{-420.0f, -200.0f};
    static constexpr int32_t kStageCellCount = 3;
    static constexpr NuvraEngine::Vector2 kStageCellSize{220.0f, 90.0f};
    static constexpr ColorRGBA32 kStageCellTint{90, 50, 40, 255};
    // The demo chapter's and its two sections' name text ids.
    static constexpr uint32_t kDemoChapterNameText = 930420;
    static constexpr uint32_t kDemoSectionNameText = 930421;
    static constexpr uint32_t kDemoSecondSectionNameText = 930422;
};

WindowLayout StageDetailWindowLayout();
WindowLayout StageMapWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> StageMapTextRows();
std::vector<std::pair<uint32_t, std::u16string>> StageDetailTextRows();
// The demo's rows of the chapter-stage table ("DataTable22") and of the stage table
// ("DataTable23"), each row's numbers in the table file's field order.
std::vector<std::vector<uint32_t>> StageMapDemoChapterRows();
std::vector<std::vector<uint32_t>> StageMapDemoStageRows();
