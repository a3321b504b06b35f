/*
 * Turns the shop's goods and stock rows into the two-cell lines of a recycling list. A line's Fill
 * hands its number and its gathered cells to the current page; from there FillGoodsLine or
 * FillStockLine maps line and cell to an entry index, draws the row through FillCell and binds the
 * cell's buttons to that index. Cells are reused for other rows, so a fill has to set again
 * whatever an earlier one may have changed. Widgets are looked up once per line, and the small
 * helpers skip those that are missing. The page lends the entry and index variables that a fill
 * overwrites.
 */
#include "game/features/shop/views/ShopEntryView.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/shop/views/ShopPages.h"
#include "game/features/shop/views/ShopWindow.h"
#include "platform/runtime/Boxing.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

// The list cells' helpers (named apart: the library's sources are compiled in batches).
namespace ShopCells
{
using NuvraEngine::GameObject;
using NuvraEngine::Object;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;

System::String* Utf8(const char* text) { return System::String::NewUtf8(text); }

GameObject* Child(GameObject* parent, const char* name) { return FindNamedChild(parent, Utf8(name)); }

template <class T>
T* ChildPart(GameObject* parent, const char* name)
{
    return FindChildComponent<T>(parent, Utf8(name));
}

// Does nothing for an object that fails the engine's test, so a cell without this child still
// draws the rest. The other widget helpers below keep the same rule.
void Show(GameObject* object, bool shown)
{
    if (Object::op_Implicit(object))
        object->SetActive(shown);
}

// Switches the whole object that carries the component, not just the component, so everything
// below that object goes with it.
template <class T>
void ShowPart(T* part, bool shown)
{
    if (Object::op_Implicit(part))
        part->get_gameObject()->SetActive(shown);
}

void Put(Text* text, System::String* value)
{
    if (Object::op_Implicit(text))
        text->set_text(value);
}

template <class T>
void Tint(T* graphic, const NuvraEngine::Color& colour)
{
    if (Object::op_Implicit(graphic))
        graphic->set_color(colour);
}

// Sets the override sprite and leaves the image's own sprite property alone.
void PutSprite(Image* image, NuvraEngine::Sprite* sprite)
{
    if (Object::op_Implicit(image))
        image->set_overrideSprite(sprite);
}

// Plain digits without grouping. The 64-bit parameter holds both signed and unsigned 32-bit prices
// without wrapping.
System::String* Decimal(int64_t value) { return System::String::NewUtf8(std::to_string(value).c_str()); }

// Takes a reference to an array of exactly four bytes, in the order red, green, blue, alpha, so a
// colour constant of another length does not compile.
NuvraEngine::Color Colour(const uint8_t (&bytes)[4]) { return ColorTable::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]); }

NuvraEngine::Color Colour(const ShopColor& colour) { return NuvraEngine::Color{colour.r, colour.g, colour.b, colour.a}; }

// Starts from a default row, which is what the caller gets when the item table is not there; the
// name then takes the colour of that row's grade.
ItemRow ItemOf(uint16_t id)
{
    ItemRow row{};
    if (DataMgr::get_Instance()->GetItemTable() != nullptr)
        DataMgr::get_Instance()->TryGetItem(id, row);
    return row;
}

// The icon is a plain view object and not an engine object, hence the simple null test. It is null
// when the cell had no icon child.
void HideIcon(ShopEntryView* view)
{
    if (view->icon != nullptr)
        ItemCellUtil::Hide(view->icon);
}

using IndexAction = NuvraEngine::Events::EngineAction1<int32_t>;

// The method is a template argument, so each shop action gets a plain function of its own that a
// delegate without a target can point to. The shop is looked up at the click, not at the binding.
template <void (ShopMgr::*Method)(int32_t)>
void CallOnShop(int32_t index)
{
    (ShopMgr::get_Instance()->*Method)(index);
}

