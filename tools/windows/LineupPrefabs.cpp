/*
 * Builds the lineup window's prefab and packs it into a bundle. The work falls into two stages
 * joined by node indices: AddPanel and AddSkillList first add nodes through Builder and note their
 * indices in PanelNodes, and the window's component callback later has PanelOf turn those indices
 * into the widgets of a SlotUpgradePanel. Nodes and indices therefore have to come from the same
 * prefab, and nodes may only be appended once an index has been taken.
 */
#include "tools/windows/LineupPrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIComponentClasses.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotUpgradePanel.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/PrefabParts.h"

#include <string>

namespace
{
// Named inside: the writer's sources are compiled together.
namespace lineup_prefab
{
using Layout = LineupPrefabLayout;
namespace UI = NuvraEngine::UI;
using NuvraEngine::Vector2;

// Adds nodes straight to the prefab it is made over and returns each new node's index, which
// serves as the parent of later nodes.
struct Builder : prefabparts::NodeTable
{
    // The box is 12 units higher than the font size: size 28 gives a height of 40.
    int Text(const std::string& name, int parent, Vector2 centre, float width, int32_t size)
    {
        return Add(name, parent, centre, {width, size + 12.0f}, {prefabparts::Caption(size)});
    }
    // Returns the index of the button, not of its label, since the callers look up the button
    // component there.
    int Button(const std::string& name, int parent, Vector2 centre)
    {
        const int button = Add(name, parent, centre, Layout::kButtonSize, prefabparts::PlateButton<UI::Button>(Layout::kButton));
        Text("Label", button, {0.0f, 0.0f}, Layout::kButtonSize.x - 10.0f, 18);
        return button;
    }
};

// The nodes the panel's widgets are on.
struct PanelNodes
{
    // Indices into the prefab's nodes. The default 0 is the root's own index, so a field left
    // unset would point at the root rather than fail.
    int slots[Layout::kSlots] = {};
    int highlights[Layout::kSlots] = {};
    int stars[Layout::kStars] = {};
    int pick = 0, upgrade = 0, third = 0, name = 0, infoA = 0, infoB = 0, requirement = 0, requirementText = 0, level = 0;
    int skillList = 0;
};

// The skill list: a page of kSkillLines lines stacked from its top, cloned from its "SkillLine"
// template (the six widgets a skill line finds by name, from the left).
int AddSkillList(Builder& b, int panel)
{
    // The height is 2 * (22 + 2) = 48 units, enough for two lines and the gap between them (46).
    // Around y = -142 that is -118 to -166, between the stars, which end at -110, and the buttons,
    // which begin at -176.
    const int list = b.Add("SkillList", panel, Layout::kSkillListCentre,
                           {Layout::kSkillLineWidth, Layout::kSkillLines * (Layout::kSkillLineHeight + 2.0f)},
                           {UIComponent<UI::VerticalLayoutGroup>([](UI::VerticalLayoutGroup& rows, const UIPrefabParts&) {
                               rows.set_childAlignment(1);
                               rows.set_spacing(2.0f);
                               // With expansion off the lines keep the size their LayoutElement
                               // asks for instead of being spread over the list.
                               rows.set_expandChildWidth(false);
                               rows.set_expandChildHeight(false);
                           })});
    const Vector2 lineSize{Layout::kSkillLineWidth, Layout::kSkillLineHeight};
    // The size is captured by copy because the callback runs after this function has returned. The
    // SlotSkillItem callback is empty: the item finds its widgets by name, which is why the nodes
    // below take their names from its constants.
    const int line = b.Add("SkillLine", list, {0.0f, 0.0f}, lineSize,
                           {prefabparts::Plate(Layout::kSkillLine), UIComponent<UI::LayoutElement>([lineSize](UI::LayoutElement& cell, const UIPrefabParts&) {
                                cell.set_preferredWidth(lineSize.x);
                                cell.set_preferredHeight(lineSize.y);
                            }),
                            UIComponent<SlotSkillItem>([](SlotSkillItem&, const UIPrefabParts&) {})});
    // The line's left edge, -250; the offsets below count from it. Condition covers -80 to 80,
    // Value 80 to 170 and Unit 170 to 250, so the three meet without overlapping and end at the
    // right edge.
    const float left = -Layout::kSkillLineWidth * 0.5f;
    b.Add(SlotSkillItem::kNameLabelName, line, {left + 4.0f, 0.0f}, {8.0f, Layout::kSkillLineHeight}, {prefabparts::Plate(Layout::kSkillLine)});
    b.Text(SlotSkillItem::kSkillNameName, line, {left + 80.0f, 0.0f}, 140.0f, 16);
    b.Add(SlotSkillItem::kActiveMarkerName, line, {left + 160.0f, 0.0f}, {10.0f, 10.0f}, {prefabparts::Plate(Layout::kStar)});
    b.Text(SlotSkillItem::kConditionName, line, {left + 250.0f, 0.0f}, 160.0f, 14);
    b.Text(SlotSkillItem::kValueName, line, {left + 375.0f, 0.0f}, 90.0f, 14);
    b.Text(SlotSkillItem::kUnitNameName, line, {left + 460.0f, 0.0f}, 80.0f, 14);
    // Attached only now because the callback needs the template's index, which did not exist when
    // the list node was added. The list is reached by index, as adding nodes may have moved the
    // vector's storage.
    b.prefab.nodes[static_cast<size_t>(list)].components.push_back(
        UIComponent<LoopScrollList>([line](LoopScrollList& scroll, const UIPrefabParts& parts) {
            scroll.Configure(parts.Node(static_cast<size_t>(line)), Layout::kSkillLines);
        }));
    return list;
}

PanelNodes AddPanel(Builder& b, int root)
{
    PanelNodes n;
    const int panel = b.Add("UpgradePanel", root, {0.0f, 0.0f}, Layout::kPanelSize, {prefabparts::Plate(Layout::kPanel)});
    for (int32_t i = 0; i < Layout::kSlots; ++i)
    {
        // Slots go downwards: the first is at y = 185, the sixth at 185 - 5 * 70 = -165. Names
        // count from 1, the arrays from 0.
        const Vector2 centre{Layout::kFirstSlot.x, Layout::kFirstSlot.y - Layout::kSlotStep * i};
        n.slots[i] = b.Add("Slot" + std::to_string(i + 1), panel, centre, Layout::kSlotSize,
                           prefabparts::PlateButton<UI::Button>(Layout::kSlotPlate));
        // The offset puts the strip flush with the slot's left edge: (14 - 180) / 2 = -83, so it
        // covers -90 to -76 of a slot that begins at -90.
        n.highlights[i] = b.Add("Highlight", n.slots[i], {(Layout::kHighlightWidth - Layout::kSlotSize.x) * 0.5f, 0.0f},
                                {Layout::kHighlightWidth, Layout::kSlotSize.y}, {prefabparts::Plate(Layout::kHighlight)});
    }
    n.name = b.Text("SlotName", panel, {Layout::kTextX, 200.0f}, 500.0f, 28);
    n.infoA = b.Text("InfoA", panel, {Layout::kTextX, 150.0f}, 500.0f, 20);
    n.infoB = b.Text("InfoB", panel, {Layout::kTextX, 110.0f}, 500.0f, 20);
    n.requirement = b.Add("Requirement", panel, Layout::kRequirementCentre, Layout::kRequirementSize,
                          {prefabparts::Plate(Layout::kRequirement)});
    n.requirementText = b.Text("RequirementText", n.requirement, {0.0f, 0.0f}, Layout::kRequirementSize.x - 20.0f, 20);
    n.level = b.Text("LevelText", panel, {Layout::kTextX, -30.0f}, 500.0f, 22);
    for (int32_t i = 0; i < Layout::kStars; ++i)
        n.stars[i] = b.Add("Star" + std::to_string(i + 1), panel, {Layout::kFirstStar.x + Layout::kStarStep * i, Layout::kFirstStar.y},
                           {Layout::kStarSize, Layout::kStarSize}, {prefabparts::Plate(Layout::kStar)});
    // The buttons are 180 apart and 150 wide, which leaves gaps of 30.
    n.pick = b.Button("PickButton", panel, {-60.0f, Layout::kButtonRow});
    n.upgrade = b.Button("UpgradeButton", panel, {120.0f, Layout::kButtonRow});
    n.third = b.Button("ThirdButton", panel, {300.0f, Layout::kButtonRow});
    n.skillList = AddSkillList(b, panel);
    return n;
}

// The panel over the widgets of the nodes, its slot highlights disabled.
SlotUpgradePanel* PanelOf(const PanelNodes& n, const UIPrefabParts& parts)
{
    // The panel is a plain object, not a component on a node, so it is created here and the caller
    // stores it in the window.
    auto* panel = Runtime::New<SlotUpgradePanel>();
    auto node = [&parts](int index) { return parts.Node(static_cast<size_t>(index)); };
    panel->slotViews = System::ArrayOf<SlotUpgradeView*>::New(Layout::kSlots);
    for (int32_t i = 0; i < Layout::kSlots; ++i)
    {
        auto* view = Runtime::New<SlotUpgradeView>();
        UI::Image* highlight = parts.Get<UI::Image>(static_cast<size_t>(n.highlights[i]));
        // Only the image component is switched off; the highlight's node stays as it is.
        highlight->set_enabled(false);
        view->highlight = highlight;
        panel->slotViews->At(i) = view;
        // Unlike slotViews and stars, slotObjects is not allocated here: a new panel must already
        // bring that array with room for kSlots entries.
        panel->slotObjects->At(i) = node(n.slots[i]);
    }
    panel->pickButton = parts.Get<UI::Button>(static_cast<size_t>(n.pick));
    panel->upgradeButton = parts.Get<UI::Button>(static_cast<size_t>(n.upgrade));
    panel->thirdButton = parts.Get<UI::Button>(static_cast<size_t>(n.third));
    panel->slotNameText = parts.Get<UI::Text>(static_cast<size_t>(n.name));
    panel->firstInfoText = parts.Get<UI::Text>(static_cast<size_t>(n.infoA));
    panel->secondInfoText = parts.Get<UI::Text>(static_cast<size_t>(n.infoB));
    panel->requirementArea = node(n.requirement);
    panel->requirementText = parts.Get<UI::Text>(static_cast<size_t>(n.requirementText));
    panel->levelText = parts.Get<UI::Text>(static_cast<size_t>(n.level));
    panel->stars = System::ArrayOf<NuvraEngine::GameObject*>::New(Layout::kStars);
    for (int32_t i = 0; i < Layout::kStars; ++i)
        panel->stars->At(i) = node(n.stars[i]);
    panel->skillScrollList = parts.Get<LoopScrollList>(static_cast<size_t>(n.skillList));
    return panel;
}
} // namespace lineup_prefab
} // namespace

