// RefillCounterMgr: the player's counter that the server refills over time up to a maximum,
// mirrored from the server-held player variables: pair variable 118 holds the count and its
// maximum, pair variable 1 the purchases used today and allowed, double variable 4 the server
// time of the next refill. RefreshVars asks the variable store for 1 and 118; an answer of
// exactly those two entries stores them and asks for variable 4, whose answer sets HasExpiry
// (a time the clock cannot hold is no expiry, logged) and ends the refresh. The hub's channel 6
// (a tracked value changed) refreshes the variables; channel 15 (a cache reset) forgets that
// the paid action's information was loaded. Reset (the logout) clears every count and the
// purchase cost; the next refill time stays.
//
// The countdown text (FormatTimeLeft, "mm:ss" of the time to the next refill) leaves a full
// counter's text alone; once the refill time has passed it empties the text and asks the server
// once (4/110, tracked) until the next refresh ends. UseOrBuy raises the counter: with a refill
// item in the bag a dialog offers to use it; else the purchase path asks the paid action's price
// (once) and the fresh variables, then by BuyOutcome: full (a tip), too little money (a dialog to
// the shop), a purchase offer, the shop for a second level up to 8, or no purchases left (a
// tip). A purchase made reports how much the counter rose. Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Text;
}

class DialogCallback;
class IdsCallback;
class ActionCallback;

// What the purchase path shows once the variables are fresh.
enum class RefillBuyOutcome : int32_t
{
    Full,           // tip 20928
    NotEnoughMoney, // dialog 28098 / 28002 to window 78
    Offer,          // dialog 28116 / 20923 with the cost and the purchases left
    ToShop,         // dialog 28116 / 28121 to window 78 (second level up to 8)
    NoBuysLeft,     // tip 20661
};

class RefillCounterMgr final : public Singleton<RefillCounterMgr>,
                               public IGameEventListener<TrackedValueEvent>,
                               public IGameEventListener<CacheResetEvent>
{
public:
    static constexpr uint8_t kBuysVar = 1;
    static constexpr uint8_t kCountVar = 118;
    static constexpr uint8_t kNextRefillVar = 4;
    static constexpr uint8_t kRefreshGroup = 4;
    static constexpr uint8_t kRefreshSubtype = 110;
    static constexpr uint16_t kRefillItem = 6511;
    static constexpr int32_t kRefillAction = 1;
    static constexpr uint8_t kMoneyKind = 1;
    static constexpr int32_t kTipStyle = 7;

    RefillCounterMgr() {}
    // Registers on the hub's channels 6 and 15 / leaves them.
    void OnInit();
    void OnRelease();

    // Channel 6: RefreshVars. Channel 15: PaidInfoLoaded cleared.
    void OnGameEvent(TrackedValueEvent event) override { OnEventRefresh(); }
    void OnGameEvent(CacheResetEvent event) override { OnEventClear(); }
    void OnEventRefresh() { RefreshVars(); }
    void OnEventClear() { paidInfoLoaded = false; }

    void RefreshVars();
    void OnVars(bool ok, PairVarEntries* vars);
    void OnNextRefillVar(bool ok, DoubleVarEntries* vars);
    // The end of a refresh: a new expired countdown may ask the server again, and the main
    // screen's counter display follows (through the refresher the main screen installs).
    void RefreshHud()
    {
        refreshRequested = false;
        if (s_HudRefresher != nullptr)
            s_HudRefresher();
    }
    static void SetHudRefresher(void (*refresher)()) { s_HudRefresher = refresher; }

    // The main screen's countdown: see the header's comment. A null text is left alone.
    void FormatTimeLeft(NuvraEngine::UI::Text* text);
    // The text the countdown shows instead of current (current itself when it stays).
    System::String* TimeLeftText(System::String* current);
    // 4/110 with an empty body, tracked.
    static void RequestRefresh();
    bool IsRefreshRequested() const { return refreshRequested; }

    // The refill item's dialog, or the purchase path.
    static void UseOrBuy();
    void StartPurchase();
    void OnBuyVars(bool ok, PairVarEntries* vars);
    // The outcome of the purchase path for the counter, purchases, price and player as they are.
    RefillBuyOutcome ChooseBuyOutcome() const;
    // Buys through paid action 1; a success asks for variable 118 and tells how much it rose.
    void Buy();
    uint32_t GetBuyCost() const { return buyCost; }

    uint8_t GetCount() const { return count; }
    uint8_t GetCountMax() const { return countMax; }
    bool IsFull() const { return count >= countMax; }
    uint8_t GetBuysUsed() const { return buysUsed; }
    uint8_t GetBuysMax() const { return buysMax; }
    bool HasExpiry() const { return hasExpiry; }
    bool IsPaidInfoLoaded() const { return paidInfoLoaded; }
    void SetPaidInfoLoaded(bool value) { paidInfoLoaded = value; }
    System::DateTime GetNextRefill() const { return nextRefill; }

    // Store the entry when its id is 1, 118 or 4 and answer true; else false.
    bool TrySetBuys(const PairVarEntry& entry);
    bool TrySetCount(const PairVarEntry& entry);
    bool TrySetNextRefill(const DoubleVarEntry& entry);

    void Reset();

    // Dialog and paid-action callbacks.
    void OnUseItem(System::Object* dialog, int32_t value);
    void OnBuyChosen(System::Object* dialog, int32_t value);
    void OnOpenShop(System::Object* dialog, int32_t value);
    void OnPaidInfo(bool ok, System::ArrayOf<int32_t>* ids);
    void OnBought(bool ok, int32_t id);
    void OnCountAfterBuy(bool ok, PairVarEntries* vars);

    static void RegisterClass(Runtime::ClassBuilder<RefillCounterMgr>& builder);

private:
    bool paidInfoLoaded = false;
    bool hasExpiry = false;
    bool refreshRequested = false;
    uint8_t countBefore = 0;
    uint8_t count = 0;
    uint8_t countMax = 0;
    uint8_t buysUsed = 0;
    uint8_t buysMax = 0;
    uint32_t buyCost = 0;
    System::DateTime nextRefill{};

    static inline void (*s_HudRefresher)() = nullptr;
};

// Registers the refill counter's class; later calls do nothing.
void RegisterRefillCounterClasses();
