/*
 * Draws window 112 from two sources: the reward slots of TimedGiftMgr, written as countdown and
 * counter texts, and an array of tasks, each shown on a card. FillCards binds the tasks to the
 * cards and keeps the array, which UpdateCardTimer later reads for the end times. ApplyCardState
 * picks the visible parts from a task's state and stores that state in the task, so that only a
 * change from ready to a result turns the card. A turn runs in two halves: TurnCard rotates the
 * card edge-on, then OnCardTurned swaps the face and rotates it back. Update feeds frame time to
 * the manager.
 */
#include "game/features/gifts/TimedGiftWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/features/common/ItemCellUtil.h"
#include "game/features/common/ItemCellView.h"
#include "game/features/gifts/RewardSlot.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/gifts/TimedTaskEntry.h"
#include "game/framework/LocalImageCache.h"
#include "game/ui/TweenShortcuts.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Uses the engine object's own conversion to bool instead of comparing the pointer; the text
// setters here test with it before touching a text.
bool LiveText(NuvraEngine::UI::Text* text)
{
    return NuvraEngine::Object::op_Implicit(text);
}

bool CardPartLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// A part that is not live is skipped, so a card with some parts left unassigned still shows the
// others.
void ShowCardPart(NuvraEngine::GameObject* object, bool shown)
{
    if (CardPartLive(object))
        object->SetActive(shown);
}

// A null value clears the label instead of leaving the previous text on it.
void SetCardLabel(NuvraEngine::UI::Text* text, System::String* value)
{
    if (LiveText(text))
        text->set_text(value != nullptr ? value : System::String::GetEmpty());
}

// Minutes are not padded and seconds take two digits: 7 and 5 give "7:05", 0 and 0 give "0:00".
// The slot texts use TimedGiftMgr::FormatMinutesSeconds instead, which pads the minutes too.
System::String* MinutesSeconds(int32_t minutes, int32_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    return System::String::NewUtf8(text);
}

// What a card's claim button and its turn call back: the card and the face it turns to.
class TaskCardAction final : public System::Object
{
public:
    TimedGiftWindow* window = nullptr;
    int32_t card = 0;
    bool success = false;
    uint8_t listIndex = 0;
    uint16_t itemId = 0;

    void Claim() { TimedGiftMgr::RequestClaim(listIndex); }
    void ShowRewardTip() { ItemTipUtil::ShowItemTip(itemId); }
    void TurnStarted()
    {
        // The tween can outlast the window, so the window is tested when the callback runs and not
        // just when the turn is set up.
        if (CardPartLive(window))
            window->OnCardTurnStarted(card);
    }
    void TurnEnded()
    {
        if (CardPartLive(window))
            window->OnCardTurned(card, success);
    }

    static void RegisterClass(Runtime::ClassBuilder<TaskCardAction>& builder)
    {
        builder.Field("window", &TaskCardAction::window);
    }
};

// The handler is a template argument, so one function builds the tween callback for both the start
// and the end of a turn, bound to the given action.
template <void (TaskCardAction::*Handler)()>
DG::Tweening::TweenCallback* TurnListener(TaskCardAction* action)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), action));
}
} // namespace

void TaskCardView::RegisterClass(Runtime::ClassBuilder<TaskCardView>& builder)
{
    builder.Field("root", &TaskCardView::root, Runtime::kFieldPublic);
    builder.Field("front", &TaskCardView::front, Runtime::kFieldPublic);
    builder.Field("failFace", &TaskCardView::failFace, Runtime::kFieldPublic);
    builder.Field("successFace", &TaskCardView::successFace, Runtime::kFieldPublic);
    builder.Field("waitMarks", &TaskCardView::waitMarks, Runtime::kFieldPublic);
    builder.Field("actionButton", &TaskCardView::actionButton, Runtime::kFieldPublic);
    builder.Field("durationText", &TaskCardView::durationText, Runtime::kFieldPublic);
    builder.Field("remainingText", &TaskCardView::remainingText, Runtime::kFieldPublic);
    builder.Field("resultEffect", &TaskCardView::resultEffect, Runtime::kFieldPublic);
    builder.Field("background", &TaskCardView::background, Runtime::kFieldPublic);
    builder.Field("rewardCell", &TaskCardView::rewardCell, Runtime::kFieldPublic);
    builder.Field("rewardButton", &TaskCardView::rewardButton, Runtime::kFieldPublic);
}

