/*
 * Describes the catalog window as a flat list of layout rows and supplies the strings for the text
 * ids those rows use. The small helpers each make one row, and EntryCatalogWindowLayout pushes the
 * rows in order, a child naming its parent by the parent's child name. The two lists also carry a
 * template of line parts, and the item list adds WireCatalogItemLine, which ties those parts to
 * the cell's display by position. Text ids come from EntryCatalogLayout, so the layout and
 * EntryCatalogTextRows must keep using the same constants.
 */
#include "tools/windows/EntryCatalogLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/featuremenu/views/EntryCatalogWindow.h"
#include "game/features/featuremenu/views/ItemListCell.h"
#include "game/features/featuremenu/views/SelectableEntryCell.h"
#include "game/ui/TabGroup.h"
#include "platform/runtime/ClassOf.h"
#include "tools/ui/UIPrefab.h"

namespace
{
using V2 = NuvraEngine::Vector2;

// With the default empty parent the centre is in the window's canvas points. With a parent named,
// the centre counts from that parent: the tabs sit at y 0 on a bar that is itself at 225.
LayoutField CatalogField(const char* field, LayoutWidget kind, const char* child, V2 centre, V2 size,
                       const std::string& parent = {})
{
    LayoutField row{field, kind, child, centre, size};
    row.parent = parent;
    return row;
}

LayoutField CatalogText(const char* field, const char* child, V2 centre, V2 size, int32_t fontSize,
                        const std::string& parent = {})
{
    LayoutField row = CatalogField(field, LayoutWidget::Text, child, centre, size, parent);
    row.fontSize = fontSize;
    row.colour = EntryCatalogLayout::kLabelColour;
    return row;
}

// Sets tint, which is separate from the colour that CatalogText sets. The two lists use both: a
// dark tint and a fully transparent colour.
LayoutField CatalogTinted(const char* field, LayoutWidget kind, const char* child, V2 centre, V2 size, ColorRGBA32 tint,
                          const std::string& parent = {})
{
    LayoutField row = CatalogField(field, kind, child, centre, size, parent);
    row.tint = tint;
    return row;
}
// An item line's display over its parts: the item plate (root and button), icon, name and amount.
void WireCatalogItemLine(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    // A null item or one of another class makes the cast null, and fewer than four nodes are
    // refused too, so a display is wired with its four parts or left untouched.
    auto* cell = dynamic_cast<ItemListCell*>(item);
    if (cell == nullptr || nodes.size() < 4)
        return;
    ItemDisplay* display = cell->GetDisplay();
    // The nodes are read by position, in the order of the item list's lineParts: 0 plate, 1 icon,
    // 2 name, 3 amount. The plate serves as both root and button.
    display->root = parts.Node(nodes[0]);
    display->button = parts.Get<NuvraEngine::UI::Button>(nodes[0]);
    display->icon = parts.Get<NuvraEngine::UI::Image>(nodes[1]);
    display->name = parts.Get<NuvraEngine::UI::Text>(nodes[2]);
    display->amount = parts.Get<NuvraEngine::UI::Text>(nodes[3]);
}
} // namespace

