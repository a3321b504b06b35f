// The bench layout of window 17 (the unit info popup): the unit's name, type, class, level, power
// and status lines over the three page nodes; on page 0 the two special abilities' and the three
// ability slots' buttons (each its icon, a slot its marker; a tap passes the button's object,
// whose name the window looks up) and the six attributes, each under its name; on page 1 the skill
// rows; on page 2 the equipment slots' buttons (each its frame and icon, a tap passing the
// button's object); the tab strip of the three pages (each tab's tap passing its own object),
// with the text rows those labels show.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct UnitInfoLayout
{
    static constexpr int32_t kWindowId = 17;
    static constexpr NuvraEngine::Vector2 kNameCentre{-250.0f, 240.0f};
    static constexpr NuvraEngine::Vector2 kTypeCentre{-250.0f, 180.0f};
    static constexpr NuvraEngine::Vector2 kClassCentre{150.0f, 180.0f};
    static constexpr NuvraEngine::Vector2 kLevelCentre{150.0f, 240.0f};
    static constexpr NuvraEngine::Vector2 kPowerCentre{-250.0f, 100.0f};
    static constexpr NuvraEngine::Vector2 kStatusCentre{-250.0f, -240.0f};
    // The unit's model (the window's model parent, its foot; shown with the power line) stands
    // between the ability icons and the status line.
    static constexpr NuvraEngine::Vector2 kModelCentre{-250.0f, -205.0f};
    static constexpr float kModelScale = 95.0f;
    static constexpr NuvraEngine::Vector2 kLabelSize{360.0f, 50.0f};
    static constexpr NuvraEngine::Vector2 kPageSize{1000.0f, 400.0f};
    static constexpr int32_t kFontSize = 30;
    static constexpr ColorRGBA32 kLabelColour{255, 255, 255, 255};
    // The window's ground, a dark plate under the grade-coloured name (the background picture,
    // a file of the local folder, shows over it once loaded).
    static constexpr NuvraEngine::Vector2 kGroundSize{940.0f, 536.0f};
    static constexpr ColorRGBA32 kGroundTint{18, 20, 30, 255};
    // The ability buttons in a row under the power line: the two special abilities, then the
    // three slots; each button's icon inset, a slot's marker at its top right corner.
    static constexpr float kAbilityX0 = -400.0f;
    static constexpr float kAbilityStep = 92.0f;
    static constexpr float kAbilityY = 10.0f;
    static constexpr NuvraEngine::Vector2 kAbilitySize{80.0f, 80.0f};
    static constexpr NuvraEngine::Vector2 kAbilityIconSize{64.0f, 64.0f};
    static constexpr NuvraEngine::Vector2 kMarkerCentre{32.0f, 32.0f};
    static constexpr NuvraEngine::Vector2 kMarkerSize{16.0f, 16.0f};
    static constexpr ColorRGBA32 kAbilityTint{44, 50, 78, 255};
    static constexpr ColorRGBA32 kMarkerTint{240, 190, 60, 255};
    // The six attributes in a column right of the ability row, names left of the values.
    static constexpr NuvraEngine::Vector2 kAttributeNameCentre{200.0f, 110.0f};
    static constexpr NuvraEngine::Vector2 kAttributeValueCentre{370.0f, 110.0f};
    static constexpr NuvraEngine::Vector2 kAttributeNameSize{180.0f, 40.0f};
    static constexpr NuvraEngine::Vector2 kAttributeValueSize{140.0f, 40.0f};
    static constexpr float kAttributeStep = 46.0f;
    static constexpr int32_t kAttributeFontSize = 26;
    static constexpr uint32_t kAttributeNameTexts[6] = {20049, 20046, 20047, 20048, 20050, 20051};
    // Page 1's skill rows in a column over the middle of the window (the power line, hidden on
    // that page, leaves them room): each row's plate, the skill's name at its left, its
    // condition over its effect, its state dot and unlocked mark at its right.
    static constexpr int32_t kSkillRows = 3;
    static constexpr NuvraEngine::Vector2 kSkillRowCentre{0.0f, 90.0f};
    static constexpr NuvraEngine::Vector2 kSkillRowSize{880.0f, 80.0f};
    static constexpr float kSkillRowStep = 90.0f;
    static constexpr ColorRGBA32 kSkillRowTint{34, 40, 62, 255};
    static constexpr ColorRGBA32 kUnlockedTint{240, 190, 60, 255};
    // The bench's skills of the first character type: its hero profile lists them, their names.
    static constexpr uint16_t kFirstSkill = 9501;
    static constexpr uint32_t kSkillNameTexts[kSkillRows] = {9354, 9355, 9356};
    // Page 2's equipment slots: two rows of five under the power line, slot i the button named
    // as the window's equipment table names entry i; its image the grade frame the window sets
    // (untinted, in the frame's own colours), the item's icon (or its slot kind's placeholder)
    // inset on it.
    static constexpr int32_t kEquipmentSlots = 10;
    static constexpr int32_t kEquipmentColumns = 5;
    static constexpr float kEquipmentX0 = -380.0f;
    static constexpr float kEquipmentY0 = 10.0f;
    static constexpr float kEquipmentStep = 110.0f;
    static constexpr NuvraEngine::Vector2 kEquipmentSize{90.0f, 90.0f};
    static constexpr NuvraEngine::Vector2 kEquipmentIconSize{65.0f, 65.0f};
    // The page tabs in a row right of the status line.
    static constexpr float kTabX0 = 90.0f;
    static constexpr float kTabStep = 130.0f;
    static constexpr float kTabY = -240.0f;
    static constexpr NuvraEngine::Vector2 kTabSize{120.0f, 44.0f};
    static constexpr ColorRGBA32 kTabTint{70, 90, 150, 255};
    static constexpr uint32_t kTabTexts[3] = {9351, 9352, 9353};
};

WindowLayout UnitInfoWindowLayout();
// Its texts, the class names among them.
std::vector<std::pair<uint32_t, std::u16string>> UnitInfoTextRows();
// The class names of classes 1 to 3 (texts 20190 to 20192): the bench's unit types' and the demo
// player's (window 14's class line).
std::vector<std::pair<uint32_t, std::u16string>> UnitClassTextRows();
// The skills of the bench's first character type (UnitListLayout::kFirstType): its hero profile
// listing kSkillRows skills, each a bond whose condition counts units of a category or class of
// the lineup and whose effect adds to one or two attributes. Main thread.
void StoreUnitInfoBenchSkills();
