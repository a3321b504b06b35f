/*
 * Connects the window's widgets to the page in use and gives the pages helpers for lists, panels,
 * buttons and texts. SwitchPage picks the page object, has it made on first use and then calls its
 * Enter; clicks and list changes afterwards go to that page through GetCurrentPage. The window
 * listens for MarketListChange and answers by refreshing the current page, so SwitchPage must have
 * run before a change can show anything. Widgets pass through Need at the point of use, while the
 * list helpers skip a list that is not set.
 */
#include "game/features/market/views/MarketWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/RowHighlight.h"
#include "game/ui/UIMgr.h"
#include "game/features/market/views/IMarketPage.h"
#include "game/features/market/views/MarketEntryCell.h"
#include "game/features/market/views/MarketListingRow.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/OptionLineCell.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

using NuvraEngine::GameObject;
using UIButton = NuvraEngine::UI::Button;
using NuvraEngine::UI::Text;

namespace
{
constexpr int32_t kNearWhiteEntry = 1;
constexpr int32_t kGreyEntry = 45;

// Shared by every window instance and read only when SwitchPage meets an empty page slot.
MarketWindow::PageFactory s_PageFactory = nullptr;

// Hands the reference back so that a call can be chained on it. A null is raised as the runtime's
// exception before any member is touched.
template <class T>
T* Need(T* reference)
{
    if (reference == nullptr)
        Runtime::ThrowNullReference();
    return reference;
}

void SetShown(GameObject* object, bool shown)
{
    Need(object)->SetActive(shown);
}

void Paint(NuvraEngine::UI::Graphic* graphic, int32_t entry)
{
    Need(graphic)->set_color(ColorTable::Entry(entry));
}

// Formats without a sign, so an amount above 2147483647 still prints as a positive number:
// 3000000000 stays 3000000000.
System::String* Decimal(uint32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}
} // namespace

void MoneyLabel::Refresh()
{
    Need(text)->set_text(Decimal(PlayerDataMgr::get_Instance()->GetResourceAmount(MarketMgr::kCurrencyKind)));
}

// The previous factory is returned so that a caller can put it back later. Pages already made stay
// in their slots; a new factory only affects slots that are still empty.
MarketWindow::PageFactory MarketWindow::SetPageFactory(PageFactory factory)
{
    const PageFactory previous = s_PageFactory;
    s_PageFactory = factory;
    return previous;
}

System::String* MarketWindow::GetWindowName()
{
    return get_gameObject()->get_name();
}

void MarketWindow::OnInit()
{
    MarketMgr::get_Instance()->ListChanges().AddListener(this);
    // The loop relies on the three list numbers being consecutive, 0 to 2. A list missing from the
    // layout raises here, at the start, although the later list helpers would pass over it
    // silently.
    for (int32_t list = kCategoryList; list <= kSellableList; ++list)
        Need(ListOf(list))->EnsureInit();
}

void MarketWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    MarketMgr::get_Instance()->ListChanges().AddListener(this);
    // Showing the window again with the same page number still runs that page's Enter, because
    // SwitchPage does not compare it with the current page.
    SwitchPage(Need(args)->At(0));
}

void MarketWindow::OnVisible(bool visible)
{
    if (visible)
        MarketMgr::get_Instance()->ListChanges().AddListener(this);
}

void MarketWindow::OnGameEvent(MarketListChange)
{
    // The event reaches every window object that listens; only the one MarketMgr holds as window
    // 74 may redraw.
    if (MarketMgr::GetWindow74() != this)
        return;
    // There is no page until the first SwitchPage has succeeded, and a change heard before then is
    // dropped.
    if (IMarketPage* page = GetCurrentPage())
        page->Refresh();
}

void MarketWindow::OnDestroy()
{
    // The manager can already be gone during teardown; checking first avoids calling get_Instance
    // then.
    if (MarketMgr::HasInstance())
        MarketMgr::get_Instance()->ListChanges().RemoveListener(this);
}

IMarketPage* MarketWindow::GetCurrentPage() const
{
    // The cast is unchecked, so the page fields may hold nothing but objects stored as
    // IMarketPage, as SwitchPage does with the factory's result.
    return static_cast<IMarketPage*>(currentPage);
}

