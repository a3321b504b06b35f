// Every program's command line as a user first meets it: help and version on stdout with status
// 0, a usage error on stderr with status 2, and nothing written anywhere before the arguments
// are known to be good.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct ProgramRun
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program in `folder` with HOME there too, its two streams and its library folder beside
// it; `asAnotherUser`: as a user other than root when the test runs as root (who reads and
// writes through any mode).
ProgramRun RunIn(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                 bool asAnotherUser = false)
{
    const std::filesystem::path out = folder.parent_path() / "stdout";
    const std::filesystem::path err = folder.parent_path() / "stderr";
    const pid_t child = fork();
    if (child == 0)
    {
        const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (asAnotherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(125);
        if (outFile < 0 || errFile < 0 || chdir(folder.c_str()) != 0)
            _exit(126);
        dup2(outFile, 1);
        dup2(errFile, 2);
        setenv("HOME", folder.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        // The player's library folder (its disk caches) beside the streams, out of HOME.
        setenv("XDG_DATA_HOME", (folder.parent_path() / "library").c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProgramRun run;
    int waitStatus = 0;
    if (child > 0 && waitpid(child, &waitStatus, 0) == child && WIFEXITED(waitStatus))
        run.status = WEXITSTATUS(waitStatus);
    run.out = ReadWholeFile(out);
    run.err = ReadWholeFile(err);
    return run;
}

std::string ProgramBesideThisTest(const char* relative)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative).lexically_normal().string();
}

// The program, as a path another user can reach however closed the folders above the build are:
// the program and the shared libraries it finds beside it (the build's library folder, at the
// same place relative to it) linked, or copied where a link cannot be made or would not be
// readable by others, into `scratch`, which must be open to every user.
std::string ReachableByAnyUser(const std::string& program, const std::filesystem::path& scratch)
{
    namespace fs = std::filesystem;
    const fs::path libraries = ProgramBesideThisTest(NUVRA_LIBRARY_FOLDER_PATH);
    const fs::path build = libraries.parent_path();
    const auto place = [&](const fs::path& from, fs::perms needed) {
        const fs::path to = scratch / from.lexically_relative(build);
        if (fs::exists(to))
            return to;
        fs::create_directories(to.parent_path());
        for (fs::path folder = to.parent_path(); folder != scratch.parent_path(); folder = folder.parent_path())
            fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                        fs::perms::others_exec);
        std::error_code linked;
        if ((fs::status(from).permissions() & needed) == needed)
            fs::create_hard_link(from, to, linked);
        else
            linked = std::make_error_code(std::errc::permission_denied);
        if (linked)
        {
            fs::copy_file(from, to);
            fs::permissions(to, needed, fs::perm_options::add);
        }
        return to;
    };
    const fs::perms readable = fs::perms::others_read;
    for (const fs::directory_entry& library : fs::directory_iterator(libraries))
        if (library.is_regular_file())
            place(library.path(), readable);
    return place(program, readable | fs::perms::others_exec).string();
}

struct ProgramCase
{
    std::string name;
    std::string path;
    // Arguments that would write into the starting folder if they ran ("made" is the target).
    std::vector<std::string> working;
    // An option at the end of the line without its value, and the sentence that names it; empty
    // for a program whose options take no value.
    std::vector<std::string> missingValue;
    std::string missingSentence;
};

std::vector<ProgramCase> Programs()
{
    return {
        {"nuvra-player", ProgramBesideThisTest(NUVRA_PLAYER_PATH), {"-bundle", "made", "-writeLastFrame", "made.png"},
         {"-bundle", "made", "-frames"}, "-frames needs a value (-frames <count>)"},
        {"nuvra-demo-data", ProgramBesideThisTest(NUVRA_DEMO_DATA_TOOL_PATH), {"made"}, {"made", "-logFile"},
         "-logFile needs a value (-logFile <path>)"},
        {"nuvra-content", ProgramBesideThisTest(NUVRA_CONTENT_TOOL_PATH), {"site", "made"}, {"site", "made", "-groups"},
         "-groups needs a value (-groups <n>)"},
        {"nuvra-tables", ProgramBesideThisTest(NUVRA_TABLES_TOOL_PATH), {"gen", "made"}, {"gen", "made", "--scale"},
         "--scale needs a value (-scale <n>)"},
        {"nuvra-netprobe", ProgramBesideThisTest(NUVRA_NETPROBE_TOOL_PATH), {"127.0.0.1", "1"},
         {"127.0.0.1", "1", "-frames"}, "-frames needs a value (-frames <count>)"},
        {"nuvra-fonts", ProgramBesideThisTest(NUVRA_FONTS_TOOL_PATH), {"made"}, {}, ""},
        {"nuvra-gameserver", ProgramBesideThisTest(NUVRA_GAMESERVER_PATH), {"-seconds", "1"}, {"-world"},
         "-world needs a value (-world <file>)"},
        {"nuvra-netmaster", ProgramBesideThisTest(NUVRA_NETMASTER_PATH), {"-seconds", "1"}, {"-port"},
         "-port needs a value (-port <number>)"},
    };
}

class ProgramCommandLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/program-lines-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
        m_Folder = m_Root / "start";
        std::filesystem::create_directory(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    std::filesystem::path m_Root;
    std::filesystem::path m_Folder;
};

std::vector<std::string> Line(const ProgramCase& program, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), program.path);
    return arguments;
}

