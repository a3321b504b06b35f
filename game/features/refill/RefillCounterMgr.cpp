/*
 * Tracks a refillable count, the buys used to refill it and the time of the next refill, all read
 * from server variables. One chain of requests refreshes these values, and the countdown text is
 * worked out from them. The other path uses a refill item from the bag or, without one, starts a
 * purchase: cost information, fresh variables, a choice of outcome, a dialog, the paid action and
 * a last read of the count. Each step starts in the callback of the one before, so a failed reply
 * ends the chain there and keeps the values held so far.
 */
#include "game/features/refill/RefillCounterMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/net/NetClient.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdio>
#include <string>

namespace
{
// Text ids for TextUtil::GetText. kUseItemText and kRoseText get a number appended, while
// kOfferText is a format string that takes two arguments.
constexpr uint32_t kDialogTitle = 28116;
constexpr uint32_t kUseItemText = 161489;
constexpr uint32_t kCloseLabel = 20002;
constexpr uint32_t kUseLabel = 20133;
constexpr uint32_t kFullText = 20928;
constexpr uint32_t kMoneyTitle = 28098;
constexpr uint32_t kMoneyText = 28002;
constexpr uint32_t kShopLabel = 20004;
constexpr uint32_t kOfferText = 20923;
constexpr uint32_t kBuyLabel = 20005;
constexpr uint32_t kShopText = 28121;
constexpr uint32_t kNoBuysText = 20661;
constexpr uint32_t kRoseText = 20924;
constexpr int32_t kItemDialogStyle = 4;
constexpr int32_t kShopWindow = 78;

// Binds member function F to the manager as a delegate of type D. The static_cast checks nothing,
// so D has to be the callback type that matches the signature of F.
template <class D, auto F>
D* RefillDelegate(RefillCounterMgr* mgr)
{
    return static_cast<D*>(System::Delegate::Of<F>(Runtime::ClassOf<D>(), mgr));
}

// Puts the number straight after the text, with no space: "Left: " and 3 give "Left: 3", so any
// gap must be in the text itself.
System::String* WithNumber(System::String* text, int32_t number)
{
    return System::String::Concat(text, System::String::NewUtf8(std::to_string(number).c_str()));
}

// A dialog with a close button (empty label) and one action button.
void ShowActionDialog(uint32_t title, System::String* text, DialogCallback* action, uint32_t label)
{
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(title), text, nullptr, 0, nullptr, 0,
                                                     TextUtil::GetEmptyText(), action, 0, TextUtil::GetText(label), 0);
}

// The server dates the clock can hold (both bounds excluded; NaN fails too).
bool IsServerDate(double value)
{
    return value > -657435.0 && value < 2958466.0;
}
} // namespace

void RefillCounterMgr::OnInit()
{
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->AddListener<TrackedValueEvent>(this);
    hub->AddListener<CacheResetEvent>(this);
}

void RefillCounterMgr::OnRelease()
{
    // Without a hub there is no registration left to undo, and get_Instance is not called during
    // teardown.
    if (!GameEventHub::HasInstance())
        return;
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->RemoveListener<TrackedValueEvent>(this);
    hub->RemoveListener<CacheResetEvent>(this);
}

