/*
 * Passes game events on to listener chains held by one hub object. The free functions at the top
 * are plain function pointers' targets: RegisterGameEventHubClasses installs them in the UI layer,
 * and they forward to the singleton. Each chain is one delegate field that is null while nobody
 * listens; adding and removing replace the field, and raising an event invokes it only when it is
 * not null. Window events, scene events, moves and time ticks all follow this pattern, while a
 * link click is only stored and counted.
 */
#include "game/windows/events/GameEventHub.h"

#include "game/windows/events/CountdownMgr.h"
#include "game/windows/events/ServerTimerList.h"

#include "game/ui/LinkText.h"
#include "game/ui/UIMarkupClasses.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
void RegisterWithHub(UIMgr* manager)
{
    GameEventHub::get_Instance()->RegisterUIMgr(manager);
}

// Asks HasInstance first, so a UI manager that is destroyed after the hub is gone does not go
// through get_Instance during teardown.
void UnregisterFromHub(UIMgr* manager)
{
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->UnregisterUIMgr(manager);
}

void ReportWindowEvent(const WindowEvent& event)
{
    GameEventHub::get_Instance()->OnWindowEvent(event);
}

void HandleLinkClick(const LinkInfo& link)
{
    GameEventHub::get_Instance()->OnLinkClicked(link);
}
} // namespace

void GameEventHub::RegisterUIMgr(UIMgr* manager)
{
    uiMgr = manager;
}

// Clears the pointer only for the manager that is registered now. If A registers, then B, a late
// unregister from A leaves B in place.
void GameEventHub::UnregisterUIMgr(UIMgr* manager)
{
    if (uiMgr == manager)
        uiMgr = nullptr;
}

void GameEventHub::OnWindowEvent(WindowEvent event)
{
    // The kind travels as a plain int32, so window 32 being shown reaches the listeners as (32,
    // 1).
    if (windowListeners != nullptr)
        windowListeners->Invoke(event.windowId, static_cast<int32_t>(event.kind));
}

void GameEventHub::OnLinkClicked(LinkInfo link)
{
    // The struct is copied, so it stays readable after the caller's link is gone, until the next
    // click overwrites it. The counter lets a reader tell two clicks on the same link apart.
    lastLink = link;
    ++linkClicks;
}

void GameEventHub::AddWindowListener(WindowEventCallback* listener)
{
    // Combine does not change the existing delegate but returns the joined one, so the result must
    // be stored back. A listener added twice is called twice. The cast is unchecked and holds
    // because both operands are WindowEventCallback objects.
    windowListeners = static_cast<WindowEventCallback*>(System::Delegate::Combine(windowListeners, listener));
}

void GameEventHub::RemoveWindowListener(WindowEventCallback* listener)
{
    // Remove takes off one matching entry, the last one added, and returns null once the chain is
    // empty, which is the state the null check in OnWindowEvent relies on.
    windowListeners = static_cast<WindowEventCallback*>(System::Delegate::Remove(windowListeners, listener));
}

void GameEventHub::AddSceneListener(SceneEventCallback* listener)
{
    sceneListeners = static_cast<SceneEventCallback*>(System::Delegate::Combine(sceneListeners, listener));
}

void GameEventHub::RemoveSceneListener(SceneEventCallback* listener)
{
    sceneListeners = static_cast<SceneEventCallback*>(System::Delegate::Remove(sceneListeners, listener));
}

void GameEventHub::RaiseSceneEvent(int32_t kind)
{
    if (sceneListeners != nullptr)
        sceneListeners->Invoke(kind);
}

void GameEventHub::AddMoveListener(PlayerMovedCallback* listener)
{
    moveListeners = static_cast<PlayerMovedCallback*>(System::Delegate::Combine(moveListeners, listener));
}

void GameEventHub::RemoveMoveListener(PlayerMovedCallback* listener)
{
    moveListeners = static_cast<PlayerMovedCallback*>(System::Delegate::Remove(moveListeners, listener));
}

// Listeners all receive the same record object, not copies, so a change one of them makes is seen
// by those called after it.
void GameEventHub::NotifyPlayerMoved(PlayerMovedRecord* record)
{
    if (moveListeners != nullptr)
        moveListeners->Invoke(record);
}