bool IsEmptyFolder(const std::filesystem::path& folder)
{
    return std::filesystem::is_empty(folder);
}

// One program a case (the index into Programs()), so that the shards share them.
class EveryProgramCommandLineTest : public ProgramCommandLinesTest, public ::testing::WithParamInterface<size_t>
{
};
} // namespace

TEST_P(EveryProgramCommandLineTest, AnswersHelpVersionAndUsageErrorsTheSameWay)
{
    {
        const ProgramCase program = Programs().at(GetParam());
        SCOPED_TRACE(program.name);
        const std::string usage = "usage: " + program.name;
        for (const char* help : {"-h", "-help", "--help"})
        {
            std::vector<std::string> arguments = program.working;
            arguments.push_back(help);
            const ProgramRun run = RunIn(m_Folder, Line(program, arguments));
            EXPECT_EQ(run.status, 0) << help << run.err;
            EXPECT_EQ(run.out.rfind(usage, 0), 0u) << help << run.out;
            EXPECT_NE(run.out.find("\noptions:\n"), std::string::npos) << run.out;
            EXPECT_EQ(run.err, "") << help;
        }

        const ProgramRun version = RunIn(m_Folder, Line(program, {"--version"}));
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_EQ(version.out, program.name + " 5.2.5f1\n");
        EXPECT_EQ(version.err, "");

        std::vector<std::string> badLine = program.working;
        badLine.push_back("--bogus");
        const ProgramRun bad = RunIn(m_Folder, Line(program, badLine));
        EXPECT_EQ(bad.status, 2) << bad.err;
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(bad.err.rfind(program.name + ": unknown option \"--bogus\"\n" + usage, 0), 0u) << bad.err;

        if (!program.missingValue.empty())
        {
            // The option is last: nothing is there to take, and nothing after it is taken either.
            const ProgramRun missing = RunIn(m_Folder, Line(program, program.missingValue));
            EXPECT_EQ(missing.status, 2) << missing.err;
            EXPECT_EQ(missing.out, "");
            EXPECT_EQ(missing.err.rfind(program.name + ": " + program.missingSentence + "\n" + usage, 0), 0u)
                << missing.err;
        }
        EXPECT_TRUE(IsEmptyFolder(m_Folder)) << "a refused or answered line made a file";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgramCommandLineTest, ::testing::Range<size_t>(0, Programs().size()));

// The player's value options never take the next option as their value, and its own checks
// (a number, a folder, a file, an address) say what was wrong.
TEST_F(ProgramCommandLinesTest, PlayerNamesTheBadValueAndTheFolderWithoutPlayerData)
{
    const std::string player = ProgramBesideThisTest(NUVRA_PLAYER_PATH);
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string sentence;
    } cases[] = {
        {{"-bundle", "-frames", "3"}, 2, "-bundle needs a value (-bundle <folder>)"},
        {{"--frames", "0"}, 2, "--frames needs a whole number from 1 to 999999999999999999, not \"0\""},
        {{"-frames", "3x"}, 2, "-frames needs a whole number from 1 to 999999999999999999, not \"3x\""},
        {{"-frames", "2", "-Frames", "3"}, 2, "-Frames is given twice"},
        {{"-frameTime", "0"}, 2, "-frameTime needs seconds more than 0 and at most 1, not \"0\""},
        {{"-frameTime", "-0.5"}, 2, "-frameTime needs seconds more than 0 and at most 1, not \"-0.5\""},
        {{"-frameTime", "1.5"}, 2, "-frameTime needs seconds more than 0 and at most 1, not \"1.5\""},
        {{"-frameTime", "nan"}, 2, "-frameTime needs seconds more than 0 and at most 1, not \"nan\""},
        {{"-frameTime", "inf"}, 2, "-frameTime needs seconds more than 0 and at most 1, not \"inf\""},
        {{"-frameTime", "0.016s"}, 2, "-frameTime needs seconds more than 0 and at most 1, not \"0.016s\""},
        {{"-frameTime", " 0.1"}, 2, "-frameTime needs seconds more than 0 and at most 1, not \" 0.1\""},
        {{"stray"}, 2, "unexpected argument \"stray\""},
        {{"-frames", "1", "-bundle", "none"}, 2, "-bundle \"none\" does not exist\n"},
        // What the options name is checked before the engine starts.
        {{"-scenario", "."}, 2, "-scenario \".\" is a folder, not a file\n"},
        {{"-logFile", "."}, 2, "-logFile \".\" is a folder, not a file\n"},
        {{"-gameHost", "nohostport"}, 2, "-gameHost \"nohostport\" is not <host>:<port>\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sentence);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), player);
        const ProgramRun run = RunIn(m_Folder, arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("nuvra-player: " + c.sentence, 0), 0u) << run.err;
        EXPECT_EQ(run.err.find("usage: ") != std::string::npos, c.status == 2) << run.err;
    }
    EXPECT_TRUE(IsEmptyFolder(m_Folder));
}

// A plain run: the player's own lines alone on stdout, the engine's log on stderr or, with
// -logFile, in that file (an older one replaced at quit, no partial file left); the summary
// counts the scripting API's missing classes (none) apart from the errors.
TEST_F(ProgramCommandLinesTest, PlayerLinesOnStdoutAndTheEngineLogApart)
{
    const std::filesystem::path bundle = m_Root / "bundle";
    std::filesystem::copy(ProgramBesideThisTest(NUVRA_DEMO_DATA_PATH), bundle, std::filesystem::copy_options::recursive);
    const std::string player = ProgramBesideThisTest(NUVRA_PLAYER_PATH);
    const std::vector<std::string> plainLine = {player, "-bundle", bundle.string(), "-frames", "2", "-prefsFile",
                                                (m_Root / "prefs.txt").string()};

    const ProgramRun plain = RunIn(m_Folder, plainLine);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string firstLines = "-> applicationDidFinishLaunching()\n-> applicationDidBecomeActive()\n";
    EXPECT_EQ(plain.out.rfind(firstLines, 0), 0u) << plain.out;
    const size_t summary = plain.out.find("nuvra-player: 2 frames, ");
    ASSERT_NE(summary, std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find('\n', summary), plain.out.size() - 1) << "the summary is the last line";
    EXPECT_LE(std::count(plain.out.begin(), plain.out.end(), '\n'), 15) << plain.out;
    for (const char* engineLine : {"Initialize engine version: 5.2.5f1", "Renderer: "})
    {
        EXPECT_EQ(plain.out.find(engineLine), std::string::npos) << engineLine;
        EXPECT_NE(plain.err.find(engineLine), std::string::npos) << engineLine;
    }
    // The script manager finds every class and method it looks up at start: no "Unable to find"
    // line, and the summary's count of missing script classes, kept apart from the errors, is 0.
    EXPECT_EQ(plain.err.find("Unable to find "), std::string::npos) << plain.err;
    EXPECT_NE(plain.out.find(", missing script classes 0, warnings "), std::string::npos) << plain.out;

    const std::filesystem::path log = m_Root / "engine.log";
    std::ofstream(log) << "an older run's log\n";
    std::vector<std::string> loggedLine = plainLine;
    loggedLine.insert(loggedLine.end(), {"-logFile", log.string()});
    const ProgramRun logged = RunIn(m_Folder, loggedLine);
    ASSERT_EQ(logged.status, 0) << logged.err;
    EXPECT_EQ(logged.err.find("Initialize engine version"), std::string::npos) << logged.err;
    // The host's NSLog lines (the static-module line and its address) go to the device's
    // console, which is the log file: the terminal shows no address.
    EXPECT_NE(plain.err.find("-> registered mono modules 0x"), std::string::npos) << plain.err;
    EXPECT_EQ(logged.err.find("registered mono modules"), std::string::npos) << logged.err;
    EXPECT_EQ(logged.out.find("registered mono modules"), std::string::npos) << logged.out;
    const std::string logText = ReadWholeFile(log);
    EXPECT_EQ(logText.find("an older run's log"), std::string::npos);
    EXPECT_NE(logText.find("Initialize engine version: 5.2.5f1\n"), std::string::npos) << logText;
    EXPECT_NE(logText.find("-> registered mono modules 0x"), std::string::npos) << logText;
    EXPECT_NE(logText.find("Demo windows: window 20 shown"), std::string::npos) << logText;
    EXPECT_FALSE(std::filesystem::exists(log.string() + ".partial"));
    EXPECT_EQ(logged.out.substr(logged.out.find(", errors ")).substr(0, 40),
              plain.out.substr(plain.out.find(", errors ")).substr(0, 40));

    // A log file that cannot be made is a usage error before the engine runs.
    loggedLine.back() = (m_Root / "no-folder" / "engine.log").string();
    const ProgramRun unwritable = RunIn(m_Folder, loggedLine);
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.err.rfind("nuvra-player: -logFile \"" + loggedLine.back() + "\" cannot be made: its folder \"" +
                                       (m_Root / "no-folder").string() + "\" does not exist\nusage: ",
                                   0),
              0u)
        << unwritable.err;
    EXPECT_TRUE(IsEmptyFolder(m_Folder));
}

