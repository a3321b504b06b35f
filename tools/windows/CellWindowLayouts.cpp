/*
 * Describes seven game windows as data and supplies the sprites, texts and demo records that go
 * with them. Each window function collects LayoutField rows in a vector, built with the small
 * helpers at the top, and returns them with the window's name and class; a parent's row comes
 * before those of its children. Layouts and demo records name texts by id, and the text table
 * turns these ids into words, so the three have to stay in step. Classes are read while a layout
 * is built, so RegisterCellWindowClasses comes first. The demo functions write into the game's own
 * singletons.
 */
#include "tools/windows/CellWindowLayouts.h"
#include "tools/windows/BenchListWindow.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/boards/BoardListMgr.h"
#include "game/features/eventchains/EventChainMgr.h"
#include "game/features/eventchains/views/Window60.h"
#include "game/features/eventchains/Window60StageMgr.h"
#include "game/features/boards/views/RewardPreviewWindow.h"
#include "game/features/challenges/views/CatalogWindow.h"
#include "game/features/entrytraining/views/UnitRefineCells.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/levelnotice/views/LevelNoticeWindow.h"
#include "game/features/overlay/views/ActorBarSpawner.h"
#include "game/features/overlay/views/OverlayWindow.h"
#include "game/ui/ActorBarElement.h"
#include "game/world/scene/HeadLabel.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/frames/FrameWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tools/ui/UIPrefab.h"

#include <string>
#include <tuple>

// Named apart: the library's sources are compiled in batches.
namespace celllayouts
{
using NuvraEngine::Vector2;
using L = CellWindowLayout;

// The windows share this palette: three plate colours, three text colours and the two of the bar.
// The title colour also tints the selected marks of the lists and tabs. The fourth number is the
// opacity, 255 being fully opaque.
constexpr ColorRGBA32 kPanelTint{30, 34, 52, 255};
constexpr ColorRGBA32 kRowTint{44, 50, 76, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};
constexpr ColorRGBA32 kBarBackTint{20, 20, 24, 255};
constexpr ColorRGBA32 kBarFillTint{90, 220, 90, 255};

// Makes one text row. The field names the window member that receives the widget, and nullptr
// makes a widget that no member holds. Inside this namespace Text and Button mean these helpers,
// so the engine's widget types are written out in full where they are needed.
LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour = kLineColour,
                 int32_t fontSize = 26)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = colour;
    return row;
}

// Takes the row by value and hands back a copy with its parent set, so it can wrap another
// helper's result in one expression. The parent is given by child name, not by field, and the
// row's centre then counts from the parent's centre: Grant at y 0 under UnlockExtra at -60 stands
// at -60.
LayoutField Under(LayoutField row, const char* parent)
{
    row.parent = parent;
    return row;
}

// The call is the name of a window method held as text, so the compiler does not notice when the
// method is renamed and this string is not. No field is set; a window that holds the button itself
// gets it added afterwards, as with the refine window's apply button.
LayoutField Button(const char* child, Vector2 centre, Vector2 size, uint32_t caption, const char* call)
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = kButtonTint;
    row.captionText = caption;
    row.valueCall = call;
    return row;
}

// The parent is an index into the same cell's part list, with -1 for the cell itself, so a part
// put in the middle of a list shifts the indexes after it. The field names a member of the cell's
// own record, not of the window.
LayoutCellPart CellText(const char* name, int parent, Vector2 centre, Vector2 size, const char* field, ColorRGBA32 colour,
                        int32_t fontSize = 24)
{
    LayoutCellPart part{name, parent, LayoutWidget::Text, centre, size, field};
    part.colour = colour;
    part.fontSize = fontSize;
    return part;
}

// Lays out window 8, which holds nothing but the bar template. Only the template has a window
// field; the name, the back and the fill carry HeadLabel's child names instead, so these shared
// constants are what ties the template to HeadLabel.
WindowLayout Overlay()
{
    // The bar template: a head label's name over its hit-point bar (the fill green on a dark back,
    // cut from its left); the window hides it and its pool copies it, each copy an actor's label.
    LayoutField bar{"barPrefab", LayoutWidget::Node, "Bar", {0.0f, 0.0f}, {170.0f, 40.0f}};
    bar.companion = Runtime::ClassOf<ActorBarElement>();
    LayoutField name = Under(Text(nullptr, HeadLabel::kNameChild, {0.0f, 0.0f}, {170.0f, 40.0f}, kLineColour, 28), "Bar");
    LayoutField back{nullptr, LayoutWidget::Image, HeadLabel::kHpBarChild, {0.0f, 34.0f}, {120.0f, 14.0f}};
    back.tint = kBarBackTint;
    back.parent = "Bar";
    // The fill has the back's size, 120 by 14, and its centre, so a full bar covers the back
    // exactly. Its parent is the back and not the template, so the two move together. The sprite
    // itself is white; the green comes from the tint alone.
    LayoutField fill{nullptr, LayoutWidget::Image, HeadLabel::kHpFillChild, {0.0f, 0.0f}, {120.0f, 14.0f}, L::kBarFillSprite};
    fill.tint = kBarFillTint;
    fill.filled = true;
    fill.parent = HeadLabel::kHpBarChild;
    return WindowLayout{"UI008Overlay", Runtime::ClassOf<OverlayWindow>(), {bar, name, back, fill}};
}

// Lays out window 10 with two groups on the same centre, one for the new level and its three
// lines, one for an unlocked icon. They overlap: the icon covers y 22 to 118, where Line1 stands
// at 40. They can be read only one at a time, and neither is stored hidden here.
WindowLayout LevelNotice()
{
    LayoutField backdrop{"backdrop", LayoutWidget::Image, "Backdrop", {0.0f, 0.0f}, {960.0f, 540.0f}};
    // Black at an opacity of 160 in 255 lets about 37 percent of what lies behind the notice show
    // through.
    backdrop.tint = ColorRGBA32(0, 0, 0, 160);
    LayoutField panel{nullptr, LayoutWidget::Image, "Panel", {0.0f, 10.0f}, {620.0f, 360.0f}};
    panel.tint = kPanelTint;
    std::vector<LayoutField> rows = {backdrop, panel,
                                     LayoutField{"levelGroup", LayoutWidget::Node, "LevelGroup", {0.0f, 0.0f}, {600.0f, 400.0f}},
                                     Under(Text("levelText", "Level", {0.0f, 120.0f}, {560.0f, 64.0f}, kTitleColour, 48), "LevelGroup"),
                                     Under(Text("line1Text", "Line1", {0.0f, 40.0f}, {560.0f, 40.0f}), "LevelGroup"),
                                     Under(Text("line2Text", "Line2", {0.0f, -10.0f}, {560.0f, 40.0f}), "LevelGroup"),
                                     Under(Text("line3Text", "Line3", {0.0f, -60.0f}, {560.0f, 40.0f}), "LevelGroup"),
                                     LayoutField{"unlockGroup", LayoutWidget::Node, "UnlockGroup", {0.0f, 0.0f}, {600.0f, 400.0f}}};
    LayoutField icon{"icon", LayoutWidget::Image, "Icon", {0.0f, 70.0f}, {96.0f, 96.0f}};
    rows.push_back(Under(icon, "UnlockGroup"));
    rows.push_back(Under(Text("iconLabel", "IconLabel", {0.0f, -5.0f}, {400.0f, 36.0f}, kValueColour), "UnlockGroup"));
    // The extra block is a node of its own inside the unlock group, so the grant line can be
    // hidden while the icon and its label stay.
    rows.push_back(Under(LayoutField{"unlockExtra", LayoutWidget::Node, "UnlockExtra", {0.0f, -60.0f}, {560.0f, 60.0f}}, "UnlockGroup"));
    rows.push_back(Under(Text("grantText", "Grant", {0.0f, 0.0f}, {560.0f, 40.0f}), "UnlockExtra"));
    rows.push_back(Button("Continue", {0.0f, -120.0f}, {220.0f, 56.0f}, L::kContinueText, "Continue"));
    // The fly targets: the four main-screen areas along the top, then the bag's place.
    LayoutField targets{"flyTargets", LayoutWidget::Rect, "FlyTarget", {-440.0f, 280.0f}, {40.0f, 40.0f}};
    // The count belongs to the window, but start and step are chosen here for five targets: x
    // -440, -220, 0, 220 and 440, even about the centre. At y 280 they stand just above the
    // backdrop, whose top edge is at 270.
    targets.cellCount = LevelNoticeWindow::kFlyTargetCount;
    targets.cellStep = {220.0f, 0.0f};
    rows.push_back(targets);
    return WindowLayout{"UI010LevelNotice", Runtime::ClassOf<LevelNoticeWindow>(), rows};
}

