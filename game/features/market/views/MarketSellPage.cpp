/*
 * Runs the sell page: the player's sale slots, the unlocking of further slots, and posting a bag
 * item at a typed price. Enter resets the choice, binds the Withdraw and Post buttons and draws
 * the slots; choosing an empty slot then either starts its unlocking or opens the post panel with
 * the items of category 0. The chosen slot, the offered list, the sell index and the price live in
 * MarketMgr, where the line cells read them too. So these values must be set before the lists that
 * show them are redrawn.
 */
#include "game/features/market/views/MarketSellPage.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/PacketCodec.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/market/views/MarketListingRow.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketWindow.h"
#include "game/features/shop/views/ShopPages.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <limits>

namespace
{
// The labels of the category buttons: equipment, materials, the third hidden.
constexpr int32_t kCategoryTextIds[MarketSellPage::kCategoryCount] = {20127, 20474, 0};
// The bag's queries behind the categories: its flagged tabs of equipment and materials (its
// other two tabs run no query and would answer the list of the last one).
constexpr int32_t kBagCategories = 2;

void ShowSellPageText(uint32_t id)
{
    TextUtil::ShowTip(MarketMgr::kMessageStyle, TextUtil::GetText(id));
}

NuvraEngine::Events::EngineAction* PostAction(MarketSellPage* page)
{
    auto* type = Runtime::ClassOf<NuvraEngine::Events::EngineAction>();
    return static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&MarketSellPage::Post>(type, page));
}

// Bound to the market manager itself, not to this page, so a click on Withdraw goes straight to
// SendWithdraw without passing through any check here.
NuvraEngine::Events::EngineAction* WithdrawAction()
{
    auto* type = Runtime::ClassOf<NuvraEngine::Events::EngineAction>();
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&MarketMgr::SendWithdraw>(type, MarketMgr::get_Instance()));
}
} // namespace

// Copies the label ids into a runtime array, the form in which Enter hands them to the window.
MarketSellPage::MarketSellPage(MarketWindow* owner)
    : categoryTextIds(System::ArrayOf<int32_t>::New(kCategoryCount)), window(owner)
{
    for (int32_t i = 0; i < kCategoryCount; ++i)
        categoryTextIds->At(i) = kCategoryTextIds[i];
}

bool MarketSellPage::HasMark(int32_t mark)
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(mark);
}

// Accepts only the digits 0 to 9: a sign, a space or a decimal point makes it fail. The value is
// written only on success, so the caller's variable keeps its content otherwise.
bool MarketSellPage::ParsePrice(System::String* text, uint32_t& value)
{
    if (text == nullptr || text->GetLength() == 0)
        return false;
    uint64_t parsed = 0;
    for (int32_t i = 0; i < text->GetLength(); ++i)
    {
        const char16_t c = text->GetChars()[i];
        if (c < u'0' || c > u'9')
            return false;
        parsed = parsed * 10 + static_cast<uint64_t>(c - u'0');
        // Checked after every digit, so the 64-bit sum cannot overflow however long the text is.
        // 4294967295 passes; for 4294967296 the tenth digit takes the sum past the limit and the
        // text is refused.
        if (parsed > std::numeric_limits<uint32_t>::max())
            return false;
    }
    value = static_cast<uint32_t>(parsed);
    return true;
}

void MarketSellPage::Enter()
{
    MarketMgr* market = MarketMgr::get_Instance();
    market->RequestSlotInfo();
    // Slot 0 is chosen before Refresh at the end draws the lines, since FillListingRow highlights
    // the line equal to the result index.
    market->SetResultIndex(0);
    category = 0;
    window->HighlightCategory(0);
    window->SetCategoryLabels(categoryTextIds);
    window->HighlightTab(market->GetTabIndex());
    window->ShowPanels(panelMask);
    window->RefreshMoney();
    window->SetButtonListener(MarketWindow::PageButton::Withdraw, WithdrawAction());
    window->SetButtonListener(MarketWindow::PageButton::Post, PostAction(this));
    window->ShowEmptyResultHint(false);
    Refresh();
}

void MarketSellPage::Refresh()
{
    MarketMgr* market = MarketMgr::get_Instance();
    window->RefreshMoney();
    // The list has a line for every slot, used or not; a slot without a listing is drawn as empty
    // or locked, which is how the player reaches it to sell or unlock.
    window->SetListLineCount(kSlotCount, MarketWindow::kListingList);
    window->ScrollListToTop(MarketWindow::kListingList);
    window->SetSlotCountText(market->GetOwnListingCount(), GetUsableSlotCount());
    // Withdraw needs at least one listing of the player's own, whichever slot is chosen.
    window->SetButtonEnabled(MarketWindow::PageButton::Withdraw, market->GetOwnListingCount() > 0);
}

void MarketSellPage::Close()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
    MarketMgr::get_Instance()->SetTabIndex(0);
    // With -1 no slot is chosen, and CheckSlotLocked answers true for it without opening anything.
    MarketMgr::get_Instance()->SetResultIndex(-1);
}

