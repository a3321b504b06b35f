// MarketMgr: the player market of message group 9, a plain singleton (Singleton<MarketMgr>).
// Other players' listings are searched by category and page and bought; the player's goods go on
// sale in up to five sale slots and are withdrawn again. It keeps the category tree window 74
// lists (three kinds with their filters), the last search's results, the player's own listings,
// the sale-slot counters and window 74's selection state, and writes every group-9 request:
// 9/1 sell (1, instance id, amount, price), 9/2 withdraw (listing id), 9/3 buy (listing id), 9/4
// search (lowest kind, highest kind, page) and its goods form (then a count, that many goods
// table ids and, when not 0, an instance id). Nothing is sent without a choice: buy and withdraw
// need a listing at resultIndex, a sale a sellable entry at sellIndex whose price times amount
// fits 32 bits (a wrapped total is refused with text 28107), a goods search fewer than 256
// ids. Search results only grow between two searches; the own listings hold at most five.
// The sell dialogs (one piece of equipment, or an amount picked first: at most 255 and what the
// player owns), the purchase of a sale slot (paid action 17, while extraSlots differs from its
// limit), the slot counters of player variable 107 and the dialog of a locked market (function
// bit 10 clear) are here too. The window that shows all this is MarketWindow (window 74, with its
// pages); the redraws of its pages after the replies are not wired here yet. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/market/MarketRecords.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace Collections::Generic
} // namespace System
class TableEntryRecord;
class WindowBase;
struct PairVarEntry;

// The change event of the market's lists: a reply changed what window 74's current page lists.
struct MarketListChange
{
};

class MarketMgr final : public Singleton<MarketMgr>
{
public:
    static constexpr uint8_t kGroup = 9;
    static constexpr uint8_t kSellSubtype = 1;
    static constexpr uint8_t kWithdrawSubtype = 2;
    static constexpr uint8_t kBuySubtype = 3;
    static constexpr uint8_t kSearchSubtype = 4;
    static constexpr uint8_t kOwnListingsSubtype = 9;
    static constexpr int32_t kWindowId = 74;
    static constexpr int32_t kRowsPerPage = 18;
    static constexpr int32_t kMaxOwnListings = 5;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint16_t kAllOfKindA = 256;
    static constexpr uint16_t kAllOfKindB = 257;
    static constexpr uint8_t kSetKind = 151;
    static constexpr uint32_t kMinimumPrice = 10;
    static constexpr int32_t kCurrencyKind = 1;
    static constexpr uint32_t kBoughtText = 28103;
    static constexpr uint32_t kOwnListingText = 21250;
    static constexpr uint32_t kBadPriceText = 28107;
    static constexpr uint32_t kNotEnoughText = 28104;
    static constexpr uint32_t kLockedText = 21084;
    static constexpr uint32_t kLockedTitle = 20460;
    static constexpr uint32_t kLockedButton = 21085;
    static constexpr uint32_t kSellTitle = 20493;
    static constexpr uint32_t kSellText = 28108;
    static constexpr uint32_t kAmountTitle = 20501;
    static constexpr uint32_t kAmountText = 21304;
    static constexpr uint32_t kAmountLineText = 21249;
    static constexpr uint32_t kSlotTitle = 21094;
    static constexpr uint32_t kSlotText = 21095;
    static constexpr uint32_t kNoMoreSlotsText = 980015;
    static constexpr uint32_t kSlotBoughtText = 28134;
    static constexpr int32_t kSlotAction = 17;
    static constexpr uint8_t kSlotVariable = 107;
    static constexpr int32_t kShopWindowId = 83;
    static constexpr int32_t kMarketFunctionBit = 10;
    static constexpr int32_t kMaxSellAmount = 255;

    using Listings = System::Collections::Generic::List<MarketListing>;
    using Rows = System::Collections::Generic::List<MarketCategoryRow>;
    using Filters = System::Collections::Generic::List<MarketFilterEntry>;
    using Sellable = System::Collections::Generic::List<TableEntryRecord*>;

