/*
 * Builds the widget tables of the slot item pick, slot item stage-up and slot detail windows, and
 * the text rows they show. Small helpers turn a name, centre and size into a LayoutField; a layout
 * function gathers these rows, adds buttons and, for two of the windows, a list whose line parts
 * are described once, then returns them with the window's class. Child rows name their parent and
 * are placed from its centre, while parts of a list line give their parent's index. Row order
 * matters: backgrounds precede what lies on them, and one step finds a row by counting from the
 * end.
 */
#include "tools/windows/SlotItemLayouts.h"

#include "game/features/lineup/views/SlotDetailWindow.h"
#include "game/features/lineup/views/SlotItemPickWindow.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "platform/runtime/ClassOf.h"
#include "tools/windows/SlotItemTrainingLayouts.h"

namespace
{
using SlotL = SlotItemLayout;
using SlotV2 = NuvraEngine::Vector2;

// A row without a parent stands on the window itself, its centre counted from the window's centre.
// Colour comes before parent and font size in the arguments, so a call that changes a later one
// has to repeat kTextColour, and passes {} for the parent when just the font size differs.
LayoutField SlotText(const std::string& child, SlotV2 centre, SlotV2 size, ColorRGBA32 colour = SlotL::kTextColour,
                     const std::string& parent = {}, int32_t fontSize = SlotL::kFontSize)
{
    LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = colour;
    row.parent = parent;
    return row;
}

// The default tint is white, which leaves a sprite's own colours as they are. Frames and icons use
// it; panels and bar tracks pass a colour instead.
LayoutField SlotImage(const std::string& child, SlotV2 centre, SlotV2 size, ColorRGBA32 tint = SlotL::kTextColour, const std::string& parent = {})
{
    LayoutField row{nullptr, LayoutWidget::Image, child, centre, size};
    row.tint = tint;
    row.parent = parent;
    return row;
}

// The dark track under a bar, which shows how much is still to fill.
constexpr ColorRGBA32 kBarTrack{30, 34, 48, 255};

// A bar the window fills by its fill amount: the training window's bar sprite, cut from the left.
LayoutField SlotBar(const std::string& child, SlotV2 centre, SlotV2 size)
{
    // No tint is set, so the colour comes from the sprite. That sprite is described in
    // SlotItemTrainingSpriteSpecs, which these windows therefore need as well as the training
    // window.
    LayoutField row{nullptr, LayoutWidget::Image, child, centre, size, SlotItemTrainingLayout::kBarSprite};
    row.filled = true;
    return row;
}

LayoutField SlotNode(const std::string& child, SlotV2 centre, SlotV2 size, const std::string& parent = {})
{
    // A node draws nothing of its own; it groups the rows that name it as parent. Its size does
    // not arrange them, since they bring their own centres and sizes.
    LayoutField row{nullptr, LayoutWidget::Node, child, centre, size};
    row.parent = parent;
    return row;
}

// A button on the slot windows' button plate (the training window's sprite) with its "Label",
// light on the plate, showing the text table's row `caption` (0: empty until the window sets it).
void SlotButton(std::vector<LayoutField>& rows, const std::string& child, SlotV2 centre, SlotV2 size, uint32_t caption = 0)
{
    // Adds exactly two rows, the button and then its label. SlotDetailWindowLayout counts back
    // over this pair, so a third row or another order would break it.
    LayoutField button{nullptr, LayoutWidget::Button, child, centre, size};
    button.sprite = SlotItemTrainingLayout::kMainButtonSprite;
    rows.push_back(button);
    // The child is called "Label" on whichever button it belongs to, so the parent's name is what
    // tells the labels of one window apart. Centre zero and the button's own size spread it over
    // the whole plate.
    LayoutField label = SlotText("Label", SlotV2{0.0f, 0.0f}, size, SlotL::kTextColour, child);
    label.labelText = caption;
    rows.push_back(label);
}
} // namespace

