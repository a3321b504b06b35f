/*
 * Puts the timed reward process into the widgets of window 19 and turns its buttons into calls on
 * the manager. Becoming visible draws nothing by itself: the window joins the schedule channel and
 * asks for the variables, and the event that follows the reply leads to RefreshAll. A new boost
 * value takes a shorter path that redraws the texts but leaves the clock and the list alone. Every
 * widget is tested before it is written, so a prefab lacking one still shows the others.
 */
#include "game/features/timedrewards/views/TimedRewardWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/StageRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/timedrewards/TimedRewardMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// Asks the engine's own conversion to bool rather than comparing the pointer. The two setters
// below, Find and the list refresh all rest on this one test.
bool IsLiveWidget(NuvraEngine::Object* object) { return NuvraEngine::Object::op_Implicit(object); }

void SetText(NuvraEngine::UI::Text* widget, System::String* text)
{
    if (IsLiveWidget(widget))
        widget->set_text(text);
}

void SetShown(NuvraEngine::GameObject* object, bool shown)
{
    if (IsLiveWidget(object))
        object->SetActive(shown);
}

TimedRewardMgr* Rewards() { return TimedRewardMgr::get_Instance(); }
} // namespace

System::String* TimedRewardWindow::GetWindowName() { return System::String::NewUtf8("UI019TimedReward"); }

TimedRewardWindow* TimedRewardWindow::Find()
{
    // Asked before get_Instance so that a lookup made without a UI manager ends in null. The
    // window pointer also stays null unless TryGetWindow fills it, and the last test turns one the
    // engine no longer counts as live into null.
    if (!UIMgr::HasInstance())
        return nullptr;
    TimedRewardWindow* window = nullptr;
    UIMgr::get_Instance()->TryGetWindow(kWindowId, window);
    return IsLiveWidget(window) ? window : nullptr;
}

void TimedRewardWindow::OnInit()
{
    if (IsLiveWidget(rewardList))
        rewardList->EnsureInit();
    // Hiding the window does not end this subscription, so RefreshTexts can run while the window
    // is hidden. OnDestroy is its counterpart.
    Rewards()->BoostChanges().AddListener(this);
}

void TimedRewardWindow::OnVisible(bool visible)
{
    if (!visible)
    {
        // The channel belongs to the manager, so without a manager there is nothing to leave.
        if (TimedRewardMgr::HasInstance())
            Rewards()->ScheduleChanges().RemoveListener(this);
        return;
    }
    // The order matters: listening starts before the request, so even an immediate answer finds
    // the window, and the item list is pruned before that answer redraws it.
    Rewards()->ScheduleChanges().AddListener(this);
    Rewards()->PruneItems();
    Rewards()->RequestVariables();
}

void TimedRewardWindow::OnShow(System::ArrayOf<int32_t>*)
{
    // Joins before asking, as OnVisible does, so the two calls may come in either order.
    Rewards()->ScheduleChanges().AddListener(this);
    Rewards()->RequestVariables();
}

void TimedRewardWindow::OnGameEvent(TimedRewardScheduleChange) { RefreshAll(); }

// Leaves out RefreshRewardList, which scrolls the list, so a new boost value does not cost the
// player their place in it.
void TimedRewardWindow::OnGameEvent(TimedRewardBoostChange) { RefreshTexts(); }

void TimedRewardWindow::OnDestroy()
{
    if (!TimedRewardMgr::HasInstance())
        return;
    // Covers a window destroyed while still shown, when OnVisible(false) has not removed it.
    Rewards()->ScheduleChanges().RemoveListener(this);
    Rewards()->BoostChanges().RemoveListener(this);
}

void TimedRewardWindow::OnCloseClick() { UIMgr::get_Instance()->GoBack(); }

void TimedRewardWindow::OnActionClick() { Rewards()->StartBoost(); }

// Sends the request and nothing more: the state text keeps its old wording until a change event
// redraws it.
void TimedRewardWindow::OnToggleClick() { Rewards()->RequestToggle(); }

void TimedRewardWindow::RefreshAll()
{
    RefreshTexts();
    RefreshTimeText();
    RefreshRewardList();
}

