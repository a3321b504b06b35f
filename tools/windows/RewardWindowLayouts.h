// The bench layout of window 6 ("UI006Reward", RewardWindow): the panel with its two backgrounds
// (the few-items one, the many-items one), the title over its bar, the subtitle, and the list of
// fifteen reward cells, five a line, each an item cell (its plate the cell's root, its icon and
// amount) that the window fills from the reward list and pops in one after another. Its text rows:
// the many-items subtitle. With it the bench layout of window 9 ("UI009Popup", PopupWindow), the
// popups a grant's floating texts show: the text popup's template (its label) and the number
// popup's (its plate, value node, label and arrow), each pooled by the window. Main thread; the
// windows' classes must be registered (RegisterRewardWindowClasses, RegisterPopupClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RewardWindowLayout
{
    static constexpr int32_t kWindowId = 6;
    static constexpr int32_t kCells = 15;
    // Canvas units: cell i in column i % 5, line i / 5, from the first cell's centre.
    static constexpr NuvraEngine::Vector2 kFirstCell{-280.0f, 110.0f};
    static constexpr NuvraEngine::Vector2 kCellStep{140.0f, 110.0f};
    static constexpr NuvraEngine::Vector2 kCellSize{96.0f, 96.0f};
    static constexpr ColorRGBA32 kFewTint{40, 48, 64, 255};
    static constexpr ColorRGBA32 kManyTint{40, 30, 60, 255};
    static constexpr ColorRGBA32 kCellTint{70, 80, 110, 255};
    static constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
};

WindowLayout RewardWindowLayoutOf();
WindowLayout PopupWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> RewardWindowTextRows();
