// The player as its users run it: the executable on a folder, its exit status and its output.
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tools/windows/BattlePrefabs.h"
#include "tools/windows/ShopPrefabs.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct ProcessResult
{
    int status = -1; // exit status; -1 when the process did not exit normally
    std::string output; // standard output and standard error, interleaved
};

struct ProcessStart
{
    std::string folder;         // the current folder; empty: this process's
    int pendingSignal = 0;      // sent to the process before its first instruction
    std::vector<std::string> environment; // "NAME=value" set in the child
};

ProcessResult RunProcessOnce(const std::vector<std::string>& arguments, const ProcessStart& start)
{
    ProcessResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return result;
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (!start.folder.empty() && chdir(start.folder.c_str()) != 0)
            _exit(126);
        for (const std::string& variable : start.environment)
        {
            const size_t equals = variable.find('=');
            setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
        }
        if (start.pendingSignal != 0)
        {
            // Blocked and pending across the exec, as a signal that comes while the process starts.
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, start.pendingSignal);
            sigprocmask(SIG_BLOCK, &set, nullptr);
            kill(getpid(), start.pendingSignal);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
        result.output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int waitStatus = 0;
    if (child > 0 && waitpid(child, &waitStatus, 0) == child && WIFEXITED(waitStatus))
        result.status = WEXITSTATUS(waitStatus);
    return result;
}

// Runs the process to its end. The test executable starts its processes without symbol names in
// sanitizer reports and with short allocation stacks (TestMain): a run that reports an error is
// run once more with names and the full depth, and that run's output follows, so that the log
// names the functions.
ProcessResult RunProcess(const std::vector<std::string>& arguments, const ProcessStart& start = {})
{
    ProcessResult result = RunProcessOnce(arguments, start);
    if (result.output.find("==ERROR: ") == std::string::npos && result.output.find("runtime error: ") == std::string::npos)
        return result;
    ProcessStart named = start;
    const char* options = std::getenv("ASAN_OPTIONS");
    named.environment.push_back(std::string("ASAN_OPTIONS=") + (options != nullptr ? options : "") + ":symbolize=1:malloc_context_size=30");
    result.output += "\n-- the same run again, with names in the sanitizer's report --\n" + RunProcessOnce(arguments, named).output;
    return result;
}

// The build names the executables relative to this test's own folder (so that the compile line
// is the same in every checkout and ccache serves them all).
std::string BesideThisTest(const char* relative)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative).lexically_normal().string();
}

const std::string kPlayer = BesideThisTest(NUVRA_PLAYER_PATH);
const std::string kDemoData = BesideThisTest(NUVRA_DEMO_DATA_PATH); // the demo-data writer's output
const std::string kContentTool = BesideThisTest(NUVRA_CONTENT_TOOL_PATH);
const std::string kGameServer = BesideThisTest(NUVRA_GAMESERVER_PATH);
const std::string kTablesTool = BesideThisTest(NUVRA_TABLES_TOOL_PATH);

// A child process whose first output line is read at start (the content server's address), and
// which is stopped with SIGTERM and waited for when this goes. The player (quitSignalsBlocked)
// starts with its quit signals blocked: it takes them from its first instruction on, and a
// SIGTERM that came while its loader still ran would otherwise meet the default action.
class BackgroundProcess
{
public:
    // `environment`: "NAME=value" set in the child; `withErrors`: its standard error goes into the
    // same output.
    explicit BackgroundProcess(const std::vector<std::string>& arguments, bool quitSignalsBlocked = false,
                               const std::vector<std::string>& environment = {}, bool withErrors = false)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_Child = fork();
        if (m_Child == 0)
        {
            dup2(pipeEnds[1], 1);
            if (withErrors)
                dup2(pipeEnds[1], 2);
            for (const std::string& variable : environment)
            {
                const size_t equals = variable.find('=');
                setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
            }
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            if (quitSignalsBlocked)
            {
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, SIGINT);
                sigaddset(&set, SIGTERM);
                sigaddset(&set, SIGHUP);
                sigprocmask(SIG_BLOCK, &set, nullptr);
            }
            std::vector<char*> argv;
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        m_Output = pipeEnds[0];
        char c = 0;
        while (read(m_Output, &c, 1) == 1 && c != '\n')
            m_FirstLine += c;
    }
    ~BackgroundProcess()
    {
        if (m_Child > 0)
        {
            kill(m_Child, SIGTERM);
            waitpid(m_Child, nullptr, 0);
        }
        if (m_Output >= 0)
            close(m_Output);
    }
    const std::string& FirstLine() const { return m_FirstLine; }
    // Waits for the process to end by itself: its exit status (-1 when it did not exit normally),
    // the rest of its output read.
    int WaitForExit()
    {
        if (m_Child <= 0)
            return -1;
        char buffer[4096];
        for (ssize_t n; m_Output >= 0 && (n = read(m_Output, buffer, sizeof buffer)) > 0;)
            m_Rest.append(buffer, static_cast<size_t>(n));
        int status = 0;
        const bool exited = waitpid(m_Child, &status, 0) == m_Child && WIFEXITED(status);
        m_Child = -1;
        return exited ? WEXITSTATUS(status) : -1;
    }
    // The output after the first line, as far as it has come (read without waiting).
    const std::string& Output()
    {
        if (m_Output < 0)
            return m_Rest;
        const int flags = fcntl(m_Output, F_GETFL);
        fcntl(m_Output, F_SETFL, flags | O_NONBLOCK);
        char buffer[4096];
        ssize_t count = 0;
        while ((count = read(m_Output, buffer, sizeof buffer)) > 0)
            m_Rest.append(buffer, static_cast<size_t>(count));
        fcntl(m_Output, F_SETFL, flags);
        return m_Rest;
    }

private:
    pid_t m_Child = -1;
    int m_Output = -1;
    std::string m_FirstLine;
    std::string m_Rest;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The counts at the end of the summary line; -1 without one.
long long SummaryErrors(const std::string& output)
{
    const size_t at = output.rfind(", errors ");
    return at == std::string::npos ? -1 : std::atoll(output.c_str() + at + 9);
}

// The output without the summary line.
std::string BeforeSummary(const std::string& output)
{
    return output.substr(0, output.rfind("nuvra-player: "));
}

// Whether the lines come in `text` in this order; the first one missing (after the one before it)
// is named in the failure.
::testing::AssertionResult InOrder(const std::string& text, std::initializer_list<const char*> lines)
{
    size_t step = 0;
    for (const char* line : lines)
    {
        const size_t next = text.find(line, step);
        if (next == std::string::npos)
            return ::testing::AssertionFailure() << "not in order: " << line;
        step = next;
    }
    return ::testing::AssertionSuccess();
}

// A record of a demo data file: where its bytes lie in the file (from the file's object table).
struct DemoRecord
{
    std::string file; // relative to the bundle
    int64_t pathID;
    int32_t classID;
    uint32_t start, size;
};

// The first record of each of the classes in the serialized files of the bundle, in class order.
std::vector<DemoRecord> FindRecords(const std::string& bundle, const std::vector<int32_t>& classIDs)
{
    std::vector<DemoRecord> found;
    for (const int32_t classID : classIDs)
        for (const char* file : {"Data/mainData", "Data/sharedassets0.assets"})
        {
            std::ifstream in(bundle + "/" + file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto* serialized = new SerializedFile();
            bool taken = false;
            if (serialized->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), file, ResourceImageGroup(),
                                           0, 0, -1) == kSerializedFileOpened)
                for (const auto& [pathID, entry] : serialized->GetObjects())
                    if (entry.classID == classID && entry.byteSize > 0)
                    {
                        found.push_back({file, pathID, classID, entry.byteStart, entry.byteSize});
                        taken = true;
                        break;
                    }
            serialized->Release();
            if (taken)
                break;
        }
    return found;
}

// The damages of the record tests: bits flipped in a record (its first bytes or anywhere in it),
// or the record zeroed.
struct RecordDamage
{
    const char* name;
    int flips;       // bits flipped; 0: the record zeroed
    uint32_t within; // the flips land in the record's first bytes (0: anywhere in it)
};
const RecordDamage kRecordDamages[] = {
    {"first 16 bytes", 1, 16}, {"one anywhere", 1, 0}, {"eight anywhere", 8, 0}, {"zeroed", 0, 0}};

// Applies `damage` to the record's bytes in `bytes` (the whole file), the flipped bits drawn from
// `seed`.
void DamageRecord(std::string& bytes, const DemoRecord& record, const RecordDamage& damage, uint32_t& seed)
{
    const uint32_t span = damage.within != 0 && damage.within < record.size ? damage.within : record.size;
    if (damage.flips == 0)
        std::fill_n(bytes.begin() + record.start, record.size, '\0');
    for (int k = 0; k < damage.flips; ++k)
    {
        seed = seed * 1103515245u + 12345u;
        const uint32_t at = record.start + (seed >> 8) % span;
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << ((seed >> 4) % 8)));
    }
}

// A damaged shared-assets file (see CheckDamagedSharedAssets).
struct SharedAssetsDamage
{
    const char* name;
    size_t keptBytes; // of the intact file; 0 with `remove`: an empty file
    bool remove;
};

class PlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/player-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        // The players' library folder (their disk caches) is the test's own, not the user's.
        const char* data = std::getenv("XDG_DATA_HOME");
        m_DataHome = data != nullptr ? std::optional<std::string>(data) : std::nullopt;
        setenv("XDG_DATA_HOME", (m_Folder + "-library").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_DataHome)
            setenv("XDG_DATA_HOME", m_DataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_Folder);
        std::filesystem::remove_all(m_Folder + "-library");
    }

    std::string Prefs() const { return m_Folder + "/prefs.txt"; }

    // One run that opens the windows (ids with their arguments) from the demo's window bundle in
    // turn, two ticks apart (the scenario's clock stands while each loads), and ends ten ticks
    // after the last: it ends with status 0, each window's showing is logged in that order, none
    // is given up and no prefab lacks its window.
    void CheckWindowsShowInTurn(const std::vector<std::string>& ids) const
    {
        std::ostringstream scenario;
        int tick = 1;
        for (const std::string& id : ids)
        {
            scenario << tick << " window " << id << "\n";
            tick += 2;
        }
        scenario << tick + 10 << " quit\n";
        std::ofstream(m_Folder + "/in-turn.txt") << scenario.str();
        const ProcessResult run =
            RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "6000", "-prefsFile", Prefs(), "-scenario", m_Folder + "/in-turn.txt"});
        EXPECT_EQ(run.status, 0) << run.output;
        size_t at = 0;
        for (const std::string& id : ids)
        {
            const size_t found = run.output.find("Window: " + id.substr(0, id.find(':')) + " shown\n", at);
            ASSERT_NE(found, std::string::npos) << id << " after offset " << at << "\n" << run.output;
            at = found + 1;
        }
        EXPECT_EQ(run.output.find(" not shown\n"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("carries no window"), std::string::npos) << run.output;
    }

    // A run of the window `id` (with its arguments) from the demo's window bundle that ends ten
    // ticks after the window shows (the scenario's clock stands until then), or after `frames`.
    ProcessResult RunWindowUntilShown(const std::string& id, const char* frames = "600") const
    {
        std::ofstream(m_Folder + "/quit.txt") << "# ten ticks after the window shows\n10 quit\n";
        return RunProcess({kPlayer, "-bundle", m_Folder, "-frames", frames, "-prefsFile", Prefs(), "-window", id,
                           "-scenario", m_Folder + "/quit.txt"});
    }
    void CopyDemoData() const
    {
        ASSERT_TRUE(std::filesystem::exists(kDemoData + "/Data/mainData")) << kDemoData;
        std::filesystem::copy(kDemoData, m_Folder, std::filesystem::copy_options::recursive);
    }

    void CheckDamagedSharedAssets(const std::vector<SharedAssetsDamage>& cases) const;

    // The session demo against the game server at `host` (the "127.0.0.1:<port>" it printed)
    // with the scenario's lines, `frames` frames of 50 ms, HOME in the test's folder.
    // `more` are further player options.
    ProcessResult RunSessionDemo(const std::string& host, const std::string& scenario, const char* frames,
                                 const std::vector<std::string>& more = {}) const
    {
        std::ofstream(m_Folder + "/session.txt") << scenario;
        ProcessStart start;
        start.environment = {"HOME=" + m_Folder + "/home"};
        std::filesystem::create_directories(m_Folder + "/home");
        std::vector<std::string> arguments{kPlayer,   "-bundle",          m_Folder, "-prefsFile", Prefs(), "-gameHost",
                                           host,      "-scenario",        m_Folder + "/session.txt", "-frames", frames,
                                           "-frameTime", "0.05"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return RunProcess(arguments, start);
    }

    std::string m_Folder;
    std::optional<std::string> m_DataHome;
};
} // namespace

TEST_F(PlayerTest, FolderWithoutPlayerDataFailsWithStatusOne)
{
    std::filesystem::create_directories(m_Folder + "/Data");
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-prefsFile", Prefs()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("nuvra-player: no player data in '" + m_Folder + "' (looked for '" + m_Folder +
                              "/Data/mainData'); -bundle <folder> names the application folder"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("nuvra-player: 3 frames"), std::string::npos) << "no summary after a failed start";
    // A file where the player data should be is the same failure, before the engine starts.
    std::ofstream(m_Folder + "/Data/mainData") << "";
    const ProcessResult empty = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-prefsFile", Prefs()});
    EXPECT_EQ(empty.status, 1) << empty.output;
    EXPECT_NE(empty.output.find("   engine intialization failed\n"), std::string::npos) << empty.output;
    EXPECT_EQ(empty.output.find("nuvra-player: 3 frames"), std::string::npos) << "no summary after a failed start";
}

TEST_F(PlayerTest, BadOptionsAreRefusedBeforeTheEngineStarts)
{
    const struct
    {
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {{"-frames", "0"}, "-frames needs a whole number from 1 to 999999999999999999, not \"0\""},
        {{"-frames", "abc"}, "-frames needs a whole number from 1 to 999999999999999999, not \"abc\""},
        {{"-frames", "-5"}, "-frames needs a whole number from 1 to 999999999999999999, not \"-5\""},
        {{"-frames", "99999999999999999999"},
         "-frames needs a whole number from 1 to 999999999999999999, not \"99999999999999999999\""},
        {{"-frames"}, "-frames needs a value (-frames <count>)"},
        {{"-frames", "3", "-FRAMES", "4"}, "-FRAMES is given twice"},
        {{"-bundle"}, "-bundle needs a value (-bundle <folder>)"},
        {{"-bundle", "-frames", "3"}, "-bundle needs a value (-bundle <folder>)"},
        {{"-bundle", "a", "-bundle", "b"}, "-bundle is given twice"},
        {{"-prefsFile", "-frames", "3"}, "-prefsFile needs a value (-prefsFile <path>)"},
        {{"-frame", "5"}, "unknown option \"-frame\""},
        {{"-gameHost"}, "-gameHost needs a value (-gameHost <host:port>)"},
        {{"-gameHost", "127.0.0.1:1", "-gameHost", "127.0.0.1:2"}, "-gameHost is given twice"},
        {{"-microphone"}, "-microphone needs a value (-microphone <file.wav>)"},
        {{"-window", "abc"}, "-window needs a window id from 1 to 999, not \"abc\""},
        {{"-microphone", ""}, "-microphone needs a value, not an empty text"},
        {{"-gfxRecordMetal", "-writeLastFrame", "a.png"}, "-writeLastFrame needs the OpenGL ES device, not -gfxRecordMetal"},
        {{"-threadedGfx", "-gfxRecordMetal"}, "-threadedGfx needs the OpenGL ES device, not -gfxRecordMetal"},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> arguments = {kPlayer};
        if (c.options[0] != "-prefsFile")
            arguments.insert(arguments.end(), {"-prefsFile", Prefs()});
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProcessResult run = RunProcess(arguments);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(std::string("nuvra-player: ") + c.message + "\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("usage: nuvra-player [-bundle <folder>] [-frames <count>] [-prefsFile <path>]\n"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("No mainData file"), std::string::npos) << run.output;
    }
}

// The demo data written by its tool; the player runs the asked frames and every behaviour of the
// first scene gets its Awake, its Start and one Update per frame.
TEST_F(PlayerTest, DemoDataRunsTheAskedFramesAndQuitsWithStatusZero)
{
    CopyDemoData();
    ASSERT_TRUE(std::filesystem::exists(m_Folder + "/Data/mainData"));

    for (const char* frames : {"1", "7"})
    {
        SCOPED_TRACE(frames);
        const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", frames, "-prefsFile", Prefs()});
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string summary = std::string("nuvra-player: ") + frames + " frames, ";
        EXPECT_NE(run.output.find(summary), std::string::npos) << run.output;
        const std::string calls =
            std::string("scripts: Awake 2, Start 2, Update ") + (frames[0] == '1' ? "2" : "14") + ", ";
        EXPECT_NE(run.output.find(calls), std::string::npos) << run.output;
        // The mover went 0.01 forward and its coroutine stepped once in every frame.
        const std::string moved = frames[0] == '1' ? "Counter B at (0.00, 0.00, 0.01), coroutine steps 1, "
                                                   : "Counter B at (0.00, 0.00, 0.07), coroutine steps 7, ";
        EXPECT_NE(run.output.find(moved), std::string::npos) << run.output;
        for (const char* present : {"ScriptableObject", "WaitForSeconds", "WaitForFixedUpdate", "WaitForEndOfFrame",
                                    "NuvraEngine.Coroutine", "NuvraEngine.AsyncOperation", "IEnumerator"})
            EXPECT_EQ(run.output.find(std::string("Unable to find type [") + "NuvraEngine.dll]NuvraEngine." + present),
                      std::string::npos)
                << present;
        EXPECT_EQ(run.output.find("Unable to find type [mscorlib.dll]System.Collections.IEnumerator"), std::string::npos);
        // The OpenGL ES device lists the driver's extensions ("GL_KHR_no_error", "..._mirror_...").
        const std::string messages = std::regex_replace(BeforeSummary(run.output), std::regex("GL_[A-Za-z0-9_]*"), "");
        EXPECT_EQ(messages.find("rror"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(" s, errors "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(", warnings "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(" ms\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(", start-up "), std::string::npos) << run.output;
    }
    // The shutdown wrote the preferences.
    EXPECT_TRUE(std::filesystem::exists(Prefs()));

    // A relative preference path names a file in the starting folder, and a relative bundle the
    // folder of the data files, although the player changes folder during its start.
    std::filesystem::remove(Prefs());
    const ProcessResult relative =
        RunProcess({kPlayer, "-bundle", ".", "-frames", "1", "-prefsFile", "prefs.txt"}, {m_Folder, 0, {}});
    EXPECT_EQ(relative.status, 0) << relative.output;
    EXPECT_EQ(relative.output.find("could not be loaded"), std::string::npos) << relative.output;
    EXPECT_NE(relative.output.find("Update 2, "), std::string::npos) << relative.output;
    EXPECT_TRUE(std::filesystem::exists(Prefs()));
    EXPECT_FALSE(std::filesystem::exists(m_Folder + "/Data/prefs.txt"));
}

// With -audioOut the demo's speaker plays its bank clip (a 0.5 s 440 Hz tone at amplitude 0.5)
// from the first frame into the WAV file: 800 output frames a player frame, whole blocks mixed.
// From the 16th frame its low-pass filter (200 Hz) is on: the tone's second half is damped.
TEST_F(PlayerTest, AudioOutWritesTheDemoToneIntoTheWav)
{
    CopyDemoData();
    const std::string wav = m_Folder + "/out.wav";
    const ProcessResult run =
        RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "60", "-prefsFile", Prefs(), "-audioOut", wav});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("audio: 47104 frames mixed, peak 0.5000\n"), std::string::npos) << run.output;
    std::ifstream in(wav, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44u + 47104u * 2 * 4);
    uint16_t format = 0;
    std::memcpy(&format, bytes.data() + 20, 2);
    EXPECT_EQ(format, 3); // 32-bit float
    auto sample = [&](size_t frame, int channel) {
        float value;
        std::memcpy(&value, bytes.data() + 44 + (frame * 2 + size_t(channel)) * 4, 4);
        return value;
    };
    // The tone from its first sample, on both sides; silence once its 24000 frames are over.
    for (size_t i = 0; i < 2048; ++i)
    {
        const float expected = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * double(i) / 48000.0));
        ASSERT_NEAR(sample(i, 0), expected, 1e-5f) << i;
        ASSERT_NEAR(sample(i, 1), expected, 1e-5f) << i;
    }
    auto rms = [&](size_t first, size_t count) {
        double sum = 0.0;
        for (size_t i = first; i < first + count; ++i)
            sum += double(sample(i, 0)) * sample(i, 0);
        return std::sqrt(sum / double(count));
    };
    EXPECT_NEAR(rms(2048, 8000), 0.5 / std::sqrt(2.0), 0.005);
    // A second-order low-pass at 200 Hz leaves about 0.23 of 440 Hz.
    EXPECT_NEAR(rms(13000, 10000) / rms(2048, 8000), 0.23, 0.03);
    // Silence once the tone's 24000 frames are over and the filter's tail (some 500 frames) died away.
    for (size_t i = 24768; i < 25792; ++i)
        ASSERT_NEAR(sample(i, 0), 0.0f, 2e-5f) << i;
}

// -webcamFrames needs a folder with at least one readable PNG file and -microphone a PCM WAV file
// with samples; without them the run does not start.
TEST_F(PlayerTest, WebcamFramesWithoutAFrameOrAMicrophoneWithoutSamplesEndTheRunWithStatusOne)
{
    CopyDemoData();
    std::filesystem::create_directories(m_Folder + "/frames");
    std::ofstream(m_Folder + "/frames/frame-000001.png") << "not an image";
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "2", "-prefsFile", Prefs(),
                                          "-webcamFrames", m_Folder + "/frames"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Camera frame frame-000001.png is not a readable PNG image; skipped."), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("nuvra-player: no camera frames in " + m_Folder + "/frames\n"), std::string::npos)
        << run.output;

    const std::string noWave = m_Folder + "/speech.wav";
    std::ofstream(noWave) << "not a sound";
    const ProcessResult unread =
        RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "2", "-prefsFile", Prefs(), "-microphone", noWave});
    EXPECT_EQ(unread.status, 1) << unread.output;
    EXPECT_NE(unread.output.find("nuvra-player: no microphone: '" + noWave + "': not a RIFF WAVE file\n"),
              std::string::npos)
        << unread.output;
    EXPECT_EQ(unread.output.find("nuvra-player: 2 frames"), std::string::npos) << unread.output;
}

