/*
 * Describes the unit info popup as a flat list of fields, then ties the built window's arrays and
 * taps to the children made from it. The two halves meet through names: the layout names buttons,
 * icons and markers from the window's own tables, and the values callback searches the built tree
 * for the same names. A button that is not found is skipped, so a mismatch shows as an unset entry
 * and a dead tap, not as a failed build. The text rows and skill records at the end supply what
 * the labels and page 1 show, linked by text id and skill id.
 */
#include "tools/windows/UnitInfoLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/views/UnitInfoWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/windows/PrefabParts.h"
#include "tools/windows/UnitListLayouts.h"

#include <string>

// Named apart: the library's sources are compiled in batches.
namespace unitinfolayout
{
using NuvraEngine::Vector2;
using L = UnitInfoLayout;

// The descendant of that name under the transform, depth first (null: none).
NuvraEngine::Transform* FindBelow(NuvraEngine::Transform* parent, const std::string& name)
{
    // The test covers the parent itself, so the result of an earlier search can be passed in
    // unchecked, as the equipment loop does with page 2.
    if (!NuvraEngine::Object::op_Implicit(parent))
        return nullptr;
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        // A child is compared before its own descendants, and its whole subtree is searched before
        // the next sibling. When two objects share a name, the first in this order wins, so the
        // choice of starting transform decides which one is found.
        NuvraEngine::Transform* child = parent->GetChild(i);
        if (System::String::ToUtf8(child->get_name()) == name)
            return child;
        if (NuvraEngine::Transform* found = FindBelow(child, name))
            return found;
    }
    return nullptr;
}

// The button's tap calls the window's method with the button's own object (its name the key).
void CallWithOwnObject(UnitInfoWindow* window, NuvraEngine::GameObject* object, const char* method)
{
    // An object without a button is left alone, and the caller is not told.
    auto* button = object->GetComponent<NuvraEngine::UI::Button>();
    if (button == nullptr)
        return;
    // The listener is added without looking for an earlier one, so wiring the same button twice
    // would store two calls for one tap.
    auto* stored = Runtime::New<NuvraEngine::Events::PersistentListener>();
    stored->Set(window, System::String::NewUtf8(method), NuvraEngine::Events::ListenerArgumentMode::ObjectArgument);
    stored->get_arguments()->set_objectArgument(object);
    // The argument's type is stored as text beside the object, in the form of type name, comma,
    // assembly name.
    stored->get_arguments()->set_objectArgumentAssemblyTypeName(System::String::NewUtf8("NuvraEngine.GameObject, NuvraEngine"));
    button->get_onClick()->GetPersistentListeners()->AddListener(stored);
    // Comes last, when the listener is filled in and listed: it is the step that follows loading
    // stored data, and here the listener was put into that stored data by hand.
    button->get_onClick()->OnAfterDeserialize();
}

NuvraEngine::UI::Image* ImageBelow(NuvraEngine::Transform* root, const std::string& name)
{
    // Gives null both when no child has the name and when the child has no image; the callers
    // store that null as the icon.
    NuvraEngine::Transform* found = FindBelow(root, name);
    return found != nullptr ? found->get_gameObject()->GetComponent<NuvraEngine::UI::Image>() : nullptr;
}

