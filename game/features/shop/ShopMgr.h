// ShopMgr: the manager behind window 80, the shop, and the family of windows that fill its
// panels, a plain singleton. It keeps the goods rows shown for the current shop kind and tab
// (upgrade chains collapsed to their first unfinished row), the rules for locked, finished and
// time-limited goods, the purchase flow (checks, the most units the money and the bag allow, the
// cost and quantity dialogs, 3/10), the mystery shop of mode 6 (its server goods list 3/34, the
// free refreshes, one every three hours and at most three stored, and the paid refresh, priced
// action 84), selling the window-71 selection in batches of at most 255 (3/4) and the status
// text that disappears after a second. Paid goods (cost type 2, bought with money through the
// payment channels, with the recharge product number they charge in the word value15) start a
// payment of that charge id through the channel the pay settings name instead of the cost
// checks and dialogs; the shop grants nothing itself: only after the channel reports the payment
// of the order it started does it send 3/10 for the goods, and the server's reply (and its
// purses) is the grant. A failed or cancelled payment sends nothing and leaves the shop as it
// was.
// The goods rows are the shop goods table's (DataTable39, FeatureListRow; the fields' shop
// meanings are named below). Prices and counts from the server and the table are bounded: a
// quantity times a price that does not fit 32 bits is refused. Main thread.
// Block 4 of the game's features (window 80's manager).
#pragma once

#include "game/data/records/CategoryRow.h"
#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace Collections::Generic
} // namespace System

namespace NuvraEngine
{
class GameObject;
}

struct Packet;
struct PacketReader;
struct PairVarEntry;
class TableEntryRecord;

// One shop goods row. Fields by their shop meaning: id Id, value2 ShopKind, value3 TabKey,
// value4 Slot (the sort key; rows of one slot form an upgrade chain), value5 Enabled (1 =
// offered), itemId ItemId, value7 ItemCount, value8 CostType (the resource paid, also the
// currency item whose icon the list shows), value9 ListPrice, value10 Price (per unit), value11
// the tag number (0 none, 1-21: GetTagText and its colours), value12 a byte the shop does not
// read, value13 UnlockKind and value14 UnlockParam (the requirement: IsRequirementUnmet), value15 a word
// the shop does not read, value16 DoneKind, value17 DoneParam and value18 DoneTarget (the mark
// condition: IsEntryMarked; DoneTarget is also the per-row purchase limit), value19 the label text id
// (0 none), value20 TimeKind, entries the start and end points of the time window (value1 Year,
// value2 Month, value3 Day, value4 Hour).
using ShopGoodsRow = FeatureListRow;

enum class ShopTimeKind : uint8_t
{
    Always = 0,
    Daily = 1,
    Monthly = 2,
    Dated = 3,
};

struct ShopGoodsEntry
{
    ShopGoodsRow Row;
    bool Available;

    bool operator==(const ShopGoodsEntry&) const = default;
    bool Equals(const ShopGoodsEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<ShopGoodsEntry>& builder);
};

struct ShopColor
{
    float r, g, b, a;
    bool operator==(const ShopColor&) const = default;
};

// What a view of the shop redraws after a change of the manager, as bits, applied in this order:
// the page, the goods list (recounted where it stands), the trade's gain tip, the page again
// with the picks' texts, the refresh button's text, the refresh timer's text, the status text.
enum class ShopRedraw : uint8_t
{
    Page = 1,
    Goods = 2,
    TradeDone = 4,
    Picks = 8,
    RefreshButton = 16,
    Timer = 32,
    Notice = 64,
};

// The change events of the shop: ShopChange for a view while it is loaded, ShopShownChange for a
// view while it is shown (the replies' redraws of a shown shop).
struct ShopChange
{
    uint8_t redraw = 0;
};
struct ShopShownChange
{
    uint8_t redraw = 0;
};

