// GameEventHub: the plain singleton that spreads game events to the feature managers. Built so
// far: the UI manager registers with it when it starts and unregisters when it is destroyed;
// every window shown or hidden through the UI manager reaches OnWindowEvent, which hands the
// window id and the kind (1 shown, 2 hidden) to the window-event listeners in the order they
// were added. A link clicked in a shown text reaches OnLinkClicked, which keeps a copy of it and
// counts it, then hands it to the registered UI manager, which opens the window a window link
// names (UIMgr::OpenLinkedWindow). RegisterGameEventHubClasses installs the hub as the UI
// manager's event sink and as the click handler of link texts. The player data's periodic reset reaches NotifyPeriodicReset,
// which counts it and fires channel 15 with the reset's value: the managers whose caches the
// reset cleared (the timed gifts, the refill counter) set themselves up again.
// Scene listeners hear the scene event kinds raised (RaiseSceneEvent: 1 scene entered, 2 the
// scene's actors or a batch's unit models are loaded, 4 the main actor is ready or the leave
// prompt is shown, 5 the world reset, ...); move listeners hear the player's moves
// (NotifyPlayerMoved with the moved record: player id, old and new position); move-record
// listeners hear the move records a group leader publishes (RaiseMoveRecord); time-tick
// listeners hear the server time of every in-game frame (NotifyTimeTick); entry listeners hear
// the changes of the player's entries (RaiseEntryEvent: kind, id, value); confirm listeners
// (window 54) hear the timed confirm requests handed to the shown window (FireConfirmRequest).
// Each kind of event is
// one GameEventChannel: listeners run in the order they were added, a listener added twice is
// one entry, a kind without listeners does nothing when raised, and a listener removed while an
// event is delivered is not called afterwards in that delivery (none other is skipped). Main
// thread.
// Block 4 of the game's features.
// With its channels' payloads (SceneTarget the target channel's), the server's change
// notifications (ChangeNotifier) and their watch (ActivityWatchMgr), the feature's face to others.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/ActivityWatchMgr.h"
#include "game/features/events/ChangeNotifier.h"
#include "game/features/events/GameEventChannel.h"
#include "game/features/events/GameEventPayloads.h"
#include "game/features/events/HubChannel.h"
#include "game/features/events/SceneTarget.h"
#include "game/features/events/TimedConfirmRequest.h"
#include "game/features/events/UnitSelection.h"
#include "game/ui/LinkInfo.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/NavEntry.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>
#include <tuple>
#include <type_traits>

class UIMgr;

// (int32 window id, int32 kind).
class WindowEventCallback final : public System::MulticastDelegate
{
};

// (int32 kind).
class SceneEventCallback final : public System::MulticastDelegate
{
};

// The record of one move of the player, reused by its sender.
class PlayerMovedRecord final : public System::Object
{
public:
    PlayerMovedRecord() {}
    int32_t PlayerId = 0;
    NuvraEngine::Vector3 OldPosition{};
    NuvraEngine::Vector3 NewPosition{};

    static void RegisterClass(Runtime::ClassBuilder<PlayerMovedRecord>& builder);
};

// (PlayerMovedRecord record).
class PlayerMovedCallback final : public System::MulticastDelegate
{
};

// (System.DateTime now): the server time of an in-game frame.
class TimeTickCallback final : public System::MulticastDelegate
{
};

// (int32 kind, uint16 id, uint16 value): one of the player's entries changed.
class EntryEventCallback final : public System::MulticastDelegate
{
};

// (System.Object record): a move record of group movement.
class MoveRecordCallback final : public System::MulticastDelegate
{
};

class GameEventHub : public Singleton<GameEventHub>
{
public:
    GameEventHub() {}
    // Creates the channels (run once by the singleton base).
    void OnInit();

    virtual void RegisterUIMgr(UIMgr* manager);
    virtual void UnregisterUIMgr(UIMgr* manager);
    virtual void OnWindowEvent(WindowEvent event);
    virtual void OnLinkClicked(LinkInfo link);

    // The registered UI manager (null before RegisterUIMgr and after its UnregisterUIMgr).
    UIMgr* GetUIMgr() const { return uiMgr; }
    void AddWindowListener(WindowEventCallback* listener);
    void RemoveWindowListener(WindowEventCallback* listener);
    // The link last clicked (all fields zero and null before the first) and the number of clicks.
    const LinkInfo& GetLastLink() const { return lastLink; }
    int32_t GetLinkClickCount() const { return linkClicks; }
    void NotifyPeriodicReset(uint16_t value)
    {
        ++periodicResets;
        Fire(CacheResetEvent{value});
    }
    int32_t GetPeriodicResetCount() const { return periodicResets; }
    // A battle about to start (kind 2: a field encounter); the last kind and the number are kept
    // (the windows that close for a battle listen once they exist).
    void NotifyBattleStart(int32_t kind)
    {
        lastBattleStartKind = kind;
        ++battleStarts;
    }
    int32_t GetLastBattleStartKind() const { return lastBattleStartKind; }
    int32_t GetBattleStartCount() const { return battleStarts; }
    // The scene unit selected (or shown or hidden again) with its icon; the last one and the
    // number are kept (the minimap and unit windows that follow it listen once they exist).
    void NotifyUnitSelection(const UnitSelection& value)
    {
        lastUnitSelection = value;
        ++unitSelections;
    }
    const UnitSelection& GetLastUnitSelection() const { return lastUnitSelection; }
    int32_t GetUnitSelectionCount() const { return unitSelections; }

