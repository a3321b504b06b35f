/*
 * Runs the buying side of window 74: it searches listings by category or by item name, shows the
 * results and buys the chosen one. The page keeps its working state in MarketMgr (filter, tab,
 * chosen row, result page), so that state outlives the page object. Enter prepares this state and
 * either repeats the last search or rebuilds the category tree; Refresh redraws once results are
 * in. Row clicks store an index that Buy checks and MarketMgr sends. The window gets its pages
 * from the factory installed at the end.
 */
#include "game/features/market/views/MarketBuyPage.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/market/views/MarketListingRow.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketSellPage.h"
#include "game/features/market/views/MarketWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/shop/views/ShopPages.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string_view>
#include <vector>

namespace
{
void ShowBuyPageText(uint32_t id)
{
    TextUtil::ShowTip(MarketMgr::kMessageStyle, TextUtil::GetText(id));
}

// Plain substring test on UTF-16 units, so it is case-sensitive: "Sword" is found in "Iron Sword",
// "sword" is not. An empty part would match every name, which is why Search refuses empty text
// first.
bool HoldsText(System::String* name, System::String* part)
{
    if (name == nullptr || part == nullptr)
        return false;
    const std::u16string_view whole(name->GetChars(), static_cast<size_t>(name->GetLength()));
    return whole.find(std::u16string_view(part->GetChars(), static_cast<size_t>(part->GetLength()))) !=
           std::u16string_view::npos;
}

// The category tree is in: list 0 takes its rows from the top.
void OnCategoryRowsBuilt()
{
    // The callback is a plain function without a page, so it looks the window up again; the cast
    // gives null when window 74 is not there.
    auto* window = dynamic_cast<MarketWindow*>(MarketMgr::GetWindow74());
    if (window == nullptr)
        return;
    window->SetListLineCount(MarketMgr::get_Instance()->GetCategoryRowCount(), MarketWindow::kCategoryList);
    window->ScrollListToTop(MarketWindow::kCategoryList);
}

NuvraEngine::Events::EngineAction* ActionOf(MarketBuyPage* page, bool buy)
{
    auto* type = Runtime::ClassOf<NuvraEngine::Events::EngineAction>();
    return static_cast<NuvraEngine::Events::EngineAction*>(buy ? System::Delegate::Of<&MarketBuyPage::Buy>(type, page)
                                                               : System::Delegate::Of<&MarketBuyPage::Search>(type, page));
}
} // namespace

void MarketBuyPage::Enter()
{
    MarketMgr* market = MarketMgr::get_Instance();
    // With keepState set, the stored filter has to survive, because LoadResults searches with it
    // again below.
    if (!market->GetKeepState())
        market->SetFilterValue(0);
    market->ResetPage();
    // The first row is chosen in advance, so a purchase needs no click on a row.
    market->SetResultIndex(0);
    window->HighlightTab(market->GetTabIndex());
    window->SetButtonListener(MarketWindow::PageButton::FirstAction, ActionOf(this, true));
    window->SetButtonListener(MarketWindow::PageButton::SecondAction, ActionOf(this, false));
    window->RefreshMoney();
    window->ShowPanels(kPanelMask);
    LoadResults();
    UpdateButtons();
}

void MarketBuyPage::LoadResults()
{
    // The list is emptied first so that rows of the previous search do not stay visible meanwhile.
    window->SetListLineCount(0, MarketWindow::kListingList);
    MarketMgr* market = MarketMgr::get_Instance();
    if (market->GetKeepState())
    {
        // Repeats the search for the stored filter and leaves the category tree as it is. The
        // other path rebuilds the tree and sends no search itself.
        market->QueryFilter(market->GetFilterValue());
        return;
    }
    market->BuildCategoryRows(&OnCategoryRowsBuilt);
}

void MarketBuyPage::Refresh()
{
    window->RefreshMoney();
    window->SetListLineCount(MarketMgr::get_Instance()->GetResultCount(), MarketWindow::kListingList);
    window->ScrollListToTop(MarketWindow::kListingList);
    UpdateButtons();
}

