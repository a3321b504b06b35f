/*
 * Connects the buttons of this mode to EntryUpgradeMgr, which holds the upgrade state and sends
 * the request, and to the window, which shows the run. Both refine buttons must pass CanStart
 * before anything is sent; a repeat then reaches OnRepeatConfirmed directly or through the dialog.
 */
#include "game/features/entryupgrade/views/RefineModeOne.h"

#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/entryupgrade/views/ItemRefineWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

// Stops at the first check that fails. Each failing path has by then called for its own message or
// dialog, so the callers simply return on false.
bool RefineModeOne::CanStart()
{
    EntryUpgradeMgr* upgrade = EntryUpgradeMgr::get_Instance();
    if (!upgrade->CanLevelUp())
    {
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kAtCapText));
        return false;
    }
    if (!upgrade->CanPayFirstCost())
    {
        RewardPromptUtil::ShowNotEnoughResource(kBaseShortageKind, 0);
        return false;
    }
    if (upgrade->GetSendFlag() && !upgrade->CanPaySecondCost())
    {
        RewardPromptUtil::ShowNotEnoughResource(kOptionShortageKind, 0);
        return false;
    }
    if (upgrade->HasMaterial(upgrade->GetMaterial()))
        return true;
    // The paid offer takes over from here, so the result is false and the caller sends nothing
    // itself.
    upgrade->AskPaidUpgrade();
    return false;
}

void RefineModeOne::CloseToMain()
{
    window->StopRunning();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
    EntryUpgradeMgr* upgrade = EntryUpgradeMgr::get_Instance();
    // Read before Close, so the test below uses the state from before closing.
    const bool animating = upgrade->GetEffectShown();
    upgrade->Close();
    if (animating)
        window->ResetScale();
}

void RefineModeOne::Back()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

void RefineModeOne::RefineOnce()
{
    EntryUpgradeMgr* upgrade = EntryUpgradeMgr::get_Instance();
    if (upgrade->GetRepeating())
        return;
    upgrade->SetRepeatMode(0);
    upgrade->SetRepeating(false);
    if (!CanStart())
        return;
    upgrade->SendUpgrade();
    // Reached after the request has gone out; a start refused by CanStart leaves both buttons as
    // they were.
    window->SetRepeatEnabled(false);
    window->SetOnceEnabled(false);
}

void RefineModeOne::RefineRepeat()
{
    EntryUpgradeMgr* upgrade = EntryUpgradeMgr::get_Instance();
    upgrade->SetRepeatMode(1);
    // Tested before CanStart, so a run can be stopped even when its costs can no longer be paid.
    if (upgrade->GetRepeating())
    {
        window->StopRunning();
        return;
    }
    if (!CanStart())
        return;
    if (upgrade->GetSendFlag())
    {
        // Null and 0 stand in for the dialog's arguments, which the handler ignores.
        OnRepeatConfirmed(nullptr, 0);
        return;
    }
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&RefineModeOne::OnRepeatConfirmed>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(ItemRefineWindow::kHintText),
                                                   TextUtil::GetText(kRepeatConfirmText), nullptr, 0, confirm, 0,
                                                   TextUtil::GetEmptyText(), kDialogStyle);
}

void RefineModeOne::OnRepeatConfirmed(System::Object*, int32_t)
{
    window->EnterRunning();
    EntryUpgradeMgr::get_Instance()->SendUpgrade();
}

void RefineModeOne::Prepare()
{
    window->SetHintText(ItemRefineWindow::kHintText);
    window->ResetIdle();
    window->ResetOptions();
}

void RefineModeOne::RegisterClass(Runtime::ClassBuilder<RefineModeOne>& builder)
{
    builder.Field("window", &RefineModeOne::window);
    builder.Method<&RefineModeOne::OnRepeatConfirmed>("OnRepeatConfirmed");
}
