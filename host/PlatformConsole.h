// The host's side of the engine console: the log callback the application installs, and the
// start-up step that mirrors console output to the system log when standard output is not
// seekable (a pipe or a terminal rather than a file). Call both from the main thread during
// start-up; the hook they install is process-wide.
#pragma once

#include "engine/core/Logging/LogAssert.h"

// Installs `hook` as the console output hook (null removes it); the second argument has no
// effect.
void SetLogCallback(PrintfConsoleCallback hook, bool unused);

// When standard output is not seekable, installs a hook that writes each formatted console text
// to the system log and lets it go to standard output as well.
void InitConsoleLogMirror();