// A cell's button: every click listener replaced by one that runs the shop's action for the
// index (the shop is renewed at a logout: the listener reaches the current one).
template <void (ShopMgr::*Method)(int32_t)>
void BindIndex(Button* button, int32_t index)
{
    if (!Object::op_Implicit(button))
        return;
    // The delegate's target is null because CallOnShop is a free function; the index travels
    // beside it and is passed in at the click.
    GameUtil::BindClickInt(
        button, static_cast<IndexAction*>(System::Delegate::Of<&CallOnShop<Method>>(Runtime::ClassOf<IndexAction>(), nullptr)),
        index);
}

// Checks the upper bound only; i must not be negative. FillCells passes 0 and 1.
ShopEntryView* ViewAt(System::ArrayOf<ShopEntryView*>* views, int32_t i)
{
    return views != nullptr && i < views->GetLength() ? views->At(i) : nullptr;
}

// The line 0 of a list with a header: the header shows and the line's buy buttons hide. Past
// line 4 the header hides. True for the header's line.
bool HeaderLine(int32_t line, System::ArrayOf<ShopEntryView*>* views)
{
    ShopWindow* window = ShopWindow::Find();
    if (line * ShopListLine::kCellsPerLine < ShopCellFill::kHeaderItems)
    {
        if (window != nullptr)
            window->SetListHeaderVisible(true);
        // The line's cells may still show the buy buttons of the row they drew before. FillCell
        // turns them on again when the line is reused for goods.
        for (int32_t i = 0; views != nullptr && i < views->GetLength(); ++i)
            if (ShopEntryView* view = views->At(i))
                ShowPart(view->buyButton, false);
        return true;
    }
    if (line > 4 && window != nullptr)
        window->SetListHeaderVisible(false);
    return false;
}
// The cells of a line: cell i draws entry line * 2 + i - offset when there is one (fill), else
// hides its icon; then its buttons are bound to that index (bind).
template <class Fill, class Bind>
void FillCells(int32_t line, System::ArrayOf<ShopEntryView*>* views, int32_t offset, int32_t count, uint16_t& entryIndex,
               Fill fill, Bind bind)
{
    for (int32_t i = 0; i < ShopListLine::kCellsPerLine; ++i)
    {
        ShopEntryView* view = ViewAt(views, i);
        if (view == nullptr)
            continue;
        entryIndex = static_cast<uint16_t>(line * ShopListLine::kCellsPerLine + i - offset);
        // With 5 entries, entry 4 is drawn and index 5 only hides its icon. This test is what
        // keeps fill from reading past the end of its list.
        if (entryIndex < count)
            fill(view, entryIndex);
        else
            HideIcon(view);
        // Runs for empty cells too, so their buttons lose the listener of the row drawn there
        // before.
        bind(view, entryIndex);
    }
}
} // namespace ShopCells

