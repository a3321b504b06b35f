// GameRoot: the game's root component, on the start scene's root object, which it marks to
// survive scene loads. Built so far:
// - Awake: the resource paths (ResPath::Init), Init, then AddServices (the web request service and its forwarder on this object).
//   Init (target frame rate 30, screen sleep never, the network client's set-up, the
//   battle rules' effect handlers and status modifiers, the screen metrics: the screen's width
//   and height into the data manager and, once the UI manager has its canvas scaler, the UI
//   scale = the scaler's reference width / the screen width).
// - Init also keeps the start scene's object named kKeptObjectName (when there is one) across
//   scene loads.
// - Update, the per-frame pump: the main component's frame step (GameMain::RunFrame: server clock,
//   receive, dispatch, back key, request time-outs); then, only while the login state's in-game
//   flag is set (LoginMgr::IsLoggedIn), the countdown (CountdownMgr::Tick) and the server timers
//   (ServerTimerList::Tick) with the server time, which is kept in ServerNow and handed to the
//   hub's time tick, then the timed reward process's step (TimedRewardMgr::Update) and the badge
//   checks' tick (BadgeCheckRegistry::Tick); last the pathfinding kit's update (path requests are
//   answered there).
// - ReportPosition (late update, once a frame): the player's position report. It returns at the
//   first condition that fails: the scene kind is not 3; there is a main actor with a character
//   model and a main camera; the player data's position-hold flag is clear and the player is free
//   to move (WorldStateCheck::IsFreeToMove, with the states InstallWorldStateChecks installs); the
//   actor's position differs from the one reported last (all three axes); more than 0.2 s of
//   engine time passed since the last report. Then it keeps the position and time, stores
//   (x, 0, z) in the player data, sends the move (SceneMgr::SendMove: nothing while a move request
//   is outstanding), tells the hub's move listeners {player id, old position, new position} and,
//   in a field scene (kind 2), takes a step of the random encounters (EncounterCheck::OnStep).
// - OnQuit: when connected, as the main component's (goodbye 1/9, shutdown); without a
//   connection nothing is sent and the network client is not touched; then every queued local
//   cache file is written out (LocalCache::FlushAll).
// - StartLoading starts the installed loading routine (the start-up sequence of the game's boot,
//   which installs it) and answers its record (null without one); PlayIntroMovie hands the intro
//   movie (kIntroMovie: full screen, black, controls hidden, aspect fit) to the host, starts the
//   native event listener (the native services' start) and then the loading.
// - IsSystemVersion: whether the engine's operating-system text contains either kSystemVersionA
//   or kSystemVersionB.
// - Phase (GamePhase): where start-up stands, read and written by the game's other parts: the
//   start-up stage byte of LoadingStage, which the start-up sequence writes.
// - FlushPendingOnPause, when the application leaves the foreground (the engine's pause message
//   with pause set, or its focus message with focus lost): while window 71 or window 15 is
//   visible, the bag's held-back equipment batch is sent now (BagMgr::FlushPendingRequest, 3/5).
// Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"
#include "game/framework/update/LoadingStage.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

class CoroutineEx;
class PlayerMovedRecord;

class GameRoot final : public CachedBehaviour
{
public:
    static constexpr float kReportInterval = 0.2f;
    // The window besides window 71 during which a held-back equipment batch goes at a pause.
    static constexpr int32_t kPausedPricedWindow = 15;
    static constexpr int32_t kNoReportSceneKind = 3;
    // A field scene: every report also takes a step of the random encounters.
    static constexpr int32_t kEncounterSceneKind = 2;
    static constexpr uint8_t kPhaseInWorld = 11;
    static constexpr const char* kKeptObjectName = "StartupKeep";
    static constexpr const char* kIntroMovie = "intro.mp4";
    // The engine's full-screen movie modes: controls hidden, aspect fit.
    static constexpr int32_t kMovieControlsHidden = 2;
    static constexpr int32_t kMovieAspectFit = 1;
    static constexpr const char* kSystemVersionA = "iPhone OS 7";
    static constexpr const char* kSystemVersionB = "iOS 7";

    GameRoot() {}

    void Awake();
    static void Init();
    static void StoreScreenMetrics();
    // The web request service exists (WwwRequestMgr) and this object carries its forwarder of the
    // service's answer and completion (WwwServiceForwarder); once.
    void AddServices();
    // The game's states that hold the player still, installed into WorldStateCheck: the battle
    // manager busy or in a battle, an event script running, the player data's pending-state byte
    // set, no main actor or its character model not ready; and the party's rule (in a party only the player in its first slot moves).
    static void InstallWorldStateChecks();
    void Update();
    void LateUpdate() { ReportPosition(); }
    // True when a report was made (whether or not the request went out).
    bool ReportPosition();
    void OnQuit();
    static void FlushPendingOnPause();
    void OnApplicationPause(bool paused)
    {
        if (paused)
            FlushPendingOnPause();
    }
    void OnApplicationFocus(bool focused)
    {
        if (!focused)
            FlushPendingOnPause();
    }

    // The in-game steps of the frame (countdown, server timers, the hub's time tick, the timed
    // rewards, the badge checks) with the data manager's server time; nothing while the in-game
    // flag is clear.
    void TickInGame();
    System::DateTime GetServerNow() const { return serverNow; }

    static CoroutineEx* StartLoading();
    static void SetLoadingStarter(CoroutineEx* (*starter)()) { s_LoadingStarter = starter; }
    static void PlayIntroMovie();
    static bool IsSystemVersion();

    float GetLastReportTime() const { return lastReportTime; }
    NuvraEngine::Vector3 GetLastReportedPosition() const { return lastReportedPosition; }

    // The one start-up stage byte the loading window shows (LoadingStage).
    static uint8_t GetPhase() { return LoadingStage::Get(); }
    static void SetPhase(uint8_t phase) { LoadingStage::Set(phase); }
    // Set once the first loading pass showed the loading window: later passes skip the boot
    // windows and the loading window.
    static bool IsStartupDone() { return s_StartupDone; }
    static void SetStartupDone(bool done) { s_StartupDone = done; }
    // The start-up defaults the end of loading hands on: the entry links' option flag and the
    // scene manager's update switch.
    static bool GetOptionA() { return s_OptionA; }
    static bool GetSceneUpdateOn() { return s_SceneUpdateOn; }

    static void RegisterClass(Runtime::ClassBuilder<GameRoot>& builder);

private:
    float lastReportTime = 0.0f;
    NuvraEngine::Vector3 lastReportedPosition{};
    PlayerMovedRecord* movedRecord = nullptr;
    System::DateTime serverNow{};

    static inline bool s_StartupDone = false;
    static inline bool s_OptionA = true;
    static inline bool s_SceneUpdateOn = false;
    static inline CoroutineEx* (*s_LoadingStarter)() = nullptr;
};

// Registers the root component's class (and the main component's) in the game's assembly; later
// calls do nothing.
void RegisterGameRootClasses();
