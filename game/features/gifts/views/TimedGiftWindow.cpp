/*
 * Paints the timed gift window from the manager's slots and tasks and turns its button presses
 * into manager requests. Showing the window starts the model load and runs a full Refresh; after
 * that, change events from the manager arrive at OnGameEvent, which repaints all of it, one gift
 * line or the counter. Clicks and tween callbacks go through TaskCardAction objects, which carry
 * the card, item or list index the handler needs later. The model hooks are shared by all
 * instances, while modelShown and cardTasks belong to one window and link its separate calls.
 */
#include "game/features/gifts/views/TimedGiftWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/gifts/RewardSlot.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/gifts/TimedTaskEntry.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/ui/RegisteredWindow.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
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
// Asks the engine's own object test instead of comparing the pointer, and callers rely on it for
// unset fields too, so no separate null check precedes it.
bool LiveText(NuvraEngine::UI::Text* text)
{
    return NuvraEngine::Object::op_Implicit(text);
}

bool CardPartLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Does nothing for a missing part, which lets callers switch a card's optional pieces without
// testing each one first.
void ShowCardPart(NuvraEngine::GameObject* object, bool shown)
{
    if (CardPartLive(object))
        object->SetActive(shown);
}

void SetCardLabel(NuvraEngine::UI::Text* text, System::String* value)
{
    // A null value writes the empty string, so the text of an earlier fill does not stay on the
    // label.
    if (LiveText(text))
        text->set_text(value != nullptr ? value : System::String::GetEmpty());
}

System::String* MinutesSeconds(int32_t minutes, int32_t seconds)
{
    char text[32];
    // Only the seconds are padded: 2 and 5 give "2:05", 12 and 0 give "12:00".
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    return System::String::NewUtf8(text);
}

// What a card's claim button and its turn call back: the card and the face it turns to.
class TaskCardAction final : public System::Object
{
public:
    // Each use fills in only the fields its handler reads and leaves the rest at their defaults. A
    // card turn needs window, card and success, a claim only listIndex, a tip only itemId.
    TimedGiftWindow* window = nullptr;
    int32_t card = 0;
    bool success = false;
    uint8_t listIndex = 0;
    uint16_t itemId = 0;

    // Sends the index stored when the card was filled, so the request does not depend on which
    // card position was pressed.
    void Claim() { TimedGiftMgr::RequestClaim(listIndex); }
    void ClaimCurrent() { TimedGiftMgr::RequestRefresh(); }
    void Close() { UIMgr::get_Instance()->GoBack(); }
    void OpenBonus()
    {
        // The delegate can still be called after its window has gone, so the window is tested
        // before it is used. The other handlers that call the window do the same.
        if (CardPartLive(window))
            window->OpenBonusInfo();
    }
    void OpenCurrent()
    {
        if (CardPartLive(window))
            window->OpenCurrentInfo();
    }
    void CloseBonus()
    {
        if (CardPartLive(window))
            window->CloseBonusInfo();
    }
    void CloseCurrent()
    {
        if (CardPartLive(window))
            window->CloseCurrentInfo();
    }
    void ShowRewardTip() { ItemTipUtil::ShowItemTip(itemId); }
    // The current task's item, read when pressed.
    void ShowCurrentTip()
    {
        // Looks the slot up at the moment of the press, so a button wired once in OnInit follows
        // later changes of the current task.
        if (const RewardSlot* task = TimedTaskMgr::get_Instance()->GetCounterSlot(); task != nullptr)
            ItemTipUtil::ShowItemTip(task->GetItem());
    }
    void TurnStarted()
    {
        // A tween calls back some time after TurnCard returned, and the window may have been
        // destroyed by then.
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
        // Of the action's fields only window refers to another object; the plain values are not
        // registered.
        builder.Field("window", &TaskCardAction::window);
    }
};

// The handler is a template argument, so each binding is fixed at compile time and the action
// object carries only data.
template <void (TaskCardAction::*Handler)()>
void Listen(NuvraEngine::UI::Button* button, TaskCardAction* action)
{
    if (!CardPartLive(button))
        return;
    // The old listeners go first because refreshes wire the same buttons again; without this, one
    // press would run the handler once for each earlier refresh. It also removes listeners that
    // other code added to the button.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), action)));
}

// A cell's button opens the tip of the item it shows.
void ListenForTip(NuvraEngine::UI::Button* button, uint16_t itemId)
{
    // Every button gets an action of its own because the item id lives in it; a shared one would
    // make all buttons open the tip of the item wired last.
    auto* tip = Runtime::New<TaskCardAction>();
    tip->itemId = itemId;
    Listen<&TaskCardAction::ShowRewardTip>(button, tip);
}

// The cell's own information button (kInfoButtonName under its root), or null.
NuvraEngine::UI::Button* InfoButtonOf(ItemCellView* cell)
{
    // A cell without a root has no place to search, and the null result is accepted by Listen, so
    // an absent button just stays unwired.
    if (cell == nullptr || !CardPartLive(cell->root))
        return nullptr;
    NuvraEngine::Transform* child = cell->root->get_transform()->Find(System::String::NewUtf8(TimedGiftWindow::kInfoButtonName));
    return child != nullptr ? child->get_gameObject()->GetComponent<NuvraEngine::UI::Button>() : nullptr;
}