TEST_F(PlayerTest, TheEnginesOwnOptionsAreAccepted)
{
    CopyDemoData();
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "--frames", "2", "-batchmode",
                                          "-stackTraceLogType", "Full", "-prefsFile", Prefs()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("\"-batchmode\""), std::string::npos) << "the engine's own options are known";
    EXPECT_EQ(run.output.find("\"-stackTraceLogType\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("nuvra-player: 2 frames, "), std::string::npos) << run.output;
}

// The first quit signal ends the start cleanly after the step that runs: clean-up, the summary
// and status 0, for each of the three signals.
TEST_F(PlayerTest, QuitSignalDuringStartQuitsCleanly)
{
    CopyDemoData();
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(signalNumber);
        const ProcessResult run =
            RunProcess({kPlayer, "-bundle", m_Folder, "-prefsFile", Prefs()}, {"", signalNumber, {}});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("nuvra-player: 0 frames, "), std::string::npos) << run.output;
    }
}

// A preference file the player cannot read is left as it is, and this run's values are saved
// beside it; the player says so at start and at quit.
TEST_F(PlayerTest, UnreadablePreferencesAreKept)
{
    CopyDemoData();
    const std::string damaged = "NuvraPlayerPrefs 1\ns\tkey\tvalue\nbroken\n";
    std::ofstream(Prefs(), std::ios::binary) << damaged;
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("nuvra-player: preferences not read (Player preferences file '" + Prefs() +
                              "' is corrupt at line 3"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("nuvra-player: preferences file '" + Prefs() +
                              "' was not read and is left as it is; this run's preferences were saved to '" +
                              Prefs() + ".saved-1'\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(damaged, ReadFile(Prefs()));
    EXPECT_EQ(0u, ReadFile(Prefs() + ".saved-1").find("NuvraPlayerPrefs 1\n"));
}

// A damaged shared-assets file (the first scene's preload data) is named, and counted in the
// summary; the run itself goes on as before.
// The run goes on, names the damaged file, counts at least one error more than the intact data
// does and ends with status 1, the file named in the summary. One run of the intact data serves
// every case.
void PlayerTest::CheckDamagedSharedAssets(const std::vector<SharedAssetsDamage>& cases) const
{
    CopyDemoData();
    const std::string file = m_Folder + "/Data/sharedassets0.assets";
    const std::string intact = ReadFile(file);
    const ProcessResult clean = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
    ASSERT_EQ(clean.status, 0) << clean.output;
    const long long cleanErrors = SummaryErrors(clean.output);
    ASSERT_GE(cleanErrors, 0) << clean.output;
    for (const SharedAssetsDamage& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        if (!c.remove)
            std::ofstream(file, std::ios::binary) << intact.substr(0, c.keptBytes);
        const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_GE(SummaryErrors(run.output), cleanErrors + 1) << run.output;
        EXPECT_NE(BeforeSummary(run.output).find("sharedassets0.assets"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(", data files failed 1: " + file + "\n"), std::string::npos) << run.output;
    }
}

TEST_F(PlayerTest, MissingEmptyOrTruncatedSharedAssetsAreNamedAndCounted)
{
    const size_t size = std::filesystem::file_size(kDemoData + "/Data/sharedassets0.assets");
    CheckDamagedSharedAssets({{"missing", 0, true},
                              {"empty", 0, false},
                              {"truncated", size / 2, false},
                              {"header only", 40, false}});
}

// The built-in resources cut short by one byte: the run goes on, names the file and ends with
// status 1; the intact data ends with 0 and names none.
TEST_F(PlayerTest, TruncatedDefaultResourcesAreNamedAndEndTheRunWithStatusOne)
{
    CopyDemoData();
    const std::string file = m_Folder + "/Data/nuvra default resources";
    const ProcessResult clean = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
    ASSERT_EQ(clean.status, 0) << clean.output;
    EXPECT_EQ(clean.output.find("data files failed"), std::string::npos) << clean.output;
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Data file '" + file + "' failed to load: it is not a whole serialized file"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(", data files failed 1: " + file + "\n"), std::string::npos) << run.output;
}

// The start-up tables' bundle the application ships is one of its data files: damaged (cut short,
// or emptied) it is named with the reason and the run ends with status 1, its tables uncounted.
TEST_F(PlayerTest, ADamagedTablesBundleIsNamedAndEndsTheRunWithStatusOne)
{
    CopyDemoData();
    const std::string file = m_Folder + "/Data/Raw/tables.assetbundle";
    const std::string intact = ReadFile(file);
    for (const size_t kept : {size_t(100), size_t(0)})
    {
        SCOPED_TRACE(kept);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << intact.substr(0, kept);
        const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("Shipped bundle not fetched: file://" + file + ": "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(", data files failed 1: " + file + "\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("tables 2/140 (not counted: "), std::string::npos) << run.output;
    }
}

// Damaged data files of every kind the demo ships, one byte cut off the end or one bit of the
// header flipped: each either names its file in the summary and ends the run with status 1, or
// (damage in nothing the run reads) runs as clean as the intact data. The player data itself fails
// the start, before any summary.
TEST_F(PlayerTest, EveryDamagedDataFileIsNamedOrChangesNothing)
{
    CopyDemoData();
    // One frame: the data files are read during the start, and the run goes on until the table
    // loading has settled however few frames were asked.
    const ProcessResult clean = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
    ASSERT_EQ(clean.status, 0) << clean.output;
    const long long cleanErrors = SummaryErrors(clean.output);
    const struct
    {
        const char* file;
        bool cut; // else a bit flip in the header
        bool named;
    } cases[] = {
        {"Data/mainData", false, true},
        {"Data/nuvra default resources", false, true},
        {"Data/demo.bank", true, true},
        {"Data/demo.bank", false, true},
        {"Data/GI/mainData/9f/9f3ddb7917b553f18f2dcb6907a543e1.ecm", true, true},
        {"Data/Raw/walk.graph", true, true},
        {"Data/Raw/content/iOS_B/tables/NoticeTable.json", true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + (c.cut ? " cut" : " flipped"));
        const std::string file = m_Folder + "/" + c.file;
        const std::string intact = ReadFile(file);
        ASSERT_GT(intact.size(), 16u);
        std::string damaged = intact;
        if (c.cut)
            damaged.pop_back();
        else
            damaged[9] = char(damaged[9] ^ 0x10);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
        std::ofstream(file, std::ios::binary | std::ios::trunc) << intact;
        if (!c.named)
        {
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(SummaryErrors(run.output), cleanErrors) << run.output;
            continue;
        }
        EXPECT_EQ(run.status, 1) << run.output;
        if (std::string(c.file) == "Data/mainData")
            EXPECT_NE(run.output.find("engine intialization failed"), std::string::npos) << run.output;
        else
            EXPECT_NE(run.output.find(", data files failed 1: " + file + "\n"), std::string::npos) << run.output;
    }
}

// A record of each class whose damage the loaders refuse or repair (a mesh, a terrain, a particle
// system, an animator, an animation, the navigation data and the light probes of the demo scene),
// all damaged at once in one run for each of four damages: a bit flipped in each record's first 16
// bytes, one flipped anywhere in it, eight flipped anywhere, the record zeroed. Every line that
// refuses or repairs an object names it and its data file; the run ends with status 1 exactly when
// its summary counts refused objects or failed files, and a run that ends with 0 logs no error
// more than the intact data.
TEST_F(PlayerTest, DamagedRecordsAreNamedWithTheirFileAndCounted)
{
    CopyDemoData();
    const std::vector<DemoRecord> records = FindRecords(m_Folder, {43, 95, 111, 198, 218, 238, 258});
    ASSERT_EQ(records.size(), 7u);
    const ProcessResult clean = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
    ASSERT_EQ(clean.status, 0) << clean.output;
    EXPECT_EQ(clean.output.find("objects refused"), std::string::npos) << clean.output;
    const long long cleanErrors = SummaryErrors(clean.output);
    const std::string mainData = m_Folder + "/Data/mainData";
    const std::string intact = ReadFile(mainData);
    const char* const refusals[] = {"Mismatched serialization", "has a broken GameObject reference",
                                    "Failed to load component", "Loading NavMesh", "Light probes refused"};
    uint32_t seed = 20261230;
    for (const RecordDamage& damage : kRecordDamages)
    {
        SCOPED_TRACE(damage.name);
        std::string damaged = intact;
        for (const DemoRecord& record : records)
        {
            ASSERT_EQ(record.file, "Data/mainData");
            DamageRecord(damaged, record, damage, seed);
        }
        std::ofstream(mainData, std::ios::binary | std::ios::trunc) << damaged;
        const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
        ASSERT_GE(SummaryErrors(run.output), 0) << run.output;
        const bool counted = run.output.find(", objects refused ") != std::string::npos ||
                             run.output.find(", data files failed ") != std::string::npos;
        EXPECT_EQ(run.status, counted ? 1 : 0) << run.output;
        if (run.status == 0)
        {
            EXPECT_EQ(SummaryErrors(run.output), cleanErrors) << run.output;
        }
        // Each refusal is one line naming the object and the file, and one object of the figure.
        long long named = 0;
        std::istringstream lines(BeforeSummary(run.output));
        for (std::string line; std::getline(lines, line);)
        {
            named += line.find(", data file '" + mainData + "')") != std::string::npos;
            for (const char* refusal : refusals)
            {
                if (line.find(refusal) != std::string::npos)
                {
                    EXPECT_NE(line.find(", data file '" + mainData + "')"), std::string::npos) << line;
                }
            }
        }
        const size_t figure = run.output.rfind(", objects refused ");
        EXPECT_EQ(named, figure == std::string::npos ? 0 : std::atoll(run.output.c_str() + figure + 18)) << run.output;
        EXPECT_GE(SummaryErrors(run.output), cleanErrors + named) << run.output;
    }
    std::ofstream(mainData, std::ios::binary | std::ios::trunc) << intact;
}

// Records of the classes whose own checks refuse or repair damage after the read (textures,
// meshes, shaders, animation clips, sound clips), two of a class in each serialized file of the
// demo damaged at once, one class at a time, for each of four damages. The reader's
// "is corrupted!" line is followed by one that names the object and its data file; a run whose
// damage adds an error names at least one of the damaged objects; the summary counts the named
// objects, and the run ends with status 1 exactly when it does.
// One case a class, so that the shards share the runs out.
class DamagedClassRecordsTest : public PlayerTest, public ::testing::WithParamInterface<int32_t>
{
};

TEST_P(DamagedClassRecordsTest, AreNamedWithTheirFile)
{
    CopyDemoData();
    const ProcessResult clean = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
    ASSERT_EQ(clean.status, 0) << clean.output;
    const long long cleanErrors = SummaryErrors(clean.output);
    const char* const files[] = {"Data/mainData", "Data/sharedassets0.assets", "Data/nuvra default resources"};
    std::map<std::string, std::string> intact;
    for (const char* file : files)
        intact[file] = ReadFile(m_Folder + "/" + file);
    const int32_t classID = GetParam();
    uint32_t seed = 20270101u + static_cast<uint32_t>(classID);
    {
        std::vector<DemoRecord> records;
        for (const char* file : files)
        {
            auto* serialized = new SerializedFile();
            ASSERT_EQ(serialized->OpenForReading(new MemoryCacheReader(intact[file].data(), intact[file].size()), file,
                                                 ResourceImageGroup(), 0, 0, -1),
                      kSerializedFileOpened);
            for (const auto& [pathID, entry] : serialized->GetObjects())
                if (entry.classID == classID && entry.byteSize > 0 &&
                    std::count_if(records.begin(), records.end(), [&](const DemoRecord& r) { return r.file == file; }) < 2)
                    records.push_back({file, pathID, entry.classID, entry.byteStart, entry.byteSize});
            serialized->Release();
        }
        ASSERT_FALSE(records.empty()) << classID;
        for (const RecordDamage& damage : kRecordDamages)
        {
            SCOPED_TRACE("class " + std::to_string(classID) + ", " + damage.name);
            std::map<std::string, std::string> damaged = intact;
            for (const DemoRecord& record : records)
                DamageRecord(damaged[record.file], record, damage, seed);
            for (const auto& [file, bytes] : damaged)
                std::ofstream(m_Folder + "/" + file, std::ios::binary | std::ios::trunc) << bytes;
            const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
            for (const auto& [file, bytes] : intact)
                std::ofstream(m_Folder + "/" + file, std::ios::binary | std::ios::trunc) << bytes;
            ASSERT_GE(SummaryErrors(run.output), 0) << run.output;
            long long named = 0;
            long long corrupted = 0;
            std::istringstream lines(BeforeSummary(run.output));
            for (std::string line; std::getline(lines, line);)
            {
                named += line.find(", data file '" + m_Folder + "/Data/") != std::string::npos;
                corrupted += line.find("' is corrupted! Remove it and launch nuvra again!") != std::string::npos;
            }
            EXPECT_LE(corrupted, named) << run.output;
            if (SummaryErrors(run.output) > cleanErrors)
            {
                EXPECT_GE(named, 1) << run.output;
            }
            const size_t figure = run.output.rfind(", objects refused ");
            EXPECT_EQ(named, figure == std::string::npos ? 0 : std::atoll(run.output.c_str() + figure + 18))
                << run.output;
            const bool counted = figure != std::string::npos || run.output.find(", data files failed ") != std::string::npos;
            EXPECT_EQ(run.status, counted ? 1 : 0) << run.output;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TextureMeshShaderClipAndSound, DamagedClassRecordsTest, ::testing::Values(28, 43, 48, 74, 83),
                         [](const ::testing::TestParamInfo<int32_t>& info) { return "Class" + std::to_string(info.param); });

// A stored shader damaged in its text: a keyword (the text no longer parses), its vertex program
// (the stage no longer compiles), its fragment program (the stages no longer link), its queue tag
// (a queue of no name), the program of a variant first made when the terrain draws. Each is named
// in one line with the shader and its file and counted like any refused object: the run ends with
// 1. The shader draws with the default shader, the error shader's programs (the variant) or the
// default queue (the tag).
TEST_F(PlayerTest, ADamagedShaderTextIsNamedWithItsFile)
{
    CopyDemoData();
    const struct
    {
        const char* file;
        const char* shader;
        const char* found;   // in the shader's text
        int occurrence;      // its place, from 0
        const char* damaged; // of the same length
        const char* line;    // the named line's start
        const char* what;    // what stands in, in the line
    } rows[] = {
        {"Data/sharedassets0.assets", "Particles/Alpha Blended", "SubShader", 0, "SubShadxr",
         "Shader refused: its text does not parse; the default shader stands in", ""},
        {"Data/sharedassets0.assets", "Particles/Alpha Blended", "void main", 0, "vxid main",
         "Shader refused: a program of it does not build (its vertex stage does not compile: 0:",
         "; the default shader stands in ("},
        {"Data/sharedassets0.assets", "Particles/Alpha Blended", "main(", 1, "mxin(",
         "Shader refused: a program of it does not build (its stages do not link: ", "; the default shader stands in ("},
        {"Data/sharedassets0.assets", "Particles/Alpha Blended", "\"Transparent\"", 0, "\"Transpa#ent\"",
         "Undefined Queue: 'Transpa#ent' (Shader ", ""},
        {"Data/nuvra default resources", "Nature/Terrain/Diffuse", "void main", 2, "vxid main",
         "Shader refused: a program of it does not build (its vertex stage does not compile: 0:",
         "; the error shader draws for it ("},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.shader) + ": " + row.damaged + " " + std::to_string(row.occurrence));
        const std::string file = m_Folder + "/" + row.file;
        const std::string intact = ReadFile(file);
        std::string bytes = intact;
        size_t at = bytes.find("Shader \"" + std::string(row.shader) + "\" {");
        ASSERT_NE(at, std::string::npos);
        for (int k = 0; k <= row.occurrence && at != std::string::npos; ++k)
            at = bytes.find(row.found, at + 1);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, std::strlen(row.damaged), row.damaged);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "2", "-prefsFile", Prefs()});
        std::ofstream(file, std::ios::binary | std::ios::trunc) << intact;
        EXPECT_EQ(run.status, 1) << run.output;
        const size_t line = run.output.find(row.line);
        ASSERT_NE(line, std::string::npos) << run.output;
        const std::string named = run.output.substr(line, run.output.find('\n', line) - line);
        EXPECT_NE(named.find(row.what), std::string::npos) << named;
        EXPECT_NE(named.find("(Shader '" + std::string(row.shader) + "', path id "), std::string::npos) << named;
        EXPECT_NE(named.find(", data file '" + file + "')"), std::string::npos) << named;
        EXPECT_NE(run.output.find(", objects refused 1"), std::string::npos) << run.output;
    }
}

// The data's script module cut in half is named and ends the start, before the loader maps what
// is not there (a touch of it would fault, and a sanitizer's report of that fault may never end).
TEST_F(PlayerTest, AScriptModuleCutShortIsNamedAndEndsTheStart)
{
    CopyDemoData();
    const std::string module = m_Folder + "/Data/Managed/NuvraGameScript.so";
    const std::string whole = ReadFile(module);
    ASSERT_GT(whole.size(), 4096u);
    std::ofstream(module, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "1", "-prefsFile", Prefs()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("NuvraGameScript.so' cannot be loaded: it is cut short ("),
              std::string::npos)
        << run.output;
}

// The demo's canvas from scripted touches: a tap on its button logs the pointer events the
// button's logger receives, in order; a tap on the caption (not a raycast target) and one beside
// the button log nothing. The run and its summary go on as without touches.
TEST_F(PlayerTest, ATapOnTheDemoButtonLogsItsPointerEvents)
{
    CopyDemoData();
    {
        std::ofstream scenario(m_Folder + "/tap.txt");
        scenario << "# the button, centred at (160, 440)\n5 touch 0 0 160 440\n6 touch 0 3 160 440 1\n"
                    "# the caption, then beside the button\n8 touch 0 0 160 390\n9 touch 0 3 160 390 1\n"
                    "10 touch 0 0 40 440\n11 touch 0 3 40 440 1\n";
    }
    const ProcessResult run = RunProcess(
        {kPlayer, "-bundle", m_Folder, "-frames", "14", "-prefsFile", Prefs(), "-scenario", m_Folder + "/tap.txt"});
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> logged;
    const std::regex line("Demo button: pointer ([a-z]+)\n");
    const std::string before = BeforeSummary(run.output);
    for (std::sregex_iterator it(before.begin(), before.end(), line), end; it != end; ++it)
        logged.push_back((*it)[1]);
    EXPECT_EQ(logged, (std::vector<std::string>{"enter", "down", "up", "click", "exit"})) << run.output;
    EXPECT_NE(run.output.find("nuvra-player: 14 frames, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scripts: Awake 2, Start 2, Update 28, "), std::string::npos) << run.output;
}

// The walking demo: a tap on the plane behind the cube sends the main actor (an assembled avatar)
// from the near left corner round the cube (below and right of it) to the tapped cell, its place
// logged each second. A tap on the demo's button before it is the UI's alone: the actor stays.
TEST_F(PlayerTest, ATapOnThePlaneWalksTheMainActorRoundTheCube)
{
    CopyDemoData();
    {
        std::ofstream scenario(m_Folder + "/walk.txt");
        // Paced at 60 frames a second, the first place (after 1 s) is logged before frame 100.
        scenario << "# the button, centred at (160, 440)\n5 touch 0 0 160 440\n6 touch 0 3 160 440 1\n"
                    "# the plane\n100 touch 0 0 230 250\n101 touch 0 3 230 250 1\n";
    }
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "440", "-realtime", "-prefsFile",
                                          Prefs(), "-scenario", m_Folder + "/walk.txt"});
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::pair<float, float>> places;
    const std::regex line("Main actor at \\((-?[0-9.]+), (-?[0-9.]+)\\)\n");
    const std::string before = BeforeSummary(run.output);
    for (std::sregex_iterator it(before.begin(), before.end(), line), end; it != end; ++it)
        places.emplace_back(std::stof((*it)[1]), std::stof((*it)[2]));
    ASSERT_GE(places.size(), 4u) << run.output;
    EXPECT_NE(before.find("Demo button: pointer click\n"), std::string::npos) << run.output;
    EXPECT_NEAR(places.front().first, -3.5f, 0.01f) << run.output;
    EXPECT_NEAR(places.front().second, -3.5f, 0.01f) << run.output;
    // The tapped point (1.63, 2.19) lies in the cell centred at (1.5, 2.5): arrived within 0.4.
    EXPECT_NEAR(places.back().first, 1.5f, 0.41f) << run.output;
    EXPECT_NEAR(places.back().second, 2.5f, 0.41f) << run.output;
    for (const auto& [x, z] : places)
        EXPECT_FALSE(x > -1.0f && x < 1.0f && z > -1.0f && z < 1.0f) << "inside the cube at " << x << ", " << z;
    // The actor is the assembled avatar, loaded as a character model with the aura of its style.
    EXPECT_NE(before.find("Demo avatar: model 901 shown, aura 4038\n"), std::string::npos) << run.output;
}

// The navigation demo: the walker set off at start from (-3, 0, 0) reaches (3, 0, 0) round the
// cube; the particle, joint and tree demos report in the same run, the untapped humanoid does not.
TEST_F(PlayerTest, TheNavigationDemoWalkerArrivesRoundTheCube)
{
    CopyDemoData();
    // Paced at 60 ticks a second: frames as fast as they finish could end the run before the
    // walk (about 3.3 s of game time) is over on a quick machine.
    const ProcessResult run =
        RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "300", "-realtime", "-prefsFile", Prefs()});
    ASSERT_EQ(run.status, 0) << run.output;
    std::smatch found;
    const std::string before = BeforeSummary(run.output);
    ASSERT_TRUE(std::regex_search(
        before, found, std::regex("Demo navigation: agent arrived at \\(3\\.00, 0\\.00, 0\\.00\\) after ([0-9]+) frames\n")))
        << run.output;
    // Walked there over frames (about 200 at 1/60 s; frame times are the real ones), not placed.
    EXPECT_GT(std::stoi(found[1]), 10);
    // The particle burst above the cube loops once a second, at most 60 alive. Paced runs take the
    // real frame times, so on a loaded machine frame 120 can fall between two bursts: no lower bound.
    std::smatch particles;
    ASSERT_TRUE(std::regex_search(before, particles, std::regex("Demo particles: ([0-9]+) alive after 120 frames\n")))
        << run.output;
    EXPECT_LE(std::stoi(particles[1]), 60);
    // Untapped, the skinned humanoid idles.
    EXPECT_EQ(before.find("Demo animator:"), std::string::npos) << run.output;
    // The hinged cube, let go 40° out, has swung well away from where it started.
    std::smatch hinge;
    ASSERT_TRUE(std::regex_search(before, hinge, std::regex("Demo joints: hinge angle (-?[0-9]+\\.[0-9])\n")))
        << run.output;
    EXPECT_GT(std::fabs(std::stof(hinge[1])), 20.0f);
    // The terrain's two trees stand near the camera: both drawn full.
    EXPECT_NE(before.find("Demo trees: 2 full, 0 billboards\n"), std::string::npos) << run.output;
    // The paced frames keep their pace while the animated cube turns its textured faces edge-on
    // (about 20 s here with the sanitizers on two processors). A one-level texture given
    // anisotropic filtering made the software rasteriser spend 20 s and more on one such frame
    // (the device's texture tests check that it gets none); the bound is only a guard against
    // that, ten times the run's time.
    std::smatch seconds;
    ASSERT_TRUE(std::regex_search(run.output, seconds, std::regex("nuvra-player: 300 frames, .*, ([0-9.]+) s, errors")))
        << run.output;
    EXPECT_LT(std::stod(seconds[1]), 200.0) << run.output;
}

