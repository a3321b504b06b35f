/*
 * Describes two windows, item refining and slot transfer, as lists of layout rows, and supplies
 * the texts they show. The three helpers at the top make the common rows; each layout function
 * appends them to its field list and adjusts the newest one through f.back(), so an adjustment
 * must directly follow its push. The rows name no window field, which leaves the child name and
 * the parent as a widget's only identity. Child names repeat under different parents, and
 * positions inside a parent are relative to it.
 */
#include "tools/windows/RefineWindowLayouts.h"

#include "game/features/entrytraining/views/SlotTransferWindow.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/entryupgrade/views/ItemRefineWindow.h"
#include "game/features/entryupgrade/views/RefineItemPanel.h"
#include "game/features/entryupgrade/views/RefineListItem.h"
#include "game/features/entryupgrade/views/RefineTabPanel.h"
#include "platform/runtime/ClassOf.h"
#include "tools/windows/BenchListWindow.h"

namespace
{
using V2 = NuvraEngine::Vector2;

// An empty parent places the label on the window itself. The text stays unset here; callers that
// want a fixed one set labelText on the row after pushing it.
LayoutField RefineLabel(const char* child, V2 centre, V2 size, int32_t fontSize, const std::string& parent = {})
{
    LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = ColorRGBA32(255, 255, 255, 255);
    row.parent = parent;
    return row;
}

// The default kind is a bare node, used for groups and anchors; callers pass Image for plates,
// icons and marks.
LayoutField RefineNode(const char* child, V2 centre, V2 size, LayoutWidget kind = LayoutWidget::Node, const std::string& parent = {})
{
    LayoutField row{nullptr, kind, child, centre, size};
    row.parent = parent;
    return row;
}

// The default caption 0 is for buttons that carry child labels instead, such as the transfer
// slots, the boosters and Confirm.
LayoutField RefineButton(const char* child, V2 centre, V2 size, ColorRGBA32 tint, const std::string& parent = {}, uint32_t caption = 0)
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = tint;
    row.parent = parent;
    row.captionText = caption;
    row.fontSize = 22;
    return row;
}
} // namespace

