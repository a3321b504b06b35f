/*
 * Draws window 51: the shown track's title and task, the walk indicator with its dots, and a panel
 * that replaces the tracker in instance scenes. TrackerMgr chooses the slot through ShowSlot and
 * Redraw, while the texts are read from the slot at drawing time. OnVisible joins and leaves the
 * event sources, and Refresh picks the tracker or the scene layout from the facts in s_World, a
 * set of function pointers that may be null. Walking is spread over frames: OnClickWalk sets a
 * flag, Update turns it into the visible indicator, and TrackerDotsRoutine times the dots. Hiding
 * or destroying the window must undo its listening.
 */
#include "game/features/trackers/views/TaskTrackerWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/ui/Group19Mgr.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/trackers/AutoTaskMgr.h"
#include "game/features/trackers/TrackedRecord.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

#include <string>

// SelectTarget passes the window's target array to GetStepTarget, which takes an array of exactly
// kTargetFields values, so the two constants must stay equal.
static_assert(TrackedRecordTargetFields == TrackedRecord::kTargetFields);

namespace
{
// For texts the window cannot do without: a null one raises a null-reference error here, whereas
// PutTrackerText skips a missing part.
NuvraEngine::UI::Text* TextWidget(NuvraEngine::UI::Text* text)
{
    if (text == nullptr)
        Runtime::ThrowNullReference();
    return text;
}

// Passes an array of length 0 instead of null for a window that takes no arguments.
void OpenEmpty(int32_t id)
{
    UIMgr::get_Instance()->OpenWindow(id, System::ArrayOf<int32_t>::New(0));
}

// A fact that nobody has supplied counts as false, so without any facts the window behaves as in
// an ordinary scene.
bool TrackerFact(bool (*fact)())
{
    return fact != nullptr && fact();
}

bool SceneReady()
{
    return SceneMgr::HasInstance() && SceneMgr::get_Instance()->IsSceneReady();
}

// Uses the engine object's own bool conversion instead of comparing the pointer with null. The
// const_cast is there because the conversion takes a non-const pointer.
bool LiveTrackerPart(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

void ShowTrackerPart(NuvraEngine::GameObject* object, bool shown)
{
    if (LiveTrackerPart(object))
        object->SetActive(shown);
}

void PutTrackerText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (LiveTrackerPart(text))
        text->set_text(value);
}
} // namespace

// One run makes one dot update: the first call lets the window begin and yields a wait of
// kDotSeconds, the second shows the dots and ends. ShowDots sets dotsReady again, and Update then
// starts a new routine for the next update, so the animation stops by itself once the indicator is
// hidden.
bool TrackerDotsRoutine::MoveNext()
{
    if (window == nullptr)
        return false;
    if (step == 0)
    {
        step = 1;
        window->BeginDots();
        current = Runtime::New<NuvraEngine::WaitForSeconds>(TaskTrackerWindow::kDotSeconds);
        return true;
    }
    if (step == 1)
    {
        step = 2;
        window->ShowDots();
    }
    current = nullptr;
    return false;
}

void TrackerDotsRoutine::RegisterClass(Runtime::ClassBuilder<TrackerDotsRoutine>& builder)
{
    builder.Implements<System::Collections::IEnumerator>();
    builder.Field("window", &TrackerDotsRoutine::window);
    builder.Field("current", &TrackerDotsRoutine::current);
    builder.Field("step", &TrackerDotsRoutine::step);
}

System::String* TaskTrackerWindow::GetWindowName()
{
    return System::String::NewUtf8(kWindowName);
}

void TaskTrackerWindow::OnInit()
{
    shownSlot = 1;
    if (flashGraphic == nullptr)
        Runtime::ThrowNullReference();
    // Taken before any flash can fade the graphic, because SetFlash puts this colour back whenever
    // it stops a tween.
    flashColor = flashGraphic->get_color();
    TextWidget(headerText)->set_text(TextUtil::GetText(kHeaderText));
    // Comes last, so the manager does not get the window when one of the widgets above was missing
    // and threw.
    TrackerMgr::SetWindow(this);
}