// The demo's skinned humanoid from scripted taps: a tap beside it changes nothing, a tap on it
// sets the controller's "Walk" trigger and the base layer ends in Walk, reported once. Idle goes
// to Walk over a quarter of its 2 s clip, in game time: the run gives every tick 0.05 s, so that
// the transition ends well within the run however fast or slow the frames come (by the wall
// clock, frames of less than about 10 ms left it unfinished at frame 90).
TEST_F(PlayerTest, ATapOnTheDemoHumanoidWalksIt)
{
    CopyDemoData();
    {
        std::ofstream scenario(m_Folder + "/humanoid.txt");
        scenario << "# the ground left of the humanoid\n8 touch 0 0 230 320\n9 touch 0 3 230 320 1\n"
                    "# the humanoid's body, right of the lit cube\n40 touch 0 0 296 280\n41 touch 0 3 296 280 1\n";
    }
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "90", "-frameTime", "0.05",
                                          "-prefsFile", Prefs(), "-scenario", m_Folder + "/humanoid.txt"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string before = BeforeSummary(run.output);
    std::smatch animator;
    ASSERT_TRUE(std::regex_search(before, animator, std::regex("Demo animator: state Walk at frame ([0-9]+)\n")))
        << run.output;
    // After the tap on it (about frame 53; the one at tick 8, had it hit, would have walked it at
    // about frame 21).
    EXPECT_GT(std::stoi(animator[1]), 40) << run.output;
    EXPECT_EQ(before.find("Demo animator:", before.find("Demo animator:") + 1), std::string::npos) << run.output;
}

// The window demo through the game's UI manager: window 20 opens once the manager's root is
// built; a tap on its button opens window 21 on top, a tap on 21's button goes back; each show
// and hide reaches the game-event hub in order (a back step reports the uncovered window first).
TEST_F(PlayerTest, TheWindowDemoOpensASecondWindowAndGoesBack)
{
    CopyDemoData();
    {
        std::ofstream scenario(m_Folder + "/windows.txt");
        scenario << "# window 20's button, centred at (70, 320)\n8 touch 0 0 70 320\n9 touch 0 3 70 320 1\n"
                    "# window 21's button, at the same place\n12 touch 0 0 70 320\n13 touch 0 3 70 320 1\n";
    }
    const ProcessResult run = RunProcess(
        {kPlayer, "-bundle", m_Folder, "-frames", "18", "-prefsFile", Prefs(), "-scenario", m_Folder + "/windows.txt"});
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> reports;
    const std::regex line("Demo windows: window ([0-9]+ [a-z]+)\n");
    const std::string before = BeforeSummary(run.output);
    for (std::sregex_iterator it(before.begin(), before.end(), line), end; it != end; ++it)
        reports.push_back((*it)[1]);
    EXPECT_EQ(reports, (std::vector<std::string>{"20 shown", "20 hidden", "21 shown", "20 shown", "21 hidden"}))
        << run.output;
}

// The demo's scroll view from scripted touches: a tap on the button in its content runs the
// button's click listener once; a drag of 20 points to the left that starts on the same button
// scrolls the content to the left instead, and the listener does not run again.
TEST_F(PlayerTest, ADragStartedOnTheDemoScrollViewsButtonScrollsWithoutAClick)
{
    CopyDemoData();
    {
        std::ofstream scenario(m_Folder + "/drag.txt");
        scenario << "# the scroll view's button, centred at (140, 70)\n5 touch 0 0 140 70\n6 touch 0 3 140 70 1\n"
                    "# 20 points to the left from the button\n8 touch 0 0 140 70\n9 touch 0 1 135 70\n"
                    "10 touch 0 1 130 70\n11 touch 0 1 125 70\n12 touch 0 1 120 70\n13 touch 0 3 120 70 1\n";
    }
    const ProcessResult run = RunProcess(
        {kPlayer, "-bundle", m_Folder, "-frames", "16", "-prefsFile", Prefs(), "-scenario", m_Folder + "/drag.txt"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string before = BeforeSummary(run.output);
    std::vector<std::string> logged;
    std::vector<double> contentX;
    const std::regex line("Demo scroll view: (button click|drag (begin|end), content at \\((-?[0-9.]+), (-?[0-9.]+)\\))\n");
    for (std::sregex_iterator it(before.begin(), before.end(), line), end; it != end; ++it)
    {
        logged.push_back((*it)[2].matched ? "drag " + (*it)[2].str() : (*it)[1].str());
        if ((*it)[2].matched)
            contentX.push_back(std::stod((*it)[3].str()));
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"button click", "drag begin", "drag end"})) << run.output;
    ASSERT_EQ(contentX.size(), 2u) << run.output;
    EXPECT_EQ(contentX[0], 0.0) << run.output;
    // The drag begins at the first 5-point step (the drag threshold), the content follows the rest.
    EXPECT_LT(contentX[1], -5.0) << run.output;
    EXPECT_GE(contentX[1], -20.0) << run.output;
    // Neither touch reached the demo's other button.
    EXPECT_EQ(run.output.find("Demo button: pointer"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("nuvra-player: 16 frames, "), std::string::npos) << run.output;
}

// A pause that no later scenario line ends: the run finishes -frames ticks after the last line
// instead of waiting for ever.
TEST_F(PlayerTest, APauseWithoutReturnEndsTheRun)
{
    CopyDemoData();
    std::ofstream(m_Folder + "/scenario.txt") << "3 resignActive\n";
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "10", "-prefsFile", Prefs(),
                                          "-scenario", m_Folder + "/scenario.txt"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("nuvra-player: still paused 10 ticks after the scenario's last event; quitting\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("-> applicationWillResignActive()\n"), std::string::npos) << run.output;
}

// The application's life cycle from a scenario: the start lines, a pause and a return with the
// frames going on after it, on a device described by its file; a bad scenario line is named,
// and a malformed device file refused.
TEST_F(PlayerTest, ScenarioEventsDriveTheLifeCycle)
{
    CopyDemoData();
    {
        std::ofstream scenario(m_Folder + "/scenario.txt");
        scenario << "# pause for a while\n3 resignActive\n6 becomeActive\n7 memoryWarning\n"
                    "8 remoteNotification {\"aps\": {\"alert\": \"Hi\", \"badge\": 2}, \"gift\": 7}\n"
                    "8 openURL nuvra://open com.example.mail {\"k\": [1, 2]}\n9 connectScreen\n"
                    "9 localNotification \"plain\"\n10 disconnectScreen\n";
        std::ofstream device(m_Folder + "/device.plist");
        device << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>hw.machine</key><string>iPad4,7</string>"
                  "<key>idiom</key><integer>1</integer></dict></plist>";
    }
    const ProcessResult run =
        RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "10", "-prefsFile", Prefs(), "-scenario",
                    m_Folder + "/scenario.txt", "-device", m_Folder + "/device.plist"});
    EXPECT_EQ(run.status, 0) << run.output;
    const size_t launched = run.output.find("-> applicationDidFinishLaunching()\n");
    const size_t active = run.output.find("-> applicationDidBecomeActive()\n");
    const size_t resigned = run.output.find("-> applicationWillResignActive()\n");
    const size_t back = run.output.find("-> applicationDidBecomeActive()\n", active + 1);
    const size_t warned = run.output.find("WARNING -> applicationDidReceiveMemoryWarning()\n");
    EXPECT_TRUE(launched < active && active < resigned && resigned < back && back < warned) << run.output;
    EXPECT_NE(run.output.find("nuvra-player: 10 frames, "), std::string::npos) << run.output;
    // The preferences were written when the player paused.
    EXPECT_TRUE(std::filesystem::exists(Prefs()));

    std::ofstream(m_Folder + "/bad.txt") << "1 becomeActive\n\n2 fly away\n";
    std::ofstream(m_Folder + "/bad.plist") << "<plist><dict><key>name";
    const ProcessResult bad = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-prefsFile", Prefs(),
                                          "-scenario", m_Folder + "/bad.txt"});
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("line 3: unknown event \"fly\"\n"), std::string::npos) << bad.output;
    EXPECT_EQ(bad.output.find("-> applicationDidFinishLaunching()"), std::string::npos) << bad.output;
    std::ofstream(m_Folder + "/bad.txt") << "1 remoteNotification {\"aps\": [1,\n";
    const ProcessResult payload = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-prefsFile", Prefs(),
                                              "-scenario", m_Folder + "/bad.txt"});
    EXPECT_EQ(payload.status, 1) << payload.output;
    EXPECT_NE(payload.output.find("line 1: the payload: a value is missing at column 12\n"), std::string::npos)
        << payload.output;

    // A scenario that is no text (an image's first bytes) is the wrong file: a usage error; a
    // control byte in a named word is shown escaped.
    std::ofstream(m_Folder + "/bad.txt", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0", 10);
    const ProcessResult image = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-prefsFile", Prefs(),
                                            "-scenario", m_Folder + "/bad.txt"});
    EXPECT_EQ(image.status, 2) << image.output;
    EXPECT_NE(image.output.find("bad.txt\" is not a text file (byte 0 is 0x89)\n"), std::string::npos) << image.output;
    std::ofstream(m_Folder + "/bad.txt") << "1 \x1b[2Jfly\n";
    const ProcessResult control = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-prefsFile", Prefs(),
                                              "-scenario", m_Folder + "/bad.txt"});
    EXPECT_EQ(control.status, 1) << control.output;
    EXPECT_NE(control.output.find("line 1: unknown event \"\\x1b[2Jfly\"\n"), std::string::npos) << control.output;

    // A device file that is no property list is refused as a usage error, before the launch.
    const ProcessResult refused = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "2", "-prefsFile", Prefs(),
                                              "-device", m_Folder + "/bad.plist"});
    EXPECT_EQ(refused.status, 2) << refused.output;
    EXPECT_NE(refused.output.find("nuvra-player: -device '" + m_Folder + "/bad.plist' "), std::string::npos)
        << refused.output;
    EXPECT_EQ(refused.output.find("-> applicationDidFinishLaunching()"), std::string::npos) << refused.output;
}

namespace
{
struct PngPixels
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows top-down
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool ReadPng(const std::string& path, PngPixels& out)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// The pixels within 3 of the colour in every channel.
size_t CountColour(const PngPixels& image, uint8_t r, uint8_t g, uint8_t b)
{
    size_t count = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        count += std::abs(image.rgba[i] - r) <= 3 && std::abs(image.rgba[i + 1] - g) <= 3 && std::abs(image.rgba[i + 2] - b) <= 3;
    return count;
}

// The same inside the rectangle [x0, x1) x [y0, y1) (rows from the top).
size_t CountColourIn(const PngPixels& image, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b)
{
    size_t count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x)
        {
            const uint8_t* pixel = image.At(x, y);
            count += std::abs(pixel[0] - r) <= 3 && std::abs(pixel[1] - g) <= 3 && std::abs(pixel[2] - b) <= 3;
        }
    return count;
}

// The units the session demo logged for one of its kept battle frames: side, slot and the
// rectangle of the unit's body on the screen (y from the top).
struct LoggedBattleUnit
{
    int side = 0;
    int slot = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::vector<LoggedBattleUnit> LoggedBattleUnits(const std::string& output, const std::string& file)
{
    std::vector<LoggedBattleUnit> units;
    const std::string prefix = "Demo session: battle frame " + file + " unit ";
    for (size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1))
    {
        LoggedBattleUnit unit;
        unsigned model = 0;
        if (std::sscanf(output.c_str() + at + prefix.size(), "%d/%d model %u rect %d %d %d %d", &unit.side, &unit.slot,
                        &model, &unit.x0, &unit.y0, &unit.x1, &unit.y1) == 7)
            units.push_back(unit);
    }
    return units;
}

// The pixels inside the rectangle that differ between two frames of the same size.
size_t CountChangedIn(const PngPixels& a, const PngPixels& b, int x0, int y0, int x1, int y1)
{
    size_t count = 0;
    for (int y = std::max(y0, 0); y < std::min({y1, a.height, b.height}); ++y)
        for (int x = std::max(x0, 0); x < std::min({x1, a.width, b.width}); ++x)
        {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            count += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
        }
    return count;
}

// A mono 16-bit PCM WAV file of a tone at half the full level, 8000 samples a second.
void WriteToneWav(const std::string& path, double seconds, double hertz)
{
    const uint32_t samples = static_cast<uint32_t>(seconds * 8000.0);
    std::vector<uint8_t> bytes;
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    put(36 + samples * 2, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(16383.0 * std::sin(2.0 * M_PI * hertz * i / 8000.0))), 2);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Where the demo's boxes move in its first frames (left 220 columns): the falling 3D cube left of
// the middle above the plane, the hinged cube swinging behind the title, the animated lit cube in
// the middle, Counter B's mesh below it.
bool OnAMovingBox(int x, int y)
{
    return (x < 130 && y >= 60 && y < 320) || (x >= 120 && x < 170 && y >= 90 && y < 160) ||
           (x >= 85 && y >= 140 && y < 320) || (x >= 135 && x < 185 && y >= 330 && y < 400);
}
} // namespace

// The same demo frame drawn through the threaded device (the command client in front of the
// OpenGL ES device on its render thread) and directly, both on a clock that every tick advances by
// a 60th of a second: the same PNG file, byte for byte, moving boxes and all.
TEST_F(PlayerTest, ThreadedDeviceDrawsTheDirectFrame)
{
    CopyDemoData();
    const std::string direct = m_Folder + "/direct.png";
    const std::string threaded = m_Folder + "/threaded.png";
    for (const auto& [path, extra] : {std::pair{direct, ""}, std::pair{threaded, "-threadedGfx"}})
    {
        std::vector<std::string> arguments = {kPlayer,     "-bundle",   m_Folder, "-frames",    "3",
                                              "-frameTime", "0.016666", "-writeLastFrame", path, "-prefsFile",
                                              Prefs()};
        if (*extra != '\0')
            arguments.push_back(extra);
        const ProcessResult run = RunProcess(arguments);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("nuvra-player: 3 frames, "), std::string::npos) << run.output;
    }
    const std::string directBytes = ReadFile(direct);
    ASSERT_FALSE(directBytes.empty());
    if (directBytes != ReadFile(threaded))
    {
        // Where they part, to say what differs.
        PngPixels first;
        PngPixels second;
        ASSERT_TRUE(ReadPng(direct, first));
        ASSERT_TRUE(ReadPng(threaded, second));
        ASSERT_EQ(first.rgba.size(), second.rgba.size());
        for (int y = 0; y < first.height; ++y)
            for (int x = 0; x < first.width; ++x)
                ASSERT_EQ(std::memcmp(first.At(x, y), second.At(x, y), 4), 0) << x << ", " << y;
        FAIL() << "the same pixels in PNG files that differ";
    }
}

