// The engine-level start-up and shut-down routines the player's start-up calls around the loading
// machinery: `InitializeEngine` before a graphics device exists, `InitializeEngineGraphics` once
// it does, `ShutdownEngineGraphics` and `ShutdownEngine` at the end of the process. Each layer's
// objects stay owned by that layer; these routines only run its set-up and clean-up in order.
//
// Main thread only, once per process each (`InitializeEngineGraphics` and
// `ShutdownEngineGraphics` return at once when there is nothing to do). None of them fails.
#pragma once

// The engine version text logged when graphics initialise.
extern const char* const kEngineVersionText;

// Records the main thread, starts "BatchDeleteObjects", registers and completes every engine
// class, creates the asynchronous read manager, the message registry and the manager context,
// registers the static modules and runs their start hooks, then installs the scripting layer's
// hooks. Returns true.
bool InitializeEngine();
// Logs "Initialize engine version: %s\n", builds the message handler tables, fills the built-in
// resource table and marks graphics initialised. Returns true; a second call does nothing.
bool InitializeEngineGraphics();
// When graphics are initialised: unloads the built-in resources and marks graphics not
// initialised. Returns true.
bool ShutdownEngineGraphics();
// Lets the device finish its work, destroys every object, cleans the class registry, runs the
// modules' stop hooks, shuts graphics down, stops "BatchDeleteObjects" and releases the message
// registry and the asynchronous read manager. The preload manager must be stopped before.
void ShutdownEngine();
// True between `InitializeEngineGraphics` and `ShutdownEngineGraphics`.
bool IsEngineGraphicsInitialized();
