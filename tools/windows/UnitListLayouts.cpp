/*
 * Builds the unit list window, a pooled grid whose lines hold two unit cells each, and fills the
 * data tables with units for it to show. Cell parts go into one flat list in a fixed order, and
 * WireCells later finds each widget by its place in that order, so the enum and AddCell have to
 * change together. Filter tabs are matched by name instead: the layout names them from the
 * window's table and the values callback finds them again to fill the array and store their taps.
 * The bench functions write character types, then class and star tables, then the player's units,
 * which refer to the types by id.
 */
#include "tools/windows/UnitListLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/features/entries/views/UnitListWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"

#include <iterator>

// Named apart: the library's sources are compiled in batches.
namespace unitlistlayout
{
using NuvraEngine::Vector2;
using L = UnitListLayout;

constexpr ColorRGBA32 kPanelTint{30, 34, 52, 255};
constexpr ColorRGBA32 kCellTint{34, 40, 62, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
constexpr ColorRGBA32 kStateColour{170, 220, 255, 255};

// The parts of one cell, in this order under the line (the cell first, its parts under it).
enum CellPart : int
{
    // These values are offsets from the cell's first part and must follow the order of the pushes
    // in AddCell; a part moved in only one place would give the window the wrong widgets.
    kCell,
    kFrame,
    kPortrait,
    kStar,
    kName,
    kLevel,
    kKindHolder,
    kKind,
    kState,
    kBadge,
    kEmpty,
    // Comes out as 11, the distance from a part of one cell to the same part of the next, so new
    // parts go before it.
    kPartsPerCell,
};

// The parent is an index into the same list of parts, or -1 for a part directly under the line.
LayoutLinePart Part(const char* name, int parent, LayoutWidget kind, Vector2 centre, Vector2 size)
{
    return LayoutLinePart{name, parent, kind, centre, size};
}

LayoutLinePart Line(const char* name, int parent, Vector2 centre, Vector2 size, ColorRGBA32 colour, int32_t fontSize = 24)
{
    LayoutLinePart part = Part(name, parent, LayoutWidget::Text, centre, size);
    part.colour = colour;
    part.fontSize = fontSize;
    return part;
}

void AddCell(std::vector<LayoutLinePart>& parts, const char* name, float x)
{
    // Read before anything is pushed, so it is the index the plate is about to take: 0 for the
    // first cell and 11 for the second. The other parts use it as their parent.
    const int cell = static_cast<int>(parts.size());
    // Cells are 360 wide, centred at -190 and 190, so they leave 20 between them and 10 at each
    // side of the 760 wide grid.
    LayoutLinePart plate = Part(name, -1, LayoutWidget::Button, {x, 0.0f}, {360.0f, 112.0f});
    plate.tint = kCellTint;
    LayoutLinePart frame = Part("Frame", cell, LayoutWidget::Image, {-125.0f, 6.0f}, {96.0f, 96.0f});
    frame.tint = ColorRGBA32(120, 120, 140, 255);
    LayoutLinePart badge = Part("Badge", cell, LayoutWidget::Image, {165.0f, 42.0f}, {14.0f, 14.0f});
    badge.tint = ColorRGBA32(230, 60, 60, 255);
    // The three tinted parts are prepared above, but the order of these pushes is what counts, and
    // it is the order of CellPart.
    parts.push_back(plate);
    parts.push_back(frame);
    // At 84 inside a frame of 96 on the same centre, the portrait leaves 6 of the frame visible on
    // each side.
    parts.push_back(Part("Portrait", cell, LayoutWidget::Image, {-125.0f, 6.0f}, {84.0f, 84.0f}));
    parts.push_back(Part("Star", cell, LayoutWidget::Image, {-125.0f, -46.0f}, {64.0f, 16.0f}));
    parts.push_back(Line("Name", cell, {45.0f, 30.0f}, {230.0f, 34.0f}, kLineColour, 26));
    parts.push_back(Line("Level", cell, {45.0f, -4.0f}, {230.0f, 30.0f}, kLineColour));
    parts.push_back(Part("KindHolder", cell, LayoutWidget::Node, {110.0f, -36.0f}, {100.0f, 30.0f}));
    // The one part whose parent is not the plate: it lies under its holder, so in the second cell
    // the parent is 11 + 6 = 17. Its centre is therefore zero, and it fills the holder.
    parts.push_back(Line("Kind", cell + kKindHolder, {0.0f, 0.0f}, {100.0f, 30.0f}, kStateColour, 20));
    parts.push_back(Line("State", cell, {-10.0f, -36.0f}, {120.0f, 30.0f}, kStateColour, 20));
    parts.push_back(badge);
    // As large as the whole cell, to stand for it where a line has no unit to show.
    parts.push_back(Part("Empty", cell, LayoutWidget::Node, {0.0f, 0.0f}, {360.0f, 112.0f}));
}

// Hands the line's two cells their widgets.
void WireCells(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    // An item of another class, or a line without its cell array, is left unwired.
    auto* line = dynamic_cast<UnitListLine*>(item);
    if (line == nullptr || line->cells == nullptr)
        return;
    // Bounded by the array as well as by the constant, so a shorter array is filled as far as it
    // goes. The nodes are not checked: there must be kPartsPerCell of them for each column, from
    // one AddCell call each.
    for (int32_t column = 0; column < UnitListLine::kCells && column < line->cells->GetLength(); ++column)
    {
        // For the kind text of the second cell this gives 1 * 11 + 7 = 18.
        const auto at = [&](int part) { return nodes[static_cast<size_t>(column * kPartsPerCell + part)]; };
        UnitListCell& cell = line->cells->At(column);
        // The plate is both the cell's root and its button, so the two come from the same node.
        cell.root = parts.Node(at(kCell));
        cell.button = parts.Get<NuvraEngine::UI::Button>(at(kCell));
        cell.gradeFrame = parts.Get<NuvraEngine::UI::Image>(at(kFrame));
        cell.portrait = parts.Get<NuvraEngine::UI::Image>(at(kPortrait));
        cell.starImage = parts.Get<NuvraEngine::UI::Image>(at(kStar));
        cell.nameText = parts.Get<NuvraEngine::UI::Text>(at(kName));
        cell.levelText = parts.Get<NuvraEngine::UI::Text>(at(kLevel));
        cell.kindText = parts.Get<NuvraEngine::UI::Text>(at(kKind));
        cell.stateText = parts.Get<NuvraEngine::UI::Text>(at(kState));
        cell.hintBadge = parts.Node(at(kBadge));
        cell.emptyPlaceholder = parts.Node(at(kEmpty));
    }
}

LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour, int32_t fontSize)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.colour = colour;
    row.fontSize = fontSize;
    return row;
}