void TaskTrackerWindow::OnDestroy()
{
    Listen(false);
    SetCounterPanel(false);
    // Clears the hook only while it still points here; if another window has installed itself
    // since, that one stays connected.
    if (TrackerMgr::GetWindow51() == this)
        TrackerMgr::SetWindow(nullptr);
}

void TaskTrackerWindow::Listen(bool on)
{
    // The switch's events: joined once however often shown, left when hidden or destroyed.
    if (on)
        AutoTaskMgr::get_Instance()->Changes().AddListener(this);
    else if (AutoTaskMgr::HasInstance())
        AutoTaskMgr::get_Instance()->Changes().RemoveListener(this);
    // The listening flag keeps the hub listeners from being added twice when the window is shown
    // twice in a row. When leaving, a hub that no longer exists is not asked for.
    if (on == listening || (!on && !GameEventHub::HasInstance()))
        return;
    GameEventHub* hub = GameEventHub::get_Instance();
    if (on)
    {
        hub->AddListener<TimedConfirmRequest*>(this);
        hub->AddListener<GameEventCode>(this);
    }
    else
    {
        hub->RemoveListener<TimedConfirmRequest*>(this);
        hub->RemoveListener<GameEventCode>(this);
    }
    listening = on;
}

void TaskTrackerWindow::OnVisible(bool visible)
{
    // Runs for showing as well as hiding, so the graphic starts from its saved colour either way.
    SetFlash(false);
    Listen(visible);
    if (!visible)
    {
        SetCounterPanel(false);
        // Setting the counter to 0 and updating takes the panel out of its counting look: the
        // number is hidden, the button can be pressed and the colours are white again.
        counter = 0;
        UpdateCounter();
        return;
    }
    TrackerMgr* trackers = TrackerMgr::get_Instance();
    // Neither the shown track nor track 1 holds a task: the slots are built again first.
    if ((CurrentSlot() == nullptr || CurrentSlot()->IsEmpty()) && trackers->GetSlot1()->IsEmpty())
        trackers->Refresh();
    // Drawn even after a Refresh, since that redraws the window only if some counter led to a
    // slot.
    ShowTaskText();
}

// Tracks 1 to 3 share the last colour, which is also the result for any number outside 1 to 5.
NuvraEngine::Color TaskTrackerWindow::GetTrackColor(int32_t slotNo)
{
    if (slotNo == 4)
        return ColorTable::FromBytes(241, 118, 44, 255);
    if (slotNo == 5)
        return ColorTable::FromBytes(255, 142, 150, 255);
    return ColorTable::FromBytes(247, 242, 83, 255);
}

void TaskTrackerWindow::ShowSlot(int32_t slotNo)
{
    if (slotNo < 1 || slotNo > TrackerMgr::kSlotCount)
        return;
    // shownSlot is set first because ShowTaskText reads the slot through it. SetTitle empties the
    // name and description, so the task text has to be drawn after it. For slot 4 the title comes
    // from index 3, text 20784.
    shownSlot = slotNo;
    SetTitle(TextUtil::GetText(kTrackTitleTexts[slotNo - 1]), GetTrackColor(slotNo));
    ShowTaskText();
}

TrackerSlot* TaskTrackerWindow::CurrentSlot() const
{
    return TrackerMgr::get_Instance()->GetSlot(shownSlot);
}

// An empty slot counts as met, so no hint or level dialog appears without a task. The limit is
// inclusive: a minimum of 20 is met at level 20.
bool TaskTrackerWindow::IsLevelMet()
{
    TrackerSlot* slot = CurrentSlot();
    if (slot == nullptr || slot->IsEmpty())
        return true;
    return PlayerDataMgr::get_Instance()->GetLevel() >= slot->TrackedRecord->minimumLevel;
}