// The log file is written as the run goes: a player killed mid-run leaves every line logged so
// far in the partial file beside the log's place, and the place itself untouched.
TEST_F(ProgramCommandLinesTest, AKilledPlayerLeavesItsLogSoFarInThePartialFile)
{
    const std::filesystem::path bundle = m_Root / "bundle";
    std::filesystem::copy(ProgramBesideThisTest(NUVRA_DEMO_DATA_PATH), bundle, std::filesystem::copy_options::recursive);
    const std::filesystem::path log = m_Root / "engine.log";
    const std::vector<std::string> arguments = {ProgramBesideThisTest(NUVRA_PLAYER_PATH), "-bundle", bundle.string(),
                                                "-prefsFile", (m_Root / "prefs.txt").string(), "-logFile",
                                                log.string()};
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv("HOME", m_Root.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    // The launch (which logs the 2D physics module's start-up warning) has ended once the second
    // life-cycle line comes.
    std::string lines;
    for (char c = 0; std::count(lines.begin(), lines.end(), '\n') < 2 && read(pipeEnds[0], &c, 1) == 1;)
        lines += c;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    ASSERT_EQ(lines, "-> applicationDidFinishLaunching()\n-> applicationDidBecomeActive()\n");
    EXPECT_FALSE(std::filesystem::exists(log));
    const std::string partial = ReadWholeFile(log.string() + ".partial");
    EXPECT_NE(partial.find("2D physics: of the solver tuning settings"), std::string::npos) << partial;
}

// The project's scripts as a user first meets them: -h/--help prints the comment at the top of
// the script and does nothing else (no build, no install); a line a script cannot take is one
// sentence on stderr and status 2, before it starts any work.
TEST_F(ProgramCommandLinesTest, ScriptsAnswerHelpAndRefuseBadLines)
{
    const std::filesystem::path scripts = ProgramBesideThisTest(NUVRA_SCRIPTS_PATH);
    const auto script = [&](const std::string& name, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"/bin/bash", (scripts / name).string()});
        return RunIn(m_Folder, arguments);
    };
    for (const char* name : {"test.sh", "fuzz.sh", "play.sh", "content-demo.sh", "game-demo.sh", "test-order.sh",
                             "bootstrap.sh", "check-batching.sh", "check-fuzz-build.sh", "check-layers.sh",
                             "build-cost.sh", "bench.sh"})
    {
        SCOPED_TRACE(name);
        const std::string text = ReadWholeFile(scripts / name);
        const size_t first = text.find("\n# ") + 3;
        const std::string firstLine = text.substr(first, text.find('\n', first) - first);
        for (const char* help : {"-h", "--help"})
        {
            const ProgramRun run = script(name, {help});
            EXPECT_EQ(run.status, 0) << help << run.err;
            EXPECT_EQ(run.out.rfind(firstLine + "\n", 0), 0u) << help << run.out;
            EXPECT_EQ(run.out.find("#!"), std::string::npos) << run.out;
            EXPECT_EQ(run.err, "") << help;
        }
    }
    const struct
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string sentence;
    } bad[] = {
        {"test.sh", {"stray"}, "test.sh: takes no arguments but --stress, not \"stray\""},
        {"test.sh", {"--stress", "stray"}, "test.sh: takes no arguments but --stress, not \"stray\""},
        {"fuzz.sh", {"json_mapper", "ten"}, "fuzz.sh: usage: scripts/fuzz.sh [harness] [seconds]"},
        {"fuzz.sh", {"json_mapper", "5", "6"}, "fuzz.sh: usage: scripts/fuzz.sh [harness] [seconds]"},
        {"game-demo.sh", {"--out"}, "game-demo.sh: --out needs a folder"},
        {"game-demo.sh", {"--out="}, "game-demo.sh: --out needs a folder"},
        {"bootstrap.sh", {"--bogus"}, "bootstrap: unknown option --bogus"},
        {"check-batching.sh", {"--bogus"}, "check-batching: unknown option --bogus"},
        {"check-batching.sh", {"--every-target"}, "check-batching: --every-target needs --flags-from"},
        {"check-fuzz-build.sh", {"--bogus"}, "check-fuzz-build: unknown argument \"--bogus\""},
        {"check-layers.sh", {"--bogus"}, "check-layers: unknown option --bogus"},
        {"check-layers.sh", {"--root"}, "check-layers: --root needs a value"},
        {"build-cost.sh", {"--bogus"}, "build-cost: unknown option --bogus"},
        {"bench.sh", {"--bogus"}, "bench.sh: unknown option --bogus"},
        {"bench.sh", {"--runs", "0"}, "bench.sh: --runs needs a whole number of at least 1, not \"0\""},
        {"bench.sh", {"--cores", "four"}, "bench.sh: --cores needs a processor list such as 4,5 or 0-3, not \"four\""},
        {"bench.sh", {"Hash", "Json"}, "bench.sh: takes one filter, not \"Hash\" and \"Json\""},
        {"bench.sh", {"NoSuchProgram"}, "bench.sh: no benchmark program matches \"NoSuchProgram\""},
        {"bench.sh", {"("}, "bench.sh: the filter \"(\" is not a regular expression"},
    };
    for (const auto& c : bad)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.arguments.front());
        const ProgramRun run = script(c.name, c.arguments);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.sentence, 0), 0u) << run.err;
    }
    EXPECT_TRUE(IsEmptyFolder(m_Folder));
}