int32_t FirstAmount(const RewardSlot* slot)
{
    // Only the first entry of the reward counts here; a null or empty reward gives 0. The slot
    // itself must not be null, which ShowSlotReward checks before calling.
    System::ArrayOf<ItemAmount>* reward = slot->GetReward();
    return reward != nullptr && reward->GetLength() > 0 ? static_cast<int32_t>(reward->At(0).amount) : 0;
}

// The slot's reward in the cell: its item and first amount.
void ShowSlotReward(ItemCellView* cell, const RewardSlot* slot)
{
    // With a null slot the cell keeps what it showed before; it is not cleared.
    if (cell != nullptr && slot != nullptr)
        ItemCellUtil::FillById(cell, slot->GetItem(), FirstAmount(slot), false);
}

void ShowCellAmount(ItemCellView* cell, bool shown)
{
    // Switches the amount's game object rather than its text, so the number stays in place and
    // reappears when it is shown again.
    if (cell != nullptr && LiveText(cell->amount))
        cell->amount->get_gameObject()->SetActive(shown);
}

int32_t ValueAt(const System::ArrayOf<int32_t>* values, int32_t index)
{
    // A missing value reads as 0 instead of failing. Only the upper bound is tested, so the index
    // must not be negative; the callers here pass 1, 2 and 3.
    return values != nullptr && index < values->GetLength() ? values->Data()[index] : 0;
}

// The tween counterpart of Listen: the same binding of a handler to an action, with the delegate
// type that OnStart and OnComplete take.
template <void (TaskCardAction::*Handler)()>
DG::Tweening::TweenCallback* TurnListener(TaskCardAction* action)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), action));
}
} // namespace

void TaskCardView::RegisterClass(Runtime::ClassBuilder<TaskCardView>& builder)
{
    // The view is a plain struct held by value in the window's cards array, so its fields are
    // registered one by one under the names given here.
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

const TaskCardView* TimedGiftWindow::CardAt(int32_t card) const
{
    // The one range check for cards: a missing array, a negative index and an index past the end
    // all give null, so the per-card methods test just the result. The pointer leads into the
    // cards array itself, not to a copy.
    return cards != nullptr && card >= 0 && card < cards->GetLength() ? &cards->At(card) : nullptr;
}

void TimedGiftWindow::FillCards(System::ArrayOf<TimedTaskEntry*>* tasks)
{
    // Kept before anything is filled because UpdateCardTimer later reads the end times from this
    // list; a null list is kept as well and stops those updates.
    cardTasks = tasks;
    // The shorter list decides. With 3 cards and 5 tasks, tasks 0 to 2 are shown; with 5 cards and
    // 2 tasks, cards 2 to 4 are not touched.
    const int32_t count = cards == nullptr || tasks == nullptr ? 0 : std::min(cards->GetLength(), tasks->GetLength());
    for (int32_t i = 0; i < count; ++i)
    {
        TimedTaskEntry* task = tasks->At(i);
        // A gap in the list leaves its card as it was, and the later cards keep their positions.
        if (task == nullptr)
            continue;
        const TaskCardView& card = cards->At(i);
        if (card.rewardCell != nullptr)
        {
            System::ArrayOf<int32_t>* reward = task->GetReward();
            // The second reward value is the count. Values {1001, 5} show 5, and a reward with
            // fewer than two values shows 0.
            const int32_t amount = reward != nullptr && reward->GetLength() > 1 ? reward->At(1) : 0;
            ItemCellUtil::FillById(card.rewardCell, task->GetItemId(), amount, false);
        }
        if (CardPartLive(card.background))
            LocalImageCache::LoadImage(System::String::NewUtf8(kCardBackgroundName), card.background, true, nullptr);
        if (CardPartLive(card.rewardButton))
        {
            // Made anew at each fill, since the card may now stand for a task with another reward
            // item.
            auto* tip = Runtime::New<TaskCardAction>();
            tip->itemId = task->GetItemId();
            card.rewardButton->get_onClick()->RemoveAllListeners();
            card.rewardButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&TaskCardAction::ShowRewardTip>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), tip)));
        }
        if (CardPartLive(card.actionButton))
        {
            auto* action = Runtime::New<TaskCardAction>();
            // The claim goes by the task's own listIndex, which need not equal the card's position
            // i.
            action->listIndex = task->listIndex;
            card.actionButton->get_onClick()->RemoveAllListeners();
            card.actionButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&TaskCardAction::Claim>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), action)));
        }
        SetCardLabel(card.durationText, task->durationText);
        // This is the text of the stored remaining seconds; a later UpdateCardTimer overwrites the
        // same label with the time counted from the task's end.
        SetCardLabel(card.remainingText, task->RemainingText());
        // Picks the face and the button for the task's state. It also records that state on the
        // task, so filling twice is not the same as filling once: a turn is started only by the
        // first fill after the change.
        ApplyCardState(i, task);
        // Both the effect and its named child may be absent from a card; either way the rest of
        // the fill is already done.
        if (CardPartLive(card.resultEffect))
            if (NuvraEngine::Transform* glow =
                    card.resultEffect->get_transform()->Find(System::String::NewUtf8(kEffectChildName)))
                ShowCardPart(glow->get_gameObject(), false);
    }
}

