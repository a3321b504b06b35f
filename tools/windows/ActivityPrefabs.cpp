#include "tools/windows/ActivityPrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/activities/views/ActivityOptionView.h"
#include "game/features/activities/views/ActivityRowView.h"
#include "game/features/activities/views/ActivityTabView.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/Window88Mgr.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/PrefabParts.h"

#include <functional>
#include <string>

namespace
{
using Hub = ActivityPrefabLayout;
namespace UI = NuvraEngine::UI;

// Adds a node at a centre and size from its parent's centre; answers it.
int HubNode(UIPrefabSpec& prefab, const std::string& name, int parent, NuvraEngine::Vector2 centre,
            NuvraEngine::Vector2 size, std::vector<UIComponentSpec> components = {})
{
    return prefabparts::NodeTable{prefab}.Add(name, parent, centre, size, std::move(components));
}

// A recycling list `name` under `parent` over `size`: rows of `rowHeight` stacked `spacing` apart
// from its top, cloned from its row template (a plate with the components and children `addRow`
// gives it); answers the list's node and, through `rowNode`, the template's.
int AddHubList(UIPrefabSpec& prefab, const std::string& name, int parent, NuvraEngine::Vector2 size, float rowHeight,
               float spacing, int32_t poolRows, const uint8_t (&plate)[3],
               const std::function<void(UIPrefabSpec&, int row, NuvraEngine::Vector2 rowSize)>& addRow)
{
    const int list = HubNode(prefab, name, parent, {0.0f, 0.0f}, size,
                             {UIComponent<UI::VerticalLayoutGroup>([spacing](UI::VerticalLayoutGroup& rows, const UIPrefabParts&) {
                                 rows.set_childAlignment(1);
                                 rows.set_spacing(spacing);
                                 rows.set_expandChildWidth(false);
                                 rows.set_expandChildHeight(false);
                             })});
    const NuvraEngine::Vector2 rowSize{size.x - 20.0f, rowHeight};
    const int row = HubNode(prefab, "Row", list, {0.0f, 0.0f}, rowSize,
                            {prefabparts::Plate(plate, true), UIComponent<UI::LayoutElement>([rowSize](UI::LayoutElement& cell, const UIPrefabParts&) {
                                 cell.set_preferredWidth(rowSize.x);
                                 cell.set_preferredHeight(rowSize.y);
                             })});
    addRow(prefab, row, rowSize);
    prefab.nodes[static_cast<size_t>(list)].components.push_back(
        UIComponent<LoopScrollList>([row, poolRows](LoopScrollList& scroll, const UIPrefabParts& parts) {
            scroll.Configure(parts.Node(static_cast<size_t>(row)), poolRows);
        }));
    return list;
}

// A row button's own plate is its target graphic (tinted white or grey by the fills): the button
// and its dark label over it.
void AddHubRowButton(UIPrefabSpec& prefab, int row, NuvraEngine::Vector2 rowSize, int32_t fontSize)
{
    prefab.nodes[static_cast<size_t>(row)].components.push_back(
        UIComponent<UI::Button>([](UI::Button& button, const UIPrefabParts&) { prefabparts::TargetOwnImage(button); }));
    HubNode(prefab, "Label", row, {0.0f, 0.0f}, {rowSize.x - 20.0f, rowSize.y}, {prefabparts::Caption(fontSize, Hub::kPanel)});
}

// A tab row: a row button whose plate draws the tab sprite (the tab view tints it).
void AddHubTabRow(UIPrefabSpec& prefab, int row, NuvraEngine::Vector2 rowSize, int32_t fontSize)
{
    prefabparts::OnSpriteWhenShipped(prefab.nodes[static_cast<size_t>(row)].components[0], Hub::kTabSprite);
    AddHubRowButton(prefab, row, rowSize, fontSize);
    prefab.nodes[static_cast<size_t>(row)].components.push_back(UIComponent<ActivityTabView>());
}

// A reward row's parts as ActivityRowView gathers them: four slots from the left (each with its
// grade strip, icon, count, hidden kind mark and label), the title (text A) with texts B and C
// under it, the collect button with its marker and the state text over it, the reached strip
// along the right edge, the collected mark and the hidden mode-3 object.
void AddHubRewardRow(UIPrefabSpec& prefab, int row, NuvraEngine::Vector2 rowSize)
{
    const float left = -rowSize.x * 0.5f;
    std::vector<int> hidden;
    for (int32_t k = 0; k < ActivityRowView::kSlotCount; ++k)
    {
        const float x = left + Hub::kRowSlotStep * k + Hub::kRowSlotSize * 0.5f + 10.0f;
        const int slot = HubNode(prefab, "Slot" + std::to_string(k + 1), row, {x, 0.0f}, {Hub::kRowSlotSize, Hub::kRowSlotSize},
                                 prefabparts::PlateButton<UI::Button>(Hub::kSlotPlate));
        HubNode(prefab, "Frame", slot, {0.0f, -Hub::kRowSlotSize * 0.5f + 3.0f}, {Hub::kRowSlotSize, 6.0f}, {prefabparts::Plate(Hub::kGradeStrip)});
        HubNode(prefab, "Icon", slot, {0.0f, 3.0f}, {32.0f, 32.0f}, {prefabparts::Plate(Hub::kSlotIcon)});
        HubNode(prefab, "Count", slot, {8.0f, -12.0f}, {30.0f, 16.0f}, {prefabparts::Caption(12)});
        hidden.push_back(HubNode(prefab, "Mark", slot, {16.0f, 16.0f}, {10.0f, 10.0f}, {prefabparts::Plate(Hub::kImage)}));
        HubNode(prefab, "Label", slot, {0.0f, -28.0f}, {Hub::kRowSlotSize, 12.0f}, {prefabparts::Caption(10)});
    }
    HubNode(prefab, "TextA", row, {50.0f, 16.0f}, {110.0f, 20.0f}, {prefabparts::Caption(14)});
    HubNode(prefab, "TextB", row, {50.0f, -4.0f}, {110.0f, 16.0f}, {prefabparts::Caption(11)});
    HubNode(prefab, "TextC", row, {50.0f, -20.0f}, {110.0f, 16.0f}, {prefabparts::Caption(11)});
    const int collect = HubNode(prefab, "Collect", row, {Hub::kCollectCentre.x, Hub::kCollectCentre.y}, {56.0f, 30.0f},
                                prefabparts::PlateButton<UI::Button>(Hub::kButton));
    HubNode(prefab, "CollectMark", collect, {24.0f, 11.0f}, {8.0f, 8.0f}, {prefabparts::Plate(Hub::kCollected)});
    HubNode(prefab, "State", row, {Hub::kCollectCentre.x, Hub::kCollectCentre.y}, {56.0f, 20.0f}, {prefabparts::Caption(11)});
    HubNode(prefab, "Reached", row, {rowSize.x * 0.5f - 3.0f, 0.0f}, {6.0f, rowSize.y}, {prefabparts::Plate(Hub::kReached)});
    HubNode(prefab, "Collected", row, {Hub::kCollectCentre.x, Hub::kCollectCentre.y + 22.0f}, {12.0f, 8.0f},
            {prefabparts::Plate(Hub::kCollected)});
    hidden.push_back(HubNode(prefab, "Mode3", row, {0.0f, 0.0f}, {10.0f, 10.0f}));
    auto& components = prefab.nodes[static_cast<size_t>(row)].components;
    components.push_back(UIComponent<ActivityRowView>([hidden](ActivityRowView&, const UIPrefabParts& parts) {
        for (int node : hidden)
            parts.Node(static_cast<size_t>(node))->SetActive(false);
    }));
}

// One list area: its plate (none unless `plated`), the recycling list over it with its row
// template and the detail below the list (hidden, out of the rows' layout); answers the detail's
// node.
int AddHubArea(UIPrefabSpec& prefab, const std::string& name, int parent, NuvraEngine::Vector2 centre,
               NuvraEngine::Vector2 size, const std::function<void(UIPrefabSpec&, int, NuvraEngine::Vector2)>& addRow,
               bool plated = true, float rowHeight = Hub::kRowHeight)
{
    std::vector<UIComponentSpec> plate;
    if (plated)
        plate.push_back(prefabparts::Plate(Hub::kArea));
    const int area = HubNode(prefab, name, parent, centre, size, std::move(plate));
    const int list = AddHubList(prefab, ActivityWindow::kListChildName, area, size, rowHeight, Hub::kRowSpacing,
                                Hub::kPoolRows, Hub::kRow, addRow);
    return HubNode(prefab, ActivityWindow::kDetailPath, list, {0.0f, 0.0f}, {10.0f, 10.0f});
}

// A reward row of the paged window, for the rows' display modes (which place each slot's icon from
// the row's left edge and the texts from its centre): four slots over the row, each a button with
// its icon, grade strip, count, kind mark and label (the last four anchored under the icon's
// place), texts A to C left-aligned from the row's middle, the collect button with its marker and
// the state text at the right, the reached strip along the right edge, the collected mark and
// the mode-3 object (a divider between the slots and the texts).
void AddPageRewardRow(UIPrefabSpec& prefab, int row, NuvraEngine::Vector2 rowSize)
{
    using Pages = PageLayoutPrefabLayout;
    prefabparts::NodeTable table{prefab};
    std::vector<int> hidden;
    const float right = rowSize.x * 0.5f;
    for (int32_t k = 0; k < ActivityRowView::kSlotCount; ++k)
    {
        // The slot spans the row; its parts are its own children (as the slot view finds them),
        // each anchored at its icon's place from the row's left edge.
        const int slot = table.AddRect("Slot" + std::to_string(k + 1), row, UIStretch(), {UIComponent<UI::Button>()});
        const float iconX = Pages::kRowIconX0 + Pages::kRowIconStep * k;
        const auto under = [&](const char* name, NuvraEngine::Vector2 position, NuvraEngine::Vector2 size,
                               std::vector<UIComponentSpec> parts, float anchorX) {
            UIRectSpec rect;
            rect.anchorMin = {anchorX, 0.5f};
            rect.anchorMax = {anchorX, 0.5f};
            rect.anchoredPosition = position;
            rect.sizeDelta = size;
            return table.AddRect(name, slot, rect, std::move(parts));
        };
        const float at = iconX / rowSize.x;
        under("Icon", {iconX, -4.0f}, {Pages::kRowIconSize, Pages::kRowIconSize}, {prefabparts::Plate(Hub::kSlotIcon)}, 0.0f);
        under("Frame", {0.0f, -32.0f}, {Pages::kRowIconSize, 6.0f}, {prefabparts::Plate(Hub::kGradeStrip)}, at);
        under("Count", {-1.6f, -21.0f}, {50.0f, 20.0f}, {prefabparts::Caption(16, Hub::kPanel)}, at);
        hidden.push_back(under("Mark", {22.0f, 24.0f}, {25.0f, 25.0f}, {prefabparts::Plate(Hub::kImage)}, at));
        under("Label", {0.0f, -22.0f}, {60.0f, 13.0f}, {prefabparts::Caption(10)}, at);
    }
    const struct
    {
        const char* name;
        NuvraEngine::Vector2 centre, size;
        int32_t fontSize;
    } texts[] = {{"TextA", {214.0f, 17.0f}, {460.0f, 24.0f}, 20},
                 {"TextB", {84.0f, -18.0f}, {200.0f, 18.0f}, 16},
                 {"TextC", {84.0f, -33.0f}, {200.0f, 14.0f}, 12}};
    for (const auto& text : texts)
    {
        UIComponentSpec caption = prefabparts::Caption(text.fontSize);
        caption.setup = [setup = caption.setup](System::Object* made, const UIPrefabParts& parts) {
            setup(made, parts);
            if (auto* label = dynamic_cast<UI::Text*>(made))
                label->set_alignment(0);
        };
        HubNode(prefab, text.name, row, text.centre, text.size, {caption});
    }
    const NuvraEngine::Vector2 collectCentre{right - 80.0f, 0.0f};
    // A dark button: the state text over it is tinted light (green while the tier is not reached).
    const int collect =
        HubNode(prefab, "Collect", row, collectCentre, {110.0f, 40.0f}, prefabparts::PlateButton<UI::Button>(Hub::kPanel));
    HubNode(prefab, "CollectMark", collect, {48.0f, 14.0f}, {10.0f, 10.0f}, {prefabparts::Plate(Hub::kCollected)});
    HubNode(prefab, "State", row, collectCentre, {110.0f, 24.0f}, {prefabparts::Caption(16)});
    HubNode(prefab, "Reached", row, {right - 3.0f, 0.0f}, {6.0f, rowSize.y}, {prefabparts::Plate(Hub::kReached)});
    HubNode(prefab, "Collected", row, {collectCentre.x, collectCentre.y + 26.0f}, {16.0f, 8.0f},
            {prefabparts::Plate(Hub::kCollected)});
    hidden.push_back(HubNode(prefab, "Mode3", row, {-24.0f, 0.0f}, {2.0f, rowSize.y - 12.0f}, {prefabparts::Plate(Hub::kArea)}));
    auto& components = prefab.nodes[static_cast<size_t>(row)].components;
    components.push_back(UIComponent<ActivityRowView>([hidden](ActivityRowView&, const UIPrefabParts& parts) {
        for (int node : hidden)
            parts.Node(static_cast<size_t>(node))->SetActive(false);
    }));
}
} // namespace