// The window keeps no member for these buttons; the tap is bound by the name of the window's
// method, which has to match exactly.
LayoutField CallButton(const char* child, uint32_t caption, const char* call, Vector2 centre)
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, {200.0f, 56.0f}};
    row.tint = kButtonTint;
    row.fontSize = 28;
    row.captionText = caption;
    row.valueCall = call;
    return row;
}

WindowLayout Layout()
{
    LayoutField grid{"grid", LayoutWidget::List, "Grid", {0.0f, -35.0f}, {760.0f, 300.0f}};
    grid.tint = ColorRGBA32(22, 24, 38, 255);
    // A line of 120 holds cells of 112, which leaves 8 between rows.
    grid.lineHeight = 120.0f;
    grid.poolSize = 4;
    grid.lineItem = Runtime::ClassOf<UnitListLine>();
    // The order of these calls sets the columns: the first becomes cells entry 0 in WireCells, the
    // second entry 1.
    AddCell(grid.lineParts, "Cell0", -190.0f);
    AddCell(grid.lineParts, "Cell1", 190.0f);
    grid.lineWire = &WireCells;
    LayoutField panel{nullptr, LayoutWidget::Image, "Panel", {0.0f, 0.0f}, {900.0f, 500.0f}};
    panel.tint = kPanelTint;
    LayoutField hint = Text(nullptr, "EmptyHintText", {0.0f, 0.0f}, {700.0f, 50.0f}, kLineColour, 26);
    hint.labelText = L::kEmptyHintText;
    // Placed under the node the window holds as emptyHint, so the text shows and hides with that
    // node and needs no member of its own.
    hint.parent = "EmptyHint";
    WindowLayout layout{UnitListWindow::kName,
                        Runtime::ClassOf<UnitListWindow>(),
                        {panel, Text("title", "Title", {-120.0f, 210.0f}, {420.0f, 50.0f}, kTitleColour, 32),
                         Text("countText", "Count", {300.0f, 210.0f}, {200.0f, 44.0f}, kStateColour, 26), grid,
                         LayoutField{"emptyHint", LayoutWidget::Node, "EmptyHint", {0.0f, -5.0f}, {700.0f, 60.0f}}, hint,
                         CallButton("Back", L::kBackText, "OnBackClick", {-130.0f, -215.0f}),
                         CallButton("Close", L::kCloseText, "OnCloseClick", {130.0f, -215.0f})}};
    // The filter tabs in a row above the grid, each named after its filter.
    for (int32_t i = 0; i < UnitListWindow::kFilterCount; ++i)
    {
        // The name is used twice, here for the child and in the callback below to find it again,
        // and it is also what the window reads from a tapped tab.
        LayoutField tab{nullptr, LayoutWidget::Button, UnitListWindow::kFilterNames[i],
                        {L::kFilterTabX0 + static_cast<float>(i) * L::kFilterTabStep, L::kFilterTabY}, L::kFilterTabSize};
        tab.tint = kButtonTint;
        tab.fontSize = 24;
        // Needs a caption for each filter, so kFilterTexts must have at least kFilterCount
        // entries.
        tab.captionText = L::kFilterTexts[i];
        layout.fields.push_back(tab);
    }
    layout.values = [](System::Object* object) {
        // The window arrives as a plain object; one of another class is left as it is.
        auto* window = dynamic_cast<UnitListWindow*>(object);
        if (window == nullptr)
            return;
        // The window reads the tabs as its button array; a tab's tap calls OnFilterTabClick with
        // the tab's own object, whose name is its filter.
        window->filterTabs = System::ArrayOf<NuvraEngine::UI::Button*>::New(UnitListWindow::kFilterCount);
        for (int32_t i = 0; i < UnitListWindow::kFilterCount; ++i)
        {
            // The tabs were given no parent, so they are looked up straight from the window's own
            // transform.
            NuvraEngine::Transform* found = window->get_transform()->Find(System::String::NewUtf8(UnitListWindow::kFilterNames[i]));
            if (!NuvraEngine::Object::op_Implicit(found))
                continue;
            auto* button = found->get_gameObject()->GetComponent<NuvraEngine::UI::Button>();
            // Stored before the null test, at the filter's own index, so a tab that is missing or
            // has no button does not shift the others.
            window->filterTabs->At(i) = button;
            if (button == nullptr)
                continue;
            auto* stored = Runtime::New<NuvraEngine::Events::PersistentListener>();
            stored->Set(window, System::String::NewUtf8("OnFilterTabClick"), NuvraEngine::Events::ListenerArgumentMode::ObjectArgument);
            // The argument is the tab's own object, so a single method serves all the filters.
            stored->get_arguments()->set_objectArgument(found->get_gameObject());
            stored->get_arguments()->set_objectArgumentAssemblyTypeName(System::String::NewUtf8("NuvraEngine.GameObject, NuvraEngine"));
            button->get_onClick()->GetPersistentListeners()->AddListener(stored);
            // Follows the adding of the listener, so that the event takes in its stored list with
            // the new entry there.
            button->get_onClick()->OnAfterDeserialize();
        }
    };
    return layout;
}
} // namespace unitlistlayout