void TimedGiftWindow::ApplyCardState(int32_t card, TimedTaskEntry* task)
{
    const TaskCardView* view = CardAt(card);
    if (view == nullptr || task == nullptr)
        return;
    // Read once, so the face chosen and the value stored at the end come from the same state.
    const int32_t state = task->state;
    switch (state)
    {
    case TimedTaskEntry::kRunning:
        // HideCard switches off the faces, the button and the effect first, so whatever the
        // previous state showed is gone before this state turns on its own parts.
        HideCard(card);
        ShowCardPart(view->front, true);
        // HideCard does not touch the wait marks, so each one is set both ways here: on for the
        // task being counted down, off for other running tasks.
        for (int32_t k = 0; view->waitMarks != nullptr && k < view->waitMarks->GetLength(); ++k)
            ShowCardPart(view->waitMarks->At(k), task->isCounting);
        break;
    case TimedTaskEntry::kReady:
        HideCard(card);
        ShowCardPart(view->front, true);
        // Has to come after HideCard, which has just hidden this button; of the states handled
        // here, only this one shows it.
        if (CardPartLive(view->actionButton))
            ShowCardPart(view->actionButton->get_gameObject(), true);
        break;
    case TimedTaskEntry::kSuccess:
    case TimedTaskEntry::kFailure:
        // Only the step from ready to a result is animated. Ready (1) to success (2) starts a
        // turn, while running (0) to success shows the face at once, as does a card first filled
        // with a finished task. During the turn's first half the front stays visible, because
        // nothing is hidden before OnCardTurned.
        if (task->previousState == TimedTaskEntry::kReady)
            TurnCard(card, state == TimedTaskEntry::kSuccess);
        else
        {
            HideCard(card);
            ShowCardPart(state == TimedTaskEntry::kSuccess ? view->successFace : view->failFace, true);
        }
        break;
    // An unknown state changes nothing on the card, though it is still recorded below as the
    // previous one.
    default:
        break;
    }
    // Must stay after the switch, which compares with the old value. After ready to success this
    // stores 2, so the next fill finds 2 instead of 1 and does not turn the card again.
    task->previousState = state;
}

// Clears the card's faces, claim button and result effect, and leaves its root active, so the card
// can still turn and its texts and reward cell are not switched off with it.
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

void TimedGiftWindow::TurnCard(int32_t card, bool success)
{
    // Without a live root there is nothing to rotate, and then neither the callbacks nor the sound
    // follow.
    const TaskCardView* view = CardAt(card);
    if (view == nullptr || !CardPartLive(view->root))
        return;
    // The card and the result are stored in the action because the callbacks run after this method
    // has returned, when its arguments are gone.
    auto* action = Runtime::New<TaskCardAction>();
    action->window = this;
    action->card = card;
    action->success = success;
    // First half of the turn: to 90 degrees about y in turnDuration seconds, 0.3 unless changed.
    // The second half is started by OnCardTurned.
    DG::Tweening::Tweener* turn = TweenShortcuts::DOLocalRotate(view->root->get_transform(), NuvraEngine::Vector3{0.0f, 90.0f, 0.0f},
                                                               turnDuration, DG::Tweening::RotateMode::Fast);
    turn->OnStart(TurnListener<&TaskCardAction::TurnStarted>(action));
    turn->OnComplete(TurnListener<&TaskCardAction::TurnEnded>(action));
}

