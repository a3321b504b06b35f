/*
 * Describes window 131, supplies its text rows and stores demo nodes for it to show. The window
 * has two lists, the entries and the alternatives in a panel over the details, both made by List
 * with the same line class and told apart by a flag on each line. The demo rows join up by key: a
 * node, its detail and the player's stored pair all use kFirstKey plus an index, and the details
 * name their texts by the ids in the text rows. Classes must be registered before the layout is
 * built, and the player's unit 0 must be in place before the demo rows are stored.
 */
#include "tools/windows/CharacterNodeLayouts.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/data/tables/CharacterNodeTable.h"
#include "game/features/upgrade/views/CharacterUpgradeWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ClassOf.h"
#include "tools/ui/UIPrefab.h"
#include "platform/runtime/System/ArrayOf.h"

#include <string>

// Named apart: the library's sources are compiled in batches.
namespace characternodelayouts
{
using NuvraEngine::Vector2;
using L = CharacterNodeLayout;

constexpr ColorRGBA32 kPanelTint{28, 32, 48, 255};
constexpr ColorRGBA32 kListTint{44, 50, 76, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};
constexpr ColorRGBA32 kWhite{255, 255, 255, 255};

LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour, int32_t fontSize,
                 uint32_t label = 0)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.colour = colour;
    row.fontSize = fontSize;
    row.labelText = label;
    return row;
}

// Makes a button known to the window only by its call name, so the name must match one of the
// window's methods exactly.
LayoutField Button(const char* child, Vector2 centre, Vector2 size, uint32_t caption, const char* call)
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = kButtonTint;
    row.fontSize = 24;
    row.captionText = caption;
    row.valueCall = call;
    return row;
}

constexpr ColorRGBA32 kLineTint{60, 68, 104, 255};

// The node lines (CharacterNodeLineCell): a button across the line with the node's name and the
// selection mark at its left end.
LayoutField List(const char* field, const char* child, Vector2 centre, Vector2 size, bool alternatives)
{
    // Lines are 44 high with buttons of 40, which leaves 4 between neighbours. The pool sets how
    // many line objects the list is given, not how many entries it can show.
    LayoutField row{field, LayoutWidget::List, child, centre, size};
    row.tint = kListTint;
    row.fontSize = 22;
    row.lineHeight = 44.0f;
    row.poolSize = 8;
    row.lineItem = Runtime::ClassOf<CharacterNodeLineCell>();
    // Everything in the line is sized from the list: 260 wide entries give 248 wide buttons, the
    // 500 wide second list gives 488.
    const float width = size.x - 12.0f;
    LayoutLinePart button{"NodeButton", -1, LayoutWidget::Button, {0.0f, 0.0f}, {width, 40.0f}};
    button.tint = kLineTint;
    LayoutLinePart name{"NodeName", 0, LayoutWidget::Text, {8.0f, 0.0f}, {width - 32.0f, 36.0f}};
    name.fontSize = 22;
    // Sits just inside the left end: at width 248 its centre is -118 and it covers -122 to -114,
    // while the button starts at -124 and the name's box at -100.
    LayoutLinePart mark{"NodeSelected", 0, LayoutWidget::Image, {-width * 0.5f + 6.0f, 0.0f}, {8.0f, 32.0f}};
    mark.tint = kTitleColour;
    row.lineParts = {button, name, mark};
    // Connects one built line to its cell object. The flag is captured by value because the
    // function is kept in the row and runs after List has returned.
    row.lineWire = [alternatives](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* cell = dynamic_cast<CharacterNodeLineCell*>(item);
        // The nodes come in the order of lineParts (button, name, mark), so a part added or moved
        // there changes the indices below. An item of another class, or a line with too few nodes,
        // is left unwired.
        if (cell == nullptr || nodes.size() < 3)
            return;
        cell->alternatives = alternatives;
        cell->button = parts.Get<NuvraEngine::UI::Button>(nodes[0]);
        // The line's root is the button's own node, so hiding the root takes the name and mark
        // inside it away too.
        cell->root = parts.Node(nodes[0]);
        cell->nameText = parts.Get<NuvraEngine::UI::Text>(nodes[1]);
        cell->selectedMark = parts.Node(nodes[2]);
    };
    return row;
}