void TaskTrackerWindow::ShowTaskText()
{
    TrackerSlot* slot = CurrentSlot();
    const bool held = slot != nullptr && !slot->IsEmpty();
    // The step text can be null even in a held slot; the empty string then stands in, so the level
    // hint still has something to be joined to.
    System::String* description = held && slot->StepText != nullptr ? slot->StepText : System::String::GetEmpty();
    if (held && !IsLevelMet())
    {
        // The level is boxed because the formatter takes objects as arguments. The hint follows
        // the step text in the same widget, so it needs no part of its own.
        levelHint = System::StringFormatter::Format(
            TextUtil::GetText(kLevelHintText), {Runtime::Box<int32_t>(slot->TrackedRecord->minimumLevel)});
        description = System::String::Concat(description, levelHint);
    }
    TextWidget(taskNameText)->set_text(held ? TextUtil::GetText(slot->TrackedRecord->titleTextId) : System::String::GetEmpty());
    TextWidget(taskDescText)->set_text(description);
}

void TaskTrackerWindow::SelectTarget()
{
    TrackerSlot* slot = CurrentSlot();
    if (slot == nullptr || slot->IsEmpty())
    {
        // Zeroing all fields makes the destination 0, which OnClickWalk treats as nowhere to go,
        // so a target from an earlier task is not used for an empty slot.
        for (uint32_t& value : target)
            value = 0;
        return;
    }
    slot->TrackedRecord->GetStepTarget(slot->StepIndex, target);
}

// Leaves the task texts empty on purpose of order: whoever changes the title draws the new task
// afterwards, as ShowSlot does.
void TaskTrackerWindow::SetTitle(System::String* text, NuvraEngine::Color colour)
{
    NuvraEngine::UI::Text* title = TextWidget(titleText);
    title->set_color(colour);
    title->set_text(System::StringFormatter::Format(kTitleFormat, {text}));
    TextWidget(taskNameText)->set_text(System::String::GetEmpty());
    TextWidget(taskDescText)->set_text(System::String::GetEmpty());
}

// The flash follows the automatic-task switch: it runs after a change to on and stops after a
// change to off.
void TaskTrackerWindow::OnGameEvent(AutoTaskChange change) { SetFlash(change.on); }

void TaskTrackerWindow::SetFlash(bool on)
{
    // A running tween is stopped first in both cases, so a second SetFlash(true) restarts the
    // flash instead of stacking two tweens on one graphic. Killing it can leave the alpha anywhere
    // between 0 and 1, hence the saved colour.
    if (flashTween != nullptr)
    {
        flashTween->Kill();
        flashTween = nullptr;
        if (flashGraphic != nullptr)
            flashGraphic->set_color(flashColor);
    }
    if (!on)
        return;
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    sequence->Append(TweenShortcuts::DOFade(flashGraphic, 0.0f, kFlashFadeSeconds));
    sequence->Append(TweenShortcuts::DOFade(flashGraphic, 1.0f, kFlashFadeSeconds));
    // One round lasts 0.5 + 0.5 = 1 second, and -1 repeats it without end. The sequence is
    // therefore kept in flashTween, the handle needed to kill it.
    sequence->SetLoops(-1);
    flashTween = sequence;
}

void TaskTrackerWindow::OnClickWindow42()
{
    OpenEmpty(kWindow42);
}

void TaskTrackerWindow::OnClickWindow134()
{
    OpenEmpty(kWindow134);
}

// The same button serves both layouts: map help in an instance scene, window 44 elsewhere.
void TaskTrackerWindow::OnClickSceneButton()
{
    if (TrackerFact(s_World.instanceScene))
        ActivityMgr::OpenMapHelp();
    else
        OpenEmpty(kWindow44);
}

// Does nothing outside an instance scene, and the same holds for OnClickCounter below.
void TaskTrackerWindow::OnClickSceneAction()
{
    if (TrackerFact(s_World.instanceScene))
        ActivityMgr::OpenMapRewards();
}

void TaskTrackerWindow::OnClickCounter()
{
    if (TrackerFact(s_World.instanceScene))
        ActivityMgr::BeginTerritoryExtra();
}