    void AddSceneListener(SceneEventCallback* listener);
    void RemoveSceneListener(SceneEventCallback* listener);
    void RaiseSceneEvent(int32_t kind);
    void AddMoveListener(PlayerMovedCallback* listener);
    void RemoveMoveListener(PlayerMovedCallback* listener);
    void NotifyPlayerMoved(PlayerMovedRecord* record);
    void AddMoveRecordListener(MoveRecordCallback* listener);
    void RemoveMoveRecordListener(MoveRecordCallback* listener);
    void RaiseMoveRecord(System::Object* record);
    // Once every in-game frame, with the server time (the root component's frame step); the
    // time-tick listeners hear it, the last time and the number of ticks are kept.
    void AddTimeTickListener(TimeTickCallback* listener);
    void RemoveTimeTickListener(TimeTickCallback* listener);
    void NotifyTimeTick(System::DateTime now);
    System::DateTime GetLastTickTime() const { return lastTickTime; }
    // A change of one of the player's entries (kind 1: the entry of that id was gained); the entry
    // listeners hear it in the order they were added.
    void AddEntryListener(EntryEventCallback* listener);
    void RemoveEntryListener(EntryEventCallback* listener);
    void RaiseEntryEvent(int32_t kind, uint16_t id, uint16_t value);
    int32_t GetEntryListenerCount() const { return entryListeners->GetListenerCount(); }
    void AddConfirmListener(TimedConfirmCallback* listener);
    void FireConfirmRequest(TimedConfirmRequest* request);
    int32_t GetTimeTickCount() const { return timeTicks; }

    // The number of listeners of the window channel (for the tests and the debug window).
    int32_t GetWindowListenerCount() const { return windowListeners->GetListenerCount(); }

    // The typed channels, by payload type (listeners implement IGameEventListener<T>): 0
    // WindowEvent, 1 SceneViewRecord*, 2 SceneTarget*, 3 SceneObjectEvent*, 4 CounterEvent, 5
    // ScriptFlagEvent, 6 TrackedValueEvent, 7 GameEventCode, 8 UiSignalEvent, 9
    // TimedConfirmRequest*, 10 TargetEventCode, 11 SceneValueEvent, 12 ByteValueChange*, 13
    // BattleEventCode, 14 WorldObjectEvent, 15 CacheResetEvent, 16 FeatureRecord*, 17
    // Window65Event, 18 BoardEvent, 19 System::DateTime (the data manager's clock). Channel 19
    // is throttled: Fire adds the frame's delta time while less than half a second has gathered
    // and delivers nothing; otherwise it starts the sum again and delivers. OnWindowEvent fires
    // channel 0 and FireConfirmRequest channel 9 as well; the root component fires channel 19
    // every in-game frame.
    using Channels = std::tuple<HubChannel<WindowEvent>, HubChannel<SceneViewRecord*>, HubChannel<SceneTarget*>,
                                HubChannel<SceneObjectEvent*>, HubChannel<CounterEvent>, HubChannel<ScriptFlagEvent>,
                                HubChannel<TrackedValueEvent>, HubChannel<GameEventCode>, HubChannel<UiSignalEvent>,
                                HubChannel<TimedConfirmRequest*>, HubChannel<TargetEventCode>,
                                HubChannel<SceneValueEvent>, HubChannel<ByteValueChange*>, HubChannel<BattleEventCode>,
                                HubChannel<WorldObjectEvent>, HubChannel<CacheResetEvent>, HubChannel<FeatureRecord*>,
                                HubChannel<Window65Event>, HubChannel<BoardEvent>, HubChannel<System::DateTime>>;

    template <class T>
    void AddListener(IGameEventListener<T>* listener)
    {
        std::get<HubChannel<T>>(channels).AddListener(listener);
    }
    template <class T>
    void RemoveListener(IGameEventListener<T>* listener)
    {
        std::get<HubChannel<T>>(channels).RemoveListener(listener);
    }
    template <class T>
    void Fire(T payload)
    {
        std::get<HubChannel<T>>(channels).Fire(payload);
    }
    // Channel 19 with the engine's frame delta time.
    void Fire(System::DateTime now);
    // Channel 19's throttle step with the given frame delta time.
    void FireClock(System::DateTime now, float deltaTime);
    float GetClockAccumulated() const { return clockAccumulated; }
    template <class T>
    int32_t GetListenerCount() const
    {
        return std::get<HubChannel<T>>(channels).GetListenerCount();
    }

    static void RegisterClass(Runtime::ClassBuilder<GameEventHub>& builder);

private:
    static constexpr float kClockInterval = 0.5f;

    // Inside the collected hub object; each channel keeps its listeners in scanned storage.
    Channels channels;
    float clockAccumulated = 0;
    UIMgr* uiMgr = nullptr;
    GameEventChannel* windowListeners = nullptr;
    LinkInfo lastLink{};
    int32_t linkClicks = 0;
    int32_t periodicResets = 0;
    int32_t lastBattleStartKind = 0;
    int32_t battleStarts = 0;
    UnitSelection lastUnitSelection{};
    int32_t unitSelections = 0;
    GameEventChannel* sceneListeners = nullptr;
    GameEventChannel* moveListeners = nullptr;
    GameEventChannel* moveRecordListeners = nullptr;
    GameEventChannel* timeTickListeners = nullptr;
    GameEventChannel* confirmListeners = nullptr;
    GameEventChannel* entryListeners = nullptr;
    System::DateTime lastTickTime{};
    int32_t timeTicks = 0;
};

// Registers the hub's classes and installs it as the UI manager's event sink and the link texts'
// click handler; later calls do nothing.
void RegisterGameEventHubClasses();