WindowLayout UnitListWindowLayout() { return unitlistlayout::Layout(); }

std::vector<std::pair<uint32_t, std::u16string>> UnitListTextRows()
{
    using L = UnitListLayout;
    // The ids come from three places: the window's own constants, fixed ids for the unit states
    // and kinds, and the layout's constants for labels and type names. In the filter captions
    // entry 0 is the one for all units, and entry n names rank n.
    return {{UnitListWindow::kTitleText, u"Units"},
            {UnitListWindow::kCountText, u"{0}/{1}"},
            {UnitListWindow::kLevelText, u"Lv.{0}"},
            // The texts of the unit states (GameUtil::GetIndexText).
            {20080, u"Resting"},
            {20360, u"In the lineup"},
            {20361, u"Training"},
            {980085, u"Away"},
            {21654, u"On guard"},
            {20351, u"Blade"},
            {20352, u"Bow"},
            {20353, u"Staff"},
            {L::kEmptyHintText, u"No units yet: the tavern hires them"},
            {L::kBackText, u"Back"},
            {L::kCloseText, u"Close"},
            {L::kFilterTexts[0], u"All"},
            {L::kFilterTexts[1], u"Rank 1"},
            {L::kFilterTexts[2], u"Rank 2"},
            {L::kFilterTexts[3], u"Rank 3"},
            {L::kFilterTexts[4], u"Rank 4"},
            {L::kFilterTexts[5], u"Rank 5"},
            {L::kTypeNameTexts[0], u"Marrow Knight"},
            {L::kTypeNameTexts[1], u"Fen Archer"},
            {L::kTypeNameTexts[2], u"Ember Sage"},
            {L::kTypeNameTexts[3], u"Tide Warden"}};
}