WindowLayout ItemRefineWindowLayout()
{
    using L = ItemRefineLayout;
    WindowLayout layout{ItemRefineWindow::kName, Runtime::ClassOf<ItemRefineWindow>(), {}};
    // An alias, so each push goes straight into the layout that is returned. References to single
    // rows must not be kept, because a later push may move them.
    auto& f = layout.fields;
    // The item's frame and icon are dark plates until an item is chosen (the panel sets its sprites then).
    f.push_back(RefineNode(RefineItemPanel::kFrameName, V2{-400.0f, 220.0f}, V2{80.0f, 80.0f}, LayoutWidget::Image));
    f.back().sprite = BenchListLayout::kPanelSprite;
    // Same centre as the frame and 16 units smaller, which leaves a rim of 8. It comes after the
    // frame because it lies on top of it.
    f.push_back(RefineNode(RefineItemPanel::kIconName, V2{-400.0f, 220.0f}, V2{64.0f, 64.0f}, LayoutWidget::Image));
    f.back().sprite = BenchListLayout::kPanelSprite;
    f.push_back(RefineNode(RefineItemPanel::kBadgeName, V2{-370.0f, 195.0f}, V2{24.0f, 24.0f}, LayoutWidget::Image));
    f.push_back(RefineLabel(RefineItemPanel::kStepLabelName, V2{-400.0f, 165.0f}, V2{100.0f, 30.0f}, L::kSmallFontSize));
    f.push_back(RefineLabel(RefineItemPanel::kNameName, V2{-190.0f, 230.0f}, L::kLabelSize, L::kFontSize));
    f.push_back(RefineLabel(RefineItemPanel::kStepName, V2{-190.0f, 180.0f}, L::kLabelSize, L::kFontSize));
    f.push_back(RefineNode(RefineItemPanel::kRefinableName, V2{-20.0f, 180.0f}, V2{24.0f, 24.0f}));
    for (int32_t row = 0; row < 3; ++row)
    {
        // Rows are told apart by the number in their name, while their three cells have the same
        // names in each row and are told apart by the parent.
        const std::string name = std::string(RefineItemPanel::kRowPrefix) + std::to_string(row);
        // Steps down by 56 with a height of 48, so 8 units stay free: the rows lie at y = 110, 54
        // and -2.
        f.push_back(RefineNode(name.c_str(), V2{-230.0f, 110.0f - 56.0f * static_cast<float>(row)}, V2{400.0f, 48.0f}));
        // The cell centres are relative to the row, so label, value and next value form columns at
        // -130, 0 and 130 in all three rows.
        f.push_back(RefineLabel(RefineItemPanel::kRowLabelName, V2{-130.0f, 0.0f}, L::kCellSize, L::kSmallFontSize, name));
        f.push_back(RefineLabel(RefineItemPanel::kRowValueName, V2{0.0f, 0.0f}, L::kCellSize, L::kSmallFontSize, name));
        f.push_back(RefineLabel(RefineItemPanel::kRowNextName, V2{130.0f, 0.0f}, L::kCellSize, L::kSmallFontSize, name));
    }
    f.push_back(RefineButton(RefineItemPanel::kInfoName, V2{-20.0f, 230.0f}, V2{40.0f, 40.0f}, L::kButtonTint, {},
                             RefineCaptionTexts::kInfo));
    f.push_back(RefineLabel(ItemRefineWindow::kStateName, V2{260.0f, 230.0f}, L::kLabelSize, L::kFontSize));
    f.push_back(RefineLabel(ItemRefineWindow::kHintName, V2{260.0f, 180.0f}, L::kLabelSize, L::kFontSize));
    f.push_back(RefineLabel("Rate", V2{260.0f, 120.0f}, L::kLabelSize, L::kFontSize));
    // Groups the option's cost and mark under one parent, so they can be moved or hidden together.
    f.push_back(RefineNode("OptionRow", V2{260.0f, 65.0f}, V2{320.0f, 44.0f}));
    f.push_back(RefineLabel("OptionCost", V2{0.0f, 0.0f}, V2{200.0f, 44.0f}, L::kFontSize, "OptionRow"));
    // Ends flush with the row: 140 + 20 = 160, half of the row's width of 320. The cost label ends
    // at 100, so the two do not touch.
    f.push_back(RefineLabel("OptionMark", V2{140.0f, 0.0f}, V2{40.0f, 40.0f}, L::kFontSize, "OptionRow"));
    f.push_back(RefineLabel("BaseCost", V2{260.0f, 15.0f}, L::kLabelSize, L::kFontSize));
    for (const char* tab : {"TabOne", "TabZero"})
    {
        // The fourth letter tells the tabs apart, 'O' in TabOne and 'Z' in TabZero. Renaming a tab
        // can break this test, and with it the position and the caption.
        const bool one = tab[3] == 'O';
        // A tab's plate: buttons D and E choose the tabs.
        f.push_back(RefineNode(tab, V2{one ? 140.0f : 360.0f, -60.0f}, V2{200.0f, 60.0f}, LayoutWidget::Image));
        f.back().tint = L::kButtonTint;
        // Hangs just under the plate: the plate's lower edge is at -30 and the mark covers -33 to
        // -39.
        f.push_back(RefineNode(RefineTabPanel::kSelectedMarkName, V2{0.0f, -36.0f}, V2{180.0f, 6.0f}, LayoutWidget::Image, tab));
        // The tab's material count, the tab's name until an item is chosen.
        f.push_back(RefineLabel(RefineTabPanel::kMaterialName, V2{0.0f, 0.0f}, V2{180.0f, 44.0f}, L::kFontSize, tab));
        // Applies to the material label pushed just above, not to the plate or the mark.
        f.back().labelText = one ? RefineCaptionTexts::kTabOne : RefineCaptionTexts::kTabZero;
    }
    f.push_back(RefineLabel(ItemRefineWindow::kHolderName, V2{-190.0f, -100.0f}, L::kLabelSize, L::kSmallFontSize));
    const char* counters[] = {ItemRefineWindow::kCounterAName, ItemRefineWindow::kCounterBName, ItemRefineWindow::kCounterCName};
    // Centres at -220, -50 and 120; a step of 170 with labels 160 wide leaves 10 units between
    // counters.
    for (int32_t i = 0; i < 3; ++i)
        f.push_back(RefineLabel(counters[i], V2{-220.0f + 170.0f * static_cast<float>(i), -170.0f}, V2{160.0f, 40.0f},
                                L::kSmallFontSize));
    // Read in step with captions and calls below: index i must mean the same button in all three
    // arrays, and the loop's 7 must equal their length.
    const char* buttons[] = {ItemRefineWindow::kRepeatName, ItemRefineWindow::kOnceName, ItemRefineWindow::kButtonCName,
                             ItemRefineWindow::kButtonDName, ItemRefineWindow::kButtonEName, ItemRefineWindow::kCloseName,
                             ItemRefineWindow::kBackName};
    // Buttons C to E are the option toggle and the stone and crystal tabs' choice beside the
    // refine buttons: the window enables C only while the next step has an option cost, and
    // disables all three during a repeat run.
    using C = RefineCaptionTexts;
    const uint32_t captions[] = {C::kRepeat, C::kOnce, C::kUseOption, C::kUseTabOne, C::kUseTabZero, C::kClose, C::kBack};
    // Method names for buttons C to E. A null entry means that this layout names no call for the
    // button, as for repeat, once, close and back.
    const char* calls[] = {nullptr, nullptr, "ToggleOption", "SelectTabOne", "SelectTabZero", nullptr, nullptr};
    for (int32_t i = 0; i < 7; ++i)
    {
        // The row is centred on x = -60: the first button lies at -420, button C (i = 2) at -180
        // and the last at 300.
        f.push_back(RefineButton(buttons[i], V2{-420.0f + 120.0f * static_cast<float>(i), -240.0f}, L::kButtonSize, L::kButtonTint, {},
                                 captions[i]));
        f.back().valueCall = calls[i];
    }
    // A bare node without a picture: it only marks a position.
    f.push_back(RefineNode(ItemRefineWindow::kEffectAnchorName, V2{-230.0f, 60.0f}, V2{10.0f, 10.0f}));
    LayoutField list{nullptr, LayoutWidget::List, ItemRefineWindow::kListName, L::kListCentre, L::kListSize};
    list.lineHeight = L::kLineHeight;
    list.poolSize = 6;
    list.lineItem = Runtime::ClassOf<RefineListItem>();
    list.fontSize = 18;
    // Alpha 0, so anything drawn in the list's own colour is invisible, and what a line shows
    // comes from its parts.
    list.colour = ColorRGBA32(0, 0, 0, 0);
    // The button comes first because the tint below is set by index 0. The others are laid out
    // within its width of 130: the mark, for example, reaches 58 + 4 = 62 of 65.
    list.lineParts = {LayoutLinePart{RefineListItem::kButtonName, -1, LayoutWidget::Button, V2{0.0f, 0.0f}, V2{130.0f, 46.0f}},
                      LayoutLinePart{RefineListItem::kFrameName, 0, LayoutWidget::Image, V2{-40.0f, 0.0f}, V2{40.0f, 40.0f}},
                      LayoutLinePart{RefineListItem::kIconName, 0, LayoutWidget::Image, V2{-40.0f, 0.0f}, V2{32.0f, 32.0f}},
                      LayoutLinePart{RefineListItem::kStepName, 0, LayoutWidget::Text, V2{30.0f, 0.0f}, V2{70.0f, 40.0f}, 18},
                      LayoutLinePart{RefineListItem::kMarkName, 0, LayoutWidget::Image, V2{58.0f, 15.0f}, V2{8.0f, 8.0f}},
                      LayoutLinePart{RefineListItem::kBadgeName, 0, LayoutWidget::Image, V2{-22.0f, -14.0f}, V2{12.0f, 12.0f}}};
    list.lineParts[0].tint = L::kButtonTint;
    list.sprite = BenchListLayout::kPanelSprite;
    // Copies the list into the layout, so its settings have to be complete before this push.
    f.push_back(list);
    return layout;
}

