/*
 * Describes the unit function menu as a flat list of rows, with the texts its ids stand for. Menu
 * builds the rows through three small helpers and adds a callback that sets the grid's measures on
 * the made window, since the rows carry just the grid's class. The item template's children take
 * their names from FeatureMenuWindow, so the layout and the window agree on them.
 */
#include "tools/windows/FeatureMenuLayouts.h"

#include "engine/ui/GridLayoutGroup.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/featuremenu/views/FeatureMenuWindow.h"
#include "platform/runtime/ClassOf.h"

#include <string>

namespace featuremenulayouts
{
using V2 = NuvraEngine::Vector2;
using L = FeatureMenuLayout;
using W = FeatureMenuWindow;

// An omitted parent gives an empty string, which is how the title, the two corner buttons, the
// side widget, the offset node and the strip are placed outside any other row.
LayoutField MenuField(const char* field, LayoutWidget kind, const char* child, V2 centre, V2 size,
                      const std::string& parent = {})
{
    LayoutField row{field, kind, child, centre, size};
    row.parent = parent;
    return row;
}

// Sets the common label colour; the title replaces it on the returned row before it is pushed.
LayoutField MenuText(const char* field, const char* child, V2 centre, V2 size, int32_t fontSize, const std::string& parent,
                     uint32_t labelText = 0)
{
    LayoutField row = MenuField(field, LayoutWidget::Text, child, centre, size, parent);
    row.fontSize = fontSize;
    row.colour = L::kLabelColour;
    row.labelText = labelText;
    return row;
}

// A null call leaves the button without a named method, as in the item template.
LayoutField MenuButton(const char* child, V2 centre, V2 size, uint32_t caption, const char* call, const std::string& parent = {})
{
    LayoutField row = MenuField(nullptr, LayoutWidget::Button, child, centre, size, parent);
    row.tint = L::kButtonTint;
    row.captionText = caption;
    row.fontSize = 22;
    row.valueCall = call;
    return row;
}

WindowLayout Menu()
{
    WindowLayout layout{"UI021FeatureMenu", Runtime::ClassOf<FeatureMenuWindow>(), {}};
    auto& f = layout.fields;
    LayoutField title = MenuText(nullptr, "Title", L::kTitleCentre, V2{420.0f, 48.0f}, 32, {}, L::kTitleText);
    title.colour = L::kTitleColour;
    f.push_back(title);
    f.push_back(MenuButton("Back", V2{-420.0f, 240.0f}, V2{100.0f, 44.0f}, L::kBackText, "OnBackClick"));
    f.push_back(MenuButton("Close", V2{420.0f, 240.0f}, V2{100.0f, 44.0f}, L::kCloseText, "OnCloseClick"));
    // The side widget: a panel down the left edge, shown in window 15's mode alone.
    LayoutField side = MenuField("sideWidget", LayoutWidget::Image, "Side", V2{-440.0f, -40.0f}, V2{60.0f, 420.0f});
    side.tint = L::kCellTint;
    f.push_back(side);
    f.push_back(MenuField("offsetObject", LayoutWidget::Node, "Offset", V2{0.0f, 0.0f}, V2{10.0f, 10.0f}));
    // Serves as an origin, so its own size of 10 has no bearing on the row's width. With the row
    // at x -525 on it, the row's centre lands at 510 - 525 = -15.
    f.push_back(MenuField(nullptr, LayoutWidget::Node, "Strip", L::kStripCentre, V2{10.0f, 10.0f}));
    // The row the window finds by its name, laid out by its grid.
    LayoutField row = MenuField("rowGrid", LayoutWidget::Node, "UI021FeatureMenuRow", V2{0.0f, 0.0f},
                                V2{7.0f * (L::kCellSize.x + L::kCellSpacing.x), W::kRowHeight}, "Strip");
    // Adds just the grid class; cell size and spacing are set in the values callback below. The
    // width given above, 7 * (120 + 8) = 896, uses the same two constants, so the row keeps room
    // for seven cells when they change.
    row.companion = Runtime::ClassOf<NuvraEngine::UI::GridLayoutGroup>();
    f.push_back(row);
    // The item template: a plate with the item's parts, cloned once a function. It loads shown,
    // so that the load puts its captions' texts in (the load reads the shown texts alone), and the
    // window's first show puts it away once the row is built.
    LayoutField item = MenuField("itemTemplate", LayoutWidget::Plate, "Item", V2{0.0f, 0.0f}, L::kCellSize, "UI021FeatureMenuRow");
    item.tint = L::kCellTint;
    f.push_back(item);
    // A two-word name ("Slot transfer") fits the card.
    f.push_back(MenuText(nullptr, W::kTitleName, V2{0.0f, 100.0f}, V2{136.0f, 36.0f}, 19, "Item"));
    f.push_back(MenuField(nullptr, LayoutWidget::Image, W::kIconName, V2{0.0f, 40.0f}, V2{48.0f, 48.0f}, "Item"));
    f.push_back(MenuText(nullptr, W::kKindName, V2{0.0f, -12.0f}, V2{116.0f, 32.0f}, 20, "Item"));
    // Names no method, unlike Back and Close: the template is cloned, and one fixed call without
    // an argument could not tell the clones apart.
    f.push_back(MenuButton(W::kButtonName, V2{0.0f, -68.0f}, V2{100.0f, 44.0f}, L::kOpenText, nullptr, "Item"));
    f.push_back(MenuText(nullptr, W::kLockName, V2{0.0f, -110.0f}, V2{116.0f, 30.0f}, 20, "Item"));
    // Sits in the top right corner of the card: its edges reach x 55 and y 125, within the card's
    // 60 and 130.
    LayoutField hint = MenuField(nullptr, LayoutWidget::Image, W::kHintName, V2{48.0f, 118.0f}, V2{14.0f, 14.0f}, "Item");
    hint.tint = L::kHintTint;
    f.push_back(hint);
    // Receives the made object as a plain System::Object, hence the checked cast. If it is another
    // class or its rowGrid is unset, the callback leaves without setting anything.
    layout.values = [](System::Object* made) {
        auto* window = dynamic_cast<FeatureMenuWindow*>(made);
        if (window == nullptr || window->rowGrid == nullptr)
            return;
        window->rowGrid->set_cellSize(L::kCellSize);
        window->rowGrid->set_spacing(L::kCellSpacing);
    };
    return layout;
}

// The function titles are keyed by FunctionMenuMgr and the kind and lock texts by the window,
// while the title and button captions use the layout's own ids. An eighth function would need a
// title here and a wider row in Menu.
std::vector<std::pair<uint32_t, std::u16string>> Texts()
{
    return {{FunctionMenuMgr::kLevelUpKey, u"Level up"},
            {FunctionMenuMgr::kAdvanceKey, u"Advance"},
            {FunctionMenuMgr::kWorkshopKey, u"Workshop"},
            {FunctionMenuMgr::kSkillTreeKey, u"Skills"},
            {FunctionMenuMgr::kFreeActionKey, u"Refine"},
            {FunctionMenuMgr::kGradeKey, u"Grade"},
            {FunctionMenuMgr::kTrainingKey, u"Slot transfer"},
            {W::kKindTexts[0], u"Growth"},
            {W::kKindTexts[1], u"Gear"},
            {W::kKindTexts[2], u"Mind"},
            {W::kLockText, u"Lv."},
            {L::kTitleText, u"Unit functions"},
            {L::kOpenText, u"Open"},
            {L::kCloseText, u"Close"},
            {L::kBackText, u"Back"}};
}
} // namespace featuremenulayouts

WindowLayout FeatureMenuWindowLayout() { return featuremenulayouts::Menu(); }
std::vector<std::pair<uint32_t, std::u16string>> FeatureMenuTextRows() { return featuremenulayouts::Texts(); }
