/*
 * Loads the figures of a counted purchase by two requests in turn: the costs of two paid actions
 * first, then two player variables with the counts. One chain ends by opening the window, the
 * other by announcing a redraw. A performed action that succeeds starts the refresh chain, so the
 * figures held here come from replies and are not adjusted locally. The purchase can be put behind
 * a confirmation dialog, and a separate branch asks for the player's tier before it offers another
 * window.
 */
#include "game/features/shop/CountedPurchaseMgr.h"

#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/shop/ShopText.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
constexpr uint32_t kDialogTitle = 20330;
constexpr uint32_t kConfirmBText = 21282;
constexpr uint32_t kOfferText = 28087;
constexpr uint32_t kOfferLabel = 20004;

// Ties a member handler to the given manager as a delegate of type D. A static handler needs no
// manager and is bound with a null target instead, as OpenWindow83 is.
template <auto Method, class D>
D* Bind(CountedPurchaseMgr* target)
{
    return static_cast<D*>(System::Delegate::Of<Method>(Runtime::ClassOf<D>(), target));
}
} // namespace

// The arrays are sent whole as request lists and have a fixed length of 2, so a third id needs a
// longer array as well as its own assignment.
CountedPurchaseMgr::CountedPurchaseMgr()
    : ActionIds(System::ArrayOf<int32_t>::New(2)), VarIds(System::ArrayOf<uint8_t>::New(2))
{
    ActionIds->Data()[0] = kActionA;
    ActionIds->Data()[1] = kActionB;
    VarIds->Data()[0] = kCountVar;
    VarIds->Data()[1] = kExtraVar;
}

void CountedPurchaseMgr::RequestActionEntries()
{
    LoadEntries(true);
}

// Both chains send the same request; the callback chosen here decides whether the replies lead to
// opening the window or to a redraw.
void CountedPurchaseMgr::LoadEntries(bool forOpen)
{
    IdsCallback* callback = forOpen ? Bind<&CountedPurchaseMgr::OnEntriesForOpen, IdsCallback>(this)
                                    : Bind<&CountedPurchaseMgr::OnEntriesForRefresh, IdsCallback>(this);
    PaidActionMgr::get_Instance()->RequestMany(ActionIds, callback, true, System::ArrayOf<uint16_t>::New(0));
}

// Copies from PaidActionMgr's entries, so it belongs after a successful reply. The last letter of
// a field names the action: ValueB is GetValueA asked for kActionB.
void CountedPurchaseMgr::StoreCosts()
{
    const PaidActionMgr* paid = PaidActionMgr::get_Instance();
    CostA = paid->GetCostAmount(kActionA);
    CostB = paid->GetCostAmount(kActionB);
    ValueA = paid->GetValueA(kActionA);
    ValueB = paid->GetValueA(kActionB);
}

// A failed reply ends the chain here: the window is not opened and the stored figures stay as they
// were.
void CountedPurchaseMgr::OnEntriesForOpen(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    StoreCosts();
    PlayerVarMgr::get_Instance()->RequestManyOf4_106(VarIds, Bind<&CountedPurchaseMgr::OnVarsForOpen, PairVarCallback>(this));
}

bool CountedPurchaseMgr::StoreVars(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* entries)
{
    // A reply without the two variables (both were asked for) changes nothing.
    PairVarEntry count{};
    PairVarEntry extra{};
    // Both lookups must succeed before the first write, so the three fields change together or not
    // at all. A count entry of {2, 5} gives UsedCount 2 and MaxCount 5; of the other entry just
    // the second number is kept.
    if (!ok || entries == nullptr || !entries->TryGetValue(kCountVar, count) || !entries->TryGetValue(kExtraVar, extra))
        return false;
    UsedCount = count.first;
    MaxCount = count.second;
    ExtraValue = extra.second;
    return true;
}

void CountedPurchaseMgr::OnVarsForOpen(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* entries)
{
    if (!StoreVars(ok, entries))
        return;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

void CountedPurchaseMgr::OnEntriesForRefresh(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    StoreCosts();
    PlayerVarMgr::get_Instance()->RequestManyOf4_106(VarIds, Bind<&CountedPurchaseMgr::OnVarsForRefresh, PairVarCallback>(this));
}

void CountedPurchaseMgr::OnVarsForRefresh(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* entries)
{
    if (!StoreVars(ok, entries))
        return;
    // B's figures are read again after the second reply, so they match what PaidActionMgr holds
    // now; A's stay as StoreCosts left them.
    const PaidActionMgr* paid = PaidActionMgr::get_Instance();
    CostB = paid->GetCostAmount(kActionB);
    ValueB = paid->GetValueA(kActionB);
    Redraw();
}

void CountedPurchaseMgr::Redraw()
{
    // Counted while window 85 is loaded; the drawing itself is the window's.
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->GetWindow(kWindowId) != nullptr)
        ++redraws;
    // Fired even when the window is not loaded, a case the redraws counter leaves out.
    changes.Fire(CountedPurchaseChange{});
}