// First half of the refresh: the two pair variables. The refill time is a double variable with its
// own request and callback type, so OnVars asks for it afterwards.
void RefillCounterMgr::RefreshVars()
{
    auto* ids = System::ArrayOf<uint8_t>::New(2);
    ids->Data()[0] = kBuysVar;
    ids->Data()[1] = kCountVar;
    auto* callback = static_cast<PairVarCallback*>(
        System::Delegate::Of<&RefillCounterMgr::OnVars>(Runtime::ClassOf<PairVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestManyOf4_106(ids, callback);
}

void RefillCounterMgr::OnVars(bool ok, PairVarEntries* vars)
{
    if (!ok || vars == nullptr || vars->GetCount() != 2)
        return;
    PairVarEntry entry{};
    // A reply of two entries may still lack one of these ids; the values held for that one then
    // stay as they were.
    if (vars->TryGetValue(kBuysVar, entry))
        TrySetBuys(entry);
    if (vars->TryGetValue(kCountVar, entry))
        TrySetCount(entry);
    auto* callback = static_cast<DoubleVarCallback*>(
        System::Delegate::Of<&RefillCounterMgr::OnNextRefillVar>(Runtime::ClassOf<DoubleVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_130(kNextRefillVar, callback);
}

void RefillCounterMgr::OnNextRefillVar(bool ok, DoubleVarEntries* vars)
{
    if (!ok || vars == nullptr || vars->GetCount() != 1)
        return;
    DoubleVarEntry entry{};
    // A missing entry goes on with id 0. TrySetNextRefill compares the id before it looks at the
    // value.
    if (!vars->TryGetValue(kNextRefillVar, entry))
        entry.id = 0;
    // A refused time also clears an earlier expiry, which stops the countdown. The HUD is
    // refreshed last, when counts and time are both settled.
    hasExpiry = TrySetNextRefill(entry);
    RefreshHud();
}

void RefillCounterMgr::FormatTimeLeft(NuvraEngine::UI::Text* text)
{
    if (text == nullptr)
        return;
    System::String* current = text->get_text();
    System::String* shown = TimeLeftText(current);
    // Compares references, not contents: TimeLeftText hands back the very string it was given to
    // say that the label should stay as it is.
    if (shown != current)
        text->set_text(shown);
}

// Returns the given string when the count is full or no refill time is known, the time left while
// the refill is ahead, and an empty string once it is due.
System::String* RefillCounterMgr::TimeLeftText(System::String* current)
{
    if (count >= countMax || !hasExpiry)
        return current;
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    if (now < nextRefill)
    {
        // The minutes part only: a refill is never more than an hour away on the main screen.
        const System::TimeSpan left = nextRefill.Subtract(now);
        // Five characters and the terminator fit: the time left is positive here, so both parts
        // lie between 0 and 59. Five minutes and seven seconds give "05:07".
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d:%02d", left.GetMinutes(), left.GetSeconds());
        return System::String::NewUtf8(digits);
    }
    // The text can be asked for again and again while the refill is due; the flag lets one request
    // out instead of one per call. Reset clears it.
    if (!refreshRequested)
    {
        refreshRequested = true;
        RequestRefresh();
    }
    return System::String::GetEmpty();
}

void RefillCounterMgr::RequestRefresh()
{
    NetClient::Send(kRefreshGroup, kRefreshSubtype, true);
}

// The id test keeps the pair of another variable out of these fields. In an accepted pair, first
// is the amount used and second the limit.
bool RefillCounterMgr::TrySetBuys(const PairVarEntry& entry)
{
    if (entry.id != kBuysVar)
        return false;
    buysUsed = entry.first;
    buysMax = entry.second;
    return true;
}

bool RefillCounterMgr::TrySetCount(const PairVarEntry& entry)
{
    if (entry.id != kCountVar)
        return false;
    count = entry.first;
    countMax = entry.second;
    return true;
}

bool RefillCounterMgr::TrySetNextRefill(const DoubleVarEntry& entry)
{
    if (entry.id != kNextRefillVar)
        return false;
    // The value comes from the server: a date the clock cannot hold would throw here and leave
    // the refresh half done, so it counts as no expiry.
    if (!IsServerDate(entry.value))
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8("Refill counter: the next refill time is not a date; no countdown."));
        return false;
    }
    // TimeLeftText compares this with DataMgr's GetServerNow, so both must stay on the same time
    // base.
    nextRefill = DataMgr::ToLocalDateTime(entry.value);
    return true;
}

// A refill item in the bag always goes before a purchase. The dialog's callback is bound to the
// instance from get_Instance, the same one that would start the purchase.
void RefillCounterMgr::UseOrBuy()
{
    RefillCounterMgr* mgr = get_Instance();
    BagMgr* bag = BagMgr::get_Instance();
    if (!bag->HasId(kRefillItem))
    {
        mgr->StartPurchase();
        return;
    }
    System::String* text = WithNumber(TextUtil::GetText(kUseItemText), bag->CountOfId(kRefillItem));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(
        TextUtil::GetText(kDialogTitle), text, nullptr, 0, nullptr, 0, TextUtil::GetText(kCloseLabel),
        RefillDelegate<DialogCallback, &RefillCounterMgr::OnUseItem>(mgr), 0, TextUtil::GetText(kUseLabel),
        kItemDialogStyle);
}

void RefillCounterMgr::OnUseItem(System::Object*, int32_t)
{
    // Looked up again rather than kept from UseOrBuy, because the bag may have changed while the
    // dialog was open. If nothing is left, the press does nothing.
    auto* items = BagMgr::get_Instance()->GetById(kRefillItem);
    // The one with the smallest count comes first.
    if (items != nullptr && items->GetLength() > 0)
        BagMgr::get_Instance()->UseItem(items->Data()[0]);
}

// Runs twice the first time: without cost information it requests that and stops, then OnPaidInfo
// calls it again and it goes on to the variables. Later purchases skip the first request until
// Reset.
void RefillCounterMgr::StartPurchase()
{
    if (paidInfoLoaded)
    {
        auto* ids = System::ArrayOf<uint8_t>::New(2);
        ids->Data()[0] = kBuysVar;
        ids->Data()[1] = kCountVar;
        PlayerVarMgr::get_Instance()->RequestManyOf4_106(ids, RefillDelegate<PairVarCallback, &RefillCounterMgr::OnBuyVars>(this));
        return;
    }
    PaidActionMgr::get_Instance()->RequestOne(kRefillAction, RefillDelegate<IdsCallback, &RefillCounterMgr::OnPaidInfo>(this),
                                              false, 0);
}

void RefillCounterMgr::OnPaidInfo(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    // Must be set before the call below; otherwise StartPurchase would request the cost
    // information again instead of moving on.
    paidInfoLoaded = true;
    StartPurchase();
}

// The order of the tests decides which message wins. A count of 5 out of 5 is Full whatever the
// balance. With 2 out of 5, a cost of 50 and a balance of 40, the result is NotEnoughMoney even
// when no buys are left.
RefillBuyOutcome RefillCounterMgr::ChooseBuyOutcome() const
{
    if (count >= countMax)
        return RefillBuyOutcome::Full;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The cost compares as the player's unsigned balance does.
    const uint32_t cost = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(kRefillAction));
    if (player->GetResourceAmount(kMoneyKind) < cost)
        return RefillBuyOutcome::NotEnoughMoney;
    if (buysUsed < buysMax)
        return RefillBuyOutcome::Offer;
    // Reached only when the buys are used up: a second level of 8 or less is sent to the shop, 9
    // and above gets the plain tip.
    if (player->GetSecondLevel() <= 8)
        return RefillBuyOutcome::ToShop;
    return RefillBuyOutcome::NoBuysLeft;
}

void RefillCounterMgr::OnBuyVars(bool ok, PairVarEntries* vars)
{
    // Stricter than OnVars: the choice below needs both pairs fresh, so a reply lacking either is
    // dropped whole. It also guarantees that both Get calls find their key.
    if (!ok || vars == nullptr || vars->GetCount() != 2 || !vars->ContainsKey(kBuysVar) || !vars->ContainsKey(kCountVar))
        return;
    TrySetBuys(vars->Get(kBuysVar));
    TrySetCount(vars->Get(kCountVar));
    switch (ChooseBuyOutcome())
    {
    case RefillBuyOutcome::Full:
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kFullText));
        break;
    case RefillBuyOutcome::NotEnoughMoney:
        ShowActionDialog(kMoneyTitle, TextUtil::GetText(kMoneyText),
                         RefillDelegate<DialogCallback, &RefillCounterMgr::OnOpenShop>(this), kShopLabel);
        break;
    case RefillBuyOutcome::Offer:
    {
        // Kept in a field as well as shown in the offer. The format's argument 0 is this cost and
        // argument 1 the buys left: 2 used of 5 gives 3, and an offer always has at least one.
        buyCost = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(kRefillAction));
        System::String* text = System::StringFormatter::Format(
            TextUtil::GetText(kOfferText), {Runtime::Box<uint32_t>(buyCost), Runtime::Box<int32_t>(buysMax - buysUsed)});
        ShowActionDialog(kDialogTitle, text, RefillDelegate<DialogCallback, &RefillCounterMgr::OnBuyChosen>(this), kBuyLabel);
        break;
    }
    case RefillBuyOutcome::ToShop:
        ShowActionDialog(kDialogTitle, TextUtil::GetText(kShopText),
                         RefillDelegate<DialogCallback, &RefillCounterMgr::OnOpenShop>(this), kShopLabel);
        break;
    case RefillBuyOutcome::NoBuysLeft:
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kNoBuysText));
        break;
    }
}