void StoreUnitListBenchUnits()
{
    using L = UnitListLayout;
    auto* types = System::ArrayOf<CharacterRow>::New(L::kTypes);
    for (int32_t i = 0; i < L::kTypes; ++i)
    {
        CharacterRow& type = types->At(i);
        // Comes before the assignments, since it would otherwise work on values already set, and
        // the lines below write through the row's arrays.
        type.Init(0);
        type.id = static_cast<uint16_t>(L::kFirstType + i);
        type.nameText = L::kTypeNameTexts[i];
        // Kind and grade count from 1 while value4 counts from 0. The kind is also the key of the
        // class row stored further down.
        type.typeKind = static_cast<uint8_t>(i + 1);
        type.grade = static_cast<uint8_t>(i + 1);
        type.value4 = static_cast<uint8_t>(i);
        // Cycles through 1, 2 and 3, the classes that have name texts; type index 3 comes back to
        // class 1.
        type.classKind = static_cast<uint8_t>(i % 3 + 1);
        type.modelIds->At(0) = static_cast<uint16_t>(L::kFirstModel + i);
        type.iconNumber = static_cast<uint8_t>(L::kFirstIcon + i);
        // Each type takes two ids in a row, so none is shared: type index 1 gets kFirstSpecial + 2
        // and + 3.
        for (int32_t k = 0; k < 2; ++k)
            type.values21->At(k) = static_cast<uint16_t>(L::kFirstSpecial + 2 * i + k);
        // Three separate arrays each get one ability, in entry 2, so they must be at least three
        // long. Ids go in threes: type index 2 gets kFirstSlotAbility + 6, + 7 and + 8.
        System::ArrayOf<uint16_t>* slots[3] = {type.values22, type.values24, type.values26};
        for (int32_t k = 0; k < 3; ++k)
            slots[k]->At(2) = static_cast<uint16_t>(L::kFirstSlotAbility + 3 * i + k);
        // Its base values of the five main stats and the most refining can add to each.
        const uint16_t step = static_cast<uint16_t>(10 * i);
        // Type index 3 stands 30 above the base in each stat and in each maximum, so the types can
        // be told apart by their numbers. The sums are computed as int, hence the casts back to 16
        // bits.
        type.valuesA = {static_cast<uint16_t>(L::kBaseStats[0] + step), static_cast<uint16_t>(L::kBaseStats[1] + step),
                        static_cast<uint16_t>(L::kBaseStats[2] + step), static_cast<uint16_t>(L::kBaseStats[3] + step),
                        static_cast<uint16_t>(L::kBaseStats[4] + step)};
        type.valuesC = {static_cast<uint16_t>(L::kRefineMaxima[0] + step), static_cast<uint16_t>(L::kRefineMaxima[1] + step),
                        static_cast<uint16_t>(L::kRefineMaxima[2] + step), static_cast<uint16_t>(L::kRefineMaxima[3] + step),
                        static_cast<uint16_t>(L::kRefineMaxima[4] + step)};
    }
    DataMgr* data = DataMgr::get_Instance();
    data->StoreCharacterRows(types);
    // Each type's class (the class attribute table, keyed by the type's kind): the shares of the
    // main stats in the derived values the unit detail lists.
    auto* classes = System::ArrayOf<ClassAttributeRow>::New(L::kTypes);
    for (int32_t i = 0; i < L::kTypes; ++i)
    {
        ClassAttributeRow& row = classes->At(i);
        // Clears the row first, so columns not set here have their default value.
        row = ClassAttributeRow{};
        // The same i + 1 as typeKind above, which is what joins a type to its row.
        row.id = static_cast<uint16_t>(i + 1);
        const uint8_t* shares = L::kClassShares;
        // Pointers to the nine separate columns let one loop fill them; kClassShares has to supply
        // nine values in the same order.
        uint8_t* percents[] = {&row.percent1, &row.percent2, &row.percent3, &row.percent4, &row.percent5,
                               &row.percent6, &row.percent7, &row.percent8, &row.percent9};
        // Each type index adds 10 to its shares, and the sum is stored in 8 bits, so the largest
        // share plus 10 times the last index must stay within 255.
        for (size_t k = 0; k < std::size(percents); ++k)
            *percents[k] = static_cast<uint8_t>(shares[k] + 10 * i);
    }
    data->StoreClassAttributeRows(classes);
    // The stars' multipliers of the stats: star s at 100 + kStarGain * s per cent.
    auto* stars = System::ArrayOf<UpgradeCostRow>::New(L::kTopStar + 1);
    // Includes both star 0 and the top star, which is why the array has kTopStar + 1 rows. Star 0
    // gives 100, which leaves the stats unchanged.
    for (int32_t star = 0; star <= L::kTopStar; ++star)
    {
        UpgradeCostRow& row = stars->At(star);
        row.level = static_cast<uint8_t>(star);
        row.value2 = static_cast<uint16_t>(100 + L::kStarGain * star);
        // Each row gets an array of its own; no costs are set in it here.
        row.materials = System::ArrayOf<CostItemEntry>::New(UpgradeCostRow::kMaterialCount);
    }
    data->StoreDataTable74(stars);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetName(System::String::NewUtf8("Ayla"));
    for (int32_t slot = 0; slot < L::kUnits; ++slot)
    {
        PlayerRow row{};
        // Slots past kUnitTypes start over at the first type, so slot kUnitTypes has the same type
        // as slot 0.
        row.dataId = static_cast<uint16_t>(L::kFirstType + slot % L::kUnitTypes);
        // Slot 1 is the only unit in the formation, which gives the list one unit in a different
        // state.
        row.inFormation = static_cast<uint8_t>(slot == 1 ? 1 : 0);
        // Gives 12, 15, 18 and so on, so that units of the same type still differ.
        row.valueA = 12 + 3 * slot;
        player->StoreUnit(slot, row);
    }
    // Set after the rows it counts; they fill slots 0 to kUnits - 1 without gaps.
    player->SetUnitCount(static_cast<uint16_t>(L::kUnits));
}

std::vector<RefineTargetRecord> RefineBenchTargets()
{
    using L = UnitListLayout;
    // One record for each of the first three bench types, joined by type id. The first number of
    // each pair is between 1 and 5 and does not repeat within a record.
    return {
        {1, L::kFirstType, {{1, 5}, {2, 2}, {3, 4}}},
        {2, static_cast<uint16_t>(L::kFirstType + 1), {{4, 6}, {5, 3}, {1, 1}}},
        {3, static_cast<uint16_t>(L::kFirstType + 2), {{2, 4}, {3, 2}, {4, 5}}},
    };
}
