// Where the player sends the engine's console log: standard error, so that the player's own lines
// (its life-cycle lines and the summary) are alone on standard output, or the file that
// "-logFile <path>" names. The file is written as the run goes, one write a text, beside its
// place as "<path>.partial", and put in place of an older file in one step when the process
// exits; after a crash the partial file holds every line written up to it. Main thread, at start.
#pragma once

#include <string>

// Sends the log to standard error (an empty path) or into the log file; false with the reason
// when the file cannot be made.
bool OpenEngineLog(const std::string& path, std::string& error);
