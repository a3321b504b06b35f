/*
 * Builds the slot item training window's widget table, the two sprites it shares with the other
 * slot item windows, and its text rows. The layout repeats one column of widgets for each training
 * slot, naming them by a slot prefix plus a part name from the window class, then adds the
 * window-wide widgets and last a panel with its own texts, bar, close button and options. Prefix
 * and part have to combine just as the window expects, since the names are what ties a widget to
 * its slot. Captions are stored as text ids, so the layout and the text rows belong together.
 */
#include "tools/windows/SlotItemTrainingLayouts.h"

#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "platform/runtime/ClassOf.h"

namespace
{
using TrainingLayout = SlotItemTrainingLayout;
using TrainingWindow = SlotItemTrainingWindow;

// Size and colour of the font are the same for the window's texts; a row that differs is changed
// by the caller before it is pushed, as the main button's label is.
LayoutField TrainingText(const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, const std::string& parent = {})
{
    LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
    row.fontSize = TrainingLayout::kFontSize;
    row.colour = TrainingLayout::kTextColour;
    row.parent = parent;
    return row;
}

LayoutField TrainingButton(const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, const std::string& parent = {},
                           uint32_t caption = 0)
{
    // The font size here is for the caption. A caption of 0 names no text row, which suits buttons
    // whose text is a separate child or is not set by the layout.
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = TrainingLayout::kButtonColour;
    row.parent = parent;
    row.captionText = caption;
    row.fontSize = TrainingLayout::kCaptionFontSize;
    return row;
}

LayoutField TrainingNode(const std::string& child, NuvraEngine::Vector2 centre, const std::string& parent = {})
{
    LayoutField row{nullptr, LayoutWidget::Node, child, centre, {16.0f, 16.0f}};
    row.parent = parent;
    return row;
}

LayoutField TrainingBar(const std::string& child, NuvraEngine::Vector2 centre, const std::string& parent = {})
{
    LayoutField row{nullptr, LayoutWidget::Image, child, centre, TrainingLayout::kBarSize, TrainingLayout::kBarSprite};
    row.filled = true;
    row.parent = parent;
    return row;
}
} // namespace

