/*
 * Describes window 132 and fills the two number tables the window chooses from. Layout lists the
 * widgets and ends with a pointer to StoreTables, which then runs on the window object and writes
 * its tables by flat index. Tabs and tables share one column numbering from zero, so their counts
 * come from the window's own constants. The classes must be registered before the layout is asked
 * for, because it looks up the window's class.
 */
#include "tools/windows/CharacterChoiceLayouts.h"

#include "game/features/characterslots/views/CharacterChoiceWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/windows/UnitListLayouts.h"

#include <string>

// Named apart: the library's sources are compiled in batches.
namespace characterchoicelayouts
{
using NuvraEngine::Vector2;
using L = CharacterChoiceLayout;
using W = CharacterChoiceWindow;

constexpr ColorRGBA32 kPanelTint{26, 34, 46, 255};
// Used for the tab button and for the normal plate that covers it, so the two look like one
// surface.
constexpr ColorRGBA32 kTabTint{44, 56, 80, 255};
constexpr ColorRGBA32 kSelectedTint{40, 70, 140, 255};
constexpr ColorRGBA32 kSlotTint{60, 70, 96, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};
constexpr ColorRGBA32 kWhite{255, 255, 255, 255};

// Makes a text row. A line the window writes passes its field and no label; a fixed caption passes
// a null field and a text id.
LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour, int32_t fontSize,
                 uint32_t label = 0)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.colour = colour;
    row.fontSize = fontSize;
    row.labelText = label;
    return row;
}

// Makes a button the window holds no field for: the field is null, and the button reaches the
// window only through the call name, which must match a method of the window exactly.
LayoutField Button(const char* child, Vector2 centre, Vector2 size, uint32_t caption, const char* call)
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = kButtonTint;
    row.fontSize = 24;
    row.captionText = caption;
    row.valueCall = call;
    return row;
}

// Makes a strip of equal images bound to one array field. The centre is the first image's, and the
// step is the width plus 12: 56 wide images starting at x -40 stand at -40, 28, 96, 164 and so on.
LayoutField Images(const char* field, const char* child, Vector2 centre, Vector2 size, int32_t count)
{
    LayoutField row{field, LayoutWidget::Image, child, centre, size};
    row.tint = kSlotTint;
    row.cellCount = count;
    row.cellStep = {size.x + 12.0f, 0.0f};
    return row;
}

// Both sides choose among the bench's four character types, one a column.
void StoreTables(System::Object* window)
{
    // The cast is unchecked. It holds because Layout pairs this function with the same window
    // class; both tables must already exist, as they are written straight away.
    auto* choice = static_cast<W*>(window);
    // Rows are sides: with four columns, side 1 and column 2 give entry 6, holding kFirstType + 2.
    // A column past the bench's types gets 0 instead of an id outside the range.
    for (int32_t side = 0; side < W::kSideCount; ++side)
        for (int32_t column = 0; column < W::kColumnCount; ++column)
            choice->characterTable->At(side * W::kColumnCount + column) =
                column < UnitListLayout::kTypes ? static_cast<uint16_t>(UnitListLayout::kFirstType + column) : 0;
    // Numbers the icons in one run from 1, so that no entry is 0: with five icons a column, column
    // 2 and k 3 give entry 13, holding 14.
    for (int32_t column = 0; column < W::kColumnCount; ++column)
        for (int32_t k = 0; k < W::kIconCount; ++k)
            choice->iconTable->At(column * W::kIconCount + k) = static_cast<uint16_t>(column * W::kIconCount + k + 1);
}