void RegisterActivityPrefabClasses()
{
    RegisterWindow88Classes();
    RegisterActivityWindowClasses();
}

UIPrefabSpec ActivityWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = Hub::kWindowName;
    prefab.nodes.push_back(UINodeSpec{prefab.name, -1, UIStretch(), {}});
    const int root = 0;
    prefab.nodes.push_back(UINodeSpec{"Panel", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {prefabparts::Plate(Hub::kPanel)}});
    const int details[] = {
        AddHubArea(prefab, ActivityWindow::kRewardAreaName, root, Hub::kRewardArea, Hub::kRewardSize, &AddHubRewardRow),
        AddHubArea(prefab, ActivityWindow::kOptionAreaName, root, Hub::kOptionArea, Hub::kOptionSize,
                   [](UIPrefabSpec& spec, int row, NuvraEngine::Vector2 rowSize) {
                       AddHubRowButton(spec, row, rowSize, 18);
                       spec.nodes[static_cast<size_t>(row)].components.push_back(UIComponent<ActivityOptionView>());
                   })};
    const int tabArea = HubNode(prefab, "TabArea", root, Hub::kTabArea, Hub::kTabSize, {prefabparts::Plate(Hub::kArea)});
    AddHubList(prefab, ActivityWindow::kTabListName, tabArea, Hub::kTabSize, Hub::kTabRowHeight, Hub::kTabRowSpacing,
               ActivityWindow::kVisibleTabs, Hub::kRow, [](UIPrefabSpec& spec, int row, NuvraEngine::Vector2 rowSize) {
                   AddHubTabRow(spec, row, rowSize, 10);
               });
    for (int32_t i = 0; i < Hub::kTexts; ++i)
        HubNode(prefab, "Text" + std::to_string(i + 1), root, {250.0f, 230.0f - 40.0f * i}, {300.0f, 32.0f},
                {prefabparts::Caption(i == 0 ? 26 : 18)});
    for (int32_t i = 0; i < Hub::kImages; ++i)
        HubNode(prefab, "Image" + std::to_string(i + 1), root,
                {Hub::kImageCentre.x + Hub::kSlotStep * i, Hub::kImageCentre.y}, {60.0f, 40.0f}, {prefabparts::Plate(Hub::kImage)});
    for (int32_t i = 0; i < Hub::kSlots; ++i)
    {
        const int slot = HubNode(prefab, "Slot" + std::to_string(i + 1), root,
                                 {Hub::kSlotCentre.x + Hub::kSlotStep * i, Hub::kSlotCentre.y}, {Hub::kSlotSize, Hub::kSlotSize},
                                 prefabparts::PlateButton<UI::Button>(Hub::kSlotPlate));
        HubNode(prefab, "Frame", slot, {0.0f, -Hub::kSlotSize * 0.5f + 4.0f}, {Hub::kSlotSize, 8.0f}, {prefabparts::Plate(Hub::kGradeStrip)});
        HubNode(prefab, "Icon", slot, {0.0f, 4.0f}, {60.0f, 60.0f}, {prefabparts::Plate(Hub::kSlotIcon)});
        HubNode(prefab, "Count", slot, {18.0f, -26.0f}, {44.0f, 24.0f}, {prefabparts::Caption(16)});
        HubNode(prefab, "Mark", slot, {30.0f, 30.0f}, {20.0f, 20.0f}, {prefabparts::Plate(Hub::kImage)});
    }
    for (int32_t i = 0; i < Hub::kButtons; ++i)
    {
        const int button = HubNode(prefab, "Button" + std::to_string(i + 1), root,
                                   {Hub::kButtonCentre.x + 150.0f * i, Hub::kButtonCentre.y}, {130.0f, 44.0f}, prefabparts::PlateButton<UI::Button>(Hub::kButton));
        HubNode(prefab, "Label", button, {0.0f, 0.0f}, {120.0f, 36.0f}, {prefabparts::Caption(18)});
    }
    HubNode(prefab, "Model1", root, Hub::kModelCentre, Hub::kModelSize);
    HubNode(prefab, ActivityWindow::kMarkerName, root, {-400.0f, 250.0f}, {16.0f, 16.0f});
    prefab.nodes.push_back(UINodeSpec{ActivityWindow::kBusyName, root, UIStretch(), {prefabparts::Plate(Hub::kBusy)}});
    const int busy = static_cast<int>(prefab.nodes.size()) - 1;
    prefab.nodes[static_cast<size_t>(root)].components.push_back(
        UIComponent<ActivityWindow>([busy, details](ActivityWindow&, const UIPrefabParts& parts) {
            parts.Node(static_cast<size_t>(busy))->SetActive(false);
            for (int detail : details)
                parts.Node(static_cast<size_t>(detail))->SetActive(false);
        }));
    return prefab;
}