void TaskTrackerWindow::OnClickTask()
{
    TrackerSlot* slot = CurrentSlot();
    if (slot == nullptr || slot->IsEmpty())
        return;
    // Window 43 gets one argument, the value stored in the held record's row.
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->Data()[0] = slot->TrackedRecord->window43Arg;
    UIMgr::get_Instance()->OpenWindow(kWindow43, args);
}

void TaskTrackerWindow::OnClickWalk()
{
    // Below the task's level the click ends in a dialog: no target is chosen and the walking flag
    // stays as it was. The go button is bound to OnLevelDialogGo, while the keep button has no
    // callback.
    if (!IsLevelMet())
    {
        auto* go = static_cast<DialogCallback*>(
            System::Delegate::Of<&TaskTrackerWindow::OnLevelDialogGo>(Runtime::ClassOf<DialogCallback>(), this));
        PromptMgr::get_Instance()->ShowThreeButtonDialog(
            TextUtil::GetText(kLevelDialogTitle), TextUtil::GetText(kLevelDialogText), nullptr, 0, nullptr, 0,
            TextUtil::GetText(kLevelDialogKeepText), go, 0, TextUtil::GetText(kLevelDialogGoText), kDialogStyle);
        return;
    }
    SelectTarget();
    // Just the low 16 bits of the second value name the destination: 0x00020065 gives 0x0065 =
    // 101, and 0x00020000 gives 0, for which no shortcut is run.
    const uint16_t destination = static_cast<uint16_t>(target[1] & 0xffff);
    if (destination != 0 && GameUtil::CanControlMainActor())
        PlayerDataMgr::RunShortcut(destination);
    // The flag alone shows nothing; Update displays the indicator when CanShowWalking agrees as
    // well.
    walking = true;
    PutTrackerText(walkLabel, TextUtil::GetText(AutoTaskMgr::get_Instance()->GetAuto() ? kWalkAutoText : kWalkText));
}

void TaskTrackerWindow::OnClickAuto()
{
    AutoTaskMgr* autoTask = AutoTaskMgr::get_Instance();
    // The flash is not touched here, because it reacts to the AutoTaskChange event.
    autoTask->SetAuto(!autoTask->GetAuto());
}

// A battle clears the walking flag, so the indicator stays away afterwards until the next walk
// click. A running event script merely hides it: the flag survives, and the indicator can return
// when the script ends.
bool TaskTrackerWindow::CanShowWalking()
{
    if (BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle())
    {
        walking = false;
        return false;
    }
    if (EventScriptMgr::HasInstance() && EventScriptMgr::get_Instance()->IsRunning())
        return false;
    return TrackerFact(s_World.figureWalking);
}

void TaskTrackerWindow::Update()
{
    // While the scene is not ready, the indicator keeps its last state and no dots are started.
    if (!SceneReady())
        return;
    const bool canShow = CanShowWalking();
    ShowTrackerPart(walkIndicator, canShow && walking);
    if (LiveTrackerPart(walkIndicator) && walkIndicator->get_activeSelf() && dotsReady)
    {
        // Cleared before the routine starts, since the routine's end sets it again through
        // ShowDots. This keeps Update from starting a new routine in every frame.
        dotsReady = false;
        CoroutineMgr::StartRoutine(Runtime::New<TrackerDotsRoutine>(this));
    }
}

void TaskTrackerWindow::ShowDots()
{
    std::string dots;
    for (int32_t i = 0; i < dotCount; ++i)
        dots += kDotText;
    PutTrackerText(dotsText, System::String::NewUtf8(dots.c_str()));
    dotsReady = true;
    // The text is built before the count moves on. If kMaxDots were 3, a count starting at 1 would
    // show 1, 2, 3 and then 1 dot again; after the first round there is no empty stage.
    dotCount = dotCount < kMaxDots ? static_cast<uint8_t>(dotCount + 1) : 1;
}