std::vector<std::pair<uint32_t, std::u16string>> ItemRefineTextRows()
{
    // Each caption or label id used in the layout needs its row here. The numbered braces are
    // filled in at run time: "Step {0}/{1}" with 3 and 10 reads "Step 3/10".
    return {{ItemRefineWindow::kIdleLabelText, u"Refine"},
            {ItemRefineWindow::kRunningLabelText, u"Stop"},
            {ItemRefineWindow::kHintText, u"Refine step by step"},
            {ItemRefineWindow::kHolderText, u"Held by {0}"},
            {RefineItemPanel::kStepText, u"Step {0}/{1}"},
            {RefineTabPanel::kMaterialText, u"{0}/{1}"},
            {21312, u"Attack"},
            {ItemRefineLayout::kDemoItemNameText, u"Storm Blade"},
            {RefineCaptionTexts::kRepeat, u"Repeat"},
            {RefineCaptionTexts::kOnce, u"Once"},
            {RefineCaptionTexts::kClose, u"Close"},
            {RefineCaptionTexts::kBack, u"Back"},
            {RefineCaptionTexts::kInfo, u"i"},
            {RefineCaptionTexts::kTabOne, u"Stone"},
            {RefineCaptionTexts::kTabZero, u"Crystal"},
            {RefineCaptionTexts::kUseOption, u"Use option"},
            {RefineCaptionTexts::kUseTabOne, u"Use stone"},
            {RefineCaptionTexts::kUseTabZero, u"Use crystal"}};
}

