/*
 * Slides two bars into view and out again when game events ask for it, then closes the window and
 * reports that with an event. OnInit records the bars' home positions, from which both slides are
 * derived. OnShow reads the arguments and starts listening; from then on OnGameEvent drives BarsIn
 * and BarsOut. The end of bar B's way out closes the window, and hiding it stops the listening and
 * restores the animated mode.
 */
#include "game/features/story/views/CinematicBarsWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/script/EventScriptHost.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Vector2;

namespace
{
bool LiveBar(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

template <void (CinematicBarsWindow::*Method)()>
DG::Tweening::TweenCallback* BarsCallback(CinematicBarsWindow* window)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Method>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), window));
}

// A missing bar yields the zero vector, which moves nothing because BarsIn and Slide test the same
// bar.
Vector2 AnchoredOf(NuvraEngine::UI::Graphic* bar)
{
    return LiveBar(bar) ? bar->get_rectTransform()->get_anchoredPosition() : Vector2{};
}

// Gives null for a missing bar, so a caller must test the tween before attaching a callback.
DG::Tweening::Tweener* Slide(NuvraEngine::UI::Graphic* bar, Vector2 to, float seconds)
{
    return LiveBar(bar) ? TweenShortcuts::DOAnchorPos(bar->get_rectTransform(), to, seconds) : nullptr;
}
} // namespace

void PostGameEvent(int32_t code)
{
    // Without an installed notifyHub the event is dropped.
    if (EventScriptHost::Get().notifyHub != nullptr)
        EventScriptHost::Get().notifyHub(code);
}

System::String* CinematicBarsWindow::GetWindowName()
{
    return System::String::NewUtf8(kPrefabName);
}

void CinematicBarsWindow::OnInit()
{
    animate = true;
    // Must be read before any slide has moved the bars, or the way out would end in the wrong
    // place.
    homeA = AnchoredOf(barA);
    homeB = AnchoredOf(barB);
}

void CinematicBarsWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    ShowBars(false);
    if (LiveBar(skipLabel))
        skipLabel->set_text(TextUtil::GetText(kSkipText));
    // The first argument shows the skip control when it is not 0, the second may select still
    // mode. Arguments {1} show the control and keep the animation, since fewer than two values
    // mean animated.
    const bool skip = args->GetLength() > 0 && args->At(0) != 0;
    if (LiveBar(skipControl))
        skipControl->get_gameObject()->SetActive(skip);
    animate = args->GetLength() < 2 || args->At(1) != kStillMode;
    GameEventHub::get_Instance()->AddListener<GameEventCode>(this);
    listening = true;
}

void CinematicBarsWindow::OnVisible(bool visible)
{
    // The bars are hidden on both changes; only BarsIn shows them.
    ShowBars(false);
    if (visible)
        return;
    animate = true;
    Unlisten();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kCompanionWindow, true);
}

void CinematicBarsWindow::OnGameEvent(GameEventCode code)
{
    const int32_t value = static_cast<int32_t>(code);
    if (value == kInEvent)
        BarsIn();
    else if (value == kOutEvent)
        BarsOut();
}

void CinematicBarsWindow::BarsIn()
{
    // In still mode the bars stay hidden, and BarsOut closes the window without a slide.
    if (!animate)
        return;
    KillTweens();
    // Back to the home position first, so a repeated event starts the slide from its beginning.
    if (LiveBar(barA))
        barA->get_rectTransform()->set_anchoredPosition(homeA);
    if (LiveBar(barB))
        barB->get_rectTransform()->set_anchoredPosition(homeB);
    ShowBars(true);
    // The target mirrors the home height: a bar at home at y = 80 slides to y = -80 with x
    // unchanged.
    tweenA = Slide(barA, Vector2{homeA.x, -homeA.y}, kInSeconds);
    tweenB = Slide(barB, Vector2{homeB.x, -homeB.y}, kInSeconds);
}

void CinematicBarsWindow::BarsOut()
{
    if (!animate)
    {
        animate = true;
        Close();
        return;
    }
    // The bars are not put back first, so a way out that interrupts the way in starts from where
    // they stand.
    KillTweens();
    tweenA = Slide(barA, homeA, kOutSeconds);
    tweenB = Slide(barB, homeB, kOutSeconds);
    if (tweenA != nullptr)
        tweenA->OnComplete(BarsCallback<&CinematicBarsWindow::OnBarAHome>(this));
    // Bar B's end closes the window. Without a tween for it the handler is called directly, so the
    // window still closes when that bar is missing.
    if (tweenB != nullptr)
        tweenB->OnComplete(BarsCallback<&CinematicBarsWindow::OnBarBHome>(this));
    else
        OnBarBHome();
}

void CinematicBarsWindow::OnBarAHome()
{
    // The finished tween is forgotten, so a later KillTweens does not touch it.
    tweenA = nullptr;
    if (LiveBar(barA))
        barA->get_gameObject()->SetActive(false);
}

void CinematicBarsWindow::OnBarBHome()
{
    tweenB = nullptr;
    if (LiveBar(barB))
        barB->get_gameObject()->SetActive(false);
    Close();
}

void CinematicBarsWindow::OnClickSkip()
{
    // Only announces the press; the bars leave when the out event arrives.
    PostGameEvent(kSkipEvent);
}

void CinematicBarsWindow::Close()
{
    // Hiding comes before the closing event, which is posted even without a UI manager.
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
    PostGameEvent(kClosedEvent);
}

void CinematicBarsWindow::ShowBars(bool shown)
{
    if (LiveBar(barA))
        barA->get_gameObject()->SetActive(shown);
    if (LiveBar(barB))
        barB->get_gameObject()->SetActive(shown);
}

void CinematicBarsWindow::KillTweens()
{
    // Both fields are cleared before the first Kill, so code run from inside it finds no tween
    // held.
    DG::Tweening::Tweener* a = tweenA;
    DG::Tweening::Tweener* b = tweenB;
    tweenA = nullptr;
    tweenB = nullptr;
    if (a != nullptr)
        a->Kill();
    if (b != nullptr)
        b->Kill();
}

void CinematicBarsWindow::Unlisten()
{
    // The flag pairs one removal with OnShow's AddListener; a repeated call does nothing.
    if (!listening)
        return;
    listening = false;
    GameEventHub::get_Instance()->RemoveListener<GameEventCode>(this);
}

void CinematicBarsWindow::RegisterClass(Runtime::ClassBuilder<CinematicBarsWindow>& builder)
{
    builder.Field("animate", &CinematicBarsWindow::animate);
    // The widgets are the prefab's: stored with it.
    builder.Field("barA", &CinematicBarsWindow::barA, Runtime::kFieldPublic);
    builder.Field("barB", &CinematicBarsWindow::barB, Runtime::kFieldPublic);
    builder.Field("skipLabel", &CinematicBarsWindow::skipLabel, Runtime::kFieldPublic);
    builder.Field("skipControl", &CinematicBarsWindow::skipControl, Runtime::kFieldPublic);
    builder.Field("homeA", &CinematicBarsWindow::homeA);
    builder.Field("homeB", &CinematicBarsWindow::homeB);
    builder.Field("tweenA", &CinematicBarsWindow::tweenA);
    builder.Field("tweenB", &CinematicBarsWindow::tweenB);
    builder.Field("listening", &CinematicBarsWindow::listening);
    builder.Method<&CinematicBarsWindow::OnClickSkip>("OnClickSkip");
    builder.Method<&CinematicBarsWindow::OnDestroy>("OnDestroy");
}

void RegisterCinematicBarsWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<CinematicBarsWindow, WindowBase>(game, "", "CinematicBarsWindow");
}