void TaskTrackerWindow::OnStateNotice(int32_t value)
{
    // Codes 3 and 4 leave a walk running; other codes end it, provided that the scene is ready.
    // Without a walk there is nothing to hide.
    if (value == 3 || value == 4 || !walking || !SceneReady())
        return;
    walking = false;
    ShowTrackerPart(walkIndicator, false);
    // Lets the next walk start its dots, even if the indicator was hidden before the current
    // routine finished.
    dotsReady = true;
}

void TaskTrackerWindow::OnRefreshNotice(int32_t value)
{
    if (value == kRefreshCode)
        Refresh();
}

void TaskTrackerWindow::OnGameEvent(GameEventCode code)
{
    const int32_t value = static_cast<int32_t>(code);
    // Both handlers get the code and do their own filtering, so one event may end a walk and also
    // rebuild the layout.
    OnStateNotice(value);
    OnRefreshNotice(value);
}

// The request itself is not looked at; its arrival is enough to stop the walk.
void TaskTrackerWindow::OnGameEvent(TimedConfirmRequest*)
{
    StopWalking();
}

// Switches between two layouts and sets the parts of both, because a part left over from the
// previous scene would otherwise stay visible. In an instance scene extraA and extraB are hidden,
// and the facts decide on extraC and the counter panel.
void TaskTrackerWindow::Refresh()
{
    const bool instance = TrackerFact(s_World.instanceScene);
    ShowTrackerPart(trackerRoot, !instance);
    ShowTrackerPart(scenePanelRoot, instance);
    if (instance)
    {
        ShowTrackerPart(extraA, false);
        ShowTrackerPart(extraB, false);
        SetSceneButton(true);
        ShowTrackerPart(extraC, TrackerFact(s_World.showsSceneExtra));
        SetCounterPanel(TrackerFact(s_World.hasSceneCounter));
        RefreshSceneInfo();
        return;
    }
    // RefreshSceneInfo writes no text in an ordinary scene, so the text of the last instance scene
    // has to be emptied here.
    PutTrackerText(sceneInfoText, System::String::GetEmpty());
    // extraA and extraB exclude each other, and the scene button goes with extraB. If the manager
    // does not exist, the state counts as not set and the button shows.
    const bool flagged = Group19Mgr::HasInstance() && Group19Mgr::get_Instance()->IsStateSet();
    ShowTrackerPart(extraA, flagged);
    ShowTrackerPart(extraB, !flagged);
    SetSceneButton(!flagged);
    ShowTrackerPart(extraC, false);
    SetCounterPanel(false);
    RefreshSceneInfo();
}

void TaskTrackerWindow::RefreshSceneInfo()
{
    if (!LiveTrackerPart(sceneInfo))
        return;
    // Activated first because an earlier call with an empty text may have switched the object off.
    sceneInfo->get_gameObject()->SetActive(true);
    if (!TrackerFact(s_World.instanceScene))
    {
        sceneInfo->set_enabled(true);
        return;
    }
    // In an instance scene the component is disabled and the text comes from s_World. A null or
    // empty text hides the whole object instead of leaving a blank part.
    sceneInfo->set_enabled(false);
    System::String* text = s_World.sceneInfoText != nullptr ? s_World.sceneInfoText() : nullptr;
    if (System::String::IsNullOrEmpty(text))
        sceneInfo->get_gameObject()->SetActive(false);
    else
        PutTrackerText(sceneInfoText, text);
}

void TaskTrackerWindow::SetCounterPanel(bool show)
{
    if (LiveTrackerPart(counterButton))
        counterButton->get_gameObject()->SetActive(show);
    // Name, icon and count are fetched anew whenever the panel is shown, even if it was visible
    // already. This happens before the listener check, which returns early on a repeated call.
    if (show)
    {
        if (s_World.counterName != nullptr)
            PutTrackerText(counterNameText, s_World.counterName());
        if (s_World.counterIcon != nullptr && LiveTrackerPart(counterIcon))
            counterIcon->set_sprite(s_World.counterIcon());
        OnCounterNotice();
    }
    // hearingFades records whether the window has joined Window65Event, so repeated calls from
    // Refresh, hiding and destruction add or remove the listener once.
    if (show == hearingFades || (!show && !GameEventHub::HasInstance()))
        return;
    if (show)
        GameEventHub::get_Instance()->AddListener<Window65Event>(this);
    else
        GameEventHub::get_Instance()->RemoveListener<Window65Event>(this);
    hearingFades = show;
}