void RefillCounterMgr::OnOpenShop(System::Object*, int32_t)
{
    // Nothing once the UI manager is gone.
    if (UIMgr* ui = UIMgr::get_Instance(); NuvraEngine::Object::op_Implicit(ui))
        ui->OpenWindow(kShopWindow, System::ArrayOf<int32_t>::New(0));
}

void RefillCounterMgr::OnBuyChosen(System::Object*, int32_t)
{
    Buy();
}

void RefillCounterMgr::Buy()
{
    // Stored before the action is sent, because OnCountAfterBuy subtracts it from the new count to
    // tell how much was gained.
    countBefore = count;
    PaidActionMgr::get_Instance()->Perform(kRefillAction, RefillDelegate<ActionCallback, &RefillCounterMgr::OnBought>(this), 0);
}

void RefillCounterMgr::OnBought(bool ok, int32_t id)
{
    // A success reported for a different action is ignored too, so no tip appears for it.
    if (!ok || id != kRefillAction)
        return;
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(kCountVar, RefillDelegate<PairVarCallback, &RefillCounterMgr::OnCountAfterBuy>(this));
}

void RefillCounterMgr::OnCountAfterBuy(bool ok, PairVarEntries* vars)
{
    PairVarEntry entry{};
    if (!ok || vars == nullptr || !vars->TryGetValue(kCountVar, entry))
        return;
    // With 3 before the purchase and 8 now, the tip ends in 5. The reply serves only this text;
    // the count field is not set here.
    TextUtil::ShowTip(kTipStyle, WithNumber(TextUtil::GetText(kRoseText), entry.first - countBefore));
}