void CountedPurchaseMgr::PerformAttempt()
{
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(kActionA, PacketCodec::GetDetached(),
                                                   Bind<&CountedPurchaseMgr::OnPerformedA, ActionCallback>(this), 0);
}

void CountedPurchaseMgr::PerformPurchase()
{
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(kActionB, PacketCodec::GetDetached(),
                                                   Bind<&CountedPurchaseMgr::OnPerformedB, ActionCallback>(this), 0);
}

// A failure, or a reply naming another action, leaves the figures as they are and shows nothing.
void CountedPurchaseMgr::OnPerformedA(bool ok, int32_t id)
{
    if (ok && id == kActionA)
        LoadEntries(false);
}

// Unlike the handler for A, this one answers a failure or another action's id with a tip.
void CountedPurchaseMgr::OnPerformedB(bool ok, int32_t id)
{
    if (ok && id == kActionB)
        LoadEntries(false);
    else
        TextUtil::ShowTip(7, TextUtil::GetText(kFailedBText));
}

// Shows the cost from the last load and does not fetch a new one. The first two callbacks are
// null, so just the third leads on to the purchase.
void CountedPurchaseMgr::ConfirmPurchase()
{
    System::String* text = TextUtil::GetText(
        kConfirmBText, ShopText::Args({Runtime::Box<uint32_t>(static_cast<uint32_t>(CostB)), Runtime::Box<int32_t>(GetRemaining())}));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kDialogTitle), text, nullptr, 0, nullptr, 0,
                                                     TextUtil::GetEmptyText(),
                                                     Bind<&CountedPurchaseMgr::OnConfirmB, DialogCallback>(this), 0,
                                                     TextUtil::GetEmptyText(), ShopText::kDialogStyle);
}

void CountedPurchaseMgr::OnConfirmB(System::Object*, int32_t)
{
    PerformPurchase();
}

void CountedPurchaseMgr::ShowNoAttempt()
{
    TierTableMgr::get_Instance()->RequestTiers(Bind<&CountedPurchaseMgr::OnNoAttemptTier, TierCallback>(this));
}

void CountedPurchaseMgr::OnNoAttemptTier(int32_t tier, int32_t, int32_t, int32_t)
{
    OnTierForNoAttempt(tier);
}

// At kTopTier the player gets a tip and the branch ends; at other tiers a dialog offers window 83
// through its third callback.
void CountedPurchaseMgr::OnTierForNoAttempt(int32_t tier)
{
    if (tier == kTopTier)
    {
        TextUtil::ShowTip(7, TextUtil::GetText(kTopLevelText));
        return;
    }
    // The handler is static and its target null, so the delegate holds no reference to this
    // manager.
    auto* open = static_cast<DialogCallback*>(System::Delegate::Of<&CountedPurchaseMgr::OpenWindow83>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kDialogTitle), TextUtil::GetText(kOfferText), nullptr, 0,
                                                     nullptr, 0, TextUtil::GetEmptyText(), open, 0,
                                                     TextUtil::GetText(kOfferLabel), ShopText::kDialogStyle);
}

void CountedPurchaseMgr::OpenWindow83(System::Object*, int32_t)
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kOfferWindowId, System::ArrayOf<int32_t>::New(0));
}

void CountedPurchaseMgr::RegisterClass(Runtime::ClassBuilder<CountedPurchaseMgr>& builder)
{
    builder.Field("ActionIds", &CountedPurchaseMgr::ActionIds, Runtime::kFieldPublic);
    builder.Field("VarIds", &CountedPurchaseMgr::VarIds, Runtime::kFieldPublic);
    builder.Field("ExtraValue", &CountedPurchaseMgr::ExtraValue, Runtime::kFieldPublic);
    builder.Field("UsedCount", &CountedPurchaseMgr::UsedCount, Runtime::kFieldPublic);
    builder.Field("MaxCount", &CountedPurchaseMgr::MaxCount, Runtime::kFieldPublic);
    builder.Field("CostA", &CountedPurchaseMgr::CostA, Runtime::kFieldPublic);
    builder.Field("CostB", &CountedPurchaseMgr::CostB, Runtime::kFieldPublic);
    builder.Field("ValueA", &CountedPurchaseMgr::ValueA, Runtime::kFieldPublic);
    builder.Field("ValueB", &CountedPurchaseMgr::ValueB, Runtime::kFieldPublic);
    builder.Field("LastAction", &CountedPurchaseMgr::LastAction, Runtime::kFieldPublic);
}
