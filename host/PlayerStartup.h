// The engine's side of the host's start-up and shut-down calls. The host calls, in this order:
// `PlayerProcessSetup`; `PlayerInitEngineNoGraphics` (the process ends with status 1 on false);
// after creating the graphics device `PlayerInitEngineGraphics` (status 1 on false);
// `LoadFirstScene`; one `PlayerLoop` per frame, with `SetPlayerFocus` and `SetPlayerPause` on
// activation changes; at the end `PlayerShutdown` and `PlayerProcessTeardown` (status 0).
//
// The engine objects belong to their layers; this file keeps only the process flag, the pause
// state and the cached focus decision. Main thread only; `PlayerProcessSetup` records the
// calling thread as the main thread. Failures are printed to the console and answered false.
#pragma once

#include <cstdint>

class AsyncOperation;

// The player data file of the data folder: global managers and the first scene.
extern const char* const kPlayerDataFileName;

enum PlayerPauseState : int32_t
{
    kPlayerRunning = 0,
    kPlayerPaused = 2,
};

// First engine call of the process; idempotent until `PlayerProcessTeardown`.
void PlayerProcessSetup();
// Last engine call of the process; idempotent.
void PlayerProcessTeardown();

// Checks that "mainData" exists in `dataFolder`, creates the persistent manager, makes the data
// folder the current directory, registers the default resource paths, initialises the engine and
// preloads the first global managers. False (with the console text) on the first failure.
bool PlayerInitEngineNoGraphics(const char* dataFolder, const char* applicationFolder);
// After the host created the device: initialises graphics and loads every global manager.
bool PlayerInitEngineGraphics();
// Refreshes the manager context, runs the before-load script methods, loads the first scene
// synchronously and runs the after-load script methods.
void LoadFirstScene();
// Registers "library/nuvra default resources" and "resources/nuvra_builtin_extra" with the
// persistent manager.
void SetupDefaultResourcePaths(const char* applicationFolder);
// Loads "mainData" as level 0. Asynchronously returns the operation (the caller holds one
// reference); synchronously returns null once the load completed.
AsyncOperation* LoadFirstSceneFiles(bool asynchronous);

// 0 runs, 2 pauses; nothing without build settings or when the state does not change.
void SetPlayerPause(int32_t state);
int32_t GetPlayerPauseState();
// Sends "OnApplicationFocus" to every active game object when the player data is newer than
// 2.6.1f3.
void SetPlayerFocus(bool focused);
// Sets the quit request and sends "OnApplicationQuit" to every active game object, then stops
// the loading thread. Nothing without player settings.
void NotifyQuit();
// Pauses, notifies the quit, then takes every layer down; the persistent manager last.
void PlayerShutdown();