UIPrefabSpec PageLayoutWindowPrefab()
{
    using Pages = PageLayoutPrefabLayout;
    UIPrefabSpec prefab;
    prefab.name = Hub::kWindowName;
    prefab.nodes.push_back(UINodeSpec{prefab.name, -1, UIStretch(), {}});
    const int root = 0;
    prefab.nodes.push_back(UINodeSpec{"Panel", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {prefabparts::Plate(Hub::kPanel)}});
    HubNode(prefab, ActivityWindow::kTitleName, root, Pages::kTitleCentre, Pages::kTitleSize, {prefabparts::Caption(26)});
    const int tabArea = HubNode(prefab, "TabArea", root, Pages::kTabListCentre, Pages::kTabListSize, {prefabparts::Plate(Hub::kArea)});
    AddHubList(prefab, ActivityWindow::kTabListName, tabArea, Pages::kTabListSize, Pages::kPageTabHeight, Pages::kPageTabSpacing,
               ActivityWindow::kVisibleTabs, Hub::kRow, [](UIPrefabSpec& spec, int row, NuvraEngine::Vector2 rowSize) {
                   AddHubTabRow(spec, row, rowSize, 20);
               });
    HubNode(prefab, ActivityWindow::kContentRootName, root, Pages::kContentCentre, Pages::kContentSize);
    // The reward rows (the window's first list, the tier rows of its tier kinds) below the page's
    // lines, unplated: a page without rows shows none of it.
    const int detail = AddHubArea(prefab, ActivityWindow::kRewardAreaName, root, Pages::kRewardAreaCentre,
                                  Pages::kRewardAreaSize, &AddPageRewardRow, false, Pages::kRewardRowHeight);
    HubNode(prefab, ActivityWindow::kMarkerName, root, {-400.0f, 250.0f}, {16.0f, 16.0f});
    const int pool = HubNode(prefab, ActivityWindow::kPoolRootName, root, {0.0f, 0.0f}, {10.0f, 10.0f});
    // The templates: the builder sizes and colours what a page shows.
    HubNode(prefab, ActivityWindow::kTextTemplateName, root, {0.0f, 0.0f}, {100.0f, 20.0f}, {prefabparts::Caption(22)});
    HubNode(prefab, ActivityWindow::kImageTemplateName, root, {0.0f, 0.0f}, {10.0f, 10.0f}, {prefabparts::Plate(Hub::kImage)});
    const int item = HubNode(prefab, ActivityWindow::kItemTemplateName, root, {0.0f, 0.0f}, {84.0f, 84.0f},
                             prefabparts::PlateButton<UI::Button>(Hub::kSlotPlate));
    HubNode(prefab, ActivityWindow::kSlotIconName, item, {0.0f, 0.0f}, Pages::kSlotIconSize, {prefabparts::Plate(Hub::kSlotIcon)});
    HubNode(prefab, ActivityWindow::kSlotCountName, item, {18.0f, -26.0f}, {44.0f, 24.0f}, {prefabparts::Caption(16)});
    HubNode(prefab, ActivityWindow::kSlotBadgeName, item, {-30.0f, 30.0f}, {20.0f, 20.0f}, {prefabparts::Plate(Hub::kImage)});
    HubNode(prefab, ActivityWindow::kSlotMarkName, item, {30.0f, 30.0f}, {20.0f, 20.0f}, {prefabparts::Plate(Hub::kImage)});
    HubNode(prefab, ActivityWindow::kButtonTemplateName, root, {0.0f, 0.0f}, {120.0f, 40.0f},
            {UIComponent<UI::RawImage>(), UIComponent<UI::Button>()});
    HubNode(prefab, ActivityWindow::kExtraImageTemplateName, root, {0.0f, 0.0f}, {10.0f, 10.0f}, {prefabparts::Plate(Hub::kImage)});
    const int labelled = HubNode(prefab, ActivityWindow::kLabelButtonTemplateName, root, {0.0f, 0.0f}, {130.0f, 44.0f},
                                 prefabparts::PlateButton<UI::Button>(Hub::kButton));
    HubNode(prefab, ActivityWindow::kLabelName, labelled, {0.0f, 0.0f}, {120.0f, 36.0f}, {prefabparts::Caption(22)});
    prefab.nodes[static_cast<size_t>(root)].components.push_back(
        UIComponent<ActivityWindow>([pool, detail](ActivityWindow&, const UIPrefabParts& parts) {
            parts.Node(static_cast<size_t>(pool))->SetActive(false);
            parts.Node(static_cast<size_t>(detail))->SetActive(false);
        }));
    return prefab;
}

std::vector<UISpriteSpec> ActivitySpriteSpecs()
{
    // A wide flat middle: the hub's tab rows are low.
    UISpriteSpec tab{Hub::kTabSprite, 32, 32};
    tab.border = Vector4f(2, 2, 2, 2);
    tab.fill = ColorRGBA32(Hub::kTabFill[0], Hub::kTabFill[1], Hub::kTabFill[2], 255);
    tab.edge = ColorRGBA32(Hub::kTabRim[0], Hub::kTabRim[1], Hub::kTabRim[2], 255);
    return {tab};
}

std::vector<uint8_t> BuildActivityPrefabBundle(const std::string& bundleName, std::string& error)
{
    UISpriteSet sprites;
    for (const UISpriteSpec& spec : ActivitySpriteSpecs())
        sprites.Add(spec);
    return BuildUIPrefabBundle(bundleName, sprites, {ActivityWindowPrefab()}, error);
}
