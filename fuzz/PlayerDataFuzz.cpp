// The player's whole data path over damaged data: each input replaces one file of a demo bundle
// and the player runs on it exactly as a user starts it (options, preferences, the file reader,
// the persistent manager, the global managers' preload and load, the preload manager, the first
// scene, three frames and the clean-up). The first byte chooses the file ("mainData",
// "sharedassets0.assets" or the default-resources file), the rest is its content.
//
// The engine starts once per process, so every input runs in a process of its own, forked by a
// start-up server: a process that runs the player up to the point where the engine is about to
// start (options, log, preferences, the scripting runtime, every script class registered; no
// data file opened yet), and there forks one child per input, which goes on from that point as a
// user's run does. What a fork does not carry is made again in the child: the quit-signal watch
// and the collector's marker threads (the collector's own fork handling around the fork); the
// server checks that no other thread exists when it forks. The preferences are read once, by the
// server, so every input starts from the same ones (a child's save is not read back) and its run
// does not depend on the inputs before it. The fuzzing process writes the input's file, asks the
// server for a run and reads back how the child ended: a crash, a sanitizer report (the child
// then ends with a status of its own), a hang (the server ends a child that has used 20 s of processor time, or none for 60 s: a loaded
// machine slows a run's clock time, not the processor time it needs) or any
// end but the player's own exit statuses (0 after the frames, 1 after a refused start) aborts the
// fuzzer on that input, and so does a server that ends. The child's coverage reaches the fuzzer through the coverage counters, which are made shared memory
// before the server starts (the whole pages among them; the counters on the pages they share with
// other data are copied back when the child exits). Seeds: the demo-data writer's files.
//
// NUVRA_PLAYER_FUZZ_FAULT (a check of the harness itself, never set in a fuzzing run) makes every
// child fail on purpose right after its fork: "crash" (a null write), "overflow" (a heap read past
// a block), "hang" or "status" (exit status 3); each must abort the fuzzer on the first input.
#include "apps/player/PlayerRun.h"
#include "apps/player/QuitSignals.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <cstring>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <gc/gc.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <sys/prctl.h>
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
// A run hangs when it has used this much processor time without ending (a loaded machine slows
// its clock time, not its processor time) ...
constexpr double kRunProcessorSeconds = 20.0;
// ... or when its processor time has not grown for this long (a wait that never ends).
constexpr auto kRunStallLimit = std::chrono::seconds(60);
// The child's status after a sanitizer report (the sanitizer's own, 1, is the player's refused
// start).
constexpr int kSanitizerReportStatus = 86;
// The start-up server's status when it cannot serve runs (a thread it cannot fork with, a failed
// fork).
constexpr int kServerFailedStatus = 87;

// The fuzzer's coverage counters (the linker's bounds of their section).
extern "C" uint8_t __start___sancov_cntrs[] __attribute__((weak));
extern "C" uint8_t __stop___sancov_cntrs[] __attribute__((weak));

// The counters outside the shared pages: [begin, sharedBegin) and [sharedEnd, end), handed back
// by the child through `gEdgeCopy` (shared memory too).
struct CounterPages
{
    uint8_t* begin = nullptr;
    uint8_t* sharedBegin = nullptr;
    uint8_t* sharedEnd = nullptr;
    uint8_t* end = nullptr;
    uint8_t* edgeCopy = nullptr;
};
CounterPages gCounters;

void ShareCoverageCounters()
{
    if (__start___sancov_cntrs == nullptr || +__stop___sancov_cntrs <= +__start___sancov_cntrs)
        return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    CounterPages counters;
    counters.begin = __start___sancov_cntrs;
    counters.end = __stop___sancov_cntrs;
    counters.sharedBegin = reinterpret_cast<uint8_t*>((uintptr_t(counters.begin) + page - 1) & ~(page - 1));
    counters.sharedEnd = reinterpret_cast<uint8_t*>(uintptr_t(counters.end) & ~(page - 1));
    if (counters.sharedEnd <= counters.sharedBegin)
        counters.sharedBegin = counters.sharedEnd = counters.end;
    const size_t edgeSize = size_t(counters.sharedBegin - counters.begin) + size_t(counters.end - counters.sharedEnd);
    void* edgeCopy = mmap(nullptr, edgeSize + 1, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (edgeCopy == MAP_FAILED)
        return;
    counters.edgeCopy = static_cast<uint8_t*>(edgeCopy);
    const size_t sharedSize = size_t(counters.sharedEnd - counters.sharedBegin);
    if (sharedSize != 0)
    {
        void* shared = mmap(nullptr, sharedSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED)
            return;
        std::memcpy(shared, counters.sharedBegin, sharedSize);
        if (mremap(shared, sharedSize, sharedSize, MREMAP_MAYMOVE | MREMAP_FIXED, counters.sharedBegin) == MAP_FAILED)
            return;
    }
    gCounters = counters;
}

// In the child, at its end: the counters outside the shared pages.
void CopyEdgeCountersOut()
{
    if (gCounters.edgeCopy == nullptr)
        return;
    const size_t head = size_t(gCounters.sharedBegin - gCounters.begin);
    std::memcpy(gCounters.edgeCopy, gCounters.begin, head);
    std::memcpy(gCounters.edgeCopy + head, gCounters.sharedEnd, size_t(gCounters.end - gCounters.sharedEnd));
}

// In the parent, after a child's end.
void CopyEdgeCountersIn()
{
    if (gCounters.edgeCopy == nullptr)
        return;
    const size_t head = size_t(gCounters.sharedBegin - gCounters.begin);
    std::memcpy(gCounters.begin, gCounters.edgeCopy, head);
    std::memcpy(gCounters.sharedEnd, gCounters.edgeCopy + head, size_t(gCounters.end - gCounters.sharedEnd));
}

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
    CopyEdgeCountersOut();
    _exit(status);
}