// Wires the ability buttons and the page tabs: the window's arrays of them and their taps.
void WireButtons(System::Object* object)
{
    // The layout's callback hands over a plain object, so another kind of window falls out here
    // untouched.
    auto* window = dynamic_cast<UnitInfoWindow*>(object);
    if (window == nullptr)
        return;
    NuvraEngine::Transform* root = window->get_transform();
    // The arrays get their full length before the loop, so an entry whose button is missing stays
    // as New left it and the later entries keep their index.
    window->specialIcons = System::ArrayOf<NuvraEngine::UI::Image*>::New(UnitInfoWindow::kSpecialAbilities);
    window->abilityIcons = System::ArrayOf<NuvraEngine::UI::Image*>::New(UnitInfoWindow::kAbilitySlots);
    window->abilityMarkers = System::ArrayOf<NuvraEngine::GameObject*>::New(UnitInfoWindow::kAbilitySlots);
    // The name table lists the special abilities first and the slots after them, and one index
    // runs through both. With two specials, indices 0 and 1 go to specialIcons, and index 2
    // becomes slot 0 of abilityIcons and abilityMarkers.
    for (int32_t i = 0; i < UnitInfoWindow::kAbilityNameCount; ++i)
    {
        const std::string name = UnitInfoWindow::kAbilityNames[i];
        NuvraEngine::Transform* button = FindBelow(root, name);
        if (button == nullptr)
            continue;
        CallWithOwnObject(window, button->get_gameObject(), "OnAbilityClick");
        // The icon is searched under its button and not from the root, which keeps the match
        // inside this button even if the name occurs elsewhere.
        NuvraEngine::UI::Image* icon = ImageBelow(button, name + "Icon");
        if (i < UnitInfoWindow::kSpecialAbilities)
        {
            // Specials end here because the layout makes no marker for them.
            window->specialIcons->At(i) = icon;
            continue;
        }
        const int32_t slot = i - UnitInfoWindow::kSpecialAbilities;
        window->abilityIcons->At(slot) = icon;
        if (NuvraEngine::Transform* marker = FindBelow(button, name + "Marker"))
            window->abilityMarkers->At(slot) = marker->get_gameObject();
    }
    // The equipment buttons under page 2 (the ability slots on page 0 share their names).
    NuvraEngine::Transform* page2 = FindBelow(root, "Page2");
    window->equipmentSlots = System::ArrayOf<UnitInfoEquipmentSlot>::New(L::kEquipmentSlots);
    for (int32_t i = 0; i < L::kEquipmentSlots; ++i)
    {
        const std::string name = UnitInfoWindow::kEquipmentNames[i];
        // Searching from page 2 keeps the ability button of the same name out of reach; from the
        // root, the first match in child order would be taken.
        NuvraEngine::Transform* button = FindBelow(page2, name);
        if (button == nullptr)
            continue;
        CallWithOwnObject(window, button->get_gameObject(), "OnEquipmentClick");
        // The frame is the image on the button's own object, while the icon is a child of it, so
        // the two can be set apart from each other.
        window->equipmentSlots->At(i).frame = button->get_gameObject()->GetComponent<NuvraEngine::UI::Image>();
        window->equipmentSlots->At(i).icon = ImageBelow(button, name + "Icon");
    }
    window->pageButtons = System::ArrayOf<NuvraEngine::GameObject*>::New(UnitInfoWindow::kPageCount);
    for (int32_t i = 0; i < UnitInfoWindow::kPageCount; ++i)
    {
        NuvraEngine::Transform* tab = FindBelow(root, UnitInfoWindow::kPageNames[i]);
        if (tab == nullptr)
            continue;
        // Stored at the page's own index, so a missing tab leaves a gap and does not shift the
        // tabs after it.
        window->pageButtons->At(i) = tab->get_gameObject();
        CallWithOwnObject(window, tab->get_gameObject(), "OnPageTabClick");
    }
}

// The field argument is the window member that receives the label; null makes a label the window
// keeps no member for, as with the attribute names.
LayoutField TextRow(const char* field, const char* child, Vector2 centre, Vector2 size, int32_t fontSize)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = L::kLabelColour;
    return row;
}

// One text of a skill row, with its centre measured inside the row; the field argument names the
// member of the row record, not of the window.
LayoutCellPart SkillText(const char* name, Vector2 centre, Vector2 size, const char* field, int32_t fontSize)
{
    LayoutCellPart part{name, -1, LayoutWidget::Text, centre, size, field};
    part.fontSize = fontSize;
    return part;
}