class ShopMgr final : public Singleton<ShopMgr>
{
public:
    static constexpr int32_t kWindowId = 80;
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kSellSubtype = 4;
    static constexpr uint8_t kBuySubtype = 10;
    static constexpr uint8_t kRefreshSubtype = 34;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kTabKeysKind = 31;
    static constexpr int32_t kMysteryMode = 6;
    static constexpr int32_t kPaidRefreshAction = 84;
    static constexpr uint8_t kBonusRateVar = 127;
    static constexpr int32_t kRefreshHours = 3;
    static constexpr int32_t kMaxFreeRefreshes = 3;
    static constexpr int32_t kSellBatchSize = 255;
    static constexpr uint16_t kBagFreeItemId = 38;
    static constexpr uint8_t kGiftKind = 194;
    // The cost type of goods bought with money (no purse of the player holds it).
    static constexpr uint16_t kPaidCostType = 2;
    // The texts.
    static constexpr uint32_t kLockedText = 21150;
    static constexpr uint32_t kDoneText = 28092;
    static constexpr uint32_t kSingleBuyText = 21270;
    static constexpr uint32_t kMultiBuyText = 36165;
    static constexpr uint32_t kSoldOutText = 21042;
    static constexpr uint32_t kMysteryBuyText = 21540;
    static constexpr uint32_t kRefreshedText = 21541;
    static constexpr uint32_t kRefreshFailedText = 320587;
    static constexpr uint32_t kPurchaseRefusedText = 36197;
    static constexpr uint32_t kTimerText = 21392;
    static constexpr uint32_t kFreeRefreshText = 21391;
    static constexpr uint32_t kPaidRefreshText = 21437;
    static constexpr uint32_t kStatusTextA = 36163;
    static constexpr uint32_t kStatusTextB = 36164;

    ShopMgr();

    // Window 80 opened on a shop kind with its show's values: the kind is the page's; values A
    // and B and the long form's flag (the tab and mode given) are taken unless the kept state
    // holds the page (then false).
    bool OpenKind(int32_t kind, int32_t valueA, int32_t valueB, bool longForm);

    // The change events a view of the shop listens to (window 80: the first while it is loaded,
    // the second while it is shown); whether a view is shown is whether one listens there.
    HubChannel<ShopChange>& Changes() { return changes; }
    HubChannel<ShopShownChange>& ShownChanges() { return shownChanges; }
    bool HasShownView() const { return shownChanges.GetListenerCount() > 0; }
    // The goods list changed (a view recounts it).
    void NotifyGoodsChanged() { Redraw(ShopRedraw::Goods); }
    // The texts the view shows: the mystery shop's refresh timer, its refresh button, and the
    // status text (empty once it expired); null before the first.
    System::String* GetTimerText() const { return timerText; }
    System::String* GetRefreshButtonText() const { return refreshButtonText; }
    System::String* GetNoticeText() const { return noticeText; }

    // ---- Goods lists.
    ShopGoodsRow GetSelectedRow();
    bool HasSelectedGoods() const;
    int32_t BuildTabKeys();
    bool HasTabKey(uint16_t key);
    int32_t GetEntryCount() const;
    void SetEntryList(System::Collections::Generic::List<TableEntryRecord*>* list);
    bool TryGetEntry(int32_t index, TableEntryRecord*& entry) const;
    // The logout reset: the goods, stock, tab-key, sell and entry lists emptied in place, and
    // every other value of the account back to the constructor's (the refresh guard and counts,
    // the purchase in flight, the selection, window 80's page state, the texts); the palette,
    // the layout and the windows' subscriptions stay.
    void Reset();
    System::Collections::Generic::List<ShopGoodsRow>* RebuildEntries();
    System::Collections::Generic::List<ShopGoodsRow>* BuildGoodsList(int32_t kind, int32_t tab, bool track);
    static bool IsRequirementUnmet(const ShopGoodsRow& row);
    static bool IsEntryMarked(const ShopGoodsRow& row);
    static bool IsTimeWindowOpen(const ShopGoodsRow& row);
    // Whether now lies in the window (both ends included; minutes and seconds of the ends 0);
    // false for an undefined kind or a point that is no date.
    static bool IsInTimeWindow(uint8_t kind, const FeatureListEntry& start, const FeatureListEntry& end,
                               System::DateTime now);
    void RecheckEntries();
    bool HasBuyableGoods(int32_t kind, int32_t tab);
    System::ArrayOf<bool>* GetTabBadges();
    void ShowBadge(NuvraEngine::GameObject* badge);
    static System::String* GetTagText(int32_t index);
    ShopColor GetTagColor(int32_t index) const;
    ShopColor GetTagBackColor(int32_t index) const;
    float GetRateTenths() const { return BonusRate * 0.1f; }
    float GetBonusFraction() const;
    void SetBonusRate(float rate) { BonusRate = rate; }
    // Modes 1-4 and 6-9 map the index into their enumeration (the index itself, as a byte);
    // modes 0, 5 and others 0.
    uint8_t ModeFromArg(int32_t index) const;
    // The value of the player's counter (the high 16 bits of its entry; 0 without one).
    static int32_t CounterValue(uint16_t id);

