// The bench layout of window 22 (the unit upgrade window), its three tabs' pages each under its
// root. The star tab: the unit's name and
// level, its six attribute rows (name and value), both stars' images, the five stats at the current and the next star in two columns, the
// step's cost, the star-up button, the material area with its hint, and the four material slots
// (frame, icon button holding the name and count on a dark plate below it, add marker, chosen
// marker, candidate node) in a row; the
// text rows those labels show. The level tab: the five stats, the next level's two costs and the
// player's two amounts, the level-up and up-to-max buttons. The title tab: the current and next
// titles, the next one's bonus lines, its cost, the preview and title-up buttons (the material
// slots shared with the star tab, which the level tab hides). The tabs are plain objects of the
// window, so BindUnitUpgrade*Tab make them over the loaded window's children (named as below);
// the star tab's binding also sets the attribute rows and the material slot records. Main thread.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class LevelUpTab;
class StarUpTab;
class TitleUpTab;
class UnitUpgradeWindow;

struct UnitUpgradeLayout
{
    static constexpr int32_t kWindowId = 22;
    static constexpr const char* kWindowName = "UI022UnitUpgrade";
    static constexpr NuvraEngine::Vector2 kNameCentre{-320.0f, 235.0f};
    static constexpr NuvraEngine::Vector2 kLevelCentre{-320.0f, 190.0f};
    static constexpr NuvraEngine::Vector2 kLabelSize{300.0f, 46.0f};
    // The near-black plate under the unit's name, drawn in its grade's colour.
    static constexpr NuvraEngine::Vector2 kNamePlateSize{310.0f, 50.0f};
    // Attribute row i at y = kStatY0 - i x kStatStep: its name at kAttrNameX, its value at
    // kAttrValueX.
    static constexpr float kAttrNameX = -400.0f;
    static constexpr float kAttrValueX = -250.0f;
    static constexpr NuvraEngine::Vector2 kAttrSize{140.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kCurrentStarCentre{-60.0f, 230.0f};
    static constexpr NuvraEngine::Vector2 kNextStarCentre{260.0f, 230.0f};
    static constexpr NuvraEngine::Vector2 kStarSize{56.0f, 56.0f};
    // Stat k of a column at y = kStatY0 - k x kStatStep, the columns at these x.
    static constexpr float kCurrentStatX = -60.0f;
    static constexpr float kNextStatX = 260.0f;
    static constexpr float kStatY0 = 160.0f;
    static constexpr float kStatStep = 38.0f;
    static constexpr NuvraEngine::Vector2 kStatSize{200.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kCostCentre{-60.0f, -50.0f};
    static constexpr NuvraEngine::Vector2 kButtonCentre{260.0f, -50.0f};
    static constexpr NuvraEngine::Vector2 kButtonSize{180.0f, 50.0f};
    // Slot i's column: x = kSlotX0 + i x kSlotStep; its icon and frame at kSlotY, its name and
    // count below.
    static constexpr float kSlotX0 = -360.0f;
    static constexpr float kSlotStep = 240.0f;
    static constexpr float kSlotY = -120.0f;
    static constexpr NuvraEngine::Vector2 kFrameSize{96.0f, 96.0f};
    static constexpr float kMarkerOffset = 36.0f;
    static constexpr NuvraEngine::Vector2 kMarkerSize{18.0f, 18.0f};
    static constexpr float kSlotNameY = -190.0f;
    static constexpr float kSlotCountY = -225.0f;
    static constexpr NuvraEngine::Vector2 kSlotTextSize{190.0f, 34.0f};
    static constexpr int32_t kSlotFontSize = 24;
    // The near-black plate under a slot's name and count (as under the unit's name), which read in
    // their grade's and held-or-short colours on it; the add marker on the bench's panel sprite in
    // green.
    static constexpr NuvraEngine::Vector2 kSlotPlateSize{200.0f, 80.0f};
    static constexpr ColorRGBA32 kSlotPlateTint{12, 12, 18, 255};
    static constexpr ColorRGBA32 kAddTint{90, 200, 110, 255};
    // The unit pager right of the star columns.
    static constexpr NuvraEngine::Vector2 kPagerCentre{420.0f, 110.0f};
    static constexpr NuvraEngine::Vector2 kPagerSize{96.0f, 260.0f};
    // The star-up button: a grey tint over the tab's dark on and off sprites, so that its caption
    // is drawn in white.
    static constexpr ColorRGBA32 kButtonTint{110, 110, 110, 255};
    // The star-up button's caption.
    static constexpr uint32_t kStarUpText = 922001;
    // The tabs' pages, each the root its mode shows.
    static constexpr const char* kLevelRoot = "LevelTab";
    static constexpr const char* kTitleRoot = "TitleTab";
    static constexpr const char* kStarRoot = "StarTab";
    // The level tab: its amounts' rows (a name, then the number) from kAmountY0 down, its two
    // buttons and their labels.
    static constexpr float kAmountY0 = -80.0f;
    static constexpr float kAmountNameX = -190.0f;
    static constexpr float kAmountValueX = 10.0f;
    static constexpr NuvraEngine::Vector2 kLevelUpCentre{260.0f, -80.0f};
    static constexpr NuvraEngine::Vector2 kLevelMaxCentre{260.0f, -150.0f};
    static constexpr uint32_t kLevelUpText = 922002;
    static constexpr uint32_t kLevelMaxText = 922003;
    static constexpr uint32_t kCostAText = 922004;
    static constexpr uint32_t kCostBText = 922005;
    static constexpr uint32_t kHeldAText = 922006;
    static constexpr uint32_t kHeldBText = 922007;
    // The title tab's buttons.
    static constexpr uint32_t kTitleUpText = 922008;
    static constexpr uint32_t kPreviewText = 922009;
    // The title tab's cost label (the price of every title, in amount B).
    static constexpr uint32_t kTitleCostText = 922010;
    static constexpr int32_t kFontSize = 28;
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kFrameTint{60, 60, 90, 255};
    static constexpr ColorRGBA32 kStarTint{255, 210, 60, 255};
};

WindowLayout UnitUpgradeWindowLayout();
std::vector<std::pair<uint32_t, std::u16string>> UnitUpgradeTextRows();
// The window's star tab made over its children and set as its tab 2; null when a child is
// missing.
StarUpTab* BindUnitUpgradeStarTab(UnitUpgradeWindow* window);
// The level tab (tab 0) and the title tab (tab 1) the same way.
LevelUpTab* BindUnitUpgradeLevelTab(UnitUpgradeWindow* window);
TitleUpTab* BindUnitUpgradeTitleTab(UnitUpgradeWindow* window);
