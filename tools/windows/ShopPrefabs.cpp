/*
 * Builds the shop window's prefab as a flat list of nodes in which a parent is given by its index,
 * and makes the demo's goods table. Root and panel are added by hand as nodes 0 and 1; the rest go
 * through the node table, whose At returns the new node's index for use as a parent or in a
 * component's setup. Setups capture those indices and resolve them to real objects through the
 * parts they are handed, so a setup may refer to a component that is added further down. The
 * window's own component comes last, once the list and its header are known.
 */
#include "tools/windows/ShopPrefabs.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/shop/views/ShopEntryView.h"
#include "game/features/shop/views/ShopWindow.h"
#include "tools/tables/TableFolder.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PrefabParts.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
using ShopLayout = ShopPrefabLayout;
namespace ShopUI = NuvraEngine::UI;

using ShopPrefabTable = prefabparts::NodeTable;

// One cell of a line with the widgets ShopEntryView::Gather looks up.
void AddShopCell(ShopPrefabTable& table, const char* name, int line, float x)
{
    using namespace ShopListLayout;
    // Names taken from ShopListLayout are lookup keys, so they have to stay the ones the entry
    // view searches for. Positions count from the parent's centre.
    const int cell = table.At(name, line, x, 0.0f, ShopLayout::kCellWidth, ShopLayout::kCellHeight, {prefabparts::Plate(ShopLayout::kCell)});
    const int icon = table.At(kIcon, cell, -160.0f, 0.0f, 80.0f, 80.0f, {prefabparts::Plate(ShopLayout::kDetail)});
    // The frame covers -40 to -32, the bottom strip of the 80 high icon, and the count below it
    // starts at the icon's lower edge.
    table.At(kIconFrame, icon, 0.0f, -36.0f, 80.0f, 8.0f, {prefabparts::Plate(ShopLayout::kHeader)});
    // The stack count under the icon, on the cell (its colour is the game's, light).
    table.At(kIconCount, icon, 20.0f, -50.0f, 44.0f, 20.0f, {prefabparts::Caption(14)});
    const int buy = table.At(kBuy, cell, ShopLayout::kBuyX, ShopLayout::kBuyY, ShopLayout::kBuyWidth, ShopLayout::kBuyHeight,
                             prefabparts::PlateButton<ShopUI::Button>(ShopLayout::kBuy));
    // The buy button's caption: the text table's row, resolved as the window loads (dark on the
    // button's yellow).
    table.At("Caption", buy, 0.0f, 0.0f, ShopLayout::kBuyWidth, ShopLayout::kBuyHeight,
             {prefabparts::TextIdCaption(18, ShopLayout::kBuyCaption, ShopLayout::kBuyCaptionText)});
    const int detail =
        table.At(kDetail, cell, ShopLayout::kBuyX, 30.0f, 40.0f, 40.0f, prefabparts::PlateButton<ShopUI::Button>(ShopLayout::kDetail));
    table.At("Caption", detail, 0.0f, 0.0f, 40.0f, 40.0f, {prefabparts::TextIdCaption(14, ShopLayout::kDetailCaption, ShopLayout::kDetailCaptionText)});
    table.At(kName, cell, -20.0f, 35.0f, 220.0f, 30.0f, {prefabparts::Caption(24)});
    table.At(kLabel, cell, -20.0f, 5.0f, 220.0f, 24.0f, {prefabparts::Caption(14)});
    // The single price and the discount group take up the same rectangle and would overlap if both
    // were shown. Neither has a graphic of its own, so switching the group node switches its price
    // and icons together.
    const int single = table.At(kSingle, cell, -20.0f, -35.0f, 220.0f, 30.0f);
    table.At(kSinglePrice, single, 20.0f, 0.0f, 120.0f, 30.0f, {prefabparts::Caption(16)});
    table.At(kSingleIcon, single, -70.0f, 0.0f, 24.0f, 24.0f, {prefabparts::Plate(ShopLayout::kHeader)});
    const int discount = table.At(kDiscount, cell, -20.0f, -35.0f, 220.0f, 30.0f);
    // Within the group the old price stands left, its text from -85 to -15, and the reduced one
    // right, from 15 to 85, each with its icon before it.
    table.At(kDiscountPrice, discount, 50.0f, 0.0f, 70.0f, 30.0f, {prefabparts::Caption(16)});
    table.At(kDiscountIcon, discount, 0.0f, 0.0f, 24.0f, 24.0f, {prefabparts::Plate(ShopLayout::kHeader)});
    table.At(kListPrice, discount, -50.0f, 0.0f, 70.0f, 30.0f, {prefabparts::Caption(14)});
    table.At(kListIcon, discount, -95.0f, 0.0f, 24.0f, 24.0f, {prefabparts::Plate(ShopLayout::kHeader)});
    const int tag = table.At(kTagBack, cell, -185.0f, 45.0f, 50.0f, 24.0f, {prefabparts::Plate(ShopLayout::kHeader)});
    table.At(kTagText, tag, 0.0f, 0.0f, 50.0f, 24.0f, {prefabparts::Caption(12)});
    table.At(kMarkA, cell, 195.0f, 45.0f, 16.0f, 16.0f, {prefabparts::Plate(ShopLayout::kBuy)});
    table.At(kMarkB, cell, 195.0f, 25.0f, 16.0f, 16.0f, {prefabparts::Plate(ShopLayout::kBuy)});
}
} // namespace

