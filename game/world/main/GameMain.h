// GameMain: the game's main component, a script behaviour on the game's persistent root.
// - Start sets the target frame rate to 30 and the screen sleep time-out to never, sets up the
//   network client (NetClient::Init) before anything connects, then puts the native event
//   listener on its own object and starts it (its plugin events, the badge and the push
//   registration).
// - Update is the frame step of the game's managers, in this order: the server clock
//   (DataMgr::UpdateServerTime) with the scene manager's clock step while its update switch is on
//   (SceneMgr::SetUpdateEnabled), the receive pump (NetClient::Receive), the dispatch of the
//   queued packets to their handlers (PacketCodec::DispatchQueued), the back key, then the
//   pending requests' tick (RequestWaitMgr), so a reply that arrived in a frame is handled before
//   the time-outs of that frame are tested. The back key: only on the Android player, when Escape
//   went down this frame, the quit dialog asks (texts 21477 and 21308; the second button, text
//   21309, and the first do nothing; the third, text 21310, quits the application); the platform
//   is asked first, so other players never read the key. RunFrame is that step with a given frame time, for drivers without
//   the engine's clock (tests, tools); an installed watcher sees the queue between the receive
//   pump and the dispatch (the network probe prints the packets there).
// - OnQuit (also the engine's application-quit message) tells a connected server that the player
//   leaves (request 1/9 with the player's number and the wait flag; the request
//   tracker never tracks 1/9), shuts the network client down and
//   then runs the installed quit routine (none installed: nothing more).
// Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

class GameMain final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr int32_t kTargetFrameRate = 30;
    // The engine's sleep time-out value "never".
    static constexpr int32_t kNeverSleep = -1;
    static constexpr uint8_t kLeaveGroup = 1;
    static constexpr uint8_t kLeaveSubtype = 9;
    // The engine's platform id of the Android player and the Escape key's code.
    static constexpr int32_t kAndroidPlatform = 11;
    static constexpr int32_t kBackKey = 27;
    static constexpr uint32_t kQuitTitleText = 21477;
    static constexpr uint32_t kQuitMessageText = 21308;
    static constexpr uint32_t kStayLabelText = 21309;
    static constexpr uint32_t kQuitLabelText = 21310;
    // Middle centre.
    static constexpr int32_t kQuitMessageAlignment = 4;

    GameMain() {}

    void Start();
    void Update();
    void OnQuit();

    static void RunFrame(float deltaTime);
    // The native event listener on the given object (the one already kept, when there is one),
    // started: Start's last step, for a run whose frame the root component drives.
    static void StartNativeListener(NuvraEngine::GameObject* host);
    // What OnQuit does, for the root component too.
    static void Quit();
    // The back-key step of the frame.
    static void CheckBackKey();
    // Runs in every frame step after the receive pump, before the dispatch (null: none).
    static void SetDispatchWatcher(void (*watcher)());
    // The routine OnQuit hands over to once the network client is shut down (null: none).
    static void SetQuitRoutine(void (*routine)());

    static void RegisterClass(Runtime::ClassBuilder<GameMain>& builder);
};

// Registers the main component's class in the game's assembly; later calls do nothing.
void RegisterGameMainClasses();