void MarketBuyPage::UpdateButtons()
{
    const bool any = MarketMgr::get_Instance()->GetResultCount() > 0;
    window->ShowEmptyResultHint(!any);
    window->SetButtonEnabled(MarketWindow::PageButton::FirstAction, any);
    window->SetButtonEnabled(MarketWindow::PageButton::SecondAction, any);
}

void MarketBuyPage::Close()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
    // MarketMgr outlives the page, so the choice is withdrawn here: -1 is the value Buy takes as
    // no row chosen.
    MarketMgr::get_Instance()->SetResultIndex(-1);
    MarketMgr::get_Instance()->SetTabIndex(0);
}

// The checks run in a fixed order and the first that fails shows its message and ends the attempt,
// so nothing is sent. A full bag and an own listing together show only the bag dialog. The test
// for a chosen row must come before CannotAfford, which answers false without a choice and would
// let the chain go on.
void MarketBuyPage::Buy()
{
    MarketMgr* market = MarketMgr::get_Instance();
    if (!MarketMgr::IsBuyingUnlocked())
        market->ShowLockedDialog();
    else if (market->GetResultIndex() < 0)
        ShowBuyPageText(kNoRowText);
    else if (market->CannotAfford())
        market->ShowNotEnoughCurrency();
    else if (BagMgr::get_Instance()->IsFull())
        PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kFullBagTitle), TextUtil::GetText(kFullBagText),
                                                       nullptr, 0, nullptr, 0, TextUtil::GetText(kFullBagButton),
                                                       kFullBagStyle);
    else if (market->IsOwnListing())
        market->ShowOwnListing();
    else
        market->SendBuy();
}

// Turns the filter into a range of item kinds: 256 gives 101-109, 257 gives 110-115, and a value
// from 0 to 150 gives just that kind, so 105 becomes 105-105. Anything else keeps the default
// 151-254. These are the ranges MarketMgr's QueryFilter documents, so change both together.
void MarketBuyPage::Search()
{
    System::String* text = window->GetSearchText();
    if (text == nullptr || text->GetLength() == 0)
    {
        ShowBuyPageText(kEmptySearchText);
        return;
    }
    const int32_t filter = MarketMgr::get_Instance()->GetFilterValue();
    uint8_t lowest = 151;
    uint8_t highest = 254;
    if (filter == MarketMgr::kAllOfKindA)
    {
        lowest = 101;
        highest = 109;
    }
    else if (filter == MarketMgr::kAllOfKindB)
    {
        lowest = 110;
        highest = 115;
    }
    else if (filter >= 0 && filter < MarketMgr::kSetKind)
    {
        // The cast loses nothing, as the condition limits the filter to 0-150.
        lowest = static_cast<uint8_t>(filter);
        highest = lowest;
    }
    // The box is cleared only after a request went out; with no match or too many, the player's
    // text stays to be edited.
    if (SendItemSearch(lowest, highest))
        window->SetSearchText(System::String::NewUtf8(""));
}

// The request carries item ids, not text, so names are matched here against the local item table.
// The text is read from the window again, which means Search must not clear the box before this
// call.
bool MarketBuyPage::SendItemSearch(uint8_t lowest, uint8_t highest)
{
    std::vector<uint16_t> matches;
    System::String* const searched = window->GetSearchText();
    const DataMgr* data = DataMgr::get_Instance();
    if (data->GetItemTable() != nullptr)
    {
        for (const ItemRow& row : *data->GetAllItems())
        {
            // The kind range is tested first, so the name is looked up and compared only for items
            // inside it.
            if (row.type >= lowest && row.type <= highest && HoldsText(TextUtil::GetText(row.nameText), searched))
                matches.push_back(row.id);
        }
    }
    // A missing item table also ends here, since it leaves the list empty.
    if (matches.empty())
    {
        ShowBuyPageText(kNoMatchText);
        return false;
    }
    auto* ids = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(matches.size()));
    for (size_t i = 0; i < matches.size(); ++i)
        ids->At(static_cast<int32_t>(i)) = matches[i];
    // Starts at page 0, and the instance id 0 leaves that field out of the request. The result is
    // handed on: 255 matches are still sent, 256 or more return false with nothing sent.
    return MarketMgr::get_Instance()->SendQueryForGoods(lowest, highest, 0, ids, 0);
}