// The benchmark table over saved program outputs: a short row the bound list names says "bound"
// and is followed by its counts and rule; a short row it does not name stays "no", and so does a
// row whose label only begins like a listed one; a listed row that met its target stays "yes"
// and is named as one whose entry can go. The absolute times beside the ratios come as a table of
// their own, the median of the runs against its bound. A list the table cannot read is refused
// before any build, and the project's own list reads.
TEST_F(ProgramCommandLinesTest, BenchTableMarksListedShortRowsBoundAndNamesTheirRules)
{
    const std::filesystem::path scripts = ProgramBesideThisTest(NUVRA_SCRIPTS_PATH);
    const auto table = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"/usr/bin/env", "python3", (scripts / "bench-table.py").string()});
        return RunIn(m_Folder, arguments);
    };
    const std::filesystem::path runs = m_Root / "runs";
    std::filesystem::create_directory(runs);
    for (const char* run : {"1", "2", "3"})
    {
        std::ofstream(runs / (std::string("PackBench.") + run + ".out"))
            << "BM_Pack   1200 ns\n"
            << "ratio pack / shelf loop: " << (run[0] == '2' ? "5.5" : "5.0") << " (target 3)\n"
            << "ratio pack / shelf loop, rotated: 4.0 (target 3)\n"
            << "ratio lookup / std::unordered_map: 0.9 (target <= 1)\n";
        std::ofstream(runs / (std::string("WalkBench.") + run + ".out"))
            << "ratio walk / plain loop: 2.5 (target at most 2)\n"
            << "time walk: " << (run[0] == '1' ? "0.4" : run[0] == '2' ? "3.5" : "2.5") << " ms a walk (target at most 2 ms)\n"
            << "time walk back: 0.75 ms a walk back (target at most 2 ms)\n";
    }
    const std::filesystem::path bound = m_Root / "bound.txt";
    std::ofstream(bound) << "# a comment\n\n"
                         << "program: PackBench\nrow: pack / shelf loop\nours: 9,200\npeer: 18.4\nitem: a rectangle\n"
                         << "rule: \"Every search walks the list in order.\"\nrule: \"A second walk removes entries.\"\n\n"
                         << "program: PackBench\nrow: lookup / std::\\S+\nours: 36\npeer: 18\nitem: a lookup\n"
                         << "rule: \"The hash is the six-step mix.\"\n";
    const std::filesystem::path csv = m_Root / "table.csv";
    const ProgramRun run = table({"--bound", bound.string(), "--csv", csv.string(), runs.string(), "3", "PackBench", "WalkBench"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The last columns of a table row: median ratio, spread, met.
    const auto endOf = [&](const std::string& label) {
        const size_t at = run.out.find("  " + label + "  ");
        if (at == std::string::npos)
            return std::string("(no row)");
        std::istringstream words(run.out.substr(at + label.size() + 2, run.out.find('\n', at) - at - label.size() - 2));
        std::vector<std::string> fields{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
        std::string end;
        for (size_t i = fields.size() < 3 ? 0 : fields.size() - 3; i < fields.size(); ++i)
            end += (end.empty() ? "" : " ") + fields[i];
        return end;
    };
    EXPECT_EQ(endOf("pack / shelf loop"), "5.00 10% bound") << run.out;
    EXPECT_EQ(endOf("pack / shelf loop, rotated"), "4.00 0% no") << run.out;
    EXPECT_EQ(endOf("lookup / std::unordered_map"), "0.90 0% yes") << run.out;
    EXPECT_EQ(endOf("walk / plain loop"), "2.50 0% no") << run.out;
    const size_t times = run.out.find("\nabsolute times (median over the runs)\n");
    ASSERT_NE(times, std::string::npos) << run.out;
    const auto timeRow = [&](const std::string& row) {
        const size_t at = run.out.find("\nWalkBench  " + row + " ", times);
        return at == std::string::npos ? std::string("(no row)") : run.out.substr(at + 1, run.out.find('\n', at + 1) - at - 1);
    };
    EXPECT_NE(timeRow("walk").find("a walk       at most 2 ms  2.5        no"), std::string::npos) << run.out;
    EXPECT_NE(timeRow("walk back").find("a walk back  at most 2 ms  0.75       yes"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nbench.sh: 1 of 4 rows at target, 1 bound by a rule, 3 run(s) each\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n- PackBench: pack / shelf loop\n  9,200 against 18.4 a rectangle (500.00)\n"
                           "  the rule: \"Every search walks the list in order.\"\n"
                           "  the rule: \"A second walk removes entries.\"\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n- PackBench: lookup / std::unordered_map\n  36 against 18 a lookup (2.00)\n"
                           "  the rule: \"The hash is the six-step mix.\"\n"
                           "  met this run (0.90, target <= 1): its entry can go\n"),
              std::string::npos)
        << run.out;
    const std::string csvText = ReadWholeFile(csv);
    EXPECT_EQ(csvText.substr(0, csvText.find('\n')),
              "program,row,peer,target,median ratio,spread,met,bound: instructions ours / peer");
    EXPECT_NE(csvText.find("\nPackBench,pack / shelf loop,shelf loop,3,5.00,10%,bound,\"9,200 / 18.4 a rectangle\"\n"),
              std::string::npos)
        << csvText;
    EXPECT_NE(csvText.find("\nWalkBench,walk / plain loop,plain loop,at most 2,2.50,0%,no,\n"), std::string::npos) << csvText;
    EXPECT_NE(run.out.find(csvText), std::string::npos);

    const std::filesystem::path programs = m_Root / "bench";
    std::filesystem::create_directory(programs);
    std::ofstream(programs / "PackBench.cpp") << "\n";
    const struct
    {
        std::string list;
        std::string sentence;
    } bad[] = {
        {"program: PackBench\nrow: pack\nours: 1\npeer: 1\nitem: a run\n",
         "bench.sh: bad.txt: the row listed at line 1 has no \"rule\""},
        {"program: GoneBench\nrow: pack\nours: 1\npeer: 1\nitem: a run\nrule: \"r\"\n",
         "bench.sh: bad.txt: no benchmark program \"GoneBench\" (line 1)"},
        {"program: PackBench\nrow: pack (\nours: 1\npeer: 1\nitem: a run\nrule: \"r\"\n",
         "bench.sh: bad.txt: the row at line 1 is not a regular expression"},
        {"program: PackBench\nrow: pack\nours: many\npeer: 1\nitem: a run\nrule: \"r\"\n",
         "bench.sh: bad.txt: \"ours\" at line 1's row is not an instruction count: \"many\""},
        {"program: PackBench\nrow: pack\nours: 1\npeer: 1\nitem: a run\nrule \"r\"\n",
         "bench.sh: bad.txt: line 6 is not \"<key>: <value>\""},
    };
    for (const auto& c : bad)
    {
        SCOPED_TRACE(c.sentence);
        std::ofstream(m_Root / "bad.txt") << c.list;
        const ProgramRun refused = table({"--check", (m_Root / "bad.txt").string(), programs.string()});
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err.rfind(c.sentence, 0), 0u) << refused.err;
    }
    const std::filesystem::path project = scripts.parent_path();
    const ProgramRun own = table({"--check", (project / "bench" / "bound-rows.txt").string(), (project / "bench").string()});
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.err, "");
}