// Ability button i of the row (its name the window's key), its icon and, for a slot, its marker.
void AddAbility(std::vector<LayoutField>& fields, int32_t i)
{
    // The same name serves as the button's child name, as the parent name of its icon and marker,
    // and as the stem of theirs, so the lookups in WireButtons hold only while both sides build it
    // alike.
    const std::string name = UnitInfoWindow::kAbilityNames[i];
    // Buttons are 80 wide at a step of 92, which leaves 12 between them: index 0 is centred at x
    // -400 and index 4 at -400 + 4 * 92 = -32.
    LayoutField button{nullptr, LayoutWidget::Button, name, {L::kAbilityX0 + float(i) * L::kAbilityStep, L::kAbilityY}, L::kAbilitySize};
    button.tint = L::kAbilityTint;
    button.parent = "Page0";
    fields.push_back(button);
    LayoutField icon{nullptr, LayoutWidget::Image, name + "Icon", {0.0f, 0.0f}, L::kAbilityIconSize};
    icon.parent = name;
    fields.push_back(icon);
    if (i < UnitInfoWindow::kSpecialAbilities)
        return;
    // A marker of 16 centred at 32 reaches 40, the edge of the 80 wide button, so it sits flush in
    // the corner.
    LayoutField marker{nullptr, LayoutWidget::Image, name + "Marker", L::kMarkerCentre, L::kMarkerSize};
    marker.tint = L::kMarkerTint;
    marker.parent = name;
    // Starts hidden; WireButtons hands the object to the window in abilityMarkers.
    marker.hidden = true;
    fields.push_back(marker);
}

// Equipment button i of page 2 (its name the window's key for entry i) and its icon.
void AddEquipmentSlot(std::vector<LayoutField>& fields, int32_t i)
{
    const std::string name = UnitInfoWindow::kEquipmentNames[i];
    // The remainder gives the column and the quotient the row, with rows going down. Index 7 is
    // column 2 of row 1: x = -380 + 2 * 110 = -160, y = 10 - 110 = -100.
    const Vector2 centre{L::kEquipmentX0 + float(i % L::kEquipmentColumns) * L::kEquipmentStep,
                         L::kEquipmentY0 - float(i / L::kEquipmentColumns) * L::kEquipmentStep};
    // No tint is set, unlike the ability buttons, because this image carries the grade frame in
    // its own colours.
    LayoutField button{nullptr, LayoutWidget::Button, name, centre, L::kEquipmentSize};
    button.parent = "Page2";
    fields.push_back(button);
    LayoutField icon{nullptr, LayoutWidget::Image, name + "Icon", {0.0f, 0.0f}, L::kEquipmentIconSize};
    icon.parent = name;
    fields.push_back(icon);
}