void GameEventHub::AddMoveRecordListener(MoveRecordCallback* listener)
{
    moveRecordListeners = static_cast<MoveRecordCallback*>(System::Delegate::Combine(moveRecordListeners, listener));
}

void GameEventHub::RemoveMoveRecordListener(MoveRecordCallback* listener)
{
    moveRecordListeners = static_cast<MoveRecordCallback*>(System::Delegate::Remove(moveRecordListeners, listener));
}

void GameEventHub::RaiseMoveRecord(System::Object* record)
{
    if (moveRecordListeners != nullptr)
        moveRecordListeners->Invoke(record);
}

void GameEventHub::AddTimeTickListener(TimeTickCallback* listener)
{
    timeTickListeners = static_cast<TimeTickCallback*>(System::Delegate::Combine(timeTickListeners, listener));
}

void GameEventHub::RemoveTimeTickListener(TimeTickCallback* listener)
{
    timeTickListeners = static_cast<TimeTickCallback*>(System::Delegate::Remove(timeTickListeners, listener));
}

void GameEventHub::NotifyTimeTick(System::DateTime now)
{
    // Time and count are stored before the listeners run, so a listener that reads the hub sees
    // the current tick. Ticks are counted even when nobody listens.
    lastTickTime = now;
    ++timeTicks;
    if (timeTickListeners != nullptr)
        timeTickListeners->Invoke(now);
}

void PlayerMovedRecord::RegisterClass(Runtime::ClassBuilder<PlayerMovedRecord>& builder)
{
    builder.Field("PlayerId", &PlayerMovedRecord::PlayerId);
    builder.Field("OldPosition", &PlayerMovedRecord::OldPosition);
    builder.Field("NewPosition", &PlayerMovedRecord::NewPosition);
}

void GameEventHub::RegisterClass(Runtime::ClassBuilder<GameEventHub>& builder)
{
    builder.Field("uiMgr", &GameEventHub::uiMgr);
    builder.Field("windowListeners", &GameEventHub::windowListeners);
    builder.Field("lastLink", &GameEventHub::lastLink);
    builder.Field("linkClicks", &GameEventHub::linkClicks);
    builder.Field("periodicResets", &GameEventHub::periodicResets);
    builder.Field("sceneListeners", &GameEventHub::sceneListeners);
    builder.Field("moveListeners", &GameEventHub::moveListeners);
    builder.Field("moveRecordListeners", &GameEventHub::moveRecordListeners);
    builder.Field("timeTickListeners", &GameEventHub::timeTickListeners);
    builder.Field("timeTicks", &GameEventHub::timeTicks);
}

void RegisterGameEventHubClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a call that comes back here while registration is still
    // running returns at once instead of registering twice.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterGameUIMarkupClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<WindowEventCallback, System::MulticastDelegate>(game, "", "WindowEventCallback");
    Runtime::RegisterClass<GameEventHub, System::Object>(game, "", "GameEventHub");
    Runtime::RegisterClass<SceneEventCallback, System::MulticastDelegate>(game, "", "SceneEventCallback");
    Runtime::RegisterClass<PlayerMovedRecord, System::Object>(game, "", "PlayerMovedRecord");
    Runtime::RegisterClass<PlayerMovedCallback, System::MulticastDelegate>(game, "", "PlayerMovedCallback");
    Runtime::RegisterClass<MoveRecordCallback, System::MulticastDelegate>(game, "", "MoveRecordCallback");
    Runtime::RegisterClass<TimeTickCallback, System::MulticastDelegate>(game, "", "TimeTickCallback");
    Runtime::RegisterClass<CountdownMgr, System::Object>(game, "", "CountdownMgr");
    RegisterServerTimerClasses();
    // Installed last: by the time an event can reach the hub through these pointers, its class and
    // callback types are registered.
    UIMgr::Services services;
    services.registerWithHub = &RegisterWithHub;
    services.unregisterFromHub = &UnregisterFromHub;
    services.reportWindowEvent = &ReportWindowEvent;
    UIMgr::InstallServices(services);
    LinkText::SetClickHandler(&HandleLinkClick);
}