// The lit cube's procedural material goes through the disk cache in the player's library folder
// ($XDG_DATA_HOME/nuvra-player): a first run computes its output and writes "3.cache", a second
// run on the same folder reads it back without computing and draws the same frame. Its face
// towards the sun shows the blend of noise and gradient: hundreds of colours where the plain white
// material gives the face about twenty (its lighting only). The white-lit face is near full
// brightness (green 242, blue 243: sun, ambient and the GI probe light, the probe light turned to
// gamma space as this gamma project's shaders expect), so the blend's light stone keeps green
// at about the white-lit value and its warm tones take blue down to about four fifths of it.
TEST_F(PlayerTest, TheCubesProceduralOutputIsComputedOnceThenReadFromTheCache)
{
    CopyDemoData();
    ProcessStart start;
    start.environment = {"XDG_DATA_HOME=" + m_Folder + "/data"};
    std::vector<std::string> frames;
    for (const char* expected :
         {"Demo procedural: computed 1 outputs\n", "Demo procedural: read 1 outputs from cache\n"})
    {
        SCOPED_TRACE(expected);
        frames.push_back(m_Folder + "/frame" + std::to_string(frames.size()) + ".png");
        const ProcessResult run =
            RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-frameTime", "0.016666", "-writeLastFrame",
                        frames.back(), "-prefsFile", Prefs()},
                       start);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string before = BeforeSummary(run.output);
        EXPECT_NE(before.find(expected), std::string::npos) << run.output;
        EXPECT_EQ(before.find(" substance"), std::string::npos) << run.output; // the system's errors
        size_t cached = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Folder + "/data"))
            cached += entry.path().filename() == "3.cache" ? 1 : 0;
        EXPECT_EQ(cached, 1u);
        PngPixels pixels;
        ASSERT_TRUE(ReadPng(frames.back(), pixels));
        std::set<uint32_t> colours;
        long long green = 0, blue = 0, count = 0;
        for (int y = 215; y < 300; ++y)
            for (int x = 105; x < 150; ++x)
            {
                const uint8_t* p = pixels.At(x, y);
                colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
                green += p[1];
                blue += p[2];
                ++count;
            }
        EXPECT_GT(colours.size(), 200u);
        EXPECT_NEAR(double(green) / double(count), 242, 15.0);
        EXPECT_NEAR(double(blue) / double(count), 0.8 * 243, 15.0);
    }
    EXPECT_EQ(ReadFile(frames[0]), ReadFile(frames[1]));
}

// On the recording Metal layer the demo's API list chooses Metal: ten frames by default, and a
// line of what the frames recorded (a command buffer at least for every frame, and the pipeline
// states of the demo's Metal programs and the present blit).
TEST_F(PlayerTest, RecordMetalRunsTenFramesOnTheMetalDevice)
{
    CopyDemoData();
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-gfxRecordMetal", "-prefsFile", Prefs()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("nuvra-player: 10 frames, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Initializing Metal device caps"), std::string::npos) << run.output;
    const size_t line = run.output.find("metal: ");
    ASSERT_NE(line, std::string::npos) << run.output;
    unsigned long long buffers = 0;
    int pipelines = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + line, "metal: %llu command buffers committed, %d pipeline states",
                          &buffers, &pipelines),
              2)
        << run.output;
    EXPECT_GE(buffers, 10u);
    EXPECT_GE(pipelines, 2);
}

// The scenario's screenshot line at tick 20 asks for "demo-shot.png": the screenshot writer puts
// the presented frame into the documents folder (under HOME) and the engine logs its size once
// the file is written. The picture is the one the player writes as its frame.
TEST_F(PlayerTest, AScenarioScreenshotLineWritesThePresentedFrame)
{
    CopyDemoData();
    const std::string home = m_Folder + "/home";
    std::filesystem::create_directories(home);
    ProcessStart start;
    start.environment = {"HOME=" + home};
    const std::string frames = m_Folder + "/frames";
    std::filesystem::create_directories(frames);
    {
        std::ofstream scenario(m_Folder + "/shot.txt");
        scenario << "# the demo's screenshot\n20 screenshot demo-shot.png\n";
    }
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "24", "-frameTime", "0.016666",
                                          "-prefsFile", Prefs(), "-writeFrames", frames, "-scenario",
                                          m_Folder + "/shot.txt"},
                                         start);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Screen shot written: Documents/demo-shot.png 320x480\n"), std::string::npos)
        << run.output;
    PngPixels shot;
    ASSERT_TRUE(ReadPng(home + "/Documents/demo-shot.png", shot));
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 480);
    // One of the written frames holds the same picture, the right way up (RGB: the frames are
    // written opaque).
    size_t fewest = shot.rgba.size();
    std::string closest;
    for (const auto& entry : std::filesystem::directory_iterator(frames))
    {
        PngPixels frame;
        if (!ReadPng(entry.path().string(), frame) || frame.rgba.size() != shot.rgba.size())
            continue;
        size_t differing = 0;
        for (size_t i = 0; i < shot.rgba.size(); i += 4)
            differing += std::memcmp(&shot.rgba[i], &frame.rgba[i], 3) != 0 ? 1 : 0;
        if (differing < fewest)
        {
            fewest = differing;
            closest = entry.path().filename().string();
        }
    }
    EXPECT_EQ(fewest, 0u) << "closest written frame: " << closest;
}

// -window opens a window once the start-up is over: the bench's list window (199) from the demo's
// window bundle, shown with 5 lines on the game's 1136 x 640 screen with the game's scenes only
// (none of the engine demo's windows), the hub's reports printed; the last frame (the run quits
// once the window has been up a while) shows the list's
// panel with text on the rows of its 5 lines (about 57 pixels a line from the first at y 128,
// light pixels over the dark panel) and none on the sixth.
TEST_F(PlayerTest, TheWindowOptionOpensTheBenchListWindowAfterTheStart)
{
    CopyDemoData();
    const std::string last = m_Folder + "/window.png";
    // The run ends 30 ticks after the window shows (the scenario's clock stands until then: a
    // loaded machine loads it later); the frames leave room for that.
    std::ofstream(m_Folder + "/list.txt") << "10 await 199\n40 quit\n";
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "600", "-prefsFile", Prefs(), "-window",
                                          "199:5", "-scenario", m_Folder + "/list.txt", "-writeLastFrame", last});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("Window: 199 shown\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Window: 20 "), std::string::npos) << run.output;
    PngPixels frame;
    ASSERT_TRUE(ReadPng(last, frame));
    ASSERT_EQ(frame.width, 1136);
    ASSERT_EQ(frame.height, 640);
    EXPECT_GT(CountColour(frame, 40, 44, 60), 20000u) << "the list's panel";
    auto lightInRow = [&frame](int y) {
        int count = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int x = 500; x < 640; ++x)
            {
                const uint8_t* p = frame.At(x, y + dy);
                count += p[0] > 110 && p[1] > 110 && p[2] > 110 ? 1 : 0;
            }
        return count;
    };
    for (int line = 0; line < 5; ++line)
        EXPECT_GT(lightInRow(128 + 57 * line), 12) << "line " << line;
    EXPECT_EQ(lightInRow(128 + 57 * 5), 0) << "no sixth line";
}

// Window 13 from the demo's window bundle: -window 13:1,0 opens the formation window on its own
// page (with none of the engine demo's windows); without a game server the requests for the lineup item's two slots (4/52
// for slot 1, then slot 2) are printed with their bodies as the client sends them, and nothing
// waits for their replies. A window the bundle does not hold ends the run with status 1.
TEST_F(PlayerTest, TheWindowOptionOpensTheFormationWindowAndPrintsItsRequest)
{
    CopyDemoData();
    const ProcessResult run = RunWindowUntilShown("13:1,0");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("Window: 13 shown\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Window: 20 "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Window: 13 not shown"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Request: 4/52, 2 bytes: 01 02\nRequest: 4/52, 2 bytes: 02 02\n"), std::string::npos) << run.output;

    // A window the bundle does not hold fails the run, naming the bundle.
    const ProcessResult missing = RunWindowUntilShown("196");
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("Window: 196 not shown\n"), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find(", data files failed 1: " + m_Folder + "/Data/Raw/windows.assetbundle"),
              std::string::npos)
        << missing.output;
}

// The windows the game opens that the demo's window bundle ships beside the bench's (7, 16, 19, 20,
// 27, 32, 33, 35, the achievements 36, 41, 46, 49, 51, 52, 54, 56, 57, 58, 59, the market 74, 83, the login 101, the
// role creation 102, the chat 103 and 106, the collection 127, the windows of arrays of cells 8, 10,
// 25, 44, 48, 50 and 60, the step chain's 77 and 78, the item set 72, the draw window 73, the item detail 84, the
// challenge 125, the trio pick 130, the character skills 131 (over the demo's character), the
// character choice 132, the function menu 21 ([1, 0]), the reward window 6 and the popups 9; 91
// too, whose refresh over the demo's empty recipe list is not clean yet): one run opens them in turn from the bundle (scenario window lines, each
// hiding the one before), with their classes from the demo's assembly, and each shows; the run
// ends ten ticks after the last shows. The map (41) has a run of its own: opened without a
// purpose (no map button set one) and in no scene, it goes back as soon as it shows, showing the
// window before it again, and whether the player still sees it shown at the end of its load
// depends on the frame the going back falls in, so only its showing is checked.
TEST_F(PlayerTest, TheWindowBundleOpensTheWindowsOnlyTheTestsOpenedBefore)
{
    CopyDemoData();
    CheckWindowsShowInTurn({"7",  "16", "19",  "20",  "27",  "32",  "33",  "35", "36:0", "46", "49", "51",
                            "52", "54", "56",  "57",  "58",  "59",  "74",  "83", "101",  "102", "103", "106",
                            "127", "8", "10",  "25",  "44",  "48:0", "50:0", "60:1", "72", "73", "77", "78", "84",
                            "125", "130", "131:0", "132", "21:1,0", "6", "9"});
    const ProcessResult map = RunWindowUntilShown("41");
    EXPECT_NE(map.output.find("Window: 41 shown\n"), std::string::npos) << map.output;
    EXPECT_EQ(map.output.find("carries no window"), std::string::npos) << map.output;
}

// The notices and dialogs the demo's window bundle ships (NoticeDialogLayouts): one run opens them
// in turn from the bundle, with their classes from the demo's assembly, and each shows.
TEST_F(PlayerTest, TheWindowBundleOpensTheNoticesAndDialogs)
{
    CopyDemoData();
    CheckWindowsShowInTurn({"62", "89", "93:2", "107", "114", "118", "126:0"});
}

// Window 53 from the demo's window bundle: -window 53 opens the settings window, and a scripted
// tap on its contact entry (4, the menu's last) opens the service link through the host, which prints it: a mail
// link titled by the demo text table, whose report carries the -device file's model and system
// version, URL-escaped. The scenario's clock stands until the window shows: the frames leave room
// for the start and the load on a busy machine.
TEST_F(PlayerTest, TheWindowOptionOpensTheSettingsWindowAndATapOpensTheContactLink)
{
    CopyDemoData();
    {
        std::ofstream device(m_Folder + "/device.plist");
        device << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               << "<key>hw.machine</key><string>iPhone8,1</string>"
               << "<key>systemVersion</key><string>9.1</string></dict></plist>";
        std::ofstream scenario(m_Folder + "/contact.txt");
        scenario << "# the contact entry is the last of the menu's entries, right of the centre, 20 ticks after the window shows\n50 await 53\n70 touch 0 0 237 283\n71 touch 0 3 237 283 1\n90 quit\n";
    }
    const ProcessResult run =
        RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "600", "-prefsFile", Prefs(), "-device",
                    m_Folder + "/device.plist", "-scenario", m_Folder + "/contact.txt", "-window", "53"});
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t shown = run.output.find("Window: 53 shown\n");
    ASSERT_NE(shown, std::string::npos) << run.output;
    const size_t opened = run.output.find("openURL: mailto:");
    ASSERT_NE(opened, std::string::npos) << run.output;
    EXPECT_LT(shown, opened) << run.output;
    const std::string url = run.output.substr(opened, run.output.find('\n', opened) - opened);
    EXPECT_NE(url.find("?subject=Help+%26+support&body=iPhone8%2c1%7ciPhone%20OS%209.1%7c"), std::string::npos) << url;
    EXPECT_EQ(run.output.find("openURL:", opened + 1), std::string::npos) << "one tap, one link";
}

// Window 71 from the demo's window bundle: -window 71:0 opens the bag on its main page, holding
// the demo's three items (blade, a stack of five draughts, cap) once the tables are in; the card
// shows the first entry, and a scripted tap on the third cell of the grid's first line (the
// stack's, at (364, 167) of the 1136 x 640 screen) fills the card with the draught, its name
// and its owned count, each logged as the card's texts. The scenario's clock stands until the
// window shows (its load takes longer on a busy machine).
TEST_F(PlayerTest, TheWindowOptionOpensTheBagAndATapOnAnEntryFillsItsCard)
{
    CopyDemoData();
    {
        std::ofstream scenario(m_Folder + "/tap.txt");
        scenario << "# the tap 20 ticks after the window shows\n50 await 71\n70 touch 0 0 364 167\n71 touch 0 3 364 167 1\n90 quit\n";
    }
    // Frames to spare: the window bundle loads on its own threads, and on a loaded machine many
    // frames pass before the bag shows.
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "600", "-prefsFile", Prefs(), "-window",
                                          "71:0", "-scenario", m_Folder + "/tap.txt"});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("Window: 71 shown\n"), std::string::npos) << run.output;
    std::vector<std::string> cards;
    const std::regex line("Demo windows: window 71 card ([^\n]+)\n");
    const std::string before = BeforeSummary(run.output);
    for (std::sregex_iterator it(before.begin(), before.end(), line), end; it != end; ++it)
        cards.push_back((*it)[1]);
    EXPECT_EQ(cards, (std::vector<std::string>{"Iron Blade", "Healing Draught | Owned 5 of 1"})) << run.output;
}

// One run opens the game's windows in turn from the scenario's "window" lines, each from the
// demo's window bundle, with taps on each. The stage map (42) opens the demo chapter; a tap on its
// first section and then on a stage cell opens the stage's detail (45) in its place. The page
// layout window (88) lays out the table's first
// page, and a tap on its second tab lays out the second, whose handler asks for its value
// (4/114). The shop (80, its first page) gives the offline player a purse, and with the
// scenario's payment answer buys the demo's recharge product through the Alipay channel first:
// the order text is printed without any key and the SDK stand-in receives it signed. A tap on the
// goods' buy
// button asks in the purchase dialog, whose texts name the goods and their price, and its confirm
// sends the purchase (3/10) and closes the dialog. The player card (108, shown as another
// player's) lists the demo's other player, and a tap on "Add friend" asks the friend request
// (8/12) for that player's id. The recycle window on its unit page (18, view kind 2) asks its
// paid action's price (3/30) first; a tap on "Select all" selects the offline player's three units.
// The training window (15, on its training tab with the demo's second unit) takes a hold of 1.2 s
// on its first slot's button as five levels of one request (4/22). The slot item training window
// (28) asks both slots' status (4/52), shows its empty first slot, and a tap on that slot's item
// button opens the item picker (29), which lists the offline player's slot item with its group's
// name.
TEST_F(PlayerTest, TheScenarioOpensTheGamesWindowsInTurnAndTheirTapsReachThem)
{
    CopyDemoData();
    {
        std::ofstream scenario(m_Folder + "/windows.txt");
        scenario << "1 payResult 0\n"
                    "1 window 42\n"
                    "# the first section, then a stage cell\n"
                    "40 touch 0 0 568 320\n41 touch 0 3 568 320 1\n70 touch 0 0 316 572\n71 touch 0 3 316 572 1\n"
                    "100 window 88\n"
                    "# its second tab\n"
                    "120 touch 0 0 142 174\n121 touch 0 3 142 174 1\n"
                    "140 window 80:1\n"
                    "# the goods' buy button, then the dialog's confirm\n"
                    "170 touch 0 0 479 345\n171 touch 0 3 479 345 1\n190 touch 0 0 773 416\n191 touch 0 3 773 416 1\n"
                    "210 window 108:1\n"
                    "# its \"Add friend\" button\n"
                    "230 touch 0 0 142 451\n231 touch 0 3 142 451 1\n"
                    "250 window 18:2\n"
                    "# \"Select all\"\n"
                    "270 touch 0 0 777 586\n271 touch 0 3 777 586 1\n"
                    "300 window 15:1,1\n"
                    "# the first slot's train button held 24 frames\n"
                    "320 touch 0 0 149 409\n321 touch 0 1 149 409\n344 touch 0 3 149 409 1\n"
                    "360 window 28\n"
                    "# the first slot's item button\n"
                    "380 touch 0 0 284 451\n381 touch 0 3 284 451 1\n"
                    "400 window 138:1\n"
                    "420 window 999\n"
                    "# its button 11\n"
                    "440 touch 0 0 1005 373\n441 touch 0 3 1005 373 1\n"
                    "# the run ends once windows 87 and 113 have had their frames\n"
                    "500 quit\n";
    }
    // A fixed frame time: the stage map's cells slide in over a fixed number of frames, and a hold
    // counts its levels by time. The scenario's clock stands while a window loads (as many frames
    // as the bundle's reading takes on a busy machine): the frames leave room for that.
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "900", "-frameTime", "0.05",
                                          "-prefsFile", Prefs(), "-scenario", m_Folder + "/windows.txt"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string before = BeforeSummary(run.output);
    const char* const inTurn[] = {
        "Window: 42 shown\n",
        "Window: 42 hidden\n",
        "Window: 45 shown\n",
        "Window: 88 shown\n",
        "Demo windows: window 88 page 1 Daily rewards | Log in every day | Seven days of rewards | Collect\n",
        "Request: 4/114, 2 bytes: 01 40\n",
        "Demo windows: window 88 page 2 Weekly events | Events change on Mondays\n",
        "Window: 80 shown\n",
        "Demo windows: Alipay purchase of charge item 200\n",
        "orderSpec = partner=\"2088000000000200\"&seller_id=\"seller@demo.example\"&out_trade_no=\"NVAdemo-merchant",
        "&subject=\"60 gems\"&body=",
        "&total_fee=\"6.00\"&notify_url=\"https://127.0.0.1/alipay-notify\"",
        "AlipaySDK: received order partner=\"2088000000000200\"",
        "&sign_type=\"RSA\"\n",
        "reslut = { code = 0, message = success }\n",
        "Window: 1 shown\n",
        "Demo windows: window 1 dialog Buy | Buy Iron Blade? | Cost 40\n",
        "Request: 3/10, 4 bytes: 01 f5 01 01\n",
        "Window: 1 hidden\n",
        "Window: 108 shown\n",
        "Demo windows: window 108 card Brin | 37 | 98765 | Add friend | Whisper | Details | Block | Party invite | "
        "Guild invite | Duel | Coming soon\n",
        "Request: 8/12, 5 bytes: 01 92 10 00 00\n",
        "Request: 3/30, 4 bytes: 01 54 00 00\n",
        "Window: 18 shown\n",
        "Demo windows: window 18 selected 0, totals 0 0\n",
        "Demo windows: window 18 selected 3, totals 0 0\n",
        "Window: 15 shown\n",
        "Request: 4/22, 4 bytes: 01 00 05 00\n",
        "Request: 4/52, 2 bytes: 01 01\n",
        "Window: 28 shown\n",
        "Request: 4/52, 2 bytes: 02 01\n",
        "Demo windows: window 28 slot 0 No owner | No item | -/-\n",
        "Demo windows: window 28 opens window 29\n",
        "Window: 29 shown\n",
        "Demo windows: window 29 items 1, selected item 320 | Ember Charm\n",
        "Window: 138 shown\n",
        "Window: 999 shown\n",
        "Window: 999 hidden\n",
        "Window: 87 shown\n",
        "Window: 113 shown\n",
    };
    size_t at = 0;
    for (const char* line : inTurn)
    {
        const size_t found = before.find(line, at);
        ASSERT_NE(found, std::string::npos) << "after offset " << at << ": " << line << run.output;
        at = found + 1;
    }
    EXPECT_EQ(before.find(" not shown\n"), std::string::npos) << run.output;
    // The order text as logged holds no signature and no key; only the SDK's copy is signed.
    const size_t order = before.find("orderSpec = ");
    ASSERT_NE(order, std::string::npos);
    EXPECT_EQ(before.substr(order, before.find('\n', order) - order).find("sign"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("PRIVATE KEY"), std::string::npos) << run.output;
}

// The prompts demo on a 1136 x 640 screen: the game's dialog window with its three buttons, the
// reward prompt's tip (queued behind a first tip) and a drop-down over the scene, in the
// scenario's screenshot; then taps on the three buttons run their callbacks in order, and the
// drop-down opened and a key chosen logs the selected key.
TEST_F(PlayerTest, ThePromptsDemoDrawsTheDialogAndTakesItsTaps)
{
    CopyDemoData();
    const std::string home = m_Folder + "/home";
    std::filesystem::create_directories(home);
    ProcessStart start;
    start.environment = {"HOME=" + home};
    {
        std::ofstream device(m_Folder + "/wide.plist");
        device << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>screens</key><array><dict>"
                  "<key>width</key><integer>1136</integer><key>height</key><integer>640</integer>"
                  "<key>scale</key><integer>1</integer></dict></array></dict></plist>";
        // The prompts show at frame 40; the reward's tip takes the second slot 2.25 s later.
        std::ofstream scenario(m_Folder + "/prompts.txt");
        scenario << "90 screenshot prompts.png\n"
                    "# the dialog's left, middle and right buttons\n"
                    "92 touch 0 0 361 416\n93 touch 0 3 361 416 1\n96 touch 0 0 568 416\n97 touch 0 3 568 416 1\n"
                    "100 touch 0 0 775 416\n101 touch 0 3 775 416 1\n"
                    "# the drop-down's header, then its key-3 item\n"
                    "104 touch 0 0 114 64\n105 touch 0 3 114 64 1\n108 touch 0 0 114 149\n109 touch 0 3 114 149 1\n";
    }
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "114", "-frameTime", "0.05", "-prefsFile",
                                          Prefs(), "-device", m_Folder + "/wide.plist", "-scenario",
                                          m_Folder + "/prompts.txt", "-promptsDemo"},
                                         start);
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> lines;
    const std::regex line("Demo prompts: ([^\n]+)\n");
    const std::string before = BeforeSummary(run.output);
    for (std::sregex_iterator it(before.begin(), before.end(), line), end; it != end; ++it)
        lines.push_back((*it)[1]);
    EXPECT_EQ(lines, (std::vector<std::string>{"shown at frame 40", "button left (value 10)", "button middle (value 11)",
                                               "button right (value 12)", "drop-down opened", "drop-down key 3 chosen"}))
        << run.output;

    PngPixels shot;
    ASSERT_TRUE(ReadPng(home + "/Documents/prompts.png", shot)) << run.output;
    ASSERT_EQ(shot.width, 1136);
    ASSERT_EQ(shot.height, 640);
    struct KeyPixel
    {
        const char* what;
        int x, y;
        uint8_t rgb[3];
    };
    const KeyPixel keys[] = {
        {"left button", 297, 416, {200, 60, 50}},   {"middle button", 504, 416, {60, 170, 80}},
        {"right button", 711, 416, {60, 90, 210}},  {"dialog panel", 300, 200, {40, 40, 60}},
        {"drop-down header", 40, 64, {216, 204, 140}},
    };
    for (const KeyPixel& key : keys)
    {
        const uint8_t* p = shot.At(key.x, key.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(int(p[c]), int(key.rgb[c]), 2) << key.what << " channel " << c;
    }
    // The reward's tip darkens the sky under its backdrop; the drop-down is closed there.
    auto sum = [](const uint8_t* p) { return int(p[0]) + int(p[1]) + int(p[2]); };
    EXPECT_LT(sum(shot.At(505, 75)), sum(shot.At(505, 20)) - 200);
    EXPECT_GT(int(shot.At(114, 120)[2]), int(shot.At(114, 120)[0]) + 40) << "the sky under the closed list";
}

