// The window layouts of the slot item windows for the window bench and the demo's window bundle,
// each window finding its widgets by name. Window 29 ("UI029SlotItemPick", SlotItemPickWindow):
// the detail panel on the left (name, level, stage with its tint, icon over its frame, the
// attribute lines, the experience with its bar, the confirm button) and the grid of four cells a
// line on the right (SlotItemPickLine; each cell its frame image with icon, level, stage, tint
// and the selected and equipped marks), the close button top right. Window 31
// ("UI031SlotItemStageUp", SlotItemStageUpWindow): the target's detail (name, level, stage,
// next text, experience with its bar, icon, frame, four attribute rows of label, state and
// value, the hint and the all-unlocked line), the material slot (its button, icon, frame,
// name, level, stage, two tints), the chance, the cost and the confirm button on the left, the
// list of slot items one a line on the right (SlotItemStageUpLine). Window 39
// ("UI039SlotDetail", SlotDetailWindow): its background, name, quality mark, frame and icon,
// level, the main area (category, value and description lines), the extra area and the button
// to window 131. Their text rows: the fixture's two item groups and their attribute and part
// names, the level, experience, stage and grade texts, the stage-up window's labels and the
// slot detail's lines. Main thread; the windows' classes must be registered
// (RegisterSlotItemTrainingClasses, RegisterSlotItemStageUpClasses, RegisterSlotDetailClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SlotItemLayout
{
    // The confirm and close buttons' labels (our own rows of the text table).
    static constexpr uint32_t kConfirmText = 9361;
    static constexpr uint32_t kCloseText = 9362;
    // The slot detail's button to the character upgrades (window 131).
    static constexpr uint32_t kGoToUpgradesText = 9363;
    static constexpr int32_t kPickWindowId = 29;
    static constexpr int32_t kStageUpWindowId = 31;
    static constexpr int32_t kDetailWindowId = 39;
    static constexpr int32_t kFontSize = 24;
    static constexpr int32_t kSmallFontSize = 20;
    static constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kTextColour{255, 255, 255, 255};
    // Dark on the white buttons.
    static constexpr ColorRGBA32 kButtonColour{40, 40, 70, 255};
    static constexpr ColorRGBA32 kPanelTint{60, 70, 96, 255};
    // Window 29's grid: four cells of kCellSize a line, kCellStep apart, the first at kCellX0.
    // (The windows' units: the screen canvas is 960 x 540 around the window's centre.)
    static constexpr NuvraEngine::Vector2 kGridCentre{200.0f, -20.0f};
    static constexpr NuvraEngine::Vector2 kGridSize{520.0f, 460.0f};
    static constexpr float kGridLineHeight = 125.0f;
    static constexpr float kCellX0 = -195.0f;
    static constexpr float kCellStep = 130.0f;
    static constexpr NuvraEngine::Vector2 kCellSize{116.0f, 116.0f};
    static constexpr NuvraEngine::Vector2 kCloseCentre{420.0f, 235.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{180.0f, 50.0f};
    // Window 31's list and its lines.
    static constexpr NuvraEngine::Vector2 kListCentre{300.0f, -20.0f};
    static constexpr NuvraEngine::Vector2 kListSize{320.0f, 460.0f};
    static constexpr float kListLineHeight = 100.0f;
    // Window 39's background.
    static constexpr NuvraEngine::Vector2 kDetailSize{474.5f, 340.0f};
};

WindowLayout SlotItemPickWindowLayout();
WindowLayout SlotItemStageUpWindowLayout();
WindowLayout SlotDetailWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> SlotItemTextRows();
