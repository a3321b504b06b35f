// The headless player: the process entry and the frame driver that stand in for the device's
// application run loop and display link. It starts the engine on an application folder whose
// "Data" folder holds the player data, runs frames as fast as they come and ends the process
// with the host's exit codes: 0 after a quit request, 1 when the start fails.
//
// Options (engine style, one leading "-"):
//   -bundle <folder>     the application folder (default: the current folder)
//   -frames <count>      request quit so that exactly <count> frames run (default: run until a
//                        script or a signal requests quit)
//   -prefsFile <path>    the player-preference file (default: the platform's preference folder)
// SIGINT and SIGTERM request quit at the end of the running frame; a second one ends the process. At a quit the player prints
// one summary line: frames run, objects loaded with the first scene, the demo scripts' calls
// and the running time.
#include "Classes/PlatformConsole.h"
#include "Classes/PlayerEntryPoints.h"
#include "Classes/PlayerPrefsFile.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/serialize/files/CommandLine.h"
#include "tools/demo/DemoScripts.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace
{
volatile std::sig_atomic_t gSignalQuit = 0;

struct RunStatistics
{
    int64_t frames = 0;
    size_t objectsLoaded = 0;
    std::chrono::steady_clock::time_point start;
};
RunStatistics gStatistics;

// The first signal asks for a clean quit; a second one ends the process at once.
void OnQuitSignal(int signalNumber)
{
    gSignalQuit = 1;
    std::signal(signalNumber, SIG_DFL);
}

[[noreturn]] void UsageError(const std::string& message)
{
    std::fprintf(stderr, "nuvra-player: %s\n", message.c_str());
    std::exit(1);
}

// -1 without the option.
int64_t ReadFrameCount()
{
    if (!CommandLineHasOption("frames"))
        return -1;
    const std::string text = CommandLineFirstValue("frames");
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
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - gStatistics.start).count();
    const DemoScriptCounts& scripts = GetDemoScriptCounts();
    std::printf("nuvra-player: %lld frames, %zu objects loaded, scripts: Awake %lld, Start %lld, "
                "Update %lld, Counter B at (%.2f, %.2f, %.2f), coroutine steps %lld, %.3f s\n",
                static_cast<long long>(gStatistics.frames), gStatistics.objectsLoaded,
                static_cast<long long>(scripts.awake), static_cast<long long>(scripts.start),
                static_cast<long long>(scripts.update), scripts.moverX, scripts.moverY, scripts.moverZ,
                static_cast<long long>(scripts.coroutineSteps), seconds);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    PlayerSetupCommandLine(argc, argv);
    InitPlatformFlags();
    std::signal(SIGPIPE, SIG_IGN);

    std::string bundle = CommandLineFirstValue("bundle");
    if (CommandLineHasOption("bundle") && bundle.empty())
        UsageError("-bundle needs the application folder");
    if (bundle.empty())
        bundle = ".";
    const int64_t frameLimit = ReadFrameCount();

    // The preferences exist before the engine, as the platform's user defaults do.
    std::string prefsPath = CommandLineFirstValue("prefsFile");
    if (prefsPath.empty())
        prefsPath = PlayerPrefsFile::DefaultPath("nuvra-player");
    std::unique_ptr<PlayerPrefsFile> prefs;
    if (!prefsPath.empty())
    {
        prefs = std::make_unique<PlayerPrefsFile>(prefsPath);
        const std::string error = prefs->Load();
        if (!error.empty())
            std::fprintf(stderr, "nuvra-player: preferences not read (%s)\n", error.c_str());
        PlayerPrefs::SetStore(prefs.get());
    }

    SetPlayerScriptRegistration(&RegisterDemoScripts);
    PlayerInitNoGraphics(bundle.c_str());
    PlayerInitGraphics();
    PlayerLoadFirstScene();
    gStatistics.objectsLoaded = CountPersistentObjects();
    PlayerSetFocus(true);

    std::signal(SIGINT, &OnQuitSignal);
    std::signal(SIGTERM, &OnQuitSignal);
    std::atexit(&PrintSummary);
    gStatistics.start = std::chrono::steady_clock::now();
    for (;;)
    {
        const bool lastFrame = frameLimit > 0 && gStatistics.frames + 1 >= frameLimit;
        if ((lastFrame || gSignalQuit != 0) && Nuvra::GetInputManagerPtr() != nullptr)
            Nuvra::GetInputManager().SetShouldQuit(true);
        // Nothing resumes a paused headless player but a quit.
        if (PlayerIsPaused())
        {
            if (gSignalQuit != 0)
            {
                PlayerCleanup();
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        ++gStatistics.frames;
        PlayerLoopStep();
    }
}