// Returns null when there are no cards or the index is out of range, and callers rely on that as
// their bounds check. The pointer leads into the array's own storage, so it must not be kept after
// the array is replaced.
const TaskCardView* TimedGiftWindow::CardAt(int32_t card) const
{
    return cards != nullptr && card >= 0 && card < cards->GetLength() ? &cards->At(card) : nullptr;
}

void TimedGiftWindow::FillCards(System::ArrayOf<TimedTaskEntry*>* tasks)
{
    // Stored even when null or longer than the cards; UpdateCardTimer does its own checks before
    // reading it.
    cardTasks = tasks;
    // Pairs cards and tasks by position up to the shorter array: with 5 tasks and 3 cards only
    // indices 0 to 2 are filled. Cards beyond the count, or whose task is null, keep what they
    // showed before.
    const int32_t count = cards == nullptr || tasks == nullptr ? 0 : std::min(cards->GetLength(), tasks->GetLength());
    for (int32_t i = 0; i < count; ++i)
    {
        TimedTaskEntry* task = tasks->At(i);
        if (task == nullptr)
            continue;
        const TaskCardView& card = cards->At(i);
        if (card.rewardCell != nullptr)
        {
            // The amount is the second element of the reward array; a missing or shorter array
            // gives 0.
            System::ArrayOf<int32_t>* reward = task->GetReward();
            const int32_t amount = reward != nullptr && reward->GetLength() > 1 ? reward->At(1) : 0;
            ItemCellUtil::FillById(card.rewardCell, task->GetItemId(), amount, false);
        }
        if (CardPartLive(card.background))
            LocalImageCache::LoadImage(System::String::NewUtf8(kCardBackgroundName), card.background, true, nullptr);
        if (CardPartLive(card.rewardButton))
        {
            auto* tip = Runtime::New<TaskCardAction>();
            tip->itemId = task->GetItemId();
            // Clearing first keeps a repeated fill from stacking listeners; without it, one click
            // would run the handler once for every fill. The claim button below needs this even
            // more, since each extra listener would send another claim request.
            card.rewardButton->get_onClick()->RemoveAllListeners();
            card.rewardButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&TaskCardAction::ShowRewardTip>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), tip)));
        }
        if (CardPartLive(card.actionButton))
        {
            auto* action = Runtime::New<TaskCardAction>();
            // The claim carries the task's own listIndex, not the card's position in the window.
            action->listIndex = task->listIndex;
            card.actionButton->get_onClick()->RemoveAllListeners();
            card.actionButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&TaskCardAction::Claim>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), action)));
        }
        SetCardLabel(card.durationText, task->durationText);
        SetCardLabel(card.remainingText, task->RemainingText());
        ApplyCardState(i, task);
        if (CardPartLive(card.resultEffect))
            if (NuvraEngine::Transform* glow =
                    card.resultEffect->get_transform()->Find(System::String::NewUtf8(kEffectChildName)))
                ShowCardPart(glow->get_gameObject(), false);
    }
}

// Shows the card for the task's current state. HideCard runs first in the branches that show parts
// directly, so parts of the earlier state do not stay visible.
void TimedGiftWindow::ApplyCardState(int32_t card, TimedTaskEntry* task)
{
    const TaskCardView* view = CardAt(card);
    if (view == nullptr || task == nullptr)
        return;
    const int32_t state = task->state;
    switch (state)
    {
    case TimedTaskEntry::kRunning:
        HideCard(card);
        ShowCardPart(view->front, true);
        // The wait marks follow isCounting, so a running task that is not counting shows its front
        // without them.
        for (int32_t k = 0; view->waitMarks != nullptr && k < view->waitMarks->GetLength(); ++k)
            ShowCardPart(view->waitMarks->At(k), task->isCounting);
        break;
    case TimedTaskEntry::kReady:
        HideCard(card);
        ShowCardPart(view->front, true);
        if (CardPartLive(view->actionButton))
            ShowCardPart(view->actionButton->get_gameObject(), true);
        break;
    case TimedTaskEntry::kSuccess:
    case TimedTaskEntry::kFailure:
        // The turn plays only when the card last showed the ready state. Ready then success calls
        // TurnCard; applying success again finds previousState already at success and shows the
        // face at once. A task first seen as finished also skips the turn.
        if (task->previousState == TimedTaskEntry::kReady)
            TurnCard(card, state == TimedTaskEntry::kSuccess);
        else
        {
            HideCard(card);
            ShowCardPart(state == TimedTaskEntry::kSuccess ? view->successFace : view->failFace, true);
        }
        break;
    default:
        break;
    }
    // Written last, because the branch above compares it with the new state; storing it earlier
    // would mean no card ever turns.
    task->previousState = state;
}

