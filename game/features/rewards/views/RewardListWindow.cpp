/*
 * Draws the reward steps that RewardListMgr holds. When the window becomes visible it gives the
 * list the manager's item count and refreshes it, then updates the step panel and the count text.
 * Lines and panel take nothing from the window: they read the steps and the highlight index from
 * the manager themselves, so the manager has to be prepared before the window is shown. Later
 * changes in the manager appear after another Fill, Refresh or RefreshStepInfo.
 */
#include "game/features/rewards/views/RewardListWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/views/ViewWidgets.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

System::String* RewardListWindow::GetWindowName()
{
    return System::String::NewUtf8("UI107RewardSteps");
}

void RewardListWindow::OnInit()
{
    if (ViewWidgets::IsLive(stepList))
        stepList->EnsureInit();
}

void RewardListWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    if (ViewWidgets::IsLive(stepList))
    {
        // The count is set before the refresh so that the lines are filled against the manager's
        // present steps, not those of an earlier showing.
        stepList->SetLineCount(RewardListMgr::get_Instance()->GetItemCount(), false);
        stepList->RefreshItems();
    }
    RefreshStepInfo();
}

void RewardListWindow::RefreshStepInfo()
{
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    // A copy for GetHighlightedStep. The panel and the lines ask the manager again, so changing
    // this field alone moves no mark.
    highlightedStep = rewards->GetHighlightIndex();
    if (ViewWidgets::IsLive(stepPanel))
        stepPanel->Refresh();
    ViewWidgets::SetText(countText, rewards->GetCountText());
}

void RewardListWindow::OnClose()
{
    UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void RewardListWindow::RegisterClass(Runtime::ClassBuilder<RewardListWindow>& builder)
{
    builder.Field("stepList", &RewardListWindow::stepList, Runtime::kFieldPublic);
    builder.Field("stepPanel", &RewardListWindow::stepPanel, Runtime::kFieldPublic);
    builder.Field("countText", &RewardListWindow::countText, Runtime::kFieldPublic);
    builder.Method<&RewardListWindow::OnClose>("OnClose");
}

void RewardStepLine::Fill(int32_t line)
{
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    const bool step = line >= 0 && line < rewards->GetItemCount();
    const RewardStep shown = rewards->GetStep(line);
    ViewWidgets::SetText(threshold, step ? GameUtil::FormatTenThousands(shown.threshold) : System::String::GetEmpty());
    // The item's name once the item table is held (the game loads it at start).
    const bool named = step && DataMgr::get_Instance()->GetItemTable() != nullptr;
    ViewWidgets::SetText(itemName, named ? GameUtil::GetNameOf(shown.itemId) : System::String::GetEmpty());
    if (ViewWidgets::IsLive(icon))
    {
        if (step)
            icon->set_sprite(GameUtil::GetItemIconSprite(shown.itemId));
        // Set on every fill, both ways, so a line object that showed a step earlier loses its icon
        // when refilled with an index past the steps.
        icon->get_gameObject()->SetActive(step);
    }
    // The step test matters here too: without it a line of -1 would match a highlight index of -1
    // and show the mark.
    if (ViewWidgets::IsLive(mark))
        mark->SetActive(step && line == rewards->GetHighlightIndex());
}

void RewardStepLine::RegisterClass(Runtime::ClassBuilder<RewardStepLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("threshold", &RewardStepLine::threshold, Runtime::kFieldPublic);
    builder.Field("icon", &RewardStepLine::icon, Runtime::kFieldPublic);
    builder.Field("itemName", &RewardStepLine::itemName, Runtime::kFieldPublic);
    builder.Field("mark", &RewardStepLine::mark, Runtime::kFieldPublic);
}

void RewardStepPanel::Refresh()
{
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    const int32_t index = rewards->GetHighlightIndex();
    // With 5 steps, index 4 shows the panel, while -1 and 5 hide it. After hiding, the old text
    // and icon stay set but unseen until a later Refresh replaces them.
    const bool reached = index >= 0 && index < rewards->GetItemCount();
    get_gameObject()->SetActive(reached);
    if (!reached)
        return;
    const RewardStep step = rewards->GetStep(index);
    // A textId of 0 means the layout gave no text, so the label is emptied and no text is looked
    // up. The threshold is boxed because the formatter takes objects.
    ViewWidgets::SetText(stepText, textId != 0 ? System::StringFormatter::Format(TextUtil::GetText(textId), {Runtime::Box(step.threshold)})
                                               : System::String::GetEmpty());
    if (ViewWidgets::IsLive(rewardIcon))
    {
        rewardIcon->set_sprite(GameUtil::GetItemIconSprite(step.itemId));
        rewardIcon->get_gameObject()->SetActive(true);
    }
}

void RewardStepPanel::RegisterClass(Runtime::ClassBuilder<RewardStepPanel>& builder)
{
    builder.Field("stepText", &RewardStepPanel::stepText, Runtime::kFieldPublic);
    builder.Field("rewardIcon", &RewardStepPanel::rewardIcon, Runtime::kFieldPublic);
    builder.Field("textId", &RewardStepPanel::textId, Runtime::kFieldPublic);
}

void RegisterRewardListWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a repeated or nested call returns at once.
    s_Registered = true;
    RegisterRewardListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<RewardListWindow, WindowBase>(game, "", "RewardListWindow");
    Runtime::RegisterClass<RewardStepLine, NuvraEngine::MonoBehaviour>(game, "", "RewardStepLine");
    Runtime::RegisterClass<RewardStepPanel, NuvraEngine::MonoBehaviour>(game, "", "RewardStepPanel");
}
