/*
 * Runs a foldable tool panel and one preview tween sequence from button clicks. SetWidgets has to
 * come before SetUpWidgets, which hooks the handlers to the buttons and makes the first sequence.
 * A fold click starts a turn of the fold button, and the start and end callbacks of that turn
 * slide the panel and switch its active flag. The `folding` flag spans the whole turn, so one
 * cycle ends before the next begins. The other controls act on whatever sequence the window holds
 * at that moment.
 */
#include "game/features/debug/DebugPanelWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "game/ui/TweenDriver.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"

using NuvraEngine::GameObject;
using NuvraEngine::ObjectRef;
using NuvraEngine::Transform;
using NuvraEngine::UI::Button;

namespace
{
// The handler is a template argument, so each use binds one member function to the given window.
// The static_cast makes no run-time check: the class passed to Of and the type cast to have to
// stay the same.
template <void (DebugPanelWindow::*Handler)()>
NuvraEngine::Events::EngineAction* ClickListener(DebugPanelWindow* window)
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), window));
}

// The same binding for tween callbacks, used by ToggleFoldPanel for the start and the end of its
// turn.
template <void (DebugPanelWindow::*Handler)()>
DG::Tweening::TweenCallback* TweenListener(DebugPanelWindow* window)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), window));
}

// AddListener adds to the listeners already there, so wiring the same handler twice would run it
// twice per click.
template <void (DebugPanelWindow::*Handler)()>
void ListenToClicks(Button* button, DebugPanelWindow* window)
{
    ObjectRef<Button>(button)->get_onClick()->AddListener(ClickListener<Handler>(window));
}
} // namespace

DG::Tweening::Sequence* DebugPanelWindow::NewPreviewSequence()
{
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    // With DOTween's default auto-play a new sequence would start by itself; pausing it leaves the
    // start to the controls.
    sequence->Pause();
    // With auto-kill on, a sequence that reaches its end is killed, and a later Restart would have
    // nothing to replay.
    sequence->SetAutoKill(false);
    // DOTween may reuse a recyclable tween after its kill, so a reference kept past Kill can come
    // to mean another tween. ResetPreview replaces the field right after killing.
    sequence->SetRecyclable(true);
    return sequence;
}

// Stores references and moves no listeners: widgets exchanged after SetUpWidgets stay without
// handlers, while the old buttons keep theirs.
void DebugPanelWindow::SetWidgets(Button* fold, GameObject* panel, Button* complete, Button* restart, Button* reset,
                                  Button* collect, Button* spare, Button* load)
{
    foldButton = fold;
    foldPanel = panel;
    completeButton = complete;
    restartButton = restart;
    resetButton = reset;
    collectButton = collect;
    spareButton = spare;
    loadButton = load;
}

void DebugPanelWindow::SetUpWidgets()
{
    if (widgetsSetUp)
        return;
    widgetsSetUp = true;
    ListenToClicks<&DebugPanelWindow::ToggleFoldPanel>(foldButton, this);
    ListenToClicks<&DebugPanelWindow::OnCompleteClicked>(completeButton, this);
    ListenToClicks<&DebugPanelWindow::OnRestartClicked>(restartButton, this);
    ListenToClicks<&DebugPanelWindow::OnResetClicked>(resetButton, this);
    ListenToClicks<&DebugPanelWindow::OnCollectClicked>(collectButton, this);
    ListenToClicks<&DebugPanelWindow::OnSpareClicked>(spareButton, this);
    ListenToClicks<&DebugPanelWindow::OnLoadClicked>(loadButton, this);
    previewSequence = NewPreviewSequence();
    // Later siblings are drawn over earlier ones, so the button, moved last, stays visible and
    // clickable over the panel. Swapping these two lines would let the panel cover it.
    ObjectRef<GameObject>(foldPanel)->get_transform()->SetAsLastSibling();
    ObjectRef<Button>(foldButton)->get_transform()->SetAsLastSibling();
}

void DebugPanelWindow::ToggleFoldPanel()
{
    if (folding)
        return;
    // Read before the tween starts, because the unfold's start callback activates the panel and a
    // later read would see the other state.
    const bool panelShown = ObjectRef<GameObject>(foldPanel)->get_activeSelf();
    folding = true;
    Transform* turned = ObjectRef<Button>(foldButton)->get_transform();
    // The end value is an absolute angle, not an amount to turn by, so rounding left by earlier
    // turns does not add up.
    const NuvraEngine::Vector3 end{0.0f, 0.0f, panelShown ? 0.0f : 180.0f};
    DG::Tweening::Tweener* turn = TweenShortcuts::DORotate(turned, end, kTurnSeconds, DG::Tweening::RotateMode::Fast);
    if (panelShown)
    {
        // Both callbacks hang on the turn, not on the slide. The slide out takes 2.0 s and the
        // turn 2.5 s, so the panel has been at its folded height for about half a second when it
        // is deactivated.
        turn->OnStart(TweenListener<&DebugPanelWindow::OnFoldStarted>(this));
        turn->OnComplete(TweenListener<&DebugPanelWindow::OnFoldCompleted>(this));
    }
    else
    {
        turn->OnStart(TweenListener<&DebugPanelWindow::OnUnfoldStarted>(this));
        turn->OnComplete(TweenListener<&DebugPanelWindow::OnUnfoldCompleted>(this));
    }
}