WindowLayout SlotItemPickWindowLayout()
{
    using W = SlotItemPickWindow;
    // Rows are listed from back to front: the panel first, the frame before the icon, the track
    // before the bar. Track and bar share one centre and size, so a full bar covers its track
    // exactly and a half-filled one leaves the right half dark.
    std::vector<LayoutField> rows = {
        SlotImage("Panel", SlotV2{-250.0f, 0.0f}, SlotV2{440.0f, 520.0f}, SlotL::kPanelTint),
        SlotText(W::kNameName, SlotV2{-250.0f, 225.0f}, SlotV2{400.0f, 40.0f}, SlotL::kTitleColour),
        SlotText(W::kLevelName, SlotV2{-320.0f, 180.0f}, SlotV2{180.0f, 36.0f}),
        SlotText(W::kStageName, SlotV2{-170.0f, 180.0f}, SlotV2{140.0f, 36.0f}),
        SlotImage(W::kStageTintName, SlotV2{-85.0f, 180.0f}, SlotV2{20.0f, 20.0f}),
        SlotImage(W::kFrameName, SlotV2{-250.0f, 95.0f}, SlotV2{110.0f, 110.0f}),
        SlotImage(W::kIconName, SlotV2{-250.0f, 95.0f}, SlotV2{90.0f, 90.0f}),
        SlotText(W::kAttributesName, SlotV2{-250.0f, -40.0f}, SlotV2{400.0f, 150.0f}, SlotL::kTextColour, {}, SlotL::kSmallFontSize),
        SlotText(W::kExperienceName, SlotV2{-250.0f, -140.0f}, SlotV2{300.0f, 36.0f}),
        SlotImage("ExperienceTrack", SlotV2{-250.0f, -170.0f}, SlotV2{300.0f, 12.0f}, kBarTrack),
        SlotBar(W::kExperienceBarName, SlotV2{-250.0f, -170.0f}, SlotV2{300.0f, 12.0f}),
    };
    SlotButton(rows, W::kConfirmName, SlotV2{-250.0f, -225.0f}, SlotL::kButtonSize, SlotL::kConfirmText);
    // The button is 50 high around y 235, so its lower edge is at 210, which is also the top of
    // the grid (-20 + 460 / 2). A taller grid or button would make the two overlap.
    SlotButton(rows, W::kCloseName, SlotL::kCloseCentre, SlotV2{90.0f, 50.0f}, SlotL::kCloseText);
    LayoutField grid{nullptr, LayoutWidget::List, W::kGridName, SlotL::kGridCentre, SlotL::kGridSize};
    grid.tint = SlotL::kPanelTint;
    grid.lineHeight = SlotL::kGridLineHeight;
    // Five lines cover the view at any scroll position: 460 / 125 is about 3.7 lines, so at most
    // five are partly in sight, for example the end of one, three whole lines and the start of
    // another.
    grid.poolSize = 5;
    grid.fontSize = 2;
    grid.lineItem = Runtime::ClassOf<SlotItemPickLine>();
    // The names count from one while the loop counts from zero: i = 0 makes "Cell1".
    for (int32_t i = 0; i < W::kCellsPerLine; ++i)
    {
        // The index the cell's button is about to get, taken before it is pushed, so that the
        // parts after it can name it as parent. A cell adds seven parts, so the four buttons land
        // at 0, 7, 14 and 21. Reading the size after the push would point one part too far.
        const int cell = static_cast<int>(grid.lineParts.size());
        // With a first centre of -195 and a step of 130 the cells stand at -195, -65, 65 and 195,
        // even about the line's middle. At 116 wide they leave 14 between neighbours, and the
        // outer edges at 253 stay inside the grid's half width of 260.
        const SlotV2 centre{SlotL::kCellX0 + SlotL::kCellStep * static_cast<float>(i), 0.0f};
        // The cell is its button (the frame is the button's image): a tap selects its entry.
        grid.lineParts.push_back(LayoutLinePart{"Cell" + std::to_string(i + 1), -1, LayoutWidget::Button, centre, SlotL::kCellSize});
        // Icon, level and stage reuse the names of the detail panel's widgets and repeat in the
        // other cells, so a search by name has to start from the cell's button to reach the right
        // one.
        grid.lineParts.push_back(LayoutLinePart{W::kIconName, cell, LayoutWidget::Image, SlotV2{0.0f, 10.0f}, SlotV2{70.0f, 70.0f}});
        grid.lineParts.push_back(LayoutLinePart{W::kLevelName, cell, LayoutWidget::Text, SlotV2{34.0f, -40.0f}, SlotV2{44.0f, 30.0f},
                                                SlotL::kFontSize, SlotL::kButtonColour});
        // The stage text covers -55 to 19 and the level text 12 to 56, so both stay within the
        // cell's half width of 58.
        grid.lineParts.push_back(LayoutLinePart{W::kStageName, cell, LayoutWidget::Text, SlotV2{-18.0f, -40.0f}, SlotV2{74.0f, 30.0f},
                                                SlotL::kFontSize, SlotL::kButtonColour});
        grid.lineParts.push_back(LayoutLinePart{"Tint1", cell, LayoutWidget::Image, SlotV2{-46.0f, 46.0f}, SlotV2{14.0f, 14.0f}});
        // The colour of a mark is the last value, after font size and text colour, so those two
        // are passed just to reach it; an image does not use them.
        grid.lineParts.push_back(LayoutLinePart{"Selected", cell, LayoutWidget::Image, SlotV2{46.0f, 46.0f}, SlotV2{16.0f, 16.0f},
                                                SlotL::kFontSize, SlotL::kTextColour, ColorRGBA32(255, 220, 90, 255)});
        // Placed 20 below the selected mark, both 16 high, so an entry that is selected and
        // equipped shows the two without overlap.
        grid.lineParts.push_back(LayoutLinePart{"Equipped", cell, LayoutWidget::Image, SlotV2{46.0f, 26.0f}, SlotV2{16.0f, 16.0f},
                                                SlotL::kFontSize, SlotL::kTextColour, ColorRGBA32(90, 200, 90, 255)});
    }
    // The push copies the grid, so its line parts have to be complete by now; parts added to the
    // local afterwards would not reach the layout.
    rows.push_back(grid);
    return WindowLayout{W::kName, Runtime::ClassOf<SlotItemPickWindow>(), rows};
}