// Lays out the reward window in two layers: the board's rows with a close button, and a detail
// popup over them. Each row carries a single-reward and a multi-reward group at the same place, so
// one row layout serves both kinds of board row.
WindowLayout RewardPreview()
{
    LayoutField panel{nullptr, LayoutWidget::Image, "Panel", {0.0f, 0.0f}, {760.0f, 520.0f}};
    panel.tint = kPanelTint;
    std::vector<LayoutField> rows = {panel, Text("title", "Title", {0.0f, 220.0f}, {600.0f, 50.0f}, kTitleColour, 32)};
    // A row: its plate, the placeholder over it, and the root the window places (x -135) with the
    // single-reward group (icon, count, name, value) and the multi-reward group (its value). The
    // plate is the row's button: a tap on row i shows its detail (ShowDetail with the row's index).
    LayoutField boardRows{"rows", LayoutWidget::Button, "Row", {0.0f, 120.0f}, {700.0f, 120.0f}};
    // Row i passes callArgument + i, so with 0 the first three rows pass 0, 1 and 2. One column
    // with a step of 135 puts them at y 120, -15 and -150: a positive step goes down. The plates
    // are 120 high, which leaves 15 between them.
    boardRows.tint = kRowTint;
    boardRows.valueCall = "ShowDetail";
    boardRows.callArgument = 0;
    boardRows.cellArguments = true;
    boardRows.cellCount = RewardPreviewWindow::kRowCount;
    boardRows.cellColumns = 1;
    boardRows.cellStep = {0.0f, 135.0f};
    // The placeholder hangs on the plate and not on Root, so it can still be read when Root is
    // hidden.
    LayoutCellPart placeholder = CellText("Placeholder", -1, {0.0f, 0.0f}, {600.0f, 40.0f}, "placeholder", kValueColour);
    placeholder.labelText = L::kNoRewardText;
    // The numbers after the names are places in this list: Root is 1, Single 2, Icon 3 and Multi
    // 7. So Count hangs on Icon, Name and Value on Single, GroupValue on Multi. A part added
    // before one of these means renumbering the parents, and also the 7 used in the loop below.
    boardRows.cellParts = {
        placeholder,
        LayoutCellPart{"Root", -1, LayoutWidget::Node, {0.0f, 0.0f}, {400.0f, 110.0f}, "root"},
        LayoutCellPart{"Single", 1, LayoutWidget::Node, {0.0f, 0.0f}, {400.0f, 110.0f}, "singleGroup"},
        LayoutCellPart{"Icon", 2, LayoutWidget::Image, {-140.0f, 8.0f}, {80.0f, 80.0f}, "icon"},
        CellText("Count", 3, {0.0f, -48.0f}, {100.0f, 26.0f}, "count", kLineColour, 20),
        CellText("Name", 2, {60.0f, 22.0f}, {260.0f, 36.0f}, "name", kLineColour, 26),
        CellText("Value", 2, {60.0f, -22.0f}, {260.0f, 32.0f}, "value", kValueColour, 22),
        LayoutCellPart{"Multi", 1, LayoutWidget::Node, {0.0f, 0.0f}, {400.0f, 110.0f}, "multiGroup"},
        CellText("GroupValue", 7, {60.0f, -22.0f}, {260.0f, 32.0f}, "groupValue", kValueColour, 22),
    };
    // The multi-reward group's slots, one an entry in a line above its value: the icon, and beside
    // it the entry's name over the count.
    static const char* const kGroupSlotFields[BoardRowB::kEntryCount][3] = {
        {"groupSlots[0].icon", "groupSlots[0].name", "groupSlots[0].count"},
        {"groupSlots[1].icon", "groupSlots[1].name", "groupSlots[1].count"},
        {"groupSlots[2].icon", "groupSlots[2].name", "groupSlots[2].count"}};
    // The table of field names above has three rows for kEntryCount entries. A smaller count would
    // not compile and a larger one would leave null names in the last rows, so table and count
    // grow together.
    for (int32_t j = 0; j < BoardRowB::kEntryCount; ++j)
    {
        const std::string n = std::to_string(j);
        // Taken before the slot is pushed, so it is the slot's own index: 9 for the first, then 12
        // and 15, since nine fixed parts come first and each slot adds three. The icon, name and
        // count below hang on it.
        const int slot = static_cast<int>(boardRows.cellParts.size());
        // The slots are 170 wide and 190 apart, at x -130, 60 and 250 from the group's centre,
        // which leaves 20 between neighbours.
        boardRows.cellParts.push_back(LayoutCellPart{"GroupSlot" + n, 7, LayoutWidget::Node, {-130.0f + 190.0f * float(j), 24.0f},
                                                     {170.0f, 64.0f}});
        boardRows.cellParts.push_back(
            LayoutCellPart{"GroupIcon" + n, slot, LayoutWidget::Image, {-55.0f, 0.0f}, {48.0f, 48.0f}, kGroupSlotFields[j][0]});
        boardRows.cellParts.push_back(
            CellText(("GroupName" + n).c_str(), slot, {25.0f, 11.0f}, {110.0f, 24.0f}, kGroupSlotFields[j][1], kLineColour, 18));
        boardRows.cellParts.push_back(
            CellText(("GroupCount" + n).c_str(), slot, {25.0f, -11.0f}, {110.0f, 20.0f}, kGroupSlotFields[j][2], kLineColour, 14));
    }
    rows.push_back(boardRows);
    rows.push_back(Button("Close", {300.0f, 220.0f}, {120.0f, 50.0f}, L::kCloseText, "Close"));
    // The detail popup, hidden until a row's detail is asked, below the title and the close
    // button: six slots in two lines of three.
    LayoutField detail{"detailRoot", LayoutWidget::Image, "Detail", {0.0f, -30.0f}, {720.0f, 420.0f}};
    // Centred at y -30 and 420 high, the popup reaches from 180 down to -240. That is below the
    // title, whose lower edge is at 195, and inside the window's panel, which ends at -260.
    detail.tint = kPanelTint;
    detail.hidden = true;
    rows.push_back(detail);
    LayoutField slots{"detailSlots", LayoutWidget::Image, "Slot", {-220.0f, 75.0f}, {200.0f, 140.0f}};
    slots.tint = kRowTint;
    slots.parent = "Detail";
    slots.cellCount = RewardPreviewWindow::kDetailSlotCount;
    // Three columns with a step of 220 by 160 give x -220, 0 and 220 and y 75 and -85, counted
    // from the popup's centre. The second line ends at -155 and the popup's close button starts at
    // -158, so a taller slot or a third line needs a taller popup.
    slots.cellColumns = 3;
    slots.cellStep = {220.0f, 160.0f};
    slots.cellParts = {
        // The count under the icon, the name under the count.
        LayoutCellPart{"Icon", -1, LayoutWidget::Image, {0.0f, 28.0f}, {72.0f, 72.0f}, "icon"},
        CellText("Count", 0, {0.0f, -48.0f}, {90.0f, 24.0f}, "count", kLineColour, 18),
        CellText("Name", -1, {0.0f, -50.0f}, {190.0f, 30.0f}, "name", kLineColour, 20),
    };
    rows.push_back(slots);
    // The popup's close button: the popup is stored hidden, so its caption carries its text.
    LayoutField closeDetail = Under(Button("CloseDetail", {0.0f, -183.0f}, {160.0f, 50.0f}, L::kCloseText, "CloseDetail"), "Detail");
    // The text is looked up by the caption's own id in the table at the end, so the words stored
    // in the popup and the words for the id come from one entry.
    closeDetail.captionShown = LayoutRowText(CellWindowTextRows(), L::kCloseText);
    rows.push_back(closeDetail);
    return WindowLayout{RewardPreviewWindow::kWindowName, Runtime::ClassOf<RewardPreviewWindow>(), rows};
}
// Cells of one widget kind, in a row (columns 0) or a column (columns 1).
LayoutField Cells(const char* field, LayoutWidget kind, const char* child, Vector2 centre, Vector2 size, int32_t count, Vector2 step,
                  int32_t columns = 0)
{
    // A zero step suits cells whose parent is itself a set of cells: cell i then sits on the
    // parent's cell i, as the tab marks do on the tabs, and both counts must be the same. Under a
    // single parent, or none, a zero step piles the cells on one spot, as with the mode panels.
    LayoutField row{field, kind, child, centre, size};
    row.cellCount = count;
    row.cellStep = step;
    row.cellColumns = columns;
    return row;
}

// Works on its own copy and touches only the tint, while Coloured sets only the text colour and
// size and Under only the parent. The three can therefore be nested in any order around one row.
LayoutField Tinted(LayoutField row, ColorRGBA32 tint)
{
    row.tint = tint;
    return row;
}

LayoutField Coloured(LayoutField row, ColorRGBA32 colour, int32_t fontSize)
{
    row.colour = colour;
    row.fontSize = fontSize;
    return row;
}

// The unit list's line parts, in wiring order: the grade frame (the cell's root), the select
// button over it, the icon and the level line on the button, the star badge.
enum RefineLinePart
{
    // These values serve twice: as parent indexes in UnitRefine's line parts and as indexes into
    // the nodes that WireRefineLine receives. The enum, the part list and the wiring therefore
    // keep one order. The badge has to stay last, because the size check in WireRefineLine rests
    // on it.
    kRefineFrame,
    kRefineButton,
    kRefineIcon,
    kRefineLevel,
    kRefineBadge,
};

// Puts the widgets built for one line of the unit list into that line's members. An item of
// another class, or a node list with fewer than five entries, is left as it was rather than half
// filled.
void WireRefineLine(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    auto* line = dynamic_cast<UnitRefineEntryItem*>(item);
    if (line == nullptr || nodes.size() <= kRefineBadge)
        return;
    // Two steps of lookup: the enum value gives the part's place in the line, and nodes turns it
    // into the widget's place in parts. The enum value itself is no index into parts.
    line->frameImage = parts.Get<NuvraEngine::UI::Image>(nodes[kRefineFrame]);
    line->button = parts.Get<NuvraEngine::UI::Button>(nodes[kRefineButton]);
    line->iconImage = parts.Get<NuvraEngine::UI::Image>(nodes[kRefineIcon]);
    line->levelText = parts.Get<NuvraEngine::UI::Text>(nodes[kRefineLevel]);
    line->badgeImage = parts.Get<NuvraEngine::UI::Image>(nodes[kRefineBadge]);
}

