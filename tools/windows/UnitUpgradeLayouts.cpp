/*
 * Describes the unit upgrade window as a flat list of layout rows and, once a window exists, ties
 * its tab objects to the resulting children. UnitUpgradeWindowLayout gathers the rows, two helpers
 * add the level and title pages, and the layout carries a callback that runs the three binding
 * functions. Rows and bindings meet through child names: a name or parent changed in a row must
 * change in the matching lookup too, or that lookup yields null. UnitUpgradeTextRows supplies the
 * strings for the caption ids the rows refer to.
 */
#include "tools/windows/UnitUpgradeLayouts.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/entries/views/LevelUpTab.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/windows/BenchListWindow.h"

#include <type_traits>

namespace
{
using UpL = UnitUpgradeLayout;

// Rows that the tabs write to pass a null field and are reached by child name in the binding
// functions instead. Font size and colour are set here for every text of the window; the slot
// labels override the size afterwards.
LayoutField UpgradeText(const char* field, const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = UpL::kFontSize;
    row.colour = UpL::kLabelColour;
    return row;
}

// The row has no field name, so an image that code needs later has to be looked up by its child
// name. kind lets the same tinted row serve as a button.
LayoutField UpgradeImage(const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, ColorRGBA32 tint,
                         LayoutWidget kind = LayoutWidget::Image)
{
    LayoutField row{nullptr, kind, child, centre, size};
    row.tint = tint;
    return row;
}

LayoutField StarUpButton()
{
    LayoutField row = UpgradeImage("StarUp", UpL::kButtonCentre, UpL::kButtonSize, UpL::kButtonTint, LayoutWidget::Button);
    row.captionText = UpL::kStarUpText;
    return row;
}

// name may be a path with slashes, taken from the window's own transform, so a child on a tab's
// page is not found by its bare name. The result of Find goes through the engine's own object test
// before it is used, and a missing child gives null rather than a failure.
NuvraEngine::GameObject* Child(UnitUpgradeWindow* window, const std::string& name)
{
    NuvraEngine::Transform* found = window->get_transform()->Find(System::String::NewUtf8(name.c_str()));
    return NuvraEngine::Object::op_Implicit(found) ? found->get_gameObject() : nullptr;
}

// A child on a tab's page (under its root).
std::string OnPage(const char* root, const std::string& name) { return std::string(root) + "/" + name; }

// T can't be deduced from the arguments, so each call names it. Null stands for a missing child as
// well as for whatever GetComponent gives when it finds nothing; the caller can't tell the two
// apart.
template <class T>
T* ChildComponent(UnitUpgradeWindow* window, const std::string& name)
{
    NuvraEngine::GameObject* child = Child(window, name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// The caption goes in as a text id on the button's own row. The level tab's two buttons don't use
// this helper, since their labels must be separate children that the tab can recolour.
LayoutField UpgradeButton(const std::string& child, NuvraEngine::Vector2 centre, uint32_t caption)
{
    LayoutField row = UpgradeImage(child, centre, UpL::kButtonSize, UpL::kButtonTint, LayoutWidget::Button);
    row.captionText = caption;
    return row;
}

// parent is the bare name of another row's child, not a path. The lookups differ here: the
// level-up button has the parent "LevelUpGroup" but is found as "LevelTab/LevelUpGroup/LevelUp".
LayoutField Under(const char* parent, LayoutField row)
{
    row.parent = parent;
    return row;
}

// The level tab's page: the five stats, the next level's two costs and the player's two amounts
// (each number beside its name), the level-up button (in the group shown below the main level)
// and the up-to-max button, each with its label, the ready and max markers and the effect anchor.
void AddLevelTabFields(std::vector<LayoutField>& fields)
{
    // The page's root comes first and on() puts the later rows under it, so hiding this one node
    // hides the whole page. Rows nested deeper, such as the level-up button, name their nearer
    // parent instead.
    fields.push_back(LayoutField{nullptr, LayoutWidget::Node, UpL::kLevelRoot, {0.0f, 0.0f}, {16.0f, 16.0f}});
    const auto on = [](LayoutField row) { return Under(UpL::kLevelRoot, std::move(row)); };
    fields.push_back(on(LayoutField{nullptr, LayoutWidget::Node, "LevelPanel", {0.0f, 0.0f}, {16.0f, 16.0f}}));
    for (int32_t k = 0; k < LevelUpTab::kStatCount; ++k)
        fields.push_back(on(UpgradeText(nullptr, "LevelStat" + std::to_string(k),
                                        {UpL::kCurrentStatX, UpL::kStatY0 - static_cast<float>(k) * UpL::kStatStep}, UpL::kStatSize)));
    // Each first entry names the number's child, and the same string with "Name" added names its
    // caption. LevelCostA is thus the number the tab fills in, and LevelCostAName the fixed text
    // beside it.
    const std::pair<const char*, uint32_t> amounts[] = {{"LevelCostA", UpL::kCostAText},
                                                        {"LevelCostB", UpL::kCostBText},
                                                        {"LevelHeldA", UpL::kHeldAText},
                                                        {"LevelHeldB", UpL::kHeldBText}};
    // The amounts stand on a near-black plate, where a short cost reads in red.
    const float plateY = UpL::kAmountY0 - 1.5f * UpL::kStatStep;
    // With the present constants the plate is centred at x -130, y -137 and measures 540 by 166.
    // It spans x -400 to 140, which covers both columns and ends 30 short of the buttons, whose
    // left edge is at 260 - 90 = 170.
    fields.push_back(on(UpgradeImage("LevelAmountPlate", {(UpL::kAmountNameX + UpL::kAmountValueX) / 2.0f - 40.0f, plateY},
                                     {UpL::kAmountValueX - UpL::kAmountNameX + 340.0f, 4.0f * UpL::kStatStep + 14.0f},
                                     UpL::kSlotPlateTint)));
    // The four rows fall at y -80, -118, -156 and -194. Their middle is -137, the plate's centre,
    // so a fifth amount would need both the 1.5 and the 4.0 in the plate's sums changed.
    for (size_t i = 0; i < std::size(amounts); ++i)
    {
        const float y = UpL::kAmountY0 - static_cast<float>(i) * UpL::kStatStep;
        LayoutField name = on(UpgradeText(nullptr, std::string(amounts[i].first) + "Name", {UpL::kAmountNameX, y}, UpL::kStatSize));
        name.labelText = amounts[i].second;
        fields.push_back(name);
        fields.push_back(on(UpgradeText(nullptr, amounts[i].first, {UpL::kAmountValueX, y}, UpL::kAttrSize)));
    }
    // The level-up button sits in a group of its own so that it can be hidden without touching the
    // up-to-max button, which hangs directly on the page.
    fields.push_back(on(LayoutField{nullptr, LayoutWidget::Node, "LevelUpGroup", {0.0f, 0.0f}, {16.0f, 16.0f}}));
    fields.push_back(Under("LevelUpGroup", UpgradeImage("LevelUp", UpL::kLevelUpCentre, UpL::kButtonSize, UpL::kButtonTint,
                                                        LayoutWidget::Button)));
    fields.push_back(on(UpgradeImage("LevelMax", UpL::kLevelMaxCentre, UpL::kButtonSize, UpL::kButtonTint, LayoutWidget::Button)));
    // The buttons' labels, which the tab greys while a cost is short.
    for (const auto& [button, text] : {std::pair<const char*, uint32_t>{"LevelUp", UpL::kLevelUpText},
                                       std::pair<const char*, uint32_t>{"LevelMax", UpL::kLevelMaxText}})
    {
        // Both labels have the same child name and are told apart by their parent button. Centre
        // {0, 0} is relative to that button, and the label takes the button's full size. The name
        // comes from LevelUpTab, so layout and tab can't drift apart.
        LayoutField label = Under(button, UpgradeText(nullptr, LevelUpTab::kButtonLabelName, {0.0f, 0.0f}, UpL::kButtonSize));
        label.labelText = text;
        fields.push_back(label);
    }
    // The offset of 80 and 25 puts the marker near the button's upper right corner: the button
    // reaches 90 and 25 from its centre, so the marker is centred on the top edge at (340, -55).
    fields.push_back(on(UpgradeImage("LevelReady", {UpL::kLevelUpCentre.x + 80.0f, UpL::kLevelUpCentre.y + 25.0f}, UpL::kMarkerSize,
                                     UpL::kAddTint)));
    fields.push_back(on(UpgradeImage("LevelMaxMark", {UpL::kLevelMaxCentre.x + 80.0f, UpL::kLevelMaxCentre.y + 25.0f},
                                     UpL::kMarkerSize, UpL::kStarTint)));
    fields.push_back(on(LayoutField{nullptr, LayoutWidget::Node, "LevelEffect", {0.0f, 0.0f}, {16.0f, 16.0f}}));
}

// The title tab's page: the current title (tier and name) and the next one (header, tier, name),
// the next title's three bonus lines, the cost in amount B and the player's amount, the ready
// hint, the preview and title-up buttons; the material slots are the window's own.
void AddTitleTabFields(std::vector<LayoutField>& fields)
{
    fields.push_back(LayoutField{nullptr, LayoutWidget::Node, UpL::kTitleRoot, {0.0f, 0.0f}, {16.0f, 16.0f}});
    const auto on = [](LayoutField row) { return Under(UpL::kTitleRoot, std::move(row)); };
    // The title page starts two steps higher than the stat columns, at 160 + 76 = 236, to make
    // room for its extra lines.
    const float y0 = UpL::kStatY0 + UpL::kStatStep * 2.0f;
    // TitleCost has to stay the last entry: after the loop the cost label's text is set through
    // fields.back(), so an entry added below it would receive that text instead.
    const struct
    {
        const char* child;
        float x;
        float y;
    } texts[] = {{"TitleName", UpL::kCurrentStatX, y0},
                 {"TitleDesc", UpL::kCurrentStatX, y0 - UpL::kStatStep},
                 {"NextHeader", UpL::kNextStatX, y0},
                 {"NextName", UpL::kNextStatX, y0 - UpL::kStatStep},
                 {"NextDesc", UpL::kNextStatX, y0 - 2.0f * UpL::kStatStep},
                 {"TitleHeldB", UpL::kCurrentStatX, y0 - 3.0f * UpL::kStatStep},
                 {"TitleCost", UpL::kCurrentStatX, y0 - 4.0f * UpL::kStatStep}};
    for (const auto& text : texts)
        fields.push_back(on(UpgradeText(nullptr, text.child, {text.x, text.y}, UpL::kStatSize)));
    // The cost label is the layout's own line (the tab only colours it).
    fields.back().labelText = UpL::kTitleCostText;
    for (int32_t i = 0; i < TitleUpTab::kBonusLines; ++i)
        fields.push_back(on(UpgradeText(nullptr, "TitleBonus" + std::to_string(i),
                                        {UpL::kNextStatX, y0 - static_cast<float>(i + 3) * UpL::kStatStep}, UpL::kStatSize)));
    fields.push_back(on(LayoutField{nullptr, LayoutWidget::Node, "TitleReady", {0.0f, 0.0f}, {16.0f, 16.0f}}));
    fields.push_back(on(UpgradeButton("TitleUp", UpL::kButtonCentre, UpL::kTitleUpText)));
    // The preview button shares the title-up button's height but stands under the left column, at
    // x -60.
    fields.push_back(on(UpgradeButton("TitlePreview", {UpL::kCurrentStatX, UpL::kButtonCentre.y}, UpL::kPreviewText)));
}
} // namespace

// The rows listed directly on the window, such as the name, level, attributes and pager, belong to
// no tab's page and so are not hidden with one. Parents are listed ahead of their children
// throughout, and each plate ahead of the texts that stand on it.
WindowLayout UnitUpgradeWindowLayout()
{
    const ColorRGBA32 white(255, 255, 255, 255);
    std::vector<LayoutField> fields = {
        UpgradeImage("NamePlate", UpL::kNameCentre, UpL::kNamePlateSize, UpL::kSlotPlateTint),
        UpgradeText("nameText", "Name", UpL::kNameCentre, UpL::kLabelSize),
        UpgradeText("levelText", "Level", UpL::kLevelCentre, UpL::kLabelSize),
        LayoutField{"resultOverlay", LayoutWidget::Node, "Result", {0.0f, 0.0f}, {16.0f, 16.0f}},
        LayoutField{nullptr, LayoutWidget::Node, "Materials", {0.0f, 0.0f}, {16.0f, 16.0f}},
        LayoutField{nullptr, LayoutWidget::Node, UpL::kStarRoot, {0.0f, 0.0f}, {16.0f, 16.0f}},
    };
    // The star tab's page: shown in mode 2 alone.
    const auto onStar = [](LayoutField row) {
        row.parent = UpL::kStarRoot;
        return row;
    };
    // The loop variable is a copy, as the elements of a braced list are const; onStar then returns
    // the row with its parent set.
    for (LayoutField row : {UpgradeImage("CurrentStar", UpL::kCurrentStarCentre, UpL::kStarSize, UpL::kStarTint),
                            UpgradeImage("NextStar", UpL::kNextStarCentre, UpL::kStarSize, UpL::kStarTint),
                            UpgradeText(nullptr, "Cost", UpL::kCostCentre, UpL::kStatSize), StarUpButton(),
                            LayoutField{nullptr, LayoutWidget::Node, "MaxHint", {260.0f, -150.0f}, {16.0f, 16.0f}},
                            LayoutField{nullptr, LayoutWidget::Node, "SkillPanel", {0.0f, 0.0f}, {16.0f, 16.0f}},
                            UpgradeText(nullptr, "SkillName", {0.0f, 40.0f}, UpL::kStatSize),
                            UpgradeText(nullptr, "SkillText", {0.0f, 0.0f}, UpL::kStatSize)})
        fields.push_back(onStar(row));
    // The count comes from StarUpTab, and the binding loops over the same constant, so the rows
    // made and the rows looked up stay equal in number. Stat 0 is at y 160, stat 1 at 122.
    for (int32_t k = 0; k < StarUpTab::kStatCount; ++k)
    {
        const float y = UpL::kStatY0 - static_cast<float>(k) * UpL::kStatStep;
        fields.push_back(onStar(UpgradeText(nullptr, "CurrentStat" + std::to_string(k), {UpL::kCurrentStatX, y}, UpL::kStatSize)));
        fields.push_back(onStar(UpgradeText(nullptr, "NextStat" + std::to_string(k), {UpL::kNextStatX, y}, UpL::kStatSize)));
    }
    AddLevelTabFields(fields);
    AddTitleTabFields(fields);
    for (int32_t i = 0; i < UnitUpgradeWindow::kAttributeRows; ++i)
    {
        const float y = UpL::kStatY0 - static_cast<float>(i) * UpL::kStatStep;
        fields.push_back(UpgradeText(nullptr, "AttrName" + std::to_string(i), {UpL::kAttrNameX, y}, UpL::kAttrSize));
        fields.push_back(UpgradeText(nullptr, "AttrValue" + std::to_string(i), {UpL::kAttrValueX, y}, UpL::kAttrSize));
    }
    // The slots lie in the material area: hiding it hides them.
    for (int32_t i = 0; i < UnitUpgradeWindow::kMaterialSlots; ++i)
    {
        // Slots are 240 apart, starting at x -360, so the second is at -120 and the third at 120.
        // The plate is 200 wide, which leaves a gap of 40 between neighbours.
        const float x = UpL::kSlotX0 + static_cast<float>(i) * UpL::kSlotStep;
        const std::string n = std::to_string(i);
        const auto under = [](LayoutField row) {
            row.parent = "Materials";
            return row;
        };
        fields.push_back(under(UpgradeImage("SlotFrame" + n, {x, UpL::kSlotY}, UpL::kFrameSize, UpL::kFrameTint)));
        fields.push_back(under(UpgradeImage("SlotPlate" + n, {x, (UpL::kSlotNameY + UpL::kSlotCountY) / 2.0f}, UpL::kSlotPlateSize,
                                            UpL::kSlotPlateTint)));
        fields.push_back(under(UpgradeImage("SlotIcon" + n, {x, UpL::kSlotY}, {70.0f, 70.0f}, white, LayoutWidget::Button)));
        // The slot's button holds its labels: the material's name and count below its icon.
        const std::string icon = "SlotIcon" + n;
        // A label's centre is relative to its parent, so the window position has to be turned into
        // an offset from the icon. The name's y becomes -190 + 120 = -70 and the count's -225 +
        // 120 = -105, while x becomes 0 because the label is centred under the icon.
        const auto onIcon = [&icon](LayoutField row) {
            row.parent = icon;
            row.fontSize = UpL::kSlotFontSize;
            row.centre.y -= UpL::kSlotY;
            row.centre.x = 0.0f;
            return row;
        };
        fields.push_back(onIcon(UpgradeText(nullptr, "SlotName" + n, {x, UpL::kSlotNameY}, UpL::kSlotTextSize)));
        fields.push_back(onIcon(UpgradeText(nullptr, "SlotCount" + n, {x, UpL::kSlotCountY}, UpL::kSlotTextSize)));
        // The add marker goes to the upper right of the frame and the chosen marker to the upper
        // left. For slot 0 they are at (-324, -84) and (-396, -84); 36 plus half a marker is 45,
        // just inside the frame's half width of 48.
        LayoutField add = UpgradeImage("SlotAdd" + n, {x + UpL::kMarkerOffset, UpL::kSlotY + UpL::kMarkerOffset}, UpL::kMarkerSize,
                                       UpL::kAddTint);
        add.sprite = BenchListLayout::kPanelSprite;
        fields.push_back(under(add));
        fields.push_back(under(UpgradeImage("SlotChosen" + n, {x - UpL::kMarkerOffset, UpL::kSlotY + UpL::kMarkerOffset},
                                            UpL::kMarkerSize, UpL::kStarTint)));
        fields.push_back(under(LayoutField{nullptr, LayoutWidget::Node, "SlotCandidate" + n, {x, UpL::kSlotY}, {16.0f, 16.0f}}));
    }
    // The unit pager: one unit a page, the line the model holder of its page; its first visible
    // line is the shown unit.
    LayoutField pager{"unitPager", LayoutWidget::List, "UnitPager", UpL::kPagerCentre, UpL::kPagerSize};
    pager.tint = UpL::kFrameTint;
    // A line is as tall as the pager itself, 260, which is what makes one unit fill one page. If
    // kPagerSize changes, the line height follows.
    pager.lineHeight = UpL::kPagerSize.y;
    // The pool is as large as the window's number of model slots, so the two have to be changed
    // together through this constant.
    pager.poolSize = UnitUpgradeWindow::kModelSlots;
    pager.lineItem = Runtime::ClassOf<UnitUpgradePagerItem>();
    fields.push_back(pager);
    WindowLayout layout{UpL::kWindowName, Runtime::ClassOf<UnitUpgradeWindow>(), fields};
    // The three tabs are stored with the prefab, made over the window's children.
    layout.values = [](System::Object* window) {
        if (auto* upgrade = dynamic_cast<UnitUpgradeWindow*>(window))
        {
            BindUnitUpgradeStarTab(upgrade);
            BindUnitUpgradeLevelTab(upgrade);
            BindUnitUpgradeTitleTab(upgrade);
        }
    };
    return layout;
}

// Each attribute name's id is 20040 plus its kind, so kind 9 is 20049 and kind 6 is 20046. The
// title price is written into its string, so a change of price needs a change here as well.
std::vector<std::pair<uint32_t, std::u16string>> UnitUpgradeTextRows()
{
    // The attribute rows' names (kinds 9, 6, 7, 8, 10 and 11).
    return {{UpL::kLevelUpText, u"Level up"},
            {UpL::kLevelMaxText, u"Up to max"},
            {UpL::kCostAText, u"Next level: amount A"},
            {UpL::kCostBText, u"Next level: amount B"},
            {UpL::kHeldAText, u"Held: amount A"},
            {UpL::kHeldBText, u"Held: amount B"},
            {UpL::kTitleUpText, u"Title up"},
            {UpL::kPreviewText, u"All titles"},
            {UpL::kTitleCostText, u"Cost: 1000"},
            {20049, u"Might"},
            {20046, u"Guard"},
            {20047, u"Speed"},
            {20048, u"Focus"},
            {20050, u"Grit"},
            {20051, u"Luck"},
            {StarUpTab::kResultTitleText, u"{0} reaches star {1}"},
            {StarUpTab::kNoAbilityText, u"No new skill"},
            {StarUpTab::kNoCandidateText, u"No unit of this type to use"},
            {UpL::kStarUpText, u"Star up"}};
}

// Materials is looked up first, and without it the function returns null before the window has
// been altered. The other lookups are stored as they come, null included. Besides the tab, this
// fills tabObjectsA, the attribute rows and the slot records, which belong to the window.
StarUpTab* BindUnitUpgradeStarTab(UnitUpgradeWindow* window)
{
    using NuvraEngine::UI::Image;
    using NuvraEngine::UI::Text;
    NuvraEngine::GameObject* materials = Child(window, "Materials");
    if (materials == nullptr)
        return nullptr;
    // Slot children are searched from the material area, so their names are given without the
    // "Materials/" part.
    const auto slotChild = [materials](const std::string& name) -> NuvraEngine::GameObject* {
        NuvraEngine::Transform* found = materials->get_transform()->Find(System::String::NewUtf8(name.c_str()));
        return NuvraEngine::Object::op_Implicit(found) ? found->get_gameObject() : nullptr;
    };
    auto* tab = Runtime::New<StarUpTab>();
    tab->root = Child(window, UpL::kStarRoot);
    // The material area is what the title and star tabs show and the level tab hides.
    window->tabObjectsA = System::ArrayOf<NuvraEngine::GameObject*>::New(1);
    window->tabObjectsA->At(0) = materials;
    tab->currentStarImage = ChildComponent<Image>(window, OnPage(UpL::kStarRoot, "CurrentStar"));
    tab->nextStarImage = ChildComponent<Image>(window, OnPage(UpL::kStarRoot, "NextStar"));
    // The arrays must be made before the loop writes to them, and they have exactly one place for
    // each stat row of the layout.
    tab->currentStatTexts = System::ArrayOf<Text*>::New(StarUpTab::kStatCount);
    tab->nextStatTexts = System::ArrayOf<Text*>::New(StarUpTab::kStatCount);
    for (int32_t k = 0; k < StarUpTab::kStatCount; ++k)
    {
        tab->currentStatTexts->At(k) = ChildComponent<Text>(window, OnPage(UpL::kStarRoot, "CurrentStat" + std::to_string(k)));
        tab->nextStatTexts->At(k) = ChildComponent<Text>(window, OnPage(UpL::kStarRoot, "NextStat" + std::to_string(k)));
    }
    // The null test in the loop condition skips the attribute rows when the window has no array
    // for them. The cell takes the value's text first and the name's text second.
    for (int32_t i = 0; i < UnitUpgradeWindow::kAttributeRows && window->attributeRows != nullptr; ++i)
        window->attributeRows->At(i) = UnitAttributeCell{ChildComponent<Text>(window, "AttrValue" + std::to_string(i)),
                                                         ChildComponent<Text>(window, "AttrName" + std::to_string(i))};
    tab->starUpButton = ChildComponent<NuvraEngine::UI::Button>(window, OnPage(UpL::kStarRoot, "StarUp"));
    tab->costText = ChildComponent<Text>(window, OnPage(UpL::kStarRoot, "Cost"));
    tab->materialArea = materials;
    tab->maxHint = Child(window, OnPage(UpL::kStarRoot, "MaxHint"));
    tab->skillPanel = Child(window, OnPage(UpL::kStarRoot, "SkillPanel"));
    tab->skillNameText = ChildComponent<Text>(window, OnPage(UpL::kStarRoot, "SkillName"));
    tab->skillText = ChildComponent<Text>(window, OnPage(UpL::kStarRoot, "SkillText"));
    // As with the attribute rows, a window without slot records skips this loop, and the star tab
    // is still made.
    for (int32_t i = 0; i < UnitUpgradeWindow::kMaterialSlots && window->materialSlotWidgets != nullptr; ++i)
    {
        const std::string n = std::to_string(i);
        // A lambda's template argument is awkward to name at the call, so the type is passed
        // through a typed null pointer: static_cast<Image*>(nullptr) makes the call return an
        // Image*. The pointer's value is never used.
        const auto component = [&slotChild](const std::string& name, auto* none) -> decltype(none) {
            NuvraEngine::GameObject* child = slotChild(name);
            return child != nullptr ? child->GetComponent<std::remove_pointer_t<decltype(none)>>() : nullptr;
        };
        // Taken by reference, so the assignments below write into the window's own record and not
        // into a copy.
        MaterialSlotWidgets& slot = window->materialSlotWidgets->At(i);
        slot.frameImage = component("SlotFrame" + n, static_cast<Image*>(nullptr));
        slot.iconImage = component("SlotIcon" + n, static_cast<Image*>(nullptr));
        slot.addMarker = component("SlotAdd" + n, static_cast<Image*>(nullptr));
        slot.selectedMarker = component("SlotChosen" + n, static_cast<Image*>(nullptr));
        slot.candidateObject = slotChild("SlotCandidate" + n);
        // The labels are children of the icon, so the path runs through it: for slot 0 it is
        // "SlotIcon0/SlotName0".
        slot.nameText = component("SlotIcon" + n + "/SlotName" + n, static_cast<Text*>(nullptr));
        slot.countText = component("SlotIcon" + n + "/SlotCount" + n, static_cast<Text*>(nullptr));
    }
    // The tab is handed to the window last, when its members have been filled in.
    window->tab2 = tab;
    return tab;
}

// A missing root leaves tab0 as it was and returns null. Other missing children leave a null
// member in a tab that is still set.
LevelUpTab* BindUnitUpgradeLevelTab(UnitUpgradeWindow* window)
{
    using NuvraEngine::UI::Text;
    NuvraEngine::GameObject* root = Child(window, UpL::kLevelRoot);
    if (root == nullptr)
        return nullptr;
    const auto on = [](const std::string& name) { return OnPage(UpL::kLevelRoot, name); };
    auto* tab = Runtime::New<LevelUpTab>();
    tab->root = root;
    tab->panelObject = Child(window, on("LevelPanel"));
    tab->statTexts = System::ArrayOf<Text*>::New(LevelUpTab::kStatCount);
    for (int32_t k = 0; k < LevelUpTab::kStatCount; ++k)
        tab->statTexts->At(k) = ChildComponent<Text>(window, on("LevelStat" + std::to_string(k)));
    tab->costAText = ChildComponent<Text>(window, on("LevelCostA"));
    tab->costBText = ChildComponent<Text>(window, on("LevelCostB"));
    tab->resourceAText = ChildComponent<Text>(window, on("LevelHeldA"));
    tab->resourceBText = ChildComponent<Text>(window, on("LevelHeldB"));
    tab->levelUpGroup = Child(window, on("LevelUpGroup"));
    // The order is part of the contract with the tab: place 0 is level up and place 1 is up to
    // max. The first lies inside LevelUpGroup and so needs the longer path.
    tab->buttons = System::ArrayOf<NuvraEngine::UI::Button*>::New(2);
    tab->buttons->At(0) = ChildComponent<NuvraEngine::UI::Button>(window, on("LevelUpGroup/LevelUp"));
    tab->buttons->At(1) = ChildComponent<NuvraEngine::UI::Button>(window, on("LevelMax"));
    // The ready marker is kept as an object and the max marker as its Image component, although
    // the layout makes both as the same kind of image row.
    tab->readyMarker = Child(window, on("LevelReady"));
    tab->maxMarker = ChildComponent<NuvraEngine::UI::Image>(window, on("LevelMaxMark"));
    tab->effectAnchor = Child(window, on("LevelEffect"));
    window->tab0 = tab;
    return tab;
}

// Works like the level tab's binding and sets tab1. The material slots are not bound here, because
// the star tab's binding fills those records for the whole window.
TitleUpTab* BindUnitUpgradeTitleTab(UnitUpgradeWindow* window)
{
    using NuvraEngine::UI::Text;
    NuvraEngine::GameObject* root = Child(window, UpL::kTitleRoot);
    if (root == nullptr)
        return nullptr;
    // Captures the window so that each text below needs no more than its name on the title page.
    const auto text = [window](const std::string& name) { return ChildComponent<Text>(window, OnPage(UpL::kTitleRoot, name)); };
    auto* tab = Runtime::New<TitleUpTab>();
    tab->root = root;
    tab->titleNameText = text("TitleName");
    tab->titleDescText = text("TitleDesc");
    tab->nextHeaderText = text("NextHeader");
    tab->nextNameText = text("NextName");
    tab->nextDescText = text("NextDesc");
    tab->costText = text("TitleCost");
    tab->resourceBText = text("TitleHeldB");
    tab->bonusTexts = System::ArrayOf<Text*>::New(TitleUpTab::kBonusLines);
    for (int32_t i = 0; i < TitleUpTab::kBonusLines; ++i)
        tab->bonusTexts->At(i) = text("TitleBonus" + std::to_string(i));
    tab->readyHint = Child(window, OnPage(UpL::kTitleRoot, "TitleReady"));
    tab->titleUpButton = ChildComponent<NuvraEngine::UI::Button>(window, OnPage(UpL::kTitleRoot, "TitleUp"));
    tab->previewButton = ChildComponent<NuvraEngine::UI::Button>(window, OnPage(UpL::kTitleRoot, "TitlePreview"));
    window->tab1 = tab;
    return tab;
}
