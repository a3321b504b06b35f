/*
 * Supplies the dialogs through which PurchaseOfferMgr talks to the player. Install hands the
 * manager plain function pointers, and the manager calls them when it has a cost to confirm, a
 * limit to report or a shortage to show. The buttons of both dialogs come back to OnChoice, whose
 * number decides what happens to the offer. The offer itself stays in the manager, so nothing is
 * stored here.
 */
#include "game/features/shop/views/PurchaseOfferDialogs.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
DialogCallback* Choice()
{
    // OnChoice is static, hence the null target; the delegate keeps no object alive.
    return static_cast<DialogCallback*>(
        System::Delegate::Of<&PurchaseOfferDialogs::OnChoice>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

void ShowShortage(int32_t kind)
{
    RewardPromptUtil::ShowNotEnoughResource(kind, 0);
}
} // namespace

void PurchaseOfferDialogs::Install()
{
    PurchaseOfferMgr::Presenter presenter{};
    presenter.confirm = &ShowCostDialog;
    presenter.limitOffer = &ShowLimitDialog;
    presenter.shortage = &ShowShortage;
    PurchaseOfferMgr::SetPresenter(presenter);
}

void PurchaseOfferDialogs::ShowCostDialog()
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    // The cast fixes the boxed type as a 32-bit integer, whatever type the offer's price has.
    args->At(0) = Runtime::Box(static_cast<int32_t>(PurchaseOfferMgr::get_Instance()->GetOffer().price));
    DialogCallback* choice = Choice();
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kCostTitle), TextUtil::GetText(kCostText, args),
                                                     nullptr, 0, choice, kCancelChoice, TextUtil::GetText(kCancelLabel),
                                                     choice, kBuyChoice, TextUtil::GetText(kBuyLabel), kDialogStyle);
}

void PurchaseOfferDialogs::ShowLimitDialog()
{
    // A player at or above the top tier gets a tip and no dialog, so OnChoice is not called on
    // this path.
    if (PlayerDataMgr::get_Instance()->GetTier() >= kTopTier)
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kTopTierText));
        return;
    }
    DialogCallback* choice = Choice();
    PromptMgr::get_Instance()->ShowThreeButtonDialog(
        TextUtil::GetText(kLimitTitle), TextUtil::GetText(kLimitText), nullptr, 0, choice, kCancelChoice,
        TextUtil::GetText(kCancelLabel), choice, kPrivilegeChoice, TextUtil::GetText(kPrivilegeLabel), kDialogStyle);
}

void PurchaseOfferDialogs::OpenPrivilegeWindow()
{
    StepChainMgr::get_Instance()->SetWindow78Shown(0);
}

// Both dialogs share this handler, so their choice numbers must stay distinct. Cancelling clears
// the offer, buying sends it, and the privilege choice leaves it untouched while opening the
// window. Any other number does nothing.
void PurchaseOfferDialogs::OnChoice(System::Object*, int32_t choice)
{
    PurchaseOfferMgr* offers = PurchaseOfferMgr::get_Instance();
    if (choice == kCancelChoice)
        offers->Clear();
    else if (choice == kBuyChoice)
        offers->SendAction();
    else if (choice == kPrivilegeChoice)
        OpenPrivilegeWindow();
}
