// The bench layout of window 134 (the entry catalog): the tab bar of three tabs with their labels
// and badges and the highlight under them, the entry panel with its list of selectable entry
// lines (icon, name, badge on a button), the sub panel with its list of item list cells (the
// current entry's items: an item plate with the icon, name and amount of its item), the details (the entry's name and description), the preview model's parent and
// the close and apply buttons; with the text rows of the tab labels (the entries' names and
// descriptions are the menu rows' own, from the table writer's demo text rows). The panels stand
// 150 to the left of where a first category's show puts them. The window bundle of the demo
// data ships it too.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct EntryCatalogLayout
{
    static constexpr int32_t kWindowId = 134;
    static constexpr int32_t kTabCount = 3;
    static constexpr uint32_t kTabTexts[kTabCount] = {934201, 934202, 934203};
    // The close and apply buttons' captions.
    static constexpr uint32_t kCloseText = 934204;
    static constexpr uint32_t kApplyText = 934205;
    // Canvas points.
    static constexpr NuvraEngine::Vector2 kTabBarCentre{0.0f, 225.0f};
    static constexpr float kTabStep = 220.0f;
    static constexpr NuvraEngine::Vector2 kTabSize{180.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kEntryPanelCentre{-330.0f, -30.0f};
    static constexpr NuvraEngine::Vector2 kSubPanelCentre{-150.0f, -30.0f};
    static constexpr NuvraEngine::Vector2 kEntryListSize{280.0f, 320.0f};
    static constexpr NuvraEngine::Vector2 kSubListSize{220.0f, 320.0f};
    static constexpr float kLineHeight = 60.0f;
    // The parts of an item line.
    static constexpr const char* kItemPlateName = "ItemPlate";
    static constexpr const char* kItemIconName = "ItemIcon";
    static constexpr const char* kItemNameName = "ItemName";
    static constexpr const char* kItemAmountName = "ItemAmount";
    static constexpr NuvraEngine::Vector2 kDetailsCentre{300.0f, 60.0f};
    static constexpr NuvraEngine::Vector2 kApplyCentre{330.0f, -215.0f};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kButtonTint{60, 70, 90, 255};
    static constexpr ColorRGBA32 kHighlightTint{230, 180, 60, 255};
    static constexpr ColorRGBA32 kBadgeTint{220, 40, 40, 255};
};

WindowLayout EntryCatalogWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> EntryCatalogTextRows();
