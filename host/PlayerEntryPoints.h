// The host's entry points into the engine: the command line, the two start-up phases that end
// the process on failure, the first scene, the frame step with its quit path, focus, pause and
// clean-up. The host's platform side (process entry and frame driver) calls them on the main
// thread in this order: `PlayerSetupCommandLine`, `PlayerInitNoGraphics`, `PlayerInitGraphics`,
// `PlayerLoadFirstScene`, then `PlayerLoopStep` once per frame with `PlayerSetFocus` and
// `PlayerSetPaused` at any time between frames; `PlayerCleanup` at termination. The state kept
// here is a few process-wide values.
//
// Start-up failures print one line, three spaces, the message and a newline, and end the
// process with status 1 without cleaning up. A quit request ends it with status 0 after
// `PlayerCleanup`.
#pragma once

// Texts of the start-up failures.
extern const char* const kScriptingInitFailedText;
extern const char* const kEngineInitFailedText;
extern const char* const kGfxDeviceInitFailedText;
extern const char* const kGfxInitFailedText;

// The process's first engine call: the engine runtime set-up (records the calling thread as the
// main thread), then the command line is kept for the engine. `argv` must stay valid for the
// life of the process.
void PlayerSetupCommandLine(int argc, const char* const* argv);

// Registers the player's script classes; called once by `PlayerInitNoGraphics` right after the
// managed runtime started, before any script is loaded (the player's script metadata). Null:
// none. Set before `PlayerInitNoGraphics`.
void SetPlayerScriptRegistration(void (*registerScripts)());

// No-graphics start with the application folder: its "Data" folder is the data folder and
// "Data/Managed" the managed folder. Starts the managed runtime, registers the UI system's script
// classes and then the player's scripts, and runs the engine's no-graphics start; exits with status 1 on failure.
void PlayerInitNoGraphics(const char* bundlePath);
// Installs this host's answers to the scripting API's host services (device facts, advertising,
// movies); `PlayerInitNoGraphics` calls it once the managed runtime started.
void InstallScriptHostHooks();
// The rendering API the platform side chose (2 OpenGL ES 2, 3 OpenGL ES 3, 4 Metal; 3 when never
// set); call before `PlayerInitGraphics`.
void PlayerSetRenderingApi(int api);
// Installs the host's graphics functions, creates the graphics device and runs the engine's
// graphics start; exits with status 1 on failure.
void PlayerInitGraphics();
// Loads the first level, then tells the device (its frame statistics start).
void PlayerLoadFirstScene();

// One frame: `PlayerLoop`; afterwards, when the input manager's quit request is set,
// `PlayerCleanup` and the process ends with `PlayerEndStatus()`.
void PlayerLoopStep();
// Engine shutdown (the pause state becomes 2) and the engine runtime's teardown. Idempotent.
void PlayerCleanup();
// The status a run ends with: 0, or 1 when a data file of the run failed to open or load or an
// object of one was refused as damaged.
int PlayerEndStatus();

void PlayerSetFocus(bool focused);
// Pause (state 2) or resume (state 0), then the preferences are written to storage.
void PlayerSetPaused(bool paused);
bool PlayerIsPaused();