void EndChildAfterSanitizerReport()
{
    _exit(kSanitizerReportStatus);
}

// The run's bundle copy goes when the fuzzing process ends (a child ends through _exit and never
// gets here; the check keeps any other exit of one from removing its parent's folder).
pid_t gBundleOwner = 0;

void RemoveBundleCopy()
{
    if (getpid() != gBundleOwner)
        return;
    std::error_code code;
    std::filesystem::remove_all(gBundle, code);
}

// A finding ends the fuzzer at once (its crash handler writes the input): the bundle copy goes
// first, as no exit handler runs after an abort.
[[noreturn]] void AbortOnFinding()
{
    RemoveBundleCopy();
    std::abort();
}

// The demo bundle the build wrote with the demo-data writer (its script module included), copied
// into the run's own folder. The writer is not linked here: the player loads the demo's scripts
// from the bundle's module, and a second copy of them in this program would clash with it.
bool CopyDemoBundle()
{
    std::error_code code;
    const std::filesystem::path written =
        std::filesystem::read_symlink("/proc/self/exe", code).parent_path() / NUVRA_DEMO_DATA_PATH;
    if (code)
        return false;
    std::filesystem::copy(written, gBundle,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          code);
    return !code;
}

// The start-up server's pipes: requests (one byte each) from the fuzzing process, replies (a
// `RunReply` each) to it.
int gRequestRead = -1;
int gRequestWrite = -1;
int gReplyRead = -1;
int gReplyWrite = -1;
pid_t gServer = 0;

struct RunReply
{
    int status = 0; // the child's wait status
    int hung = 0;
};

bool ReadWholly(int fd, void* data, size_t size)
{
    auto* bytes = static_cast<uint8_t*>(data);
    while (size != 0)
    {
        const ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

bool WriteWholly(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size != 0)
    {
        const ssize_t put = write(fd, bytes, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        size -= size_t(put);
    }
    return true;
}

// The threads of the server other than its own: the collector's markers ("GC-marker-N") and at
// most one more, the quit-signal watch. Any other is named and the server stops, as a child
// would run without it.
bool OnlyForkSafeThreadsRun()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return false;
    const std::string self = std::to_string(gettid());
    std::vector<std::string> others;
    while (const dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.' || self == entry->d_name)
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("GC-marker", 0) != 0)
            others.push_back(name);
    }
    closedir(tasks);
    if (others.size() <= 1)
        return true;
    std::string names;
    for (const std::string& name : others)
        names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "player_data: more threads than the quit watch run where the server forks: %s\n",
                 names.c_str());
    return false;
}