// Puts the card flat before the quarter turn moves it, so the turn begins from 0 even if the card
// was left at another angle.
void TimedGiftWindow::OnCardTurnStarted(int32_t card)
{
    if (const TaskCardView* view = CardAt(card); view != nullptr && CardPartLive(view->root))
        view->root->get_transform()->set_localEulerAngles(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
}

// Runs at the end of the first half, when the card stands edge-on and the change of face cannot be
// seen. It swaps the faces, plays the sound and starts the way back, so a whole turn takes twice
// turnDuration, 0.6 seconds by default.
void TimedGiftWindow::OnCardTurned(int32_t card, bool success)
{
    const TaskCardView* view = CardAt(card);
    if (view == nullptr)
        return;
    // Takes away the front and the claim button that were still up during the first half.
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
    // No callbacks are attached to the way back: the face is already final, and only the angle
    // still has to return to 0.
    if (CardPartLive(view->root))
        TweenShortcuts::DOLocalRotate(view->root->get_transform(), NuvraEngine::Vector3{0.0f, 0.0f, 0.0f}, turnDuration,
                                      DG::Tweening::RotateMode::Fast);
}

void TimedGiftWindow::UpdateCardTimer(int32_t index)
{
    const TaskCardView* view = CardAt(index);
    // CardAt has already refused negative indexes, so only the upper end of the task list is left
    // to test. The list can be shorter than the cards, and it can hold gaps.
    if (view == nullptr || cardTasks == nullptr || index >= cardTasks->GetLength() || cardTasks->At(index) == nullptr)
        return;
    const System::TimeSpan left = cardTasks->At(index)->endTime.Subtract(DataMgr::get_Instance()->GetServerNow());
    // Past the end the difference is negative and so are its minutes and seconds; this branch
    // writes 0:00 in their place. Otherwise the parts within the hour are used: 1 hour, 2 minutes
    // and 5 seconds left show "2:05".
    if (left.GetTicks() <= 0)
        SetCardLabel(view->remainingText, MinutesSeconds(0, 0));
    else
        SetCardLabel(view->remainingText, MinutesSeconds(left.GetMinutes(), left.GetSeconds()));
}

namespace
{
// One set of hooks serves every instance of the window. Both functions are tested for null before
// each call, so the window also works without a model.
TimedGiftModelHooks s_ModelHooks;
} // namespace

void TimedGiftWindow::SetModelHooks(const TimedGiftModelHooks& hooks)
{
    s_ModelHooks = hooks;
}

const TimedGiftModelHooks& TimedGiftWindow::GetModelHooks()
{
    return s_ModelHooks;
}

// Asks the load hook for a coroutine that brings in the model, and hands it the parent to attach
// to and this window. Nothing is started when the hook, the parent or the coroutine is missing.
void TimedGiftWindow::StartModel()
{
    // Cleared first, so that a Refresh during the load does not ask for an animation on a model
    // that has yet to arrive.
    modelShown = false;
    NuvraEngine::Transform* parent = get_transform()->Find(System::String::NewUtf8(kModelParentName));
    if (s_ModelHooks.load == nullptr || !NuvraEngine::Object::op_Implicit(parent))
        return;
    if (System::Collections::IEnumerator* routine = s_ModelHooks.load(kModelSlot, parent, kModelId, this))
        CoroutineMgr::StartRoutine(routine);
}

// Places the loaded model and only then marks it as shown; a failed load leaves modelShown false
// and the placeholder picture visible.
void TimedGiftWindow::OnModelLoaded(int32_t slot, NuvraEngine::GameObject* model)
{
    if (!NuvraEngine::Object::op_Implicit(model))
        return;
    NuvraEngine::Transform* transform = model->get_transform();
    // Scale, position and angles are all local, so they are measured against the model's parent
    // and not the scene.
    transform->set_localScale(NuvraEngine::Vector3{kModelScale, kModelScale, kModelScale});
    transform->set_localPosition(NuvraEngine::Vector3{kModelPosition[0], kModelPosition[1], kModelPosition[2]});
    transform->set_localEulerAngles(NuvraEngine::Vector3{0.0f, kModelYaw, 0.0f});
    // The parent's own picture stands in for the model until now. Only its component is disabled,
    // since deactivating the parent object would hide the model under it too.
    if (NuvraEngine::Transform* parent = transform->get_parent(); NuvraEngine::Object::op_Implicit(parent))
        if (auto* placeholder = parent->GetComponent<NuvraEngine::UI::RawImage>(); NuvraEngine::Object::op_Implicit(placeholder))
            placeholder->set_enabled(false);
    // From here on each Refresh plays the state as well; the call below covers the refreshes that
    // ran while the model was loading.
    modelShown = true;
    if (s_ModelHooks.playState != nullptr)
        s_ModelHooks.playState(slot, TimedGiftMgr::get_Instance()->GetCurrentValue());
}

void TimedGiftWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    // Comes before Refresh so that modelShown, perhaps still true from an earlier showing, is
    // reset before Refresh tests it.
    StartModel();
    Refresh();
    for (int32_t i = 0; backgrounds != nullptr && i < backgrounds->GetLength(); ++i)
        if (CardPartLive(backgrounds->At(i)))
            LocalImageCache::LoadImage(System::String::NewUtf8(kBackgroundName), backgrounds->At(i), true, nullptr);
}

// The arguments are ignored: opening the window is the same as making it visible.
void TimedGiftWindow::OnShow(System::ArrayOf<int32_t>*)
{
    OnVisible(true);
}

// Repaints everything from the manager's present data and keeps no record of what was shown
// before, so it can be called at any time. Parts whose data is missing are left alone by the
// methods it calls.
void TimedGiftWindow::Refresh()
{
    for (int32_t i = 0; i < TimedGiftMgr::kGiftCount; ++i)
        RefreshSlot(i);
    RefreshCounter();
    // Labels and text ids are paired by position, and the shorter array sets the count, so an
    // extra label or id at the end is ignored.
    const int32_t labelCount =
        labels == nullptr || labelTextIds == nullptr ? 0 : std::min(labels->GetLength(), labelTextIds->GetLength());
    for (int32_t i = 0; i < labelCount; ++i)
        SetCardLabel(labels->At(i), TextUtil::GetText(labelTextIds->At(i)));
    RefreshBonusCell();
    RefreshCurrentTask();
    TimedTaskMgr* mgr = TimedTaskMgr::get_Instance();
    // Before OnModelLoaded has run there is no model to animate, and that method plays the current
    // state itself.
    if (modelShown && s_ModelHooks.playState != nullptr)
        s_ModelHooks.playState(kModelSlot, mgr->GetCurrentValue());
    SetCardLabel(currentName, mgr->GetCurrentName());
    RefreshRewardRow();
    RefreshProgress();
    // A null list is not passed on, because FillCards would store it and UpdateCardTimer would
    // lose the tasks of the last fill.
    if (mgr->GetTasks() != nullptr)
        FillCards(mgr->GetTasks());
}

ItemCellView* TimedGiftWindow::CellAt(int32_t index) const
{
    // Callers pass fixed cell numbers or a loop counter, never a negative index, so only the upper
    // end is tested. A null result means the cell is absent and its refresh is skipped.
    return cells != nullptr && index < cells->GetLength() ? cells->At(index) : nullptr;
}

