/*
 * Spreads game events to listeners by packing an event's arguments into a null-terminated slot
 * array and firing the GameEventChannel of that kind. Window events and confirm requests are then
 * delivered a second time through a typed channel, while the clock uses a typed channel alone,
 * behind a throttle. The UI manager and the link texts reach the hub through the free functions at
 * the top, which the registration at the end installs. OnInit has to run before any delegate
 * listener is added or event raised, since those channels are null until then.
 */
#include "game/features/events/GameEventHub.h"

#include "game/features/events/CountdownMgr.h"
#include "game/features/events/KeyedEventMgr.h"
#include "game/features/events/ServerTimerList.h"

#include "engine/scripting/api/core/Time.h"
#include "game/ui/LinkText.h"
#include "game/ui/UIMarkupClasses.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

namespace
{
// A plain function, because the UI manager's services take function pointers; the hub is looked up
// at the time of the call.
void RegisterWithHub(UIMgr* manager)
{
    GameEventHub::get_Instance()->RegisterUIMgr(manager);
}

void UnregisterFromHub(UIMgr* manager)
{
    // A manager can go away when no hub exists; there is then nothing to unregister from.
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

void GameEventHub::OnInit()
{
    // The add, remove and raise methods use these pointers without a null test. The typed channels
    // are members by value and need no step here.
    windowListeners = Runtime::New<GameEventChannel>();
    sceneListeners = Runtime::New<GameEventChannel>();
    moveListeners = Runtime::New<GameEventChannel>();
    moveRecordListeners = Runtime::New<GameEventChannel>();
    timeTickListeners = Runtime::New<GameEventChannel>();
    confirmListeners = Runtime::New<GameEventChannel>();
    entryListeners = Runtime::New<GameEventChannel>();
}

void GameEventHub::RegisterUIMgr(UIMgr* manager)
{
    uiMgr = manager;
}

void GameEventHub::UnregisterUIMgr(UIMgr* manager)
{
    // Only the manager now registered can clear the pointer. If a new manager registers before the
    // old one unregisters, the late call leaves the new one in place.
    if (uiMgr == manager)
        uiMgr = nullptr;
}

void GameEventHub::OnWindowEvent(WindowEvent event)
{
    // Value arguments travel as addresses, so they need locals that live until Fire returns.
    // Window 54 being shown gives the address of 54, the address of 1, then null.
    int32_t windowId = event.windowId;
    int32_t kind = static_cast<int32_t>(event.kind);
    void* slots[3] = {&windowId, &kind, nullptr};
    windowListeners->Fire(slots);
    // The payload type selects channel 0. Its listeners run after all delegate listeners, and are
    // not reached if one of those throws.
    Fire(event);
}

void GameEventHub::OnLinkClicked(LinkInfo link)
{
    // Stored and counted before the window is opened, so code run by the opening already sees this
    // click; a click with no manager registered counts too.
    lastLink = link;
    ++linkClicks;
    // A link that names a window opens it through the registered UI manager (links of other
    // kinds do nothing there).
    if (NuvraEngine::Object::op_Implicit(uiMgr))
        uiMgr->OpenLinkedWindow(link);
}

// The callback type is what ties a listener's signature to the slots filled in OnWindowEvent: the
// channel itself accepts any delegate and passes the slots on unchecked.
void GameEventHub::AddWindowListener(WindowEventCallback* listener)
{
    windowListeners->AddListener(listener);
}

void GameEventHub::RemoveWindowListener(WindowEventCallback* listener)
{
    windowListeners->RemoveListener(listener);
}

void GameEventHub::AddSceneListener(SceneEventCallback* listener)
{
    sceneListeners->AddListener(listener);
}

void GameEventHub::RemoveSceneListener(SceneEventCallback* listener)
{
    sceneListeners->RemoveListener(listener);
}

void GameEventHub::RaiseSceneEvent(int32_t kind)
{
    void* slots[2] = {&kind, nullptr};
    sceneListeners->Fire(slots);
}

void GameEventHub::AddMoveListener(PlayerMovedCallback* listener)
{
    moveListeners->AddListener(listener);
}

void GameEventHub::RemoveMoveListener(PlayerMovedCallback* listener)
{
    moveListeners->RemoveListener(listener);
}

void GameEventHub::NotifyPlayerMoved(PlayerMovedRecord* record)
{
    // A reference argument goes in as the object pointer itself, not its address. Listeners share
    // the one record, so one that needs the positions later must copy them.
    void* slots[2] = {record, nullptr};
    moveListeners->Fire(slots);
}

void GameEventHub::AddMoveRecordListener(MoveRecordCallback* listener)
{
    moveRecordListeners->AddListener(listener);
}

void GameEventHub::RemoveMoveRecordListener(MoveRecordCallback* listener)
{
    moveRecordListeners->RemoveListener(listener);
}

void GameEventHub::RaiseMoveRecord(System::Object* record)
{
    void* slots[2] = {record, nullptr};
    moveRecordListeners->Fire(slots);
}

void GameEventHub::AddTimeTickListener(TimeTickCallback* listener)
{
    timeTickListeners->AddListener(listener);
}

void GameEventHub::RemoveTimeTickListener(TimeTickCallback* listener)
{
    timeTickListeners->RemoveListener(listener);
}

void GameEventHub::AddEntryListener(EntryEventCallback* listener)
{
    entryListeners->AddListener(listener);
}

void GameEventHub::RemoveEntryListener(EntryEventCallback* listener)
{
    entryListeners->RemoveListener(listener);
}

void GameEventHub::RaiseEntryEvent(int32_t kind, uint16_t id, uint16_t value)
{
    // Order and widths must match EntryEventCallback: a 32-bit kind, then two 16-bit values read
    // through their addresses.
    void* slots[4] = {&kind, &id, &value, nullptr};
    entryListeners->Fire(slots);
}

void GameEventHub::NotifyTimeTick(System::DateTime now)
{
    // Time and count are updated first, so a listener that asks the hub during the delivery gets
    // this tick, not the previous one.
    lastTickTime = now;
    ++timeTicks;
    void* slots[2] = {&now, nullptr};
    timeTickListeners->Fire(slots);
}

// Overload resolution prefers this over the template Fire for a DateTime, which is how an ordinary
// call ends up in the throttle.
void GameEventHub::Fire(System::DateTime now)
{
    FireClock(now, NuvraEngine::Time::get_deltaTime());
}

void GameEventHub::FireClock(System::DateTime now, float deltaTime)
{
    // The sum is tested before the delta is added. With deltas of 0.25 the first two calls raise
    // it to 0.25 and 0.5, and the third delivers without adding its own delta.
    if (clockAccumulated < kClockInterval)
    {
        clockAccumulated += deltaTime;
        return;
    }
    // Any excess over the interval is dropped, not carried over. Resetting before the delivery
    // makes a clock call from a listener start gathering again instead of delivering once more.
    clockAccumulated = 0;
    // Goes to the channel directly: Fire(now) would re-enter the throttle, and with the sum just
    // reset it would deliver nothing.
    std::get<HubChannel<System::DateTime>>(channels).Fire(now);
}

void GameEventHub::AddConfirmListener(TimedConfirmCallback* listener)
{
    confirmListeners->AddListener(listener);
}

void GameEventHub::FireConfirmRequest(TimedConfirmRequest* request)
{
    void* slots[2] = {request, nullptr};
    confirmListeners->Fire(slots);
    // Channel 9 gets the same request object, so its listeners see whatever the delegate listeners
    // changed in it.
    Fire(request);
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
    builder.Field("confirmListeners", &GameEventHub::confirmListeners);
    builder.Field("entryListeners", &GameEventHub::entryListeners);
    builder.Field("timeTicks", &GameEventHub::timeTicks);
}

void RegisterGameEventHubClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call made again from within the registrations returns at
    // once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterGameUIMarkupClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<WindowEventCallback, System::MulticastDelegate>(game, "", "WindowEventCallback");
    Runtime::RegisterClass<GameEventChannel, System::Object>(game, "", "GameEventChannel");
    Runtime::RegisterClass<GameEventHub, System::Object>(game, "", "GameEventHub");
    Runtime::RegisterClass<SceneEventCallback, System::MulticastDelegate>(game, "", "SceneEventCallback");
    Runtime::RegisterClass<PlayerMovedRecord, System::Object>(game, "", "PlayerMovedRecord");
    Runtime::RegisterClass<PlayerMovedCallback, System::MulticastDelegate>(game, "", "PlayerMovedCallback");
    Runtime::RegisterClass<MoveRecordCallback, System::MulticastDelegate>(game, "", "MoveRecordCallback");
    Runtime::RegisterClass<TimeTickCallback, System::MulticastDelegate>(game, "", "TimeTickCallback");
    Runtime::RegisterClass<EntryEventCallback, System::MulticastDelegate>(game, "", "EntryEventCallback");
    Runtime::RegisterClass<CountdownMgr, System::Object>(game, "", "CountdownMgr");
    Runtime::RegisterClass<ConfirmAction, System::MulticastDelegate>(game, "", "ConfirmAction");
    Runtime::RegisterClass<TimedConfirmRequest, System::Object>(game, "", "TimedConfirmRequest");
    Runtime::RegisterClass<TimedConfirmCallback, System::MulticastDelegate>(game, "", "TimedConfirmCallback");
    RegisterServerTimerClasses();
    RegisterKeyedEventClasses();
    UIMgr::Services services;
    services.registerWithHub = &RegisterWithHub;
    services.unregisterFromHub = &UnregisterFromHub;
    services.reportWindowEvent = &ReportWindowEvent;
    UIMgr::InstallServices(services);
    LinkText::SetClickHandler(&HandleLinkClick);
}
