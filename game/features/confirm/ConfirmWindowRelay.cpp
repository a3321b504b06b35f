/*
 * Bridges the gap between asking for window 54 and the window being there to take the request.
 * Open stores the request and waits on the hub; the shown event leads through OnWindowEvent to
 * Deliver, and the hidden event clears both fields. Delivered is true from hand-over to hiding,
 * and that is the span in which Open refuses.
 */
#include "game/features/confirm/ConfirmWindowRelay.h"

#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
constexpr int32_t kShown = 1;
constexpr int32_t kHidden = 2;
} // namespace

WindowEventCallback* ConfirmWindowRelay::Listener()
{
    // A delegate of its own each time: the hub knows the relay by target and method.
    return static_cast<WindowEventCallback*>(
        System::Delegate::Of<&ConfirmWindowRelay::OnWindowEvent>(Runtime::ClassOf<WindowEventCallback>(), this));
}

bool ConfirmWindowRelay::Open(TimedConfirmRequest* request)
{
    if (Delivered)
        return false;
    Pending = request;
    // Request and listener are in place before the window is asked for, so a shown event raised
    // during ShowWindow already finds them.
    GameEventHub::get_Instance()->AddWindowListener(Listener());
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
    return true;
}

void ConfirmWindowRelay::OnWindowEvent(int32_t windowId, int32_t kind)
{
    if (windowId != kWindowId)
        return;
    if (kind == kHidden)
    {
        Delivered = false;
        Pending = nullptr;
        if (GameEventHub::HasInstance())
            GameEventHub::get_Instance()->RemoveWindowListener(Listener());
    }
    else if (kind == kShown)
        Deliver();
}

void ConfirmWindowRelay::Deliver()
{
    // A shown event with nothing waiting leaves Delivered false, so Open stays possible.
    if (Pending == nullptr)
    {
        Delivered = false;
        return;
    }
    // Set before the event goes out: a listener that calls Open while handling it is refused and
    // cannot replace Pending.
    Delivered = true;
    GameEventHub::get_Instance()->FireConfirmRequest(Pending);
}

void ConfirmWindowRelay::OnRelease()
{
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->RemoveWindowListener(Listener());
}

void ConfirmWindowRelay::RegisterClass(Runtime::ClassBuilder<ConfirmWindowRelay>& builder)
{
    builder.Field("Pending", &ConfirmWindowRelay::Pending);
    builder.Field("Delivered", &ConfirmWindowRelay::Delivered);
}

void RegisterConfirmRelayClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameEventHubClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ConfirmWindowRelay, System::Object>(game, "", "ConfirmWindowRelay");
}
