// The headless player: the process entry and the frame driver that stand in for the device's
// application run loop and display link. It starts the engine on an application folder whose
// "Data" folder holds the player data, runs frames as fast as they come and ends the process
// with the host's exit codes: 0 after a quit request (and after -help or --version), 2 when the
// options are wrong, 1 when the start fails (no Data/mainData in the folder, named with its
// path; a script assembly the data names that is neither the program's nor a module in
// "Data/Managed", with its name; engine/scripting/ScriptAssemblyModules.h).
//
// Its options ("-bundle", "-frames", "-prefsFile" ...) are read as PlayerOptions.h describes;
// wrong or unknown ones end the process with status 2, the sentence naming them and the usage.
//
// SIGINT, SIGTERM and SIGHUP ask for a clean quit from the moment the player starts: during
// start-up after the step that is running, later at the end of the running frame; a second one
// ends the process at once. At a quit the player prints one summary line: frames run, objects
// loaded with the first scene, what the data's scripts counted (their calls, the mover's position
// and its coroutine's steps, as their assembly reports them), the start-up tables counted (taken
// once their loading settled: with "-frames" the run goes on past the asked frames until then,
// reporting the asked frames' figures), the running time, the errors the engine logged apart from
// the scripting API's missing classes (counted on their own) and its warnings; with a game host,
// the session ("session: connected", "session: lost at frame <n> (<reason>)" with the frame in
// which the session was first lost and why, or "session: not connected").
#pragma once

// Runs the player over the process's arguments (`argv` must stay valid for the life of the
// process) and ends the process. Call it on the process's first thread before any other thread
// exists.
[[noreturn]] void RunPlayer(int argc, char** argv);

// Called once by RunPlayer on its thread when the player's own set-up is done (options, log,
// preferences, the scripting runtime and the scripts registered) and the engine is about to
// start: no data file of the bundle has been opened yet, and no engine thread exists (the quit
// watch and the collector's markers do). What the hook returns to runs the rest of the start as
// usual. Null by default; a harness that forks the started player once per input sets it before
// RunPlayer.
void SetPlayerBeforeEngineStartHook(void (*hook)());