// Lays out window 25: the player's units on the left, the shown unit in the middle, the offered
// targets on the right with the draw controls under them. The counts of stats, targets and modes
// come from the game's classes, but the spacing is set here for five stats and three targets, so a
// changed count needs new positions.
WindowLayout UnitRefine()
{
    using W = UnitRefineWindow;
    LayoutField panel{nullptr, LayoutWidget::Image, "Panel", {90.0f, 0.0f}, {760.0f, 520.0f}};
    panel.tint = kPanelTint;
    // The player's units on the left.
    LayoutField units{"unitList", LayoutWidget::List, "Units", {-380.0f, -20.0f}, {190.0f, 460.0f}};
    units.tint = kRowTint;
    units.lineHeight = 110.0f;
    // A list 460 high holds four whole lines of 110; the pool has one more for the line cut off at
    // the edge.
    units.poolSize = 5;
    units.lineItem = Runtime::ClassOf<UnitRefineEntryItem>();
    LayoutLinePart frame{"Frame", -1, LayoutWidget::Image, {0.0f, 0.0f}, {170.0f, 100.0f}};
    frame.tint = ColorRGBA32(90, 96, 130, 255);
    LayoutLinePart select{"Select", kRefineFrame, LayoutWidget::Button, {0.0f, 0.0f}, {160.0f, 90.0f}};
    select.tint = kRowTint;
    LayoutLinePart unitIcon{"Icon", kRefineButton, LayoutWidget::Image, {-40.0f, 0.0f}, {70.0f, 70.0f}};
    LayoutLinePart level{"Level", kRefineButton, LayoutWidget::Text, {40.0f, 0.0f}, {80.0f, 30.0f}};
    level.fontSize = 20;
    LayoutLinePart badge{"Badge", kRefineFrame, LayoutWidget::Image, {70.0f, 35.0f}, {16.0f, 16.0f}};
    badge.tint = ColorRGBA32(230, 60, 60, 255);
    // The order is that of RefineLinePart. Swapping two parts here would hang children on the
    // wrong node and hand WireRefineLine the wrong widgets, without an error from the compiler.
    units.lineParts = {frame, select, unitIcon, level, badge};
    units.lineWire = &WireRefineLine;
    std::vector<LayoutField> rows = {panel, units};
    // The shown unit: frame, icon and star, name and level, its five stats and the currencies.
    rows.push_back(Tinted(LayoutField{"frameImage", LayoutWidget::Image, "UnitFrame", {-190.0f, 180.0f}, {100.0f, 100.0f}},
                          ColorRGBA32(90, 96, 130, 255)));
    rows.push_back(Under(LayoutField{"iconImage", LayoutWidget::Image, "UnitIcon", {0.0f, 0.0f}, {84.0f, 84.0f}}, "UnitFrame"));
    rows.push_back(Under(LayoutField{"starImage", LayoutWidget::Image, "UnitStar", {0.0f, -58.0f}, {70.0f, 16.0f}}, "UnitFrame"));
    rows.push_back(Text("nameText", "UnitName", {-20.0f, 200.0f}, {220.0f, 36.0f}, kLineColour, 28));
    rows.push_back(Text("levelText", "UnitLevel", {-20.0f, 160.0f}, {220.0f, 32.0f}, kValueColour, 22));
    // Five stats from y 90 down in steps of 38 end at -62, which leaves room above the refine
    // count at -140.
    rows.push_back(Coloured(Cells("statTexts", LayoutWidget::Text, "Stat", {-110.0f, 90.0f}, {300.0f, 34.0f}, PlayerRow::kValueCount,
                                  {0.0f, 38.0f}, 1),
                            kLineColour, 22));
    rows.push_back(Text("currencyTextA", "CurrencyA", {260.0f, 238.0f}, {140.0f, 30.0f}, kTitleColour, 22));
    rows.push_back(Text("currencyTextB", "CurrencyB", {400.0f, 238.0f}, {140.0f, 30.0f}, kTitleColour, 22));
    // The three targets on the right: their pictures, names, highlights and blinks; the selected
    // target's attribute panel under them.
    rows.push_back(Tinted(Cells("targetPictures", LayoutWidget::RawImage, "TargetPicture", {120.0f, 110.0f}, {120.0f, 150.0f},
                                W::kOptionCount, {130.0f, 0.0f}),
                          kRowTint));
    // Dark cards: the names are in their grades' colours.
    rows.push_back(Tinted(Cells("optionHighlights", LayoutWidget::Image, "Highlight", {120.0f, 110.0f}, {120.0f, 150.0f}, W::kOptionCount,
                                {130.0f, 0.0f}),
                          ColorRGBA32(32, 36, 60, 255)));
    // The names above the cards' lower blink bars.
    rows.push_back(Coloured(Cells("targetNameTexts", LayoutWidget::Text, "TargetName", {120.0f, 85.0f}, {120.0f, 30.0f}, W::kOptionCount,
                                  {130.0f, 0.0f}),
                            kLineColour, 18));
    // The two blink bars lie just inside the cards' upper and lower edges: a card spans y 35 to
    // 185 and the bars stand at 170 and 50. They share the cards' start and step, so bar i stays
    // on card i.
    rows.push_back(Tinted(Cells("blinkGraphicsA", LayoutWidget::Image, "BlinkA", {120.0f, 170.0f}, {100.0f, 8.0f}, W::kOptionCount,
                                {130.0f, 0.0f}),
                          ColorRGBA32(255, 220, 90, 255)));
    rows.push_back(Tinted(Cells("blinkGraphicsB", LayoutWidget::Image, "BlinkB", {120.0f, 50.0f}, {100.0f, 8.0f}, W::kOptionCount,
                                {130.0f, 0.0f}),
                          ColorRGBA32(255, 220, 90, 255)));
    // The target models' holders behind the pictures, and over each target a clear tap area that
    // touches its model (named as the window's option models; the window shows those of the
    // offered targets).
    rows.push_back(LayoutField{nullptr, LayoutWidget::Node, W::kTargetRootName, {250.0f, 110.0f}, {390.0f, 150.0f}});
    // The i - 1 centres three holders in their root: x -130, 0 and 130, which with the root at 250
    // gives 120, 250 and 380, the same places as the pictures. Another count would need another
    // offset here.
    for (int32_t i = 0; i < W::kOptionCount; ++i)
    {
        LayoutField holder{nullptr, LayoutWidget::Node, "TargetModel" + std::to_string(i), {130.0f * static_cast<float>(i - 1), 0.0f},
                           {120.0f, 150.0f}};
        rows.push_back(Under(holder, W::kTargetRootName));
    }
    for (int32_t i = 0; i < W::kOptionCount; ++i)
    {
        // Unlike the holders, these areas have no parent, so their places are written in window
        // units: x 120, 250 and 380 at y 110. The opacity of 0 leaves a button with no visible
        // plate. The names are taken from kModelNames, so that the window and the layout use the
        // same ones.
        LayoutField area = Tinted(LayoutField{nullptr, LayoutWidget::Button, W::kModelNames[i],
                                              {120.0f + 130.0f * static_cast<float>(i), 110.0f}, {120.0f, 150.0f}},
                                  ColorRGBA32(0, 0, 0, 0));
        area.hidden = true;
        rows.push_back(area);
    }
    // The selected-option marker, down until a target is chosen.
    LayoutField marker{"selectedMarker", LayoutWidget::Node, "SelectedMarker", {120.0f, 190.0f}, {30.0f, 30.0f}};
    marker.hidden = true;
    rows.push_back(marker);
    rows.push_back(LayoutField{"targetPanel", LayoutWidget::Node, "TargetPanel", {240.0f, -60.0f}, {400.0f, 130.0f}});
    // Three rows at 40, 0 and -40 from the panel's centre. The names, bars and ranges are three
    // separate sets of cells with the same start and step, so row i of each lies on one line; a
    // new step has to be given to all three.
    rows.push_back(Under(Coloured(Cells("attributeNameTexts", LayoutWidget::Text, "AttributeName", {-140.0f, 40.0f}, {120.0f, 30.0f},
                                        W::kOptionCount, {0.0f, 40.0f}, 1),
                                  kLineColour, 20),
                         "TargetPanel"));
    rows.push_back(Under(Tinted(Cells("attributeBars", LayoutWidget::Image, "AttributeBar", {10.0f, 40.0f}, {150.0f, 16.0f},
                                      W::kOptionCount, {0.0f, 40.0f}, 1),
                                ColorRGBA32(80, 200, 120, 255)),
                         "TargetPanel"));
    rows.push_back(Under(Coloured(Cells("rangeTexts", LayoutWidget::Text, "Range", {150.0f, 40.0f}, {100.0f, 30.0f}, W::kOptionCount,
                                        {0.0f, 40.0f}, 1),
                                  kLineColour, 20),
                         "TargetPanel"));
    // The draw modes (free, ticket, paid): each mode's panel with its text and its cost, one shown
    // as the timer's answer sets the mode.
    LayoutField modes = Cells("modePanels", LayoutWidget::Node, "Mode", {180.0f, -160.0f}, {300.0f, 40.0f}, W::kModeCount, {0.0f, 0.0f});
    // Only the panels are stored hidden. The texts and costs are their children, so showing panel
    // i brings up its own text and cost. All modes lie on one spot because of the zero step, so
    // two shown at once would cover each other.
    modes.hidden = true;
    rows.push_back(modes);
    rows.push_back(Under(Coloured(Cells("modeTexts", LayoutWidget::Text, "ModeText", {0.0f, 0.0f}, {300.0f, 34.0f}, W::kModeCount,
                                        {0.0f, 0.0f}),
                                  kValueColour, 22),
                         "Mode"));
    rows.push_back(Under(Cells("costObjects", LayoutWidget::Node, "Cost", {0.0f, 0.0f}, {300.0f, 34.0f}, W::kModeCount, {0.0f, 0.0f}),
                         "Mode"));
    rows.push_back(Text("countdownText", "Countdown", {180.0f, -200.0f}, {300.0f, 30.0f}, kValueColour, 20));
    rows.push_back(Text("refineCountText", "RefineCount", {-110.0f, -140.0f}, {300.0f, 30.0f}, kValueColour, 20));
    rows.push_back(LayoutField{"refineMark", LayoutWidget::Node, "RefineMark", {40.0f, -140.0f}, {14.0f, 14.0f}});
    rows.push_back(LayoutField{"idleBehaviour", LayoutWidget::Text, "Idle", {180.0f, 190.0f}, {10.0f, 10.0f}});
    rows.push_back(Text("applyCostText", "ApplyCost", {-110.0f, -240.0f}, {200.0f, 30.0f}, kTitleColour, 20));
    LayoutField apply = Button("Apply", {-110.0f, -195.0f}, {200.0f, 56.0f}, L::kApplyText, "OnApply");
    apply.field = "refineButton";
    rows.push_back(apply);
    rows.push_back(Button("Renew", {180.0f, -240.0f}, {200.0f, 50.0f}, L::kRenewText, "OnDraw"));
    rows.push_back(Button("Back", {400.0f, -240.0f}, {120.0f, 50.0f}, L::kBackText, "OnBack"));
    return WindowLayout{"UI025UnitRefine", Runtime::ClassOf<UnitRefineWindow>(), rows};
}
// A part of an item cell (its icon or its amount).
LayoutCellPart ItemPart(const char* name, LayoutWidget kind, Vector2 centre, Vector2 size, const char* field)
{
    // The part hangs directly on the cell and takes a 14 font, which counts for the amount text.
    // The catalog's requirement slots and window 48's reward cells are both made with this helper,
    // so a change here reaches both windows.
    LayoutCellPart part{name, -1, kind, centre, size, field};
    part.fontSize = 14;
    return part;
}

