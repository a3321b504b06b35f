/*
 * Builds two small prefabs, an item cell and an expandable list panel, as flat node lists in which
 * parents and widgets are found by index. The order of the nodes is thus part of the contract with
 * ItemCellNodes and ExpandablePanelNodes: moving a node means changing its constant as well.
 * Component callbacks store the links between widgets through UIPrefabParts.
 */
#include "tools/windows/ListPiecePrefabs.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/ExpandableListHeader.h"
#include "game/ui/ExpandableListItem.h"
#include "game/ui/ExpandableListPanel.h"
#include "game/ui/SpriteFrameAnimator.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"

namespace
{
namespace UI = NuvraEngine::UI;

// A node of a fixed size centred on its parent.
UINodeSpec PieceNode(const std::string& name, int parent, float width, float height,
                     std::vector<UIComponentSpec> components = {})
{
    UIRectSpec rect;
    rect.sizeDelta = {width, height};
    return UINodeSpec{name, parent, rect, std::move(components)};
}
} // namespace

UIPrefabSpec ItemCellPrefab()
{
    using N = ItemCellNodes;
    UIPrefabSpec prefab;
    prefab.name = "Cell";
    const int root = static_cast<int>(N::kRoot);
    auto text = [&](const char* name) { return PieceNode(name, root, 50, 20, {UIComponent<UI::Text>()}); };
    auto image = [&](const char* name) { return PieceNode(name, root, 20, 20, {UIComponent<UI::Image>()}); };
    // A marker is a bare node without any component.
    auto marker = [&](const char* name) { return PieceNode(name, root, 10, 10); };
    // Fifteen nodes, from the cell at 0 to Glow at 14. The fourteen parts are direct children of
    // the root, InUseText included, which does not hang below InUse.
    prefab.nodes = {PieceNode(prefab.name, -1, 100, 100), text("Name"), text("Amount"), text("Kind"),
                    image("Icon"), image("Frame"), image("Corner"), marker("Selected"), image("KindBadge"),
                    image("Arrow"), marker("InUse"), text("InUseText"), image("Level"), image("Extra"),
                    PieceNode("Glow", root, 20, 20, {UIComponent<UI::Image>(), UIComponent<SpriteFrameAnimator>()})};
    return prefab;
}

UIPrefabSpec ExpandablePanelPrefab(const std::string& name, const std::vector<std::string>& labels)
{
    using N = ExpandablePanelNodes;
    UIPrefabSpec prefab;
    prefab.name = name;
    // The fixed nodes take indices 0 to 4: panel, Header, Label, View, Content. The panel's
    // callback refers ahead to nodes 1 and 3, so it depends on the whole list being there when it
    // runs. View and Content start with a height of 0.
    prefab.nodes = {
        PieceNode(name, -1, 100, 40, {UIComponent<ExpandableListPanel>([](ExpandableListPanel& panel, const UIPrefabParts& parts) {
                      panel.header = parts.Get<ExpandableListHeader>(N::kHeader);
                      panel.scrollView = parts.Get<UI::ScrollRect>(N::kView);
                      panel.speed = 5.0f;
                  })}),
        PieceNode("Header", 0, 100, 40,
                  {UIComponent<ExpandableListHeader>([](ExpandableListHeader& header, const UIPrefabParts& parts) {
                       header.button = parts.Get<UI::Button>(N::kHeader);
                       header.label = parts.Get<UI::Text>(N::kHeader + 1);
                       header.openAngle = 180.0f;
                   }),
                   UIComponent<UI::Button>()}),
        PieceNode("Label", 1, 100, 40, {UIComponent<UI::Text>()}),
        PieceNode("View", 0, 100, 0, {UIComponent<UI::ScrollRect>([](UI::ScrollRect& scroll, const UIPrefabParts& parts) {
                      scroll.set_content(parts.Rect(N::kContent));
                  })}),
        PieceNode("Content", 3, 100, 0),
    };
    for (size_t i = 0; i < labels.size(); ++i)
    {
        // Taken before the push, so it is the index the item is about to get; its text follows at
        // item + 1. With two labels the items are nodes 5 and 7 and their texts 6 and 8. No labels
        // leave just the five fixed nodes.
        const size_t item = prefab.nodes.size();
        const std::string label = labels[i];
        // Ids follow the position, not the label, so equal labels still get different ids.
        const int32_t id = N::kFirstId + static_cast<int32_t>(i);
        prefab.nodes.push_back(PieceNode(
            label, static_cast<int>(N::kContent), 100, 30,
            {UIComponent<ExpandableListItem>([item, id](ExpandableListItem& entry, const UIPrefabParts& parts) {
                 entry.owner = parts.Get<ExpandableListPanel>(N::kRoot);
                 entry.button = parts.Get<UI::Button>(item);
                 entry.label = parts.Get<UI::Text>(item + 1);
                 entry.id = id;
             }),
             UIComponent<UI::Button>()}));
        prefab.nodes.push_back(PieceNode("Text", static_cast<int>(item), 100, 30, {UIComponent<UI::Text>([label](UI::Text& text, const UIPrefabParts&) {
                                              // The string object is made when the callback runs,
                                              // from a label captured by copy, so the caller's
                                              // vector need not live that long.
                                              text.set_text(System::String::NewUtf8(label.c_str()));
                                          })}));
    }
    return prefab;
}
