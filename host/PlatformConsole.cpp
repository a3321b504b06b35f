/*
 * Routes engine console text through one process-wide hook, so of InitConsoleLogMirror and
 * SetLogCallback the later call decides which hook stays.
 */
#include "host/PlatformConsole.h"

#include <cstdarg>
#include <syslog.h>
#include <unistd.h>

namespace
{
int SystemLogConsoleCallback(int consoleLevel, const char* format, va_list args)
{
    vsyslog(LOG_USER | LOG_NOTICE, format, args);
    // Non-zero: the text goes to standard output too.
    return 1;
}

bool IsStandardOutputSeekable()
{
    // A zero offset from the current position moves nothing, so this only probes; on a pipe lseek
    // fails with -1.
    return lseek(STDOUT_FILENO, 0, SEEK_CUR) != off_t(-1);
}
} // namespace

void SetLogCallback(PrintfConsoleCallback hook, bool unused)
{
    SetPrintfConsoleCallback(hook);
}

void InitConsoleLogMirror()
{
    if (!IsStandardOutputSeekable())
        SetPrintfConsoleCallback(&SystemLogConsoleCallback);
}