// The second panel and its contents come last so that they cover the details. The panel spans x
// -120 to 420, and the entry list ends at -160, so the list stays in view while the panel is open.
WindowLayout Layout()
{
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {880.0f, 520.0f}};
    panel.tint = kPanelTint;
    LayoutField swatch{"colourGraphic", LayoutWidget::Image, "Colour", {-20.0f, 150.0f}, {12.0f, 90.0f}};
    LayoutField icon{"iconImage", LayoutWidget::Image, "Icon", {50.0f, 150.0f}, {90.0f, 90.0f}};
    LayoutField marker{"upgradeMarker", LayoutWidget::Node, "Marker", {280.0f, -100.0f}, {300.0f, 36.0f}};
    LayoutField secondPanel{"secondListPanel", LayoutWidget::Plate, "SecondPanel", {150.0f, -10.0f}, {540.0f, 400.0f}};
    secondPanel.tint = kListTint;
    LayoutField secondList = List("secondList", "SecondList", {0.0f, 30.0f}, {500.0f, 300.0f}, true);
    // With the panel as parent, the list and the close button show and hide with it, and their
    // centres count from its middle: the list's bottom is at -120 and the button's top at -135.
    secondList.parent = "SecondPanel";
    LayoutField close = Button("Close", {0.0f, -160.0f}, {160.0f, 50.0f}, L::kCloseText, "HideSecondList");
    close.parent = "SecondPanel";
    // The marker's caption sits on the marker, so the window's marker shows and hides it.
    LayoutField markerText = Text(nullptr, "MarkerText", {0.0f, 0.0f}, {300.0f, 36.0f}, kTitleColour, 22, L::kMarkerText);
    markerText.parent = "Marker";
    return WindowLayout{
        "UI131CharacterUpgrade",
        Runtime::ClassOf<CharacterUpgradeWindow>(),
        {panel,
         Text(nullptr, "Title", {-120.0f, 225.0f}, {420.0f, 50.0f}, kTitleColour, 32, L::kTitleText),
         Text(nullptr, "PointsLabel", {200.0f, 225.0f}, {180.0f, 40.0f}, kWhite, 22, L::kPointsLabelText),
         Text("pointsText", "Points", {350.0f, 225.0f}, {120.0f, 40.0f}, kValueColour, 24),
         Text("nameText", "Name", {260.0f, 175.0f}, {300.0f, 40.0f}, kWhite, 28),
         swatch,
         icon,
         Text("typeText", "Type", {260.0f, 130.0f}, {300.0f, 36.0f}, kValueColour, 22),
         Text("descriptionText", "Description", {150.0f, 40.0f}, {520.0f, 90.0f}, kWhite, 22),
         Text("levelText", "Level", {150.0f, -30.0f}, {520.0f, 36.0f}, kValueColour, 24),
         Text("requirementText", "Requirement", {150.0f, -65.0f}, {520.0f, 36.0f}, kWhite, 22),
         marker,
         markerText,
         List("entryList", "Entries", {-290.0f, -10.0f}, {260.0f, 400.0f}, false),
         Button("Alternatives", {60.0f, -210.0f}, {220.0f, 54.0f}, L::kAlternativesText, "ShowSecondList"),
         Button("Back", {320.0f, -210.0f}, {160.0f, 54.0f}, L::kBackText, "GoBack"),
         secondPanel,
         secondList,
         close}};
}
} // namespace characternodelayouts

WindowLayout CharacterUpgradeWindowLayout() { return characternodelayouts::Layout(); }