WindowLayout SlotTransferWindowLayout()
{
    using L = SlotTransferLayout;
    WindowLayout layout{SlotTransferWindow::kName, Runtime::ClassOf<SlotTransferWindow>(), {}};
    auto& f = layout.fields;
    f.push_back(RefineLabel("Title", V2{0.0f, 250.0f}, L::kLabelSize, L::kFontSize));
    f.push_back(RefineLabel("Label", V2{0.0f, 215.0f}, L::kLabelSize, L::kFontSize));
    f.push_back(RefineLabel("MainName", V2{-150.0f, 170.0f}, L::kLabelSize, L::kFontSize));
    f.push_back(RefineLabel("Hint", V2{180.0f, 170.0f}, L::kLabelSize, L::kFontSize));
    // Side 0 is the main column at x = -150 and side 1 the candidate column at x = 180. Both use
    // the same y, so cells with the same index face each other.
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < SlotTransferWindow::kSlotCells; ++i)
        {
            // Numbering starts at kFirstPosition and not at zero, so the name carries the slot's
            // position while i only sets its place on screen.
            const std::string slot = std::string(side == 0 ? "MainSlot" : "CandidateSlot") +
                                     std::to_string(i + SlotTransferWindow::kFirstPosition);
            // Each cell lies 70 units under the one before: i = 0 is at y = 110, i = 1 at y = 40.
            f.push_back(RefineButton(slot.c_str(), V2{side == 0 ? -150.0f : 180.0f, 110.0f - 70.0f * static_cast<float>(i)},
                                     L::kSlotSize, L::kButtonTint));
            // The quality mark a plate the window tints; an empty slot keeps the prefab's own name.
            f.push_back(RefineNode("Quality", V2{-110.0f, 0.0f}, V2{20.0f, 60.0f}, LayoutWidget::Image, slot));
            f.back().sprite = BenchListLayout::kPanelSprite;
            f.push_back(RefineLabel("Name", V2{0.0f, 14.0f}, V2{180.0f, 30.0f}, 20, slot));
            // Only the name has a starting text; the level label below it begins without one.
            f.back().labelText = RefineCaptionTexts::kEmptySlot;
            // Covers y from -30 to -2 and the name from -1 to 29, so the two lines do not overlap.
            f.push_back(RefineLabel("Level", V2{0.0f, -16.0f}, V2{180.0f, 28.0f}, 18, slot));
            f.push_back(RefineNode("Selected", V2{120.0f, 0.0f}, V2{12.0f, 12.0f}, LayoutWidget::Image, slot));
        }
    f.push_back(RefineNode("CandidateFrame", V2{200.0f, 220.0f}, V2{56.0f, 56.0f}, LayoutWidget::Image));
    f.push_back(RefineNode("CandidateIcon", V2{200.0f, 220.0f}, V2{48.0f, 48.0f}, LayoutWidget::Image));
    f.push_back(RefineLabel("CandidateName", V2{330.0f, 230.0f}, V2{220.0f, 34.0f}, 22));
    f.push_back(RefineLabel("CandidateLevel", V2{330.0f, 200.0f}, V2{220.0f, 30.0f}, 20));
    for (const char* side : {"CompareMain", "CompareCandidate"})
    {
        // The letter after "Compare" decides the side, 'M' for CompareMain. The x values repeat
        // those of the slot columns, so each comparison lies under its own column.
        const bool main = side[7] == 'M';
        f.push_back(RefineNode(side, V2{main ? -150.0f : 180.0f, -105.0f}, V2{260.0f, 60.0f}));
        f.push_back(RefineNode("Icon", V2{-100.0f, 0.0f}, V2{48.0f, 48.0f}, LayoutWidget::Image, side));
        f.back().sprite = BenchListLayout::kPanelSprite;
        f.push_back(RefineLabel("Name", V2{30.0f, 0.0f}, V2{180.0f, 40.0f}, 22, side));
    }
    f.push_back(RefineLabel("Rate", V2{-150.0f, -165.0f}, L::kLabelSize, L::kFontSize));
    for (const char* booster : {"BoosterA", "BoosterB"})
    {
        // The last letter, at index 7, picks the centre; both names must keep the same length
        // before it.
        const bool a = booster[7] == 'A';
        f.push_back(RefineButton(booster, a ? L::kBoosterACentre : L::kBoosterBCentre, V2{180.0f, 56.0f}, L::kButtonTint));
        // Check, icon and count run from left to right inside the button's 180 units: -84 to -56,
        // -50 to -10 and -5 to 85.
        f.push_back(RefineNode("Check", V2{-70.0f, 0.0f}, V2{28.0f, 28.0f}, LayoutWidget::Image, booster));
        f.push_back(RefineNode("Icon", V2{-30.0f, 0.0f}, V2{40.0f, 40.0f}, LayoutWidget::Image, booster));
        f.push_back(RefineLabel("Count", V2{40.0f, 0.0f}, V2{90.0f, 40.0f}, 22, booster));
    }
    f.push_back(RefineButton("Confirm", L::kConfirmCentre, L::kButtonSize, L::kButtonTint));
    // A child label in place of the button's caption, because RefineButton offers no text colour
    // and this text needs its own.
    f.push_back(RefineLabel("Caption", V2{0.0f, 0.0f}, V2{110.0f, 40.0f}, 22, "Confirm"));
    // Dark ink: the window tints the confirm button light grey or grey.
    f.back().labelText = RefineCaptionTexts::kTransfer;
    f.back().colour = ColorRGBA32(30, 30, 40, 255);
    const char* buttons[] = {"Prev", "Next", "Back", "Home", "Help"};
    using C = RefineCaptionTexts;
    // Matched with the names above by index; a new button needs an entry in both arrays and a
    // higher loop limit.
    const uint32_t captions[] = {C::kPrev, C::kNext, C::kBack, C::kHome, C::kHelp};
    for (int32_t i = 0; i < 5; ++i)
        f.push_back(RefineButton(buttons[i], V2{-400.0f + 135.0f * static_cast<float>(i), -235.0f}, L::kButtonSize, L::kButtonTint, {},
                                 captions[i]));
    f.push_back(RefineNode("EmptyHint", V2{-400.0f, -200.0f}, V2{200.0f, 20.0f}));
    // Makes both lists alike except for the line's class and its base. With button set, the base
    // is a Button named "Button" that can be pressed; otherwise it is a plain Image named "Frame".
    const auto list = [](const char* child, V2 centre, Runtime::Class* item, bool button) {
        LayoutField row{nullptr, LayoutWidget::List, child, centre, L::kListSize};
        row.lineHeight = L::kLineHeight;
        row.poolSize = 6;
        row.lineItem = item;
        row.fontSize = 18;
        row.colour = ColorRGBA32(0, 0, 0, 0);
        const LayoutWidget base = button ? LayoutWidget::Button : LayoutWidget::Image;
        row.lineParts = {LayoutLinePart{button ? "Button" : "Frame", -1, base, V2{0.0f, 0.0f}, V2{150.0f, 54.0f}},
                         LayoutLinePart{"Icon", 0, LayoutWidget::Image, V2{-48.0f, 0.0f}, V2{40.0f, 40.0f}},
                         LayoutLinePart{"Level", 0, LayoutWidget::Text, V2{20.0f, 0.0f}, V2{90.0f, 40.0f}, 18},
                         LayoutLinePart{"Selected", 0, LayoutWidget::Image, V2{64.0f, 0.0f}, V2{12.0f, 12.0f}}};
        // Index 0 is the base in either case, so the tint reaches the button and the frame alike.
        row.lineParts[0].tint = L::kButtonTint;
        row.sprite = BenchListLayout::kPanelSprite;
        return row;
    };
    // Main lines are built on a plain frame and candidate lines on a button. The class passed here
    // must fit the part names that go with the flag.
    f.push_back(list("MainList", L::kMainListCentre, Runtime::ClassOf<SlotTransferEntryCell>(), false));
    f.push_back(list("CandidateList", L::kCandidateListCentre, Runtime::ClassOf<SlotTransferCandidateCell>(), true));
    return layout;
}