// NUVRA_PLAYER_FUZZ_FAULT in a child (see the top of this file).
void FailOnPurposeIfAsked()
{
    const char* fault = std::getenv("NUVRA_PLAYER_FUZZ_FAULT");
    if (fault == nullptr || fault[0] == '\0')
        return;
    if (std::strcmp(fault, "crash") == 0)
    {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    if (std::strcmp(fault, "overflow") == 0)
    {
        volatile char* block = new char[8];
        std::printf("%d\n", block[8]);
        delete[] block;
    }
    if (std::strcmp(fault, "hang") == 0)
    {
        for (;;)
            pause();
    }
    if (std::strcmp(fault, "status") == 0)
        std::exit(3);
}

// In the child, right after its fork: what the fork did not carry.
void ContinueInChild()
{
    GC_atfork_child();
    GC_start_mark_threads();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(gRequestRead);
    close(gReplyWrite);
    StartQuitSignalWatch();
    FailOnPurposeIfAsked();
}

// The processor time a running child has used (its threads' user and system time); 0 when its
// record cannot be read.
double ChildProcessorSeconds(pid_t child)
{
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0.0;
    // The fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    const char* at = line.c_str() + close + 1;
    unsigned long long ticks[2] = {};
    for (int field = 3; field <= 15 && *at != '\0'; ++field)
    {
        while (*at == ' ')
            ++at;
        if (field >= 14)
            ticks[field - 14] = std::strtoull(at, nullptr, 10);
        while (*at != ' ' && *at != '\0')
            ++at;
    }
    const long perSecond = sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? double(ticks[0] + ticks[1]) / double(perSecond) : 0.0;
}

// The server's hook, where the engine is about to start: one child per request, until the
// fuzzing process closes its end. Returns only in a child.
void ServeRuns()
{
    if (!OnlyForkSafeThreadsRun())
        _exit(kServerFailedStatus);
    char request = 0;
    while (ReadWholly(gRequestRead, &request, 1))
    {
        GC_atfork_prepare();
        const pid_t child = fork();
        if (child == 0)
        {
            ContinueInChild();
            return;
        }
        GC_atfork_parent();
        RunReply reply;
        if (child < 0)
            _exit(kServerFailedStatus);
        auto lastGrowth = std::chrono::steady_clock::now();
        double used = 0.0;
        pid_t ended = 0;
        for (int polls = 1; (ended = waitpid(child, &reply.status, WNOHANG)) == 0; ++polls)
        {
            if (polls % 100 == 0)
            {
                const auto now = std::chrono::steady_clock::now();
                const double seconds = ChildProcessorSeconds(child);
                if (seconds > used)
                {
                    used = seconds;
                    lastGrowth = now;
                }
                if (used >= kRunProcessorSeconds || now - lastGrowth >= kRunStallLimit)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (ended == 0)
        {
            kill(child, SIGKILL);
            waitpid(child, &reply.status, 0);
            reply.hung = 1;
        }
        if (!WriteWholly(gReplyWrite, &reply, sizeof(reply)))
            break;
    }
    _exit(0);
}

[[noreturn]] void RunServer()
{
    // The server and its children end with the fuzzing process.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(gRequestWrite);
    close(gReplyRead);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0)
        dup2(null, 1); // the engine's console; sanitizer reports go to standard error
    // Registered before the player's own exit handlers, so it runs after them in a child.
    on_exit(&EndChildWithStatus, nullptr);
    __sanitizer_set_death_callback(&EndChildAfterSanitizerReport);
    SetPlayerBeforeEngineStartHook(&ServeRuns);
    static char* argv[] = {const_cast<char*>("nuvra-player"), const_cast<char*>("-bundle"), gBundle.data(),
                           const_cast<char*>("-frames"), const_cast<char*>("3"), const_cast<char*>("-prefsFile"),
                           gPlayerPrefsPath.data(), nullptr};
    RunPlayer(7, argv);
}

void StartServer()
{
    int requests[2];
    int replies[2];
    if (pipe2(requests, O_CLOEXEC) != 0 || pipe2(replies, O_CLOEXEC) != 0)
    {
        std::perror("pipe2");
        std::abort();
    }
    gRequestRead = requests[0];
    gRequestWrite = requests[1];
    gReplyRead = replies[0];
    gReplyWrite = replies[1];
    gServer = fork();
    if (gServer < 0)
    {
        std::perror("fork");
        std::abort();
    }
    if (gServer == 0)
        RunServer();
    close(gRequestRead);
    close(gReplyWrite);
    // A write to a server that ended is an error of the write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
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
    gBundleOwner = getpid();
    std::atexit(&RemoveBundleCopy);
    gPlayerPrefsPath = gBundle + "/prefs.txt";
    if (!CopyDemoBundle())
    {
        std::fprintf(stderr, "the demo bundle could not be written to %s\n", gBundle.c_str());
        std::abort();
    }
    for (BundleFile& file : gBundleFiles)
    {
        // In one read (a character at a time took a third of a second in the sanitizer build).
        std::ifstream in(gBundle + "/Data/" + file.name, std::ios::binary | std::ios::ate);
        file.intact.resize(size_t(std::max<std::streamoff>(in.tellg(), 0)));
        in.seekg(0);
        in.read(file.intact.data(), std::streamsize(file.intact.size()));
        if (!in)
        {
            std::fprintf(stderr, "the demo bundle's %s does not read\n", file.name);
            std::abort();
        }
    }
    ShareCoverageCounters();
    StartServer();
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

    const char request = 1;
    RunReply reply;
    if (!WriteWholly(gRequestWrite, &request, 1) || !ReadWholly(gReplyRead, &reply, sizeof(reply)))
    {
        int serverStatus = 0;
        waitpid(gServer, &serverStatus, 0);
        std::fprintf(stderr, "the player's start-up server ended (%s %d) before running this %s\n",
                     WIFEXITED(serverStatus) ? "status" : "signal",
                     WIFEXITED(serverStatus) ? WEXITSTATUS(serverStatus) : WTERMSIG(serverStatus), file.name);
        AbortOnFinding();
    }
    if (reply.hung != 0)
    {
        std::fprintf(stderr, "the player hung on this %s\n", file.name);
        AbortOnFinding();
    }
    const int status = reply.status;
    WriteWhole(path, file.intact.data(), file.intact.size());
    if (WIFEXITED(status))
        CopyEdgeCountersIn();
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1))
    {
        std::fprintf(stderr, "the player on this %s ended with %s %d\n", file.name,
                     WIFEXITED(status) ? "status" : "signal", WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        AbortOnFinding();
    }
    return 0;
}