// Brings the card to a blank base: button, front, both result faces and the effect are off. The
// effect is disabled as a component, while the other parts are deactivated as objects. The wait
// marks are not touched here.
void TimedGiftWindow::HideCard(int32_t card)
{
    const TaskCardView* view = CardAt(card);
    if (view == nullptr)
        return;
    if (CardPartLive(view->actionButton))
        ShowCardPart(view->actionButton->get_gameObject(), false);
    ShowCardPart(view->front, false);
    ShowCardPart(view->failFace, false);
    ShowCardPart(view->successFace, false);
    if (CardPartLive(view->resultEffect))
        view->resultEffect->set_enabled(false);
}

// First half of the turn: rotates the root to 90 degrees about y over turnDuration. The faces stay
// as they are until OnCardTurned runs on completion. Without a live root nothing is started.
void TimedGiftWindow::TurnCard(int32_t card, bool success)
{
    const TaskCardView* view = CardAt(card);
    if (view == nullptr || !CardPartLive(view->root))
        return;
    auto* action = Runtime::New<TaskCardAction>();
    action->window = this;
    action->card = card;
    action->success = success;
    DG::Tweening::Tweener* turn = TweenShortcuts::DOLocalRotate(view->root->get_transform(), NuvraEngine::Vector3{0.0f, 90.0f, 0.0f},
                                                               turnDuration, DG::Tweening::RotateMode::Fast);
    turn->OnStart(TurnListener<&TaskCardAction::TurnStarted>(action));
    turn->OnComplete(TurnListener<&TaskCardAction::TurnEnded>(action));
}

// Sets the card flat as the turn begins, clearing any angle left on the root.
void TimedGiftWindow::OnCardTurnStarted(int32_t card)
{
    if (const TaskCardView* view = CardAt(card); view != nullptr && CardPartLive(view->root))
        view->root->get_transform()->set_localEulerAngles(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
}

void TimedGiftWindow::OnCardTurned(int32_t card, bool success)
{
    const TaskCardView* view = CardAt(card);
    if (view == nullptr)
        return;
    // The card stands edge-on at this point, so the change of face is not seen. Hiding comes
    // before the effect is enabled, since HideCard would switch it off again.
    HideCard(card);
    if (success)
    {
        ShowCardPart(view->successFace, true);
        if (CardPartLive(view->resultEffect))
            view->resultEffect->set_enabled(true);
    }
    else
        ShowCardPart(view->failFace, true);
    GameAudioMgr::get_Instance()->Play(success ? kSuccessSound : kFailureSound, false, 1.0f);
    // Second half: back to angle 0 with the new face showing. No callbacks are attached, so the
    // sequence ends here.
    if (CardPartLive(view->root))
        TweenShortcuts::DOLocalRotate(view->root->get_transform(), NuvraEngine::Vector3{0.0f, 0.0f, 0.0f}, turnDuration,
                                      DG::Tweening::RotateMode::Fast);
}

void TimedGiftWindow::UpdateCardTimer(int32_t index)
{
    const TaskCardView* view = CardAt(index);
    // A negative index is already caught by CardAt returning null, which leaves just the upper
    // bound of the task array to test.
    if (view == nullptr || cardTasks == nullptr || index >= cardTasks->GetLength() || cardTasks->At(index) == nullptr)
        return;
    // The time left is measured against the server's clock, so the device's own clock setting does
    // not affect it. Two minutes and five seconds left reads "2:05"; from the end time on it stays
    // at "0:00" instead of going negative.
    const System::TimeSpan left = cardTasks->At(index)->endTime.Subtract(DataMgr::get_Instance()->GetServerNow());
    if (left.GetTicks() <= 0)
        SetCardLabel(view->remainingText, MinutesSeconds(0, 0));
    else
        SetCardLabel(view->remainingText, MinutesSeconds(left.GetMinutes(), left.GetSeconds()));
}

// Hiding the window does nothing. Each showing rewrites the texts first and then requests the
// background image for every live background.
void TimedGiftWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    Refresh();
    for (int32_t i = 0; backgrounds != nullptr && i < backgrounds->GetLength(); ++i)
        if (CardPartLive(backgrounds->At(i)))
            LocalImageCache::LoadImage(System::String::NewUtf8(kBackgroundName), backgrounds->At(i), true, nullptr);
}