// The window does not switch pages itself here: the current page receives the tab and decides.
// Without a current page this raises, unlike OnCategoryClick, which returns quietly.
void MarketWindow::OnTabClick(GameObject* tab)
{
    Need(GetCurrentPage())->OnTabClick(tab);
}

void MarketWindow::OnCategoryClick(GameObject* button)
{
    if (currentPage == nullptr)
        return;
    // A page without categories answers null, and the click is then ignored.
    if (IMarketCategoryPage* page = GetCurrentPage()->AsCategoryPage())
        page->OnCategoryClick(button);
}

void MarketWindow::OnCloseClick()
{
    // The page closes before the keep flag is cleared, so Close runs with the flag as it was left,
    // for example true after OnPricedActionsClick.
    Need(GetCurrentPage())->Close();
    MarketMgr::get_Instance()->SetKeepState(false);
}

void MarketWindow::OnPricedActionsClick()
{
    // The flag is set before the request goes out, so it already holds when anything the request
    // triggers runs.
    MarketMgr::get_Instance()->SetKeepState(true);
    CountedPurchaseMgr::get_Instance()->RequestActionEntries();
}

// Back closes only the post panel. When that panel is already hidden nothing happens, and the
// window itself is not closed here.
void MarketWindow::HandleBack()
{
    if (Need(postPanel)->get_activeSelf())
        postPanel->SetActive(false);
}

void MarketWindow::SwitchPage(int32_t page)
{
    // Any other page number skips the selection and falls through to Enter, so the current page is
    // simply entered again.
    if (page == kBuyPage || page == kSellPage)
    {
        // A reference to the field, not a copy: the factory's result is written straight into
        // buyPage or sellPage, and later switches reuse that object with its state.
        System::Object*& slot = page == kBuyPage ? buyPage : sellPage;
        if (slot == nullptr && s_PageFactory != nullptr)
            slot = s_PageFactory(this, page);
        if (slot != nullptr)
            currentPage = slot;
        if (page == kSellPage)
        {
            Need(titleImage)->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kSellTitleSprite)));
            // Must follow set_sprite, since the native size is taken from the sprite now assigned.
            titleImage->SetNativeSize();
            Need(titleText)->set_text(TextUtil::GetText(kSellTitleText));
        }
    }
    // Enter runs on each call, also when the factory gave no page and the earlier one stayed
    // current.
    if (currentPage != nullptr)
        GetCurrentPage()->Enter();
}

// Single place where list numbers become widgets. Null means either an unknown number or a list
// not set in the layout, and the helpers below treat both alike.
LoopScrollList* MarketWindow::ListOf(int32_t list) const
{
    switch (list)
    {
    case kCategoryList:
        return categoryList;
    case kListingList:
        return listingList;
    case kSellableList:
        return sellableList;
    default:
        return nullptr;
    }
}

void MarketWindow::RefreshList(int32_t list)
{
    if (LoopScrollList* scroll = ListOf(list))
        scroll->RefreshItems();
}

void MarketWindow::ScrollListToTop(int32_t list)
{
    ScrollListToLine(0, list);
}

// Both parameters are plain integers, with the line first and the list second; swapping them
// compiles but addresses another list. The redraw comes after the scroll so that it covers the
// lines now in view.
void MarketWindow::ScrollListToLine(int32_t line, int32_t list)
{
    if (LoopScrollList* scroll = ListOf(list))
    {
        scroll->ScrollToLine(line);
        scroll->RefreshItems();
    }
}

void MarketWindow::SetListLineCount(int32_t count, int32_t list)
{
    if (LoopScrollList* scroll = ListOf(list))
    {
        // The count is set first so that the redraw works with the new number of lines.
        scroll->SetLineCount(count);
        scroll->RefreshItems();
    }
}

void MarketWindow::HighlightTab(int32_t page)
{
    System::ArrayOf<TabEntry*>* tabs = Need(pageTabs);
    // Every tab is dimmed before one is lit, so the previously chosen tab need not be remembered.
    // With three tabs and page 1, tabs 0 and 2 end grey and tab 1 near-white with its marker
    // shown.
    for (int32_t i = 0; i < tabs->GetLength(); ++i)
    {
        TabEntry* tab = Need(tabs->At(i));
        Paint(tab->image, kGreyEntry);
        Paint(tab->label, kGreyEntry);
        SetShown(tab->marker, false);
    }
    TabEntry* chosen = Need(tabs->At(page));
    Paint(chosen->image, kNearWhiteEntry);
    Paint(chosen->label, kNearWhiteEntry);
    SetShown(chosen->marker, true);
}

