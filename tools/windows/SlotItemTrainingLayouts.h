// The bench layout of window 28 (the slot item training window): the two slots side by side,
// each with its owner's name, the item's name, quality, level and experience (a filled bar
// under it), the rate and the two bonus lines, the countdown, and three buttons under them (the
// item picker's, the owner picker's and the main button with its label), with the nodes the
// window shows and hides (the item details, the placeholder, the hint and the spare object); the
// level lock, the close button, and the training panel (hidden until a slot's main button opens
// it) with its texts, experience bar, option labels and buttons. Every widget carries the name the
// window finds it by. With the text rows the views show and the bar's sprite.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// In units of the window's 960 x 640 design (the visible height spans y -270 to 270 on a 1136 x
// 640 screen).
struct SlotItemTrainingLayout
{
    static constexpr int32_t kWindowId = 28;
    // Slot i's column at x = kSlotX0 + i x kSlotStep; its rows at these heights.
    static constexpr float kSlotX0 = -240.0f;
    static constexpr float kSlotStep = 480.0f;
    static constexpr float kOwnerY = 220.0f;
    static constexpr float kItemNameY = 170.0f;
    static constexpr float kExperienceY = 125.0f;
    static constexpr float kBarY = 98.0f;
    static constexpr float kRateY = 60.0f;
    static constexpr float kBonusAY = 25.0f;
    static constexpr float kBonusBY = -10.0f;
    static constexpr float kCountdownY = -50.0f;
    static constexpr float kItemButtonY = -110.0f;
    static constexpr float kOwnerButtonY = -165.0f;
    static constexpr float kMainButtonY = -220.0f;
    static constexpr float kSideX = 150.0f;
    static constexpr float kIconX = 170.0f;
    static constexpr NuvraEngine::Vector2 kTextSize{360.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kSideSize{100.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{240.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kBarSize{320.0f, 16.0f};
    static constexpr int32_t kFontSize = 26;
    static constexpr int32_t kCaptionFontSize = 22;
    static constexpr int32_t kCloseFontSize = 16;
    static constexpr const char* kBarSprite = "slot_item_bar";
    static constexpr ColorRGBA32 kBarColour{120, 220, 120, 255};
    static constexpr ColorRGBA32 kButtonColour{80, 70, 60, 255};
    static constexpr ColorRGBA32 kTextColour{255, 255, 255, 255};
    // The main buttons' sprite, a dark plate with a lighter rim: the window tints it white when the
    // slot is ready and grey (and the button's disabled look halves it) when not, and the light
    // label reads on both.
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr const char* kMainButtonSprite = "slot_item_button";
    static constexpr ColorRGBA32 kMainButtonFill{70, 84, 120, 255};
    static constexpr ColorRGBA32 kMainButtonRim{120, 136, 176, 255};
    // Each slot's column on a dark panel, on which the items' grade colours read.
    static constexpr NuvraEngine::Vector2 kSlotPanelSize{440.0f, 520.0f};
    static constexpr ColorRGBA32 kSlotPanelColour{22, 28, 40, 255};
    // The captions of the item and owner buttons and of the close button: demo text rows.
    static constexpr uint32_t kItemButtonText = 960035;
    static constexpr uint32_t kOwnerButtonText = 960036;
    static constexpr uint32_t kCloseText = 960037;
    static constexpr NuvraEngine::Vector2 kCloseCentre{440.0f, 230.0f};
    static constexpr NuvraEngine::Vector2 kCloseSize{60.0f, 60.0f};
    // The panel's texts in a column at its centre, the options in a row below.
    static constexpr float kPanelY0 = 200.0f;
    static constexpr float kPanelStep = 44.0f;
    static constexpr float kOptionY = -180.0f;
    static constexpr float kOptionStep = 290.0f;
    static constexpr NuvraEngine::Vector2 kOptionSize{260.0f, 120.0f};
};

WindowLayout SlotItemTrainingWindowLayout();
std::vector<UISpriteSpec> SlotItemTrainingSpriteSpecs();
// The texts the empty slots and their buttons show.
std::vector<std::pair<uint32_t, std::u16string>> SlotItemTrainingTextRows();
