/*
 * Describes the player card window as data: a flat list of fields in which a child names its
 * parent by string, plus a callback that finishes what the list cannot express. The list gives
 * nodes their places, sizes and components, and the callback then finds the two grid nodes by name
 * in the made window and sets their cells and columns. The node names are therefore shared between
 * the two steps and must change together. Button naming works on a window that already has its
 * buttons, and the text rows are plain data that depend on neither.
 */
#include "tools/windows/PlayerCardLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/features/playercard/views/PlayerCardWindow.h"
#include "game/ui/UIUtil.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"

WindowLayout PlayerCardWindowLayout()
{
    using L = PlayerCardLayout;
    // The label size is shared by these texts; font size and colour are set afterwards, as they
    // sit behind members left at their defaults.
    const auto text = [](const char* field, const char* child, NuvraEngine::Vector2 centre, ColorRGBA32 colour) {
        LayoutField row{field, LayoutWidget::Text, child, centre, L::kLabelSize};
        row.fontSize = 34;
        row.colour = colour;
        return row;
    };
    const NuvraEngine::Vector2 none{0.0f, 0.0f};
    const auto under = [](LayoutField row) {
        row.parent = "ButtonTemplate";
        return row;
    };
    // These images carry no field name, as the window takes a button's children by their order.
    // The 24 and the white fill the font size and colour places so that the tint can be reached.
    const auto image = [](const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size) {
        return LayoutField{nullptr, LayoutWidget::Image, child, centre, size, {}, 24, ColorRGBA32(255, 255, 255, 255), L::kButtonTint};
    };
    // The caption right of the icon (the window sizes the icons up to 87 units), clear of it and of
    // the next button for the longest caption ("Request sent").
    LayoutField caption{nullptr, LayoutWidget::Text, "Caption", NuvraEngine::Vector2{40.0f, 0.0f},
                        NuvraEngine::Vector2{150.0f, 44.0f}, {}, 22, L::kCaptionColour};
    // The window copies its templates beside them, keeping their local places: the action buttons
    // go into a grid of two rows of four, the information rows into a grid of two rows of two.
    const auto grid = [](const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size) {
        // The companion puts the grid component on the node; the values callback below looks for
        // it there, and without it the cells would keep their default settings.
        LayoutField row{nullptr, LayoutWidget::Node, child, centre, size};
        row.companion = Runtime::ClassOf<NuvraEngine::UI::GridLayoutGroup>();
        return row;
    };
    // Measured in steps, so the last column and row include a gap they do not use: four buttons
    // take 4 steps less one gap.
    const LayoutField actions = grid("Actions", L::kActionsCentre, NuvraEngine::Vector2{4.0f * L::kButtonStep, 2.0f * L::kRowStep});
    const LayoutField rows = grid("Rows", L::kRowsCentre, NuvraEngine::Vector2{2.0f * L::kRowSize.x, 2.0f * L::kRowSize.y});
    // The action buttons' template, copied by the window once per button, stays hidden itself.
    LayoutField buttonTemplate{"buttonTemplate", LayoutWidget::ButtonObject, "ButtonTemplate", none,
                               L::kButtonSize, {}, 24, ColorRGBA32(255, 255, 255, 255), L::kButtonTint};
    buttonTemplate.hidden = true;
    buttonTemplate.parent = "Actions";
    // The information row's template: its children in the window's order (a back, the label, the
    // value).
    LayoutField rowTemplate{"rowTemplate", LayoutWidget::Node, "RowTemplate", none, L::kRowSize};
    rowTemplate.parent = "Rows";
    const auto inRow = [](LayoutField row) {
        row.parent = "RowTemplate";
        return row;
    };
    // The label spans -135 to -5 and the value -5 to 145 around the row's centre, so the two meet
    // without overlapping. Widening either one needs a shift of the other.
    LayoutField rowLabel{nullptr, LayoutWidget::Text, "Label", NuvraEngine::Vector2{-70.0f, 0.0f}, NuvraEngine::Vector2{130.0f, 36.0f}};
    rowLabel.fontSize = 22;
    rowLabel.colour = L::kCaptionColour;
    LayoutField rowValue{nullptr, LayoutWidget::Text, "Value", NuvraEngine::Vector2{70.0f, 0.0f}, NuvraEngine::Vector2{150.0f, 36.0f}};
    rowValue.fontSize = 22;
    rowValue.colour = L::kLabelColour;
    // A button's icon is centred at -84, so at 87 units it ends at -40.5, while the caption
    // (centre 40, width 150) starts at -35. That leaves 5.5 units between them.
    WindowLayout layout{
        "UI108PlayerCard",
        Runtime::ClassOf<PlayerCardWindow>(),
        {actions, buttonTemplate,
         // The button's children in their order: back, frame, extra image, icon, caption.
         under(image("Back", none, L::kButtonSize)), under(image("Frame", none, NuvraEngine::Vector2{4.0f, 4.0f})),
         under(image("Extra", none, NuvraEngine::Vector2{4.0f, 4.0f})),
         under(image("Icon", NuvraEngine::Vector2{-84.0f, 0.0f}, NuvraEngine::Vector2{24.0f, 24.0f})), under(caption),
         rows, rowTemplate, inRow(LayoutField{nullptr, LayoutWidget::Node, "Back", none, L::kRowSize}), inRow(rowLabel), inRow(rowValue),
         LayoutField{"cardRoot", LayoutWidget::Rect, "Card", none, L::kCardSize},
         LayoutField{"rankRoot", LayoutWidget::Node, "Rank", none, NuvraEngine::Vector2{200.0f, 200.0f}},
         LayoutField{"headIcon", LayoutWidget::Image, "Head", NuvraEngine::Vector2{-220.0f, 150.0f},
                     NuvraEngine::Vector2{96.0f, 96.0f}},
         text("nameText", "Name", NuvraEngine::Vector2{60.0f, 160.0f}, L::kNameColour),
         text("levelText", "Level", NuvraEngine::Vector2{60.0f, 90.0f}, L::kLabelColour),
         text("numberText", "Number", NuvraEngine::Vector2{60.0f, 20.0f}, L::kLabelColour),
         LayoutField{"placeholder", LayoutWidget::Node, "Placeholder", none, NuvraEngine::Vector2{10.0f, 10.0f}}}};
    layout.values = [](System::Object* made) {
        // A null object or one of another class gives null here and is left untouched.
        auto* window = dynamic_cast<PlayerCardWindow*>(made);
        if (window == nullptr)
            return;
        // Takes the step from one cell's start to the next and turns it into the grid's spacing by
        // subtracting the cell. A missing node or grid component is skipped silently, so a renamed
        // node shows up as a wrongly arranged grid, not as an error.
        const auto setGrid = [window](const char* name, NuvraEngine::Vector2 cell, NuvraEngine::Vector2 step, int32_t columns) {
            NuvraEngine::GameObject* node = UIUtil::FindChildByName(window->get_gameObject(), System::String::NewUtf8(name));
            auto* grid = node != nullptr ? node->GetComponent<NuvraEngine::UI::GridLayoutGroup>() : nullptr;
            if (grid == nullptr)
                return;
            grid->set_cellSize(cell);
            grid->set_spacing(NuvraEngine::Vector2{step.x - cell.x, step.y - cell.y});
            // With the column count fixed, the fifth button starts the second row whatever the
            // node's width.
            grid->set_constraint(NuvraEngine::UI::GridConstraint::FixedColumns);
            grid->set_constraintCount(columns);
        };
        setGrid("Actions", L::kButtonSize, NuvraEngine::Vector2{L::kButtonStep, L::kRowStep}, 4);
        // Step and cell are equal, so the spacing is 0 and two columns fill the node's width of
        // two rows exactly.
        setGrid("Rows", L::kRowSize, L::kRowSize, 2);
    };
    return layout;
}