void TimedRewardWindow::RefreshTexts()
{
    TimedRewardMgr* rewards = Rewards();
    // Read once, so the state text and the running object agree within one refresh.
    const bool running = rewards->IsActive();
    SetText(stateText, TextUtil::GetText(running ? kRunningText : kStoppedText));
    SetShown(runningObject, running);
    // The boost value goes in as a bare number, without a text template: 3 shows as "3" and 0 as
    // "0".
    SetText(levelText, System::String::NewUtf8(std::to_string(rewards->GetBoostValue()).c_str()));
    SetText(amountText1, rewards->GetTotalAText());
    SetText(amountText2, rewards->GetTotalBText());
    SetText(amountText3, rewards->GetTotalCText());
    SetText(amountText4, rewards->GetTotalDText());
    // The stage the rewards come from; a missing stage row or one without a name shows nothing.
    const StageRow stage = DataMgr::get_Instance()->GetStage(rewards->GetSecondValue());
    if (stage.nameText != 0)
        SetText(stageText, System::StringFormatter::Format(TextUtil::GetText(kStageText), {TextUtil::GetText(stage.nameText)}));
    else
        SetText(stageText, System::String::GetEmpty());
}

// Runs at each OnTick as well as in a full refresh. The manager chooses between the running time
// and its idle text, so no test of the state is needed here.
void TimedRewardWindow::RefreshTimeText() { SetText(timeText, Rewards()->GetElapsedText()); }

void TimedRewardWindow::RefreshRewardList()
{
    const int32_t count = Rewards()->GetItemCount();
    // Set before the list is tested, so the empty marker is right even when the list widget is not
    // live.
    SetShown(emptyListObject, count == 0);
    if (!IsLiveWidget(rewardList))
        return;
    // The count goes in first, so the scroll and the refresh work with the new number. With 0
    // items the same three calls still run, rather than leaving the list at its earlier count.
    rewardList->SetItemCount(1, count);
    rewardList->ScrollToItem(1, 0);
    rewardList->RefreshItems();
}

void TimedRewardWindow::RegisterClass(Runtime::ClassBuilder<TimedRewardWindow>& builder)
{
    // The compiler checks the member pointers but not the strings. Renaming a member here leaves
    // its registered name as it was, and changing a string changes the name others must use.
    builder.Field("levelText", &TimedRewardWindow::levelText, Runtime::kFieldPublic);
    builder.Field("amountText1", &TimedRewardWindow::amountText1, Runtime::kFieldPublic);
    builder.Field("amountText2", &TimedRewardWindow::amountText2, Runtime::kFieldPublic);
    builder.Field("amountText3", &TimedRewardWindow::amountText3, Runtime::kFieldPublic);
    builder.Field("amountText4", &TimedRewardWindow::amountText4, Runtime::kFieldPublic);
    builder.Field("timeText", &TimedRewardWindow::timeText, Runtime::kFieldPublic);
    builder.Field("stateText", &TimedRewardWindow::stateText, Runtime::kFieldPublic);
    builder.Field("stageText", &TimedRewardWindow::stageText, Runtime::kFieldPublic);
    builder.Field("emptyListObject", &TimedRewardWindow::emptyListObject, Runtime::kFieldPublic);
    builder.Field("runningObject", &TimedRewardWindow::runningObject, Runtime::kFieldPublic);
    builder.Field("rewardList", &TimedRewardWindow::rewardList, Runtime::kFieldPublic);
    builder.Method<&TimedRewardWindow::OnCloseClick>("OnCloseClick");
    builder.Method<&TimedRewardWindow::OnActionClick>("OnActionClick");
    builder.Method<&TimedRewardWindow::OnToggleClick>("OnToggleClick");
    builder.Method<&TimedRewardWindow::OnTick>("OnTick");
    builder.Method<&TimedRewardWindow::OnDestroy>("OnDestroy");
}

void RegisterTimedRewardWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration itself, so a call made again during it would return at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TimedRewardWindow, WindowBase>(game, "", "TimedRewardWindow");
}
