// The bench layout of window 15 (the training window) on tab 1: the unit's name, the currency
// label, the level panel's texts, the power line and each training slot's cost, level and
// button texts in a row of four, with the text rows those labels show.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UnitTrainingLayout
{
    static constexpr int32_t kWindowId = 15;
    static constexpr const char* kWindowName = "UI015UnitTraining";
    static constexpr NuvraEngine::Vector2 kNameCentre{-300.0f, 250.0f};
    static constexpr NuvraEngine::Vector2 kCurrencyCentre{300.0f, 250.0f};
    static constexpr NuvraEngine::Vector2 kPowerCentre{-300.0f, 190.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{360.0f, 50.0f};
    // Slot i's column: x = kSlotX0 + i x kSlotStep; its three texts at these heights.
    static constexpr float kSlotX0 = -420.0f;
    static constexpr float kSlotStep = 280.0f;
    static constexpr float kSlotCostY = -20.0f;
    static constexpr float kSlotLevelY = 40.0f;
    static constexpr float kSlotButtonY = -90.0f;
    static constexpr NuvraEngine::Vector2 kSlotTextSize{260.0f, 46.0f};
    static constexpr int32_t kFontSize = 30;
    static constexpr ColorRGBA32 kNameColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
};

WindowLayout UnitTrainingWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> UnitTrainingTextRows();