NuvraEngine::UI::Button* TimedGiftWindow::CellButtonAt(int32_t index) const
{
    return cellButtons != nullptr && index < cellButtons->GetLength() ? cellButtons->At(index) : nullptr;
}

void TimedGiftWindow::RefreshBonusCell()
{
    ItemCellView* cell = CellAt(kBonusCell);
    if (cell == nullptr)
        return;
    TimedTaskMgr* mgr = TimedTaskMgr::get_Instance();
    if (mgr->IsAllTaken() && mgr->GetMainSlot() != nullptr)
    {
        ShowSlotReward(cell, mgr->GetMainSlot());
        // An earlier refresh may have hidden the amount through the branch below, so it has to be
        // switched on again here.
        ShowCellAmount(cell, true);
        return;
    }
    if (CardPartLive(cell->icon))
        cell->icon->set_sprite(GameUtil::GetSpriteByGrade(kEmptyBonusGrade));
    if (CardPartLive(cell->gradeFrame))
        cell->gradeFrame->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kEmptyBonusFrame)));
    ShowCellAmount(cell, false);
}

void TimedGiftWindow::RefreshCurrentTask()
{
    const RewardSlot* task = TimedTaskMgr::get_Instance()->GetCounterSlot();
    // The slot alone is not enough: caption, period and target below come from its values, so
    // without them the whole panel and its cell are hidden.
    const bool present = task != nullptr && task->values != nullptr;
    ShowCardPart(currentPanel, present);
    ItemCellView* cell = CellAt(kCurrentCell);
    if (cell != nullptr)
        ShowCardPart(cell->root, present);
    if (!present)
        return;
    // Chooses between the two layouts below. A character uses the filled panel and shows no
    // amount; any other item uses the plain panel with grade picture, icon and count.
    const bool character = task->Item.isCharacter;
    ShowSlotReward(cell, task);
    ShowCellAmount(cell, !character);

    System::String* caption = TextUtil::GetText(static_cast<uint32_t>(ValueAt(task->values, 2)));
    // Limited to the caption's length so that Substring stays in range. A caption shorter than
    // kCaptionSplit goes whole into the head label, and the tail becomes empty.
    const int32_t split = std::min(caption->GetLength(), kCaptionSplit);
    SetCardLabel(captionHead, caption->Substring(0, split));
    SetCardLabel(captionTail, caption->Substring(split, caption->GetLength() - split));
    // The second value names a text, which serves as the pattern that FormatPeriod completes.
    SetCardLabel(dateText, TimedTaskMgr::get_Instance()->FormatPeriod(
                               TextUtil::GetText(static_cast<uint32_t>(ValueAt(task->values, 1)))));

    // The number shown stops at the target: with target 5, a count of 3 shows "3" without the
    // mark, and a count of 7 shows "5" with it. A missing value gives target 0, which counts as
    // reached.
    const uint16_t target = static_cast<uint16_t>(ValueAt(task->values, 3));
    SetCardLabel(progressText, System::String::NewUtf8(std::to_string(std::min(target, task->dailyCount)).c_str()));
    ShowCardPart(progressReachedMark, task->dailyCount >= target);
    // Judged by elapsed against required time, independently of the count above, so either mark
    // can be on without the other.
    ShowCardPart(countReachedMark, task->GetElapsed() >= task->required);

    const uint32_t total = static_cast<uint32_t>(task->GetElapsed());
    // Hours are not wrapped at a day: 3725 seconds give "01:02:05" and 90000 give "25:00:00". The
    // three parts are fields, so they keep their values after the call.
    hours = total / 3600;
    minutes = total / 60 % 60;
    seconds = total % 60;
    char clock[40];
    std::snprintf(clock, sizeof clock, "%02u:%02u:%02u", hours, minutes, seconds);
    SetCardLabel(countdownText, System::String::NewUtf8(clock));

    const NuvraEngine::Color gradeColour = ColorTable::GetGradeColor(task->Item.quality);
    // Complementary conditions, so exactly one of the two panels is on.
    ShowCardPart(plainPanel, !character);
    ShowCardPart(filledPanel, character);
    // The name and its grade colour go only to the label of the panel that is visible; the other
    // label keeps its old content out of sight.
    NuvraEngine::UI::Text* shownName = character ? filledNameText : nameText;
    SetCardLabel(shownName, task->name);
    if (LiveText(shownName))
        shownName->set_color(gradeColour);
    if (!character)
    {
        if (CardPartLive(gradeImage))
            gradeImage->set_sprite(GameUtil::GetSpriteByGrade(task->Item.quality));
        if (CardPartLive(iconImage))
            iconImage->set_sprite(GameUtil::GetItemIconSprite(task->GetItem()));
        SetCardLabel(countText, task->GetAmountText());
    }
    // Reached only with a current task present; without one the method has returned above, and the
    // button stays as it was inside the hidden panel or elsewhere.
    RefreshAction();
}

bool TimedGiftWindow::InfoOpen() const
{
    // An absent panel counts as closed. RefreshAction uses the answer to keep the hint from coming
    // up beside an open panel.
    return (CardPartLive(bonusInfo) && bonusInfo->get_activeSelf()) ||
           (CardPartLive(currentInfo) && currentInfo->get_activeSelf());
}