WindowLayout SlotItemStageUpWindowLayout()
{
    using W = SlotItemStageUpWindow;
    // The panel runs from -470 to 130 across, ten short of the list's left edge at 140 (300 - 320
    // / 2). Widening either one closes that gap.
    std::vector<LayoutField> rows = {
        SlotImage("Panel", SlotV2{-170.0f, 0.0f}, SlotV2{600.0f, 520.0f}, SlotL::kPanelTint),
        SlotText(W::kTargetNameName, SlotV2{-330.0f, 230.0f}, SlotV2{260.0f, 40.0f}, SlotL::kTitleColour),
        SlotText(W::kTargetLevelName, SlotV2{-400.0f, 190.0f}, SlotV2{100.0f, 36.0f}),
        SlotText(W::kTargetStageName, SlotV2{-300.0f, 190.0f}, SlotV2{110.0f, 36.0f}),
        SlotImage(W::kTargetStageTintName, SlotV2{-235.0f, 190.0f}, SlotV2{20.0f, 20.0f}),
        SlotImage(W::kTargetFrameName, SlotV2{-400.0f, 115.0f}, SlotV2{100.0f, 100.0f}),
        SlotImage(W::kTargetIconName, SlotV2{-400.0f, 115.0f}, SlotV2{80.0f, 80.0f}),
        SlotText(W::kTargetExpName, SlotV2{-270.0f, 140.0f}, SlotV2{150.0f, 32.0f}, SlotL::kTextColour, {}, SlotL::kSmallFontSize),
        SlotImage("TargetExpTrack", SlotV2{-270.0f, 115.0f}, SlotV2{150.0f, 10.0f}, kBarTrack),
        SlotBar(W::kTargetExpBarName, SlotV2{-270.0f, 115.0f}, SlotV2{150.0f, 10.0f}),
        SlotText(W::kTargetNextName, SlotV2{-300.0f, 45.0f}, SlotV2{300.0f, 32.0f}, SlotL::kTextColour, {}, SlotL::kSmallFontSize),
        SlotNode(W::kAttributeHintName, SlotV2{-440.0f, -150.0f}, SlotV2{20.0f, 20.0f}),
        SlotText(W::kAllUnlockedName, SlotV2{-300.0f, -150.0f}, SlotV2{300.0f, 32.0f}, SlotL::kTitleColour),
    };
    for (int32_t i = 0; i < W::kRowCount; ++i)
    {
        const std::string row = W::kAttributeRowName + std::to_string(i + 1);
        // Four rows fall at 5, -35, -75 and -115, with 4 between them at a height of 36. The last
        // one ends at -133, just above the all-unlocked line whose top is at -134, so a fifth row
        // would land on that line.
        const float y = 5.0f - 40.0f * static_cast<float>(i);
        rows.push_back(SlotNode(row, SlotV2{-300.0f, y}, SlotV2{300.0f, 36.0f}));
        // The value ("Edge Luck +13 +16": the part, the attribute, now and next) has room before the state.
        rows.push_back(SlotText("Label", SlotV2{-140.0f, 0.0f}, SlotV2{40.0f, 32.0f}, SlotL::kTextColour, row));
        rows.push_back(SlotText("Value", SlotV2{0.0f, 0.0f}, SlotV2{240.0f, 32.0f}, SlotL::kTextColour, row, SlotL::kSmallFontSize));
        rows.push_back(SlotText("State", SlotV2{165.0f, 0.0f}, SlotV2{80.0f, 32.0f}, SlotL::kTextColour, row));
    }
    // The material slot: its button (on the button plate) under the frame and icon, its name at
    // the foot of the slot.
    const SlotV2 slot{-20.0f, 160.0f};
    // The button is listed ahead of the frame, icon and name that give it as their parent, and
    // their centres count from the slot: the name at -40 stands at y 120 in the window.
    LayoutField materialButton{nullptr, LayoutWidget::Button, W::kMaterialButtonName, slot, SlotV2{120.0f, 120.0f}};
    materialButton.sprite = SlotItemTrainingLayout::kMainButtonSprite;
    rows.push_back(materialButton);
    rows.push_back(SlotImage(W::kMaterialFrameName, SlotV2{0.0f, 0.0f}, SlotV2{110.0f, 110.0f}, SlotL::kTextColour, W::kMaterialButtonName));
    rows.push_back(SlotImage(W::kMaterialIconName, SlotV2{0.0f, 10.0f}, SlotV2{48.0f, 48.0f}, SlotL::kTextColour, W::kMaterialButtonName));
    rows.push_back(SlotText(W::kMaterialNameName, SlotV2{0.0f, -40.0f}, SlotV2{120.0f, 30.0f}, SlotL::kTextColour,
                            W::kMaterialButtonName, 18));
    // The panel is a sibling of the material button, not its child, so hiding one leaves the other
    // in place. Level, stage and tints belong to the panel and go with it.
    rows.push_back(SlotNode(W::kMaterialPanelName, SlotV2{-20.0f, 75.0f}, SlotV2{220.0f, 40.0f}));
    rows.push_back(SlotText(W::kMaterialLevelName, SlotV2{-50.0f, 0.0f}, SlotV2{80.0f, 32.0f}, SlotL::kTextColour, W::kMaterialPanelName,
                            SlotL::kSmallFontSize));
    rows.push_back(SlotText(W::kMaterialStageName, SlotV2{40.0f, 0.0f}, SlotV2{100.0f, 32.0f}, SlotL::kTextColour, W::kMaterialPanelName,
                            SlotL::kSmallFontSize));
    // The tints stand at -95 and -85; 8 wide on a step of 10, they keep 2 between them.
    for (int32_t i = 0; i < SlotItemStageUpLine::kTintCount; ++i)
        rows.push_back(SlotImage(W::kMaterialTintName + std::to_string(i + 1), SlotV2{-95.0f + 10.0f * float(i), 0.0f}, SlotV2{8.0f, 8.0f},
                                 SlotL::kTextColour, W::kMaterialPanelName));
    rows.push_back(SlotText(W::kChanceName, SlotV2{-20.0f, 20.0f}, SlotV2{200.0f, 36.0f}, SlotL::kTitleColour));
    rows.push_back(SlotText(W::kCostName, SlotV2{-20.0f, -30.0f}, SlotV2{200.0f, 36.0f}));
    SlotButton(rows, W::kConfirmName, SlotV2{-20.0f, -210.0f}, SlotL::kButtonSize, SlotL::kConfirmText);
    SlotButton(rows, W::kCloseName, SlotL::kCloseCentre, SlotV2{90.0f, 50.0f}, SlotL::kCloseText);
    LayoutField list{nullptr, LayoutWidget::List, W::kListName, SlotL::kListCentre, SlotL::kListSize};
    list.tint = SlotL::kPanelTint;
    list.lineHeight = SlotL::kListLineHeight;
    // Counted like the pick grid's pool: 460 / 100 is 4.6 lines, so up to six can be partly in
    // sight while scrolling.
    list.poolSize = 6;
    list.fontSize = 2;
    list.lineItem = Runtime::ClassOf<SlotItemStageUpLine>();
    // Each line's select button is its plate (the slot windows' button plate) under the item.
    LayoutLinePart select{"Select", -1, LayoutWidget::Button, SlotV2{0.0f, 0.0f}, SlotV2{300.0f, 90.0f}};
    select.sprite = SlotItemTrainingLayout::kMainButtonSprite;
    // The second value is the parent's index in this list, -1 for the line itself. "Label" gives
    // 7, which is "Marker" counted from zero, so it shows and hides with the marker. Adding,
    // removing or moving a part before "Marker" means changing that number too.
    list.lineParts = {
        select,
        LayoutLinePart{"Frame", -1, LayoutWidget::Image, SlotV2{-100.0f, 0.0f}, SlotV2{76.0f, 76.0f}},
        LayoutLinePart{"Icon", -1, LayoutWidget::Image, SlotV2{-100.0f, 0.0f}, SlotV2{60.0f, 60.0f}},
        LayoutLinePart{"Level", -1, LayoutWidget::Text, SlotV2{-20.0f, 15.0f}, SlotV2{50.0f, 30.0f}, SlotL::kFontSize, SlotL::kTextColour},
        LayoutLinePart{"Stage", -1, LayoutWidget::Text, SlotV2{60.0f, 15.0f}, SlotV2{100.0f, 30.0f}, SlotL::kFontSize, SlotL::kTextColour},
        LayoutLinePart{"Tint1", -1, LayoutWidget::Image, SlotV2{-20.0f, -20.0f}, SlotV2{12.0f, 12.0f}},
        LayoutLinePart{"Tint2", -1, LayoutWidget::Image, SlotV2{0.0f, -20.0f}, SlotV2{12.0f, 12.0f}},
        LayoutLinePart{"Marker", -1, LayoutWidget::Image, SlotV2{95.0f, -20.0f}, SlotV2{80.0f, 26.0f}, SlotL::kFontSize, SlotL::kTextColour,
                       ColorRGBA32(90, 200, 90, 255)},
        LayoutLinePart{"Label", 7, LayoutWidget::Text, SlotV2{0.0f, 0.0f}, SlotV2{80.0f, 26.0f}, SlotL::kSmallFontSize, SlotL::kButtonColour},
    };
    rows.push_back(list);
    return WindowLayout{W::kName, Runtime::ClassOf<SlotItemStageUpWindow>(), rows};
}

