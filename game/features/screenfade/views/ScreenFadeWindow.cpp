/*
 * Drives a full-screen colour fade with a tween over a single number, the progress from 0 to 1.
 * Fade stores the two colours and the hide flag, then starts the tween, which reads and writes the
 * progress through ReadScreenFade and WriteScreenFade; SetProgress turns each value into the
 * overlay's colour. OnFadeDone is the common end of timed and immediate fades, while StopFade ends
 * a fade without reaching it.
 */
#include "game/features/screenfade/views/ScreenFadeWindow.h"

#include "engine/ui/Graphic.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
NuvraEngine::Color ScreenFadeColour(const uint8_t (&rgba)[4])
{
    // Maps bytes to the 0 to 1 range of a colour: 255 gives 1.0 and 51 gives 0.2.
    return NuvraEngine::Color{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

void ReadScreenFade(System::Object* target, float* values)
{
    values[0] = static_cast<ScreenFadeWindow*>(target)->GetProgress();
}

void WriteScreenFade(System::Object* target, const float* values)
{
    static_cast<ScreenFadeWindow*>(target)->SetProgress(values[0]);
}
} // namespace

System::String* ScreenFadeWindow::GetWindowName()
{
    return System::String::NewUtf8("UI065ScreenFade");
}

void ScreenFadeWindow::Listen(bool on)
{
    // Without a hub there is nothing to unsubscribe from, so get_Instance is not called just for
    // the removal.
    if (!on && !GameEventHub::HasInstance())
        return;
    GameEventHub* hub = GameEventHub::get_Instance();
    if (on)
    {
        hub->AddListener<Window65Event>(this);
        hub->AddListener<GameEventCode>(this);
    }
    else
    {
        hub->RemoveListener<Window65Event>(this);
        hub->RemoveListener<GameEventCode>(this);
    }
}

void ScreenFadeWindow::OnVisible(bool visible)
{
    Listen(visible);
    if (!visible)
    {
        StopFade();
        return;
    }
    if (NuvraEngine::Object::op_Implicit(overlay))
        overlay->set_enabled(false);
}

void ScreenFadeWindow::Fade(const Window65Event& request)
{
    // The old tween has to go first: it writes through the same progress and colours, so it would
    // otherwise pull the new fade along with it.
    StopFade();
    from = ScreenFadeColour(request.from);
    to = ScreenFadeColour(request.to);
    hideWhenDone = request.flag != 0;
    // Sets the start colour before the overlay is enabled, so the end colour of an earlier fade
    // does not come back with it.
    SetProgress(0.0f);
    if (NuvraEngine::Object::op_Implicit(overlay))
        overlay->set_enabled(true);
    // No tween is made for a zero or negative duration; the end colour and the completion step are
    // applied directly, so the hide flag still counts.
    if (request.seconds <= 0.0f)
    {
        SetProgress(1.0f);
        OnFadeDone();
        return;
    }
    const float done = 1.0f;
    DG::Tweening::Tweener* tween =
        DG::Tweening::DOTween::To(this, &ReadScreenFade, &WriteScreenFade, &done, 1, request.seconds);
    tween->SetEase(DG::Tweening::Ease::Linear);
    tween->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&ScreenFadeWindow::OnFadeDone>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    fade = tween;
}

void ScreenFadeWindow::SetProgress(float value)
{
    // Stored even without a usable overlay, because the tween's getter reads the progress back
    // from here.
    progress = value;
    if (!NuvraEngine::Object::op_Implicit(overlay))
        return;
    // The end is the end colour exactly.
    overlay->set_color(value >= 1.0f ? to : NuvraEngine::Color::Lerp(from, to, value));
}

void ScreenFadeWindow::OnFadeDone()
{
    fade = nullptr;
    if (hideWhenDone)
        Hide();
}

void ScreenFadeWindow::StopFade()
{
    // The field is cleared before the kill, so the window no longer refers to the tween being
    // ended. Kill(false) does not complete the tween: the colour stays where it is and OnFadeDone
    // is not run, so a stopped fade does not hide the window.
    DG::Tweening::Tween* running = fade;
    fade = nullptr;
    if (running != nullptr && running->IsActive())
        running->Kill(false);
}

void ScreenFadeWindow::OnStateEvent(int32_t kind)
{
    if (kind == kHideStateKind)
        Hide();
}

void ScreenFadeWindow::Hide()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void ScreenFadeWindow::OnDestroy()
{
    StopFade();
    Listen(false);
}

void ScreenFadeWindow::RegisterClass(Runtime::ClassBuilder<ScreenFadeWindow>& builder)
{
    builder.Field("overlay", &ScreenFadeWindow::overlay, Runtime::kFieldPublic);
    builder.Field("fade", &ScreenFadeWindow::fade);
    builder.Field("progress", &ScreenFadeWindow::progress);
    builder.Field("hideWhenDone", &ScreenFadeWindow::hideWhenDone);
    builder.Method<&ScreenFadeWindow::OnFadeDone>("OnFadeDone");
    builder.Method<&ScreenFadeWindow::OnDestroy>("OnDestroy");
}

void RegisterScreenFadeClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a nested call returns at once instead of registering twice.
    s_Registered = true;
    RegisterGameEventHubClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ScreenFadeWindow, WindowBase>(game, "", "ScreenFadeWindow");
}