WindowLayout Layout()
{
    const Vector2 none{0.0f, 0.0f};
    // The ground is first in the list so that the rest lies over it.
    LayoutField ground{nullptr, LayoutWidget::Plate, "Ground", none, L::kGroundSize};
    ground.tint = L::kGroundTint;
    std::vector<LayoutField> fields = {ground,
                                       LayoutField{"page0Object", LayoutWidget::Node, "Page0", none, L::kPageSize},
                                       LayoutField{"page1Object", LayoutWidget::Node, "Page1", none, L::kPageSize},
                                       LayoutField{"page2Object", LayoutWidget::Node, "Page2", none, L::kPageSize},
                                       LayoutField{"notPage1Object", LayoutWidget::Node, "NotPage1", none, L::kPageSize},
                                       TextRow("nameText", "Name", L::kNameCentre, L::kLabelSize, L::kFontSize),
                                       TextRow("typeText", "Type", L::kTypeCentre, L::kLabelSize, L::kFontSize),
                                       TextRow("classText", "Class", L::kClassCentre, L::kLabelSize, L::kFontSize),
                                       TextRow("levelText", "Level", L::kLevelCentre, L::kLabelSize, L::kFontSize),
                                       TextRow("statusText", "Status", L::kStatusCentre, L::kLabelSize, L::kFontSize)};
    // The power line shows on pages 0 and 2; the skill rows take its room on page 1.
    LayoutField power = TextRow("powerText", "Power", L::kPowerCentre, L::kLabelSize, L::kFontSize);
    // The power line and the model hang under one node, which the window holds as notPage1Object,
    // so both show and hide with it.
    power.parent = "NotPage1";
    fields.push_back(power);
    LayoutField model{"modelParent", LayoutWidget::Rect, "ModelParent", L::kModelCentre, {200.0f, 200.0f}};
    model.parent = "NotPage1";
    fields.push_back(model);
    for (int32_t i = 0; i < UnitInfoWindow::kAbilityNameCount; ++i)
        AddAbility(fields, i);
    // The attributes: a column of their names and one of the values the window writes.
    LayoutField names = TextRow(nullptr, "AttributeName", L::kAttributeNameCentre, L::kAttributeNameSize, L::kAttributeFontSize);
    names.parent = "Page0";
    names.cellCount = UnitInfoWindow::kAttributeCount;
    names.cellColumns = 1;
    names.cellStep = {0.0f, L::kAttributeStep};
    // There are six name texts, so kAttributeCount has to be six as well for each cell to get its
    // own name.
    names.cellTexts.assign(std::begin(L::kAttributeNameTexts), std::end(L::kAttributeNameTexts));
    fields.push_back(names);
    LayoutField values = TextRow("attributeTexts", "Attribute", L::kAttributeValueCentre, L::kAttributeValueSize, L::kAttributeFontSize);
    values.parent = "Page0";
    values.cellCount = UnitInfoWindow::kAttributeCount;
    values.cellColumns = 1;
    values.cellStep = {0.0f, L::kAttributeStep};
    fields.push_back(values);
    // Page 1: the skill rows, records of the window's skill row.
    LayoutField skills{"skillRows", LayoutWidget::Image, "Skill", L::kSkillRowCentre, L::kSkillRowSize};
    skills.tint = L::kSkillRowTint;
    skills.parent = "Page1";
    skills.cellCount = L::kSkillRows;
    skills.cellColumns = 1;
    skills.cellStep = {0.0f, L::kSkillRowStep};
    LayoutCellPart unlocked{"Unlocked", -1, LayoutWidget::Image, {410.0f, 0.0f}, {16.0f, 16.0f}, "unlocked"};
    unlocked.tint = L::kUnlockedTint;
    unlocked.hidden = true;
    // The name spans x -420 to -180 and the two lines beside it -180 to 260, clear of the dots at
    // 380 and 410. Condition and value sit 17 above and below the middle; at 32 high they leave a
    // gap of 2.
    skills.cellParts = {SkillText("Name", {-300.0f, 0.0f}, {240.0f, 40.0f}, "name", 26),
                        SkillText("Condition", {40.0f, 17.0f}, {440.0f, 32.0f}, "condition", 20),
                        SkillText("Value", {40.0f, -17.0f}, {440.0f, 32.0f}, "value", 22),
                        LayoutCellPart{"State", -1, LayoutWidget::Image, {380.0f, 0.0f}, {16.0f, 16.0f}, "state"},
                        unlocked};
    fields.push_back(skills);
    // The name table must hold at least kEquipmentSlots entries, since both this loop and the
    // wiring index it up to that count.
    for (int32_t i = 0; i < L::kEquipmentSlots; ++i)
        AddEquipmentSlot(fields, i);
    for (int32_t i = 0; i < UnitInfoWindow::kPageCount; ++i)
    {
        // Tabs are centred at x 90, 220 and 350; at 120 wide they stay 10 apart.
        LayoutField tab{nullptr, LayoutWidget::Button, UnitInfoWindow::kPageNames[i], {L::kTabX0 + float(i) * L::kTabStep, L::kTabY}, L::kTabSize};
        tab.tint = L::kTabTint;
        tab.fontSize = 24;
        // kTabTexts has three entries, so a higher page count needs more captions first.
        tab.captionText = L::kTabTexts[i];
        fields.push_back(tab);
    }
    WindowLayout layout{UnitInfoWindow::kName, Runtime::ClassOf<UnitInfoWindow>(), fields};
    // Works on the built window, as both calls look up children by name. The path given to
    // PoseModelChild repeats the parent and child names set above and has to change with them.
    layout.values = [](System::Object* window) {
        WireButtons(window);
        prefabparts::PoseModelChild(window, "NotPage1/ModelParent", L::kModelScale);
    };
    return layout;
}
} // namespace unitinfolayout

WindowLayout UnitInfoWindowLayout() { return unitinfolayout::Layout(); }

std::vector<std::pair<uint32_t, std::u16string>> UnitClassTextRows()
{
    // The id is the base plus the class number, and numbering starts at 1: class 1 is text 20190.
    return {{UnitInfoWindow::kClassTextBase + 1, u"Blade class"},
            {UnitInfoWindow::kClassTextBase + 2, u"Bow class"},
            {UnitInfoWindow::kClassTextBase + 3, u"Staff class"}};
}