// Sets the claim button, its label and the hint from the manager's state. Only three states are
// acted on; any other value leaves all of them as they are.
void TimedGiftWindow::RefreshAction()
{
    const int32_t action = TimedTaskMgr::get_Instance()->GetState();
    if (action == kActionHidden)
    {
        ShowCardPart(actionButtonObject, false);
        ShowCardPart(hintObject, false);
        return;
    }
    if (action != kActionDone && action != kActionAvailable)
        return;
    if (!CardPartLive(actionButtonObject))
        return;
    const bool done = action == kActionDone;
    actionButtonObject->SetActive(true);
    if (auto* image = actionButtonObject->GetComponent<NuvraEngine::UI::Image>(); CardPartLive(image))
        image->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(done ? kDoneButtonSprite : kAvailableButtonSprite)));
    // A finished button stays visible but cannot be pressed, and pressing is enabled again as soon
    // as the state is available.
    if (auto* button = actionButtonObject->GetComponent<NuvraEngine::UI::Button>(); CardPartLive(button))
        button->set_interactable(!done);
    SetCardLabel(actionLabel, TextUtil::GetText(done ? kDoneText : kAvailableText));
    // The hint belongs to the available state alone: done hides it, and available shows it unless
    // an information panel is open.
    if (done)
    {
        if (LiveText(actionLabel))
        {
            actionLabel->set_color(NuvraEngine::Color32{240, 240, 240, 255}.ToColor());
            if (auto* shadow = actionLabel->GetComponent<NuvraEngine::UI::Shadow>(); CardPartLive(shadow))
                shadow->set_effectColor(NuvraEngine::Color32{46, 46, 46, 255}.ToColor());
        }
        ShowCardPart(hintObject, false);
    }
    else
        ShowCardPart(hintObject, !InfoOpen());
}

void TimedGiftWindow::RefreshRewardRow()
{
    TimedTaskMgr* mgr = TimedTaskMgr::get_Instance();
    // The smaller of the two limits keeps the loop within both the manager's steps and the row's
    // cells; cells beyond the step count are not cleared.
    const int32_t steps = std::min(mgr->GetStepCount(), kRewardCells);
    for (int32_t j = 0; j < steps; ++j)
    {
        const RewardSlot* step = mgr->GetFinalSlot(j);
        ShowSlotReward(CellAt(j), step);
        // Cell and button share the index j, and the listener is replaced at each refresh so that
        // the tip matches the item now in the cell.
        ListenForTip(CellButtonAt(j), step->GetItem());
    }
}

void TimedGiftWindow::RefreshProgress()
{
    // Each step has one mark in either array, so both arrays are needed, and the shorter one gives
    // the number of steps.
    if (progressDone == nullptr || progressCurrent == nullptr)
        return;
    const int32_t steps = std::min(progressDone->GetLength(), progressCurrent->GetLength());
    for (int32_t k = 0; k < steps; ++k)
    {
        // Everything is switched off first, so when not all gifts are taken the early return
        // leaves the row without any mark.
        ShowCardPart(progressCurrent->At(k), false);
        ShowCardPart(progressDone->At(k), false);
    }
    TimedTaskMgr* mgr = TimedTaskMgr::get_Instance();
    if (!mgr->IsAllTaken())
        return;
    for (int32_t k = 0; k < steps; ++k)
        ShowCardPart(progressDone->At(k), true);
    const int32_t p = mgr->GetFinalIndex();
    // The manager's index counts from 1 and the marks from 0: with 7 steps, 3 gives mark 2. Index
    // 0 stands for the last reward cell, provided there are enough marks for it; anything else
    // gives -1, and no step is singled out.
    const int32_t current = p >= 1 && p <= steps ? p - 1 : (p == 0 && steps >= kRewardCells ? kRewardCells - 1 : -1);
    if (current < 0)
        return;
    // All steps were marked done just above, so the current one swaps its mark and never shows
    // both.
    ShowCardPart(progressCurrent->At(current), true);
    ShowCardPart(progressDone->At(current), false);
}

TimedGiftWindow::TimedGiftWindow()
{
    // Listening starts at construction and not when the window is shown, so events can arrive
    // while it is hidden; OnGameEvent has to allow for that. OnDestroy ends it.
    TimedGiftMgr::Changes().AddListener(this);
}

System::String* TimedGiftWindow::GetWindowName() { return get_gameObject()->get_name(); }

TimedGiftWindow* TimedGiftWindow::Registered()
{
    return RegisteredWindow<TimedGiftWindow>(kWindowId);
}

void TimedGiftWindow::OnDestroy()
{
    // Pairs with the constructor; a listener left behind would have the manager call a destroyed
    // window.
    TimedGiftMgr::Changes().RemoveListener(this);
}

void TimedGiftWindow::OnGameEvent(TimedGiftChange change)
{
    // Every instance listens, but only the one registered under this window's id reacts.
    if (Registered() != this)
        return;
    switch (change.step)
    {
    case TimedGiftStep::Refresh:
        // A hidden window skips the full repaint, since OnVisible runs a Refresh whenever it is
        // shown.
        if (IsShown())
            Refresh();
        break;
    case TimedGiftStep::Slot:
        // One index serves two places, the gift line and the card timer. Each checks it against
        // its own array, so an index that only one of them has updates just that one.
        RefreshSlot(change.index);
        UpdateCardTimer(change.index);
        break;
    case TimedGiftStep::Counter:
        RefreshCounter();
        break;
    }
}