WindowLayout SlotItemTrainingWindowLayout()
{
    // The rows go from back to front, so the panel added at the end lies over the slot columns.
    std::vector<LayoutField> fields;
    for (int32_t slot = 0; slot < TrainingWindow::kSlotCount; ++slot)
    {
        // Columns are evenly spaced: slot 0 stands at kSlotX0, slot 2 at kSlotX0 + 2 * kSlotStep.
        // Rows placed directly on the window add this x themselves.
        const float x = TrainingLayout::kSlotX0 + static_cast<float>(slot) * TrainingLayout::kSlotStep;
        const std::string n = "Slot" + std::to_string(slot);
        LayoutField panel{nullptr, LayoutWidget::Image, n + "Panel", {x, 0.0f}, TrainingLayout::kSlotPanelSize};
        panel.tint = TrainingLayout::kSlotPanelColour;
        fields.push_back(panel);
        fields.push_back(TrainingText(n + TrainingWindow::kOwnerNamePart, {x, TrainingLayout::kOwnerY}, TrainingLayout::kTextSize));
        fields.push_back(TrainingText(n + TrainingWindow::kItemNamePart, {x, TrainingLayout::kItemNameY}, TrainingLayout::kTextSize));
        LayoutField icon{nullptr, LayoutWidget::Image, n + TrainingWindow::kItemIconPart, {x - TrainingLayout::kIconX, TrainingLayout::kItemNameY},
                         {40.0f, 42.0f}};
        fields.push_back(icon);
        // The node stands at the experience text's centre, and its two children sit kSideX to the
        // left and right of it. Their centres leave out x because the node already carries it;
        // adding it again would shift them twice.
        fields.push_back(TrainingNode(n + TrainingWindow::kItemDetailsPart, {x, TrainingLayout::kExperienceY}));
        fields.push_back(TrainingText(n + TrainingWindow::kItemQualityPart, {-TrainingLayout::kSideX, 0.0f}, TrainingLayout::kSideSize, n + TrainingWindow::kItemDetailsPart));
        fields.push_back(TrainingText(n + TrainingWindow::kItemLevelPart, {TrainingLayout::kSideX, 0.0f}, TrainingLayout::kSideSize, n + TrainingWindow::kItemDetailsPart));
        // Not a child of the details node, so it stays in place when that node is hidden.
        fields.push_back(TrainingText(n + TrainingWindow::kExperiencePart, {x, TrainingLayout::kExperienceY}, TrainingLayout::kTextSize));
        fields.push_back(TrainingBar(n + TrainingWindow::kExperienceBarPart, {x, TrainingLayout::kBarY}));
        fields.push_back(TrainingText(n + TrainingWindow::kRatePart, {x, TrainingLayout::kRateY}, TrainingLayout::kTextSize));
        fields.push_back(TrainingText(n + TrainingWindow::kBonusAPart, {x, TrainingLayout::kBonusAY}, TrainingLayout::kTextSize));
        fields.push_back(TrainingText(n + TrainingWindow::kBonusBPart, {x, TrainingLayout::kBonusBY}, TrainingLayout::kTextSize));
        fields.push_back(TrainingText(n + TrainingWindow::kCountdownPart, {x, TrainingLayout::kCountdownY}, TrainingLayout::kTextSize));
        fields.push_back(TrainingButton(n + TrainingWindow::kItemButtonPart, {x, TrainingLayout::kItemButtonY}, TrainingLayout::kButtonSize,
                                        {}, TrainingLayout::kItemButtonText));
        fields.push_back(TrainingButton(n + TrainingWindow::kOwnerButtonPart, {x, TrainingLayout::kOwnerButtonY}, TrainingLayout::kButtonSize,
                                        {}, TrainingLayout::kOwnerButtonText));
        // No caption is passed, because this button's text changes with the slot's state (the
        // "Train", "Speed up" and "Collect" rows); the label added below as its child holds it.
        LayoutField main = TrainingButton(n + TrainingWindow::kMainButtonPart, {x, TrainingLayout::kMainButtonY}, TrainingLayout::kButtonSize);
        main.sprite = TrainingLayout::kMainButtonSprite;
        fields.push_back(main);
        LayoutField label = TrainingText(n + "MainLabel", {0.0f, 0.0f}, TrainingLayout::kButtonSize, n + TrainingWindow::kMainButtonPart);
        label.colour = TrainingLayout::kLabelColour;
        fields.push_back(label);
        // These four are bare nodes, so sharing one centre on the owner line does not make them
        // cover each other.
        for (const char* part : {TrainingWindow::kPlaceholderPart, TrainingWindow::kHintPart, TrainingWindow::kSparePart,
                                 TrainingWindow::kModelAnchorPart})
            fields.push_back(TrainingNode(n + part, {x, TrainingLayout::kOwnerY}));
    }
    fields.push_back(TrainingNode(TrainingWindow::kLevelLockName, {0.0f, 0.0f}));
    LayoutField close =
        TrainingButton(TrainingWindow::kCloseName, TrainingLayout::kCloseCentre, TrainingLayout::kCloseSize, {}, TrainingLayout::kCloseText);
    // Replaces the caption size TrainingButton has just set, so it must follow that call and
    // precede the push, which copies the row.
    close.fontSize = TrainingLayout::kCloseFontSize;
    fields.push_back(close);
    fields.push_back(TrainingNode(TrainingWindow::kPanelName, {0.0f, 0.0f}));
    // Text i stands i steps below kPanelY0. The count has to match the length of kPanelTextNames,
    // which is read by the same index.
    for (int32_t i = 0; i < TrainingWindow::kPanelTextCount; ++i)
        fields.push_back(TrainingText(TrainingWindow::kPanelTextNames[i], {0.0f, TrainingLayout::kPanelY0 - static_cast<float>(i) * TrainingLayout::kPanelStep}, TrainingLayout::kTextSize,
                                      TrainingWindow::kPanelName));
    // Six and a half steps down puts the bar midway between the places of texts 6 and 7, counted
    // from zero.
    fields.push_back(TrainingBar(TrainingWindow::kPanelExperienceBarName, {0.0f, TrainingLayout::kPanelY0 - 6.5f * TrainingLayout::kPanelStep}, TrainingWindow::kPanelName));
    // The panel node is at the window's centre, so the same close centre puts this button exactly
    // over the window's own close button while the panel is shown.
    fields.push_back(TrainingButton(TrainingWindow::kPanelCloseName, TrainingLayout::kCloseCentre, TrainingLayout::kCloseSize, TrainingWindow::kPanelName));
    for (int32_t i = 0; i < TrainingWindow::kOptionCount; ++i)
    {
        // Subtracting one centres a row of three: the options stand at -kOptionStep, 0 and
        // kOptionStep. Another number of options would leave the row off centre.
        const float x = static_cast<float>(i - 1) * TrainingLayout::kOptionStep;
        fields.push_back(TrainingButton(TrainingWindow::kOptionNames[i], {x, TrainingLayout::kOptionY}, TrainingLayout::kOptionSize, TrainingWindow::kPanelName));
        fields.push_back(TrainingText(TrainingWindow::kOptionLabelNames[i], {0.0f, 0.0f}, TrainingLayout::kOptionSize, TrainingWindow::kOptionNames[i]));
    }
    return WindowLayout{TrainingWindow::kName, Runtime::ClassOf<SlotItemTrainingWindow>(), fields};
}

std::vector<UISpriteSpec> SlotItemTrainingSpriteSpecs()
{
    // Fill and edge share one colour, so the bar has no rim that would be cut off where the fill
    // ends.
    UISpriteSpec bar{TrainingLayout::kBarSprite, 16, 16};
    bar.fill = TrainingLayout::kBarColour;
    bar.edge = TrainingLayout::kBarColour;
    UISpriteSpec button{TrainingLayout::kMainButtonSprite, 16, 16};
    button.fill = TrainingLayout::kMainButtonFill;
    button.edge = TrainingLayout::kMainButtonRim;
    // A border of 3 on each side keeps the rim's thickness when the 16 x 16 sprite is stretched to
    // a button; just the 10 x 10 middle grows.
    button.border = Vector4f(3, 3, 3, 3);
    return {bar, button};
}

std::vector<std::pair<uint32_t, std::u16string>> SlotItemTrainingTextRows()
{
    // The last three rows are captions the layout stores on its buttons by id. The countdown's
    // placeholder is kept as text and filled elsewhere.
    return {{TrainingWindow::kNoOwnerText, u"No owner"},
            {TrainingWindow::kNoItemText, u"No item"},
            {TrainingWindow::kCountdownText, u"Time left %112&0%"},
            {TrainingWindow::kIdleLabelText, u"Train"},
            {TrainingWindow::kTrainingLabelText, u"Speed up"},
            {TrainingWindow::kFinishedLabelText, u"Collect"},
            {TrainingLayout::kItemButtonText, u"Choose item"},
            {TrainingLayout::kOwnerButtonText, u"Choose owner"},
            {TrainingLayout::kCloseText, u"Close"}};
}
