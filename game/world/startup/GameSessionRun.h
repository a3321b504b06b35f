// The game-server session in the player: with a game host given (-gameHost <host:port>), the
// session connects there in place of the server list's host. The session's object carries the
// game's root component (GameRoot: at its start-up the network client's set-up with the handlers
// of the game's features installed, GameSwitchboard; every frame the main component's step, then,
// once logged in, the countdown, the server timers, the hub's time tick, the timed rewards and
// the badge checks, then the pathfinding update; the position report in the late update; the
// pause, focus and quit flushes), the native event listener, started, and `GameSessionRun` (the
// game's assembly, base NuvraEngine.MonoBehaviour), which prints, once the server accepted a
// login, "Session: logged in as <name>, character <id>" through the engine's log, then, whenever
// the player's rows the server sent change, "Player: level <l> units <n> items <m> flags <f>"
// (the main unit's level, the occupied unit slots, the item rows holding an item, the set flags
// of the second flag set), and "Player: flag <n> set" / "cleared" for each single flag change
// (6/1); the login itself is driven by the login windows (the demo's stand in for them).
//
// ConfigureGameSession stores the host (call it before the engine starts);
// RegisterGameSessionRun registers the session's and the root component's classes and the game's
// features with their handlers (after the scripting runtime started, before the script manager
// loads);
// StartGameSessionRun puts them on a new game object (named kGameSessionObjectName) once the
// first scene is loaded.
// ShowGameScreensOnly marks a run that shows the game's own screens only (a game session, or a run
// that opens the game's windows), which GameScreensOnly then answers; call it before the engine
// starts. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <string>

inline constexpr const char* kGameSessionObjectName = "Game Session";

class GameSessionRun : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<GameSessionRun>& builder);

private:
    void ShowPlayerSummary();

    bool reported = false;
    int64_t shownSummary = -1;
};

void ConfigureGameSession(const std::string& gameHost);
void RegisterGameSessionRun();
void StartGameSessionRun();
void ShowGameScreensOnly();
bool GameScreensOnly();
