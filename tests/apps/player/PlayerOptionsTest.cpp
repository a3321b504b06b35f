// The player's typed options through its reader, in process: what each option names is checked
// before anything starts, in one sentence that names the option, the value and the reason.
#include "apps/player/PlayerOptions.h"
#include "apps/player/WindowOpenRun.h"
#include "platform/kits/pay/PayKit.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// While it lives, the thread's file checks are those of a user other than root (root reads and
// writes through any mode, so the rows about modes would pass for it): the file-system user of
// the thread changes, and with it go root's file capabilities.
class AnotherFileUser
{
public:
    AnotherFileUser()
        : m_Root(geteuid() == 0)
    {
        if (m_Root)
        {
            setfsgid(65534);
            setfsuid(65534);
        }
    }
    ~AnotherFileUser()
    {
        if (m_Root)
        {
            setfsuid(0);
            setfsgid(0);
        }
    }

private:
    bool m_Root;
};

std::vector<std::string> FolderListing(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(PlayerOptionsTest, EveryTypedOptionIsCheckedBeforeTheRunAndNamedWhenRefused)
{
    char pattern[] = "/tmp/player-options-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    chmod(root.c_str(), 0777);
    const std::string folder = (root / "folder").string();
    const std::string file = (root / "file.txt").string();
    const std::string unreadable = (root / "speech.wav").string();
    const std::string closed = (root / "closed").string();
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(closed);
    std::ofstream(file) << "kept\n";
    std::ofstream(unreadable) << "kept\n";
    std::ofstream(closed + "/prefs.txt") << "kept\n";
    chmod(file.c_str(), 0666);
    chmod(unreadable.c_str(), 0);
    chmod((closed + "/prefs.txt").c_str(), 0444);
    chmod(closed.c_str(), 0555);
    const std::vector<std::string> before = FolderListing(root);

    const struct
    {
        std::vector<std::string> arguments;
        std::string sentence;
    } cases[] = {
        {{"-scenario", folder}, "-scenario \"" + folder + "\" is a folder, not a file"},
        {{"-device", root.string() + "/none.plist"}, "-device \"" + root.string() + "/none.plist\" does not exist"},
        {{"-microphone", unreadable}, "-microphone \"" + unreadable + "\" cannot be read: Permission denied"},
        {{"-audioOut", root.string() + "/none/out.wav"},
         "-audioOut \"" + root.string() + "/none/out.wav\" cannot be made: its folder \"" + root.string() +
             "/none\" does not exist"},
        {{"-writeLastFrame", closed + "/last.png"},
         "-writeLastFrame \"" + closed + "/last.png\" cannot be made: Permission denied"},
        {{"-logFile", folder}, "-logFile \"" + folder + "\" is a folder, not a file"},
        {{"-prefsFile", closed + "/prefs.txt"},
         "-prefsFile \"" + closed + "/prefs.txt\" cannot be written: Permission denied"},
        {{"-bundle", root.string() + "/none"}, "-bundle \"" + root.string() + "/none\" does not exist"},
        {{"-webcamFrames", file}, "-webcamFrames \"" + file + "\" is not a folder"},
        {{"-gameHost", "host"}, "-gameHost \"host\" is not <host>:<port>"},
        {{"-contentHost", "host:"}, "-contentHost \"host:\" has no port after the \":\""},
        {{"-netConnect", ":80"}, "-netConnect \":80\" has no host before the \":\""},
        {{"-gameHost", "host:0"}, "-gameHost \"host:0\" needs a port from 1 to 65535"},
        {{"-contentHost", "host:70000"}, "-contentHost \"host:70000\" needs a port from 1 to 65535"},
        {{"-netConnect", "host:abc"}, "-netConnect \"host:abc\" needs a port from 1 to 65535"},
        {{"-netServer", "abc"}, "-netServer \"abc\" is not a port from 1 to 65535"},
        // The first refused option in the order given; the engine's spelling without case.
        {{"-LOGFILE", folder, "-scenario", folder}, "-LOGFILE \"" + folder + "\" is a folder, not a file"},
    };
    {
        const AnotherFileUser user;
        std::string wrong;
        for (const auto& c : cases)
        {
            std::vector<const char*> argv = {"nuvra-player"};
            for (const std::string& argument : c.arguments)
                argv.push_back(argument.c_str());
            PlayerOptions options;
            std::string error;
            const PlayerOptionsRead read = ReadPlayerOptions(int(argv.size()), argv.data(), options, error);
            if (read != PlayerOptionsRead::kError || error != c.sentence)
                wrong += "for " + c.arguments[0] + ": \"" + error + "\", not \"" + c.sentence + "\"\n";
        }
        EXPECT_EQ(wrong, "");
    }

    // Good values pass (an output file that is there is left whole), and help is answered without
    // a check.
    {
        const AnotherFileUser user;
        const std::string out = root.string() + "/out.wav";
        const std::vector<const char*> argv = {"nuvra-player", "-bundle", folder.c_str(), "-logFile", file.c_str(),
                                               "-audioOut", out.c_str(), "-gameHost", "127.0.0.1:9",
                                               "-netServer", "25000"};
        PlayerOptions options;
        std::string error;
        EXPECT_EQ(ReadPlayerOptions(int(argv.size()), argv.data(), options, error), PlayerOptionsRead::kRun) << error;
        EXPECT_EQ(options.gameHost, "127.0.0.1:9");
        EXPECT_EQ(options.audioOutPath, out);
        const std::vector<const char*> help = {"nuvra-player", "-scenario", folder.c_str(), "-h"};
        EXPECT_EQ(ReadPlayerOptions(int(help.size()), help.data(), options, error), PlayerOptionsRead::kHelp);
    }

    EXPECT_EQ(FolderListing(root), before) << "a check made or took away a file";
    std::ifstream kept(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "kept\n");
    chmod(closed.c_str(), 0755);
    std::filesystem::remove_all(root);
}

// -window takes a window id from 1 to 999 and, after a colon, whole numbers separated by commas;
// anything else is refused with the option's spelling, the value and the reason.
TEST(PlayerOptionsTest, TheWindowOptionTakesAnIdAndCommaSeparatedArguments)
{
    const struct
    {
        const char* value;
        bool hasArgs;
        std::vector<int32_t> args;
    } good[] = {
        {"139", false, {}},
        {"7:1", true, {1}},
        {"12:3,-4,2147483647", true, {3, -4, 2147483647}},
    };
    for (const auto& c : good)
    {
        const std::vector<const char*> argv = {"nuvra-player", "-window", c.value};
        PlayerOptions options;
        std::string error;
        ASSERT_EQ(ReadPlayerOptions(int(argv.size()), argv.data(), options, error), PlayerOptionsRead::kRun) << c.value << error;
        EXPECT_EQ(options.windowId, std::stoi(c.value)) << c.value;
        EXPECT_EQ(options.windowHasArgs, c.hasArgs) << c.value;
        EXPECT_EQ(options.windowArgs, c.args) << c.value;
    }
    const struct
    {
        const char* value;
        std::string sentence;
    } bad[] = {
        {"0", "-window needs a window id from 1 to 999, not \"0\""},
        {"1000:1", "-window needs a window id from 1 to 999, not \"1000\""},
        {"abc", "-window needs a window id from 1 to 999, not \"abc\""},
        {":5", "-window needs a window id from 1 to 999, not \"\""},
        {"139:", "-window needs its arguments as whole numbers separated by commas, not \"\""},
        {"139:1,,2", "-window needs its arguments as whole numbers separated by commas, not \"1,,2\""},
        {"139:1,x", "-window needs its arguments as whole numbers separated by commas, not \"1,x\""},
        {"139:2147483648", "-window needs its arguments as whole numbers separated by commas, not \"2147483648\""},
        {"139:1 ,2", "-window needs its arguments as whole numbers separated by commas, not \"1 ,2\""},
    };
    for (const auto& c : bad)
    {
        const std::vector<const char*> argv = {"nuvra-player", "-WINDOW", c.value};
        PlayerOptions options;
        std::string error;
        EXPECT_EQ(ReadPlayerOptions(int(argv.size()), argv.data(), options, error), PlayerOptionsRead::kError) << c.value;
        EXPECT_EQ(error, std::string(c.sentence).replace(0, 7, "-WINDOW")) << c.value;
    }
}

// A window's request in a run without a game server: its id, its size and its first 64 bytes.
TEST(PlayerOptionsTest, ARequestSentWithoutAGameServerIsPrintedAsSent)
{
    std::vector<uint8_t> body(70);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<uint8_t>(i);
    std::string longLine = "Request: 4/152, 70 bytes:";
    for (int i = 0; i < 64; ++i)
    {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", i);
        longLine += hex;
    }
    longLine += " ...";
    const uint8_t one[] = {0xff};
    const uint8_t six[] = {0, 1, 2, 255, 0xab, 0x10};
    EXPECT_EQ(RequestLine(4, 153, six, 6), "Request: 4/153, 6 bytes: 00 01 02 ff ab 10");
    EXPECT_EQ(RequestLine(1, 71, one, 1), "Request: 1/71, 1 byte: ff");
    EXPECT_EQ(RequestLine(7, 1, nullptr, 0), "Request: 7/1, 0 bytes");
    EXPECT_EQ(RequestLine(4, 152, body.data(), 70), longLine);
}

// The scenario's window lines: taken out with their ticks and arguments, their lines left blank
// for the event script; a wrong line (a window, await, quit or payResult line), or a tick that goes
// back across a window line, stops with its line number.
TEST(PlayerOptionsTest, TheScenariosWindowLinesAreTakenOutInTurnAndWrongOnesNamed)
{
    std::string rest;
    std::string error;
    ASSERT_TRUE(TakeScenarioWindowLines("# windows\n60 window 13:1,0\n61 touch 0 0 5 5\n200 window 71:0 # the bag\n"
                                        "200 window 53\n205 quit # once 53 shows\n",
                                        rest, error))
        << error;
    EXPECT_EQ(rest, "# windows\n\n61 touch 0 0 5 5\n\n\n\n");
    EXPECT_EQ(TakeWindowOpensForTesting(), (std::vector<std::string>{"60 13:1,0", "200 71:0", "200 53", "205 quit"}));
    const struct
    {
        const char* text;
        const char* error;
    } wrong[] = {
        {"1 becomeActive\n0 window 13\n", "line 2: the tick must be a whole number of at least 1, not \"0\""},
        {"5 window\n", "line 1: \"window\" needs <id>[:<arguments>]"},
        {"5 window 13 14\n", "line 1: \"window\" takes one argument"},
        {"5 window 1000\n", "line 1: window needs a window id from 1 to 999, not \"1000\""},
        {"5 window 13:1,,2\n", "line 1: window needs its arguments as whole numbers separated by commas, not \"1,,2\""},
        {"9 touch 0 0 5 5\n5 window 13\n", "line 2: the tick 5 comes before the tick 9 of line 1 (ticks must not decrease)"},
        {"5 window 13\n\n3 touch 0 0 5 5\n", "line 3: the tick 3 comes before the tick 5 of line 1 (ticks must not decrease)"},
        {"2 payResult\n", "line 1: \"payResult\" takes one whole number"},
        {"2 payResult -\n", "line 1: \"payResult\" takes one whole number"},
        {"2 payResult 1 2\n", "line 1: \"payResult\" takes one whole number"},
        {"5 await\n", "line 1: \"await\" takes one window id from 1 to 999"},
        {"5 await 2 3\n", "line 1: \"await\" takes one window id from 1 to 999"},
        {"5 await 2:1\n", "line 1: \"await\" takes one window id from 1 to 999"},
        {"5 await 1000\n", "line 1: \"await\" takes one window id from 1 to 999"},
        {"0 await 2\n", "line 1: the tick must be a whole number of at least 1, not \"0\""},
        {"9 touch 0 0 5 5\n5 await 2\n", "line 2: the tick 5 comes before the tick 9 of line 1 (ticks must not decrease)"},
        {"0 quit\n", "line 1: the tick must be a whole number of at least 1, not \"0\""},
        {"5 quit now\n", "line 1: \"quit\" takes no argument"},
        {"9 window 13\n5 quit\n", "line 2: the tick 5 comes before the tick 9 of line 1 (ticks must not decrease)"},
        {"5 quit\n9 quit\n", "line 2: a second \"quit\" line"},
        {"5 quit\n3 touch 0 0 5 5\n", "line 2: the tick 3 comes before the tick 5 of line 1 (ticks must not decrease)"},
    };
    // "payResult" lines set the payment stand-in's outcome and leave a blank line.
    ASSERT_TRUE(TakeScenarioWindowLines("2 payResult -2\n3 touch 0 0 5 5\n", rest, error)) << error;
    EXPECT_EQ(rest, "\n3 touch 0 0 5 5\n");
    EXPECT_EQ(PayKit::GetResultCode(), PayKit::kCancelled);
    PayKit::SetResultCode(PayKit::kPaid);
    for (const auto& line : wrong)
    {
        EXPECT_FALSE(TakeScenarioWindowLines(line.text, rest, error)) << line.text;
        EXPECT_EQ(error, line.error) << line.text;
        TakeWindowOpensForTesting();
    }
}

// A tap tied to a window: the "await" line's tick and the ticks after it wait while its window is
// not shown (the clock stands at the tick before it), however many frames that takes, up to the
// time-out, which names the window; a window shown once lets its line go for good.
TEST(PlayerOptionsTest, AnAwaitLineHoldsItsTickUntilItsWindowIsShown)
{
    std::string rest;
    std::string error;
    ASSERT_TRUE(TakeScenarioWindowLines("101 await 2\n102 touch 0 0 922 220\n200 await 80\n", rest, error)) << error;
    EXPECT_EQ(rest, "\n102 touch 0 0 922 220\n\n");
    bool mainShown = false;
    const auto shown = [&mainShown](int32_t id) { return id == 2 && mainShown; };
    EXPECT_FALSE(HoldForWindowAwaits(99, shown)) << "its tick has not come";
    // However long the main screen takes to show (here: 250 frames).
    for (int32_t frame = 0; frame < 250; ++frame)
        ASSERT_TRUE(HoldForWindowAwaits(100, shown)) << frame;
    mainShown = true;
    EXPECT_FALSE(HoldForWindowAwaits(100, shown));
    mainShown = false;
    EXPECT_FALSE(HoldForWindowAwaits(150, shown)) << "shown once is enough";
    // Window 80 never shows: the clock goes on after the time-out, with the line naming it.
    LogCapture log;
    int32_t held = 0;
    while (HoldForWindowAwaits(199, shown) && held < 1000)
        ++held;
    EXPECT_EQ(held, 300);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "Scenario: window 80 not shown by tick 200 after 300 frames");
    EXPECT_FALSE(HoldForWindowAwaits(199, shown));
    EXPECT_EQ(TakeWindowOpensForTesting(), (std::vector<std::string>{"101 await 2", "200 await 80"}));
}
