// The game-server session in the player: with a game host given (-gameHost <host:port>), the
// session connects there in place of the server list's host. `GameSessionRun` (the game's
// assembly, base NuvraEngine.MonoBehaviour) carries the main component (GameMain: the network
// client's set-up and per-frame step with the group-1 handlers installed) and prints, once the
// server accepted a login, "Session: logged in as <name>, character <id>" through the engine's
// log; the login itself is driven by the login windows (the demo's stand in for them).
//
// ConfigureGameSession stores the host (call it before the engine starts);
// RegisterGameSessionRun registers the session's and the main component's classes and installs
// the handlers (after the scripting runtime started, before the script manager loads);
// StartGameSessionRun puts both components on a new game object once the first scene is loaded.
// Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <string>

class GameSessionRun : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<GameSessionRun>& builder);

private:
    bool reported = false;
};

void ConfigureGameSession(const std::string& gameHost);
void RegisterGameSessionRun();
void StartGameSessionRun();