// Returns a view even for a missing cell, with all its fields null, so callers need not test the
// result, only the fields.
ShopEntryView* ShopEntryView::Gather(NuvraEngine::GameObject* cell)
{
    using namespace ShopListLayout;
    auto* view = Runtime::New<ShopEntryView>();
    if (!NuvraEngine::Object::op_Implicit(cell))
        return view;
    if (NuvraEngine::GameObject* icon = ShopCells::Child(cell, kIcon))
    {
        auto* cellView = Runtime::New<ItemCellView>();
        cellView->root = icon;
        // The Image sits on the icon object itself, while the count and the frame are looked up
        // among its children.
        cellView->icon = icon->GetComponent<NuvraEngine::UI::Image>();
        cellView->amount = ShopCells::ChildPart<NuvraEngine::UI::Text>(icon, kIconCount);
        cellView->gradeFrame = ShopCells::ChildPart<NuvraEngine::UI::Image>(icon, kIconFrame);
        view->icon = cellView;
    }
    view->buyButton = ShopCells::ChildPart<NuvraEngine::UI::Button>(cell, kBuy);
    view->detailButton = ShopCells::ChildPart<NuvraEngine::UI::Button>(cell, kDetail);
    view->nameText = ShopCells::ChildPart<NuvraEngine::UI::Text>(cell, kName);
    view->labelText = ShopCells::ChildPart<NuvraEngine::UI::Text>(cell, kLabel);
    view->singlePriceGroup = ShopCells::Child(cell, kSingle);
    view->singlePriceText = ShopCells::ChildPart<NuvraEngine::UI::Text>(cell, kSinglePrice);
    view->singlePriceIcon = ShopCells::ChildPart<NuvraEngine::UI::Image>(cell, kSingleIcon);
    view->discountGroup = ShopCells::Child(cell, kDiscount);
    view->discountPriceText = ShopCells::ChildPart<NuvraEngine::UI::Text>(cell, kDiscountPrice);
    view->discountPriceIcon = ShopCells::ChildPart<NuvraEngine::UI::Image>(cell, kDiscountIcon);
    view->listPriceText = ShopCells::ChildPart<NuvraEngine::UI::Text>(cell, kListPrice);
    view->listPriceIcon = ShopCells::ChildPart<NuvraEngine::UI::Image>(cell, kListIcon);
    view->tagBack = ShopCells::ChildPart<NuvraEngine::UI::Image>(cell, kTagBack);
    view->tagText = ShopCells::ChildPart<NuvraEngine::UI::Text>(cell, kTagText);
    // Only the mark's transform is kept, as a component that ShowPart can follow back to the
    // object. The test is needed because a missing mark has no transform to ask for.
    if (NuvraEngine::GameObject* mark = ShopCells::Child(cell, kMarkA))
        view->markA = mark->get_transform();
    view->markB = ShopCells::Child(cell, kMarkB);
    return view;
}

// Lists every field in the order of the class's declaration; a new field takes its line here at
// the matching place.
void ShopEntryView::RegisterClass(Runtime::ClassBuilder<ShopEntryView>& builder)
{
    builder.Field("icon", &ShopEntryView::icon, Runtime::kFieldPublic);
    builder.Field("buyButton", &ShopEntryView::buyButton, Runtime::kFieldPublic);
    builder.Field("detailButton", &ShopEntryView::detailButton, Runtime::kFieldPublic);
    builder.Field("nameText", &ShopEntryView::nameText, Runtime::kFieldPublic);
    builder.Field("labelText", &ShopEntryView::labelText, Runtime::kFieldPublic);
    builder.Field("singlePriceGroup", &ShopEntryView::singlePriceGroup, Runtime::kFieldPublic);
    builder.Field("singlePriceText", &ShopEntryView::singlePriceText, Runtime::kFieldPublic);
    builder.Field("singlePriceIcon", &ShopEntryView::singlePriceIcon, Runtime::kFieldPublic);
    builder.Field("discountGroup", &ShopEntryView::discountGroup, Runtime::kFieldPublic);
    builder.Field("discountPriceText", &ShopEntryView::discountPriceText, Runtime::kFieldPublic);
    builder.Field("discountPriceIcon", &ShopEntryView::discountPriceIcon, Runtime::kFieldPublic);
    builder.Field("listPriceText", &ShopEntryView::listPriceText, Runtime::kFieldPublic);
    builder.Field("listPriceIcon", &ShopEntryView::listPriceIcon, Runtime::kFieldPublic);
    builder.Field("tagBack", &ShopEntryView::tagBack, Runtime::kFieldPublic);
    builder.Field("tagText", &ShopEntryView::tagText, Runtime::kFieldPublic);
    builder.Field("markA", &ShopEntryView::markA, Runtime::kFieldPublic);
    builder.Field("spare", &ShopEntryView::spare, Runtime::kFieldPublic);
    builder.Field("markB", &ShopEntryView::markB, Runtime::kFieldPublic);
}

