/*
 * Fades the loading screen out by tweening its overlay to opaque, then hides the window. The fade
 * pointer is the state shared by the methods: FadeOut sets it, and KillFade and OnFadeDone clear
 * it. Showing the window again stops a running fade and makes the overlay clear.
 */
#include "game/windows/requests/LoadingScreenWindow.h"

#include "engine/ui/Graphic.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
void ReadAlpha(System::Object* target, float* values)
{
    values[0] = static_cast<NuvraEngine::UI::Graphic*>(target)->get_color().a;
}

void WriteAlpha(System::Object* target, const float* values)
{
    auto* graphic = static_cast<NuvraEngine::UI::Graphic*>(target);
    // The tween calls this while it runs, and the overlay may be destroyed in the meantime.
    if (!NuvraEngine::Object::op_Implicit(graphic))
        return;
    NuvraEngine::Color color = graphic->get_color();
    color.a = values[0];
    graphic->set_color(color);
}

void SetAlpha(NuvraEngine::UI::Graphic* graphic, float alpha)
{
    if (NuvraEngine::Object::op_Implicit(graphic))
        WriteAlpha(graphic, &alpha);
}
} // namespace

void LoadingScreenWindow::KillFade()
{
    // Kill without completing does not run OnComplete, so a fade stopped here does not hide the
    // window.
    if (fade != nullptr)
        fade->Kill();
    fade = nullptr;
}

void LoadingScreenWindow::FadeOut()
{
    if (!NuvraEngine::Object::op_Implicit(get_CachedGameObject()))
        return;
    KillFade();
    if (!NuvraEngine::Object::op_Implicit(overlay))
    {
        OnFadeDone();
        return;
    }
    const float opaque = 1.0f;
    fade = DG::Tweening::DOTween::To(overlay, &ReadAlpha, &WriteAlpha, &opaque, 1, kFadeSeconds);
    fade->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&LoadingScreenWindow::OnFadeDone>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

void LoadingScreenWindow::OnFadeDone()
{
    // Dropped before hiding, so that a later KillFade does not touch a tween that has ended.
    fade = nullptr;
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    if (ui != nullptr)
        ui->HideWindow(kWindowId, true);
}

void LoadingScreenWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    KillFade();
    SetAlpha(overlay, 0.0f);
}

void LoadingScreenWindow::RegisterClass(Runtime::ClassBuilder<LoadingScreenWindow>& builder)
{
    builder.Field("overlay", &LoadingScreenWindow::overlay);
}