// Wires the fixed buttons and sets the starting look, once per window. The buttons whose target
// depends on the data, on the cards and in the reward row, are wired by the refreshes instead.
void TimedGiftWindow::OnInit()
{
    // One action can serve all these buttons because their handlers read nothing but window, or no
    // field at all.
    auto* action = Runtime::New<TaskCardAction>();
    action->window = this;
    Listen<&TaskCardAction::Close>(closeButton, action);
    Listen<&TaskCardAction::CloseBonus>(bonusInfoClose, action);
    Listen<&TaskCardAction::CloseCurrent>(currentInfoClose, action);
    Listen<&TaskCardAction::OpenBonus>(CellButtonAt(kBonusCell), action);
    Listen<&TaskCardAction::OpenCurrent>(CellButtonAt(kCurrentCell), action);
    // The information button inside a cell opens the same panel as the cell's own button, so
    // either may be missing from the prefab.
    Listen<&TaskCardAction::OpenBonus>(InfoButtonOf(CellAt(kBonusCell)), action);
    Listen<&TaskCardAction::OpenCurrent>(InfoButtonOf(CellAt(kCurrentCell)), action);
    if (CardPartLive(actionButtonObject))
        Listen<&TaskCardAction::ClaimCurrent>(actionButtonObject->GetComponent<NuvraEngine::UI::Button>(), action);
    if (CardPartLive(iconImage))
    {
        // The icon may come without a button, so one is added when needed; an existing one is
        // reused, which avoids a second button on the same object.
        NuvraEngine::UI::Button* press = iconImage->get_gameObject()->GetComponent<NuvraEngine::UI::Button>();
        if (!CardPartLive(press))
            press = iconImage->get_gameObject()->AddComponent<NuvraEngine::UI::Button>();
        auto* tip = Runtime::New<TaskCardAction>();
        tip->window = this;
        Listen<&TaskCardAction::ShowCurrentTip>(press, tip);
    }
    ShowCardPart(bonusInfo, false);
    ShowCardPart(currentInfo, false);
    // Starting look until RefreshProgress sets the marks from the manager: each step shows its
    // current mark and hides its done mark. The loop stops at the end of the shorter array.
    for (int32_t k = 0; progressDone != nullptr && progressCurrent != nullptr && k < progressDone->GetLength() &&
                        k < progressCurrent->GetLength();
         ++k)
    {
        ShowCardPart(progressDone->At(k), false);
        ShowCardPart(progressCurrent->At(k), true);
    }
    for (int32_t i = 0; cards != nullptr && i < cards->GetLength(); ++i)
        if (ItemCellView* cell = cards->At(i).rewardCell; cell != nullptr && LiveText(cell->name))
            cell->name->set_color(NuvraEngine::Color32{64, 32, 10, 255}.ToColor());
}

// The hint goes away while a panel is open, in line with InfoOpen, which keeps a later
// RefreshAction from bringing it back.
void TimedGiftWindow::OpenBonusInfo()
{
    ShowCardPart(bonusInfo, true);
    ShowCardPart(hintObject, false);
}

void TimedGiftWindow::OpenCurrentInfo()
{
    ShowCardPart(currentInfo, true);
    ShowCardPart(hintObject, false);
}

void TimedGiftWindow::CloseCurrentInfo()
{
    ShowCardPart(currentInfo, false);
    // The state is read again at closing, because it may have changed while the panel was open;
    // the hint returns only if there is something to claim.
    ShowCardPart(hintObject, TimedTaskMgr::get_Instance()->GetState() == kActionAvailable);
}

void TimedGiftWindow::CloseBonusInfo()
{
    // Closing the bonus panel also closes the current task's panel, and that call decides about
    // the hint, so no second test is needed here.
    CloseCurrentInfo();
    ShowCardPart(bonusInfo, false);
}

void TimedGiftWindow::RefreshCounter()
{
    const RewardSlot* slot = TimedGiftMgr::get_Instance()->GetCounterSlot();
    // Without a slot or a label there is nothing to write, and the text of the last refresh stays.
    if (slot == nullptr || !LiveText(counterTime))
        return;
    counterTime->set_text(
        System::String::NewUtf8((TimedGiftMgr::FormatMinutesSeconds(slot->GetElapsed()) + "/" + TimedGiftMgr::FormatMinutesSeconds(slot->required)).c_str()));
}

void TimedGiftWindow::RefreshSlot(int32_t index)
{
    const RewardSlot* slot = TimedGiftMgr::get_Instance()->GetGiftSlot(index);
    // A slot that does not exist yet, or an index past the last label, is skipped. The full
    // refresh relies on this, since it runs through kGiftCount whatever the prefab holds.
    if (slot == nullptr || giftTimes == nullptr || index >= giftTimes->GetLength())
        return;
    NuvraEngine::UI::Text* text = giftTimes->Data()[index];
    if (!LiveText(text))
        return;
    // Every state other than waiting writes an empty text, which removes the last time shown when
    // a gift becomes claimable.
    text->set_text(slot->state == RewardSlot::kWaiting
                       ? System::String::NewUtf8(TimedGiftMgr::FormatMinutesSeconds(slot->GetRemaining()).c_str())
                       : System::String::GetEmpty());
}