// Looks the cells up by name on the first call and returns the same array afterwards, so children
// that are replaced or renamed later are not noticed. The array's length must match kCellsPerLine,
// as both slots are filled by hand.
System::ArrayOf<ShopEntryView*>* ShopListLine::GetViews()
{
    if (views != nullptr)
        return views;
    views = System::ArrayOf<ShopEntryView*>::New(kCellsPerLine);
    views->At(0) = ShopEntryView::Gather(ShopCells::Child(get_gameObject(), ShopListLayout::kCell1));
    views->At(1) = ShopEntryView::Gather(ShopCells::Child(get_gameObject(), ShopListLayout::kCell2));
    return views;
}

void ShopListLine::Fill(int32_t line)
{
    ShopWindow* window = ShopWindow::Find();
    if (window == nullptr)
        return;
    // The cast is null for a page that draws no lines as well as for no page at all; the line then
    // keeps its content and its cells are not gathered yet.
    if (auto* page = dynamic_cast<ShopLinePage*>(window->GetCurrentPage()))
        page->FillLine(line, GetViews());
}

void ShopListLine::RegisterClass(Runtime::ClassBuilder<ShopListLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("views", &ShopListLine::views);
}

// Expects a view that is not null; its fields may be. Both outcomes of each choice are written
// out, shown or hidden, because the cell may come from a row with a different label, tag or price
// form.
void ShopCellFill::FillCell(ShopEntryView* view, const ShopGoodsRow& entry, bool marked, bool redLabel,
                            System::ArrayOf<System::Object*>* labelArgs)
{
    ShopMgr* shop = ShopMgr::get_Instance();
    // Undoes what HeaderLine did if these cells last served as the header's line.
    ShopCells::ShowPart(view->buyButton, true);
    const ItemRow item = ShopCells::ItemOf(entry.itemId);
    ShopCells::Put(view->nameText, ShopMgr::GetEntryNameText(entry.itemId, entry.value7));
    ShopCells::Tint(view->nameText, ColorTable::GetGradeColor(item.grade));
    ShopCells::ShowPart(view->markA, marked);
    ShopCells::Show(view->markB, marked);
    if (view->icon != nullptr)
        ItemCellUtil::FillById(view->icon, entry.itemId, entry.value7, false);
    // Text id 0 means no label: the text is hidden and its old content stays unseen.
    if (entry.value19 != 0)
    {
        ShopCells::ShowPart(view->labelText, true);
        ShopCells::Put(view->labelText, TextUtil::GetText(entry.value19, labelArgs));
        ShopCells::Tint(view->labelText, ShopCells::Colour(redLabel ? kRedLabel : kPlainLabel));
    }
    else
    {
        ShopCells::ShowPart(view->labelText, false);
    }
    if (entry.value11 != 0)
    {
        ShopCells::ShowPart(view->tagBack, true);
        ShopCells::Tint(view->tagBack, ShopCells::Colour(shop->GetTagBackColor(entry.value11)));
        ShopCells::Put(view->tagText, ShopMgr::GetTagText(entry.value11));
        ShopCells::Tint(view->tagText, ShopCells::Colour(shop->GetTagColor(entry.value11)));
    }
    else
    {
        ShopCells::ShowPart(view->tagBack, false);
    }
    NuvraEngine::Sprite* currency = GameUtil::GetItemIconSprite(entry.value8);
    // Equal prices show one price. With value9 100 and value10 80 the discount group shows
    // instead, with 80 beside the list price 100. One flag drives both groups in opposite ways, so
    // a reused cell never shows the two together.
    const bool single = entry.value10 == entry.value9;
    ShopCells::Show(view->discountGroup, !single);
    ShopCells::Show(view->singlePriceGroup, single);
    if (single)
    {
        ShopCells::Put(view->singlePriceText, ShopCells::Decimal(entry.value10));
        ShopCells::PutSprite(view->singlePriceIcon, currency);
        return;
    }
    ShopCells::Put(view->listPriceText, ShopCells::Decimal(entry.value9));
    ShopCells::PutSprite(view->listPriceIcon, currency);
    ShopCells::Put(view->discountPriceText, ShopCells::Decimal(entry.value10));
    ShopCells::PutSprite(view->discountPriceIcon, currency);
}