    // ---- Purchases.
    void BuyEntry();
    // Goods of the paid cost type with a charge id.
    static bool IsPaidGoods(const ShopGoodsRow& row) { return row.value8 == kPaidCostType && row.value15 != 0; }
    // The payment of the paid goods' charge id (nothing while one runs or the payment gate is
    // closed).
    void BuyPaidGoods(const ShopGoodsRow& row);
    // The payment channels' ends of the shop's payment (the game installs them at start): paid
    // sends 3/10 for the goods paid; failed and ended forget the payment. Without a payment
    // of the shop's running, nothing.
    static void OnGoodsPaymentPaid();
    static void OnGoodsPaymentFailed();
    static void OnGoodsPaymentEnded();
    // The paid goods whose payment runs; 0: none.
    uint16_t GetPayingGoodsId() const { return payingGoodsId; }
    // An index outside the goods list does nothing (a list cell without goods has no purchase).
    void SelectAndBuy(int32_t index);
    void LoadOwnedCost(int32_t kind);
    int32_t GetUnitPrice();
    bool IsSelectedDone();
    bool IsSingleBuyKind(uint8_t kind);
    bool IsNearLimit();
    int32_t GetBonusAmount(int32_t price) const;
    void ConfirmSingleBuy();
    void ConfirmMultiBuy();
    void ShowBagFullDialog();
    void OnQuantityChanged(int32_t quantity);
    void SendBuy(int32_t quantity);
    void SendBuyOne();
    void SendBuyMystery();
    int32_t GetMysteryPrice();
    void OnMysteryGoodsClicked(int32_t index);
    // The item's tip (a gift box: its rewards in window 89); a gift box's index is remembered
    // as pending and as the list position to come back to (KeepState).
    void ShowEntryDetail(int32_t index);
    // The same for the mystery shop's stock entry at index.
    void PreviewMysteryGift(int32_t index);
    // The most units ConfirmMultiBuy offers (0: the bag-full dialog instead).
    int32_t GetMultiBuyMaximum();

    // ---- Mystery shop refresh, selling and status texts.
    void RequestStock();
    static void RequestFreeRefresh();
    void UpdateRefreshCountdown();
    void UpdateRefreshButton();
    void OnRefreshClicked();
    static void PreloadRefreshCost();
    void RequestPaidRefresh();
    void OnRefreshEntry(bool ok, System::ArrayOf<int32_t>* ids);
    void OnRefreshPerformed(bool ok, int32_t id);
    static bool HasHighQualitySelection();
    // Window 78 through the step chain (its flag cleared: opened on the navigation stack).
    static void OpenWindow78();
    void ConfirmBatchDialog();
    void SellAll();
    void SendSell(System::Collections::Generic::List<TableEntryRecord*>* entries);
    void SplitSellBatches(System::Collections::Generic::List<TableEntryRecord*>* selection);
    void SendSellBatches(System::Collections::Generic::List<TableEntryRecord*>* selection);
    // The 3/4 reply's next message of a split sale: the rest (split again past 255), the
    // batches cleared.
    void SendSellRest();
    bool HasSellRest() const;
    void ClearSellBatches();
    void RequestState127();
    void OnBonusRate(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* entries);
    void ShowStatusTextA(System::String* argument);
    void ShowStatusTextB(System::String* argument);
    void ExpireNotice();
    void HideStatusText();
    static void ShowPurchaseRefused();
    // Item 0: empty; kinds 101-115 and 151: the name; others the name and " x<count>".
    static System::String* GetEntryNameText(uint16_t itemId, uint8_t count);
    // The local clock the status text reads (the device's; tests set their own).
    static void SetLocalClock(System::DateTime (*clock)());

    // ---- Replies.
    void OnRefreshReply(PacketReader& body);
    void OnSellReply(uint8_t result);
    void OnBuyReply(uint8_t result);
    static void OnRefreshMessage(Packet& packet);
    static void OnSellMessage(Packet& packet);
    static void OnBuyMessage(Packet& packet);
    static void RegisterHandlers();
    // Told of each purchase the server confirmed (3/10 result 1), after the shop's redraw, with
    // the goods id and quantity of the request it answers (0 and 0 when none was sent); null:
    // none. The demos print it.
    using PurchaseSink = void (*)(uint16_t goodsId, int32_t quantity);
    static void SetPurchaseSink(PurchaseSink sink) { s_PurchaseSink = sink; }