    MarketMgr();
    // Builds the kinds and filters.
    void OnInit();

    // Window 74's state, written by the window.
    uint8_t GetPage() const { return page; }
    uint32_t GetPrice() const { return price; }
    void SetPrice(uint32_t value) { price = value; }
    int32_t GetSellIndex() const { return sellIndex; }
    void SetSellIndex(int32_t value) { sellIndex = value; }
    int32_t GetResultIndex() const { return resultIndex; }
    void SetResultIndex(int32_t value) { resultIndex = value; }
    int32_t GetFilterValue() const { return filterValue; }
    void SetFilterValue(int32_t value) { filterValue = value; }
    int32_t GetTabIndex() const { return tabIndex; }
    void SetTabIndex(int32_t value) { tabIndex = value; }
    uint16_t GetItemKind() const { return itemKind; }
    bool GetKeepState() const { return keepState; }
    void SetKeepState(bool value) { keepState = value; }
    bool IsItemPending() const { return pendingItem; }
    int32_t GetWindowMode() const { return windowMode; }
    void SetWindowMode(int32_t value) { windowMode = value; }
    uint8_t GetExtraSlots() const { return extraSlots; }
    uint8_t GetExtraSlotLimit() const { return extraSlotLimit; }
    void SetSlotCounters(uint8_t extra, uint8_t limit)
    {
        extraSlots = extra;
        extraSlotLimit = limit;
    }
    int32_t GetSellAmount() const { return sellAmount; }
    int32_t GetSlotCost() const { return slotCost; }

    // Window 74 as registered with the UI manager; null without one.
    static WindowBase* GetWindow74();
    // Raised by the market's reply handlers; window 74 (the registered one) reloads its current
    // page.
    HubChannel<MarketListChange>& ListChanges() { return listChanges; }
    // Stores the mode and opens window 74 with it (nothing without a UI manager).
    void OpenWindow(int32_t mode);
    // The buy button's gate: bit 10 of the function mask.
    static bool IsBuyingUnlocked();
    // Title 20460, text 21084, a button (21085) that opens window 83.
    void ShowLockedDialog();
    void OpenWindow83();
    // Keeps the goods, takes the tab and kind from its item row (101-109: tab 0, 110-115: 1,
    // else 2), marks the item's first search as due, then OpenWindow.
    void OpenWindowForItem(int32_t mode, const MarketGoods& goods);

    int32_t GetSellableCount() const;
    void SetSellable(Sellable* list) { sellable = list; }
    bool TryGetSellable(int32_t index, TableEntryRecord*& entry) const;

    void AddResult(const MarketListing& listing);
    void ClearResults();
    int32_t GetResultCount() const;
    bool TryGetResult(int32_t index, MarketListing& listing) const;

    // The listing of a sale slot (0-based; above 4 ignored), replacing what the slot held.
    void SetOwnListing(uint8_t slot, const MarketListing& listing);
    void ClearOwnListings();
    // The slots the last own-listings message named.
    int32_t GetOwnListingCount() const;
    // The listing of a slot: false outside 0-4, for a slot not named or an empty one (listing id 0).
    bool TryGetOwnListing(int32_t index, MarketListing& listing) const;

    // (page + 1) x 18: the result rows shown so far.
    int32_t GetShownRowCount() const { return (page + 1) * kRowsPerPage; }
    void ResetPage() { page = 0; }
    // Window 74's result list filled the row at index: a row at or past the shown count asks for
    // the next page (a search for filterValue with the current page, then page + 1).
    void OnResultRowFilled(int32_t index);

    // The usable sale slots: 1, 2 or 3 by extraSlots (0, 1, 2 or more), plus one for each of the
    // player's flags 27 and 28.
    uint8_t GetSaleSlotCount() const;
    // The player's currency is below the chosen result's price (false without a choice).
    bool CannotAfford() const;
    // The chosen result's seller is the player.
    bool IsOwnListing() const;
    void ShowNotEnoughCurrency() const;
    void ShowOwnListing() const;