// Screenshot lines name plain files in the documents folder: a bad one stops the player before
// it starts, naming the scenario's line.
TEST_F(PlayerTest, BadScenarioScreenshotLinesAreRefused)
{
    CopyDemoData();
    const struct
    {
        const char* line;
        const char* sentence;
    } rows[] = {
        {"100 screenshot ../shot.png", "line 2: the screenshot file name must be a plain name, without \"/\" or \"..\""},
        {"100 screenshot", "line 2: \"screenshot\" needs a file name"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.line);
        const std::string path = m_Folder + "/bad-shot.txt";
        std::ofstream(path) << "# a screenshot\n" << row.line << "\n";
        const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-prefsFile", Prefs(), "-scenario", path});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("nuvra-player: scenario '" + path + "', " + row.sentence + "\n"), std::string::npos)
            << run.output;
    }
}

// The demo's frame through OpenGL ES, drawn by the scene's camera: the sky above, the cube's face
// towards the sun brighter than the one turned away, the red point light's pool on the plane to
// the right only, widened by its realtime GI (the ground's GI lightmap); as PNG files.
TEST_F(PlayerTest, FramesAreWrittenAsPng)
{
    CopyDemoData();
    const std::string last = m_Folder + "/last.png";
    const std::string folder = m_Folder + "/frames";
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-writeLastFrame", last,
                                          "-writeFrames", folder, "-prefsFile", Prefs()});
    ASSERT_EQ(run.status, 0) << run.output;
    PngPixels pixels;
    ASSERT_TRUE(ReadPng(last, pixels));
    EXPECT_EQ(pixels.width, 320);
    EXPECT_EQ(pixels.height, 480);
    auto sum = [](const uint8_t* p) { return int(p[0]) + int(p[1]) + int(p[2]); };
    for (const int x : {2, 317})
    {
        const uint8_t* sky = pixels.At(x, 2);
        EXPECT_GT(int(sky[2]), int(sky[0]) + 40) << "sky at " << x;
        EXPECT_EQ(sky[3], 255);
    }
    const uint8_t* litFace = pixels.At(130, 260);
    const uint8_t* farFace = pixels.At(190, 260);
    EXPECT_GT(sum(litFace), sum(farFace) + 150) << sum(litFace) << " against " << sum(farFace);
    const uint8_t* pool = pixels.At(280, 320);
    const uint8_t* plain = pixels.At(40, 380);
    // The lamp's pool: red leads green by about 37 there, against about 4 on the plain ground far
    // from it. The sun's GI, decoded to gamma like every other light of this gamma project,
    // brightens the whole ground (green about 221 on the plain), so the pool shows as a tint
    // over a bright ground rather than as a dark red patch.
    EXPECT_GT(int(pool[0]) - int(pool[1]), 25) << run.output;
    EXPECT_LT(std::abs(int(plain[0]) - int(plain[1])), 20);
    // Past the lamp's direct pool its bounced light still tints the ground (red leads green by
    // about 29; without the lamp the ground's red and green are within a few levels of each
    // other), and the sun's GI brightens the whole ground (green about 161 when the GI lightmap is
    // left in linear space, about 117 without GI). The point is clear of everything that moves:
    // the wall clock moves the demo's boxes a few pixels from run to run.
    const uint8_t* bounced = pixels.At(252, 346);
    EXPECT_GT(int(bounced[0]) - int(bounced[1]), 15) << run.output;
    EXPECT_GT(int(plain[1]), 190);
    // One file per presented frame (the first frame, drawn while the surfaces were built, is
    // not presented).
    EXPECT_TRUE(std::filesystem::exists(folder + "/frame-000001.png"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/frame-000002.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/frame-000003.png"));
    PngPixels first;
    ASSERT_TRUE(ReadPng(folder + "/frame-000001.png", first));
    ASSERT_EQ(first.rgba.size(), pixels.rgba.size());
    // The frames agree but for the demo's moving boxes.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 220; ++x) {
            if (!OnAMovingBox(x, y)) {
                ASSERT_EQ(std::memcmp(first.At(x, y), pixels.At(x, y), 4), 0) << x << ", " << y;
            }
        }
    }
    // Opaque, as the screen shows them: every written pixel has alpha 255.
    for (const PngPixels* frame : {&pixels, &first})
        for (size_t i = 3; i < frame->rgba.size(); i += 4)
            ASSERT_EQ(frame->rgba[i], 255) << i / 4;

    // -writeFramesAlpha keeps the drawable's alpha, which the blended parts lowered; the colours
    // are the same.
    const std::string withAlpha = m_Folder + "/alpha.png";
    const ProcessResult alphaRun = RunProcess(
        {kPlayer, "-bundle", m_Folder, "-frames", "3", "-writeLastFrame", withAlpha, "-writeFramesAlpha", "-prefsFile",
         Prefs()});
    ASSERT_EQ(alphaRun.status, 0) << alphaRun.output;
    PngPixels kept;
    ASSERT_TRUE(ReadPng(withAlpha, kept));
    ASSERT_EQ(kept.rgba.size(), pixels.rgba.size());
    size_t seeThrough = 0;
    for (size_t i = 3; i < kept.rgba.size(); i += 4)
        seeThrough += kept.rgba[i] < 255 ? 1 : 0;
    EXPECT_GT(seeThrough, 0u);
    EXPECT_EQ(std::memcmp(kept.At(2, 2), pixels.At(2, 2), 3), 0);
}

// With -webcamFrames the demo puts a screen in front of its camera that shows the camera's frames:
// a red, a green and a blue frame follow each other there, one a player frame, in that order.
TEST_F(PlayerTest, WebcamFramesShowOnTheDemosScreenInOrder)
{
    CopyDemoData();
    const std::string frames = m_Folder + "/camera";
    std::filesystem::create_directories(frames);
    const uint8_t colours[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int k = 0; k < 3; ++k)
    {
        std::vector<uint8_t> pixels(8 * 8 * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = colours[k][i % 4];
        png_image image = {};
        image.version = PNG_IMAGE_VERSION;
        image.width = 8;
        image.height = 8;
        image.format = PNG_FORMAT_RGBA;
        const std::string path = frames + "/frame-00000" + std::to_string(k + 1) + ".png";
        ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr), 0);
    }
    const std::string written = m_Folder + "/frames";
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "8", "-prefsFile", Prefs(),
                                          "-webcamFrames", frames, "-writeFrames", written});
    ASSERT_EQ(run.status, 0) << run.output;
    // The screen's lower right, clear of the overlay's text: which channel leads there.
    std::vector<int> leads;
    for (int n = 2; n <= 7; ++n)
    {
        PngPixels pixels;
        ASSERT_TRUE(ReadPng(written + "/frame-00000" + std::to_string(n) + ".png", pixels)) << n;
        const uint8_t* p = pixels.At(200, 235);
        const int lead = p[0] > p[1] + 60 && p[0] > p[2] + 60 ? 0 : p[1] > p[0] + 60 && p[1] > p[2] + 60 ? 1
                         : p[2] > p[0] + 60 && p[2] > p[1] + 60                                         ? 2
                                                                                                         : -1;
        ASSERT_GE(lead, 0) << "frame " << n << ": " << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]);
        leads.push_back(lead);
    }
    for (size_t i = 1; i < leads.size(); ++i)
        EXPECT_EQ(leads[i], (leads[i - 1] + 1) % 3) << i;
}

// What the demo shows moving and what stays in sight: Counter B's mesh moves up the screen towards
// the cube as Counter B goes forward, and no window of the UI covers the yellow "Nuvra" text.
TEST_F(PlayerTest, CounterBsMeshMovesAndTheTextStaysInSight)
{
    CopyDemoData();
    const std::string folder = m_Folder + "/frames";
    const ProcessResult run =
        RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "90", "-writeFrames", folder, "-prefsFile", Prefs()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Demo windows: window 20 shown"), std::string::npos) << run.output;
    PngPixels first;
    PngPixels last;
    ASSERT_TRUE(ReadPng(folder + "/frame-000001.png", first));
    ASSERT_TRUE(ReadPng(folder + "/frame-000089.png", last));
    ASSERT_EQ(first.rgba.size(), last.rgba.size());
    // Without a last-frame file the frames are encoded straight from the drawable, opaque all the same.
    for (size_t i = 3; i < last.rgba.size(); i += 4)
        ASSERT_EQ(last.rgba[i], 255) << i / 4;
    // The mesh's column below the cube (the falling boxes and the UI are elsewhere).
    size_t changed = 0;
    for (int y = 320; y < 400; ++y)
        for (int x = 140; x < 180; ++x)
            changed += std::memcmp(first.At(x, y), last.At(x, y), 3) != 0 ? 1 : 0;
    EXPECT_GT(changed, 100u);
    // The text's strokes are yellow across its whole line, the middle included.
    for (const auto& [from, to] : {std::make_pair(75, 110), std::make_pair(110, 210), std::make_pair(210, 245)})
    {
        size_t yellow = 0;
        for (int y = 140; y < 180; ++y)
            for (int x = from; x < to; ++x)
            {
                const uint8_t* p = last.At(x, y);
                yellow += p[0] > 180 && p[1] > 160 && p[2] < 100 ? 1 : 0;
            }
        EXPECT_GT(yellow, 50u) << "x " << from << " to " << to;
    }
}

TEST_F(PlayerTest, UnwritableFramePathsEndTheStart)
{
    CopyDemoData();
    std::ofstream(m_Folder + "/plain") << "x";
    struct Case
    {
        const char* option;
        std::string path;
        std::string message;
        int status; // 2: refused by the option reader, with the usage
    };
    const Case cases[] = {
        {"-writeLastFrame", m_Folder + "/missing/last.png",
         "cannot be made: its folder \"" + m_Folder + "/missing\" does not exist", 2},
        {"-writeLastFrame", m_Folder, "is a folder, not a file", 2},
        {"-writeFrames", m_Folder + "/plain", "is not a writable folder", 1},
        {"-writeFrames", m_Folder + "/missing/deeper", "cannot create the frame folder", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const ProcessResult run =
            RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "2", c.option, c.path, "-prefsFile", Prefs()});
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find("nuvra-player: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(" frames, "), std::string::npos) << run.output;
    }
}

// Input lines reach the running player: a tap in the middle of the screen, typing with no text
// input focused and a keyboard button; the run ends normally. A bad input line is named.
TEST_F(PlayerTest, ScriptedTapAndTypingRunToTheEnd)
{
    CopyDemoData();
    std::ofstream(m_Folder + "/input.txt") << "2 touch 0 0 160 240\n3 touch 0 3 160 240 1\n4 type hello\n"
                                              "5 keyboard done\n5 accel 0 0 -1\n";
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "8", "-prefsFile", Prefs(),
                                          "-scenario", m_Folder + "/input.txt"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("nuvra-player: 8 frames, "), std::string::npos) << run.output;

    std::ofstream(m_Folder + "/bad.txt") << "1 touch 0 0 160 240\n2 touch 0 7 1 1\n";
    const ProcessResult bad = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-prefsFile", Prefs(),
                                          "-scenario", m_Folder + "/bad.txt"});
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("line 2: the touch phase must be 0 to 4\n"), std::string::npos) << bad.output;
}

// The demo's immediate-mode GUI as a user tries it: a tap on the "IMGUI" button in the upper right
// corner logs its click once; a tap on the field under it opens the on-screen keyboard, and the
// typed text shows in the field in the next frames (light text on the field's dark fill).
TEST_F(PlayerTest, TheIMGUIButtonClicksAndTypedTextShowsInItsField)
{
    CopyDemoData();
    std::ofstream(m_Folder + "/imgui.txt") << "4 touch 0 0 281 20\n5 touch 0 3 281 20 1\n8 touch 0 0 257 116\n"
                                              "9 touch 0 3 257 116 1\n11 type hello\n12 keyboard done\n";
    const std::string folder = m_Folder + "/imgui-frames";
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "16", "-prefsFile", Prefs(),
                                          "-scenario", m_Folder + "/imgui.txt", "-writeFrames", folder});
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t click = run.output.find("Demo IMGUI: button clicked");
    ASSERT_NE(click, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Demo IMGUI: button clicked", click + 1), std::string::npos) << "one click";
    auto lightInField = [&](const char* frame) {
        PngPixels pixels;
        EXPECT_TRUE(ReadPng(folder + "/" + frame, pixels)) << frame;
        size_t light = 0;
        for (int y = 107; y < 126 && !pixels.rgba.empty(); ++y)
            for (int x = 203; x < 311; ++x)
            {
                const uint8_t* p = pixels.At(x, y);
                light += p[0] > 90 && p[1] > 90 && p[2] > 90 ? 1 : 0;
            }
        return light;
    };
    EXPECT_LT(lightInField("frame-000006.png"), 5u) << "the field is empty before the typing";
    EXPECT_GT(lightInField("frame-000015.png"), 40u) << "the typed text";
}

// The content update at start, as a user tries it: a demo content site written by the content
// tool and served by it on 127.0.0.1; the player updates into its persistent folder (the
// documents folder under HOME) and ends with one line: fail state, groups and bytes downloaded.
// A second run in the same folder downloads nothing; after one main group changed, one group.
TEST_F(PlayerTest, TheContentUpdateAtStartDownloadsOnceThenOnlyWhatChanged)
{
    CopyDemoData();
    const std::string site = m_Folder + "/site";
    ASSERT_EQ(RunProcess({kContentTool, "site", site}).status, 0);
    BackgroundProcess server({kContentTool, "serve", site, "-seconds", "300"});
    const size_t at = server.FirstLine().find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << server.FirstLine();
    const std::string host = server.FirstLine().substr(at);
    ProcessStart start;
    start.environment = {"HOME=" + m_Folder + "/home"};
    std::filesystem::create_directories(m_Folder + "/home");
    auto update = [&] {
        const ProcessResult run =
            RunProcess({kPlayer, "-bundle", m_Folder, "-prefsFile", Prefs(), "-contentHost", host, "-frames", "3000"},
                       start);
        EXPECT_EQ(run.status, 0) << run.output;
        std::smatch line;
        EXPECT_TRUE(std::regex_search(run.output, line,
                                      std::regex("nuvra-player: content update: fail state (\\d+), groups (\\d+), "
                                                 "bytes (\\d+)\n")))
            << run.output;
        return line.size() == 4 ? std::vector<long long>{std::stoll(line[1]), std::stoll(line[2]), std::stoll(line[3])}
                                : std::vector<long long>{};
    };
    const std::vector<long long> first = update();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[1], 5) << "the full list's two packs and the main list's three groups";
    EXPECT_GT(first[2], 0);
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/home/Documents/mainlist.json"));
    // The full packs' pictures, where windows 111, 112, 113, 114 and 126 load them from.
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/home/Documents/activity_tile_4.png"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/home/Documents/timed_task_back.png"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/home/Documents/timed_task_card.png"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/home/Documents/info_page_a.png"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/home/Documents/info_page_b.png"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/home/Documents/menu_list_banner.png"));
    PngPixels puzzle;
    ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/puzzle_picture.png", puzzle));
    ASSERT_EQ(puzzle.width, 96);
    ASSERT_EQ(puzzle.height, 64);
    EXPECT_EQ(puzzle.At(80, 48)[0], 190) << "the last tile's own hue";
    EXPECT_EQ(update(), (std::vector<long long>{0, 0, 0}));
    ASSERT_EQ(RunProcess({kContentTool, "site", site, "-change", "1"}).status, 0);
    const std::vector<long long> changed = update();
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[1], 1);
}

// A scenario's lines in the order of their ticks (lines of one tick keep their order).
std::string ByTick(const std::string& scenario)
{
    std::vector<std::string> lines;
    std::istringstream in(scenario);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return std::atol(a.c_str()) < std::atol(b.c_str()); });
    std::string sorted;
    for (const std::string& line : lines)
        sorted += line + "\n";
    return sorted;
}

// The session demo's taps on the 1136 x 640 screen as game-demo.sh makes them: quick start, the
// name typed into the creation window and create; on the main screen the shop's button, the goods
// row's buy button and the dialog's confirm.
// Each tap waits for the window it taps (the login 101, the creation 102, the main screen 2, the
// shop 80, the dialog 1): a loaded machine shows them some frames later.
constexpr const char* kSessionTapsToThePurchase = "20 await 101\n20 touch 0 0 568 440\n21 touch 0 3 568 440 1\n"
                                                  "80 await 102\n80 touch 0 0 568 380\n81 touch 0 3 568 380 1\n85 type Brin\n"
                                                  "87 keyboard done\n90 touch 0 0 568 470\n91 touch 0 3 568 470 1\n"
                                                  "102 await 2\n102 touch 0 0 922 220\n103 touch 0 3 922 220 1\n"
                                                  "108 await 80\n108 touch 0 0 479 349\n109 touch 0 3 479 349 1\n"
                                                  "114 await 1\n114 touch 0 0 775 416\n115 touch 0 3 775 416 1\n";
// The same taps with the information page (window 20) first: the world's event script opens it through
// its link once the login entered the map, and its Home button goes back to the main screen.
std::string WithTheInformationPagesHomeTap(std::string taps)
{
    taps.insert(taps.find("102 await 2\n"), "95 await 20\n95 touch 0 0 390 556\n96 touch 0 3 390 556 1\n");
    return taps;
}
// The same taps with the level notice's Continue after the main screen's await (at the button's
// upper half: the chat's bar lies under its lower edge), before the shop's button: with the
// introduction ended at the login (flag 1996), the login queues the notice of the player's level,
// which the main screen shows over itself in window 10.
std::string WithTheLevelNoticesContinueTap(std::string taps)
{
    const std::string shop = "102 touch 0 0 922 220\n103 touch 0 3 922 220 1\n";
    const size_t at = taps.find(shop);
    if (at != std::string::npos)
        taps.replace(at, shop.size(), "105 touch 0 0 922 220\n106 touch 0 3 922 220 1\n");
    taps.insert(taps.find("102 await 2\n") + 12, "102 await 10\n102 touch 0 0 568 445\n103 touch 0 3 568 445 1\n");
    return taps;
}