std::vector<std::pair<uint32_t, std::u16string>> SlotTransferTextRows()
{
    // kBack also appears in ItemRefineTextRows with the same text; keep the two equal, since they
    // share one id.
    return {{SlotTransferWindow::kTitleText, u"Slot transfer"},
            {SlotTransferWindow::kLabelText, u"Choose a slot and a donor"},
            {SlotTransferWindow::kHintText, u"Pick a donor"},
            {SlotTransferWindow::kLevelText, u"Lv.{0}"},
            {SlotTransferWindow::kConfirmTitleText, u"Transfer the slot"},
            {SlotTransferWindow::kConfirmFirstText, u"{0} moves over."},
            {SlotTransferWindow::kConfirmSecondText, u"It replaces a slot of {0}."},
            {SlotTransferWindow::kConfirmThirdText, u"{0} gives way to {1}."},
            {RefineCaptionTexts::kPrev, u"Prev"},
            {RefineCaptionTexts::kNext, u"Next"},
            {RefineCaptionTexts::kBack, u"Back"},
            {RefineCaptionTexts::kHome, u"Home"},
            {RefineCaptionTexts::kHelp, u"Help"},
            {RefineCaptionTexts::kEmptySlot, u"Empty slot"},
            {RefineCaptionTexts::kTransfer, u"Transfer"}};
}
