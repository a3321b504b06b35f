// ActivityWindow: the pages of the fund (kind 3) and the value rewards (kind 2) laid out from the
// features' data.
#include "game/features/activities/views/ActivityWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "game/features/activities/RewardRowActivity.h"
#include "game/features/activities/views/ActivitySlotView.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// The cast is unchecked, so the delegate passed in must have been made with EngineAction's class,
// as the callers here do.
NuvraEngine::Events::EngineAction* ActionOf(System::Delegate* callback)
{
    return static_cast<NuvraEngine::Events::EngineAction*>(callback);
}
} // namespace

// Reads the bought state once and shows one of two sets by it: button 1 with text 20 before the
// purchase, image 10 with text 19 after it. The reward rows are filled in both cases.
void ActivityWindow::ShowFund(FundActivity* fund)
{
    const NuvraEngine::Color yellow = ColorOf(247, 242, 83, 255);
    const bool bought = fund->IsBought();
    SetTextOutline(1, true);
    SetTextStyle(1, 28);
    SetTextColor(1, yellow);
    SetTextGradient(1, 0, ColorOf(255, 255, 255, 255), ColorOf(255, 118, 42, 255), ColorOf(255, 0, 0, 255), ColorOf(0, 0, 255, 255));
    SetTextStyle(2, 22, 0, 1.0f);
    SetButtonActive(1, !bought);
    SetTextActive(20, !bought);
    if (!bought)
    {
        SetButtonClick(1, ActionOf(System::Delegate::Of<&FundActivity::OnBuyButton>(
                              Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), fund)));
        SetTextStyle(4, 20);
        SetText(20, fund->GetPrivilegeText());
        SetTextColor(20, ColorOf(205, 255, 90, 255));
        SetTextStyle(20, 20, 4);
    }
    SetImageColor(9, ColorOf(20, 62, 39, 196));
    SetImageColor(10, ColorOf(20, 62, 39, 196));
    SetImageActive(10, bought);
    SetTextActive(19, bought);
    // Row i uses slot and image i + 1 and texts i + 3 and i + 11: row 0 is slot 1 with texts 3 and
    // 11, row 7 is slot 8 with texts 10 and 18. A ninth row would run into text 11, image 9 and
    // text 19, which have other uses.
    for (int32_t i = 0; i < fund->GetShownRowCount(); ++i)
    {
        const FundActivity::FundRow row = fund->GetFundRow(i);
        const int32_t slot = i + 1;
        SetTextStyle(i + 3, 18, 4);
        SetTextColor(i + 3, yellow);
        SetText(i + 3, row.levelText);
        SetSlotFrame(slot, 4);
        SetTextStyle(i + 11, 22, 4);
        SetText(i + 11, row.claimText);
        SetImageColor(slot, ColorOf(0, 0, 0, 125));
        SetImageActive(slot, false);
        // The effect needs the slot's root as its place, so a claimable row whose slot has no view
        // goes without it.
        if (row.status == RewardRowItem::kClaimable)
            if (ActivitySlotView* view = GetSlot(slot))
                fund->PlayRowEffect(view->root->get_transform());
        // Image i + 1 darkens the slot of a claimed reward and stays hidden for any other status.
        SetImageActive(slot, row.status == RewardRowItem::kClaimed);
        SetSlotClick(slot, fund->GetRowClick(i));
        SetSlotCount(slot, row.amount);
    }
    SetText(19, fund->GetTotalsText());
    SetTextStyle(19, 20, 0, 1.0f);
}

// This page's code sets nothing but the button's click, which goes to the given rewards object.
void ActivityWindow::ShowValueReward(ValueRewardActivity* rewards)
{
    SetButtonClick(1, ActionOf(System::Delegate::Of<&ValueRewardActivity::OpenWindow17>(
                          Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), rewards)));
}