// What the tools' words and options name is checked before any work: a folder given as a file,
// a file given as a folder, a missing or unreadable file, a file of the wrong kind, an output in a
// missing or read-only folder or onto a folder, an output onto its own input each end with status 2 and one sentence naming the word or option, the value and the reason, then
// the usage; nothing is written. (The player's options are checked through its reader in
// process, PlayerOptionsTest.)
TEST_F(ProgramCommandLinesTest, ToolsCheckWhatTheirWordsAndOptionsNameBeforeAnyWork)
{
    const std::string folder = (m_Root / "folder").string();
    const std::string file = (m_Root / "file.txt").string();
    const std::string unreadable = (m_Root / "unreadable.txt").string();
    const std::string missing = (m_Root / "none").string();
    const std::string closed = (m_Root / "closed").string();
    const std::string both = (m_Root / "both.txt").string();
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(closed);
    std::ofstream(file) << "kept\n";
    std::ofstream(unreadable) << "kept\n";
    chmod(unreadable.c_str(), 0);
    const std::string image = (m_Root / "image.png").string();
    std::ofstream(image) << "\x89PNG\r\n";
    chmod(image.c_str(), 0644);
    std::ofstream(both) << "kept\n";
    chmod(both.c_str(), 0666);
    chmod(closed.c_str(), 0555);
    chmod(m_Root.c_str(), 0777);
    chmod(m_Folder.c_str(), 0777);
    const std::string isFolder = "\" is a folder, not a file";
    const std::string isFile = "\" is a file, not a folder";
    const std::string noFolder = "/out\" cannot be made: its folder \"" + missing + "\" does not exist";
    const struct
    {
        std::string program;
        std::vector<std::string> arguments;
        std::string sentence;
    } cases[] = {
        {NUVRA_GAMESERVER_PATH, {"-world", folder}, "-world \"" + folder + isFolder},
        {NUVRA_GAMESERVER_PATH, {"-world", missing}, "-world \"" + missing + "\" does not exist"},
        {NUVRA_GAMESERVER_PATH, {"-world", unreadable}, "-world \"" + unreadable + "\" cannot be read: Permission denied"},
        {NUVRA_GAMESERVER_PATH, {"-world", image}, "-world \"" + image + "\" is not a text file (byte 0 is 0x89)"},
        {NUVRA_CONTENT_TOOL_PATH, {"list", folder}, "list <pack> \"" + folder + isFolder},
        {NUVRA_CONTENT_TOOL_PATH, {"unpack", file, missing}, "unpack <folder> \"" + missing + "\" does not exist"},
        {NUVRA_CONTENT_TOOL_PATH, {"compress", file, missing + "/out"}, "compress <out> \"" + missing + noFolder},
        {NUVRA_CONTENT_TOOL_PATH, {"decompress", file, closed + "/out"},
         "decompress <out> \"" + closed + "/out\" cannot be made: Permission denied"},
        {NUVRA_CONTENT_TOOL_PATH, {"encrypt", file, folder}, "encrypt <out> \"" + folder + isFolder},
        {NUVRA_CONTENT_TOOL_PATH, {"serve", missing}, "serve <folder> \"" + missing + "\" does not exist"},
        {NUVRA_CONTENT_TOOL_PATH, {"pack", (m_Root / "out.pack").string(), "a=" + folder}, "pack <name>=<file> \"" + folder + isFolder},
        {NUVRA_TABLES_TOOL_PATH, {"dump", folder}, "dump <file> \"" + folder + isFolder},
        {NUVRA_TABLES_TOOL_PATH, {"dump", "TextTable", unreadable},
         "dump <file> \"" + unreadable + "\" cannot be read: Permission denied"},
        {NUVRA_TABLES_TOOL_PATH, {"load", missing}, "load <folder> \"" + missing + "\" does not exist"},
        {NUVRA_TABLES_TOOL_PATH, {"attrs", folder, missing}, "attrs <unit file> \"" + missing + "\" does not exist"},
        {NUVRA_TABLES_TOOL_PATH, {"text", folder, "1", "a"}, "text <file> \"" + folder + isFolder},
        {NUVRA_TABLES_TOOL_PATH, {"write", "TextTable", missing + "/out", "3"}, "write <file> \"" + missing + noFolder},
        {NUVRA_DEMO_DATA_TOOL_PATH, {"-logFile", closed + "/out", "made"},
         "-logFile \"" + closed + "/out\" cannot be made: Permission denied"},
        {NUVRA_DEMO_DATA_TOOL_PATH, {"-logFile", folder, "made"}, "-logFile \"" + folder + isFolder},
        {NUVRA_DEMO_DATA_TOOL_PATH, {file}, "<bundle folder> \"" + file + isFile},
        {NUVRA_FONTS_TOOL_PATH, {file}, "<folder> \"" + file + isFile},
        {NUVRA_FONTS_TOOL_PATH, {closed}, "<folder> \"" + closed + "\" cannot be written: Permission denied"},
        {NUVRA_CONTENT_TOOL_PATH, {"compress", both, both},
         "compress <out> \"" + both + "\" names the same file as compress <in> \"" + both + "\": one would overwrite the other"},
        {NUVRA_CONTENT_TOOL_PATH, {"unpack", file, file}, "unpack <folder> \"" + file + "\" is not a folder"},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> arguments = c.arguments;
        // Root reads and writes through any mode: the run is another user's, who may not enter
        // the folders the build lies in.
        std::string path = ProgramBesideThisTest(c.program.c_str());
        if (geteuid() == 0)
            path = ReachableByAnyUser(path, m_Root / "programs");
        const std::string name = std::filesystem::path(path).filename().string();
        SCOPED_TRACE(name + " " + c.arguments[0]);
        arguments.insert(arguments.begin(), path);
        const ProgramRun run = RunIn(m_Folder, arguments, true);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(name + ": " + c.sentence + "\nusage: " + name, 0), 0u) << run.err;
    }
    EXPECT_TRUE(IsEmptyFolder(m_Folder));
    EXPECT_TRUE(IsEmptyFolder(folder));
    EXPECT_TRUE(IsEmptyFolder(closed));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(ReadWholeFile(file), "kept\n");
    EXPECT_EQ(ReadWholeFile(both), "kept\n");
    chmod(closed.c_str(), 0755);

    // Files that pass the checks are read whole: a text table written and dumped again, a file
    // compressed and back.
    const std::string table = (m_Root / "texts.bytes").string();
    const std::string tables = ProgramBesideThisTest(NUVRA_TABLES_TOOL_PATH);
    ASSERT_EQ(RunIn(m_Folder, {tables, "text", table, "7", "seven"}).status, 0);
    const ProgramRun dumped = RunIn(m_Folder, {tables, "dump", table});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(dumped.out, "7 \"seven\"\n");
    const std::string content = ProgramBesideThisTest(NUVRA_CONTENT_TOOL_PATH);
    const std::string packed = (m_Root / "kept.lz4").string();
    const std::string unpacked = (m_Root / "kept.txt").string();
    ASSERT_EQ(RunIn(m_Folder, {content, "compress", file, packed}).status, 0);
    const ProgramRun back = RunIn(m_Folder, {content, "decompress", packed, unpacked});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(ReadWholeFile(unpacked), "kept\n");
}

