// The player's run and its quit signals inside this process, where ThreadSanitizer sees every
// thread the engine starts. Each case runs in a child of its own (a death test), because the
// player ends its process.
#include "apps/player/PlayerRun.h"
#include "apps/player/QuitSignals.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string NextToThisTest(const char* relative)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative).lexically_normal().string();
}

// A thread of the test that takes no quit signal itself and sends one to the process.
void SendToProcessLater(int signalNumber, std::chrono::milliseconds delay)
{
    std::thread([signalNumber, delay] {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        sigaddset(&set, SIGHUP);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        std::this_thread::sleep_for(delay);
        kill(getpid(), signalNumber);
        // The signal was lost: fail instead of running on.
        std::this_thread::sleep_for(std::chrono::seconds(120));
        _exit(3);
    }).detach();
}
std::string gBundle;
std::string gPrefsPath;

// A threadsafe death test runs the test body again in a new process, with a copy of the bundle
// of its own, and the player ends that process by exit: the copy goes at that exit.
void RemoveBundleAtExit()
{
    std::error_code ignored;
    std::filesystem::remove_all(gBundle, ignored);
}

[[noreturn]] void RunPlayerUntilTerminated()
{
    std::atexit(RemoveBundleAtExit);
    SendToProcessLater(SIGTERM, std::chrono::milliseconds(500));
    static char* argv[] = {const_cast<char*>("nuvra-player"), const_cast<char*>("-bundle"), gBundle.data(),
                           const_cast<char*>("-prefsFile"), gPrefsPath.data(), nullptr};
    RunPlayer(5, argv);
}
} // namespace

// A SIGTERM from another thread while the player runs (no frame limit) ends it cleanly.
TEST(PlayerInProcessTest, TerminateSignalQuitsARunningPlayerCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string demoData = NextToThisTest(NUVRA_DEMO_DATA_PATH);
    ASSERT_TRUE(std::filesystem::exists(demoData + "/Data/mainData")) << demoData;
    std::filesystem::copy(demoData, folder.Path(), std::filesystem::copy_options::recursive);

    gBundle = folder.Path();
    gPrefsPath = folder / "prefs.txt";
    EXPECT_EXIT(RunPlayerUntilTerminated(), testing::ExitedWithCode(0), "");
}

// The second quit signal ends the process by its default action even while the main thread is
// busy and never looks at the first.
TEST(PlayerInProcessTest, SecondQuitSignalEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartQuitSignalWatch();
            kill(getpid(), SIGINT);
            while (!QuitSignalReceived())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            kill(getpid(), SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(120));
            _exit(3);
        },
        testing::KilledBySignal(SIGTERM), "");
}
