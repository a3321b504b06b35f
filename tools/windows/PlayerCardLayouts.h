// Window 108 ("UI108PlayerCard", PlayerCardWindow), the player card, as a window layout: the card
// (kCardSize at the screen's centre) with the head icon, the "Name" (kNameColour), "Level" and
// "Number" labels, the template of the action buttons (a button taking the taps, its children in the window's order: back,
// frame, extra image, icon and "Caption", kCaptionColour) in the "Actions" grid, the information
// rows' template (a back, the "Label" and the "Value") in the "Rows" grid, the rank selector's
// panel and the placeholder. The window clones eight buttons and four rows from the templates on
// its first show, beside them: the grids lay them out (two rows of four buttons, two rows of two
// information rows); NameActionButtons names each button by its place ("Action0" ...), so that a
// tap or a caption check can find them. The text rows are the card's labels and action captions as the demo text table
// holds them. Main thread; the window's classes must be registered (RegisterPlayerCardClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PlayerCardWindow;

struct PlayerCardLayout
{
    static constexpr NuvraEngine::Vector2 kCardSize{600.0f, 500.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{420.0f, 56.0f};
    static constexpr ColorRGBA32 kNameColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kCaptionColour{120, 230, 255, 255};
    // Black, so that the window's disabled caption colour (165, 105, 0) reads on it too.
    static constexpr ColorRGBA32 kButtonTint{0, 0, 0, 255};
    // The buttons' grid steps: four in a row within the canvas's 960 units, the rows apart by the
    // icons' height.
    static constexpr float kButtonStep = 228.0f;
    static constexpr float kRowStep = 90.0f;
    static constexpr NuvraEngine::Vector2 kButtonSize{216.0f, 56.0f};
    // The grids the window's copies go into: the action buttons' (two rows of four, kButtonStep
    // and kRowStep apart) and the information rows' (two rows of two kRowSize cells).
    static constexpr NuvraEngine::Vector2 kActionsCentre{0.0f, -175.0f};
    static constexpr NuvraEngine::Vector2 kRowsCentre{0.0f, -40.0f};
    static constexpr NuvraEngine::Vector2 kRowSize{300.0f, 44.0f};
};

WindowLayout PlayerCardWindowLayout();
// The cloned buttons named by their places in the grid, "Action<index>"; nothing before they exist.
void NameActionButtons(PlayerCardWindow* window);
std::vector<std::pair<uint32_t, std::u16string>> PlayerCardTextRows();