// The session against nuvra-gameserver as game-demo.sh runs it: -gameHost points the session at
// the server, on the game's 1136 x 640 screen without the engine demo's parts; the demo's quick
// start, the typed name and create make a character, and the second login gets in as it and opens the game's main screen (loaded from its prefab) with its heads-up
// windows; a tap on its shop button opens the shop (window 80, from the same bundle), a buy on its
// goods row and the dialog's confirm send the purchase, the world's reply is redrawn in the shop's
// header and the frame kept as "shop.png";
// then the demo's battle of the wave stage runs to its result on auto (three taps on the battle
// screen's speed button go round its speeds), seen by the demo's camera on the arena, its units
// drawn on their slots in the frames it keeps (the first round, the first fall, the result), and
// the rewards the world sends after it are logged.
// Then the chat (window 103): a tap on its bar opens the panel, one on the voice switch asks for
// voice (the world grants it), the talk button held 2 s (40 ticks of 50 ms) records from the
// -microphone file's tone and its release uploads the recording; the world keeps it under a key,
// the voice line comes back and the panel's list shows it with its voice button (green in the
// second screenshot, none in the first). The world's password never shows in the output or the
// preferences, and no frame of the session shows the engine demo's 3-D scene (its label, its cube).
TEST_F(PlayerTest, TheSessionDemoCreatesACharacterAndLogsIn)
{
    CopyDemoData();
    const std::string microphone = m_Folder + "/tone.wav";
    WriteToneWav(microphone, 3.0, 440.0);
    // The world enters its map after the login: chat lines reach the chat only in a ready scene.
    // The character's currency and the shop's goods row paid in it.
    // Once in the map, the world starts the shipped event script 9201, which opens its link.
    std::ofstream(m_Folder + "/world.txt") << "account ayla\npassword world-Secret-9\ncharacter Ayla\nenter-scene 1\n"
                                              "currency 500\ngoods 501 40 1\nscript-start 9201\n";
    BackgroundProcess server({kGameServer, "-world", m_Folder + "/world.txt", "-seconds", "300"});
    const size_t at = server.FirstLine().find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << server.FirstLine();
    // The login and creation windows and the purchase's question as shown, among the taps.
    std::ofstream(m_Folder + "/session.txt") << ByTick(WithTheInformationPagesHomeTap(kSessionTapsToThePurchase) +
                                                       // Each frame once its window is up (a
                                                       // loaded machine shows it frames later).
                                                       "19 await 101\n19 screenshot login.png\n89 screenshot creation.png\n"
                                                       "113 await 1\n113 screenshot buy-dialog.png\n") <<
                                                // Three taps on the battle screen's speed button
                                                // (once it is up).
                                                "215 await 11\n215 touch 0 0 1056 594\n216 touch 0 3 1056 594 1\n"
                                                "245 touch 0 0 1056 594\n246 touch 0 3 1056 594 1\n"
                                                "275 touch 0 0 1056 594\n276 touch 0 3 1056 594 1\n"
                                                // Once the fight is decided (its attackers walk to
                                                // their targets and back): the chat's bar (docked at
                                                // the top beside the battle screen), the voice switch,
                                                // the talk button held.
                                                "515 touch 0 0 607 30\n516 touch 0 3 607 30 1\n"
                                                "535 touch 0 0 213 427\n536 touch 0 3 213 427 1\n"
                                                "545 screenshot chat-panel.png\n"
                                                "555 touch 0 0 710 427\n595 touch 0 3 710 427 1\n"
                                                "645 screenshot chat-voice.png\n"
                                                // The result window once the rewards came.
                                                "825 await 34\n825 screenshot after-battle.png\n";
    ProcessStart start;
    start.environment = {"HOME=" + m_Folder + "/home"};
    std::filesystem::create_directories(m_Folder + "/home");
    // The battle's presentation plays in game time: a fixed 50 ms a frame makes the frame it ends
    // on the same on a fast machine and a loaded one (on the wall clock a fast one ran out of frames).
    // The taps after the main screen's await follow its show, which a slow machine's loads put later
    // (the sprite lists load before the main screen's windows, and the login waits for them): frames
    // to spare after the last screenshot.
    const ProcessResult run =
        RunProcess({kPlayer, "-bundle", m_Folder, "-prefsFile", Prefs(), "-gameHost", server.FirstLine().substr(at),
                    "-scenario", m_Folder + "/session.txt", "-frames", "1000", "-frameTime", "0.05", "-microphone",
                    microphone, "-audioOut", m_Folder + "/session.wav"},
                   start);
    ASSERT_EQ(run.status, 0) << run.output;
    // The engine demo's speaker is switched off with the rest of its showcase: nothing sounds.
    EXPECT_NE(run.output.find(" frames mixed, peak 0.0000\n"), std::string::npos) << run.output;
    // The summary tells a session that was never lost, and the log names no loss.
    EXPECT_NE(run.output.find(", session: connected"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("game server connection lost: "), std::string::npos) << run.output;
    const std::string before = BeforeSummary(run.output);
    // The game's start-up registers every class once (two of its paths asking for the same
    // classes showed as "... is registered twice").
    for (const char* refused : {" registered twice", " was never registered"})
        EXPECT_EQ(before.find(refused), std::string::npos) << refused << "\n" << run.output;
    // Both waves fought by the shipped battle tables and the world's answers, after the login.
    const size_t battle = before.find("Demo session: battle 70002\n");
    EXPECT_NE(battle, std::string::npos) << run.output;
    EXPECT_GT(battle, before.find("Session: logged in as Brin, character 7001\n")) << run.output;
    EXPECT_NE(before.find("Battle: stage 70002 result 1 rounds ", battle == std::string::npos ? 0 : battle),
              std::string::npos)
        << run.output;
    // The taps on the speed button during the fight go round the three speeds.
    size_t tap = battle;
    for (const char* speed : {"Battle speed: 0.66 (kind 2)\n", "Battle speed: 0.50 (kind 3)\n", "Battle speed: 0.80 (kind 1)\n"})
    {
        const size_t next = tap == std::string::npos ? tap : before.find(speed, tap);
        EXPECT_NE(next, std::string::npos) << speed << run.output;
        tap = next;
    }
    EXPECT_LT(tap, before.find("Battle: stage 70002 result 1 rounds ")) << run.output;
    // The rewards the world sends after the won battle, grouped as the result window lists them;
    // the demo's item table has no row for the character grant (15), which is skipped.
    const size_t rewards = before.find("Battle result: grade 1 rewards 302 x2, 301 x1\n");
    EXPECT_NE(rewards, std::string::npos) << run.output;
    EXPECT_GT(rewards, battle) << run.output;
    EXPECT_NE(before.find("Battle reward of unknown kind 15 skipped"), std::string::npos) << run.output;
    // Every unit's model of both waves comes from the demo's battle bundle, and those of the map's
    // three units from the main screen's: the map's units are usable scene objects, whose tag the
    // demo data's tag manager defines (without it none of them asked for its model).
    EXPECT_EQ(before.find("Character model not loaded"), std::string::npos) << run.output;
    EXPECT_EQ(before.find("Tag: Interactable is not defined."), std::string::npos) << run.output;
    // Entering the map after the login shows the loading window (4), whose prefab the main
    // screen's bundle holds too; no window the session asks for lacks its prefab.
    EXPECT_TRUE(InOrder(before, {"Demo session: create Brin\n", "Demo windows: window 4 shown\n",
                                 "Demo session: shop shown\n"}))
        << run.output;
    EXPECT_EQ(before.find("Window prefab "), std::string::npos) << run.output;
    EXPECT_NE(before.find("Demo session: name Brin\n"), std::string::npos) << run.output;
    EXPECT_NE(before.find("Demo windows: window 102 shown\n"), std::string::npos) << run.output;
    EXPECT_NE(before.find("Session: logged in as Brin, character 7001\n"), std::string::npos) << run.output;
    // The main screen (window 2) comes from its prefab in the main screen's shipped bundle once the
    // tables are in; the login opens it, and it shows the heads-up windows beside it (the demo's,
    // no prefab asked for).
    const size_t loaded = before.find("Demo session: main screen loaded\n");
    EXPECT_NE(loaded, std::string::npos) << run.output;
    EXPECT_EQ(before.find("Window prefab UI002"), std::string::npos) << run.output;
    const size_t shown = before.find("Demo session: main screen shown\n");
    EXPECT_NE(shown, std::string::npos) << run.output;
    EXPECT_GT(shown, loaded) << run.output;
    EXPECT_LT(shown, battle) << run.output;
    const std::pair<const char*, const char*> huds[] = {{"8", "UI008"}, {"49", "UI049"}, {"51", "UI051"}, {"103", "UI103"}};
    for (const auto& [id, prefab] : huds)
    {
        EXPECT_NE(before.find(std::string("Demo windows: window ") + id + " shown\n"), std::string::npos) << id;
        EXPECT_EQ(before.find(std::string("Window prefab ") + prefab), std::string::npos) << id;
    }
    // The world's rows after the login, and its single flag change.
    EXPECT_NE(before.find("Player: level 12 units 3 items 3 flags 4\n"), std::string::npos) << run.output;
    EXPECT_NE(before.find("Player: flag 12 set\n"), std::string::npos) << run.output;
    // The world's event script ran its one action, which opened link 20826 (the information page, window
    // 20, through the link opener the game installs at start-up); its Home went back to the main
    // screen before the shop.
    EXPECT_NE(server.Output().find("18/24 queued script 9201, started"), std::string::npos) << server.Output();
    EXPECT_NE(server.Output().find("18/3 script 9201: result 1"), std::string::npos) << server.Output();
    // The demo's map table holds the world's map (1): the scene entry runs to its end and reports
    // the arrival (2/2), whose answer keeps the session (checked by its summary above).
    EXPECT_NE(server.Output().find("2/2 arrived on map 1: "), std::string::npos) << server.Output();
    EXPECT_EQ(before.find("map 1 has no row"), std::string::npos) << run.output;
    EXPECT_TRUE(InOrder(before, {"Demo session: create Brin\n", "Demo windows: window 20 shown\n",
                                 "Demo windows: window 20 hidden\n", "Demo session: shop shown\n"}))
        << run.output;
    EXPECT_EQ(before.find("Links: no opener is installed"), std::string::npos) << run.output;
    // The shop from the main screen's button: the buy through its goods row and the dialog sends
    // the purchase, the world takes the price from the currency (its amount left first, 4/100),
    // and the shop's reply handling redraws the header's currency slot at that amount; its frame
    // is kept, the shop closed, and the battle comes after.
    // The tap reaches the shop through the click listener the main screen's prefab stores on the
    // button (the demo binds none of its own): the demo data's bundle keeps the buttons' stored
    // events, and the player reads them.
    const size_t shop = before.find("Demo session: shop shown\n");
    EXPECT_NE(shop, std::string::npos) << run.output;
    EXPECT_GT(shop, shown) << run.output;
    // The purchase's question names the goods (the dialog's text component, filled from the demo's
    // format text and the item's name text).
    EXPECT_NE(before.find("Demo session: dialog shows \"Buy Iron Blade?\"\n", shop), std::string::npos) << run.output;
    const size_t bought = before.find("Demo session: shop bought item 301 x1, amount shown 460\n");
    EXPECT_NE(bought, std::string::npos) << run.output;
    EXPECT_GT(bought, shop) << run.output;
    const size_t closed = before.find("Demo session: shop closed\n");
    EXPECT_GT(closed, bought) << run.output;
    EXPECT_LT(closed, battle) << run.output;
    EXPECT_NE(before.find("Demo session: shop frame kept as shop.png at frame "), std::string::npos) << run.output;
    EXPECT_NE(server.Output().find("3/10 buy 501 x1: result 1, currency 460"), std::string::npos) << server.Output();
    PngPixels shopFrame;
    ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/shop.png", shopFrame));
    // The shop's panel, its goods cell and the cell's buy button (the window-prefab writer's).
    using SL = ShopPrefabLayout;
    EXPECT_GT(CountColour(shopFrame, SL::kPanel[0], SL::kPanel[1], SL::kPanel[2]), 10000u) << "the shop's panel";
    EXPECT_GT(CountColour(shopFrame, SL::kCell[0], SL::kCell[1], SL::kCell[2]), 2000u) << "the goods cell";
    EXPECT_GT(CountColour(shopFrame, SL::kBuy[0], SL::kBuy[1], SL::kBuy[2]), 200u) << "the buy button";
    // The issued account's password went to the credential store (a private file of the library
    // folder), not the preferences.
    const std::string credentials = m_Folder + "/home/Library/nuvra-keychain";
    struct stat info;
    ASSERT_EQ(stat(credentials.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadFile(credentials).find("pw-7919"), std::string::npos);
    EXPECT_NE(ReadFile(Prefs()).find("guest_1"), std::string::npos);
    EXPECT_EQ(ReadFile(Prefs()).find("pw-7919"), std::string::npos);
    EXPECT_EQ(run.output.find("pw-7919"), std::string::npos);
    EXPECT_EQ(run.output.find("world-Secret-9"), std::string::npos);

    // The chat's steps in order, the recording at the tone's level (silence decodes to 0).
    size_t step = 0;
    for (const char* line : {"Demo chat: panel open\n", "Demo chat: voice input on\n", "Demo chat: recording\n",
                             "Demo chat: voice recorded, ", "Demo chat: voice line shown (channel 1, "})
    {
        const size_t next = before.find(line, step);
        ASSERT_NE(next, std::string::npos) << line << run.output;
        step = next;
    }
    const size_t level = before.find(", level ", before.find("Demo chat: voice recorded, "));
    ASSERT_NE(level, std::string::npos) << run.output;
    EXPECT_GT(std::atof(before.c_str() + level + 8), 0.1) << run.output;
    // The world's side: the permission, the upload under its key, the line sent back.
    const std::string served = server.Output();
    for (const char* line : {"8/2 voice permission: granted", "8/2 upload ", "8/1 line on channel 1 kind 2: sent back"})
        EXPECT_NE(served.find(line), std::string::npos) << line << "\n" << served;
    PngPixels panel;
    PngPixels voice;
    ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/chat-panel.png", panel));
    ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/chat-voice.png", voice));
    EXPECT_EQ(CountColour(panel, 51, 217, 89), 0u) << "no voice line before the recording";
    EXPECT_GT(CountColour(voice, 51, 217, 89), 100u) << "the voice line's button";
    // The session runs on the game's 1136 x 640 landscape screen with nothing of the engine demo
    // over it: no pixel of the demo canvas's button in the session's frames, and none of the
    // engine demo's parts made.
    EXPECT_EQ(shopFrame.width, 1136);
    EXPECT_EQ(shopFrame.height, 640);
    for (const PngPixels* frame : {&shopFrame, &panel, &voice})
        EXPECT_EQ(CountColour(*frame, 51, 153, 77), 0u) << "the engine demo's canvas button";
    // (Window 20 shows here as the game's information page; the engine demo's pair would show its 21.)
    for (const char* part : {"Demo windows: window 21 shown", "Demo 2D physics: ", "Demo navigation: ", "Demo joints: ",
                             "Demo lineup: ", "Demo button: "})
        EXPECT_EQ(before.find(part), std::string::npos) << part;
    // Every button of the login windows shows its label (pixels of the labels' black text inside
    // the button: the ink that reads on each of their colours), and the purchase's question its
    // text (the dialog's light text in its body).
    PngPixels login;
    PngPixels creation;
    PngPixels question;
    ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/login.png", login));
    ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/creation.png", creation));
    ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/buy-dialog.png", question));
    const struct
    {
        const PngPixels* frame;
        int centreY;
        const char* button;
    } labelled[] = {{&login, 440, "quick start"}, {&creation, 380, "name"}, {&creation, 470, "create"}};
    for (const auto& button : labelled)
        EXPECT_GT(CountColourIn(*button.frame, 408, button.centreY - 28, 728, button.centreY + 28, 0, 0, 0), 50u)
            << button.button;
    EXPECT_GT(CountColourIn(question, 282, 238, 600, 268, 255, 255, 255), 50u) << "the question's text";
    // Both of the question's buttons carry their captions (light text on the red and the blue),
    // and after the won stage battle the result window (34) is up: its two reward lines and its
    // main button show their texts (dark text on the light rows and the yellow button).
    PngPixels result;
    ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/after-battle.png", result)) << run.output;
    const auto countIn = [](const PngPixels& frame, int x0, int y0, int x1, int y1, bool light) {
        size_t count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, frame.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, frame.width); ++x)
            {
                const uint8_t* p = frame.At(x, y);
                count += light ? (p[0] >= 200 && p[1] >= 200 && p[2] >= 200) : (p[0] < 70 && p[1] < 70 && p[2] < 70);
            }
        return count;
    };
    const struct
    {
        const PngPixels* frame;
        int x0, y0, x1, y1;
        bool light;
        const char* caption;
    } captions[] = {{&question, 282, 378, 441, 454, true, "the cancel button"},
                    {&question, 695, 378, 854, 454, true, "the confirm button"},
                    {&result, 355, 85, 781, 132, false, "the first reward line"},
                    {&result, 355, 132, 781, 179, false, "the second reward line"},
                    {&result, 499, 537, 688, 603, false, "the result's main button"}};
    for (const auto& shown : captions)
        EXPECT_GT(countIn(*shown.frame, shown.x0, shown.y0, shown.x1, shown.y1, shown.light), 40u) << shown.caption;
    for (const PngPixels* frame : {&login, &creation, &question})
        EXPECT_EQ(CountColour(*frame, 51, 153, 77), 0u) << "the engine demo's canvas button";

    // The battle's frames as the demo keeps them (the first round as its first action begins, the
    // first hit a unit takes, the result): every unit alive then stands on its slot's rectangle in its
    // side's body colour (blue heroes, red monsters), and the first action changes the field.
    PngPixels battleFrames[3];
    const char* battleFiles[3] = {"battle-first-round.png", "battle-hit.png", "battle-result.png"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(battleFiles[i]);
        ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/" + battleFiles[i], battleFrames[i]));
        const std::vector<LoggedBattleUnit> units = LoggedBattleUnits(before, battleFiles[i]);
        ASSERT_FALSE(units.empty()) << run.output;
        for (const LoggedBattleUnit& unit : units)
        {
            const uint8_t(&body)[3] = unit.side == 0 ? BattlePrefabLayout::kHeroBody : BattlePrefabLayout::kMonsterBody;
            EXPECT_GT(CountColourIn(battleFrames[i], unit.x0, unit.y0, unit.x1, unit.y1, body[0], body[1], body[2]), 20u)
                << "unit " << unit.side << "/" << unit.slot;
        }
    }
    size_t changed = 0;
    for (const LoggedBattleUnit& unit : LoggedBattleUnits(before, battleFiles[0]))
        changed += CountChangedIn(battleFrames[0], battleFrames[1], unit.x0, unit.y0, unit.x1, unit.y1);
    EXPECT_GT(changed, 100u) << "the first action shows on the field";
    EXPECT_NE(before.find("Demo session: battle camera at the arena\n"), std::string::npos) << run.output;
    // The arena's floor under the units fills at least half of the first round's lower half.
    const uint8_t(&floor)[3] = BattlePrefabLayout::kFloor;
    const PngPixels& round = battleFrames[0];
    EXPECT_GT(CountColourIn(round, 0, round.height / 2, round.width, round.height, floor[0], floor[1], floor[2]),
              static_cast<size_t>(round.width) * round.height / 4)
        << "the arena's floor";

    // Nothing of the engine demo's 3-D scene under the game's screens: no pixel of the "Nuvra"
    // label's yellow in any session frame, none of the big cube's lavender where the login and
    // creation windows leave the scene in sight, while the ground the main actor walks on still
    // fills the lower half of those frames (its light stone).
    auto countWhere = [](const PngPixels& frame, int y0, int y1, auto&& is) {
        size_t count = 0;
        for (int y = y0; y < std::min(y1, frame.height); ++y)
            for (int x = 0; x < frame.width; ++x)
                count += is(frame.At(x, y)) ? 1 : 0;
        return count;
    };
    const auto lavender = [](const uint8_t* p) { return p[0] >= 200 && p[2] >= 200 && p[1] >= 140 && p[2] >= p[1] + 20; };
    const auto stone = [](const uint8_t* p) {
        return p[2] >= 180 && p[0] <= 240 && p[2] <= p[0] && p[0] - p[2] <= 40 && p[1] >= p[2];
    };
    const struct
    {
        const PngPixels* frame;
        const char* name;
    } sessionFrames[] = {{&login, "login"},
                         {&creation, "creation"},
                         {&question, "buy dialog"},
                         {&shopFrame, "shop"},
                         {&panel, "chat panel"},
                         {&voice, "chat voice"},
                         {&battleFrames[0], "battle's first round"},
                         {&battleFrames[1], "battle's hit"},
                         {&battleFrames[2], "battle's result"}};
    for (const auto& shown : sessionFrames)
        EXPECT_EQ(CountColour(*shown.frame, 255, 230, 40), 0u) << "the engine demo's label in the " << shown.name << " frame";
    for (const PngPixels* frame : {&login, &creation})
    {
        EXPECT_EQ(countWhere(*frame, 0, frame->height, lavender), 0u) << "the engine demo's cube";
        EXPECT_GT(countWhere(*frame, frame->height / 2, frame->height, stone), 100000u) << "the ground";
    }
}

