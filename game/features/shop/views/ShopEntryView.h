// The entry cells of window 80's list. ShopEntryView is one cell's widgets in their order (item
// icon with count, buy and detail buttons, name, label, the single-price group with its price and
// currency icon, the discount group with the price, its icon, the list price and its icon, the
// tag's background and text, two marks, a spare reference). ShopListLine is the line component
// of the window's recycling list: two cells a line, gathered by name from the line's children
// (ShopListLayout) at its first fill; every fill hands the line's cells to the current page's
// ShopLinePage::FillLine.
//
// ShopCellFill draws one goods row into a cell (the family's fill): the buy button shown, the
// name with its count in the item's grade colour, both marks for the row's completion condition
// (ShopMgr::IsEntryMarked), the icon, the label text (red while the row is locked, ShopMgr::IsRequirementUnmet),
// the tag (ShopMgr::GetTagText and its colours), and one price or the price beside the list
// price, each with the currency's icon; then the buttons are bound to the entry's index. The
// goods rows' fields read here: itemId the item, value7 its count, value8 the currency item,
// value9 the list price, value10 the price, value11 the tag number, value19 the label text id.
// Lines with a list header (every kind but 7 to 10) keep line 0 for the header and draw entry
// line * 2 + i - 2; the mystery shop's lines draw its stock with each entry's bought flag in
// place of the completion condition. Main thread. Block 9 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/features/shop/ShopMgr.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class ItemCellView;

namespace NuvraEngine
{
class Component;
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

class ShopEntryView final : public System::Object
{
public:
    ItemCellView* icon = nullptr;
    NuvraEngine::UI::Button* buyButton = nullptr;
    NuvraEngine::UI::Button* detailButton = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* labelText = nullptr;
    NuvraEngine::GameObject* singlePriceGroup = nullptr;
    NuvraEngine::UI::Text* singlePriceText = nullptr;
    NuvraEngine::UI::Image* singlePriceIcon = nullptr;
    NuvraEngine::GameObject* discountGroup = nullptr;
    NuvraEngine::UI::Text* discountPriceText = nullptr;
    NuvraEngine::UI::Image* discountPriceIcon = nullptr;
    NuvraEngine::UI::Text* listPriceText = nullptr;
    NuvraEngine::UI::Image* listPriceIcon = nullptr;
    NuvraEngine::UI::Image* tagBack = nullptr;
    NuvraEngine::UI::Text* tagText = nullptr;
    NuvraEngine::Component* markA = nullptr;
    System::Object* spare = nullptr;
    NuvraEngine::GameObject* markB = nullptr;

    // The cell's widgets from its children (ShopListLayout); a missing one stays null.
    static ShopEntryView* Gather(NuvraEngine::GameObject* cell);

    static void RegisterClass(Runtime::ClassBuilder<ShopEntryView>& builder);
};

// The object names of a list line's cells and of a cell's widgets.
namespace ShopListLayout
{
constexpr char kCell1[] = "Entry1";
constexpr char kCell2[] = "Entry2";
// The icon's object holds its Image, with "Count" and "Frame" below it.
constexpr char kIcon[] = "Icon";
constexpr char kIconCount[] = "Count";
constexpr char kIconFrame[] = "Frame";
constexpr char kBuy[] = "Buy";
constexpr char kDetail[] = "Detail";
constexpr char kName[] = "Name";
constexpr char kLabel[] = "Label";
constexpr char kSingle[] = "Single";
constexpr char kSinglePrice[] = "SinglePrice";
constexpr char kSingleIcon[] = "SingleIcon";
constexpr char kDiscount[] = "Discount";
constexpr char kDiscountPrice[] = "DiscountPrice";
constexpr char kDiscountIcon[] = "DiscountIcon";
constexpr char kListPrice[] = "ListPrice";
constexpr char kListIcon[] = "ListIcon";
constexpr char kTagBack[] = "TagBack";
constexpr char kTagText[] = "TagText";
constexpr char kMarkA[] = "MarkA";
constexpr char kMarkB[] = "MarkB";
} // namespace ShopListLayout

class ShopListLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kCellsPerLine = 2;

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    System::ArrayOf<ShopEntryView*>* GetViews();

    static void RegisterClass(Runtime::ClassBuilder<ShopListLine>& builder);

private:
    System::ArrayOf<ShopEntryView*>* views = nullptr;
};

// The line adapter of window 80's list (the current page fills the line).
using Window80PageLine = ShopListLine;

namespace ShopCellFill
{
// Label colours: the locked (or bought) row's and the plain one.
constexpr uint8_t kRedLabel[4] = {187, 0, 0, 255};
constexpr uint8_t kPlainLabel[4] = {255, 232, 193, 255};
// Items under the list header (line 0) for the pages that have one.
constexpr int32_t kHeaderItems = 2;

// Steps of one filled cell: shown buy button, name, marks, icon, label, tag, prices.
// labelArgs formats the label text (null: the plain text).
void FillCell(ShopEntryView* view, const ShopGoodsRow& entry, bool marked, bool redLabel,
              System::ArrayOf<System::Object*>* labelArgs);
// A line of ShopMgr::Entries. withHeader: line 0 shows the list header (its buy buttons
// hidden) and the cells draw entry index - 2. entry and entryIndex are the page's working copy.
void FillGoodsLine(int32_t line, System::ArrayOf<ShopEntryView*>* views, bool withHeader, ShopGoodsRow& entry,
                   uint16_t& entryIndex);
// A line of the mystery shop's stock, under the list header.
void FillStockLine(int32_t line, System::ArrayOf<ShopEntryView*>* views, ShopGoodsRow& entry, uint16_t& entryIndex);
} // namespace ShopCellFill

void RegisterShopListClasses();