void MarketWindow::HighlightCategory(int32_t category)
{
    RowHighlight::HighlightButtonAt(categoryButtons, category);
}

void MarketWindow::SetCategoryLabels(System::ArrayOf<int32_t>* textIds)
{
    System::ArrayOf<ButtonEntry*>* buttons = Need(categoryButtons);
    for (int32_t i = 0; i < buttons->GetLength(); ++i)
    {
        ButtonEntry* entry = Need(buttons->At(i));
        // Read once for each button, so a shorter array raises partway with the earlier buttons
        // already changed, while surplus ids in a longer one are never read.
        const int32_t textId = Need(textIds)->At(i);
        GameObject* object = Need(entry->button)->get_gameObject();
        object->SetActive(textId != 0);
        // A hidden button keeps its old label text. The label is cast without a check and
        // therefore has to be a Text.
        if (textId != 0)
            Need(static_cast<Text*>(entry->label))->set_text(TextUtil::GetText(static_cast<uint32_t>(textId)));
    }
}

// All five panels are set on each call, so a mask describes the whole layout and not a change to
// it. The sell page's mask 10 is 2 + 8: both sell panels appear, and the buy panels and the post
// panel are hidden. extraPanel is not governed by the mask.
void MarketWindow::ShowPanels(int32_t mask)
{
    SetShown(buyPanelA, (mask & 1) != 0);
    SetShown(sellPanelA, (mask & 2) != 0);
    SetShown(buyPanelB, (mask & 4) != 0);
    SetShown(sellPanelB, (mask & 8) != 0);
    SetShown(postPanel, (mask & 16) != 0);
}

void MarketWindow::ShowEmptyResultHint(bool shown) { SetShown(emptyResultHint, shown); }
void MarketWindow::ShowPostPanel(bool shown) { SetShown(postPanel, shown); }
void MarketWindow::ShowNoSellableHint(bool shown) { SetShown(noSellableHint, shown); }

UIButton* MarketWindow::ButtonOf(PageButton which) const
{
    switch (which)
    {
    case PageButton::FirstAction:
        return Need(firstActionButton);
    case PageButton::SecondAction:
        return Need(secondActionButton);
    case PageButton::Withdraw:
        return Need(withdrawButton);
    case PageButton::Post:
        return Need(postButton);
    }
    // Reached only by a value outside the enum, which ends in the same null reference exception as
    // a missing button.
    return Need(static_cast<UIButton*>(nullptr));
}

void MarketWindow::SetButtonListener(PageButton which, NuvraEngine::Events::EngineAction* action)
{
    UIButton* button = ButtonOf(which);
    // Without this, binding a button again would add to the earlier actions and one click would
    // run them all.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(action);
}

void MarketWindow::SetButtonEnabled(PageButton which, bool enabled)
{
    UIButton* button = ButtonOf(which);
    button->set_interactable(enabled);
    // The image and the text share one colour entry, so a button's look follows its interactable
    // state. Both must exist, or Paint raises after the state has already changed.
    const int32_t entry = enabled ? kNearWhiteEntry : kGreyEntry;
    Paint(button->get_image(), entry);
    Paint(button->GetComponentInChildren<NuvraEngine::UI::Text>(), entry);
}

void MarketWindow::SetSlotCountText(int32_t used, int32_t usable)
{
    // The text's arguments travel as objects, so both integers are boxed. Their order matters:
    // used slots first, usable slots second.
    auto* args = System::ArrayOf<System::Object*>::New(2);
    args->At(0) = Runtime::Box(used);
    args->At(1) = Runtime::Box(usable);
    Need(slotCountText)->set_text(TextUtil::GetText(kSlotCountText, args));
}

System::String* MarketWindow::GetSearchText() { return Need(searchField)->get_text(); }
void MarketWindow::SetSearchText(System::String* text) { Need(searchField)->set_text(text); }
System::String* MarketWindow::GetPriceText() { return Need(priceField)->get_text(); }
void MarketWindow::SetPriceText(System::String* text) { Need(priceField)->set_text(text); }