std::vector<std::pair<uint32_t, std::u16string>> CharacterNodeTextRows()
{
    using L = CharacterNodeLayout;
    // The node texts go in pairs, name then description: node i uses entries 2 * i and 2 * i + 1.
    // StoreCharacterNodeDemoRows reads them in the same way, so a further node needs two more rows
    // here.
    return {{L::kTitleText, u"Character skills"},
            {L::kPointsLabelText, u"Skill points"},
            {L::kAlternativesText, u"Alternatives"},
            {L::kBackText, u"Back"},
            {L::kCloseText, u"Close"},
            {L::kMarkerText, u"Can be switched now"},
            {L::kNodeTexts[0], u"Iron Stance"},
            {L::kNodeTexts[1], u"Raises defence while standing still."},
            {L::kNodeTexts[2], u"Swift Step"},
            {L::kNodeTexts[3], u"Moves first in the opening round."},
            {L::kNodeTexts[4], u"War Cry"},
            {L::kNodeTexts[5], u"Strengthens the whole side's attack."}};
}

// Stores the nodes and their details, ties them to the template of the player's unit 0, then gives
// that unit its first node and the player the resource upgrades cost. It changes live player data,
// so it belongs in the demo and bench only.
void StoreCharacterNodeDemoRows()
{
    using L = CharacterNodeLayout;
    CharacterNodeTable* table = CharacterNodeTable::get_Instance();
    auto* nodes = CharacterNodeList::New(L::kNodes);
    auto* details = System::ArrayOf<CharacterNodeDetail>::New(L::kNodes);
    for (int32_t i = 0; i < L::kNodes; ++i)
    {
        // A new array for each node, holding 10, 20 and 30; its length agrees with the 3 written
        // into the node below.
        auto* values = System::ArrayOf<uint16_t>::New(3);
        for (int32_t level = 0; level < 3; ++level)
            values->At(level) = static_cast<uint16_t>(10 * (level + 1));
        // The key joins the node to its detail, so both take it from this one value. For i = 1 the
        // node gets number 2, slot 1, branch 1 and 10 as its last number.
        const uint16_t key = static_cast<uint16_t>(L::kFirstKey + i);
        // Slots 0 and 1 share branch 1 (each the other's alternative), slot 2 is branch 2.
        nodes->At(i) = CharacterNode{static_cast<uint16_t>(i + 1), static_cast<uint8_t>(i), static_cast<uint8_t>(i < 2 ? 1 : 2), key,
                                     3, static_cast<uint16_t>(5 * (i + 1)), values};
        // Colour indices 1 and 2: the type texts of the common and fine grades.
        details->At(i) = CharacterNodeDetail{key, L::kNodeTexts[2 * i], L::kNodeTexts[2 * i + 1], 1,
                                             static_cast<uint8_t>(1 + i % 2), static_cast<uint16_t>(i + 1)};
    }
    table->StoreNodeList(L::kNodeTable, nodes);
    table->StoreNodeDetails(details);
    // This is a copy of the row. Its dataId decides which template gets the node table, so the
    // unit has to be stored before this function runs.
    PlayerRow first = PlayerDataMgr::get_Instance()->GetUnitRow(0);
    table->SetTemplateNodeTable(first.dataId, L::kNodeTable);
    // Only the first pair is replaced, so the unit holds the node in slot 0, and slot 1 on the
    // same branch is left as its alternative.
    first.pairs[0] = PlayerRowPair{L::kFirstKey, 1};
    // Writes the changed copy back; without this the new pair would be lost when the function
    // ends.
    PlayerDataMgr::get_Instance()->StoreUnit(0, first);
    PlayerDataMgr::get_Instance()->SetResourceAmount(CharacterUpgradeMgr::kCostResource, 24);
}

// Must run before CharacterUpgradeWindowLayout, which looks up the classes of both the window and
// its list lines.
void RegisterCharacterNodeLayoutClasses()
{
    RegisterCharacterUpgradeWindowClasses();
}