    static void RegisterClass(Runtime::ClassBuilder<ShopMgr>& builder);

    ShopColor Palette[15];
    float LayoutPositions[2][3] = {{-250, 95, 0}, {-250, 60, 0}};
    float LayoutPosition[3] = {-250, 80, 0};
    System::Collections::Generic::List<ShopGoodsRow>* Entries = nullptr;
    System::Collections::Generic::List<uint16_t>* StockIds = nullptr;
    System::Collections::Generic::List<bool>* StockSold = nullptr;
    int32_t PageKind = 0;
    bool PurchasePending = false;
    bool PanelFlag = false;
    bool RefreshRequested = false;
    bool BatchPending = false;
    double RefreshBaseTime = 0.0;
    int32_t PendingIndex = -1;
    int32_t SelectedIndex = -1;
    int32_t ArgA = 2147483647;
    int32_t ArgB = 2147483647;
    uint8_t FreeRefreshes = 0;
    System::Collections::Generic::List<TableEntryRecord*>* EntryList = nullptr;
    System::Collections::Generic::List<TableEntryRecord*>* SellBatch = nullptr;
    System::Collections::Generic::List<TableEntryRecord*>* SellRest = nullptr;
    System::Collections::Generic::List<ShopGoodsEntry>* TimedGoods = nullptr;
    System::Collections::Generic::List<uint16_t>* TabKeys = nullptr;
    ShopGoodsRow SelectedRow{};
    System::DateTime NextRefreshTime{};
    System::DateTime StatusShownAt{};
    float BonusRate = 0.0f;
    int32_t OwnedCostAmount = 0;
    int32_t RefreshSecondsLeft = 0;
    bool StatusTextShown = false;
    bool TabKeysBuilt = false;
    // Window 80's page state: kept on the next show (back from an entry's detail window), and
    // the show's long argument form (its tab and mode) still to be taken by the page.
    bool KeepState = false;
    bool ArgFlag = false;

    // The dialog buttons' actions (window 1 calls them with itself and the button's value).
    void OnConfirmBuyOne(System::Object* dialog, int32_t value);
    void OnConfirmBuyQuantity(System::Object* dialog, int32_t quantity);
    void OnConfirmBuyMystery(System::Object* dialog, int32_t value);
    void OnConfirmBatch(System::Object* dialog, int32_t value);
    static void OpenWindow18(System::Object* dialog, int32_t value);
    static void OpenWindow71(System::Object* dialog, int32_t value);

private:
    void SendBuyMessage(uint16_t id, int32_t quantity, bool single);
    void Redraw(ShopRedraw what) { changes.Fire(ShopChange{static_cast<uint8_t>(what)}); }
    HubChannel<ShopChange> changes;
    HubChannel<ShopShownChange> shownChanges;
    System::String* timerText = nullptr;
    System::String* refreshButtonText = nullptr;
    System::String* noticeText = nullptr;
    // The last purchase request sent, until its reply.
    uint16_t sentGoodsId = 0;
    uint16_t payingGoodsId = 0;
    int32_t sentQuantity = 0;
    static inline PurchaseSink s_PurchaseSink = nullptr;
};

// Window 80's state (page kind, values A and B, the kept state and the long form's flag) is the
// shop manager's; the multi-page window's manager is this one. Window80Mgr (game/features/
// multipage) stays a class of its own: the bag and prompt features below the shop open window 80
// through it, and a feature may not include one listed after it.
using MultiPageMgr = ShopMgr;

// Registers the shop's managers' classes in the game's assembly; later calls do nothing (the
// views' are RegisterShopViewClasses').
void RegisterShopClasses();

// The logout reset of the shop family: the shop manager's Reset (its windows keep their
// subscriptions), and the pick, counted-purchase, draw-pool and tier managers replaced by new
// instances (none keeps an account's goods, picks or counters).
void ResetShopManagers();

// The shortage prompts' follow-ups of the shop's managers (kind 1: the counted-purchase offer's
// action entries; kind 26: window 18 with value 1); the shop's entry installs them.
void InstallShortageFollowUps();
// Window 80's page queries answered by the shop's goods lists (a page: shop kind = sub-page, tab
// = extra; an entry is available when the shop counts it done); the shop's entry installs it.
void InstallWindow80PageSource();