void MoneyLabel::RegisterClass(Runtime::ClassBuilder<MoneyLabel>& builder)
{
    builder.Field("text", &MoneyLabel::text, Runtime::kFieldPublic);
}

void MarketWindow::RegisterClass(Runtime::ClassBuilder<MarketWindow>& builder)
{
    // OnDestroy is declared without override, so this registration by name is what makes it known
    // to the runtime.
    builder.Method<&MarketWindow::OnDestroy>("OnDestroy");
    // The widgets are the prefab's references: stored with the window, the money label among them.
    builder.Field("money", &MarketWindow::money, Runtime::kFieldPublic);
    // Each string pairs a layout reference with its member. Renaming a member must leave the
    // string as it is, or the stored reference no longer finds its field.
    builder.Field("pageTabs", &MarketWindow::pageTabs, Runtime::kFieldPublic);
    builder.Field("buyPanelA", &MarketWindow::buyPanelA, Runtime::kFieldPublic);
    builder.Field("sellPanelA", &MarketWindow::sellPanelA, Runtime::kFieldPublic);
    builder.Field("extraPanel", &MarketWindow::extraPanel, Runtime::kFieldPublic);
    builder.Field("emptyResultHint", &MarketWindow::emptyResultHint, Runtime::kFieldPublic);
    builder.Field("buyPanelB", &MarketWindow::buyPanelB, Runtime::kFieldPublic);
    builder.Field("firstActionButton", &MarketWindow::firstActionButton, Runtime::kFieldPublic);
    builder.Field("secondActionButton", &MarketWindow::secondActionButton, Runtime::kFieldPublic);
    builder.Field("searchField", &MarketWindow::searchField, Runtime::kFieldPublic);
    builder.Field("sellPanelB", &MarketWindow::sellPanelB, Runtime::kFieldPublic);
    builder.Field("withdrawButton", &MarketWindow::withdrawButton, Runtime::kFieldPublic);
    builder.Field("slotCountText", &MarketWindow::slotCountText, Runtime::kFieldPublic);
    builder.Field("postPanel", &MarketWindow::postPanel, Runtime::kFieldPublic);
    builder.Field("noSellableHint", &MarketWindow::noSellableHint, Runtime::kFieldPublic);
    builder.Field("priceField", &MarketWindow::priceField, Runtime::kFieldPublic);
    builder.Field("postButton", &MarketWindow::postButton, Runtime::kFieldPublic);
    builder.Field("categoryButtons", &MarketWindow::categoryButtons, Runtime::kFieldPublic);
    builder.Field("categoryList", &MarketWindow::categoryList, Runtime::kFieldPublic);
    builder.Field("listingList", &MarketWindow::listingList, Runtime::kFieldPublic);
    builder.Field("sellableList", &MarketWindow::sellableList, Runtime::kFieldPublic);
    builder.Field("titleImage", &MarketWindow::titleImage, Runtime::kFieldPublic);
    builder.Field("titleText", &MarketWindow::titleText, Runtime::kFieldPublic);
    builder.Field("currentPage", &MarketWindow::currentPage);
    builder.Field("buyPage", &MarketWindow::buyPage);
    builder.Field("sellPage", &MarketWindow::sellPage);
    builder.Method<&MarketWindow::OnTabClick>("OnTabClick");
    builder.Method<&MarketWindow::OnCategoryClick>("OnCategoryClick");
    builder.Method<&MarketWindow::OnCloseClick>("OnCloseClick");
    builder.Method<&MarketWindow::OnPricedActionsClick>("OnPricedActionsClick");
    builder.Method<&MarketWindow::HandleBack>("HandleBack");
}

void RegisterMarketWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations below, so a nested call returns at once instead of registering
    // twice.
    s_Registered = true;
    RegisterLoopScrollListClasses();
    RegisterRowHighlightClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The value type is registered ahead of MarketWindow, which has a field of that type.
    Runtime::RegisterValueType<MoneyLabel>(game, "", "MoneyLabel");
    Runtime::RegisterClass<MarketWindow, WindowBase>(game, "", "MarketWindow");
    RegisterMarketEntryCellClasses();
    RegisterMarketListingRowClasses();
    RegisterOptionLineCellClasses();
}