WindowLayout SlotDetailWindowLayout()
{
    using W = SlotDetailWindow;
    LayoutField background{nullptr, LayoutWidget::Image, W::kBackgroundName, SlotV2{0.0f, 0.0f}, SlotL::kDetailSize};
    background.tint = SlotL::kPanelTint;
    // The lines of the main area are placed from its centre at y -40, so the category at 60 stands
    // at 20 in the window and the description at -40 stands at -80. Moving the area moves its
    // three lines along.
    std::vector<LayoutField> rows = {
        background,
        SlotImage(W::kFrameName, SlotV2{-160.0f, 100.0f}, SlotV2{100.0f, 100.0f}),
        SlotImage(W::kIconName, SlotV2{-160.0f, 100.0f}, SlotV2{80.0f, 80.0f}),
        SlotText(W::kNameName, SlotV2{40.0f, 130.0f}, SlotV2{260.0f, 40.0f}, SlotL::kTitleColour),
        SlotImage(W::kQualityName, SlotV2{200.0f, 130.0f}, SlotV2{20.0f, 20.0f}),
        SlotText(W::kLevelName, SlotV2{40.0f, 80.0f}, SlotV2{260.0f, 36.0f}),
        SlotNode(W::kMainAreaName, SlotV2{0.0f, -40.0f}, SlotV2{440.0f, 180.0f}),
        SlotText(W::kCategoryName, SlotV2{0.0f, 60.0f}, SlotV2{420.0f, 32.0f}, SlotL::kTextColour, W::kMainAreaName, SlotL::kSmallFontSize),
        SlotText(W::kValueName, SlotV2{0.0f, 20.0f}, SlotV2{420.0f, 32.0f}, SlotL::kTextColour, W::kMainAreaName, SlotL::kSmallFontSize),
        SlotText(W::kDescriptionName, SlotV2{0.0f, -40.0f}, SlotV2{420.0f, 80.0f}, SlotL::kTextColour, W::kMainAreaName, SlotL::kSmallFontSize),
        SlotNode(W::kExtraAreaName, SlotV2{0.0f, -170.0f}, SlotV2{440.0f, 50.0f}),
    };
    SlotButton(rows, W::kGoToName, SlotV2{0.0f, 0.0f}, SlotV2{160.0f, 44.0f}, SlotL::kGoToUpgradesText);
    // SlotButton takes no parent, so it is set afterwards. The button is the last row but one, its
    // label being the last; the label keeps the button as its parent and so follows it into the
    // extra area. This has to come directly after the SlotButton call.
    rows[rows.size() - 2].parent = W::kExtraAreaName;
    return WindowLayout{W::kName, Runtime::ClassOf<SlotDetailWindow>(), rows};
}