void MarketSellPage::OnTabClick(NuvraEngine::GameObject* tab)
{
    const int32_t value = ObjectNameToIndex(tab);
    MarketMgr* market = MarketMgr::get_Instance();
    if (value == market->GetTabIndex())
        return;
    // The keep flag and the new tab index are stored before the switch, because entering a page
    // reads them: this page's Enter, for one, lights the tab the market names.
    market->SetKeepState(true);
    market->SetTabIndex(value);
    window->SwitchPage(value);
    window->ScrollListToTop(MarketWindow::kListingList);
}

// Replaces the market's offered list and returns its length. A category outside 0 and 1 offers an
// empty list, so the result is 0 and the callers disable Post.
int32_t MarketSellPage::OfferCategory(int32_t value)
{
    auto* offered = Runtime::New<MarketMgr::Sellable>();
    if (value >= 0 && value < kBagCategories)
    {
        // A list of its own: the bag's query result is replaced by its next query.
        EntryList* found = BagMgr::get_Instance()->GetFlaggedTabList(static_cast<FlaggedTab>(value));
        for (int32_t i = 0; i < found->GetCount(); ++i)
            offered->Add((*found)[i]);
    }
    MarketMgr::get_Instance()->SetSellable(offered);
    return offered->GetCount();
}

void MarketSellPage::OnCategoryClick(NuvraEngine::GameObject* button)
{
    const int32_t value = ObjectNameToIndex(button);
    // A click on the category already shown changes nothing, so its list is not queried again and
    // keeps its scroll position.
    if (value == category)
        return;
    category = value;
    const int32_t count = OfferCategory(value);
    window->SetButtonEnabled(MarketWindow::PageButton::Post, count > 0);
    window->HighlightCategory(value);
    window->SetListLineCount(count, MarketWindow::kSellableList);
    window->ScrollListToTop(MarketWindow::kSellableList);
}

void MarketSellPage::SelectDefaultCategory()
{
    // Works on the slot in the market's result index, so the caller sets that first. If the slot
    // is locked, the check has already started the unlocking and the post panel stays closed.
    if (CheckSlotLocked())
        return;
    category = 0;
    const int32_t count = OfferCategory(0);
    window->ShowPostPanel(true);
    window->HighlightCategory(0);
    window->SetButtonEnabled(MarketWindow::PageButton::Post, count > 0);
    // The first line is chosen before the list gets its line count, because a line compares itself
    // with this index when it is filled. It is 0 even for an empty list, where the disabled Post
    // button stops the sale.
    MarketMgr::get_Instance()->SetSellIndex(0);
    window->SetPriceText(System::String::NewUtf8(""));
    window->ShowNoSellableHint(count == 0);
    window->SetListLineCount(count, MarketWindow::kSellableList);
}

// Tests the chosen slot and, when it is locked, also starts the way to unlock it, so it is not a
// plain query: calling it twice would start that twice. FillListingRow repeats the same conditions
// for the lock labels, and the two must change together.
bool MarketSellPage::CheckSlotLocked()
{
    MarketMgr* market = MarketMgr::get_Instance();
    const uint8_t level = market->GetExtraSlots();
    switch (market->GetResultIndex())
    {
    case 0:
        return false;
    case 1:
    case 2:
        // Slot 1 needs one extra slot and slot 2 needs two: with a level of 1, slot 1 is open
        // while slot 2 starts the purchase.
        if (market->GetResultIndex() == 1 ? level != 0 : level >= 2)
            return false;
        market->BeginBuySlot();
        return true;
    case 3:
    case 4:
    {
        // Slots 3 and 4 depend on a player flag each, not on the extra slots, and lead to a shop
        // window instead of the slot purchase.
        if (HasMark(market->GetResultIndex() == 3 ? kMarkSlot3 : kMarkSlot4))
            return false;
        auto* args = System::ArrayOf<int32_t>::New(3);
        args->At(0) = 1;
        args->At(1) = 1;
        args->At(2) = 0;
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->OpenWindow(kMarkShopWindow, args);
        return true;
    }
    // Any other index, such as -1 for no choice, counts as locked so that nothing can be posted to
    // it.
    default:
        return true;
    }
}

int32_t MarketSellPage::GetUsableSlotCount() const
{
    return MarketMgr::get_Instance()->GetSaleSlotCount();
}

// Checks the item first, then an empty price, then an unreadable one, and shows only the first
// message that applies. ParsePrice would refuse an empty text too; the separate test gives it its
// own message.
void MarketSellPage::Post()
{
    MarketMgr* market = MarketMgr::get_Instance();
    System::String* text = window->GetPriceText();
    uint32_t price = 0;
    if (market->GetSellIndex() < 0)
        ShowSellPageText(kNoItemText);
    else if (text == nullptr || text->GetLength() == 0)
        ShowSellPageText(kNoPriceText);
    else if (!ParsePrice(text, price))
        ShowSellPageText(kBadPriceText);
    else
    {
        // A price that is too low, 0 included, is raised instead of refused, and the field is
        // rewritten so the player sees the price used. That text is a literal, so a change of
        // kMinimumPrice must be made here as well.
        if (price < MarketMgr::kMinimumPrice)
        {
            price = MarketMgr::kMinimumPrice;
            window->SetPriceText(System::String::NewUtf8("10"));
        }
        // The price is stored before the sale begins, since BeginSell takes no arguments.
        market->SetPrice(price);
        market->BeginSell();
    }
}