// The header's line returns early and leaves entry and entryIndex untouched. Otherwise entryIndex
// ends as the index of the line's last cell and entry as the last row drawn.
void ShopCellFill::FillGoodsLine(int32_t line, System::ArrayOf<ShopEntryView*>* views, bool withHeader, ShopGoodsRow& entry,
                                 uint16_t& entryIndex)
{
    // A page without a header stops at the first test, so it never changes the header's
    // visibility.
    if (withHeader && ShopCells::HeaderLine(line, views))
        return;
    ShopMgr* shop = ShopMgr::get_Instance();
    // A missing list counts as empty, so the fill below never runs and never reads through the
    // null pointer.
    const int32_t count = shop->Entries == nullptr ? 0 : shop->Entries->GetCount();
    ShopCells::FillCells(
        line, views, withHeader ? kHeaderItems : 0, count, entryIndex,
        [&](ShopEntryView* view, uint16_t index) {
            // Copies the row into the page's variable first, and the cell is drawn from that copy.
            entry = shop->Entries->Get(index);
            FillCell(view, entry, ShopMgr::IsEntryMarked(entry), ShopMgr::IsRequirementUnmet(entry), nullptr);
        },
        [](ShopEntryView* view, uint16_t index) {
            // Buy: select and buy; the tip: the entry's detail.
            ShopCells::BindIndex<&ShopMgr::SelectAndBuy>(view->buyButton, index);
            ShopCells::BindIndex<&ShopMgr::ShowEntryDetail>(view->detailButton, index);
        });
}

void ShopCellFill::FillStockLine(int32_t line, System::ArrayOf<ShopEntryView*>* views, ShopGoodsRow& entry, uint16_t& entryIndex)
{
    if (ShopCells::HeaderLine(line, views))
        return;
    ShopMgr* shop = ShopMgr::get_Instance();
    DataMgr* data = DataMgr::get_Instance();
    // The count is 0 without the feature list table as well, since every stock id has to be looked
    // up there.
    const int32_t count =
        shop->StockIds == nullptr || data->GetFeatureListTable() == nullptr ? 0 : shop->StockIds->GetCount();
    ShopCells::FillCells(
        line, views, kHeaderItems, count, entryIndex,
        [&](ShopEntryView* view, uint16_t index) {
            entry = data->GetFeatureListRow(shop->StockIds->Get(index));
            // The sold flags are a list of their own and may be shorter than the ids; a stock
            // entry without a flag counts as not sold.
            const bool sold = index < shop->StockSold->GetCount() && shop->StockSold->Get(index);
            auto* args = System::ArrayOf<System::Object*>::New(1);
            // The label's text gets one argument, 1 for a sold entry and 0 for one still on offer.
            // The same flag shows the marks and turns the label red.
            args->At(0) = Runtime::Box<int32_t>(sold ? 1 : 0);
            FillCell(view, entry, sold, sold, args);
        },
        [](ShopEntryView* view, uint16_t index) {
            ShopCells::BindIndex<&ShopMgr::OnMysteryGoodsClicked>(view->buyButton, index);
            ShopCells::BindIndex<&ShopMgr::PreviewMysteryGift>(view->detailButton, index);
        });
}

// May be called repeatedly; only the first call registers.
void RegisterShopListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a nested call returns at once. The item cell classes go
    // first, as ShopEntryView has a field of their type.
    s_Registered = true;
    RegisterItemCellClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ShopEntryView, System::Object>(game, "", "ShopEntryView");
    Runtime::RegisterClass<ShopListLine, NuvraEngine::MonoBehaviour>(game, "", "ShopListLine");
}