std::vector<std::pair<uint32_t, std::u16string>> UnitInfoTextRows()
{
    using L = UnitInfoLayout;
    // The braces are places for values. In the two condition texts the name is {0} and the count
    // {1}, although the count is read first.
    std::vector<std::pair<uint32_t, std::u16string>> rows = {{UnitInfoWindow::kLevelText, u"Level {0}"},
            {UnitInfoWindow::kPowerText, u"Power {0}"},
            // The status line of every unit the two openers show (the owned unit of window 18 too).
            {UnitInfoWindow::kStatusClearText, u"Unit record"},
            // The categories and classes of the bench's unit types.
            {GameUtil::GetTextIdPlus69961(0), u"Vanguard"},
            {GameUtil::GetTextIdPlus69961(1), u"Skirmisher"},
            {GameUtil::GetTextIdPlus69961(2), u"Mystic"},
            {GameUtil::GetTextIdPlus69961(3), u"Bulwark"},
            // The six attributes' names (the attribute name texts of their kinds).
            {L::kAttributeNameTexts[0], u"Might"},
            {L::kAttributeNameTexts[1], u"Guard"},
            {L::kAttributeNameTexts[2], u"Speed"},
            {L::kAttributeNameTexts[3], u"Focus"},
            {L::kAttributeNameTexts[4], u"Grit"},
            {L::kAttributeNameTexts[5], u"Luck"},
            {L::kTabTexts[0], u"Stats"},
            {L::kTabTexts[1], u"Skills"},
            {L::kTabTexts[2], u"Gear"},
            // The bench's skills: their names, the conditions of their kinds 3 and 4 (units of a
            // category, of a class) and the attribute effect.
            {L::kSkillNameTexts[0], u"Shield Wall"},
            {L::kSkillNameTexts[1], u"Blade Circle"},
            {L::kSkillNameTexts[2], u"Arcane Ward"},
            {20230, u"{1} {0} units in the lineup"},
            {20231, u"{1} units of the {0}"},
            {20262, u"{0} +{1}"}};
    // The class names are part of this list already, so a table filled from it does not need
    // UnitClassTextRows as well.
    const std::vector<std::pair<uint32_t, std::u16string>> classes = UnitClassTextRows();
    rows.insert(rows.end(), classes.begin(), classes.end());
    return rows;
}

void StoreUnitInfoBenchSkills()
{
    using L = UnitInfoLayout;
    // Starts zeroed, so skill places past the first kSkillRows hold 0.
    HeroProfileRow profile{};
    profile.templateId = UnitListLayout::kFirstType;
    // The ids run 9501, 9502, 9503, by the same formula as the bonds below; the profile finds its
    // skills by these numbers.
    for (int32_t i = 0; i < L::kSkillRows; ++i)
        profile.bondIds[i] = static_cast<uint16_t>(L::kFirstSkill + i);
    LineupTables::get_Instance()->StoreHeroProfiles(&profile, 1);
    // (condition kind, its two parameters, first effect's attribute and amount, second's).
    constexpr uint16_t kSkills[L::kSkillRows][7] = {{3, 0, 2, 9, 40, 0, 0}, {4, 1, 3, 6, 25, 0, 0}, {3, 2, 2, 7, 15, 8, 10}};
    BondRecord bonds[L::kSkillRows] = {};
    for (int32_t i = 0; i < L::kSkillRows; ++i)
    {
        BondRecord& bond = bonds[i];
        bond.id = static_cast<uint16_t>(L::kFirstSkill + i);
        // The table is 16 bits wide for all columns, but the kinds are stored in 8, so a kind has
        // to stay within 255.
        bond.conditionKind = static_cast<uint8_t>(kSkills[i][0]);
        bond.parameters[0] = kSkills[i][1];
        bond.parameters[1] = kSkills[i][2];
        bond.effect1Kind = static_cast<uint8_t>(kSkills[i][3]);
        bond.effect1Value = kSkills[i][4];
        bond.effect2Kind = static_cast<uint8_t>(kSkills[i][5]);
        bond.effect2Value = kSkills[i][6];
        // These ids are the ones UnitInfoTextRows gives the skill names, in the same order.
        bond.nameTextId = L::kSkillNameTexts[i];
    }
    LineupTables::get_Instance()->StoreBonds(bonds, L::kSkillRows);
}
