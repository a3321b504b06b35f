// The bench layout of window 15 (the training window): the unit's name, the currency label, the
// power line, the level bar (filled by the unit's experience on tab 0), each training slot's
// skill (its name over its icon in a frame, the grade's corner and the marked skill's corner,
// its kind line) above its level, cost and button texts in a row of four, and tab 2's skill rows
// (name, condition, value, the fourth text and the unlocked mark) below them, with the text rows
// those labels show and the sprites of the bar, the two slot frames and the two currency icons
// (beside each cost and the currency label); each slot's train button is a plate under its label
// ("TrainSlot<i>").
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UnitTrainingLayout
{
    static constexpr int32_t kWindowId = 15;
    static constexpr const char* kWindowName = "UI015UnitTraining";
    // Canvas units from the centre (the screen spans +-480 x +-270 of them).
    static constexpr NuvraEngine::Vector2 kNameCentre{-300.0f, 240.0f};
    static constexpr NuvraEngine::Vector2 kCurrencyCentre{300.0f, 240.0f};
    static constexpr NuvraEngine::Vector2 kPowerCentre{-300.0f, 190.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{360.0f, 50.0f};
    // Slot i's column: x = kSlotX0 + i x kSlotStep; its three texts at these heights.
    static constexpr float kSlotX0 = -360.0f;
    static constexpr float kSlotStep = 240.0f;
    static constexpr float kSlotCostY = -20.0f;
    static constexpr float kSlotLevelY = 40.0f;
    static constexpr float kSlotButtonY = -90.0f;
    static constexpr NuvraEngine::Vector2 kSlotTextSize{240.0f, 46.0f};
    // The light band under each slot's cost, on which the window's cost colours (dark brown when
    // it trains, red when locked) read.
    static constexpr NuvraEngine::Vector2 kCostBandSize{228.0f, 46.0f};
    static constexpr ColorRGBA32 kCostBandColour{240, 228, 204, 255};
    // The level and kind lines right of the icon (x = column + kSlotLineDX).
    static constexpr float kSlotLineDX = 40.0f;
    static constexpr NuvraEngine::Vector2 kSlotLevelSize{160.0f, 46.0f};
    static constexpr float kSlotKindY = 95.0f;
    static constexpr NuvraEngine::Vector2 kSlotKindSize{160.0f, 30.0f};
    // The skill's name across the column's top.
    static constexpr float kSlotNameY = 140.0f;
    static constexpr NuvraEngine::Vector2 kSlotNameSize{240.0f, 30.0f};
    static constexpr int32_t kSlotLineFontSize = 24;
    // The skill's icon in its frame, left of the lines; the grade's square in the frame's top
    // right corner band, the marked skill's in its top left.
    static constexpr float kSlotIconDX = -80.0f;
    static constexpr float kSlotIconY = 85.0f;
    static constexpr NuvraEngine::Vector2 kSlotIconSize{56.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kSlotFrameSize{72.0f, 72.0f};
    static constexpr float kSlotCornerOffset = 31.0f;
    static constexpr NuvraEngine::Vector2 kSlotCornerSize{8.0f, 8.0f};
    static constexpr ColorRGBA32 kMarkedColour{255, 200, 40, 255};
    // The two frames: a 3-pixel edge round a fill (the window tints both).
    static constexpr int32_t kFrameEdge = 3;
    static constexpr ColorRGBA32 kFrameFill{60, 60, 60, 255};
    static constexpr ColorRGBA32 kFrameEdgeColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kMainFrameFill{120, 200, 240, 255};
    static constexpr ColorRGBA32 kMainFrameEdgeColour{255, 230, 140, 255};
    // The currency icons: left of each slot's cost and left of the currency label's amount.
    static constexpr float kSlotCurrencyDX = -95.0f;
    static constexpr NuvraEngine::Vector2 kCurrencyIconSize{26.0f, 26.0f};
    static constexpr float kLabelCurrencyDX = -120.0f;
    static constexpr ColorRGBA32 kTrainCurrencyColour{230, 180, 30, 255};
    static constexpr ColorRGBA32 kMainCurrencyColour{120, 90, 230, 255};
    // Each slot's train button: a plate under its label, pressed to hold.
    static constexpr NuvraEngine::Vector2 kPressSize{200.0f, 50.0f};
    static constexpr ColorRGBA32 kPressColour{70, 60, 50, 255};
    static constexpr int32_t kFontSize = 30;
    // The level bar: a filled image of one colour.
    static constexpr NuvraEngine::Vector2 kBarCentre{300.0f, 190.0f};
    static constexpr NuvraEngine::Vector2 kBarSize{360.0f, 24.0f};
    static constexpr const char* kBarSprite = "training_bar";
    static constexpr ColorRGBA32 kBarColour{90, 200, 250, 255};
    // Skill row i at y = kSkillY0 - i x kSkillStep: its name, condition and value at these x.
    static constexpr int32_t kSkillRows = 4;
    static constexpr float kSkillY0 = -160.0f;
    static constexpr float kSkillStep = 34.0f;
    static constexpr float kSkillNameX = -400.0f;
    static constexpr float kSkillConditionX = -20.0f;
    static constexpr float kSkillValueX = 360.0f;
    static constexpr float kSkillMarkX = 540.0f;
    static constexpr NuvraEngine::Vector2 kSkillNameSize{300.0f, 30.0f};
    static constexpr NuvraEngine::Vector2 kSkillTextSize{400.0f, 30.0f};
    static constexpr int32_t kSkillFontSize = 20;
    static constexpr ColorRGBA32 kNameColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
};

WindowLayout UnitTrainingWindowLayout();
// The layout's prefab with each train button's plate calling the window's OnSlotPressed with the
// plate when pressed, and the marked skills' corners hidden.
UIPrefabSpec UnitTrainingWindowPrefab();
std::vector<UISpriteSpec> UnitTrainingSpriteSpecs();
std::vector<std::pair<uint32_t, std::u16string>> UnitTrainingTextRows();