void TaskTrackerWindow::OnCounterNotice()
{
    counter = s_World.sceneCounter != nullptr ? s_World.sceneCounter() : 0;
    UpdateCounter();
}

// The event serves as a signal; the new count is read from s_World and not from the event.
void TaskTrackerWindow::OnGameEvent(Window65Event)
{
    OnCounterNotice();
}

void TaskTrackerWindow::UpdateCounter()
{
    const bool counting = counter != 0;
    // Whether the panel is in its counting look is read from the text widget itself, so the blocks
    // below run on a change of state. Going from 0 to 12 greys the panel and blocks the button, 12
    // to 11 changes just the number, and 1 to 0 restores everything.
    const bool shown = LiveTrackerPart(counterText) && counterText->get_gameObject()->get_activeSelf() &&
                       counterText->get_enabled();
    if (counting && !shown)
    {
        if (LiveTrackerPart(counterButton))
            counterButton->set_interactable(false);
        if (LiveTrackerPart(counterText))
            counterText->get_gameObject()->SetActive(true);
        const NuvraEngine::Color grey = ColorTable::FromBytes(kCountingGrey, kCountingGrey, kCountingGrey, 255);
        if (LiveTrackerPart(counterNameText))
            counterNameText->set_color(grey);
        if (LiveTrackerPart(counterIcon))
            counterIcon->set_color(grey);
    }
    else if (!counting && shown)
    {
        if (LiveTrackerPart(counterButton))
            counterButton->set_interactable(true);
        // No test is needed here, as shown is true only for a live counterText.
        counterText->get_gameObject()->SetActive(false);
        counterText->set_text(System::String::GetEmpty());
        const NuvraEngine::Color white = ColorTable::FromBytes(255, 255, 255, 255);
        if (LiveTrackerPart(counterNameText))
            counterNameText->set_color(white);
        if (LiveTrackerPart(counterIcon))
            counterIcon->set_color(white);
    }
    // Stands outside the branches because the number has to be rewritten at every update, not just
    // when counting begins.
    if (counting)
        PutTrackerText(counterText, System::String::NewUtf8(std::to_string(counter).c_str()));
}

void TaskTrackerWindow::SetSceneButton(bool show)
{
    ShowTrackerPart(sceneButtonRoot, show);
    // A hidden button keeps its old text and picture; they are set again when it is next shown.
    if (!show)
        return;
    const bool instance = TrackerFact(s_World.instanceScene);
    // An instance scene uses a picture and the mark without a caption, an ordinary scene a
    // captioned picture without the mark. The empty caption must be written, or the one from the
    // last scene would remain.
    PutTrackerText(sceneButtonText, instance ? System::String::GetEmpty() : TextUtil::GetText(kSceneButtonText));
    if (LiveTrackerPart(sceneButtonImage))
        sceneButtonImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(instance ? kScenePicture : kWorldPicture)));
    ShowTrackerPart(sceneButtonMark, instance);
}

