#include "apps/player/EngineLog.h"

#include "engine/core/Logging/LogAssert.h"
#include "platform/ios/Foundation.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// The log file's place and its partial file while the process runs.
std::string gLogPath;
std::string gPartialPath;
int gLogDescriptor = -1;

void PutLogFileInPlace()
{
    if (gLogDescriptor < 0)
        return;
    SetConsoleOutputDescriptor(STDERR_FILENO);
    NSLogSetOutputDescriptor(STDERR_FILENO);
    fsync(gLogDescriptor);
    close(gLogDescriptor);
    gLogDescriptor = -1;
    if (std::rename(gPartialPath.c_str(), gLogPath.c_str()) != 0)
        std::fprintf(stderr, "nuvra-player: the log stays in '%s': %s\n", gPartialPath.c_str(), std::strerror(errno));
}
} // namespace

bool OpenEngineLog(const std::string& path, std::string& error)
{
    if (path.empty())
    {
        SetConsoleOutputDescriptor(STDERR_FILENO);
        return true;
    }
    std::error_code code;
    // Absolute: the start changes the current folder.
    gLogPath = std::filesystem::absolute(path, code).string();
    gPartialPath = gLogPath + ".partial";
    gLogDescriptor = open(gPartialPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (code || gLogDescriptor < 0)
    {
        error = "cannot write the log file '" + gPartialPath + "': " + std::strerror(errno);
        return false;
    }
    SetConsoleOutputDescriptor(gLogDescriptor);
    // The device's console: the host's own NSLog lines join the engine's in the file.
    NSLogSetOutputDescriptor(gLogDescriptor);
    // Registered before the player's own exit handlers, so it runs after them.
    std::atexit(&PutLogFileInPlace);
    return true;
}