// Gives the buttons distinct names, since they are copies of one template. The window must not be
// null.
void NameActionButtons(PlayerCardWindow* window)
{
    for (int32_t i = 0; i < PlayerCardWindow::kButtonCount; ++i)
    {
        // Button ids start at 1 and the names at 0: id 1 becomes "Action0". A button that is not
        // found leaves its number unused, so the later names still match their ids.
        PlayerCardButton* button = window->FindButton(static_cast<uint8_t>(i + 1));
        if (button == nullptr || button->root == nullptr)
            continue;
        button->root->set_name(System::String::NewUtf8(("Action" + std::to_string(i)).c_str()));
    }
}

// Pairs of text id and English wording for the card, with no id repeated. The tier names must stay
// a consecutive run, as they are reached by adding: tier 2 is 20947 + 2 = 20949, "Silver".
std::vector<std::pair<uint32_t, std::u16string>> PlayerCardTextRows()
{
    return {{20184, u"Class"},         {20816, u"Title"},     {20966, u"Tier"},     {20976, u"Guild"},
            {21461, u"None"},          {20967, u"Add friend"}, {21260, u"Request sent"}, {21261, u"Accept"},
            {20703, u"Friends"},       {20968, u"Whisper"},   {20969, u"Details"},  {20970, u"Block"},
            {20971, u"Unblock"},       {20680, u"Join party"}, {20681, u"Party invite"}, {20972, u"Guild invite"},
            {21262, u"Duel"},          {210194, u"Expel"},    {210193, u"Rank"},    {20974, u"Coming soon"},
            // The tiers' names (text 20947 + the tier).
            {20947, u"Unranked"},      {20948, u"Bronze"},    {20949, u"Silver"},   {20950, u"Gold"}};
}