WindowLayout Catalog()
{
    using W = CatalogWindow;
    // Window 44 has its tabs above, its list on the left and the chosen entry's detail on the
    // right. The detail is a table by position only: labels and values are separate rows that meet
    // at the same height, so moving one means moving the other.
    LayoutField panel{nullptr, LayoutWidget::Image, "Panel", {0.0f, -10.0f}, {900.0f, 480.0f}};
    panel.tint = kPanelTint;
    std::vector<LayoutField> rows = {panel};
    // The five tabs along the top, each with its selected mark; the window colours them, and a
    // tap on tab i selects tab i + 1 (SelectTab with the tab's number).
    LayoutField tabs = Cells("tabGraphics", LayoutWidget::Button, "Tab", {-340.0f, 235.0f}, {160.0f, 46.0f}, W::kTabCount, {170.0f, 0.0f});
    tabs.valueCall = "SelectTab";
    tabs.callArgument = 1;
    tabs.cellArguments = true;
    // This sprite belongs to the bench's list window and is not among CellWindowSpriteSpecs, so a
    // bundle with this layout needs that window's sprites too. The category tabs of window 48 use
    // it as well.
    tabs.sprite = BenchListLayout::kPanelSprite;
    tabs.fontSize = 24;
    tabs.tint = kButtonTint;
    // One text for each tab, listed by hand. The five tabs run from x -340 to 340 in steps of 170,
    // so a sixth would need a text here and a new start to stay centred.
    tabs.cellTexts = {L::kTabTexts[0], L::kTabTexts[1], L::kTabTexts[2], L::kTabTexts[3], L::kTabTexts[4]};
    rows.push_back(tabs);
    rows.push_back(Under(Tinted(Cells("tabMarks", LayoutWidget::Image, "TabMark", {0.0f, -20.0f}, {140.0f, 5.0f}, W::kTabCount,
                                      {0.0f, 0.0f}),
                                kTitleColour),
                         "Tab"));
    // The entries' list on the left, in the container the window moves with the selection.
    rows.push_back(LayoutField{"listContainer", LayoutWidget::Rect, "ListPlace", {-270.0f, -40.0f}, {320.0f, 380.0f}});
    LayoutField list{"list", LayoutWidget::List, "Entries", {0.0f, 0.0f}, {320.0f, 380.0f}};
    // The list hangs on the container and is centred in it, so it follows when the window moves
    // the container.
    list.parent = "ListPlace";
    list.tint = kRowTint;
    list.lineHeight = 54.0f;
    // 380 divided by 54 gives seven whole lines, and the pool has one more.
    list.poolSize = 8;
    list.lineItem = Runtime::ClassOf<CatalogLineRow>();
    // A line's tap is its plate's click (a group opened or closed, an entry chosen), the label
    // over the plate.
    LayoutLinePart plate{"Plate", -1, LayoutWidget::Button, {0.0f, 0.0f}, {308.0f, 48.0f}};
    plate.tint = kButtonTint;
    LayoutLinePart label{BoardMenuRow::kLabelName, 0, LayoutWidget::Text, {0.0f, 0.0f}, {296.0f, 44.0f}};
    list.lineParts = {plate, label};
    // The line is made as a CatalogLineRow but filled through BoardMenuRow, the type whose button
    // and label are set here. The nodes follow lineParts, 0 for the plate and 1 for the label, so
    // a new part goes after these two. An item that is no BoardMenuRow, or fewer than two nodes,
    // leaves the line as it was.
    list.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<BoardMenuRow*>(item);
        if (line == nullptr || nodes.size() < 2)
            return;
        line->button = parts.Get<NuvraEngine::UI::Button>(nodes[0]);
        line->label = parts.Get<NuvraEngine::UI::Text>(nodes[1]);
    };
    rows.push_back(list);
    // The detail on the right: the labels (the window fills them), the tracked entry's name, the
    // entry's name, its level lock and the four totals in their rows.
    const float x = 200.0f;
    // The x above is the middle of the detail, and every place in it counts from there. The labels
    // go down from y 170 by 56: 170, 114, 58, 2 and -54 are also the heights of the tracked name,
    // the entry's name, the first totals, the current panel and the level lock, so a new step here
    // moves those too.
    rows.push_back(Coloured(Cells("labelTexts", LayoutWidget::Text, "Label", {x - 130.0f, 170.0f}, {200.0f, 32.0f}, W::kLabelCount,
                                  {0.0f, 56.0f}, 1),
                            kValueColour, 22));
    rows.push_back(Text("currentName", "CurrentName", {x + 110.0f, 170.0f}, {260.0f, 32.0f}, kLineColour, 22));
    rows.push_back(Text("entryName", "EntryName", {x + 110.0f, 114.0f}, {260.0f, 32.0f}, kTitleColour, 24));
    rows.push_back(LayoutField{"currentPanel", LayoutWidget::Node, "CurrentPanel", {x + 110.0f, 2.0f}, {260.0f, 32.0f}});
    rows.push_back(Tinted(LayoutField{"levelLockImage", LayoutWidget::Image, "LevelLock", {x + 110.0f, -54.0f}, {28.0f, 28.0f}},
                          ColorRGBA32(90, 96, 130, 255)));
    // Two columns put the four totals at x 245 and 375 and at y 58 and 30, the first line level
    // with the third label. Their texts are cells under these rows, one to a row.
    rows.push_back(Cells("totalRows", LayoutWidget::Node, "TotalRow", {x + 45.0f, 58.0f}, {120.0f, 26.0f}, W::kTotalCount,
                         {130.0f, 28.0f}, 2));
    rows.push_back(Under(Coloured(Cells("totalTexts", LayoutWidget::Text, "Total", {0.0f, 0.0f}, {120.0f, 26.0f}, W::kTotalCount,
                                        {0.0f, 0.0f}),
                                  kLineColour, 18),
                         "TotalRow"));
    // The requirement slots in a row under the level lock, right of the labels: each slot's plate
    // is its item cell's root, with the item's icon and amount; they start hidden, the detail
    // shows the slots it fills.
    LayoutField slots = Tinted(Cells("requirementSlots", LayoutWidget::Plate, "Requirement", {x - 5.0f, -118.0f}, {60.0f, 60.0f},
                                     L::kRequirementSlots, {70.0f, 0.0f}),
                               kRowTint);
    // The plate goes into the root member of slot i, and the parts fill the icon and amount
    // members of the same slot, so that the three widgets make up one item cell.
    slots.cellField = "root";
    slots.hidden = true;
    slots.cellParts = {ItemPart("Icon", LayoutWidget::Image, {0.0f, 6.0f}, {44.0f, 44.0f}, "icon"),
                       ItemPart("Amount", LayoutWidget::Text, {0.0f, -22.0f}, {60.0f, 20.0f}, "amount")};
    rows.push_back(slots);
    rows.push_back(Button("Act", {x, -190.0f}, {220.0f, 56.0f}, L::kActText, "OnActionClick"));
    return WindowLayout{"UI044Catalog", Runtime::ClassOf<CatalogWindow>(), rows};
}
// Window 48's buttons: an image whose label the window writes (the field holds the label) and
// whose sprite it puts (the dim one until then), in white so that its sprite shows as drawn.
void AddLabelledButton(std::vector<LayoutField>& rows, const char* image, const char* label, const char* child, Vector2 centre,
                       const char* call)
{
    // Two widgets for two window members: the plate goes to the image field and the text to the
    // label field, so the window can change either one alone. No caption is set, since the label
    // child carries the text. The plate is pushed first because the label names it as its parent.
    LayoutField button{image, LayoutWidget::Button, child, centre, {190.0f, 52.0f}};
    button.sprite = L::kEventButtonSprites[1];
    button.valueCall = call;
    rows.push_back(button);
    rows.push_back(Under(Text(label, (std::string(child) + "Label").c_str(), {0.0f, 0.0f}, {180.0f, 44.0f}, kLineColour, 22), child));
}