void TimedGiftWindow::Refresh()
{
    // Goes through all five gifts whatever the length of giftTimes; RefreshSlot skips those
    // without a text.
    for (int32_t i = 0; i < TimedGiftMgr::kGiftCount; ++i)
        RefreshSlot(i);
    RefreshCounter();
    if (LiveText(currentName))
    {
        System::String* name = TimedGiftMgr::get_Instance()->GetCurrentName();
        currentName->set_text(name != nullptr ? name : System::String::GetEmpty());
    }
}

void TimedGiftWindow::RefreshCounter()
{
    const RewardSlot* slot = TimedGiftMgr::get_Instance()->GetCounterSlot();
    if (slot == nullptr || !LiveText(counterTime))
        return;
    // Elapsed over required, both as minutes and seconds: 65 of 600 seconds reads "01:05/10:00".
    counterTime->set_text(
        System::String::NewUtf8((TimedGiftMgr::FormatMinutesSeconds(slot->GetElapsed()) + "/" + TimedGiftMgr::FormatMinutesSeconds(slot->required)).c_str()));
}

void TimedGiftWindow::RefreshSlot(int32_t index)
{
    const RewardSlot* slot = TimedGiftMgr::get_Instance()->GetGiftSlot(index);
    if (slot == nullptr || giftTimes == nullptr || index >= giftTimes->GetLength())
        return;
    NuvraEngine::UI::Text* text = giftTimes->Data()[index];
    if (!LiveText(text))
        return;
    // Only a waiting gift shows its remaining time; in any other state the text is emptied, so no
    // old countdown stays behind.
    text->set_text(slot->state == RewardSlot::kWaiting
                       ? System::String::NewUtf8(TimedGiftMgr::FormatMinutesSeconds(slot->GetRemaining()).c_str())
                       : System::String::GetEmpty());
}

void TimedGiftWindow::Update()
{
    TimedGiftMgr::get_Instance()->Tick(NuvraEngine::Time::get_deltaTime());
}

void TimedGiftWindow::RegisterClass(Runtime::ClassBuilder<TimedGiftWindow>& builder)
{
    builder.Field("giftTimes", &TimedGiftWindow::giftTimes);
    builder.Field("counterTime", &TimedGiftWindow::counterTime);
    builder.Field("currentName", &TimedGiftWindow::currentName);
    builder.Field("cards", &TimedGiftWindow::cards);
    builder.Field("backgrounds", &TimedGiftWindow::backgrounds);
    builder.Field("turnDuration", &TimedGiftWindow::turnDuration);
    builder.Field("cardTasks", &TimedGiftWindow::cardTasks);
    // Update is the only method registered by name; the fields above are registered so that the
    // runtime knows them.
    builder.Method<&TimedGiftWindow::Update>("Update");
}

void RegisterTimedGiftWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a repeated call returns at once and no class is registered
    // twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The card is registered as a value type because the window's cards array holds the views
    // themselves, not references to them.
    Runtime::RegisterValueType<TaskCardView>(game, "", "TaskCardView");
    Runtime::RegisterClass<TaskCardAction, System::Object>(game, "", "TaskCardAction");
    Runtime::RegisterClass<TimedGiftWindow, WindowBase>(game, "", "TimedGiftWindow");
}
