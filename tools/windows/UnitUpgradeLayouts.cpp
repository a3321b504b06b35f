#include "tools/windows/UnitUpgradeLayouts.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/entries/views/StarUpTab.h"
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

LayoutField UpgradeText(const char* field, const std::string& child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = UpL::kFontSize;
    row.colour = UpL::kLabelColour;
    return row;
}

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

NuvraEngine::GameObject* Child(UnitUpgradeWindow* window, const std::string& name)
{
    NuvraEngine::Transform* found = window->get_transform()->Find(System::String::NewUtf8(name.c_str()));
    return NuvraEngine::Object::op_Implicit(found) ? found->get_gameObject() : nullptr;
}

template <class T>
T* ChildComponent(UnitUpgradeWindow* window, const std::string& name)
{
    NuvraEngine::GameObject* child = Child(window, name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}
} // namespace

WindowLayout UnitUpgradeWindowLayout()
{
    const ColorRGBA32 white(255, 255, 255, 255);
    std::vector<LayoutField> fields = {
        UpgradeImage("NamePlate", UpL::kNameCentre, UpL::kNamePlateSize, UpL::kSlotPlateTint),
        UpgradeText("nameText", "Name", UpL::kNameCentre, UpL::kLabelSize),
        UpgradeText("levelText", "Level", UpL::kLevelCentre, UpL::kLabelSize),
        LayoutField{"resultOverlay", LayoutWidget::Node, "Result", {0.0f, 0.0f}, {16.0f, 16.0f}},
        UpgradeImage("CurrentStar", UpL::kCurrentStarCentre, UpL::kStarSize, UpL::kStarTint),
        UpgradeImage("NextStar", UpL::kNextStarCentre, UpL::kStarSize, UpL::kStarTint),
        UpgradeText(nullptr, "Cost", UpL::kCostCentre, UpL::kStatSize),
        StarUpButton(),
        LayoutField{nullptr, LayoutWidget::Node, "MaxHint", {260.0f, -150.0f}, {16.0f, 16.0f}},
        LayoutField{nullptr, LayoutWidget::Node, "SkillPanel", {0.0f, 0.0f}, {16.0f, 16.0f}},
        UpgradeText(nullptr, "SkillName", {0.0f, 40.0f}, UpL::kStatSize),
        UpgradeText(nullptr, "SkillText", {0.0f, 0.0f}, UpL::kStatSize),
        LayoutField{nullptr, LayoutWidget::Node, "Materials", {0.0f, 0.0f}, {16.0f, 16.0f}},
    };
    for (int32_t k = 0; k < StarUpTab::kStatCount; ++k)
    {
        const float y = UpL::kStatY0 - static_cast<float>(k) * UpL::kStatStep;
        fields.push_back(UpgradeText(nullptr, "CurrentStat" + std::to_string(k), {UpL::kCurrentStatX, y}, UpL::kStatSize));
        fields.push_back(UpgradeText(nullptr, "NextStat" + std::to_string(k), {UpL::kNextStatX, y}, UpL::kStatSize));
    }
    for (int32_t i = 0; i < UnitUpgradeWindow::kAttributeRows; ++i)
    {
        const float y = UpL::kStatY0 - static_cast<float>(i) * UpL::kStatStep;
        fields.push_back(UpgradeText(nullptr, "AttrName" + std::to_string(i), {UpL::kAttrNameX, y}, UpL::kAttrSize));
        fields.push_back(UpgradeText(nullptr, "AttrValue" + std::to_string(i), {UpL::kAttrValueX, y}, UpL::kAttrSize));
    }
    // The slots lie in the material area: hiding it hides them.
    for (int32_t i = 0; i < UnitUpgradeWindow::kMaterialSlots; ++i)
    {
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
        const auto onIcon = [&icon](LayoutField row) {
            row.parent = icon;
            row.fontSize = UpL::kSlotFontSize;
            row.centre.y -= UpL::kSlotY;
            row.centre.x = 0.0f;
            return row;
        };
        fields.push_back(onIcon(UpgradeText(nullptr, "SlotName" + n, {x, UpL::kSlotNameY}, UpL::kSlotTextSize)));
        fields.push_back(onIcon(UpgradeText(nullptr, "SlotCount" + n, {x, UpL::kSlotCountY}, UpL::kSlotTextSize)));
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
    pager.lineHeight = UpL::kPagerSize.y;
    pager.poolSize = UnitUpgradeWindow::kModelSlots;
    pager.lineItem = Runtime::ClassOf<UnitUpgradePagerItem>();
    fields.push_back(pager);
    WindowLayout layout{UpL::kWindowName, Runtime::ClassOf<UnitUpgradeWindow>(), fields};
    // The star tab is stored with the prefab, made over the window's children.
    layout.values = [](System::Object* window) {
        if (auto* upgrade = dynamic_cast<UnitUpgradeWindow*>(window))
            BindUnitUpgradeStarTab(upgrade);
    };
    return layout;
}

std::vector<std::pair<uint32_t, std::u16string>> UnitUpgradeTextRows()
{
    // The attribute rows' names (kinds 9, 6, 7, 8, 10 and 11).
    return {{20049, u"Might"},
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

StarUpTab* BindUnitUpgradeStarTab(UnitUpgradeWindow* window)
{
    using NuvraEngine::UI::Image;
    using NuvraEngine::UI::Text;
    NuvraEngine::GameObject* materials = Child(window, "Materials");
    if (materials == nullptr)
        return nullptr;
    const auto slotChild = [materials](const std::string& name) -> NuvraEngine::GameObject* {
        NuvraEngine::Transform* found = materials->get_transform()->Find(System::String::NewUtf8(name.c_str()));
        return NuvraEngine::Object::op_Implicit(found) ? found->get_gameObject() : nullptr;
    };
    auto* tab = Runtime::New<StarUpTab>();
    tab->currentStarImage = ChildComponent<Image>(window, "CurrentStar");
    tab->nextStarImage = ChildComponent<Image>(window, "NextStar");
    tab->currentStatTexts = System::ArrayOf<Text*>::New(StarUpTab::kStatCount);
    tab->nextStatTexts = System::ArrayOf<Text*>::New(StarUpTab::kStatCount);
    for (int32_t k = 0; k < StarUpTab::kStatCount; ++k)
    {
        tab->currentStatTexts->At(k) = ChildComponent<Text>(window, "CurrentStat" + std::to_string(k));
        tab->nextStatTexts->At(k) = ChildComponent<Text>(window, "NextStat" + std::to_string(k));
    }
    for (int32_t i = 0; i < UnitUpgradeWindow::kAttributeRows && window->attributeRows != nullptr; ++i)
        window->attributeRows->At(i) = UnitAttributeCell{ChildComponent<Text>(window, "AttrValue" + std::to_string(i)),
                                                         ChildComponent<Text>(window, "AttrName" + std::to_string(i))};
    tab->starUpButton = ChildComponent<NuvraEngine::UI::Button>(window, "StarUp");
    tab->costText = ChildComponent<Text>(window, "Cost");
    tab->materialArea = materials;
    tab->maxHint = Child(window, "MaxHint");
    tab->skillPanel = Child(window, "SkillPanel");
    tab->skillNameText = ChildComponent<Text>(window, "SkillName");
    tab->skillText = ChildComponent<Text>(window, "SkillText");
    for (int32_t i = 0; i < UnitUpgradeWindow::kMaterialSlots && window->materialSlotWidgets != nullptr; ++i)
    {
        const std::string n = std::to_string(i);
        const auto component = [&slotChild](const std::string& name, auto* none) -> decltype(none) {
            NuvraEngine::GameObject* child = slotChild(name);
            return child != nullptr ? child->GetComponent<std::remove_pointer_t<decltype(none)>>() : nullptr;
        };
        MaterialSlotWidgets& slot = window->materialSlotWidgets->At(i);
        slot.frameImage = component("SlotFrame" + n, static_cast<Image*>(nullptr));
        slot.iconImage = component("SlotIcon" + n, static_cast<Image*>(nullptr));
        slot.addMarker = component("SlotAdd" + n, static_cast<Image*>(nullptr));
        slot.selectedMarker = component("SlotChosen" + n, static_cast<Image*>(nullptr));
        slot.candidateObject = slotChild("SlotCandidate" + n);
        slot.nameText = component("SlotIcon" + n + "/SlotName" + n, static_cast<Text*>(nullptr));
        slot.countText = component("SlotIcon" + n + "/SlotCount" + n, static_cast<Text*>(nullptr));
    }
    window->tab2 = tab;
    return tab;
}