// Lays out window 48: the events' list on the left, the selected event around x 130, the category
// tabs above it and the buttons below. Activate and Use go through AddLabelledButton because the
// window writes their labels; Collect, Preview and Back have fixed captions.
WindowLayout TimedEvents()
{
    using W = Window48;
    LayoutField panel{nullptr, LayoutWidget::Image, "Panel", {0.0f, -10.0f}, {900.0f, 480.0f}};
    panel.tint = kPanelTint;
    std::vector<LayoutField> rows = {panel, Text("title", "Title", {0.0f, 205.0f}, {600.0f, 44.0f}, kTitleColour, 30)};
    // The events' list on the left: each line's badge, selected mark and name.
    LayoutField list{"entryList", LayoutWidget::List, "Events", {-300.0f, -30.0f}, {260.0f, 400.0f}};
    list.tint = kRowTint;
    list.lineHeight = 56.0f;
    list.poolSize = 8;
    list.lineItem = Runtime::ClassOf<Window48ListItem>();
    LayoutLinePart mark{Window48ListItem::kSelectedName, -1, LayoutWidget::Image, {0.0f, -24.0f}, {220.0f, 4.0f}};
    mark.tint = kTitleColour;
    LayoutLinePart name{Window48ListItem::kNameName, -1, LayoutWidget::Text, {0.0f, 0.0f}, {220.0f, 40.0f}};
    name.fontSize = 22;
    LayoutLinePart badge{Window48ListItem::kBadgeName, -1, LayoutWidget::Image, {115.0f, 16.0f}, {14.0f, 14.0f}};
    badge.tint = ColorRGBA32(230, 60, 60, 255);
    // No wire function is set for this line, unlike the catalog's. The parts carry the names that
    // Window48ListItem declares, and these names are the only link from here to the item's
    // members, so they are taken from its constants and not typed in again.
    list.lineParts = {mark, name, badge};
    rows.push_back(list);
    // The selected event: its name and description, three conditions with their markers, the
    // entries left and the level, the captions, the done marker and the model's place.
    rows.push_back(Text("nameText", "EventName", {130.0f, 160.0f}, {520.0f, 38.0f}, kTitleColour, 28));
    rows.push_back(Text("descriptionText", "EventText", {130.0f, 122.0f}, {520.0f, 34.0f}, kLineColour, 20));
    // Three conditions at y 90, 56 and 22, the marker and the text in two sets of cells with the
    // same start and step. The counter and the level further right reuse the first two heights, so
    // they read as part of the same lines.
    rows.push_back(Tinted(Cells("conditionMarkers", LayoutWidget::Image, "Condition", {-100.0f, 90.0f}, {16.0f, 16.0f}, W::kConditionCount,
                                {0.0f, 34.0f}, 1),
                          kLineColour));
    rows.push_back(Coloured(Cells("conditionLabels", LayoutWidget::Text, "ConditionText", {60.0f, 90.0f}, {300.0f, 30.0f},
                                  W::kConditionCount, {0.0f, 34.0f}, 1),
                            kLineColour, 20));
    rows.push_back(Text("counterText", "Counter", {310.0f, 90.0f}, {200.0f, 30.0f}, kValueColour, 20));
    rows.push_back(Text("levelText", "Level", {310.0f, 56.0f}, {200.0f, 30.0f}, kValueColour, 20));
    // The captions stand at x -60, 70, 200 and 330. The second is the one for the rewards, and it
    // stands over the middle of the three reward cells below, which are at 12, 70 and 128.
    rows.push_back(Coloured(Cells("captions", LayoutWidget::Text, "Caption", {-60.0f, -40.0f}, {120.0f, 28.0f}, 4, {130.0f, 0.0f}),
                            kValueColour, 20));
    rows.push_back(Tinted(LayoutField{"firstBackground", LayoutWidget::RawImage, "FirstBack", {130.0f, -85.0f}, {520.0f, 50.0f}}, kRowTint));
    rows.push_back(Tinted(LayoutField{"secondBackground", LayoutWidget::RawImage, "SecondBack", {130.0f, -85.0f}, {520.0f, 50.0f}},
                          kRowTint));
    // The first reward list's cells under their caption and the second list's lead item after
    // them: each plate its item cell's root, with the item's icon and amount.
    LayoutField rewards = Tinted(Cells("rewardIcons", LayoutWidget::Plate, "Reward", {12.0f, -85.0f}, {48.0f, 48.0f},
                                       L::kEventRewardCells, {58.0f, 0.0f}),
                                 kButtonTint);
    rewards.cellField = "root";
    rewards.cellParts = {ItemPart("Icon", LayoutWidget::Image, {0.0f, 4.0f}, {36.0f, 36.0f}, "icon"),
                         ItemPart("Amount", LayoutWidget::Text, {0.0f, -17.0f}, {48.0f, 18.0f}, "amount")};
    rows.push_back(rewards);
    LayoutField second = Tinted(LayoutField{"secondRewardIcon", LayoutWidget::Plate, "SecondReward", {210.0f, -85.0f}, {48.0f, 48.0f}},
                                kButtonTint);
    // Three rows name the same window field, and recordField tells them apart: the plate is the
    // record's root, the image its icon and the text its amount. This does for one record what
    // cellField and cellParts do for the first list's cells, so the three rows belong together.
    second.recordField = "root";
    rows.push_back(second);
    LayoutField secondIcon = Under(LayoutField{"secondRewardIcon", LayoutWidget::Image, "SecondRewardIcon", {0.0f, 4.0f}, {36.0f, 36.0f}},
                                   "SecondReward");
    secondIcon.recordField = "icon";
    rows.push_back(secondIcon);
    LayoutField secondAmount = Under(Text("secondRewardIcon", "SecondRewardAmount", {0.0f, -17.0f}, {48.0f, 18.0f}, kLineColour, 14),
                                     "SecondReward");
    secondAmount.recordField = "amount";
    rows.push_back(secondAmount);
    rows.push_back(LayoutField{"tabGroup", LayoutWidget::Node, "Tabs", {130.0f, 246.0f}, {520.0f, 36.0f}});
    // The tab group's four category tabs (every kind, then kinds 1 to 3): tab i's tap selects
    // category i.
    LayoutField categories = Cells(nullptr, LayoutWidget::Button, "Category", {-195.0f, 0.0f}, {120.0f, 36.0f}, 4, {130.0f, 0.0f});
    categories.parent = "Tabs";
    categories.valueCall = "SelectCategory";
    // Starting from 0, the four tabs pass 0 to 3, where the catalog's tabs start from 1. They
    // stand at x -195, -65, 65 and 195 inside the tab group, so hiding the group hides them too.
    categories.callArgument = 0;
    categories.cellArguments = true;
    categories.sprite = BenchListLayout::kPanelSprite;
    categories.fontSize = 22;
    categories.tint = kButtonTint;
    categories.cellTexts = {L::kCategoryTexts[0], L::kCategoryTexts[1], L::kCategoryTexts[2], L::kCategoryTexts[3]};
    rows.push_back(categories);
    rows.push_back(LayoutField{"doneMarker", LayoutWidget::Node, "Done", {360.0f, 160.0f}, {40.0f, 40.0f}});
    rows.push_back(LayoutField{"effectAnchor", LayoutWidget::Rect, "EffectAnchor", {130.0f, 0.0f}, {10.0f, 10.0f}});
    rows.push_back(LayoutField{"modelParent", LayoutWidget::Rect, "ModelPlace", {130.0f, 0.0f}, {10.0f, 10.0f}});
    rows.push_back(Cells("extraPanels", LayoutWidget::Node, "Extra", {130.0f, 0.0f}, {520.0f, 100.0f}, 2, {0.0f, 0.0f}));
    // This row has no size, since it places no picture: it fills the window's array of button
    // sprites. The order is lit activate, dim, lit use, and AddLabelledButton starts its buttons
    // with entry 1, so a new order here has to be followed there and in CellWindowSpriteSpecs.
    LayoutField sprites{"buttonSprites", LayoutWidget::Sprites, "ButtonSprites", {0.0f, 0.0f}, {0.0f, 0.0f}};
    sprites.spriteNames = {L::kEventButtonSprites[0], L::kEventButtonSprites[1], L::kEventButtonSprites[2]};
    rows.push_back(sprites);
    AddLabelledButton(rows, "activateImage", "activateLabel", "Activate", {-10.0f, -150.0f}, "OnActivate");
    AddLabelledButton(rows, "useImage", "useLabel", "Use", {200.0f, -150.0f}, "OnUse");
    rows.push_back(Button("Collect", {-10.0f, -215.0f}, {190.0f, 50.0f}, L::kCollectText, "OnCollect"));
    rows.push_back(Button("Preview", {200.0f, -215.0f}, {190.0f, 50.0f}, L::kPreviewText, "OnRewardPreview"));
    rows.push_back(Button("Back", {380.0f, -215.0f}, {130.0f, 50.0f}, L::kBackText, "OnBackToMain"));
    return WindowLayout{W::kPrefabName, Runtime::ClassOf<Window48>(), rows};
}
// Lays out window 60: the entries' list on the left, the selected entry in the middle, fixed
// labels on the right and the buttons along the bottom. The pictures and the team strip share
// their place with the stage panel, so only one of the two views can be seen at a time.
WindowLayout EventChains()
{
    using W = Window60;
    LayoutField panel{nullptr, LayoutWidget::Image, "Panel", {0.0f, -10.0f}, {900.0f, 480.0f}};
    panel.tint = kPanelTint;
    std::vector<LayoutField> rows = {panel, Text("headerLabel", "Header", {0.0f, 205.0f}, {600.0f, 44.0f}, kTitleColour, 30)};
    // The entries' list on the left: each line's selected mark, name and lock.
    LayoutField list{"entryList", LayoutWidget::List, "Entries", {-300.0f, -30.0f}, {260.0f, 400.0f}};
    list.tint = kRowTint;
    list.lineHeight = 56.0f;
    list.poolSize = 8;
    list.lineItem = Runtime::ClassOf<Window60ListItem>();
    LayoutLinePart mark{Window60ListItem::kMarkName, -1, LayoutWidget::Image, {0.0f, -24.0f}, {220.0f, 4.0f}};
    mark.tint = kTitleColour;
    LayoutLinePart name{Window60ListItem::kNameName, -1, LayoutWidget::Text, {0.0f, 0.0f}, {220.0f, 40.0f}};
    name.fontSize = 22;
    LayoutLinePart lock{Window60ListItem::kLockName, -1, LayoutWidget::Image, {115.0f, 16.0f}, {14.0f, 14.0f}};
    lock.tint = ColorRGBA32(150, 150, 170, 255);
    list.lineParts = {mark, name, lock};
    rows.push_back(list);
    // The selected entry: name, description, state, count and countdown lines, its pictures and
    // the team strip (cells of the strip's places: background, icon, frame and empty mark).
    rows.push_back(Text("nameText", "EntryName", {50.0f, 160.0f}, {380.0f, 38.0f}, kTitleColour, 28));
    rows.push_back(Text("descriptionText", "EntryText", {50.0f, 122.0f}, {380.0f, 34.0f}, kLineColour, 20));
    rows.push_back(Text("stateLabel", "State", {50.0f, 86.0f}, {380.0f, 30.0f}, kValueColour, 20));
    // The plate is the window's countControl and the count line is its child, so hiding the plate
    // takes the text with it.
    rows.push_back(Tinted(LayoutField{"countControl", LayoutWidget::Image, "CountPlate", {50.0f, 52.0f}, {380.0f, 30.0f}}, kRowTint));
    rows.push_back(Under(Text("countLine", "Count", {0.0f, 0.0f}, {370.0f, 28.0f}, kLineColour, 20), "CountPlate"));
    rows.push_back(Text("countdownLine", "Countdown", {50.0f, 20.0f}, {380.0f, 28.0f}, kValueColour, 20));
    // The pictures and the portraits show their sprites in their own colours.
    rows.push_back(Cells("spriteStrip", LayoutWidget::Image, "Picture", {-90.0f, -40.0f}, {70.0f, 70.0f}, 4, {90.0f, 0.0f}));
    LayoutField team = Cells("teamStrip", LayoutWidget::Image, "Place", {-90.0f, -130.0f}, {80.0f, 80.0f}, PlayerDataMgr::kFormationSize,
                             {90.0f, 0.0f});
    team.tint = ColorRGBA32(90, 96, 130, 255);
    // Here the cell's own image is the record's background, and the icon, frame and empty mark are
    // parts on top of it. The frame and the empty mark are plain nodes of the cell's full size,
    // with no sprite of their own.
    team.cellField = "background";
    LayoutCellPart teamIcon{"Icon", -1, LayoutWidget::Image, {0.0f, 0.0f}, {66.0f, 66.0f}, "icon"};
    team.cellParts = {teamIcon, LayoutCellPart{"Frame", -1, LayoutWidget::Node, {0.0f, 0.0f}, {80.0f, 80.0f}, "frame"},
                      LayoutCellPart{"Empty", -1, LayoutWidget::Node, {0.0f, 0.0f}, {80.0f, 80.0f}, "empty"}};
    rows.push_back(team);
    rows.push_back(LayoutField{"modelMark", LayoutWidget::Node, "ModelMark", {260.0f, 160.0f}, {30.0f, 30.0f}});
    // The fixed labels on the right, the chains' action under the tab-1 buttons, the stage panel.
    rows.push_back(Coloured(Cells("staticLabels", LayoutWidget::Text, "StaticLabel", {370.0f, 160.0f}, {170.0f, 30.0f},
                                  W::kStaticLabelCount, {0.0f, 40.0f}, 1),
                            kValueColour, 20));
    // The act button hangs on this node, so it comes and goes with the tab-1 group. Enter, Bag and
    // Back are rows of the window itself and do not depend on it.
    rows.push_back(LayoutField{"tabOneButtons", LayoutWidget::Node, "TabOneButtons", {-40.0f, -215.0f}, {160.0f, 50.0f}});
    rows.push_back(Under(Button("Act", {0.0f, 0.0f}, {160.0f, 50.0f}, L::kActText, "OnEntryAction"), "TabOneButtons"));
    // The enter button: on tab 0 it opens the stage panel once the entry is open.
    rows.push_back(Button("Enter", {125.0f, -215.0f}, {140.0f, 50.0f}, L::kEnterText, "OnEnterButton"));
    rows.push_back(Button("Bag", {265.0f, -215.0f}, {120.0f, 50.0f}, L::kBagText, "OnOpenWindow71"));
    rows.push_back(Button("Back", {390.0f, -215.0f}, {110.0f, 50.0f}, L::kBackText, "OnBack"));
    // The stage panel over the pictures and the team strip (the model's place), below the count
    // and countdown lines: a row a stage, its name, cleared mark, the alone and team buttons
    // (their calls pass the stage's number) and the requirement shown in the buttons' place.
    LayoutField stages{"stagePanel", LayoutWidget::Plate, "StagePanel", {50.0f, -95.0f}, {380.0f, 190.0f}};
    // Fully opaque, so the pictures do not show through. At y -95 and 190 high the panel spans 0
    // to -190: its top is just under the countdown line, which ends at 6, and its bottom meets the
    // upper edge of the buttons.
    stages.tint = ColorRGBA32(38, 44, 68, 255);
    rows.push_back(stages);
    // Stages count from 1, both in the row's name and in the number that its buttons pass, so the
    // two agree. The rows go down by 36 from y 77: 77, 41, 5, -31, -67. A fifth row ends at -84,
    // inside the plate's edge at -95; a sixth would stick out.
    for (int32_t k = 1; k <= L::kStageRows; ++k)
    {
        const std::string row = W::kStageRowPrefix + std::to_string(k);
        rows.push_back(Under(LayoutField{nullptr, LayoutWidget::Node, row, {0.0f, 77.0f - 36.0f * static_cast<float>(k - 1)}, {370.0f, 34.0f}},
                             "StagePanel"));
        rows.push_back(Under(Text(nullptr, "Name", {-125.0f, 0.0f}, {110.0f, 30.0f}, kLineColour, 18), row.c_str()));
        rows.push_back(Under(Tinted(LayoutField{nullptr, LayoutWidget::Image, "Cleared", {-55.0f, 0.0f}, {14.0f, 14.0f}},
                                    ColorRGBA32(90, 200, 110, 255)),
                             row.c_str()));
        // The two buttons of a row differ only in these values: names, call, centre and width.
        // Solo covers x -20 to 70 and Team 80 to 180. The requirement text after the loop, 200
        // wide around 80, covers -20 to 180, which is the place of both, so it and the buttons
        // cannot be read together.
        for (const auto& [button, label, call, x, width] :
             {std::tuple{"Solo", "SoloLabel", "OnStageSolo", 25.0f, 90.0f}, std::tuple{"Team", "TeamLabel", "OnStageTeam", 130.0f, 100.0f}})
        {
            LayoutField press = Under(Button(button, {x, 0.0f}, {width, 30.0f}, 0, call), row.c_str());
            // Each press is a single button and not a set of cells, so it passes k as it stands
            // and cellArguments is left off. Solo and Team are names that repeat in each stage
            // row, so a button's label is pushed right after it, while that button is still the
            // last of its name.
            press.callArgument = k;
            rows.push_back(press);
            rows.push_back(Under(Text(nullptr, label, {0.0f, 0.0f}, {width - 4.0f, 28.0f}, kLineColour, 16), button));
        }
        rows.push_back(Under(Text(nullptr, "Requirement", {80.0f, 0.0f}, {200.0f, 30.0f}, kValueColour, 16), row.c_str()));
    }
    return WindowLayout{W::kPrefabName, Runtime::ClassOf<Window60>(), rows};
}
} // namespace celllayouts