void RegisterLineupPrefabClasses()
{
    RegisterGameUIComponentClasses();
    RegisterLoopScrollListClasses();
    RegisterLineupClasses();
    RegisterFormationWindowClasses();
}

UIPrefabSpec LineupWindowPrefab()
{
    namespace parts = lineup_prefab;
    UIPrefabSpec prefab;
    prefab.name = LineupPrefabLayout::kWindowName;
    parts::Builder b{prefab};
    // The root has to be the first node: it has no parent, and the other nodes hang below it.
    const int root = b.AddRect(prefab.name, -1, UIStretch());
    // Inset by 30 units on each side of the screen, and added before the upgrade panel so that it
    // lies beneath it.
    b.AddRect("Panel", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {prefabparts::Plate(LineupPrefabLayout::kBack)});
    const parts::PanelNodes nodes = parts::AddPanel(b, root);
    // The window component comes last because it needs the finished indices; they are captured by
    // copy, as the local struct is gone when the callback runs.
    prefab.nodes[static_cast<size_t>(root)].components.push_back(
        UIComponent<FormationWindow>([nodes](FormationWindow& window, const UIPrefabParts& parts) {
            // The parameter hides the namespace alias of the same name, but a name before "::" is
            // looked up among namespaces and types only, so "parts::PanelOf" still finds the
            // function.
            window.upgradePanel = parts::PanelOf(nodes, parts);
        }));
    return prefab;
}

std::vector<uint8_t> BuildLineupPrefabBundle(const std::string& bundleName, std::string& error)
{
    UISpriteSet sprites;
    return BuildUIPrefabBundle(bundleName, sprites, {LineupWindowPrefab()}, error);
}