void TimedGiftWindow::Update()
{
    // Hands on the time since the last frame, so the manager's timers advance by real frame time
    // and not by a fixed step.
    TimedGiftMgr::get_Instance()->Tick(NuvraEngine::Time::get_deltaTime());
}

// Publishes the fields and engine callbacks by name. The prefab's widgets carry kFieldPublic,
// while working state such as cardTasks, hours and modelShown is registered without it; a new
// field needs a line here too.
void TimedGiftWindow::RegisterClass(Runtime::ClassBuilder<TimedGiftWindow>& builder)
{
    builder.Field("giftTimes", &TimedGiftWindow::giftTimes, Runtime::kFieldPublic);
    builder.Field("counterTime", &TimedGiftWindow::counterTime, Runtime::kFieldPublic);
    builder.Field("currentName", &TimedGiftWindow::currentName, Runtime::kFieldPublic);
    builder.Field("cards", &TimedGiftWindow::cards, Runtime::kFieldPublic);
    builder.Field("backgrounds", &TimedGiftWindow::backgrounds, Runtime::kFieldPublic);
    builder.Field("turnDuration", &TimedGiftWindow::turnDuration);
    builder.Field("cardTasks", &TimedGiftWindow::cardTasks);
    builder.Field("cells", &TimedGiftWindow::cells, Runtime::kFieldPublic);
    builder.Field("cellButtons", &TimedGiftWindow::cellButtons, Runtime::kFieldPublic);
    builder.Field("progressDone", &TimedGiftWindow::progressDone, Runtime::kFieldPublic);
    builder.Field("progressCurrent", &TimedGiftWindow::progressCurrent, Runtime::kFieldPublic);
    builder.Field("labels", &TimedGiftWindow::labels, Runtime::kFieldPublic);
    builder.Field("labelTextIds", &TimedGiftWindow::labelTextIds);
    builder.Field("currentPanel", &TimedGiftWindow::currentPanel, Runtime::kFieldPublic);
    builder.Field("dateText", &TimedGiftWindow::dateText, Runtime::kFieldPublic);
    builder.Field("captionHead", &TimedGiftWindow::captionHead, Runtime::kFieldPublic);
    builder.Field("captionTail", &TimedGiftWindow::captionTail, Runtime::kFieldPublic);
    builder.Field("progressText", &TimedGiftWindow::progressText, Runtime::kFieldPublic);
    builder.Field("countdownText", &TimedGiftWindow::countdownText, Runtime::kFieldPublic);
    builder.Field("progressReachedMark", &TimedGiftWindow::progressReachedMark, Runtime::kFieldPublic);
    builder.Field("countReachedMark", &TimedGiftWindow::countReachedMark, Runtime::kFieldPublic);
    builder.Field("filledPanel", &TimedGiftWindow::filledPanel, Runtime::kFieldPublic);
    builder.Field("filledNameText", &TimedGiftWindow::filledNameText, Runtime::kFieldPublic);
    builder.Field("plainPanel", &TimedGiftWindow::plainPanel, Runtime::kFieldPublic);
    builder.Field("gradeImage", &TimedGiftWindow::gradeImage, Runtime::kFieldPublic);
    builder.Field("iconImage", &TimedGiftWindow::iconImage, Runtime::kFieldPublic);
    builder.Field("nameText", &TimedGiftWindow::nameText, Runtime::kFieldPublic);
    builder.Field("countText", &TimedGiftWindow::countText, Runtime::kFieldPublic);
    builder.Field("actionButtonObject", &TimedGiftWindow::actionButtonObject, Runtime::kFieldPublic);
    builder.Field("actionLabel", &TimedGiftWindow::actionLabel, Runtime::kFieldPublic);
    builder.Field("hintObject", &TimedGiftWindow::hintObject, Runtime::kFieldPublic);
    builder.Field("closeButton", &TimedGiftWindow::closeButton, Runtime::kFieldPublic);
    builder.Field("bonusInfo", &TimedGiftWindow::bonusInfo, Runtime::kFieldPublic);
    builder.Field("currentInfo", &TimedGiftWindow::currentInfo, Runtime::kFieldPublic);
    builder.Field("bonusInfoClose", &TimedGiftWindow::bonusInfoClose, Runtime::kFieldPublic);
    builder.Field("currentInfoClose", &TimedGiftWindow::currentInfoClose, Runtime::kFieldPublic);
    builder.Field("hours", &TimedGiftWindow::hours);
    builder.Field("minutes", &TimedGiftWindow::minutes);
    builder.Field("seconds", &TimedGiftWindow::seconds);
    builder.Field("modelShown", &TimedGiftWindow::modelShown);
    // Update and OnDestroy are registered as methods, so that they can be found by these names;
    // renaming one means changing its string as well.
    builder.Method<&TimedGiftWindow::Update>("Update");
    builder.Method<&TimedGiftWindow::OnDestroy>("OnDestroy");
}

void RegisterTimedGiftWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered as a value type because the cards array holds the views themselves, not
    // references to them.
    Runtime::RegisterValueType<TaskCardView>(game, "", "TaskCardView");
    Runtime::RegisterClass<TaskCardAction, System::Object>(game, "", "TaskCardAction");
    Runtime::RegisterClass<TimedGiftWindow, WindowBase>(game, "", "TimedGiftWindow");
}