// Fields and click methods are registered under the quoted names, which a renamed member does not
// change by itself.
void TaskTrackerWindow::RegisterClass(Runtime::ClassBuilder<TaskTrackerWindow>& builder)
{
    builder.Field("titleText", &TaskTrackerWindow::titleText, Runtime::kFieldPublic);
    builder.Field("taskNameText", &TaskTrackerWindow::taskNameText, Runtime::kFieldPublic);
    builder.Field("taskDescText", &TaskTrackerWindow::taskDescText, Runtime::kFieldPublic);
    builder.Field("flashGraphic", &TaskTrackerWindow::flashGraphic, Runtime::kFieldPublic);
    builder.Field("flashTween", &TaskTrackerWindow::flashTween);
    builder.Field("flashColor", &TaskTrackerWindow::flashColor);
    builder.Field("headerText", &TaskTrackerWindow::headerText, Runtime::kFieldPublic);
    builder.Method<&TaskTrackerWindow::OnDestroy>("OnDestroy");
    builder.Method<&TaskTrackerWindow::OnClickWindow42>("OnClickWindow42");
    builder.Method<&TaskTrackerWindow::OnClickWindow134>("OnClickWindow134");
    builder.Field("trackerRoot", &TaskTrackerWindow::trackerRoot, Runtime::kFieldPublic);
    builder.Field("scenePanelRoot", &TaskTrackerWindow::scenePanelRoot, Runtime::kFieldPublic);
    builder.Field("walkIndicator", &TaskTrackerWindow::walkIndicator, Runtime::kFieldPublic);
    builder.Field("walkLabel", &TaskTrackerWindow::walkLabel, Runtime::kFieldPublic);
    builder.Field("dotsText", &TaskTrackerWindow::dotsText, Runtime::kFieldPublic);
    builder.Field("sceneButtonRoot", &TaskTrackerWindow::sceneButtonRoot, Runtime::kFieldPublic);
    builder.Field("sceneButtonText", &TaskTrackerWindow::sceneButtonText, Runtime::kFieldPublic);
    builder.Field("extraA", &TaskTrackerWindow::extraA, Runtime::kFieldPublic);
    builder.Field("extraB", &TaskTrackerWindow::extraB, Runtime::kFieldPublic);
    builder.Field("extraC", &TaskTrackerWindow::extraC, Runtime::kFieldPublic);
    builder.Field("sceneInfoText", &TaskTrackerWindow::sceneInfoText, Runtime::kFieldPublic);
    builder.Field("counterButton", &TaskTrackerWindow::counterButton, Runtime::kFieldPublic);
    builder.Field("counterText", &TaskTrackerWindow::counterText, Runtime::kFieldPublic);
    builder.Field("counterNameText", &TaskTrackerWindow::counterNameText, Runtime::kFieldPublic);
    builder.Field("counterIcon", &TaskTrackerWindow::counterIcon, Runtime::kFieldPublic);
    builder.Field("sceneInfo", &TaskTrackerWindow::sceneInfo, Runtime::kFieldPublic);
    builder.Field("sceneButtonImage", &TaskTrackerWindow::sceneButtonImage, Runtime::kFieldPublic);
    builder.Field("sceneButtonMark", &TaskTrackerWindow::sceneButtonMark, Runtime::kFieldPublic);
    builder.Field("levelHint", &TaskTrackerWindow::levelHint);
    builder.Field("walking", &TaskTrackerWindow::walking);
    builder.Field("dotsReady", &TaskTrackerWindow::dotsReady);
    builder.Field("dotCount", &TaskTrackerWindow::dotCount);
    builder.Field("counter", &TaskTrackerWindow::counter);
    builder.Method<&TaskTrackerWindow::Update>("Update");
    builder.Method<&TaskTrackerWindow::OnClickWalk>("OnClickWalk");
    builder.Method<&TaskTrackerWindow::OnClickAuto>("OnClickAuto");
    builder.Method<&TaskTrackerWindow::OnClickTask>("OnClickTask");
    builder.Method<&TaskTrackerWindow::OnClickSceneButton>("OnClickSceneButton");
    builder.Method<&TaskTrackerWindow::OnClickSceneAction>("OnClickSceneAction");
    builder.Method<&TaskTrackerWindow::OnClickCounter>("OnClickCounter");
}

void RegisterTaskTrackerWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The window listens to and switches AutoTaskMgr, so the automatic-task classes are registered
    // ahead of its own.
    RegisterAutoTaskClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TrackerDotsRoutine, System::Object>(game, "", "TrackerDotsRoutine");
    Runtime::RegisterClass<TaskTrackerWindow, WindowBase>(game, "", "TaskTrackerWindow");
}
