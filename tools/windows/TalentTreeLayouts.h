// The window layout of the talent tree for the window bench. Window 33 ("UI033TalentTree",
// TalentTreeWindow, which finds its widgets by name): the five tab buttons with their labels, the
// remaining points and the amount of resource type 3, the reset and totals buttons, the grid (a
// recycling list of lines of four cells, each cell a button with its highlight, icon and level,
// and sixteen connectors a line at the line's top: connector 4 x j + c - 1 of cell j leans to
// column c), the detail panel (icon, name, level, description, four bonus lines, the need lines
// and the learn block with its costs and learn button), the effect anchor and the totals panel
// with its 26 rows. Its text rows: the demo talents' tab names, their skill names and the tip of a
// locked tab (20376). Main thread; the window's classes must be registered
// (RegisterSkillTreeClasses, RegisterTalentTreeWindowClasses).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TalentTreeLayout
{
    static constexpr int32_t kWindowId = 33;
    // The demo talents' texts: tab names from kTabNameText, skill k's name kSkillNameText + 10 k
    // and its description the next id.
    static constexpr uint32_t kTabNameText = 933301;
    static constexpr uint32_t kSkillNameText = 933311;
    // The reset, totals and learn buttons' captions.
    static constexpr uint32_t kResetText = 933351;
    static constexpr uint32_t kTotalsText = 933352;
    static constexpr uint32_t kLearnText = 933353;
    static constexpr const char* kWindowName = "UI033TalentTree";
    static constexpr float kTabY = 240.0f;
    static constexpr float kTabFirstX = -420.0f;
    static constexpr float kTabSpacing = 115.0f;
    static constexpr NuvraEngine::Vector2 kTabSize{105.0f, 44.0f};
    static constexpr NuvraEngine::Vector2 kGridCentre{-250.0f, -70.0f};
    static constexpr NuvraEngine::Vector2 kGridSize{380.0f, 360.0f};
    static constexpr float kLineHeight = 110.0f;
    static constexpr int32_t kPoolSize = 4;
    static constexpr float kCellPitch = 88.0f;
    static constexpr float kCellFirstX = -132.0f;
    static constexpr float kCellY = -12.0f;
    static constexpr NuvraEngine::Vector2 kCellSize{72.0f, 72.0f};
    static constexpr NuvraEngine::Vector2 kHighlightSize{56.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kIconCentre{0.0f, 8.0f};
    static constexpr NuvraEngine::Vector2 kIconSize{36.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kLevelCentre{0.0f, -24.0f};
    static constexpr NuvraEngine::Vector2 kLevelSize{68.0f, 20.0f};
    static constexpr float kLinkY = 42.0f;
    // A connector leans from its cell toward its column by this much a column apart.
    static constexpr float kLinkLean = 6.0f;
    static constexpr NuvraEngine::Vector2 kLinkSize{8.0f, 20.0f};
    static constexpr float kDetailX = 250.0f;
    static constexpr NuvraEngine::Vector2 kDetailIconCentre{90.0f, 190.0f};
    static constexpr NuvraEngine::Vector2 kDetailIconSize{56.0f, 56.0f};
    static constexpr NuvraEngine::Vector2 kNameCentre{260.0f, 205.0f};
    static constexpr NuvraEngine::Vector2 kNameSize{260.0f, 36.0f};
    static constexpr NuvraEngine::Vector2 kDetailLevelCentre{260.0f, 170.0f};
    static constexpr NuvraEngine::Vector2 kLineSize{420.0f, 28.0f};
    static constexpr NuvraEngine::Vector2 kDescriptionCentre{250.0f, 135.0f};
    static constexpr float kBonusTopY = 95.0f;
    static constexpr float kBonusStep = 30.0f;
    static constexpr float kBlockY = -150.0f;
    static constexpr NuvraEngine::Vector2 kBlockSize{420.0f, 160.0f};
    static constexpr NuvraEngine::Vector2 kLearnCentre{0.0f, -40.0f};
    static constexpr NuvraEngine::Vector2 kLearnSize{200.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kActionSize{110.0f, 40.0f};
    static constexpr float kActionY = 190.0f;
    static constexpr int32_t kFontSize = 24;
    static constexpr int32_t kSmallFontSize = 18;
    static constexpr ColorRGBA32 kTabLabelColour{235, 235, 245, 255};
    static constexpr ColorRGBA32 kNameColour{255, 220, 90, 255};
    static constexpr ColorRGBA32 kTextColour{255, 255, 255, 255};
    static constexpr ColorRGBA32 kGridTint{24, 28, 40, 255};
    static constexpr ColorRGBA32 kCellTint{50, 60, 90, 255};
    // Dark amber, so that the level line over it reads.
    static constexpr ColorRGBA32 kHighlightTint{130, 90, 10, 255};
    static constexpr ColorRGBA32 kLearnTint{70, 140, 80, 255};
    static constexpr ColorRGBA32 kActionTint{90, 90, 140, 255};

    // Centres on the window (origin at its centre, y up; the grid unscrolled): cell j of a line,
    // connector k of a line and the learn button.
    static NuvraEngine::Vector2 CellCentre(int32_t line, int32_t j);
    static NuvraEngine::Vector2 LinkCentre(int32_t line, int32_t k);
    static NuvraEngine::Vector2 LearnCentre();
};

WindowLayout TalentTreeWindowLayout();
// The demo talents' texts: three tab names, three skill names with their descriptions, and the
// locked tab's tip 20376.
std::vector<std::pair<uint32_t, std::u16string>> TalentTreeTextRows();
// The demo talents in the game's stores: the leader (entry 3, kind 2) at level 3; tab 0 holds
// slots 1, 2 and 7 (slot 2 needs slot 1 at 3, met; slot 7 needs slot 2 at 3, not met), tabs 1 and
// 2 one entry each; skills 40 to 42 (skill 40's bonuses: kinds 9 and 6); tab 0's levels 3 and 2,
// 10 talent points and 20000 of resource type 3. False when the talent table does not load.
bool StoreTalentTreeDemoRows();
