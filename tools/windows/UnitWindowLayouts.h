// Window layouts of the unit windows for the window bench. Window 14 ("UI014PlayerInfo",
// PlayerInfoWindow): the player's name, level line, id and stage line as labels, and the edit
// dialog (hidden by the window's refresh); its text rows: the level line's format and the stage
// line of a unit without a title. Main thread; the windows'
// classes must be registered (RegisterPlayerInfoWindowClasses, RegisterLineupClasses,
// RegisterFormationWindowClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PlayerInfoLayout
{
    static constexpr int32_t kWindowId = 14;
    static constexpr const char* kWindowName = "UI014PlayerInfo";
    static constexpr NuvraEngine::Vector2 kNameCentre{0.0f, 150.0f};
    static constexpr NuvraEngine::Vector2 kLevelCentre{0.0f, 70.0f};
    static constexpr NuvraEngine::Vector2 kIdCentre{0.0f, -10.0f};
    static constexpr NuvraEngine::Vector2 kClassCentre{0.0f, -90.0f};
    static constexpr NuvraEngine::Vector2 kStageCentre{0.0f, -170.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{520.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kDialogSize{400.0f, 240.0f};
    // The main unit's model (the window's model anchor, its foot) stands left of the lines.
    static constexpr NuvraEngine::Vector2 kModelCentre{-340.0f, -150.0f};
    static constexpr float kModelScale = 145.0f;
    static constexpr int32_t kFontSize = 34;
    static constexpr ColorRGBA32 kNameColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr uint32_t kLevelText = 20757;
};

WindowLayout PlayerInfoWindowLayout();
// The level line's format ("Lv.{0}  {1}%"), the stage line of a unit without a title and the
// class names (UnitClassTextRows).
std::vector<std::pair<uint32_t, std::u16string>> PlayerInfoTextRows();

// Window 13 ("UI013Formation", FormationWindow) for the bench: the page title, the two captions and
// the lineup item's name (locked below main level 8 with text 21662) over its icon. Its text rows:
// the own page's title and captions and the locked item's text.
struct FormationLayout
{
    static constexpr int32_t kWindowId = 13;
    static constexpr const char* kWindowName = "UI013Formation";
    // Canvas units from the centre (the screen spans +-480 x +-270 of them); the info row sits at
    // the bottom right, clear of the unit models the window stands on the left and in the middle.
    static constexpr NuvraEngine::Vector2 kTitleCentre{0.0f, 235.0f};
    static constexpr NuvraEngine::Vector2 kCaption1Centre{-300.0f, 180.0f};
    static constexpr NuvraEngine::Vector2 kCaption2Centre{300.0f, 180.0f};
    static constexpr NuvraEngine::Vector2 kInfoIconCentre{100.0f, -215.0f};
    static constexpr NuvraEngine::Vector2 kInfoNameCentre{290.0f, -215.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{360.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kIconSize{67.0f, 67.0f};
    static constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kCaptionColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kInfoColour{190, 230, 255, 255};
};

WindowLayout FormationWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> FormationTextRows();