// These functions are the way in from outside the namespace. Each call builds a new layout, so a
// caller may change the one it gets without touching the next.
WindowLayout OverlayWindowLayout() { return celllayouts::Overlay(); }
WindowLayout LevelNoticeWindowLayout() { return celllayouts::LevelNotice(); }
WindowLayout RewardPreviewWindowLayout() { return celllayouts::RewardPreview(); }
WindowLayout UnitRefineWindowLayout() { return celllayouts::UnitRefine(); }
WindowLayout CatalogWindowLayout() { return celllayouts::Catalog(); }
WindowLayout TimedEventWindowLayout() { return celllayouts::TimedEvents(); }
WindowLayout EventChainWindowLayout() { return celllayouts::EventChains(); }

// Gathers the seven layouts. Their classes are looked up during this call, so registering a class
// afterwards does not change a layout that was already built.
std::vector<WindowLayout> CellWindowLayouts()
{
    return {OverlayWindowLayout(), LevelNoticeWindowLayout(), UnitRefineWindowLayout(), CatalogWindowLayout(), TimedEventWindowLayout(),
            RewardPreviewWindowLayout(), EventChainWindowLayout()};
}

std::vector<UISpriteSpec> CellWindowSpriteSpecs()
{
    // Window 48's buttons: sliced dark boxes under a rim, gold for the lit activate button, grey
    // for a dim one, green for the lit use button, each dark enough for the near-white labels;
    // window 8's white bar fill.
    using L = CellWindowLayout;
    // A border of 6 on each side keeps its size when the sprite is stretched, and only the 36 by
    // 12 middle grows. A sprite of 48 by 24 can therefore fill a button of 190 by 52 without its
    // rim getting thicker.
    const Vector4f border(6, 6, 6, 6);
    const Vector4f none(0, 0, 0, 0);
    const auto button = [&](const char* name, ColorRGBA32 fill, ColorRGBA32 rim) {
        return UISpriteSpec{name, 48, 24, border, none, fill, rim, UISpriteSpec::Shape::Box};
    };
    // The names come from the same arrays that the layouts use, so a sprite and its users cannot
    // differ in spelling. The bar fill gives only a name and a size and leaves the rest to the
    // defaults of UISpriteSpec.
    return {button(L::kEventButtonSprites[0], ColorRGBA32(90, 64, 20, 255), ColorRGBA32(200, 160, 80, 255)),
            button(L::kEventButtonSprites[1], ColorRGBA32(60, 60, 70, 255), ColorRGBA32(120, 120, 130, 255)),
            button(L::kEventButtonSprites[2], ColorRGBA32(24, 72, 44, 255), ColorRGBA32(110, 190, 130, 255)),
            UISpriteSpec{L::kBarFillSprite, 16, 16}};
}

