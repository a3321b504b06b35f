#include "apps/player/PlayerRun.h"

#include "Classes/PlatformConsole.h"
#include "Classes/PlayerEntryPoints.h"
#include "Classes/PlayerPrefsFile.h"
#include "apps/player/QuitSignals.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "tools/demo/DemoScripts.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace
{
const char kPlayerUsage[] = "usage: nuvra-player [-bundle <folder>] [-frames <count>] [-prefsFile <path>]";

// The engine's own options (the player's command line passes them on): flags, and options that
// take the arguments after them up to the next option.
const char* const kEngineFlagOptions[] = {"batchmode", "automated", "runUnitTests", "no-extensions",
                                          "force-clamped", "force-desktop-glcontext"};
const char* const kEngineValueOptions[] = {"stackTraceLogType", "fmoddebuglevel"};

struct RunStatistics
{
    int64_t frames = 0;
    size_t objectsLoaded = 0;
    std::chrono::steady_clock::time_point start;
};
RunStatistics gStatistics;
// Set once the process may end with a quit (not a failed start): the summary is printed then.
bool gSummaryArmed = false;
PlayerPrefsFile* gPrefs = nullptr;

struct PlayerOptions
{
    std::string bundle = ".";
    int64_t frameLimit = -1; // -1: no limit
    std::string prefsPath;   // empty: the platform's default
};

[[noreturn]] void UsageError(const std::string& message)
{
    std::fprintf(stderr, "nuvra-player: %s\n%s\n", message.c_str(), kPlayerUsage);
    std::exit(1);
}

// "-" + name, ASCII letters compared without case (as the engine's command line compares).
bool IsOption(const char* argument, const char* name)
{
    if (argument[0] != '-')
        return false;
    const char* a = argument + 1;
    for (; *a != '\0' && *name != '\0'; ++a, ++name)
    {
        const char x = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
        const char y = (*name >= 'A' && *name <= 'Z') ? char(*name - 'A' + 'a') : *name;
        if (x != y)
            return false;
    }
    return *a == '\0' && *name == '\0';
}

template <size_t N>
bool IsOneOf(const char* argument, const char* const (&names)[N])
{
    for (const char* name : names)
    {
        if (IsOption(argument, name))
            return true;
    }
    return false;
}

int64_t ParseFrameCount(const std::string& text)
{
    int64_t count = 0;
    bool valid = !text.empty() && text.size() <= 18;
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            valid = false;
            break;
        }
        count = count * 10 + (c - '0');
    }
    if (!valid || count < 1)
        UsageError("-frames needs a whole number of at least 1, not \"" + text + "\"");
    return count;
}

PlayerOptions ReadPlayerOptions(int argc, char** argv)
{
    PlayerOptions options;
    bool seenBundle = false;
    bool seenFrames = false;
    bool seenPrefs = false;
    // A path option's value is the next argument unless that is an option.
    const auto pathValue = [&](int& i, const char* what) {
        if (i + 1 >= argc || argv[i + 1][0] == '-' || argv[i + 1][0] == '\0')
            UsageError(std::string(argv[i]) + " needs " + what);
        return std::string(argv[++i]);
    };
    const auto once = [&](bool& seen, int i) {
        if (seen)
            UsageError(std::string(argv[i]) + " is given twice");
        seen = true;
    };
    for (int i = 1; i < argc; ++i)
    {
        const char* argument = argv[i];
        if (IsOption(argument, "bundle"))
        {
            once(seenBundle, i);
            options.bundle = pathValue(i, "the application folder");
        }
        else if (IsOption(argument, "prefsFile"))
        {
            once(seenPrefs, i);
            options.prefsPath = pathValue(i, "a file path");
        }
        else if (IsOption(argument, "frames"))
        {
            once(seenFrames, i);
            // A number is expected: the next argument is the value even when it starts with "-".
            if (i + 1 >= argc)
                UsageError(std::string(argument) + " needs a whole number of at least 1");
            options.frameLimit = ParseFrameCount(argv[++i]);
        }
        else if (IsOneOf(argument, kEngineFlagOptions))
        {
        }
        else if (argument[0] == '-')
        {
            if (!IsOneOf(argument, kEngineValueOptions))
                std::fprintf(stderr, "nuvra-player: unknown option \"%s\" ignored\n", argument);
            // The option's values go with it.
            while (i + 1 < argc && argv[i + 1][0] != '-')
                ++i;
        }
        else
        {
            std::fprintf(stderr, "nuvra-player: argument \"%s\" ignored\n", argument);
        }
    }
    return options;
}

