/*
 * Flies the requested icon to its target and cleans up afterwards. OnVisible runs SetUp, which
 * applies FlyIconRequest to the icon and starts the effect, and then Fly, which relies on the
 * position and effect SetUp left behind. Fly gives the tween sequence its own FlyIconFlight
 * record, and the sequence's kill leads through that record to OnFlightEnd. The clean-up reads the
 * record because a later show may have replaced the window's fields.
 */
#include "game/features/overlay/views/FlyIconWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Image.h"
#include "game/features/overlay/FlyIconRequest.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

FlyIconWindow::EffectHooks FlyIconWindow::s_Effects;

void FlyIconFlight::OnKill()
{
    if (window != nullptr)
        window->OnFlightEnd(this);
}

void FlyIconFlight::RegisterClass(Runtime::ClassBuilder<FlyIconFlight>& builder)
{
    builder.Field("window", &FlyIconFlight::window);
    builder.Field("effect", &FlyIconFlight::effect);
    builder.Field("onFinished", &FlyIconFlight::onFinished);
}

System::String* FlyIconWindow::GetWindowName()
{
    return System::String::NewUtf8("UI139FlyIcon");
}

void FlyIconWindow::OnVisible(bool visible)
{
    // Hiding does not touch a running sequence; its kill callback still does the clean-up.
    if (!visible)
        return;
    SetUp();
    Fly();
}

void FlyIconWindow::ResetTarget(bool keep)
{
    if (!keep)
        target = defaultTarget;
}

void FlyIconWindow::SetUp()
{
    FlyIconRequest* request = FlyIconRequest::get_Instance();
    if (!NuvraEngine::Object::op_Implicit(icon))
        return;
    icon->set_sprite(request->sprite);
    auto* rect = static_cast<NuvraEngine::RectTransform*>(icon->get_rectTransform());
    rect->set_anchoredPosition(NuvraEngine::Vector2{request->startX, request->startY});
    if (request->keepTarget == 0)
        target = defaultTarget;
    effect = s_Effects.play != nullptr ? s_Effects.play(kEffectKind, kEffectId, true, rect) : nullptr;
}

void FlyIconWindow::Fly()
{
    if (!NuvraEngine::Object::op_Implicit(icon))
        return;
    auto* rect = static_cast<NuvraEngine::RectTransform*>(icon->get_rectTransform());
    const NuvraEngine::Vector2 now = rect->get_anchoredPosition();
    const NuvraEngine::Vector2 offset{target.x - now.x, target.y - now.y};
    auto* record = Runtime::New<FlyIconFlight>();
    record->window = this;
    record->effect = effect;
    // Copied at the show, so refilling the request during the flight does not change which
    // callback this flight runs.
    record->onFinished = FlyIconRequest::get_Instance()->onFinished;
    flight = DG::Tweening::DOTween::Sequence();
    // Appended steps run one after another, so a request with a duration of 0.5 s gives a flight
    // of 1 + 0.3 + 0.5 = 1.8 s.
    flight->Append(TweenShortcuts::DOShakeRotation(rect, kShakeSeconds, NuvraEngine::Vector3{0.0f, 0.0f, kShakeAngle},
                                                   kShakeVibrato, kShakeRandomness));
    flight->AppendInterval(kPauseSeconds);
    flight->Append(
        TweenShortcuts::DOLocalMove(rect, NuvraEngine::Vector3{offset.x, offset.y, 0.0f}, FlyIconRequest::get_Instance()->duration));
    // DOTween also calls OnKill for a sequence killed before it completes, so the effect is
    // stopped and the callback run in that case too.
    flight->OnKill(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&FlyIconFlight::OnKill>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), record)));
}

void FlyIconWindow::OnFlightEnd(FlyIconFlight* ended)
{
    flight = nullptr;
    if (ended->effect != nullptr && s_Effects.stop != nullptr)
        s_Effects.stop(ended->effect);
    // If a later show has started another effect, the field holds that one and must stay.
    if (effect == ended->effect)
        effect = nullptr;
    ended->effect = nullptr;
    if (NuvraEngine::Events::EngineAction* finished = ended->onFinished)
    {
        ended->onFinished = nullptr;
        FlyIconRequest* request = FlyIconRequest::get_Instance();
        // If the request was refilled with another callback during this flight, that one belongs
        // to the next flight and is left in place.
        if (request->onFinished == finished)
            request->onFinished = nullptr;
        // Invoked after both references are cleared, so a callback that puts a new onFinished into
        // the request does not have it wiped here.
        finished->Invoke();
    }
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void FlyIconWindow::RegisterClass(Runtime::ClassBuilder<FlyIconWindow>& builder)
{
    builder.Field("icon", &FlyIconWindow::icon);
    builder.Field("defaultTarget", &FlyIconWindow::defaultTarget);
    builder.Field("target", &FlyIconWindow::target);
    builder.Field("flight", &FlyIconWindow::flight);
    builder.Field("effect", &FlyIconWindow::effect);
}