// With count and limit both 0 the counter reads as full, so no countdown runs until new values
// arrive. The next refill time may keep its old value, since it is not read while hasExpiry is
// false.
void RefillCounterMgr::Reset()
{
    paidInfoLoaded = false;
    hasExpiry = false;
    refreshRequested = false;
    countBefore = 0;
    count = 0;
    countMax = 0;
    buysUsed = 0;
    buysMax = 0;
    buyCost = 0;
}

void RefillCounterMgr::RegisterClass(Runtime::ClassBuilder<RefillCounterMgr>& builder)
{
    builder.Field("PaidInfoLoaded", &RefillCounterMgr::paidInfoLoaded);
    builder.Field("HasExpiry", &RefillCounterMgr::hasExpiry);
    builder.Field("RefreshRequested", &RefillCounterMgr::refreshRequested);
    builder.Field("CountBefore", &RefillCounterMgr::countBefore);
    builder.Field("Count", &RefillCounterMgr::count);
    builder.Field("CountMax", &RefillCounterMgr::countMax);
    builder.Field("BuysUsed", &RefillCounterMgr::buysUsed);
    builder.Field("BuysMax", &RefillCounterMgr::buysMax);
    builder.Field("BuyCost", &RefillCounterMgr::buyCost);
    builder.Field("NextRefill", &RefillCounterMgr::nextRefill);
}

void RegisterRefillCounterClasses()
{
    // Repeated calls return here, so the classes are registered once however many callers ask for
    // them.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterPlayerVarClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<RefillCounterMgr, System::Object>(game, "", "RefillCounterMgr");
}
