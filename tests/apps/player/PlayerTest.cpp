// The player as its users run it: the executable on a folder, its exit status and its output.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct ProcessResult
{
    int status = -1; // exit status; -1 when the process did not exit normally
    std::string output; // standard output and standard error, interleaved
};

ProcessResult RunProcess(const std::vector<std::string>& arguments)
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

// The build names the executables relative to this test's own folder (so that the compile line
// is the same in every checkout and ccache serves them all).
std::string BesideThisTest(const char* relative)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative).lexically_normal().string();
}

const std::string kPlayer = BesideThisTest(NUVRA_PLAYER_PATH);
const std::string kDemoDataWriter = BesideThisTest(NUVRA_DEMO_DATA_PATH);

class PlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/player-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::string Prefs() const { return m_Folder + "/prefs.txt"; }

    std::string m_Folder;
};
} // namespace

TEST_F(PlayerTest, FolderWithoutPlayerDataFailsWithStatusOne)
{
    std::filesystem::create_directories(m_Folder + "/Data");
    const ProcessResult run = RunProcess({kPlayer, "-bundle", m_Folder, "-frames", "3", "-prefsFile", Prefs()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("No mainData file was found, quitting player!\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("   engine intialization failed\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("nuvra-player: "), std::string::npos) << "no summary after a failed start";
}

TEST_F(PlayerTest, BadOptionsAreRefusedBeforeTheEngineStarts)
{
    const std::vector<std::vector<std::string>> cases = {
        {"-frames", "0"}, {"-frames", "abc"}, {"-frames", "-5"}, {"-frames"}, {"-bundle"}};
    for (const auto& options : cases)
    {
        std::vector<std::string> arguments = {kPlayer, "-prefsFile", Prefs()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProcessResult run = RunProcess(arguments);
        SCOPED_TRACE(options.back());
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("nuvra-player: -"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("No mainData file"), std::string::npos) << run.output;
    }
}

// The demo data written by its tool; the player runs the asked frames and every behaviour of the
// first scene gets its Awake, its Start and one Update per frame.
TEST_F(PlayerTest, DemoDataRunsTheAskedFramesAndQuitsWithStatusZero)
{
    const ProcessResult written = RunProcess({kDemoDataWriter, m_Folder});
    ASSERT_EQ(written.status, 0) << written.output;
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
        EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
        for (const char* present : {"ScriptableObject", "WaitForSeconds", "WaitForFixedUpdate", "WaitForEndOfFrame",
                                    "NuvraEngine.Coroutine", "NuvraEngine.AsyncOperation", "IEnumerator"})
            EXPECT_EQ(run.output.find(std::string("Unable to find type [") + "NuvraEngine.dll]NuvraEngine." + present),
                      std::string::npos)
                << present;
        EXPECT_EQ(run.output.find("Unable to find type [mscorlib.dll]System.Collections.IEnumerator"), std::string::npos);
    }
    // The shutdown wrote the preferences.
    EXPECT_TRUE(std::filesystem::exists(Prefs()));
}