WindowLayout EntryCatalogWindowLayout()
{
    using L = EntryCatalogLayout;
    using W = EntryCatalogWindow;
    WindowLayout layout{W::kName, Runtime::ClassOf<EntryCatalogWindow>(), {}};
    auto& f = layout.fields;
    LayoutField tabs = CatalogField("tabSource", LayoutWidget::Node, W::kTabsName, L::kTabBarCentre, V2{660.0f, 50.0f});
    tabs.companion = Runtime::ClassOf<TabGroup>();
    f.push_back(tabs);
    for (int32_t i = 0; i < L::kTabCount; ++i)
    {
        const std::string tab = "Tab" + std::to_string(i);
        // Subtracting 1 centres three tabs on the bar: i = 0, 1, 2 gives x = -220, 0, 220. Another
        // tab count needs another offset. A tab's rows have no field name; only the bar has one.
        f.push_back(CatalogTinted(nullptr, LayoutWidget::Button, tab.c_str(), V2{L::kTabStep * static_cast<float>(i - 1), 0.0f},
                                  L::kTabSize, L::kButtonTint, W::kTabsName));
        LayoutField label = CatalogText(nullptr, TabGroup::kLabelName, V2{0.0f, 0.0f}, L::kTabSize, 24, tab);
        label.labelText = L::kTabTexts[i];
        f.push_back(label);
        f.push_back(CatalogTinted(nullptr, LayoutWidget::Image, W::kBadgeName, V2{80.0f, 16.0f}, V2{14.0f, 14.0f}, L::kBadgeTint, tab));
    }
    // Starts under the first tab. It has no parent, so the bar's height is added in: y is 225 - 28
    // = 197, just below the tabs' lower edge at 203.
    f.push_back(CatalogTinted("highlight", LayoutWidget::Image, W::kHighlightName,
                              V2{-L::kTabStep, L::kTabBarCentre.y - 28.0f}, V2{180.0f, 6.0f}, L::kHighlightTint));
    f.push_back(CatalogField("entryPanel", LayoutWidget::Rect, W::kEntryPanelName, L::kEntryPanelCentre, L::kEntryListSize));
    LayoutField entries = CatalogTinted("entryList", LayoutWidget::List, W::kEntryListName, V2{0.0f, 0.0f}, L::kEntryListSize,
                                        ColorRGBA32(30, 34, 44, 255), W::kEntryPanelName);
    entries.lineHeight = L::kLineHeight;
    // Six lines of 60 make 360, more than the list's height of 320, so the pool fills the list at
    // rest.
    entries.poolSize = 6;
    entries.lineItem = Runtime::ClassOf<SelectableEntryCell>();
    entries.colour = ColorRGBA32(0, 0, 0, 0);
    // The second value is the index of the part's parent within this list: -1 for the outermost
    // part, 0 for the button.
    entries.lineParts = {
        LayoutLinePart{SelectableEntryCell::kButtonName, -1, LayoutWidget::Button, V2{0.0f, 0.0f}, V2{270.0f, 54.0f}},
        LayoutLinePart{SelectableEntryCell::kIconName, 0, LayoutWidget::Image, V2{-105.0f, 0.0f}, V2{40.0f, 40.0f}},
        LayoutLinePart{SelectableEntryCell::kNameName, 0, LayoutWidget::Text, V2{25.0f, 0.0f}, V2{190.0f, 44.0f}, 22},
        LayoutLinePart{SelectableEntryCell::kBadgeName, 0, LayoutWidget::Image, V2{118.0f, 16.0f}, V2{12.0f, 12.0f}}};
    // These indices follow the order above, 0 the button and 3 the badge, so they must move with
    // the parts.
    entries.lineParts[0].tint = L::kButtonTint;
    entries.lineParts[3].tint = L::kBadgeTint;
    f.push_back(entries);
    f.push_back(CatalogField("subPanel", LayoutWidget::Rect, W::kSubPanelName, L::kSubPanelCentre, L::kSubListSize));
    // The sub-list: the current entry's items, one item list cell a line.
    LayoutField items = CatalogTinted("subList", LayoutWidget::List, W::kSubListName, V2{0.0f, 0.0f}, L::kSubListSize,
                                      ColorRGBA32(30, 34, 44, 255), W::kSubPanelName);
    items.lineHeight = L::kLineHeight;
    items.poolSize = 6;
    items.lineItem = Runtime::ClassOf<ItemListCell>();
    items.colour = ColorRGBA32(0, 0, 0, 0);
    // WireCatalogItemLine depends on this order. The parts fit side by side on the plate, which
    // spans -105 to 105: icon -102 to -70, name -66 to 50, amount 54 to 102.
    items.lineParts = {LayoutLinePart{L::kItemPlateName, -1, LayoutWidget::Button, V2{0.0f, 0.0f}, V2{210.0f, 54.0f}},
                       LayoutLinePart{L::kItemIconName, 0, LayoutWidget::Image, V2{-86.0f, 0.0f}, V2{32.0f, 32.0f}},
                       LayoutLinePart{L::kItemNameName, 0, LayoutWidget::Text, V2{-8.0f, 0.0f}, V2{116.0f, 44.0f}, 18},
                       LayoutLinePart{L::kItemAmountName, 0, LayoutWidget::Text, V2{78.0f, 0.0f}, V2{48.0f, 44.0f}, 22}};
    items.lineParts[0].tint = L::kButtonTint;
    items.lineWire = &WireCatalogItemLine;
    f.push_back(items);
    f.push_back(CatalogField("detailsRoot", LayoutWidget::Node, W::kDetailsName, L::kDetailsCentre, V2{280.0f, 240.0f}));
    // Both texts count from the details' centre (300, 60), so the name lands at y 140 and the
    // description at y 80 on the canvas.
    f.push_back(CatalogText("nameText", W::kEntryNameName, V2{0.0f, 80.0f}, V2{280.0f, 44.0f}, 30, W::kDetailsName));
    f.push_back(CatalogText("descriptionText", W::kDescriptionName, V2{0.0f, 20.0f}, V2{280.0f, 40.0f}, 20, W::kDetailsName));
    f.push_back(CatalogField("modelParent", LayoutWidget::Rect, W::kModelParentName, V2{330.0f, -120.0f}, V2{10.0f, 10.0f}));
    LayoutField close = CatalogTinted("closeButton", LayoutWidget::Button, W::kCloseName, V2{440.0f, 235.0f}, V2{60.0f, 44.0f},
                                      L::kButtonTint);
    // The close and apply buttons take their text through captionText, where the tabs have a label
    // row of their own with labelText.
    close.captionText = L::kCloseText;
    f.push_back(close);
    LayoutField apply = CatalogTinted("applyButton", LayoutWidget::Button, W::kApplyName, L::kApplyCentre, V2{160.0f, 50.0f},
                                      L::kButtonTint);
    apply.captionText = L::kApplyText;
    f.push_back(apply);
    return layout;
}

std::vector<std::pair<uint32_t, std::u16string>> EntryCatalogTextRows()
{
    std::vector<std::pair<uint32_t, std::u16string>> rows;
    // Paired by index with kTabTexts. If kTabCount grows, add a string here as well: a missing one
    // is a null pointer, from which no u16string can be made.
    const char16_t* tabs[EntryCatalogLayout::kTabCount] = {u"Daily", u"Growth", u"Events"};
    for (int32_t i = 0; i < EntryCatalogLayout::kTabCount; ++i)
        rows.emplace_back(EntryCatalogLayout::kTabTexts[i], tabs[i]);
    rows.emplace_back(EntryCatalogLayout::kCloseText, u"Close");
    rows.emplace_back(EntryCatalogLayout::kApplyText, u"Apply");
    return rows;
}