// The master server listens on an ephemeral port of 127.0.0.1, names it, and stops after its time.
TEST_F(ProgramCommandLinesTest, NetMasterServesOnAnEphemeralPortForItsSeconds)
{
    const ProgramRun run = RunIn(m_Folder, {ProgramBesideThisTest(NUVRA_NETMASTER_PATH), "-seconds", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("nuvra-netmaster: serving at 127.0.0.1:", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\nnuvra-netmaster: 0 requests answered\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");

    const ProgramRun all = RunIn(m_Folder, {ProgramBesideThisTest(NUVRA_NETMASTER_PATH), "-proxyPort", "0",
                                            "-testerPort", "0", "-seconds", "1"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find("\nnuvra-netmaster: relay proxy at 127.0.0.1:"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("\nnuvra-netmaster: connection tester at 127.0.0.1:"), std::string::npos) << all.out;

    const ProgramRun bad = RunIn(m_Folder, {ProgramBesideThisTest(NUVRA_NETMASTER_PATH), "-port", "70000"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.rfind("nuvra-netmaster: -port needs a number from 0 to 65535, not \"70000\"\n", 0), 0u) << bad.err;
    const ProgramRun badProxy = RunIn(m_Folder, {ProgramBesideThisTest(NUVRA_NETMASTER_PATH), "-proxyPort", "x"});
    EXPECT_EQ(badProxy.status, 2);
    EXPECT_EQ(badProxy.err.rfind("nuvra-netmaster: -proxyPort needs a number from 0 to 65535, not \"x\"\n", 0), 0u)
        << badProxy.err;
}