void DebugPanelWindow::SlidePanelIn()
{
    Transform* panel = ObjectRef<GameObject>(foldPanel)->get_transform();
    NuvraEngine::Vector3 position = panel->get_position();
    // Just the height is replaced; x and z stay, so the panel drops straight down from the same
    // height whatever the last slide left.
    position.y = kPanelTopHeight;
    panel->set_position(position);
    // Activated after being placed, so it does not appear at its old position first.
    foldPanel->SetActive(true);
    // InOutBack overshoots at both ends: the panel rises a little above 115 before it drops, and
    // dips below 0 before it settles.
    TweenShortcuts::DOMoveY(panel, kPanelShownHeight, kTurnSeconds, false)->SetEase(DG::Tweening::Ease::InOutBack);
}

void DebugPanelWindow::SlidePanelOut()
{
    Transform* panel = ObjectRef<GameObject>(foldPanel)->get_transform();
    TweenShortcuts::DOMoveY(panel, kPanelFoldedHeight, kSlideOutSeconds, false);
}

void DebugPanelWindow::ResetPreview()
{
    // Kill(true) first completes the sequence, so it jumps to its end state rather than stopping
    // midway.
    if (previewSequence != nullptr)
        previewSequence->Kill(true);
    previewSequence = NewPreviewSequence();
}

void DebugPanelWindow::CollectSteps() {}

void DebugPanelWindow::LoadStepScript() {}

void DebugPanelWindow::OnCompleteClicked()
{
    // A killed or nested sequence refuses (the library warns); none is nothing to do.
    if (previewSequence != nullptr)
        previewSequence->Complete();
}

void DebugPanelWindow::OnRestartClicked()
{
    // The argument keeps a start delay, if the sequence has one, in the replay. Restart also
    // plays, so a paused sequence runs from its beginning.
    if (previewSequence != nullptr)
        previewSequence->Restart(true);
}

void DebugPanelWindow::OnResetClicked()
{
    ResetPreview();
}

void DebugPanelWindow::OnCollectClicked()
{
    CollectSteps();
}

void DebugPanelWindow::OnSpareClicked() {}

void DebugPanelWindow::OnLoadClicked()
{
    LoadStepScript();
}

void DebugPanelWindow::OnUnfoldStarted()
{
    SlidePanelIn();
}

void DebugPanelWindow::OnUnfoldCompleted()
{
    folding = false;
}

void DebugPanelWindow::OnFoldStarted()
{
    SlidePanelOut();
}

void DebugPanelWindow::OnFoldCompleted()
{
    // Deactivated before the flag is cleared, so the next accepted click finds the panel inactive
    // and unfolds it.
    ObjectRef<GameObject>(foldPanel)->SetActive(false);
    folding = false;
}

void DebugPanelWindow::RegisterClass(Runtime::ClassBuilder<DebugPanelWindow>& builder)
{
    // The names are plain strings, so renaming a member does not rename its entry here.
    // `widgetsSetUp` is left out of the registered fields.
    builder.Field("folding", &DebugPanelWindow::folding);
    builder.Field("foldButton", &DebugPanelWindow::foldButton);
    builder.Field("foldPanel", &DebugPanelWindow::foldPanel);
    builder.Field("completeButton", &DebugPanelWindow::completeButton);
    builder.Field("restartButton", &DebugPanelWindow::restartButton);
    builder.Field("resetButton", &DebugPanelWindow::resetButton);
    builder.Field("collectButton", &DebugPanelWindow::collectButton);
    builder.Field("spareButton", &DebugPanelWindow::spareButton);
    builder.Field("loadButton", &DebugPanelWindow::loadButton);
    builder.Field("previewSequence", &DebugPanelWindow::previewSequence);
    builder.Method<&DebugPanelWindow::SetUpWidgets>("SetUpWidgets");
    builder.Method<&DebugPanelWindow::ToggleFoldPanel>("ToggleFoldPanel");
    builder.Method<&DebugPanelWindow::SlidePanelIn>("SlidePanelIn");
    builder.Method<&DebugPanelWindow::SlidePanelOut>("SlidePanelOut");
    builder.Method<&DebugPanelWindow::ResetPreview>("ResetPreview");
    builder.Method<&DebugPanelWindow::CollectSteps>("CollectSteps");
    builder.Method<&DebugPanelWindow::LoadStepScript>("LoadStepScript");
    builder.Method<&DebugPanelWindow::OnCompleteClicked>("OnCompleteClicked");
    builder.Method<&DebugPanelWindow::OnRestartClicked>("OnRestartClicked");
    builder.Method<&DebugPanelWindow::OnResetClicked>("OnResetClicked");
    builder.Method<&DebugPanelWindow::OnCollectClicked>("OnCollectClicked");
    builder.Method<&DebugPanelWindow::OnSpareClicked>("OnSpareClicked");
    builder.Method<&DebugPanelWindow::OnLoadClicked>("OnLoadClicked");
    builder.Method<&DebugPanelWindow::OnUnfoldStarted>("OnUnfoldStarted");
    builder.Method<&DebugPanelWindow::OnUnfoldCompleted>("OnUnfoldCompleted");
    builder.Method<&DebugPanelWindow::OnFoldStarted>("OnFoldStarted");
    builder.Method<&DebugPanelWindow::OnFoldCompleted>("OnFoldCompleted");
}

void RegisterDebugPanelWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a call that comes back here while they run returns at once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterTweenDriverClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<DebugPanelWindow, WindowBase>(game, "", "DebugPanelWindow");
}