// Pairs text ids with their words. An id used by a layout or a demo record needs a row here to
// show this text. The popup's close caption is also read from this table while RewardPreview is
// built, so the function must not depend on the layouts in turn.
std::vector<std::pair<uint32_t, std::u16string>> CellWindowTextRows()
{
    using L = CellWindowLayout;
    // The {0} and {1} are places for values filled in at run time, so a reworded text keeps them.
    // Ids written as a first id plus a number form runs in which the number is the index:
    // kFirstStageNameText + 2 is the third stage's name. A run must have no gap.
    return {{LevelNoticeWindow::kLevelText, u"Lv.{0}"},
            {L::kLevelLineTexts[0], u"Your strength grows"},
            {L::kLevelLineTexts[1], u"New tasks wait in the harbour"},
            {L::kLevelLineTexts[2], u"Tap Continue to see what opens"},
            {L::kContinueText, u"Continue"},
            {L::kNoRewardText, u"No reward in this row"},
            {L::kCloseText, u"Close"},
            {RewardPreviewWindow::kTitleText, u"Rewards"},
            {RewardPreviewWindow::kRowValueText, u"Worth {0}"},
            {RewardPreviewWindow::kGroupValueText, u"Group worth {0}"},
            {L::kApplyText, u"Apply"},
            {L::kRenewText, u"Draw again"},
            {L::kBackText, u"Back"},
            {UnitRefineWindow::kFirstStatText, u"Might {0} / {1}"},
            {UnitRefineWindow::kFirstStatText + 1, u"Guard {0} / {1}"},
            {UnitRefineWindow::kFirstStatText + 2, u"Focus {0} / {1}"},
            {UnitRefineWindow::kFirstStatText + 3, u"Speed {0} / {1}"},
            {UnitRefineWindow::kFirstStatText + 4, u"Vigour {0} / {1}"},
            {UnitRefineWindow::kRefineCountText, u"Refines left {0} of {1}"},
            {UnitRefineWindow::kFreeUsesText, u"Free draws {0}"},
            {L::kTabTexts[0], u"Story"},
            {L::kTabTexts[1], u"Quests"},
            {L::kTabTexts[2], u"Daily"},
            {L::kTabTexts[3], u"Events"},
            {L::kTabTexts[4], u"Feats"},
            {L::kActText, u"Go"},
            {CatalogWindow::kLabelTexts[0], u"Tracking"},
            {CatalogWindow::kLabelTexts[1], u"Entry"},
            {CatalogWindow::kLabelTexts[2], u"Needs"},
            {CatalogWindow::kLabelTexts[3], u"Current step"},
            {CatalogWindow::kLabelTexts[4], u"Opens at level"},
            {CatalogWindow::kLabelTexts[5], u"Status"},
            {CatalogWindow::kNotCurrentText, u"Not the tracked entry"},
            // The cost dialog of the action (its title, line and button are the priced travel's too).
            {CatalogWindow::kCostTitleText, u"Pay to hurry"},
            {CatalogWindow::kCostText, u"Finish this step at once?"},
            {CatalogWindow::kCostLineText, u"Costs"},
            {CatalogWindow::kConfirmLabel, u"Pay"},
            {Window48::kPartyTitle, u"Party events"},
            {Window48::kCategoryTitle, u"Events"},
            {Window48::kCaptionTexts[0], u"Conditions"},
            {Window48::kCaptionTexts[1], u"Rewards"},
            {Window48::kCaptionTexts[2], u"Entries"},
            {Window48::kCaptionTexts[3], u"Model"},
            {Window48::kFirstConditionText, u"Take part and win"},
            {Window48::kEntriesLeftText, u"Entries left {0}"},
            {Window48::kLevelText, u"From level {0}"},
            {Window48::kActivateLabel, u"Activate"},
            {Window48::kUseLabelParty, u"Enter"},
            {Window48::kUseLabelCategory, u"Enter"},
            {L::kCollectText, u"Collect"},
            {L::kPreviewText, u"Rewards"},
            {L::kCategoryTexts[0], u"All kinds"},
            {L::kCategoryTexts[1], u"Kind 1"},
            {L::kCategoryTexts[2], u"Kind 2"},
            {L::kCategoryTexts[3], u"Kind 3"},
            {L::kEventTexts[0], u"Harbour watch"},
            {L::kEventTexts[1], u"Guard the harbour with your party"},
            {L::kEventTexts[2], u"Cave of echoes"},
            {L::kEventTexts[3], u"Clear the cave before the tide"},
            {L::kEventTexts[4], u"Night market"},
            {L::kEventTexts[5], u"Escort the traders home"},
            {L::kCategoryEventTexts[0], u"Tidal trial"},
            {L::kCategoryEventTexts[1], u"Hold the causeway until the tide turns"},
            {L::kCategoryEventTexts[2], u"Tidal trial"},
            {L::kCategoryEventTexts[3], u"Beacon race"},
            {L::kCategoryEventTexts[4], u"Light the coast's beacons before dusk"},
            {L::kCategoryEventTexts[5], u"Beacon race"},
            {L::kCategoryEventTexts[6], u"Reef hunt"},
            {L::kCategoryEventTexts[7], u"Drive the reef's eels from the shallows"},
            {L::kCategoryEventTexts[8], u"Reef hunt"},
            {L::kBagText, u"Bag"},
            {L::kChainTexts[0], u"The lost lighthouse"},
            {L::kChainTexts[1], u"Relight the lamp before the storm"},
            {L::kChainTexts[2], u"Lighthouse"},
            {L::kChainTexts[3], u"The sunken bell"},
            {L::kChainTexts[4], u"Raise the bell from the bay"},
            {L::kChainTexts[5], u"Sunken bell"},
            {Window60::kChainHeader, u"Event chains"},
            {Window60::kStartedText, u"Started"},
            {Window60::kNotStartedText, u"Not started"},
            {Window60::kStaticLabels[0], u"Chains"},
            {Window60::kStaticLabels[1], u"Steps"},
            {Window60::kStaticLabels[2], u"Stages"},
            {Window60::kStaticLabels[3], u"Team"},
            {Window60::kStaticLabels[4], u"Pictures"},
            {Window60::kStaticLabels[5], u"Rewards"},
            {L::kEnterText, u"Enter"},
            {Window60::kStageHeader, u"Trials"},
            {Window60::kCountdownText, u"Opens in {0}"},
            {Window60::kFirstStageNameText, u"Shallows"},
            {Window60::kFirstStageNameText + 1, u"Reef"},
            {Window60::kFirstStageNameText + 2, u"Wreck"},
            {Window60::kFirstStageNameText + 3, u"Trench"},
            {Window60::kFirstStageNameText + 4, u"Abyss"},
            {Window60::kSoloLabelText, u"Alone"},
            {Window60::kTeamLabelText, u"Team"},
            {Window60::kFirstRequirementText, u"From level {0}"},
            {Window60::kFirstRequirementText + 1, u"After stage 1, level {0}"},
            {Window60::kFirstRequirementText + 2, u"After stage 2, level {0}"},
            {Window60::kFirstRequirementText + 3, u"After stage 3, level {0}"},
            {Window60::kFirstRequirementText + 4, u"After stage 4, level {0}"},
            {L::kStageEntryTexts[0], u"Tidal caves"},
            {L::kStageEntryTexts[1], u"Three stages below the harbour"},
            {L::kStageEntryTexts[2], u"Lighthouse climb"},
            {L::kStageEntryTexts[3], u"Two stages up the old tower"},
            {L::kStageValueText, u"Open every day"}};
}

// Stores two entries for window 60's stages, handed over together in one Store call. They differ
// on purpose in what they fill: the caves have a daily limit and a counter, the tower a value text
// instead. The descriptions speak of three and two stages, so a stage added or removed here needs
// new words there.
void StoreStageEntryDemoRows()
{
    using L = CellWindowLayout;
    Window60StageEntry caves;
    caves.nameText = L::kStageEntryTexts[0];
    caves.descriptionText = L::kStageEntryTexts[1];
    caves.kind = 1;
    caves.dailyLimit = 3;
    caves.counterId = L::kStageEntryCounter;
    // Its first two stages ask for no level (a new player enters them), its third for level 8.
    caves.stages = {{6001, 0, L::kFirstStageClearFlag}, {6002, 0, uint16_t(L::kFirstStageClearFlag + 1)},
                    {6003, 8, uint16_t(L::kFirstStageClearFlag + 2)}};
    Window60StageEntry tower;
    tower.nameText = L::kStageEntryTexts[2];
    tower.descriptionText = L::kStageEntryTexts[3];
    tower.kind = 2;
    tower.valueText = L::kStageValueText;
    // The clear flags run on across both entries: the caves take the first flag and the next two,
    // the tower takes + 3 and + 4, so no two stages share one. A further stage for the caves would
    // have to take a number after these.
    tower.stages = {{6101, 1, uint16_t(L::kFirstStageClearFlag + 3)}, {6102, 5, uint16_t(L::kFirstStageClearFlag + 4)}};
    Window60StageMgr::Store({caves, tower});
}

