// Window 108 ("UI108PlayerCard", PlayerCardWindow), the player card, as a window layout: the card
// (kCardSize at the screen's centre) with the head icon, the "Name" (kNameColour), "Level" and
// "Number" labels, the template of the action buttons (a button taking the taps, its children in the window's order: back,
// frame, extra image, icon and "Caption", kCaptionColour), the information rows' template, the
// rank selector's panel and the placeholder. The window clones eight buttons from the template on
// its first show, where the template stands; PlaceActionButtons lays them out in two rows of four
// on the card and names each by its place ("Action0" ...), so that a tap or a caption check can
// find them. The text rows are the card's labels and action captions as the demo text table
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
    // The buttons' places: the first at (kFirstButton), then kButtonStep right and kRowStep down;
    // four in a row within the canvas's 960 units, the rows apart by the icons' height.
    static constexpr NuvraEngine::Vector2 kFirstButton{-342.0f, -110.0f};
    static constexpr float kButtonStep = 228.0f;
    static constexpr float kRowStep = 90.0f;
    static constexpr NuvraEngine::Vector2 kButtonSize{216.0f, 56.0f};
};

WindowLayout PlayerCardWindowLayout();
// The centre (canvas units from the screen's centre) of the action button at the index (0 to 7).
NuvraEngine::Vector2 PlayerCardButtonCentre(int32_t index);
// The cloned buttons moved to their places and named "Action<index>"; nothing before they exist.
void PlaceActionButtons(PlayerCardWindow* window);
std::vector<std::pair<uint32_t, std::u16string>> PlayerCardTextRows();
