// GameMain: the game's main component, a script behaviour on the game's persistent root.
// - Start sets the target frame rate to 30 and the screen sleep time-out to never, then sets up
//   the network client (NetClient::Init) before anything connects.
// - Update is the frame step of the game's managers, in this order: the server clock
//   (DataMgr::UpdateServerTime), the receive pump (NetClient::Receive), the dispatch of the
//   queued packets to their handlers (PacketCodec::DispatchQueued), then the pending requests'
//   tick (RequestWaitMgr), so a reply that arrived in a frame is handled before the time-outs of
//   that frame are tested. RunFrame is that step with a given frame time, for drivers without
//   the engine's clock (tests, tools); an installed watcher sees the queue between the receive
//   pump and the dispatch (the network probe prints the packets there).
// - OnQuit (also the engine's application-quit message) tells a connected server that the player
//   leaves (request 1/9 with the player's number, not tracked), shuts the network client down and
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

    GameMain() {}

    void Start();
    void Update();
    void OnQuit();

    static void RunFrame(float deltaTime);
    // Runs in every frame step after the receive pump, before the dispatch (null: none).
    static void SetDispatchWatcher(void (*watcher)());
    // The routine OnQuit hands over to once the network client is shut down (null: none).
    static void SetQuitRoutine(void (*routine)());

    static void RegisterClass(Runtime::ClassBuilder<GameMain>& builder);
};

// Registers the main component's class in the game's assembly; later calls do nothing.
void RegisterGameMainClasses();