// Fills the board's first kind of rows, with one reward each: only item 0 is set. The names are
// stored as strings and not as text ids, so they need no row in the text table.
void StoreRewardPreviewDemoRows()
{
    static const char* const kNames[CellWindowLayout::kBoardRows] = {"First place", "Second place", "Third place"};
    BoardListMgr* boards = BoardListMgr::get_Instance();
    for (int32_t i = 0; i < CellWindowLayout::kBoardRows; ++i)
    {
        auto* row = Runtime::New<BoardRowA>();
        row->name = System::String::NewUtf8(kNames[i]);
        // The item's id in the low half of its value, its count in the high half.
        row->items->At(0) = BoardItem{uint32_t(CellWindowLayout::kBoardItemIds[i]) | uint32_t(3 - i) << 16, 0};
        // The rows are worth 300, 200 and 100, and their item counts are 3, 2 and 1. Both formulas
        // are made for three rows: a fourth would get 0 for each, and a fifth would go below 0 and
        // wrap to a huge number, being unsigned.
        row->value = uint32_t(300 - 100 * i);
        boards->SetRowA(i, row);
    }
}

// Builds the reply that carries the second kind of rows, but stores nothing: the rows reach the
// board only when the frame is handled. The order of the Put calls is the format: three bytes,
// then for each row its entry count, its entries and the row's value.
std::vector<uint8_t> RewardPreviewDemoRowsBFrame()
{
    static const char16_t* const kEntryNames[CellWindowLayout::kBoardRows][BoardRowB::kEntryCount] = {
        {u"Ember", u"Frost", u"Tide"}, {u"Stone", u"Gale", u"Spark"}, {u"Dawn", u"Dusk", u"Noon"}};
    FrameWriter reply;
    // Result 1, mode 1 (rows B), the row count.
    reply.PutByte(1).PutByte(1).PutByte(CellWindowLayout::kBoardRows);
    for (int32_t i = 0; i < CellWindowLayout::kBoardRows; ++i)
    {
        // The entry count goes before the entries, so the loop has to write exactly that many. One
        // more or one less and the bytes after it would be read as something else.
        reply.PutByte(BoardRowB::kEntryCount);
        for (int32_t j = 0; j < BoardRowB::kEntryCount; ++j)
        {
            // The names take a fixed length, whatever their number of letters, so the items start
            // at a known place. The length is the handlers' own constant, which keeps writer and
            // reader alike.
            reply.PutFixedText(kEntryNames[i][j], BoardListHandlers::kNameLength);
            // Each item: its id in the low half of its value, its count in the high half, then its
            // icon variant.
            for (int32_t t = 0; t < BoardEntry::kItemCount; ++t)
            {
                // The sum j + t is taken modulo the number of item ids, so the index stays in the
                // array and neighbouring entries start with different items. The id has 16 bits
                // and cannot spill into the count: row 0, entry 0, item 0 has count 1 and so the
                // value 65536 + id.
                const uint16_t id = CellWindowLayout::kBoardItemIds[(j + t) % CellWindowLayout::kBoardRows];
                reply.PutUInt32(uint32_t(id) | uint32_t(1 + i + j + t) << 16).PutUInt16(0);
            }
        }
        reply.PutUInt32(uint32_t(150 - 50 * i));
    }
    return reply.Frame(BoardListHandlers::kGroup, BoardListHandlers::kBoardsSubtype);
}

// Stores the timed events and their rewards, then has the two managers read them again. One array
// holds three blocks one after another, told apart by category: party events are 1, chains 10 and
// the category view's events 2.
void StoreTimedEventDemoRows()
{
    using L = CellWindowLayout;
    // The length is the sum of the three blocks, and the loops fill it without a gap. In each
    // block the id is the array index plus 1: with three events and two chains that is 1 to 3,
    // then 4 and 5, then from 6 on, so no id appears twice.
    auto* rows = System::ArrayOf<TimedEventRecord>::New(L::kEventCount + L::kChainCount + L::kCategoryEventCount);
    for (int32_t i = 0; i < CellWindowLayout::kEventCount; ++i)
    {
        TimedEventRecord& row = rows->At(i);
        row.id = uint32_t(i + 1);
        row.category = 1;
        // The texts lie in pairs, name then description: event 1 takes entries 2 and 3. The chains
        // and the category events use groups of three instead, with a third text for chainTextId.
        row.titleTextId = CellWindowLayout::kEventTexts[2 * i];
        row.descTextId = CellWindowLayout::kEventTexts[2 * i + 1];
        row.minLevel = uint16_t(1 + 5 * i);
        row.dailyLimit = 3;
        // Each party event has a counter key of its own, 1 for the first, so its three entries a
        // day are counted apart from the others'.
        row.counterKey = uint16_t(i + 1);
        row.rewardId = L::kEventRewardLists[0];
        row.value9 = L::kEventRewardLists[1];
    }
    // Two event chains of one step each (category 10, kind chain * 10 + step), each step giving
    // one of the party events' reward lists (its pictures: the first three items, the second one).
    for (int32_t c = 0; c < CellWindowLayout::kChainCount; ++c)
    {
        TimedEventRecord& row = rows->At(CellWindowLayout::kEventCount + c);
        row.id = uint32_t(CellWindowLayout::kEventCount + c + 1);
        row.category = 10;
        // Chain and step are packed into one decimal number: the first chain's step 1 is 11, the
        // second's 21. The field is a byte, so chain 25, with 251, is the last that fits.
        row.kind = uint8_t(10 * (c + 1) + 1);
        row.titleTextId = CellWindowLayout::kChainTexts[3 * c];
        row.descTextId = CellWindowLayout::kChainTexts[3 * c + 1];
        row.chainTextId = CellWindowLayout::kChainTexts[3 * c + 2];
        row.minLevel = 1;
        // Chain c gives reward list c, and two lists are stored below, so a third chain would need
        // a third list.
        row.rewardId = L::kEventRewardLists[c];
    }
    // The category view's events: kinds 1 to 3, twice a day each.
    for (int32_t k = 0; k < L::kCategoryEventCount; ++k)
    {
        TimedEventRecord& row = rows->At(L::kEventCount + L::kChainCount + k);
        row.id = uint32_t(L::kEventCount + L::kChainCount + k + 1);
        row.category = 2;
        row.kind = uint8_t(k + 1);
        row.titleTextId = L::kCategoryEventTexts[3 * k];
        row.descTextId = L::kCategoryEventTexts[3 * k + 1];
        row.chainTextId = L::kCategoryEventTexts[3 * k + 2];
        row.minLevel = uint16_t(1 + 10 * k);
        row.dailyLimit = 2;
        // These keys start from a base of their own, which has to lie past the party events' keys,
        // or two events would count on one counter.
        row.counterKey = uint16_t(L::kFirstCategoryEventCounter + k);
    }
    TimedEventTable::get_Instance()->StoreRows(rows);
    // The party events' rewards: three items in the first list, one in the second.
    auto* rewards = System::ArrayOf<RewardRecord>::New(2);
    rewards->At(0).id = L::kEventRewardLists[0];
    rewards->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(L::kEventRewardCells);
    for (int32_t i = 0; i < L::kEventRewardCells; ++i)
        rewards->At(0).entries->At(i) = QuestRewardEntry{L::kEventRewardItems[i], uint32_t(2 + i), 0};
    // The second list gives one piece of entry 1 of the same item array. The first list above
    // gives that item three times, as its counts are 2 + i: 2, 3 and 4.
    rewards->At(1).id = L::kEventRewardLists[1];
    rewards->At(1).entries = System::ArrayOf<QuestRewardEntry>::New(1);
    rewards->At(1).entries->At(0) = QuestRewardEntry{L::kEventRewardItems[1], 1, 0};
    DataMgr::get_Instance()->StoreRewardRecords(rewards);
    // The event lists and the chains are sorted from the table once.
    TimedActivityMgr::DestroyInstance();
    // The new instances are made right away, from the rows just stored, so this part has to stay
    // after StoreRows. Code that took either manager before this call must fetch it again and not
    // keep the old pointer.
    TimedActivityMgr::get_Instance();
    EventChainMgr::DestroyInstance();
    EventChainMgr::get_Instance();
}

// Stores a level table with a single row, so the demo lines exist for the given level only. The
// fields value2 to value4 hold the text ids of the three lines in order.
void StoreLevelNoticeDemoRow(uint16_t level)
{
    auto* rows = System::ArrayOf<PlayerLevelRow>::New(1);
    PlayerLevelRow& row = rows->At(0);
    row.level = level;
    row.value2 = CellWindowLayout::kLevelLineTexts[0];
    row.value3 = CellWindowLayout::kLevelLineTexts[1];
    row.value4 = CellWindowLayout::kLevelLineTexts[2];
    // The array is made with its full number of pairs and left unfilled, so code that walks the
    // pairs finds an array of the usual length and not null.
    row.pairs = System::ArrayOf<LevelPairEntry>::New(PlayerLevelRow::kPairCount);
    DataMgr::get_Instance()->StorePlayerLevelRows(rows);
}

// The counterpart of CellWindowLayouts: a window added there needs its registration here. The
// layouts also name line classes, such as CatalogLineRow and UnitRefineEntryItem, and these have
// to be covered by the same calls before a layout is built.
void RegisterCellWindowClasses()
{
    RegisterOverlayClasses();
    RegisterLevelNoticeClasses();
    RegisterRewardPreviewWindowClasses();
    RegisterEntryTrainingWindowClasses();
    RegisterCatalogWindowClass();
    RegisterWindow48Classes();
    RegisterWindow60Classes();
}