// The game server hung after the purchase went out (the world's scripted kill at 3/10: nothing
// answered from then on): the wait window shows, and at the request's time-out the connection-lost
// dialog; nothing is bought. A tap on the dialog's button goes back to the login, where the stored
// account logs in again on a new connection to the same (restarted) world and the main screen
// shows again; the run's end quits with status 0 and the preferences keep the account.
TEST_F(PlayerTest, ALostConnectionShowsItsDialogWhoseButtonLogsInAgain)
{
    CopyDemoData();
    std::ofstream(m_Folder + "/world.txt") << "account ayla\ncharacter Ayla\ncurrency 500\ngoods 501 40 1\nkill 3/10 silent\n";
    BackgroundProcess server({kGameServer, "-world", m_Folder + "/world.txt", "-seconds", "300"});
    const size_t at = server.FirstLine().find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << server.FirstLine();
    // The session demo's steps up to the purchase's confirm, then (after the 10 s time-out, 200
    // frames of 50 ms) the dialog's button. A loaded machine shows the main screen some frames
    // later: the run leaves room for the login again after the dialog.
    const ProcessResult run =
        RunSessionDemo(server.FirstLine().substr(at),
                       std::string(kSessionTapsToThePurchase) + "340 await 1\n340 touch 0 0 775 416\n341 touch 0 3 775 416 1\n",
                       "600");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string before = BeforeSummary(run.output);
    ASSERT_TRUE(InOrder(before, {"Demo session: shop shown\n", "Demo windows: window 3 shown\n",
                                 "game server connection lost: no reply to ", "Demo windows: window 1 shown\n",
                                 "Demo windows: window 101 shown\n", "Demo session: back at the login\n",
                                 "Demo session: login guest_1\n", "Session: logged in as Brin, character 7001\n",
                                 "Demo session: main screen shown\n"}))
        << run.output;
    EXPECT_EQ(before.find("Demo session: shop bought"), std::string::npos) << run.output;
    EXPECT_NE(before.find("Demo session: dialog shows \"The connection to the game server was lost.\"\n"),
              std::string::npos)
        << "text 28068\n"
        << run.output;
    const std::string served = server.Output();
    EXPECT_NE(served.find("kill at 3/10: no more answers"), std::string::npos) << served;
    EXPECT_EQ(served.find("3/10 buy"), std::string::npos) << served;
    EXPECT_NE(run.output.find(", session: lost at frame "), std::string::npos) << run.output;
    EXPECT_NE(ReadFile(Prefs()).find("guest_1"), std::string::npos);
}

// Window 112 opened from the main screen of a session against the loopback world: the login's
// periodic reset (1/19) sets the timed gifts up over the shipped tables (configuration row 21 and
// its tiers, the reward rows, the counter entry's definition), the world answers the counter's
// entry (15/2 of entry 21) and both states (15/24), and the window shows (the session's main
// screen loads it with its other windows). Opened with a list of arguments, as the main screen's
// button opens it, long after the answers came: its cards are filled all the same (the last
// frame, with the window shown, has the cards' claim buttons and no card's unmarked face).
TEST_F(PlayerTest, ASessionSetsTheTimedGiftsUpAndOpensTheirWindow)
{
    CopyDemoData();
    std::ofstream(m_Folder + "/world.txt") << "account ayla\ncharacter Ayla\n";
    BackgroundProcess server({kGameServer, "-world", m_Folder + "/world.txt", "-seconds", "300"});
    const size_t at = server.FirstLine().find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << server.FirstLine();
    const std::string taps = kSessionTapsToThePurchase;
    const std::string shot = m_Folder + "/gifts.png";
    const ProcessResult run = RunSessionDemo(server.FirstLine().substr(at),
                                             taps.substr(0, taps.find("102 touch")) + "110 window 112:0\n", "116",
                                             {"-writeLastFrame", shot});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string before = BeforeSummary(run.output);
    EXPECT_TRUE(InOrder(before, {"Session: logged in as Brin, character 7001\n", "Demo session: main screen shown\n",
                                 "Window: 112 shown\n"}))
        << run.output;
    // The feature configuration table is among the tables counted.
    EXPECT_NE(run.output.find(", tables 140/140, "), std::string::npos) << run.output;
    EXPECT_EQ(before.find("FeatureConfigTable: the table file is refused"), std::string::npos) << run.output;
    const std::string served = server.Output();
    EXPECT_NE(served.find("15/2 activity 21: kind 4"), std::string::npos) << served;
    EXPECT_NE(served.find("15/24 gifts: "), std::string::npos) << served;
    EXPECT_NE(served.find("15/24 counter: "), std::string::npos) << served;
    PngPixels frame;
    ASSERT_TRUE(ReadPng(shot, frame)) << shot;
    // The layout's faces before any fill: every card unmarked, no claim button.
    EXPECT_EQ(CountColour(frame, 84, 34, 34), 0u) << "a card's unmarked face";
    EXPECT_GT(CountColour(frame, 70, 90, 150), 12000u) << "the close button and the ready gifts' claim buttons";
}

// The session entering the loopback world's map with its other players, as game-demo.sh runs it:
// the scene entry builds the map's cells from the main screen's bundle (its asset set, cell table,
// material templates and ground), the arrival lists the player's own actor and two other players,
// whose bodies the login's end of the introduction (flag 1996) lets the client make (the login
// then queues the notice of the player's level, window 10, which the main screen shows over itself
// and its Continue closes; the arrival shows the place's banner, window 61), and the demo
// keeps the main screen over the world ("world.png", the camera behind the main actor) once they
// stand there; the summary counts the start-up tables only, not the map's. The frame shows the
// lit fields (far brighter than their colour unlit: the sun and the sky's light), the sand between
// the cells, and the actors on the fields. A session to the
// world's map and no further: a few seconds, the game demo's main screen in a test.
TEST_F(PlayerTest, TheSessionDemoShowsTheWorldsLitCellsAndItsActors)
{
    CopyDemoData();
    std::ofstream(m_Folder + "/world.txt") << "account ayla\ncharacter Ayla\nenter-scene 1\nother-players 1\nintro-done 1\n";
    BackgroundProcess server({kGameServer, "-world", m_Folder + "/world.txt", "-seconds", "300"});
    const size_t at = server.FirstLine().find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << server.FirstLine();
    const std::string taps = WithTheLevelNoticesContinueTap(kSessionTapsToThePurchase);
    const ProcessResult run = RunSessionDemo(server.FirstLine().substr(at), taps.substr(0, taps.find("105 touch")), "500");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string before = BeforeSummary(run.output);
    // The notice over the main screen, closed by its Continue before the world's frame; the
    // arrival's banner naming the place (window 61, from the main screen's bundle); no window
    // lacks its prefab.
    EXPECT_TRUE(InOrder(before, {"Demo windows: window 10 shown\n", "Demo windows: window 10 hidden\n"})) << run.output;
    EXPECT_TRUE(InOrder(before, {"Session: logged in as Brin, character 7001\n", "Demo windows: window 10 hidden\n",
                                 "Demo windows: window 61 shown\n",
                                 "Demo session: world cells 101 102 103 201 202 203 301 302 303 shown, ground shown, "
                                 "actors in at frame "}))
        << run.output;
    EXPECT_EQ(before.find("Window prefab "), std::string::npos) << run.output;
    // The map's own tables, loaded on entering it, are not start-up tables.
    EXPECT_NE(run.output.find(", tables 140/140, "), std::string::npos) << run.output;
    EXPECT_NE(server.Output().find("2/2 arrived on map 1: 2 other actors"), std::string::npos) << server.Output();
    PngPixels frame;
    ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/world.png", frame)) << run.output;
    ASSERT_EQ(frame.width, 1136);
    // Counted in a rectangle [x0, x1) x [y0, y1) (rows from the top).
    const auto count = [&frame](int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& is) {
        size_t n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += is(frame.At(x, y)[0], frame.At(x, y)[1], frame.At(x, y)[2]);
        return n;
    };
    // The fields before the camera, left of the main screen's middle windows: their colour (30, 62,
    // 24) lit to over twice its green.
    EXPECT_GT(count(0, 420, 460, 570, [](int r, int g, int b) { return g > 150 && g > r + 60 && g > b + 80; }), 40000u);
    // Beyond them the sand between the cells, lit (60, 54, 42), across the far rows.
    EXPECT_GT(count(0, 100, 1136, 230, [](int r, int g, int b) { return r > 150 && r > g + 20 && g > b + 20; }), 5000u);
    // The actors' bodies (the heroes' blue) standing on the front fields.
    EXPECT_GT(count(0, 280, 520, 420, [](int r, int g, int b) { return b > 150 && b > r + 60 && b > g + 30; }), 300u);
}