UIPrefabSpec ShopWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = ShopLayout::kWindowName;
    prefab.nodes.push_back(UINodeSpec{prefab.name, -1, UIStretch(), {}});
    // This node has to be the second one pushed: the header, tabs and list below name their parent
    // as the literal 1.
    prefab.nodes.push_back(UINodeSpec{"Panel", 0, UIStretch(), {prefabparts::Plate(ShopLayout::kPanel, true)}});
    // The table appends to this same prefab, so an index from At also addresses prefab.nodes.
    ShopPrefabTable table{prefab};
    for (int32_t i = 0; i < ShopWindow::kCurrencySlotCount; ++i)
    {
        // Coin names count from 1 while the slots count from 0: slot 0 gets "Coin1", set off from
        // its amount by kCoinOffset.
        table.At("Coin" + std::to_string(i + 1), 1, ShopLayout::kAmountX[i] + ShopLayout::kCoinOffset, ShopLayout::kAmountY,
                 ShopLayout::kCoinSide, ShopLayout::kCoinSide, {prefabparts::Plate(ShopLayout::kCoin)});
        table.At(ShopWindow::kCurrencyAmountNames[i], 1, ShopLayout::kAmountX[i], ShopLayout::kAmountY, ShopLayout::kAmountWidth,
                 ShopLayout::kAmountHeight, {prefabparts::Caption(24)});
    }
    // The header's labels are its tabs: a tap on one calls the window's OnTabClick with the
    // label's "Tab<i>" marker, whose name the page turns into the tab (a hidden label takes no tap).
    for (int32_t i = 0; i < ShopWindow::kHeaderLabelCount; ++i)
    {
        const int label = table.At(ShopWindow::kHeaderLabelNames[i], 1, ShopLayout::kHeaderLabelX[i], ShopLayout::kHeaderLabelY,
                                   ShopLayout::kLabelWidth, ShopLayout::kHeaderLabelHeight, {prefabparts::Caption(24)});
        // An empty node of no size, there for its name alone: label 2 hands over "Tab2".
        const int marker = table.At("Tab" + std::to_string(i), label, 0.0f, 0.0f, 0.0f, 0.0f);
        // The button is added after the marker because its setup needs the marker's index. The
        // label is looked up by index again since At may have grown the node list, which would
        // leave an earlier reference dangling.
        prefab.nodes[static_cast<size_t>(label)].components.push_back(
            UIComponent<ShopUI::Button>([marker](ShopUI::Button& button, const UIPrefabParts& parts) {
                auto* text = button.get_gameObject()->GetComponent<ShopUI::Text>();
                // The text is the label's one graphic, so it must accept raycasts for a tap to
                // reach the button.
                text->set_raycastTarget(true);
                button.set_highlightGraphic(text);
                // Looks for the window on node 0, where it is added at the end of this function.
                // Without it the button keeps its look but gets no listener.
                auto* window = dynamic_cast<NuvraEngine::Object*>(parts.Find(0, Runtime::ClassOf<ShopWindow>()));
                if (window == nullptr)
                    return;
                auto* stored = Runtime::New<NuvraEngine::Events::PersistentListener>();
                stored->Set(window, System::String::NewUtf8("OnTabClick"), NuvraEngine::Events::ListenerArgumentMode::ObjectArgument);
                stored->get_arguments()->set_objectArgument(parts.Node(static_cast<size_t>(marker)));
                stored->get_arguments()->set_objectArgumentAssemblyTypeName(System::String::NewUtf8("NuvraEngine.GameObject, NuvraEngine"));
                button.get_onClick()->GetPersistentListeners()->AddListener(stored);
                // The listener was put into the stored list by hand, so the event's after-load
                // hook is called by hand too.
                button.get_onClick()->OnAfterDeserialize();
            }));
    }
    table.At("Rule", 1, 0.0f, ShopLayout::kRuleY, ShopLayout::kListWidth, 2.0f, {prefabparts::Plate(ShopLayout::kRule)});
    for (int32_t i = 0; i < ShopWindow::kTabButtonCount; ++i)
        table.At(ShopWindow::kTabLabelNames[i], 1, ShopLayout::kTabLabelX[i], ShopLayout::kTabLabelY, ShopLayout::kTabLabelWidth,
                 ShopLayout::kLabelHeight, {prefabparts::Caption(ShopLayout::kTabFontSize)});
    const int list = table.At("List", 1, 0.0f, ShopLayout::kListY, ShopLayout::kListWidth, ShopLayout::kListHeight,
                              {UIComponent<ShopUI::VerticalLayoutGroup>([](ShopUI::VerticalLayoutGroup& lines, const UIPrefabParts&) {
                                  lines.set_childAlignment(1);
                                  lines.set_spacing(ShopLayout::kLineSpacing);
                                  // With expansion off the lines are not stretched over spare room
                                  // and keep the preferred size set on the line's layout element.
                                  lines.set_expandChildWidth(false);
                                  lines.set_expandChildHeight(false);
                              })});
    // The line is the template the scroll list is configured with: two cells side by side, so a
    // change to AddShopCell affects both columns.
    const int line = table.At("Line", list, 0.0f, 0.0f, ShopLayout::kLineWidth, ShopLayout::kLineHeight,
                              {UIComponent<ShopUI::LayoutElement>([](ShopUI::LayoutElement& size, const UIPrefabParts&) {
                                   size.set_preferredWidth(ShopLayout::kLineWidth);
                                   size.set_preferredHeight(ShopLayout::kLineHeight);
                               }),
                               UIComponent<ShopListLine>()});
    AddShopCell(table, ShopListLayout::kCell1, line, ShopLayout::kCellX[0]);
    AddShopCell(table, ShopListLayout::kCell2, line, ShopLayout::kCellX[1]);
    prefab.nodes[static_cast<size_t>(list)].components.push_back(
        UIComponent<LoopScrollList>([line](LoopScrollList& entries, const UIPrefabParts& parts) {
            entries.Configure(parts.Node(static_cast<size_t>(line)), ShopLayout::kPoolLines);
        }));
    const int header =
        table.At("ListHeader", 1, 0.0f, ShopLayout::LineY(0), ShopLayout::kLineWidth, ShopLayout::kLineHeight, {prefabparts::Plate(ShopLayout::kBanner)});
    table.At("BannerTitle", header, 0.0f, 6.0f, ShopLayout::kLineWidth - 40.0f, 40.0f,
             {prefabparts::TextIdCaption(28, ShopLayout::kBannerTitle, ShopLayout::kBannerTitleText)});
    table.At("BannerRim", header, 0.0f, 8.0f - ShopLayout::kLineHeight * 0.5f, ShopLayout::kLineWidth, 4.0f,
             {prefabparts::Plate(ShopLayout::kHeader)});
    // The setup hands the window its scroll list and header directly, by the indices captured
    // here.
    prefab.nodes[0].components.push_back(UIComponent<ShopWindow>([list, header](ShopWindow& window, const UIPrefabParts& parts) {
        window.SetList(parts.Get<LoopScrollList>(static_cast<size_t>(list)), parts.Node(static_cast<size_t>(header)));
    }));
    return prefab;
}

std::vector<uint8_t> ShopDemoGoodsTable(int32_t scale)
{
    using D = ShopDemoGoods;
    // The first row stops after six values and leaves the remaining fields at their defaults; the
    // paid row goes on with two more, the last being its charge product.
    return TableFolder::ShopGoodsTableWith(scale, {{D::kDemoGoods, 0, 0, D::kDemoGoodsItem, 1, 40},
                                                   {D::kPaidGoods, 0, 0, D::kPaidGoodsItem, 2, 6, 2, D::kChargeProduct}});
}
