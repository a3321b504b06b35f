// The player's whole data path over damaged data: each input replaces one file of a demo bundle
// and the player runs on it exactly as a user starts it (options, preferences, the file reader,
// the persistent manager, the global managers' preload and load, the preload manager, the first
// scene, three frames and the clean-up). The first byte chooses the file ("mainData",
// "sharedassets0.assets" or the default-resources file), the rest is its content.
//
// The engine starts once per process, so every input runs in a child process: a crash, a
// sanitizer report, a hang or any end but the player's own exit statuses (0 after the frames,
// 1 after a refused start) aborts the fuzzer on that input. The child's coverage does not reach
// the fuzzer, so the search mutates the seeds (written by the demo-data writer) without coverage
// feedback.
#include "Classes/EngineInitialization.h"
#include "Classes/PlayerStartup.h"
#include "apps/player/PlayerRun.h"
#include "engine/scripting/MonoManager.h"
#include "tools/demo/DemoDataWriter.h"
#include "tools/demo/DemoScripts.h"

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct BundleFile
{
    const char* name;
    std::string intact;
};
BundleFile gBundleFiles[] = {{"mainData", {}}, {"sharedassets0.assets", {}}, {"nuvra default resources", {}}};
std::string gBundle;
std::string gPlayerPrefsPath;
constexpr auto kRunLimit = std::chrono::seconds(20);

bool WriteWhole(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

// The player ends its process with exit(); ending the child here keeps the fuzzer's own exit
// hook (which takes any exit inside an input for a finding) from running in it.
void EndChildWithStatus(int status, void*)
{
    _exit(status);
}

[[noreturn]] void WriteDemoBundleInChild()
{
    const char* const arguments[] = {"fuzz"};
    PlayerProcessSetup();
    InitializeScriptingRuntime("", "", 1, arguments);
    RegisterDemoScripts();
    InitializeEngine();
    std::string error;
    const bool written = WriteDemoData(gBundle, error);
    std::fputs(error.c_str(), stderr);
    _exit(written ? 0 : 1);
}

[[noreturn]] void RunPlayerInChild()
{
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0)
        dup2(null, 1); // the engine's console; sanitizer reports go to standard error
    on_exit(&EndChildWithStatus, nullptr);
    static char* argv[] = {const_cast<char*>("nuvra-player"), const_cast<char*>("-bundle"), gBundle.data(),
                           const_cast<char*>("-frames"), const_cast<char*>("3"), const_cast<char*>("-prefsFile"),
                           gPlayerPrefsPath.data(), nullptr};
    RunPlayer(7, argv);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/nuvra-fuzz-player-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::perror("mkdtemp");
        std::abort();
    }
    gBundle = pattern;
    gPlayerPrefsPath = gBundle + "/prefs.txt";
    const pid_t child = fork();
    if (child == 0)
        WriteDemoBundleInChild();
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        std::fprintf(stderr, "the demo bundle could not be written to %s\n", gBundle.c_str());
        std::abort();
    }
    for (BundleFile& file : gBundleFiles)
    {
        std::ifstream in(gBundle + "/Data/" + file.name, std::ios::binary);
        file.intact.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const BundleFile& file = gBundleFiles[data[0] % (sizeof(gBundleFiles) / sizeof(gBundleFiles[0]))];
    const std::string path = gBundle + "/Data/" + file.name;
    if (!WriteWhole(path, data + 1, size - 1))
        std::abort();

    const pid_t child = fork();
    if (child == 0)
        RunPlayerInChild();
    if (child < 0)
        std::abort();
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (ended == 0)
    {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        std::fprintf(stderr, "the player hung on this %s\n", file.name);
        std::abort();
    }
    WriteWhole(path, file.intact.data(), file.intact.size());
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1))
    {
        std::fprintf(stderr, "the player on this %s ended with %s %d\n", file.name,
                     WIFEXITED(status) ? "status" : "signal", WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        std::abort();
    }
    return 0;
}
