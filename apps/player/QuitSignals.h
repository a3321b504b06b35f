// The player's quit signals: SIGINT, SIGTERM and SIGHUP. `StartQuitSignalWatch` blocks them in
// the calling thread, so that every thread started afterwards (the engine's, the collector's)
// inherits the block and no handler ever runs on one of them, and starts one thread that takes
// them with `sigwaitinfo`: the first asks for a quit, which the main thread reads between its
// steps; a second one ends the process at once by that signal's default action, even when the
// main thread is stuck in a step. Call it first thing in the process, before any thread exists.
#pragma once

void StartQuitSignalWatch();
// A quit signal arrived. Any thread.
bool QuitSignalReceived();
