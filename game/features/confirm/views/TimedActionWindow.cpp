/*
 * Runs one timed action at a time: a bar fills over the request's seconds, and the request ends
 * through one of two callbacks. Begin starts a tween that moves the bar through ReadActionBar and
 * WriteActionBar; reaching the end leads to Complete and InvokeSecond, while a scene or game
 * event, a new showing or destruction goes through EndInterrupted to InvokeFirst. The running flag
 * gates both endings, and record is cleared before a callback runs, so a request is not ended
 * twice.
 */
#include "game/features/confirm/views/TimedActionWindow.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UIMgr.h"
#include "game/features/confirm/ConfirmWindowRelay.h"
#include "game/features/events/GameEventHub.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

namespace
{
void ReadActionBar(System::Object* target, float* values)
{
    values[0] = static_cast<TimedActionWindow*>(target)->GetBarValue();
}

void WriteActionBar(System::Object* target, const float* values)
{
    static_cast<TimedActionWindow*>(target)->SetBarValue(values[0]);
}
} // namespace

System::String* TimedActionWindow::GetWindowName()
{
    return System::String::NewUtf8("UI054TimedAction");
}

SceneEventCallback* TimedActionWindow::SceneListener()
{
    // A delegate of its own each time: the hub knows the window by target and method.
    return static_cast<SceneEventCallback*>(
        System::Delegate::Of<&TimedActionWindow::OnEventA>(Runtime::ClassOf<SceneEventCallback>(), this));
}

void TimedActionWindow::Listen(bool on)
{
    // With no hub alive there is nothing to stop listening to, so none is asked for.
    if (!on && !GameEventHub::HasInstance())
        return;
    GameEventHub* hub = GameEventHub::get_Instance();
    if (on)
    {
        hub->AddListener<TimedConfirmRequest*>(this);
        hub->AddSceneListener(SceneListener());
        hub->AddListener<GameEventCode>(this);
    }
    else
    {
        hub->RemoveListener<TimedConfirmRequest*>(this);
        hub->RemoveSceneListener(SceneListener());
        hub->RemoveListener<GameEventCode>(this);
    }
}

void TimedActionWindow::OnVisible(bool visible)
{
    if (visible)
    {
        // Shown again while the bar of an action it was hidden from still fills: that action
        // ends as interrupted, so its bar cannot end the next one.
        EndInterrupted(false);
        running = false;
        record = nullptr;
    }
    Listen(visible);
}

void TimedActionWindow::Begin(TimedConfirmRequest* request)
{
    // A request arriving during a running action is ignored, and neither of its callbacks is
    // called here.
    if (running || request == nullptr)
        return;
    running = true;
    record = request;
    // The tween takes its start from the bar, so the reset keeps a new action from starting where
    // the last one stopped.
    SetBarValue(0.0f);
    if (NuvraEngine::Object::op_Implicit(label))
        label->set_text(request->GetMessage() != nullptr ? request->GetMessage() : System::String::GetEmpty());
    const float full = 1.0f;
    // A negative time counts as 0. With the linear ease a 5 second request has the bar at 0.4
    // after 2 seconds.
    DG::Tweening::Tweener* fill = DG::Tweening::DOTween::To(this, &ReadActionBar, &WriteActionBar, &full, 1,
                                                            std::max(request->GetSeconds(), 0.0f));
    fill->SetEase(DG::Tweening::Ease::Linear);
    fill->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&TimedActionWindow::Complete>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    tween = fill;
}

float TimedActionWindow::GetBarValue() const
{
    // Without a bar the tween still runs and reads 0, so the action keeps its time and still
    // completes.
    return NuvraEngine::Object::op_Implicit(bar) ? bar->get_value() : 0.0f;
}

void TimedActionWindow::SetBarValue(float value)
{
    if (NuvraEngine::Object::op_Implicit(bar))
        bar->set_value(value);
}

void TimedActionWindow::KillTween()
{
    // The member is cleared before the kill, so nothing called from it finds the old tween.
    // Kill(false) stops the bar where it is instead of jumping to the end.
    DG::Tweening::Tween* filling = tween;
    tween = nullptr;
    if (filling != nullptr && filling->IsActive())
        filling->Kill(false);
}

void TimedActionWindow::Interrupt()
{
    EndInterrupted(true);
}

void TimedActionWindow::EndInterrupted(bool hide)
{
    if (!running)
        return;
    KillTween();
    // Off before the window is hidden, so a Complete or a second interruption reached from the
    // hide returns at once.
    running = false;
    if (hide && get_isActiveAndEnabled() && UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
    // Taken out of the member first, so the callback can already begin the next request without it
    // being cleared afterwards.
    TimedConfirmRequest* ended = record;
    record = nullptr;
    if (ended != nullptr)
        ended->InvokeFirst();
}

void TimedActionWindow::Complete()
{
    if (!running)
        return;
    KillTween();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
    running = false;
    TimedConfirmRequest* ended = record;
    record = nullptr;
    // Comes last, when the window has been told to hide and the fields are free for another
    // action.
    if (ended != nullptr)
        ended->InvokeSecond();
}

void TimedActionWindow::Stop()
{
    // The bar stopped before it is full: the cancel path.
    Interrupt();
}

void TimedActionWindow::OnEventA(int32_t kind)
{
    if (running && kind >= 1 && kind <= 3)
        Stop();
}

void TimedActionWindow::OnEventB(int32_t kind)
{
    // Kinds 5, 6 and 8 stop the bar; 7 does not.
    if (running && (kind == 5 || kind == 6 || kind == 8))
        Stop();
}

void TimedActionWindow::OnDestroy()
{
    // Stopping first gives a running request its InvokeFirst instead of leaving it without an
    // ending.
    Stop();
    Listen(false);
}

void TimedActionWindow::RegisterClass(Runtime::ClassBuilder<TimedActionWindow>& builder)
{
    builder.Field("running", &TimedActionWindow::running);
    builder.Field("tween", &TimedActionWindow::tween);
    builder.Field("bar", &TimedActionWindow::bar, Runtime::kFieldPublic);
    builder.Field("label", &TimedActionWindow::label, Runtime::kFieldPublic);
    builder.Field("record", &TimedActionWindow::record);
    builder.Method<&TimedActionWindow::Complete>("Complete");
    builder.Method<&TimedActionWindow::OnEventA>("OnEventA");
    builder.Method<&TimedActionWindow::OnDestroy>("OnDestroy");
}

void RegisterTimedActionWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterConfirmRelayClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TimedActionWindow, WindowBase>(game, "", "TimedActionWindow");
}