WindowLayout Layout()
{
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {900.0f, 540.0f}};
    panel.tint = kPanelTint;
    LayoutField background{"backgroundImage", LayoutWidget::RawImage, "Background", {160.0f, 40.0f}, {520.0f, 300.0f}};
    // The tabs down the left: each a plate of its normal look with its selected look over it, its
    // label and icon; a tap on tab i chooses column i (SelectColumn with the tab's number).
    LayoutField tabs{"tabs", LayoutWidget::Button, "Tab", {-320.0f, 160.0f}, {220.0f, 80.0f}};
    tabs.tint = kTabTint;
    tabs.valueCall = "SelectColumn";
    tabs.callArgument = 0;
    // Makes the argument grow with the cell from the starting 0, so the third tab passes 2.
    // Without it the tabs would not tell their columns apart.
    tabs.cellArguments = true;
    tabs.cellCount = W::kColumnCount;
    tabs.cellColumns = 1;
    // With a single column the step leads downwards: four tabs stand at y 160, 68, -24 and -116,
    // with 12 between them, and end above the back button.
    tabs.cellStep = {0.0f, 92.0f};
    LayoutCellPart normal{"Normal", -1, LayoutWidget::Image, {0.0f, 0.0f}, {220.0f, 80.0f}, "normalState"};
    normal.tint = kTabTint;
    LayoutCellPart selected{"Selected", -1, LayoutWidget::Image, {0.0f, 0.0f}, {220.0f, 80.0f}, "selectedState"};
    selected.tint = kSelectedTint;
    LayoutCellPart icon{"Icon", -1, LayoutWidget::Image, {-70.0f, 0.0f}, {60.0f, 60.0f}, "icon"};
    icon.tint = kSlotTint;
    LayoutCellPart label{"Label", -1, LayoutWidget::Text, {36.0f, 0.0f}, {140.0f, 40.0f}, "label"};
    label.fontSize = 22;
    // The order matters: the selected plate has the same box as the normal one and hides it, and
    // the icon and label come last so that neither plate covers them.
    tabs.cellParts = {normal, selected, icon, label};
    LayoutField model{"modelParent", LayoutWidget::Rect, "Model", {20.0f, 60.0f}, {220.0f, 240.0f}};
    LayoutField type{"typeIcon", LayoutWidget::Image, "Type", {200.0f, 170.0f}, {48.0f, 48.0f}};
    type.tint = kSlotTint;
    // The rows run from back to front, with the background ahead of the model and texts that stand
    // on it. The last member hands over StoreTables, without which the tabs would have no
    // characters to choose.
    return WindowLayout{"UI132CharacterChoice",
                        Runtime::ClassOf<W>(),
                        {panel,
                         background,
                         Text(nullptr, "Title", {0.0f, 240.0f}, {500.0f, 44.0f}, kTitleColour, 30, L::kTitleText),
                         tabs,
                         model,
                         type,
                         Text("nameText", "Name", {320.0f, 170.0f}, {200.0f, 40.0f}, kWhite, 28),
                         Text("descriptionText", "Description", {260.0f, 100.0f}, {320.0f, 80.0f}, kValueColour, 20),
                         Images("iconImages", "ColumnIcon", {-40.0f, -80.0f}, {56.0f, 56.0f}, W::kIconCount),
                         Text(nullptr, "ItemsLabel", {-120.0f, -150.0f}, {120.0f, 36.0f}, kWhite, 22, L::kItemsText),
                         Images("itemImages", "Item", {-40.0f, -150.0f}, {56.0f, 56.0f}, W::kItemCount),
                         Button("Confirm", {300.0f, -230.0f}, {160.0f, 54.0f}, L::kConfirmText, "Confirm"),
                         Button("Back", {-330.0f, -230.0f}, {160.0f, 54.0f}, L::kBackText, "BackToMain")},
                        &StoreTables};
}
} // namespace characterchoicelayouts

WindowLayout CharacterChoiceWindowLayout() { return characterchoicelayouts::Layout(); }

std::vector<std::pair<uint32_t, std::u16string>> CharacterChoiceTextRows()
{
    using L = CharacterChoiceLayout;
    return {{L::kTitleText, u"Choose your character"},
            {L::kConfirmText, u"Confirm"},
            {L::kBackText, u"Back"},
            {L::kItemsText, u"Brings"}};
}

// Has to run before CharacterChoiceWindowLayout; that repeated calls do nothing rests on the
// function it calls.
void RegisterCharacterChoiceLayoutClasses()
{
    RegisterCharacterChoiceWindowClasses();
}