void MarketSellPage::FillListingRow(int32_t slot, MarketListingRowWidgets* row)
{
    MarketMgr* market = MarketMgr::get_Instance();
    MarketListing listing{};
    if (!market->TryGetOwnListing(slot, listing))
    {
        ShowEmptyListingWidgets(row, kEmptySlotText);
        if (row == nullptr)
            return;
        // Locked slots get the same action as free ones; whether the click sells or unlocks is
        // decided later in CheckSlotLocked.
        MarketRowAction::Bind(row->rowButton, this, slot, MarketRowAction::ChooseEmptySlot);
        const uint8_t level = market->GetExtraSlots();
        uint32_t lock = 0;
        // With a level of 1, slot 1 keeps the ordinary empty text and slot 2 gets the locked one.
        // A lock of 0 means the slot is open.
        if ((slot == 1 && level == 0) || (slot == 2 && level <= 1))
            lock = kLockedSlotText;
        else if (slot == 3 && !HasMark(kMarkSlot3))
            lock = kLockedSlot3Text;
        else if (slot == 4 && !HasMark(kMarkSlot4))
            lock = kLockedSlot4Text;
        // Comes after ShowEmptyListingWidgets, which writes the ordinary empty text into the same
        // label; in the other order the lock text would be lost.
        if (lock != 0 && NuvraEngine::Object::op_Implicit(row->emptyLabel))
            row->emptyLabel->set_text(TextUtil::GetText(lock));
        return;
    }
    ShowListingWidgets(row, listing, slot == market->GetResultIndex());
    if (row == nullptr)
        return;
    if (NuvraEngine::Object::op_Implicit(row->shareButton))
        row->shareButton->get_gameObject()->SetActive(true);
    MarketRowAction::Bind(row->rowButton, this, slot, MarketRowAction::SelectRowAndRefresh);
    MarketRowAction::Bind(row->iconButton, this, slot, MarketRowAction::ShowTip);
    MarketRowAction::Bind(row->shareButton, this, slot, MarketRowAction::Share);
}

// Shared ending of the tip and share actions: the slot becomes the chosen one, set before the
// redraw so that its line is highlighted.
void MarketSellPage::AfterListingShown(int32_t slot)
{
    MarketMgr* market = MarketMgr::get_Instance();
    market->SetTabIndex(0);
    market->SetResultIndex(slot);
    window->RefreshList(MarketWindow::kListingList);
    market->SetKeepState(false);
}

void MarketSellPage::OnRowAction(int32_t slot, int32_t kind)
{
    MarketMgr* market = MarketMgr::get_Instance();
    MarketListing listing{};
    switch (kind)
    {
    case MarketRowAction::SelectRow:
        market->SetResultIndex(slot);
        break;
    case MarketRowAction::SelectRowAndRefresh:
        market->SetResultIndex(slot);
        window->RefreshList(MarketWindow::kListingList);
        break;
    case MarketRowAction::ChooseEmptySlot:
        // The slot has to be stored first: the redraw highlights by it and SelectDefaultCategory
        // tests it for a lock.
        market->SetResultIndex(slot);
        window->RefreshList(MarketWindow::kListingList);
        SelectDefaultCategory();
        break;
    case MarketRowAction::ShowTip:
        // The listing is read again at the click, because it may have gone since the line was
        // drawn; then neither the tip nor the selection changes.
        if (!market->TryGetOwnListing(slot, listing))
            break;
        // The tip works on a record, while a listing holds only its goods, so a record is built
        // from them before Show.
        ItemTipMgr::get_Instance()->set_Record(TableEntryRecord::FromSlot(listing.goods, BagMgr::kNoItem));
        ItemTipMgr::get_Instance()->Show(ItemTipMode::Normal);
        AfterListingShown(slot);
        break;
    case MarketRowAction::Share:
    {
        if (!market->TryGetOwnListing(slot, listing))
            break;
        ChatMgr* chat = ChatMgr::get_Instance();
        // Passes the last private target along with the channel, and the player's name after
        // CleanFixedString. A slot whose listing has gone shares nothing.
        chat->ShareEntry(kShareChannel, chat->GetLastPrivateTarget(), listing.goods,
                         PacketCodec::CleanFixedString(PlayerDataMgr::get_Instance()->GetName()), false);
        AfterListingShown(slot);
        break;
    }
    default:
        break;
    }
}

void MarketSellPage::RegisterClass(Runtime::ClassBuilder<MarketSellPage>& builder)
{
    builder.Field("unused", &MarketSellPage::unused);
    builder.Field("categoryTextIds", &MarketSellPage::categoryTextIds);
    builder.Field("category", &MarketSellPage::category);
    builder.Field("panelMask", &MarketSellPage::panelMask);
    builder.Field("window", &MarketSellPage::window);
    // Post is the one method registered here, the same one PostAction makes into a delegate.
    builder.Method<&MarketSellPage::Post>("Post");
}