// The world's frames swapped in pairs across answers, as a relay that reorders hands them on (a
// reply waits for the next frame, or a tenth of a second): the start choice that the creation's
// reply sends is still unanswered when the creation has settled, and the demo's second login,
// which opens a connection of its own, waits for it (logging in at once left that request to time
// out 10 s later and lose the session). The purchase and the battle come through all the same.
TEST_F(PlayerTest, WithTheServersFramesSwappedInPairsTheSessionLogsInAndStaysConnected)
{
    CopyDemoData();
    std::ofstream(m_Folder + "/world.txt") << "account ayla\ncharacter Ayla\ncurrency 500\ngoods 501 40 1\n"
                                              "frames reordered-pairs\n";
    BackgroundProcess server({kGameServer, "-world", m_Folder + "/world.txt", "-seconds", "300"});
    const size_t at = server.FirstLine().find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << server.FirstLine();
    // Past the 10 s (200 frames of 50 ms) a request left behind by the login would have waited.
    const ProcessResult run = RunSessionDemo(server.FirstLine().substr(at), kSessionTapsToThePurchase, "340");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string before = BeforeSummary(run.output);
    ASSERT_TRUE(InOrder(before, {"Demo session: create Brin\n", "Demo session: login guest_1\n",
                                 "Session: logged in as Brin, character 7001\n", "Demo session: shop bought item 301 x1",
                                 "Demo session: battle 70002\n"}))
        << run.output;
    EXPECT_EQ(before.find("game server connection lost: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(", session: connected"), std::string::npos) << run.output;
}

// The game's start-up tables from the table bundle the demo data ships: without a content host the
// two downloads come from the bundle's own content folder (counted once the loading has settled,
// however few frames were asked); with the content server holding
// the tables the table tool wrote below its content folder, all 85 are counted and the run quits
// once the loading has ended.
TEST_F(PlayerTest, TheStartupTablesLoadFromTheShippedBundleAndTheContentServer)
{
    CopyDemoData();
    ASSERT_TRUE(std::filesystem::exists(m_Folder + "/Data/Raw/tables.assetbundle"));
    // Fewer frames than the loading takes: the run goes on until the count is final, while the
    // summary's frame and script figures are those of the asked frames.
    const ProcessResult plain = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-prefsFile", Prefs()});
    EXPECT_EQ(plain.status, 0) << plain.output;
    EXPECT_NE(plain.output.find("nuvra-player: 3 frames, "), std::string::npos) << plain.output;
    EXPECT_NE(plain.output.find("Update 6, Counter B at (0.00, 0.00, 0.03), coroutine steps 3, tables 140/140, "),
              std::string::npos)
        << plain.output;

    const std::string site = m_Folder + "/site";
    ASSERT_EQ(RunProcess({kContentTool, "site", site}).status, 0);
    std::string folder;
    for (const auto& entry : std::filesystem::directory_iterator(site))
        folder = entry.path().string() + "/v1";
    ASSERT_EQ(RunProcess({kTablesTool, "gen", folder}).status, 0);
    BackgroundProcess server({kContentTool, "serve", site, "-seconds", "300"});
    const size_t at = server.FirstLine().find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << server.FirstLine();
    ProcessStart start;
    start.environment = {"HOME=" + m_Folder + "/home"};
    std::filesystem::create_directories(m_Folder + "/home");
    const ProcessResult served = RunProcess({kPlayer, "-bundle", m_Folder, "-prefsFile", Prefs(), "-contentHost",
                                             server.FirstLine().substr(at), "-frames", "3000"},
                                            start);
    EXPECT_EQ(served.status, 0) << served.output;
    EXPECT_NE(served.output.find("nuvra-player: content update: fail state 0, "), std::string::npos) << served.output;
    EXPECT_NE(served.output.find(", tables 140/140, "), std::string::npos) << served.output;
    EXPECT_EQ(served.output.find("nuvra-player: 3000 frames, "), std::string::npos) << "quits once the tables are in";
}

// The network as the player uses it, seen by strace: a run without a content host opens no
// Internet socket (no connection, no name look-up, no download attempted); with one, every
// connection goes to that host and port.
TEST_F(PlayerTest, TheNetworkIsUsedOnlyWithAContentHostAndOnlyToIt)
{
    if (system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    CopyDemoData();
    ProcessStart start;
    // The leak checker cannot run under ptrace.
    start.environment = {"HOME=" + m_Folder + "/home", "ASAN_OPTIONS=detect_leaks=0"};
    std::filesystem::create_directories(m_Folder + "/home");
    const std::string trace = m_Folder + "/trace.txt";
    auto traced = [&](std::vector<std::string> arguments) {
        // The kernel's filter stops the traced threads only at the two calls traced, not at every one.
        arguments.insert(arguments.begin(),
                         {"/usr/bin/strace", "--seccomp-bpf", "-f", "-qq", "-e", "trace=socket,connect", "-o", trace});
        return RunProcess(arguments, start);
    };
    // The Internet socket calls and the addresses connected to ("127.0.0.1:8080").
    auto internetCalls = [&](std::vector<std::string>& connected) {
        int sockets = 0;
        std::ifstream in(trace);
        const std::regex address("sin_port=htons\\((\\d+)\\), sin_addr=inet_addr\\(\"([0-9.]+)\"\\)");
        for (std::string line; std::getline(in, line);)
        {
            if (line.find("AF_INET") == std::string::npos)
                continue;
            ++sockets;
            std::smatch match;
            if (line.find("connect(") != std::string::npos && std::regex_search(line, match, address))
                connected.push_back(match[2].str() + ":" + match[1].str());
            else if (line.find("connect(") != std::string::npos)
                connected.push_back(line);
        }
        return sockets;
    };

    // The two downloaded tables come from the bundle's content folder; without one they are not
    // asked for at all.
    std::vector<std::string> connected;
    for (const bool contentFolder : {true, false})
    {
        SCOPED_TRACE(contentFolder ? "with the bundle's content folder" : "without it");
        if (!contentFolder)
            std::filesystem::remove_all(m_Folder + "/Data/Raw/content");
        const ProcessResult plain = traced({kPlayer, "-bundle", m_Folder, "-frames", "3", "-prefsFile", Prefs()});
        ASSERT_EQ(plain.status, 0) << plain.output;
        EXPECT_EQ(internetCalls(connected), 0) << ReadFile(trace);
        EXPECT_EQ(plain.output.find("download over http"), std::string::npos) << "no download is attempted";
        const std::string noHostLine = "nuvra-player: content update: no content host\n";
        const size_t noHost = plain.output.find(noHostLine);
        EXPECT_NE(noHost, std::string::npos) << plain.output;
        EXPECT_EQ(plain.output.find(noHostLine, noHost + noHostLine.size()), std::string::npos) << "once";
        EXPECT_NE(plain.output.find(contentFolder ? ", tables 140/140, " : ", tables 138/140 (not counted: DataTable04, "
                                                                         "NoticeTable), "),
                  std::string::npos)
            << plain.output;
    }

    const std::string site = m_Folder + "/site";
    ASSERT_EQ(RunProcess({kContentTool, "site", site}).status, 0);
    BackgroundProcess server({kContentTool, "serve", site, "-seconds", "300"});
    const size_t at = server.FirstLine().find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << server.FirstLine();
    const std::string host = server.FirstLine().substr(at);
    const ProcessResult served = traced(
        {kPlayer, "-bundle", m_Folder, "-prefsFile", Prefs(), "-contentHost", host, "-frames", "3000"});
    ASSERT_EQ(served.status, 0) << served.output;
    connected.clear();
    EXPECT_GT(internetCalls(connected), 0);
    ASSERT_FALSE(connected.empty()) << ReadFile(trace);
    for (const std::string& address : connected)
        EXPECT_EQ(address, host);
}

// A content host that answers nothing: the update ends at the server list, and its line names
// the refusal, the address and curl's reason; nothing else is asked for.
TEST_F(PlayerTest, AFailedContentUpdateNamesItsReasonOnItsLine)
{
    CopyDemoData();
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    const std::string host = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    const ProcessResult run =
        RunProcess({kPlayer, "-bundle", m_Folder, "-prefsFile", Prefs(), "-contentHost", host, "-frames", "600"});
    const size_t line = run.output.find("nuvra-player: content update: fail state ");
    ASSERT_NE(line, std::string::npos) << run.output;
    const std::string text = run.output.substr(line, run.output.find('\n', line) - line);
    // The refusal leaves the fail state 0 (the start goes on behind its dialog); the line says so.
    EXPECT_NE(text.find("fail state 0 (server list refused), "), std::string::npos) << text;
    EXPECT_NE(text.find("; http://" + host + "/"), std::string::npos) << text;
    EXPECT_NE(text.find("serverlist.json: "), std::string::npos) << text;
    EXPECT_NE(run.output.find("Content fetch failed: http://" + host + "/"), std::string::npos) << run.output;
}

// The event-script demo: a tap on the demo's button starts script 9001, which opens window 20
// and shows its tip; the run's lines are logged and the written frame shows the tip in the
// caption's place.
TEST_F(PlayerTest, TheDemoButtonStartsTheEventScriptWhichShowsItsTip)
{
    CopyDemoData();
    std::ofstream(m_Folder + "/script.txt") << "# the demo's button at (160, 440)\n8 touch 0 0 160 440\n9 touch 0 3 160 440 1\n";
    const std::string last = m_Folder + "/last.png";
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "12", "-prefsFile", Prefs(),
                                          "-scenario", m_Folder + "/script.txt", "-writeLastFrame", last});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string before = BeforeSummary(run.output);
    const size_t step = before.find("Event script 9001: step 0\n");
    const size_t tip = before.find("Event script 9001: tip Tip from script 9001\n");
    const size_t finished = before.find("Event script 9001: finished\n");
    ASSERT_NE(step, std::string::npos) << run.output;
    ASSERT_NE(tip, std::string::npos) << run.output;
    ASSERT_NE(finished, std::string::npos) << run.output;
    EXPECT_LT(step, tip);
    EXPECT_LT(tip, finished);
    PngPixels pixels;
    ASSERT_TRUE(ReadPng(last, pixels));
    ASSERT_EQ(pixels.width, 320);
    // The tip is wider than the caption it replaces ("Tap the button" starts right of x = 100):
    // white text left of it, on the caption's line.
    int32_t white = 0;
    for (int32_t y = 380; y <= 400; ++y)
        for (int32_t x = 60; x <= 95; ++x)
            white += int(pixels.At(x, y)[0]) + int(pixels.At(x, y)[1]) + int(pixels.At(x, y)[2]) > 600 ? 1 : 0;
    EXPECT_GT(white, 5);
}

TEST_F(PlayerTest, ANetworkHostsCubeReachesAJoiningPlayer)
{
    CopyDemoData();
    // A free UDP port of the loopback address for the host.
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(probe, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));
    close(probe);

    BackgroundProcess host({kPlayer, "-bundle", m_Folder, "-prefsFile", m_Folder + "/host-prefs.txt", "-frames",
                            "100000", "-netServer", port},
                           true);
    ProcessStart start;
    // Both players start together; the joining one reports the synced cube some 25 frames in with
    // the sanitizers on one processor for the two, well inside its frames.
    const ProcessResult run = RunProcess(
        {kPlayer, "-bundle", m_Folder, "-prefsFile", Prefs(), "-frames", "150", "-netConnect", "127.0.0.1:" + port},
        start);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::regex synced("Demo network: synced cube at \\((\\d+\\.\\d\\d), 1\\.00, 2\\.00\\)\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.output, match, synced)) << run.output;
    EXPECT_GT(std::stod(match[1].str()), 0.0) << "the host has moved it along x";
}

namespace
{
// An X server of the test's own: Xvfb on a display number it picks itself (-displayfd), a screen
// of 1280 x 800, stopped when this goes.
class XvfbScreen
{
public:
    XvfbScreen()
        : m_Server({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"})
    {
    }
    // ":<n>", empty when the server did not start.
    std::string Display() const
    {
        return m_Server.FirstLine().empty() ? std::string() : ":" + m_Server.FirstLine();
    }

private:
    BackgroundProcess m_Server;
};

// The pixels of `frame` that the screen at (left, top) shows off by more than 8 in a channel.
// A rectangle of the frame (x0, y0 inclusive, x1, y1 exclusive) a comparison leaves out.
struct FrameBand
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

size_t PixelsOffTheFrame(const PngPixels& frame, const PngPixels& screen, int left, int top, FrameBand skipped = {})
{
    size_t off = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            if (skipped.Holds(x, y))
                continue;
            const uint8_t* a = frame.At(x, y);
            const uint8_t* b = screen.At(left + x, top + y);
            off += std::abs(a[0] - b[0]) > 8 || std::abs(a[1] - b[1]) > 8 || std::abs(a[2] - b[2]) > 8 ? 1 : 0;
        }
    return off;
}

// Where the pixels off the frame lie: "x0,y0-x1,y1" of the frame, for a failure's message.
std::string OffTheFrameBounds(const PngPixels& frame, const PngPixels& screen, int left, int top)
{
    int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const uint8_t* a = frame.At(x, y);
            const uint8_t* b = screen.At(left + x, top + y);
            if (std::abs(a[0] - b[0]) > 8 || std::abs(a[1] - b[1]) > 8 || std::abs(a[2] - b[2]) > 8)
            {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    return x1 < 0 ? std::string("none") : std::to_string(x0) + "," + std::to_string(y0) + "-" + std::to_string(x1) + "," + std::to_string(y1);
}

// The X screen as xwd dumps it (ZPixmap of 24 or 32 bits a pixel, either byte order): RGBA rows
// from the top.
bool ReadXwd(const std::string& data, PngPixels& out)
{
    if (data.size() < 100)
        return false;
    auto field = [&data](size_t index) {
        const auto* p = reinterpret_cast<const uint8_t*>(data.data()) + index * 4;
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    };
    const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
    const uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const uint32_t masks[3] = {field(14), field(15), field(16)};
    const size_t bytes = bitsPerPixel / 8;
    const size_t start = size_t{headerSize} + size_t{colours} * 12;
    if (format != 2 || (bytes != 3 && bytes != 4) || width > 8192 || height > 8192 ||
        start + size_t{bytesPerLine} * height > data.size() || bytesPerLine < width * bytes)
        return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.assign(size_t{width} * height * 4, 255);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const auto* p = reinterpret_cast<const uint8_t*>(data.data()) + start + size_t{y} * bytesPerLine + x * bytes;
            uint32_t pixel = 0;
            for (size_t b = 0; b < bytes; ++b)
                pixel |= uint32_t{p[byteOrder == 0 ? b : bytes - 1 - b]} << (8 * b);
            for (int c = 0; c < 3; ++c)
                out.rgba[(size_t{y} * width + x) * 4 + c] =
                    static_cast<uint8_t>((pixel & masks[c]) >> __builtin_ctz(masks[c] != 0 ? masks[c] : 1));
        }
    return true;
}

// The output of a short helper program (xdotool, xwd) on the test's display.
std::string RunOnDisplay(const std::string& display, const std::vector<std::string>& arguments)
{
    ProcessStart start;
    start.environment = {"DISPLAY=" + display};
    return RunProcessOnce(arguments, start).output;
}

// Waits until `text` shows in what `read` answers (after `from`), polling every 20 ms; a hang
// guard of `seconds`. Where it starts, or npos.
template <typename Read>
size_t WaitFor(Read&& read, const std::string& text, size_t from = 0, int seconds = 240)
{
    for (int i = 0; i < seconds * 50; ++i)
    {
        const size_t at = read().find(text, from);
        if (at != std::string::npos)
            return at;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::string::npos;
}
} // namespace

// The session in a desktop window, as a user plays it: nuvra-player -desktop on an Xvfb screen of
// the test's own against nuvra-gameserver; xdotool moves and clicks the mouse on the quick start,
// on the name button (whose keyboard starts the window's text input), types the name and presses
// Return (Done), clicks create, then on the main screen the shop's button, the goods row's buy and
// the dialog's confirm. The server logs the account, the creation and the purchase, the player
// the session demo's lines as the scripted session does. F12 at the purchase's question keeps the
// frame as the headless path reads it back, and the X screen at that moment shows the same pixels
// in the window (at most 1 in 1000 of them off by more than 8 in a channel). After the purchase the
// shop stays up: the X screen once the session has kept its frame shows the headless session's
// shop-bought frame (its own run to the purchase), within the same bound. Then the life cycle:
// focus away and back, hidden (minimised) and shown (restored), and the window destroyed, which
// terminates: the life-cycle lines in that order, the preferences written, status 0.
TEST_F(PlayerTest, TheDesktopSessionTakesTheMouseAndTheKeyboardUnderXvfb)
{
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/xwd"})
        if (!std::filesystem::exists(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/bootstrap.sh installs it)";
    CopyDemoData();
    XvfbScreen screen;
    const std::string display = screen.Display();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    std::ofstream(m_Folder + "/world.txt") << "account ayla\ncharacter Ayla\ncharacter-id 7001\nmap 1\nstage 1\n"
                                              "currency 500\ngoods 501 40 1\n";
    BackgroundProcess server({kGameServer, "-world", m_Folder + "/world.txt", "-seconds", "600"});
    const size_t at = server.FirstLine().find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << server.FirstLine();
    std::filesystem::create_directories(m_Folder + "/home");
    const std::string log = m_Folder + "/player.log";
    BackgroundProcess player({kPlayer, "-desktop", "-bundle", m_Folder, "-prefsFile", Prefs(), "-gameHost",
                              server.FirstLine().substr(at), "-logFile", log},
                             true, {"DISPLAY=" + display, "HOME=" + m_Folder + "/home"}, true);
    // The engine's log while it runs (its file is put in place at quit).
    const auto engineLog = [&log] { return ReadFile(log + ".partial"); };
    const auto output = [&player] { return player.Output(); };
    ASSERT_NE(WaitFor(engineLog, "Demo windows: window 101 shown\n"), std::string::npos) << player.Output();
    const std::string window = RunOnDisplay(display, {"/usr/bin/xdotool", "search", "--sync", "--name", "Nuvra Demo"});
    ASSERT_FALSE(window.empty());
    const std::string id = window.substr(0, window.find('\n'));
    auto click = [&](int x, int y) {
        RunOnDisplay(display, {"/usr/bin/xdotool", "mousemove", "--sync", "--window", id, std::to_string(x),
                               std::to_string(y), "click", "1"});
    };
    auto xdo = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "/usr/bin/xdotool");
        RunOnDisplay(display, arguments);
    };
    // A click until what it opens shows: a window's buttons answer once its bundle is read and
    // its rows are in, some frames after the window shows (the scenarios wait a few ticks).
    auto clickUntil = [&](int x, int y, const auto& read, const std::string& text, int seconds) {
        for (int tries = 0; tries < 8; ++tries)
        {
            click(x, y);
            if (WaitFor(read, text, 0, seconds) != std::string::npos)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(clickUntil(568, 440, engineLog, "Demo windows: window 102 shown\n", 10)) << engineLog();
    ASSERT_TRUE(clickUntil(568, 380, output, "desktop: keyboard up, text input over ", 5)) << player.Output();
    xdo({"type", "--delay", "30", "Brin"});
    xdo({"key", "Return"});
    ASSERT_NE(WaitFor(engineLog, "Demo session: name Brin\n"), std::string::npos) << engineLog();
    // In the desktop window the battle waits 30 s after the main screen shows: the shop first, once
    // the sprite lists are in (they load after the main screen's windows, at the pace of the frames
    // the machine draws): a shop opened before fills its cells with the stand-in icon and frame,
    // and keeps them until the cells are filled again (the purchase's reply, in time or not).
    ASSERT_TRUE(clickUntil(568, 470, engineLog, "Demo session: main screen shown\n", 20)) << engineLog();
    ASSERT_NE(WaitFor(engineLog, "Demo session: sprite lists loaded\n"), std::string::npos) << engineLog();
    ASSERT_TRUE(clickUntil(922, 220, engineLog, "Demo session: shop shown\n", 10)) << engineLog();
    EXPECT_EQ(engineLog().find("UI sprite not found"), std::string::npos) << engineLog();
    ASSERT_TRUE(clickUntil(479, 349, engineLog, "Demo session: dialog shows \"Buy Iron Blade?\"\n", 3)) << engineLog();
    // The question stays until its confirm: the frame the player reads back, and the X screen.
    xdo({"key", "F12"});
    ASSERT_NE(WaitFor([&] { return std::to_string(std::filesystem::exists(m_Folder + "/home/Documents/screenshot-1.png")); },
                      "1"),
              std::string::npos)
        << player.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string dump = RunOnDisplay(display, {"/usr/bin/xwd", "-root", "-silent"});
    const std::string geometry = RunOnDisplay(display, {"/usr/bin/xdotool", "getwindowgeometry", id});
    ASSERT_TRUE(clickUntil(775, 416, engineLog, "Demo session: shop bought item 301 x1, amount shown 460\n", 10))
        << engineLog();
    // After the purchase the shop stays up some seconds in a window: the X screen once the frame
    // the session keeps is drawn.
    ASSERT_NE(WaitFor(engineLog, "Demo session: shop frame kept as shop.png at frame "), std::string::npos)
        << engineLog();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string bought = RunOnDisplay(display, {"/usr/bin/xwd", "-root", "-silent"});

    PngPixels frame;
    PngPixels shown;
    ASSERT_TRUE(ReadPng(m_Folder + "/home/Documents/screenshot-1.png", frame));
    ASSERT_TRUE(ReadXwd(dump, shown));
    EXPECT_EQ(frame.width, 1136);
    EXPECT_EQ(frame.height, 640);
    int left = -1, top = -1;
    ASSERT_EQ(std::sscanf(geometry.c_str() + geometry.find("Position: ") + 10, "%d,%d", &left, &top), 2) << geometry;
    ASSERT_LE(left + frame.width, shown.width) << geometry;
    ASSERT_LE(top + frame.height, shown.height) << geometry;
    EXPECT_LE(PixelsOffTheFrame(frame, shown, left, top), static_cast<size_t>(frame.width) * frame.height / 1000)
        << "pixels of the window off the frame";
    // The same shop after the purchase in the headless session (its own server and folders): the
    // frame it keeps, against the window on the X screen.
    {
        BackgroundProcess headlessServer({kGameServer, "-world", m_Folder + "/world.txt", "-seconds", "300"});
        const size_t port = headlessServer.FirstLine().find("127.0.0.1:");
        ASSERT_NE(port, std::string::npos) << headlessServer.FirstLine();
        std::ofstream(m_Folder + "/to-the-purchase.txt") << kSessionTapsToThePurchase;
        std::filesystem::create_directories(m_Folder + "/headless-home");
        ProcessStart start;
        start.environment = {"HOME=" + m_Folder + "/headless-home"};
        const ProcessResult headless =
            RunProcess({kPlayer, "-bundle", m_Folder, "-prefsFile", m_Folder + "/headless-prefs.txt", "-gameHost",
                        headlessServer.FirstLine().substr(port), "-scenario", m_Folder + "/to-the-purchase.txt",
                        // Room for a loaded machine, where the main screen shows later.
                        "-frames", "400", "-frameTime", "0.05"},
                       start);
        ASSERT_EQ(headless.status, 0) << headless.output;
        PngPixels kept;
        PngPixels window;
        ASSERT_TRUE(ReadPng(m_Folder + "/headless-home/Documents/shop.png", kept)) << headless.output;
        ASSERT_TRUE(ReadXwd(bought, window));
        ASSERT_EQ(kept.width, frame.width);
        ASSERT_EQ(kept.height, frame.height);
        // The purchase's floating tip ("Bought!") rises from the goods and fades by time: the X
        // screen is taken some hundred milliseconds after the kept frame, so the tip's band above
        // the goods (its column, from the top to below its start) is left out; the rest must match.
        const FrameBand tipBand{kept.width / 2 - 90, 0, kept.width / 2 + 90, 170};
        EXPECT_LE(PixelsOffTheFrame(kept, window, left, top, tipBand), static_cast<size_t>(kept.width) * kept.height / 1000)
            << "pixels of the window off the headless session's shop-bought frame, within "
            << OffTheFrameBounds(kept, window, left, top);
    }

    // The life cycle: focus to the root window and back, hidden and shown, then the window gone.
    const size_t lifeStart = player.Output().size();
    const std::string root = RunOnDisplay(display, {"/usr/bin/xdotool", "search", "--maxdepth", "0", "--name", ""});
    xdo({"windowfocus", "--sync", root.substr(0, root.find('\n'))});
    ASSERT_NE(WaitFor(output, "-> applicationWillResignActive()\n", lifeStart), std::string::npos) << player.Output();
    xdo({"windowfocus", "--sync", id});
    ASSERT_NE(WaitFor(output, "-> applicationDidBecomeActive()\n", lifeStart), std::string::npos) << player.Output();
    xdo({"windowunmap", "--sync", id});
    ASSERT_NE(WaitFor(output, "-> applicationDidEnterBackground()\n", lifeStart), std::string::npos) << player.Output();
    xdo({"windowmap", "--sync", id});
    ASSERT_NE(WaitFor(output, "-> applicationWillEnterForeground()\n", lifeStart), std::string::npos) << player.Output();
    xdo({"windowfocus", "--sync", id});
    xdo({"windowclose", id});
    const int status = player.WaitForExit();
    const std::string run = player.Output();
    EXPECT_EQ(status, 0) << run;
    const std::string lifeCycle = run.substr(lifeStart);
    size_t step = 0;
    for (const char* line : {"-> applicationWillResignActive()\n", "-> applicationDidBecomeActive()\n",
                             "-> applicationWillResignActive()\n", "-> applicationDidEnterBackground()\n",
                             "-> applicationWillEnterForeground()\n", "-> applicationWillTerminate()\n"})
    {
        const size_t next = lifeCycle.find(line, step);
        ASSERT_NE(next, std::string::npos) << line << lifeCycle;
        step = next + 1;
    }
    EXPECT_NE(run.find("desktop: the window is gone; the player terminates\n"), std::string::npos) << run;
    EXPECT_NE(run.find(", session: connected"), std::string::npos) << run;
    EXPECT_NE(ReadFile(Prefs()).find("guest_1"), std::string::npos) << "the preferences written at terminate";
    // The session's lines as the scripted session logs them, in order.
    const std::string engine = ReadFile(log);
    step = 0;
    for (const char* line : {"Demo session: quick start\n", "Demo session: login guest_1\n", "Demo session: name Brin\n",
                             "Demo session: create Brin\n", "Session: logged in as Brin, character 7001\n",
                             "Demo session: main screen shown\n", "Demo session: shop shown\n",
                             "Demo session: shop bought item 301 x1, amount shown 460\n"})
    {
        const size_t next = engine.find(line, step);
        ASSERT_NE(next, std::string::npos) << line << engine;
        step = next;
    }
    const std::string served = server.Output();
    for (const char* line : {"quick account: guest_1", "create Brin: created", "login guest_1: character 7001 Brin",
                             "3/10 buy 501 x1: result 1, currency 460"})
        EXPECT_NE(served.find(line), std::string::npos) << line << "\n" << served;
}

namespace
{
// The interleaved floats of a float WAV file's data chunk (empty when it has none).
std::vector<float> WavFloats(const std::string& bytes)
{
    const size_t data = bytes.find("data");
    if (data == std::string::npos || data + 8 > bytes.size())
        return {};
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + data + 4, 4);
    std::vector<float> samples(std::min<size_t>(size, bytes.size() - data - 8) / 4);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 4);
    return samples;
}

// The frames of `samples` (of `channels` each) that are not all zero, in order.
std::vector<float> SoundingFrames(const std::vector<float>& samples, size_t channels)
{
    std::vector<float> kept;
    for (size_t i = 0; i + channels <= samples.size(); i += channels)
        if (std::any_of(samples.begin() + static_cast<std::ptrdiff_t>(i),
                        samples.begin() + static_cast<std::ptrdiff_t>(i + channels), [](float v) { return v != 0.0f; }))
            kept.insert(kept.end(), samples.begin() + static_cast<std::ptrdiff_t>(i),
                        samples.begin() + static_cast<std::ptrdiff_t>(i + channels));
    return kept;
}
} // namespace

// -desktop without a display ends before any work with status 2 and one sentence; with one, the
// mixer's output goes to the sound device: SDL's disk driver writes what the device took, the
// -audioOut WAV of the same run what was mixed. Every frame mixed reaches the device, in order and
// unchanged (the device's own silence, where the player's frames came slower than the sound,
// between them); SDL's dummy driver is no device, said once.
TEST_F(PlayerTest, TheDesktopNeedsADisplayAndItsSoundDeviceGetsTheMixedSamples)
{
    CopyDemoData();
    for (const std::string& display : {std::string(), std::string(":4093")})
    {
        ProcessStart start;
        start.environment = {"DISPLAY=" + display, "WAYLAND_DISPLAY="};
        const ProcessResult refused = RunProcess({kPlayer, "-desktop", "-bundle", m_Folder, "-prefsFile", Prefs()}, start);
        EXPECT_EQ(refused.status, 2) << refused.output;
        EXPECT_NE(refused.output.find(display.empty() ? "nuvra-player: -desktop needs a display: neither DISPLAY nor "
                                                        "WAYLAND_DISPLAY is set\n"
                                                      : "nuvra-player: -desktop could not open a video driver: "),
                  std::string::npos)
            << refused.output;
        EXPECT_EQ(refused.output.find("-> applicationDidFinishLaunching()"), std::string::npos) << refused.output;
    }
    if (!std::filesystem::exists("/usr/bin/Xvfb"))
        GTEST_SKIP() << "/usr/bin/Xvfb is not installed (scripts/bootstrap.sh installs it)";
    XvfbScreen screen;
    ASSERT_FALSE(screen.Display().empty()) << "Xvfb did not start";
    const std::string disk = m_Folder + "/device.raw";
    ProcessStart start;
    start.environment = {"DISPLAY=" + screen.Display(), "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + disk};
    const ProcessResult run = RunProcess({kPlayer, "-desktop", "-bundle", m_Folder, "-prefsFile", Prefs(), "-frames",
                                          "90", "-audioOut", m_Folder + "/mixed.wav"},
                                         start);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<float> mixed = WavFloats(ReadFile(m_Folder + "/mixed.wav"));
    const std::string taken = ReadFile(disk);
    std::vector<float> device(taken.size() / 4);
    std::memcpy(device.data(), taken.data(), device.size() * 4);
    ASSERT_FALSE(mixed.empty()) << run.output;
    unsigned long long queued = 0, played = 0, silence = 0, dropped = 0;
    const size_t line = run.output.find("desktop: sound ");
    ASSERT_NE(line, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + line,
                          "desktop: sound %llu frames queued, %llu played, %llu of silence for want of frames, %llu dropped",
                          &queued, &played, &silence, &dropped),
              4)
        << run.output;
    const size_t channels = 2;
    EXPECT_EQ(queued * channels, mixed.size()) << run.output;
    // Every queued frame is played or dropped: the queue keeps half a second, so a run whose mixer
    // gets ahead of the device (an idle machine's frames come faster than the sound plays) drops
    // its oldest frames and counts them.
    EXPECT_EQ(played + dropped, queued) << run.output;
    // The disk driver writes whole device buffers: what it took, and its silence, up to the last.
    EXPECT_GE(device.size(), (played + silence) * channels - 4096 * channels) << run.output;
    const std::vector<float> sounding = SoundingFrames(mixed, channels);
    EXPECT_GT(sounding.size(), mixed.size() / 4) << "the demo's tone";
    if (dropped == 0)
    {
        EXPECT_TRUE(SoundingFrames(device, channels) == sounding) << "the device's samples against the WAV's";
    }
    else
    {
        EXPECT_GT(SoundingFrames(device, channels).size(), sounding.size() / 2) << "the device played the tone";
    }

    start.environment = {"DISPLAY=" + screen.Display(), "SDL_AUDIODRIVER=dummy"};
    const ProcessResult silent =
        RunProcess({kPlayer, "-desktop", "-bundle", m_Folder, "-prefsFile", Prefs(), "-frames", "5"}, start);
    EXPECT_EQ(silent.status, 0) << silent.output;
    const size_t said = silent.output.find("desktop: no sound device (only SDL's dummy driver); the player runs silent\n");
    EXPECT_NE(said, std::string::npos) << silent.output;
    EXPECT_EQ(silent.output.find("desktop: no sound device", said + 1), std::string::npos) << silent.output;
}
