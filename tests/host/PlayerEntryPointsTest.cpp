/*
 * Drives the player from command line to clean-up through its host entry points, on a demo bundle
 * written afresh for each test. The engine work runs inside EXPECT_EXIT, in a child process, so
 * engine globals and the process end stay away from the test runner. Results come back as an exit
 * status, where each non-zero value names the check that failed, and as text on standard error.
 * The pause test also has the parent read the preferences file that the child left on disk.
 */
#include "host/PlayerEntryPoints.h"

#include "host/EngineInitialization.h"
#include "host/PlayerPrefsFile.h"
#include "host/PlayerStartup.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/scripting/MonoManager.h"
#include "engine/serialize/assets/AsyncOperation.h"
#include "tests/host/DemoBundleForTests.h"
#include "tools/demo/DemoScripts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

namespace
{
// Only the program name, so the command line carries no options.
const char* const kArguments[] = {"player"};


// Starts the engine on the demo bundle through the host's entry points, up to the graphics.
void StartOnDemoData(const std::string& bundle)
{
    // Arguments and script registration are handed over before the engine is initialised, and
    // graphics come last; both tests share this order.
    PlayerSetupCommandLine(1, kArguments);
    SetPlayerScriptRegistration(&RegisterDemoScripts);
    PlayerInitNoGraphics(bundle.c_str());
    PlayerInitGraphics();
}

class PlayerEntryPointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/player-entry-XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_Bundle = pattern;
        WriteDemoBundleInChild(s_Bundle);
    }
    // Runs in the parent only, since the children leave through exit and never return to the
    // fixture.
    void TearDown() override { std::filesystem::remove_all(s_Bundle); }

    static inline std::string s_Bundle;
};
} // namespace

// The first scene loaded in the background: it waits at 0.9 while activation is held back, and
// its behaviours wake only once it is allowed to finish.
TEST_F(PlayerEntryPointsTest, AsynchronousFirstSceneWaitsAtNinetyPercentUntilActivated)
{
    // Status 2 means no load operation was returned, 3 that the held state was wrong, and 4 that
    // activation, the script counts or the final object count were wrong.
    EXPECT_EXIT(
        {
            StartOnDemoData(s_Bundle);
            AsyncOperation* load = LoadFirstSceneFiles(true);
            if (load == nullptr)
                std::exit(2);
            load->SetAllowSceneActivation(false);
            auto runFramesUntil = [](auto done, int frames = 2000) {
                // The cap turns a load that never arrives into a failed check instead of a hang:
                // 2000 frames with 2 ms pauses last at least 4 seconds. A condition that already
                // holds runs no frame, and one that is always false runs exactly the given number,
                // such as 20.
                for (int frame = 0; frame < frames && !done(); ++frame)
                {
                    // The pause after the frame gives work on other threads time to advance.
                    PlayerLoop();
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            };
            runFramesUntil([&] { return load->GetProgress() >= 0.9f; });
            const float held = load->GetProgress();
            runFramesUntil([] { return false; }, 20); // more frames change nothing
            std::fprintf(stderr, "held %.2f done %d awake %lld\n", held, load->IsDone() ? 1 : 0,
                         static_cast<long long>(GetDemoScriptCounts().awake));
            if (held != 0.9f || load->GetProgress() != 0.9f || load->IsDone() || GetDemoScriptCounts().awake != 0)
                std::exit(3);
            load->SetAllowSceneActivation(true);
            runFramesUntil([&] { return load->IsDone(); });
            const bool activated = load->IsDone() && load->GetProgress() == 1.0f;
            load->Release();
            PlayerLoop();
            const DemoScriptCounts counts = GetDemoScriptCounts();
            std::fprintf(stderr, "activated %d awake %lld start %lld\n", activated ? 1 : 0,
                         static_cast<long long>(counts.awake), static_cast<long long>(counts.start));
            PlayerCleanup();
            std::exit(activated && counts.awake == 2 && counts.start == 2 && Nuvra::Object::GetInstanceIDTable().size() == 0 ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

// Pause writes the preferences and resumes cleanly; a quit request ends the process from the
// frame step with status 0, after a clean-up that leaves no object.
TEST_F(PlayerEntryPointsTest, PauseSyncsPreferencesAndQuitEndsTheProcessCleanly)
{
    // Built before the child starts, so both processes name the same file; it lies in the bundle
    // folder and goes with it.
    const std::string prefsPath = s_Bundle + "/prefs.txt";
    EXPECT_EXIT(
        {
            static PlayerPrefsFile prefs(prefsPath);
            PlayerPrefs::SetStore(&prefs);
            StartOnDemoData(s_Bundle);
            PlayerLoadFirstScene();
            for (int frame = 0; frame < 3; ++frame)
                PlayerLoopStep();
            PlayerPrefs::SetInt("Level", 4);
            PlayerSetPaused(true);
            const bool paused = PlayerIsPaused();
            const bool synced = std::filesystem::exists(prefsPath);
            PlayerSetPaused(false);
            if (!paused || !synced || PlayerIsPaused())
                std::exit(2);
            std::atexit([] {
                // Runs within the exit that the quit step triggers, so it reports what is left at
                // that point. With two behaviours, 8 updates fit four frames: the three before the
                // pause and the quitting one.
                std::fprintf(stderr, "update %lld objects %zu\n",
                             static_cast<long long>(GetDemoScriptCounts().update), Nuvra::Object::GetInstanceIDTable().size());
            });
            Nuvra::GetInputManager().SetShouldQuit(true);
            PlayerLoopStep();
            std::exit(5); // not reached: the step ends the process
        },
        testing::ExitedWithCode(0), "update 8 objects 0");
    // A new store in the parent can know the level only from the file.
    PlayerPrefsFile written(prefsPath);
    ASSERT_EQ(written.Load(), "");
    int level = 0;
    EXPECT_TRUE(written.GetInt("Level", level));
    EXPECT_EQ(level, 4);
}
