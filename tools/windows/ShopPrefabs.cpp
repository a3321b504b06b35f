#include "tools/windows/ShopPrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/windows/shop/ShopEntryView.h"
#include "game/windows/shop/ShopWindow.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
using ShopLayout = ShopPrefabLayout;
namespace ShopUI = NuvraEngine::UI;

struct ShopPrefabTable
{
    UIPrefabSpec& prefab;

    int At(const std::string& name, int parent, float x, float y, float width, float height,
           std::vector<UIComponentSpec> components = {})
    {
        UIRectSpec rect;
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        prefab.nodes.push_back(UINodeSpec{name, parent, rect, std::move(components)});
        return static_cast<int>(prefab.nodes.size()) - 1;
    }
};

NuvraEngine::Color ShopShade(const uint8_t (&rgb)[3])
{
    return NuvraEngine::Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

UIComponentSpec ShopPlate(const uint8_t (&rgb)[3], bool target = false)
{
    const NuvraEngine::Color colour = ShopShade(rgb);
    return UIComponent<ShopUI::Image>([colour, target](ShopUI::Image& image, const UIPrefabParts&) {
        image.set_color(colour);
        image.set_raycastTarget(target);
    });
}

UIComponentSpec ShopLabel(int32_t size)
{
    return UIComponent<ShopUI::Text>([size](ShopUI::Text& text, const UIPrefabParts&) {
        text.set_fontSize(size);
        text.set_alignment(4);
        text.set_raycastTarget(false);
        text.set_text(System::String::GetEmpty());
    });
}

std::vector<UIComponentSpec> ShopPressable(const uint8_t (&rgb)[3])
{
    return {ShopPlate(rgb, true), UIComponent<ShopUI::Button>([](ShopUI::Button& button, const UIPrefabParts&) {
                button.set_image(button.get_gameObject()->GetComponent<ShopUI::Image>());
            })};
}

// One cell of a line with the widgets ShopEntryView::Gather looks up.
void AddShopCell(ShopPrefabTable& table, const char* name, int line, float x)
{
    using namespace ShopListLayout;
    const int cell = table.At(name, line, x, 0.0f, ShopLayout::kCellWidth, ShopLayout::kCellHeight, {ShopPlate(ShopLayout::kCell)});
    const int icon = table.At(kIcon, cell, -160.0f, 0.0f, 80.0f, 80.0f, {ShopPlate(ShopLayout::kDetail)});
    table.At(kIconFrame, icon, 0.0f, -36.0f, 80.0f, 8.0f, {ShopPlate(ShopLayout::kHeader)});
    table.At(kIconCount, icon, 20.0f, -28.0f, 44.0f, 24.0f, {ShopLabel(14)});
    table.At(kBuy, cell, ShopLayout::kBuyX, ShopLayout::kBuyY, ShopLayout::kBuyWidth, ShopLayout::kBuyHeight, ShopPressable(ShopLayout::kBuy));
    table.At(kDetail, cell, ShopLayout::kBuyX, 30.0f, 40.0f, 40.0f, ShopPressable(ShopLayout::kDetail));
    table.At(kName, cell, -20.0f, 35.0f, 220.0f, 30.0f, {ShopLabel(18)});
    table.At(kLabel, cell, -20.0f, 5.0f, 220.0f, 24.0f, {ShopLabel(14)});
    const int single = table.At(kSingle, cell, -20.0f, -35.0f, 220.0f, 30.0f);
    table.At(kSinglePrice, single, 20.0f, 0.0f, 120.0f, 30.0f, {ShopLabel(16)});
    table.At(kSingleIcon, single, -70.0f, 0.0f, 24.0f, 24.0f, {ShopPlate(ShopLayout::kHeader)});
    const int discount = table.At(kDiscount, cell, -20.0f, -35.0f, 220.0f, 30.0f);
    table.At(kDiscountPrice, discount, 50.0f, 0.0f, 70.0f, 30.0f, {ShopLabel(16)});
    table.At(kDiscountIcon, discount, 0.0f, 0.0f, 24.0f, 24.0f, {ShopPlate(ShopLayout::kHeader)});
    table.At(kListPrice, discount, -50.0f, 0.0f, 70.0f, 30.0f, {ShopLabel(14)});
    table.At(kListIcon, discount, -95.0f, 0.0f, 24.0f, 24.0f, {ShopPlate(ShopLayout::kHeader)});
    const int tag = table.At(kTagBack, cell, -185.0f, 45.0f, 50.0f, 24.0f, {ShopPlate(ShopLayout::kHeader)});
    table.At(kTagText, tag, 0.0f, 0.0f, 50.0f, 24.0f, {ShopLabel(12)});
    table.At(kMarkA, cell, 195.0f, 45.0f, 16.0f, 16.0f, {ShopPlate(ShopLayout::kBuy)});
    table.At(kMarkB, cell, 195.0f, 25.0f, 16.0f, 16.0f, {ShopPlate(ShopLayout::kBuy)});
}
} // namespace

UIPrefabSpec ShopWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = ShopLayout::kWindowName;
    prefab.nodes.push_back(UINodeSpec{prefab.name, -1, UIStretch(), {}});
    prefab.nodes.push_back(UINodeSpec{"Panel", 0, UIStretch(), {ShopPlate(ShopLayout::kPanel, true)}});
    ShopPrefabTable table{prefab};
    for (int32_t i = 0; i < ShopWindow::kCurrencySlotCount; ++i)
        table.At(ShopWindow::kCurrencyAmountNames[i], 1, ShopLayout::kAmountX[i], ShopLayout::kAmountY, ShopLayout::kAmountWidth,
                              ShopLayout::kAmountHeight, {ShopLabel(22)});
    const int list = table.At("List", 1, 0.0f, ShopLayout::kListY, ShopLayout::kListWidth, ShopLayout::kListHeight,
                              {UIComponent<ShopUI::VerticalLayoutGroup>([](ShopUI::VerticalLayoutGroup& lines, const UIPrefabParts&) {
                                  lines.set_childAlignment(1);
                                  lines.set_spacing(ShopLayout::kLineSpacing);
                                  lines.set_expandChildWidth(false);
                                  lines.set_expandChildHeight(false);
                              })});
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
        table.At("ListHeader", 1, 0.0f, ShopLayout::LineY(0), ShopLayout::kLineWidth, ShopLayout::kLineHeight, {ShopPlate(ShopLayout::kHeader)});
    prefab.nodes[0].components.push_back(UIComponent<ShopWindow>([list, header](ShopWindow& window, const UIPrefabParts& parts) {
        window.SetList(parts.Get<LoopScrollList>(static_cast<size_t>(list)), parts.Node(static_cast<size_t>(header)));
    }));
    return prefab;
}