void MarketBuyPage::RegisterClass(Runtime::ClassBuilder<MarketBuyPage>& builder)
{
    builder.Field("window", &MarketBuyPage::window);
    builder.Method<&MarketBuyPage::Buy>("Buy");
    builder.Method<&MarketBuyPage::Search>("Search");
}

void MarketBuyPage::OnTabClick(NuvraEngine::GameObject* tab)
{
    const int32_t value = ObjectNameToIndex(tab);
    MarketMgr* market = MarketMgr::get_Instance();
    if (value == market->GetTabIndex())
        return;
    // Tested before any state changes, so a refused click leaves the current tab and page as they
    // were.
    if (value == MarketWindow::kSellPage && !MarketMgr::IsBuyingUnlocked())
    {
        market->ShowLockedDialog();
        return;
    }
    // Both values are set before the switch because Enter reads them: keepState makes it keep the
    // filter and search again, and the tab index decides which tab is highlighted.
    market->SetKeepState(true);
    market->SetTabIndex(value);
    window->SwitchPage(value);
    window->ScrollListToTop(MarketWindow::kListingList);
}

void MarketBuyPage::FillListingRow(int32_t index, MarketListingRowWidgets* row)
{
    MarketMgr* market = MarketMgr::get_Instance();
    MarketListing listing{};
    // A line without a listing is drawn empty but still takes clicks. It returns before
    // OnResultRowFilled, so empty lines do not ask for more results.
    if (!market->TryGetResult(index, listing))
    {
        ShowEmptyListingWidgets(row, kEmptyRowText);
        if (row != nullptr)
            MarketRowAction::Bind(row->rowButton, this, index, MarketRowAction::SelectRow);
        return;
    }
    ShowListingWidgets(row, listing, index == market->GetResultIndex());
    if (row != nullptr)
    {
        if (NuvraEngine::Object::op_Implicit(row->shareButton))
            row->shareButton->get_gameObject()->SetActive(false);
        MarketRowAction::Bind(row->rowButton, this, index, MarketRowAction::SelectRowAndRefresh);
        MarketRowAction::Bind(row->iconButton, this, index, MarketRowAction::ShowTip);
    }
    // This drives the paging. With page 0 the shown count is 18, so filling rows 0-17 asks for
    // nothing and filling row 18 requests more; the count then becomes 36.
    market->OnResultRowFilled(index);
}

void MarketBuyPage::OnRowAction(int32_t index, int32_t kind)
{
    MarketMgr* market = MarketMgr::get_Instance();
    MarketListing listing{};
    switch (kind)
    {
    case MarketRowAction::SelectRow:
        market->SetResultIndex(index);
        break;
    case MarketRowAction::SelectRowAndRefresh:
        market->SetResultIndex(index);
        // The redraw moves the highlight, because FillListingRow compares each index with the
        // stored choice.
        window->RefreshList(MarketWindow::kListingList);
        break;
    case MarketRowAction::ShowTip:
        // The listing is fetched again at the click, as the results may have changed since the row
        // was drawn. The tip's record is set before Show.
        if (market->TryGetResult(index, listing))
        {
            ItemTipMgr::get_Instance()->set_Record(TableEntryRecord::FromSlot(listing.goods, BagMgr::kNoItem));
            ItemTipMgr::get_Instance()->Show(ItemTipMode::Normal);
        }
        break;
    default:
        break;
    }
}

// Factory for the window's pages; the caller must expect null for a value that is neither the buy
// nor the sell page.
IMarketPage* MakeMarketPage(MarketWindow* window, int32_t page)
{
    if (page == MarketWindow::kBuyPage)
        return Runtime::New<MarketBuyPage>(window);
    return page == MarketWindow::kSellPage ? Runtime::New<MarketSellPage>(window) : nullptr;
}

void RegisterMarketPageClasses()
{
    // Later calls return at once, so the classes are registered a single time. The factory is
    // installed last, after both page classes it creates are known to the runtime.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MarketBuyPage, System::Object>(game, "", "MarketBuyPage");
    Runtime::RegisterClass<MarketSellPage, System::Object>(game, "", "MarketSellPage");
    MarketWindow::SetPageFactory(&MakeMarketPage);
}
