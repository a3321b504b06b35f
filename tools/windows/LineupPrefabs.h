// The prefab of window 13 (the lineup window, "UI013", FormationWindow) for fixtures, with its slot
// upgrade panel's widgets stored in the window's panel. Placed from the screen's centre in canvas
// units (the root stretches over the screen):
//
// - the dark panel over the screen and "UpgradePanel" over it (kPanelSize);
// - the six slots "Slot1".."Slot6" down the panel's left (kSlotSize, kSlotStep apart from
//   kFirstSlot; the panel's slot objects), each a button plate with its "Highlight" strip along
//   its left edge (disabled until the slot is shown);
// - the "SlotName" text, the info texts "InfoA" and "InfoB", the "Requirement" area with its
//   "RequirementText", the "LevelText" and the kStars level marks "Star1".. (kStarSize, kStarStep
//   apart from kFirstStar);
// - the buttons "PickButton", "UpgradeButton" and "ThirdButton" on the bottom row, each with its
//   "Label";
// - the "SkillList" above the buttons (kSkillListCentre; the panel's skill list): a page of
//   kSkillLines lines of kSkillLineHeight stacked from its top, cloned from its "SkillLine"
//   template, each a plate with the six widgets a skill line finds by name ("Label" strip,
//   "Skill", "Active" mark, "Condition", "Value", "Unit").
//
// Texts are stored without a font (the reader's default). The classes are registered by
// RegisterLineupPrefabClasses before the prefab is made or loaded. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

struct UIPrefabSpec;

struct LineupPrefabLayout
{
    static constexpr const char* kWindowName = "UI013";
    static constexpr int32_t kSlots = 6;
    static constexpr int32_t kStars = 4;
    static constexpr NuvraEngine::Vector2 kPanelSize{860.0f, 520.0f};
    static constexpr NuvraEngine::Vector2 kFirstSlot{-320.0f, 185.0f};
    static constexpr float kSlotStep = 70.0f;
    static constexpr NuvraEngine::Vector2 kSlotSize{180.0f, 60.0f};
    static constexpr float kHighlightWidth = 14.0f;
    static constexpr float kTextX = 100.0f;
    static constexpr NuvraEngine::Vector2 kRequirementCentre{100.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kRequirementSize{520.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kFirstStar{-20.0f, -90.0f};
    static constexpr float kStarStep = 60.0f;
    static constexpr float kStarSize = 40.0f;
    static constexpr float kButtonRow = -200.0f;
    static constexpr NuvraEngine::Vector2 kButtonSize{150.0f, 48.0f};
    static constexpr int32_t kSkillLines = 2;
    static constexpr NuvraEngine::Vector2 kSkillListCentre{100.0f, -142.0f};
    static constexpr float kSkillLineWidth = 500.0f;
    static constexpr float kSkillLineHeight = 22.0f;
    // RGB.
    static constexpr uint8_t kBack[3] = {22, 26, 40};
    static constexpr uint8_t kPanel[3] = {44, 52, 80};
    static constexpr uint8_t kSlotPlate[3] = {80, 92, 128};
    static constexpr uint8_t kHighlight[3] = {250, 230, 90};
    static constexpr uint8_t kRequirement[3] = {34, 40, 62};
    static constexpr uint8_t kStar[3] = {255, 200, 40};
    static constexpr uint8_t kButton[3] = {70, 120, 90};
    static constexpr uint8_t kSkillLine[3] = {56, 66, 100};
};

void RegisterLineupPrefabClasses();

UIPrefabSpec LineupWindowPrefab();
// The bundle of window 13's prefab (the UI writer's, LZMA, no sprites); empty with error when it
// cannot be made. Needs the classes registered and a script manager.
std::vector<uint8_t> BuildLineupPrefabBundle(const std::string& bundleName, std::string& error);