std::vector<std::pair<uint32_t, std::u16string>> SlotItemTextRows()
{
    // Stage and grade rows start at their base, the part rows at base + 1. The part names end in a
    // space because the attribute's name follows them on the same line. Placeholders are stored as
    // they stand and are not filled here. The confirm, close and upgrades rows are the captions
    // handed to SlotButton, so a new caption id needs a row too.
    return {{SlotL::kConfirmText, u"Confirm"},
            {SlotL::kCloseText, u"Close"},
            {5005, u"Ember Charm"},
            {7007, u"Tide Seal"},
            {9001, u"Warms the bearer's blade."},
            {SlotItemPickWindow::kLevelText, u"Level {0}"},
            {SlotItemPickWindow::kExperienceText, u"{0} / {1}"},
            {SlotItemPickWindow::kStageTextBase, u"Dormant"},
            {SlotItemPickWindow::kStageTextBase + 1, u"Awake"},
            {SlotItemPickWindow::kStageTextBase + 2, u"Bright"},
            {SlotItemPickWindow::kGradeTextBase, u"Raw"},
            {SlotItemPickWindow::kGradeTextBase + 1, u"Plain"},
            {SlotItemPickWindow::kGradeTextBase + 2, u"Fine"},
            {SlotItemPickWindow::kGradeTextBase + 3, u"Rare"},
            {SlotItemStageUpWindow::kPartTextBase + 1, u"Edge "},
            {SlotItemStageUpWindow::kPartTextBase + 2, u"Core "},
            {20045, u"Attack"},
            {20042, u"Crit"},
            {SlotItemStageUpWindow::kNoMaterialNameText, u"Pick a copy"},
            {SlotItemStageUpWindow::kRowLabelText, u"I"},
            {SlotItemStageUpWindow::kRowLabelText + 1, u"II"},
            {SlotItemStageUpWindow::kUnlockedText, u"open"},
            {SlotItemStageUpWindow::kLockedText, u"shut"},
            {SlotItemStageUpWindow::kAllUnlockedText, u"All open"},
            {1012, u"Flame Guard"},
            {2012, u"Ward"},
            {SlotDetailWindow::kCategoryText, u"Kind: %112&0%"},
            {SlotDetailWindow::kValueText, u"Power %112&0%"},
            {SlotDetailWindow::kNoValueText, u"No power"},
            {SlotL::kGoToUpgradesText, u"Upgrades"}};
}
