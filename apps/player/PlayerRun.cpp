#include "apps/player/PlayerRun.h"

#include "host/display/DisplayManager.h"
#include "engine/modules/audio/AudioManager.h"
#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/PlayerEntryPoints.h"
#include "host/PlayerPrefsFile.h"
#include "host/SensorsAndJoysticks.h"
#include "apps/player/EngineLog.h"
#include "apps/player/FileMicrophone.h"
#include "apps/player/FrameFileWriter.h"
#include "host/UserDefaultsPrefs.h"
#include "host/Video/FileCamera.h"
#include "apps/player/PlayerOptions.h"
#include "apps/player/QuitSignals.h"
#include "apps/player/WindowOpenRun.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/core/Utilities/ProcessStartTime.h"
#include "engine/core/Utilities/ProgramOptions.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/ProgramBinaryCacheGLES.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptAssemblyModules.h"
#include "engine/serialize/DataFileFailures.h"
#include "host/web/WWWConnection.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/update/ResPath.h"
#include "game/net/NetClient.h"
#include "game/world/startup/ContentUpdateRun.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/world/startup/GameSessionRun.h"
#include "platform/ios/Keychain.h"
#include "platform/ios/PhotoAlbum.h"
#include "game/world/startup/StartupTableLoad.h"
#include "platform/ios/CADisplayLink.h"
#include "platform/kits/audio/AudioKitHost.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UIDevice.h"
#include "platform/metal/MetalStandIn.h"
#include "platform/gles/EAGLContext.h"
#include "platform/desktop/DesktopAudio.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopWindow.h"
#include "engine/core/Objects/PlayerSettings.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace
{
struct RunStatistics
{
    int64_t frames = 0;
    size_t objectsLoaded = 0;
    std::chrono::steady_clock::time_point start;
    // The player's start (RunPlayer entered) and the first frame's start, on the steady clock.
    std::chrono::steady_clock::time_point playerStart;
    std::chrono::steady_clock::time_point firstFrameStart;
    // From the player's start to the end of the first drawn frame (its present); until a frame
    // was presented, to the start of the first frame.
    double startupSeconds = 0.0;
    // From the program's execution to RunPlayer (the loader and the static initializers); -1
    // when the system does not tell.
    double processLoadSeconds = -1.0;
    // -verbose: the start-up's steps go to the engine log once the first frame is drawn.
    bool reportStartSteps = false;
    // The start-up table loading as of the last frame ("tables 140/140"); empty without one.
    std::string tables;
    // The engine classes and methods the scripting API does not have yet (logged as errors).
    long long missingScriptClasses = 0;
    // The GLSL program builds made before the first frame started.
    GlslProgramBuildTimes buildsBeforeFirstFrame;
    // Taken when the asked frames are over and the run waits for the start-up tables.
    double frameSeconds = -1.0;
    ScriptRunCounts scripts;
};
RunStatistics gStatistics;
// The program binary cache's file, in the preferences' folder.
constexpr const char* kProgramCacheFileName = "ShaderPrograms.cache";
// The asked frames are over; the run waits for the start-up tables to settle.
// Read by the present hook, which runs on the render thread with the threaded device.
std::atomic<bool> gOvertime{false};
// Set once the process may end with a quit (not a failed start): the summary is printed then.
bool gSummaryArmed = false;
PlayerPrefsFile* gPrefs = nullptr;
// Lives for the process: the exit handler writes the last frame.
FrameFileWriter* gFrameWriter = nullptr;
// -gfxRecordMetal: the frames run on the recording Metal layer.
bool gRecordMetal = false;

void OnFramePresented(EAGLContext*, int width, int height, const uint8_t* pixels, void*)
{
    if (gFrameWriter != nullptr && !gOvertime)
        gFrameWriter->OnFrame(width, height, pixels);
}

void WriteLastFrameAtExit()
{
    std::string error;
    if (gFrameWriter != nullptr && !gFrameWriter->WriteLastFrame(error))
        std::fprintf(stderr, "nuvra-player: %s\n", error.c_str());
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

// -frameTime: the time manager's real-time source reads this clock, which every display-link tick
// (one player frame each) advances by exactly the asked seconds, in place of the wall clock.
double gFrameTime = 0.0;
double gTickClock = 0.0;
bool gTickClockInstalled = false;

double TickClockSeconds()
{
    return gTickClock;
}

// Before the first scene's load resets the clocks, so that no game time ever comes from the wall
// clock: the engine has started (with its time manager) by the run loop's first turn, and the
// graphics start and the first scene come in a later one.
void InstallTickClock()
{
    if (gFrameTime <= 0.0 || gTickClockInstalled)
        return;
    if (Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr())
    {
        time->SetRealTimeSource(&TickClockSeconds);
        gTickClockInstalled = true;
    }
}

// The WAV output (-audioOut) and the desktop's sound device: the host's clock gives 800 frames of
// 48 kHz output per player frame.
bool gAudioOut = false;
bool gAudioHostClock = false;
// -webcamFrames: the folder camera hands a frame to its running captures before every frame.
bool gWebcamFrames = false;
uint64_t gAudioFramesMixed = 0;
float gAudioPeak = 0.0f;
constexpr uint64_t kAudioFramesPerPlayerFrame = 48000 / 60;

void AdvanceAudioOutput()
{
    AudioManager* manager = GetAudioManagerPtr();
    FMOD::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
    if (!gAudioHostClock || system == nullptr)
        return;
    AudioKitHost::AdvanceOutput(system, kAudioFramesPerPlayerFrame);
    gAudioFramesMixed = AudioKitHost::GetMixedFrames(system);
    gAudioPeak = AudioKitHost::GetPeak(system);
}

// The content update runs (a content host was given).
bool gContentUpdate = false;

// Every web transfer of the player is bounded by what it fetches (the game's content settings).
WWWTransferLimits ContentTransferLimits(const std::string& url)
{
    WWWTransferLimits limits;
    limits.maxBytes = ResPath::TransferCapOf(url);
    limits.totalMilliseconds = ContentSettings::transferMilliseconds;
    return limits;
}

// ", objects refused <n>" when objects of the data files were refused or repaired as damaged
// (each named in its own error line), then ", data files failed <n>: <file>, <file>" when data
// files of the run failed to open or load.
std::string FailedDataFilesText()
{
    const long long refused = GetRefusedObjectCount();
    std::string text = refused > 0 ? ", objects refused " + std::to_string(refused) : std::string();
    const auto failures = GetDataFileFailures();
    if (failures.empty())
        return text;
    text += ", data files failed " + std::to_string(failures.size()) + ":";
    for (size_t i = 0; i < failures.size(); ++i)
        text += (i == 0 ? " " : ", ") + failures[i].first;
    return text;
}

// A game host was given: the game-server session runs.
bool gGameSession = false;
// The frame in which the session was first lost (-1: not lost).
int64_t gSessionLostFrame = -1;

// Before every frame and at the end: a loss of the session found since is of the last frame run.
void NoteSessionLoss()
{
    if (gGameSession && gSessionLostFrame < 0 && NetClient::GetLossCount() > 0)
        gSessionLostFrame = gStatistics.frames;
}

// ", session: connected", ", session: lost at frame <n> (<reason>)" or ", session: not connected"
// with a game host; empty without one.
std::string SessionText()
{
    if (!gGameSession)
        return std::string();
    NoteSessionLoss();
    if (gSessionLostFrame >= 0)
        return ", session: lost at frame " + std::to_string(gSessionLostFrame) + " (" +
               NetClient::GetFirstLossReason() + ")";
    return NetClient::HasEverConnected() ? ", session: connected" : ", session: not connected";
}

// The start-up as far as it has come: to the end of the first drawn frame once one was presented.
void UpdateStartupSeconds()
{
    const double presentedAt = GetEAGLStartTimes().firstPresentAt;
    if (presentedAt < 0.0)
        return;
    const double playerStart =
        std::chrono::duration<double>(gStatistics.playerStart.time_since_epoch()).count();
    gStatistics.startupSeconds = presentedAt - playerStart;
}

// -verbose, once the first frame is drawn: the start-up's steps in the engine log, from the
// process's start to the end of the first present. The engine start is the time from RunPlayer to
// the first frame without the EGL display, the context and the shader programs built before the
// first frame (compiled, or restored from the program cache beside the preferences).
void ReportStartSteps()
{
    if (!gStatistics.reportStartSteps)
        return;
    const EAGLStartTimes times = GetEAGLStartTimes();
    if (times.firstPresentAt < 0.0)
        return;
    gStatistics.reportStartSteps = false;
    auto seconds = [](std::chrono::steady_clock::time_point point) {
        return std::chrono::duration<double>(point.time_since_epoch()).count();
    };
    const double toFirstFrame = seconds(gStatistics.firstFrameStart) - seconds(gStatistics.playerStart);
    const double processLoad = std::max(gStatistics.processLoadSeconds, 0.0);
    const double display = std::max(times.displaySeconds, 0.0);
    const double context = std::max(times.firstContextSeconds, 0.0);
    const GlslProgramBuildTimes& builds = gStatistics.buildsBeforeFirstFrame;
    UpdateStartupSeconds();
    printf_console("nuvra-player: start-up %.1f ms: process load %.1f ms, EGL %.1f ms, context %.1f ms, engine start "
                   "%.1f ms, shader programs %.1f ms (%d compiled, %d from the cache), first frame %.1f ms\n",
                   (processLoad + gStatistics.startupSeconds) * 1000.0, processLoad * 1000.0, display * 1000.0,
                   context * 1000.0, std::max(toFirstFrame - display - context - builds.seconds, 0.0) * 1000.0,
                   builds.seconds * 1000.0, builds.compiled, builds.restored,
                   (times.firstPresentAt - seconds(gStatistics.firstFrameStart)) * 1000.0);
}

// A desktop window is open (-desktop).
bool gDesktop = false;

void PrintSummary()
{
    if (!gSummaryArmed)
        return;
    UpdateStartupSeconds();
    if (gContentUpdate)
        ReportUnfinishedContentUpdate();
    if (gPrefs != nullptr && gPrefs->LoadFailed())
    {
        const std::string& saved = gPrefs->GetSavedAsidePath();
        std::fprintf(stderr, "nuvra-player: preferences file '%s' was not read and is left as it is; %s%s%s\n",
                     gPrefs->GetPath().c_str(),
                     saved.empty() ? "this run's preferences were not saved" : "this run's preferences were saved to '",
                     saved.c_str(), saved.empty() ? "" : "'");
    }
    const double seconds =
        gOvertime ? gStatistics.frameSeconds
                  : std::chrono::duration<double>(std::chrono::steady_clock::now() - gStatistics.start).count();
    const ScriptRunCounts scripts = gOvertime ? gStatistics.scripts : GetScriptRunCounts();
    const std::string tables = gStatistics.tables.empty() ? std::string() : gStatistics.tables + ", ";
    // The scripting API's classes still to come are logged as errors at every start: counted apart,
    // so that a clean run reads "errors 0".
    const long long missingClasses = gStatistics.missingScriptClasses;
    std::printf("nuvra-player: %lld frames, %zu objects loaded, scripts: Awake %lld, Start %lld, "
                "Update %lld, Counter B at (%.2f, %.2f, %.2f), coroutine steps %lld, %s%.3f s, errors %lld, "
                "missing script classes %lld, warnings %lld, start-up %.1f ms%s%s\n",
                static_cast<long long>(gStatistics.frames), gStatistics.objectsLoaded,
                static_cast<long long>(scripts.awake), static_cast<long long>(scripts.start),
                static_cast<long long>(scripts.update), scripts.moverX, scripts.moverY, scripts.moverZ,
                static_cast<long long>(scripts.coroutineSteps), tables.c_str(), seconds,
                GetLoggedErrorCount() - missingClasses, missingClasses, GetLoggedWarningCount(),
                gStatistics.startupSeconds * 1000.0, SessionText().c_str(), FailedDataFilesText().c_str());
    if (gRecordMetal)
    {
        const std::shared_ptr<MTLDevice> device = MTLCreateSystemDefaultDevice();
        std::printf("metal: %llu command buffers committed, %d pipeline states\n",
                    static_cast<unsigned long long>(MTLCommittedCommandBufferCount()),
                    device != nullptr ? device->StateCount("MTLRenderPipelineState") : 0);
    }
    if (gDesktop)
    {
        // What is still queued reaches the device first.
        CloseDesktopAudio(1.0);
        const DesktopAudioCounts sound = GetDesktopAudioCounts();
        if (sound.deviceOpen)
            std::printf("desktop: sound %llu frames queued, %llu played, %llu of silence for want of frames, %llu "
                        "dropped\n",
                        static_cast<unsigned long long>(sound.framesQueued),
                        static_cast<unsigned long long>(sound.framesPlayed),
                        static_cast<unsigned long long>(sound.underrunFrames),
                        static_cast<unsigned long long>(sound.droppedFrames));
        const DesktopInputCounts dropped = GetDesktopInputCounts();
        std::printf("desktop: %lld frames shown in the window, %lld not shown, events dropped: %lld of other "
                    "windows, %lld of fingers not down, %lld fingers beyond the most, %lld texts too long\n",
                    static_cast<long long>(GetEAGLWindowSwapCount()),
                    static_cast<long long>(GetEAGLWindowSwapFailures()), static_cast<long long>(dropped.otherWindow),
                    static_cast<long long>(dropped.unknownFinger), static_cast<long long>(dropped.tooManyFingers),
                    static_cast<long long>(dropped.textTooLong));
    }
    if (gAudioOut)
        std::printf("audio: %llu frames mixed, peak %.4f\n", static_cast<unsigned long long>(gAudioFramesMixed),
                    gAudioPeak);
    std::fflush(stdout);
}

// Between the start-up steps: a quit signal ends the run cleanly here.
void QuitIfSignalled()
{
    if (!QuitSignalReceived())
        return;
    PlayerCleanup();
    gSummaryArmed = true;
    std::exit(PlayerEndStatus());
}

int64_t gFrameLimit = -1;
// The bundle ships the table bundle: the game's start-up tables load from it.
bool gTableLoad = false;
void (*gBeforeEngineStartHook)() = nullptr;

void RegisterPlayerScripts()
{
    // The engine's assemblies are registered; the game's classes go into the data's assembly.
    MarkProgramScriptAssemblies();
    if (gContentUpdate)
        RegisterContentUpdateRun();
    if (gTableLoad)
        RegisterStartupTableLoad();
    if (gGameSession)
        RegisterGameSessionRun();
    // The last step before the engine starts (PlayerInitNoGraphics goes on with the platform
    // services and then the engine, which reads the player data first).
    if (gBeforeEngineStartHook != nullptr)
        gBeforeEngineStartHook();
}

// The data's script assemblies, as the script manager names them: each one the player does not
// carry comes as a module in the data's "Managed" folder. One that is missing or broken ends the
// start, as the data's scripts need it.
void LoadDataScriptAssembly(const char* assemblyName)
{
    std::string error;
    const ScriptAssemblySource source =
        LoadScriptAssembly(GetScriptingRuntimeStartInfo().dataFolder.c_str(), assemblyName, error);
    if (source == ScriptAssemblySource::kMissing || source == ScriptAssemblySource::kBroken)
    {
        std::fprintf(stderr, "nuvra-player: %s\n", error.c_str());
        std::exit(1);
    }
}

void ReportSceneStartError(const std::string& error)
{
    std::fprintf(stderr, "nuvra-player: %s\n", error.c_str());
}

// Before every frame: the first one marks the end of the start (objects loaded, clock started);
// the last asked frame, or a quit signal, asks the engine to quit at the end of the frame.
void BeforePlayerFrame()
{
    NoteSessionLoss();
    if (gFrameTime > 0.0)
    {
        InstallTickClock();
        gTickClock += gFrameTime;
    }
    if (!gSummaryArmed)
    {
        // A quit signal that came during the start ends the run before its first frame.
        QuitIfSignalled();
        gStatistics.objectsLoaded = CountPersistentObjects();
        if (const ScriptingManager* scripting = GetScriptingManagerPtr())
            gStatistics.missingScriptClasses = scripting->GetMissingCommonEntryCount();
        gSummaryArmed = true;
        const std::chrono::steady_clock::time_point firstFrame = std::chrono::steady_clock::now();
        gStatistics.startupSeconds = std::chrono::duration<double>(firstFrame - gStatistics.start).count();
        gStatistics.start = firstFrame;
        gStatistics.firstFrameStart = firstFrame;
        gStatistics.buildsBeforeFirstFrame = GetGlslProgramBuildTimes();
        if (gGameSession)
            StartGameSessionRun();
        RunScriptSceneStartHooks(&ReportSceneStartError);
        if (gContentUpdate)
            StartContentUpdateRun();
        else if (gTableLoad)
            BeginStartupTableLoad();
    }
    if (gTableLoad)
        gStatistics.tables = GetStartupTableLoadSummary();
    ReportStartSteps();
    StepWindowOpen();
    const bool quitSignalled = QuitSignalReceived();
    // The asked frames are over but the start-up tables are still loading: the run goes on, its
    // frames neither counted nor written, until nothing can change the table count any more.
    const bool tablesPending = gTableLoad && !gContentUpdate && !IsStartupTableLoadSettled();
    if (gFrameLimit > 0 && gStatistics.frames >= gFrameLimit)
    {
        if (!gOvertime)
        {
            // With the threaded device the asked frames' presents may still be on their way to
            // the render thread: they are written before the overtime starts.
            if (GetGfxThreadingMode() == 1 && IsGfxDeviceCreated())
                GetGfxDevice().FinishRendering();
            gOvertime = true;
            gStatistics.frameSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - gStatistics.start).count();
            gStatistics.scripts = GetScriptRunCounts();
        }
        if ((!tablesPending || quitSignalled) && Nuvra::GetInputManagerPtr() != nullptr)
            Nuvra::GetInputManager().SetShouldQuit(true);
        return;
    }
    const bool lastFrame =
        ((gFrameLimit > 0 && gStatistics.frames + 1 >= gFrameLimit) || ScenarioQuitReached()) && !tablesPending;
    if ((lastFrame || quitSignalled) && Nuvra::GetInputManagerPtr() != nullptr)
        Nuvra::GetInputManager().SetShouldQuit(true);
    if (gStatistics.frames > 0)
        AdvanceAudioOutput(); // the previous frame's share of the output
    if (gWebcamFrames)
        DeliverFileCameraFrame();
    ++gStatistics.frames;
}

// -desktop: the window's events every run-loop turn; its title the product's name once the
// player settings are in.
bool gDesktopTitled = false;

void OnDesktopKey(int keyCode, bool down)
{
    if (Nuvra::GetInputManagerPtr() != nullptr)
        Nuvra::GetInputManager().SetKeyState(keyCode, down);
}

// The window's new size is the screen's: the interface follows it as after a device rotation.
void OnDesktopResize(int pointWidth, int pointHeight)
{
    if (NuvraAppController* controller = GetAppController())
        controller->resizeScreen({static_cast<double>(pointWidth), static_cast<double>(pointHeight)});
}

// The display is gone: the run ends as a terminate ends it (the preferences saved).
[[noreturn]] void OnDesktopDisplayLost()
{
    UIApplication::sharedApplication().terminate();
    PlayerCleanup();
    std::exit(PlayerEndStatus());
}

void StepDesktop()
{
    if (!gDesktop)
        return;
    if (!gDesktopTitled)
    {
        if (const Nuvra::PlayerSettings* settings = Nuvra::GetPlayerSettingsIfLoaded())
        {
            const std::string name(settings->productName.c_str());
            if (!name.empty())
                SetDesktopWindowTitle(name);
            gDesktopTitled = true;
        }
    }
    PumpDesktopEvents();
}

// Opens the desktop window of the main screen's size, or ends the process with status 2 and the
// sentence that names what is missing.
void OpenDesktop()
{
    const CGRect screen = UIScreen::mainScreen().bounds();
    std::string error;
    if (!OpenDesktopWindow(static_cast<int>(screen.width), static_cast<int>(screen.height), "nuvra-player", error))
    {
        std::fprintf(stderr, "nuvra-player: %s\n", error.c_str());
        std::exit(2);
    }
    const DesktopWindowSize size = GetDesktopWindowSize();
    SetDesktopInputWindow(GetDesktopWindowId(), size.pointWidth, size.pointHeight);
    SetDesktopKeyHandler(&OnDesktopKey);
    SetDesktopResizeHandler(&OnDesktopResize);
    SetDesktopDisplayLostHandler(&OnDesktopDisplayLost);
    gDesktop = true;
}

// Every run-loop turn: quit signals during the start and while no frame runs, and a gentle pace
// while the player is paused (its display link goes on ticking, running no frame).
void BetweenRunLoopTurns()
{
    InstallTickClock();
    StepDesktop();
    if (!gSummaryArmed)
    {
        QuitIfSignalled();
        return;
    }
    if (PlayerIsPaused() || didResignActive)
    {
        if (QuitSignalReceived())
        {
            PlayerCleanup();
            std::exit(PlayerEndStatus());
        }
        // Paused frames do not count toward -frames; a pause that nothing in the scenario will
        // end finishes the run as many ticks after the scenario's last event.
        const int64_t idle = UIApplication::ticksSinceScriptEnded();
        if (gFrameLimit > 0 && idle >= gFrameLimit)
        {
            std::fprintf(stderr, "nuvra-player: still paused %lld ticks after the scenario's last event; quitting\n",
                         static_cast<long long>(idle));
            PlayerCleanup();
            std::exit(PlayerEndStatus());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The application folder must hold the player data; without it the start would fail in the
// engine, naming no folder.
void CheckBundleFolder(const std::string& bundle)
{
    std::error_code error;
    const std::filesystem::path mainData = std::filesystem::path(bundle) / "Data" / "mainData";
    if (std::filesystem::is_regular_file(mainData, error))
        return;
    std::fprintf(stderr,
                 "nuvra-player: no player data in '%s' (looked for '%s'); -bundle <folder> names the application "
                 "folder that holds Data/mainData (nuvra-demo-data <folder> writes the demo's)\n",
                 std::filesystem::absolute(bundle, error).lexically_normal().c_str(), mainData.c_str());
    std::exit(1);
}

// The longest scenario file read.
constexpr size_t kMaxScenarioBytes = 16 << 20;

void ReadScenarioFile(const std::string& path)
{
    std::string text;
    std::string error;
    if (!ReadProgramFile(path, kMaxScenarioBytes, text, error))
    {
        std::fprintf(stderr, "nuvra-player: the scenario file: %s\n", error.c_str());
        std::exit(1);
    }
    // A scenario is a text file: anything else (an image, an archive) is the wrong file, refused
    // as a usage error before any work.
    const std::string notText = CheckProgramTextFile("-scenario", path, text);
    if (!notText.empty())
        std::exit(ProgramUsageError(PlayerCommandLine(), notText));
    // The "window" lines are the player's own; the rest goes to the platform's script.
    std::string rest;
    if (!TakeScenarioWindowLines(text, rest, error))
    {
        std::fprintf(stderr, "nuvra-player: scenario '%s', %s\n", path.c_str(), ProgramPrintable(error).c_str());
        std::exit(1);
    }
    std::vector<UIScriptedEvent> events;
    if (!ParseEventScript(rest, events, error))
    {
        std::fprintf(stderr, "nuvra-player: scenario '%s', %s\n", path.c_str(), ProgramPrintable(error).c_str());
        std::exit(1);
    }
    UIApplication::setEventScript(std::move(events));
}
} // namespace

void SetPlayerBeforeEngineStartHook(void (*hook)())
{
    gBeforeEngineStartHook = hook;
}

void RunPlayer(int argc, char** argv)
{
    StartQuitSignalWatch();
    gStatistics.start = std::chrono::steady_clock::now();
    gStatistics.playerStart = gStatistics.start;
    gStatistics.processLoadSeconds = SecondsSinceProcessStart();
    PlayerOptions options;
    std::string optionError;
    switch (ReadPlayerOptions(argc, argv, options, optionError))
    {
    case PlayerOptionsRead::kRun:
        break;
    case PlayerOptionsRead::kHelp:
        std::fputs(ProgramHelpText(PlayerCommandLine()).c_str(), stdout);
        std::exit(0);
    case PlayerOptionsRead::kVersion:
        std::printf("nuvra-player %s\n", kEngineVersion);
        std::exit(0);
    case PlayerOptionsRead::kError:
        std::exit(ProgramUsageError(PlayerCommandLine(), optionError));
    }
    if (options.desktop)
    {
        // Before any work: a desktop run without a display to open ends here.
        const std::string missing = MissingDesktopDisplay([](const char* name) -> const char* { return std::getenv(name); });
        if (!missing.empty())
        {
            std::fprintf(stderr, "nuvra-player: %s\n", missing.c_str());
            std::exit(2);
        }
    }
    std::string logError;
    if (!OpenEngineLog(options.logFilePath, logError))
    {
        std::fprintf(stderr, "nuvra-player: %s\n", logError.c_str());
        std::exit(1);
    }
    CheckBundleFolder(options.bundle);
    gStatistics.reportStartSteps = options.verbose;
    // The platform as the options describe it: the device, the bundle and the scripted events.
    // The scenario first: its "window" lines, as -window, make the run one of the game's screens.
    if (!options.scenarioPath.empty())
        ReadScenarioFile(options.scenarioPath);
    if (options.windowId != 0)
        AddWindowOpen(0, options.windowId, options.windowHasArgs, options.windowArgs);
    // A game session, or a run that opens the game's windows, shows the game's own scenes only.
    const bool gameScreens = !options.gameHost.empty() || HasWindowOpens();
    if (gameScreens)
        ShowGameScreensOnly();
    std::string deviceError;
    if (!options.devicePath.empty())
    {
        // A file that is no device property list is a usage error, refused before any work.
        if (!UIDevice::loadDeviceFile(options.devicePath, &deviceError))
            std::exit(ProgramUsageError(PlayerCommandLine(), "-device " + deviceError));
    }
    else if (gameScreens)
        // The game's windows are laid out for its landscape screen.
        UIDevice::useMainScreen(UIDevice::kSessionScreen, 1.0);
    if (options.desktop)
        OpenDesktop();
    // Absolute, as the start changes the current folder before the data files are read.
    NSBundle::setMainBundlePath(options.bundle.empty() ? options.bundle
                                                       : std::filesystem::absolute(options.bundle).string());
    CADisplayLink::setRealTime(options.realTime);
    gFrameTime = options.frameTime;
    gFrameLimit = options.frameLimit;
    if (!options.audioOutPath.empty())
    {
        AudioKitHost::OutputSettings audio;
        audio.kind = AudioKitHost::OutputKind::WavFile;
        audio.wavPath = std::filesystem::absolute(options.audioOutPath).string();
        audio.driverCount = 1;
        AudioKitHost::SetOutputSettings(audio);
        gAudioOut = true;
    }
    if (options.desktop)
    {
        // The mix goes to the desktop's sound device too, block by block, at the host's clock.
        AudioKitHost::OutputSettings audio = AudioKitHost::GetOutputSettings();
        if (audio.kind == AudioKitHost::OutputKind::NoSound)
            audio.kind = AudioKitHost::OutputKind::NoSoundHostClock;
        audio.driverCount = 1;
        audio.blockSink = &QueueDesktopAudioBlock;
        AudioKitHost::SetOutputSettings(audio);
    }
    gAudioHostClock = gAudioOut || options.desktop;
    if (!options.webcamFramesFolder.empty())
    {
        if (!InstallFileCamera(std::filesystem::absolute(options.webcamFramesFolder).string()))
        {
            std::fprintf(stderr, "nuvra-player: no camera frames in %s\n", options.webcamFramesFolder.c_str());
            std::exit(1);
        }
        gWebcamFrames = true;
    }
    if (!options.microphonePath.empty())
    {
        std::string microphoneError;
        if (!InstallFileMicrophone(options.microphonePath, microphoneError))
        {
            std::fprintf(stderr, "nuvra-player: no microphone: %s\n", microphoneError.c_str());
            std::exit(1);
        }
    }
    {
        // The album folder: the option's, else the application's library folder's PhotoAlbum.
        const std::string documents = GetDocumentsFolder();
        if (!options.photoAlbumFolder.empty())
            PhotoAlbum::SetFolder(std::filesystem::absolute(options.photoAlbumFolder).string());
        else if (!documents.empty())
            PhotoAlbum::SetFolder(
                std::filesystem::path(documents).parent_path().append("Library").append("PhotoAlbum").string());
    }
    SetWWWLimitChooser(&ContentTransferLimits);
    if (!options.contentHost.empty())
    {
        gContentUpdate = true;
        ConfigureContentUpdateRun(options.contentHost);
    }
    else
    {
        // No address is made and nothing is fetched or looked up; the log says why, once.
        printf_console("nuvra-player: content update: no content host\n");
    }
    if (!options.gameHost.empty())
    {
        gGameSession = true;
        ConfigureGameSession(options.gameHost);
        // The credential store's file lives in the application's library folder, beside the
        // documents folder.
        const std::string documents = GetDocumentsFolder();
        if (!documents.empty())
            Keychain::SetFolder(std::filesystem::path(documents).parent_path().append("Library").string());
    }
    gTableLoad = ConfigureStartupTableLoad(options.bundle);
    if (gTableLoad && !gContentUpdate)
        ConfigureStartupTableLoadWithoutContentHost();
    if (HasWindowOpens())
        ConfigureWindowOpen(options.bundle, gTableLoad, !options.gameHost.empty());
    // Absolute, as the start changes the current folder before the first frame is written.
    auto absolutePath = [](const std::string& path) {
        return path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
    };
    gFrameWriter = new FrameFileWriter(absolutePath(options.writeFramesFolder), absolutePath(options.writeLastFramePath),
                                   options.writeFramesAlpha);
    std::string frameError;
    if (!gFrameWriter->Check(frameError))
    {
        std::fprintf(stderr, "nuvra-player: %s\n", frameError.c_str());
        std::exit(1);
    }
    // Frames are drawn by the OpenGL ES device; the displays hand every presented frame over.
    InstallGLESGfxDeviceCreator();
    if (options.gfxRecordMetal)
    {
        // The Metal layer answers, so the API list's Metal entry is chosen.
        gRecordMetal = true;
        MTLEnableRecordingDevice(true);
        InstallMetalGfxDeviceCreator();
    }
    if (options.threadedGfx)
    {
        InstallThreadedGfxDevice();
        SetThreadedGfxDeviceRequested(true);
    }
    if (gFrameWriter->Enabled())
        SetDisplayPresentHook(&OnFramePresented, nullptr);

    InitPlatformFlags();
    PlayerSetupCommandLine(argc, argv);
    LogStaticModuleTable();
    ClearInputSwitches();
    std::signal(SIGPIPE, SIG_IGN);
    std::atexit(&PrintSummary);
    std::atexit(&WriteLastFrameAtExit);

    // The preferences exist before the engine, as the platform's user defaults do. The path is
    // made absolute here, before the start changes the current folder.
    const std::string prefsPath =
        options.prefsPath.empty() ? PlayerPrefsFile::DefaultPath("nuvra-player") : options.prefsPath;
    if (!prefsPath.empty())
    {
        gPrefs = new PlayerPrefsFile(prefsPath);
        // The vendor identifier and the linked shader programs are kept beside the preferences.
        const std::string& kept = gPrefs->GetPath();
        const std::string folder = kept.substr(0, kept.rfind('/'));
        UIDevice::setIdentifierFolder(folder);
        SetProgramBinaryCachePath(folder + "/" + kProgramCacheFileName);
        const std::string error = gPrefs->Load();
        if (!error.empty())
            std::fprintf(stderr,
                         "nuvra-player: preferences not read (%s); the file is left as it is and this run's "
                         "preferences go beside it\n",
                         error.c_str());
        // Kept for the process, as the user defaults are.
        PlayerPrefs::SetStore(new UserDefaultsPrefs(*gPrefs));
    }
    QuitIfSignalled();

    SetPlayerScriptRegistration(&RegisterPlayerScripts);
    SetScriptAssemblyLoader(&LoadDataScriptAssembly);
    SetPlayerFrameHook(&BeforePlayerFrame);
    NSRunLoop::mainRunLoop().setTurnHook(&BetweenRunLoopTurns);
    // The application run loop: launching starts the engine without graphics, the first
    // activation schedules the graphics start, and the display link drives the frames until a
    // quit ends the process.
    RegisterNuvraAppControllerClass();
    UIApplicationMain(argc, argv, nullptr, kNuvraAppControllerClassName);
    PlayerCleanup();
    std::exit(PlayerEndStatus());
}
