// BagMgr's bag expansion: the expansions bought and allowed (counter 101 of the player's pair
// variables), the price dialog of paid action 11 and its outcome.
#include "game/features/bag/BagMgr.h"

#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
constexpr int32_t kExpandTipStyle = 7;
constexpr int32_t kCostResource = 3;
// Multiplied by the expansions used to give the number in the dialog text: 3 used expansions show
// as 15.
constexpr int32_t kSlotsPerExpansion = 5;

void ExpandTip(uint32_t id)
{
    PromptMgr::get_Instance()->ShowMessage(kExpandTipStyle, TextUtil::GetText(id));
}
} // namespace

// Works from three fields: OnExpansionCounter fills the used count and the limit, and the cost is
// read here. Equal used and limit values mean nothing is left to buy, so a tip replaces the
// dialog.
void BagMgr::BeginExpand()
{
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(
        kExpansionCounter,
        static_cast<PairVarCallback*>(System::Delegate::Of<&BagMgr::OnExpansionCounter>(Runtime::ClassOf<PairVarCallback>(), this)));
    // Must be set before ShowExpandDialog, which prints this field as the price.
    expansionCost = PaidActionMgr::get_Instance()->GetCostAmount(kExpandAction);
    if (expansionUsed != expansionLimit)
        ShowExpandDialog();
    else
        ExpandTip(kAllExpandedText);
}

// The pair's first value is the number used and its second the limit. A failed request, a null
// result or a missing counter leaves both fields at their previous values.
void BagMgr::OnExpansionCounter(bool ok, PairVarEntries* entries)
{
    PairVarEntry entry{};
    if (!ok || entries == nullptr || !entries->TryGetValue(kExpansionCounter, entry))
        return;
    expansionUsed = entry.first;
    expansionLimit = entry.second;
}

// Opening the dialog spends nothing; the purchase starts in PerformExpand, which is bound here as
// the confirm callback. The second cost line is left empty because the price has one resource.
void BagMgr::ShowExpandDialog()
{
    System::String* text = System::StringFormatter::Format(TextUtil::GetText(kExpandText),
                                                           {Runtime::Box<int32_t>(expansionUsed * kSlotsPerExpansion)});
    const CostLine price{TextUtil::GetText(kPriceLabelText), kCostResource,
                         System::String::NewUtf8(System::Number::FormatInt32(expansionCost).c_str())};
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&BagMgr::PerformExpand>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowCostDialog(TextUtil::GetText(kExpandTitleText), text, price, CostLine{}, confirm,
                                              TextUtil::GetEmptyText());
}

void BagMgr::PerformExpand(System::Object*, int32_t)
{
    // The detach has to come first, since the action below is given whatever GetDetached returns.
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(
        kExpandAction, PacketCodec::GetDetached(),
        static_cast<ActionCallback*>(System::Delegate::Of<&BagMgr::OnExpandDone>(Runtime::ClassOf<ActionCallback>(), this)),
        0);
}

// A failure, or a result for another action id, ends here without a tip or a notification.
void BagMgr::OnExpandDone(bool ok, int32_t actionId)
{
    if (!ok || actionId != kExpandAction)
        return;
    // The price of the next expansion.
    PaidActionMgr::get_Instance()->RequestOne(kExpandAction, nullptr, true, 0);
    NotifyExpanded();
    ExpandTip(kExpandedText);
}