size_t CountPersistentObjects()
{
    size_t count = 0;
    for (const auto& entry : Nuvra::Object::GetInstanceIDTable())
    {
        if (entry.second != nullptr && entry.second->IsPersistent())
            ++count;
    }
    return count;
}

void PrintSummary()
{
    if (!gSummaryArmed)
        return;
    if (gPrefs != nullptr && gPrefs->LoadFailed())
    {
        const std::string& saved = gPrefs->GetSavedAsidePath();
        std::fprintf(stderr, "nuvra-player: preferences file '%s' was not read and is left as it is; %s%s%s\n",
                     gPrefs->GetPath().c_str(),
                     saved.empty() ? "this run's preferences were not saved" : "this run's preferences were saved to '",
                     saved.c_str(), saved.empty() ? "" : "'");
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - gStatistics.start).count();
    const DemoScriptCounts& scripts = GetDemoScriptCounts();
    std::printf("nuvra-player: %lld frames, %zu objects loaded, scripts: Awake %lld, Start %lld, "
                "Update %lld, %.3f s, errors %lld, warnings %lld\n",
                static_cast<long long>(gStatistics.frames), gStatistics.objectsLoaded,
                static_cast<long long>(scripts.awake), static_cast<long long>(scripts.start),
                static_cast<long long>(scripts.update), seconds, GetLoggedErrorCount(), GetLoggedWarningCount());
    std::fflush(stdout);
}

// Between the start-up steps: a quit signal ends the run cleanly here.
void QuitIfSignalled()
{
    if (!QuitSignalReceived())
        return;
    PlayerCleanup();
    gSummaryArmed = true;
    std::exit(0);
}
} // namespace

void RunPlayer(int argc, char** argv)
{
    StartQuitSignalWatch();
    gStatistics.start = std::chrono::steady_clock::now();
    const PlayerOptions options = ReadPlayerOptions(argc, argv);
    PlayerSetupCommandLine(argc, argv);
    InitPlatformFlags();
    std::signal(SIGPIPE, SIG_IGN);
    std::atexit(&PrintSummary);

    // The preferences exist before the engine, as the platform's user defaults do. The path is
    // made absolute here, before the start changes the current folder.
    const std::string prefsPath =
        options.prefsPath.empty() ? PlayerPrefsFile::DefaultPath("nuvra-player") : options.prefsPath;
    if (!prefsPath.empty())
    {
        gPrefs = new PlayerPrefsFile(prefsPath);
        const std::string error = gPrefs->Load();
        if (!error.empty())
            std::fprintf(stderr,
                         "nuvra-player: preferences not read (%s); the file is left as it is and this run's "
                         "preferences go beside it\n",
                         error.c_str());
        PlayerPrefs::SetStore(gPrefs);
    }
    QuitIfSignalled();

    SetPlayerScriptRegistration(&RegisterDemoScripts);
    PlayerInitNoGraphics(options.bundle.c_str());
    QuitIfSignalled();
    PlayerInitGraphics();
    QuitIfSignalled();
    PlayerLoadFirstScene();
    gStatistics.objectsLoaded = CountPersistentObjects();
    QuitIfSignalled();
    PlayerSetFocus(true);

    gSummaryArmed = true;
    gStatistics.start = std::chrono::steady_clock::now();
    for (;;)
    {
        const bool quitSignalled = QuitSignalReceived();
        const bool lastFrame = options.frameLimit > 0 && gStatistics.frames + 1 >= options.frameLimit;
        if ((lastFrame || quitSignalled) && Nuvra::GetInputManagerPtr() != nullptr)
            Nuvra::GetInputManager().SetShouldQuit(true);
        // Nothing resumes a paused headless player but a quit.
        if (PlayerIsPaused())
        {
            if (quitSignalled)
            {
                PlayerCleanup();
                std::exit(0);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        ++gStatistics.frames;
        PlayerLoopStep();
    }
}