    // The sell page's price is raised to 10 first; false when the sale was refused (a price
    // times amount past 32 bits shows text 28107).
    bool SendSell(int32_t amount);
    void SendWithdraw();
    void SendBuy();
    void SendQuery(uint8_t lowest, uint8_t highest, uint8_t pageNumber);
    // False (nothing sent) for 256 ids or more.
    bool SendQueryForGoods(uint8_t lowest, uint8_t highest, uint8_t pageNumber, System::ArrayOf<uint16_t>* ids,
                           uint32_t instanceId);
    // 256: kinds 101-109; 257: 110-115; 0-150 that kind; 151 and above: 151-254.
    void QueryFilter(int32_t value);

    // The sell button (after the price was raised to 10): equipment (kinds 101-115) asks to
    // confirm the sale of one, other goods ask for the amount first (1 to the smaller of 255 and
    // what the player owns); nothing without a sellable entry at sellIndex.
    void BeginSell();
    void OnSellAmountChosen(int32_t amount);
    // A sale of the chosen entry: the fee of its grade must be held, else text 28104.
    bool ConfirmSellOne();
    bool ConfirmSellAmount();
    void SetSellAmount(int32_t amount) { sellAmount = amount; }
    uint16_t GetGradeFee(uint8_t grade) const;

    // A sale slot: its cost read, the purchase asked while extraSlots differs from its limit
    // (else text 980015); bought: the action's entry asked for again and text 28134.
    void BeginBuySlot();
    void PerformBuySlot();
    void OnSlotBought(bool ok, int32_t action);
    // Player variable 107: its first byte the extra slots bought, its second their limit.
    void RequestSlotInfo();
    void OnSlotInfo(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* values);

    // Kind rows rebuilt (unless keepState), then the done action runs.
    void BuildCategoryRows(void (*done)());
    void OnKindRowClicked(uint16_t kind, bool expanded);
    void OnFilterRowClicked(uint16_t value, bool selected);
    int32_t GetCategoryRowCount() const;
    MarketCategoryRow GetCategoryRow(int32_t index) const;

    // The text of the time left until the date (OLE Automation days) on the server clock.
    static System::String* GetRemainingTimeText(double date);
    static uint32_t GetRemainingTimeTextId(double date);

    static void RegisterClass(Runtime::ClassBuilder<MarketMgr>& builder);

private:
    static void KindRowClicked(NuvraEngine::GameObject* item, uint16_t id, bool selected);
    static void FilterRowClicked(NuvraEngine::GameObject* item, uint16_t id, bool selected);
    bool ConfirmSell(int32_t amount);
    int32_t FindKindRow(uint16_t kind) const;

    uint8_t extraSlots = 0;
    uint8_t extraSlotLimit = 0;
    uint8_t page = 0;
    uint32_t price = 0;
    int32_t sellIndex = -1;
    int32_t resultIndex = -1;
    int32_t filterValue = 101;
    int32_t tabIndex = 0;
    uint16_t itemKind = 0;
    bool keepState = false;
    bool pendingItem = false;
    int32_t windowMode = 0;
    int32_t slotCost = 0;
    int32_t sellAmount = 0;
    uint32_t pendingInstanceId = 0;
    MarketGoodsRecord pendingGoods{};
    Listings* results = nullptr;
    Listings* ownListings = nullptr;
    uint8_t ownSlotMask = 0;
    Rows* categoryRows = nullptr;
    Filters* kinds = nullptr;
    Filters* filters = nullptr;
    Sellable* sellable = nullptr;
    HubChannel<MarketListChange> listChanges;
};

// Registers the market's classes in the game's assembly; later calls do nothing.
void RegisterMarketClasses();
