#include "engine/core/Utilities/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const ProgramOption kTestOptions[] = {
    {"frames", "count", "frames to run"},
    {"fast", nullptr, "fast"},
    {"hidden", "value", nullptr},
};

ProgramCommandLine TestLine(bool ignoreCase = false)
{
    ProgramCommandLine line{"nuvra-test", "usage: nuvra-test [-frames <count>] [-fast] <file>", "Tests.", kTestOptions,
                            3};
    line.ignoreCase = ignoreCase;
    return line;
}

struct ReadResult
{
    ProgramArgumentsRead read;
    ProgramArguments arguments;
};

ReadResult ReadWords(std::vector<const char*> words, bool ignoreCase = false)
{
    words.insert(words.begin(), "nuvra-test");
    ReadResult result;
    result.read = result.arguments.Read(TestLine(ignoreCase), int(words.size()), words.data());
    return result;
}
} // namespace

TEST(ProgramOptionsTest, ReadsOptionsInEveryWrittenFormAndPositionalsAround)
{
    const struct
    {
        std::vector<const char*> words;
        const char* frames;
        std::vector<std::string> positionals;
    } cases[] = {
        {{"-frames", "3", "a"}, "3", {"a"}},
        {{"a", "--frames", "3", "b"}, "3", {"a", "b"}},
        {{"--frames=3"}, "3", {}},
        {{"-frames=", "a"}, "", {"a"}},
        // A word that begins with a digit after the dash is a value or a positional, not an option.
        {{"-frames", "-5", "-7"}, "-5", {"-7"}},
        {{"-", "-frames", "2"}, "2", {"-"}},
        // After "--" every word is positional.
        {{"-frames", "1", "--", "-fast", "--frames"}, "1", {"-fast", "--frames"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.words.size() > 0 ? c.words[0] : "");
        const ReadResult result = ReadWords(c.words);
        ASSERT_EQ(result.read, ProgramArgumentsRead::kRun) << result.arguments.Error();
        ASSERT_NE(result.arguments.Value("frames"), nullptr);
        EXPECT_EQ(*result.arguments.Value("frames"), c.frames);
        EXPECT_EQ(result.arguments.Positionals(), c.positionals);
        EXPECT_FALSE(result.arguments.Has("fast"));
    }
    const ReadResult flag = ReadWords({"--fast", "-hidden", "x"});
    ASSERT_EQ(flag.read, ProgramArgumentsRead::kRun);
    EXPECT_TRUE(flag.arguments.Has("fast"));
    EXPECT_EQ(flag.arguments.Spelling("fast"), "--fast");
    EXPECT_EQ(flag.arguments.Spelling("frames"), "-frames");
    EXPECT_EQ(flag.arguments.GivenNames(), (std::vector<std::string>{"fast", "hidden"}));
}

TEST(ProgramOptionsTest, UsageErrorsNameTheWordAndNeverTakeAnOptionAsAValue)
{
    const struct
    {
        std::vector<const char*> words;
        const char* error;
    } cases[] = {
        {{"-frame", "3"}, "unknown option \"-frame\""},
        {{"--FRAMES", "3"}, "unknown option \"--FRAMES\""},
        {{"-frames"}, "-frames needs a value (-frames <count>)"},
        {{"--frames", "-fast"}, "--frames needs a value (-frames <count>)"},
        {{"-frames", "--"}, "-frames needs a value (-frames <count>)"},
        {{"-frames", "1", "--frames", "2"}, "--frames is given twice"},
        {{"-fast=yes"}, "-fast takes no value"},
        {{"-h", "-bad"}, "unknown option \"-bad\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        const ReadResult result = ReadWords(c.words);
        EXPECT_EQ(result.read, ProgramArgumentsRead::kError);
        EXPECT_EQ(result.arguments.Error(), c.error);
    }
    // Without case: the engine's way of comparing its options.
    const ReadResult caseless = ReadWords({"--FRAMES", "3"}, true);
    ASSERT_EQ(caseless.read, ProgramArgumentsRead::kRun);
    EXPECT_EQ(*caseless.arguments.Value("frames"), "3");
}

TEST(ProgramOptionsTest, HelpAndVersionWinOverTheRestOfAGoodLine)
{
    for (const char* help : {"-h", "-help", "--help"})
        EXPECT_EQ(ReadWords({"a", "-frames", "2", help}).read, ProgramArgumentsRead::kHelp) << help;
    EXPECT_EQ(ReadWords({"--version", "a"}).read, ProgramArgumentsRead::kVersion);
    EXPECT_EQ(ReadWords({"-help=1"}).read, ProgramArgumentsRead::kError);

    const std::string help = ProgramHelpText(TestLine());
    EXPECT_EQ(help.rfind("usage: nuvra-test [-frames <count>] [-fast] <file>\n\nTests.\n\noptions:\n", 0), 0u) << help;
    EXPECT_NE(help.find("\n  -frames <count>    frames to run\n"), std::string::npos) << help;
    EXPECT_NE(help.find("\n  -fast              fast\n"), std::string::npos) << help;
    EXPECT_EQ(help.find("hidden"), std::string::npos) << "an option without help is not listed";
    EXPECT_NE(help.find("\n  --version          the engine version\n"), std::string::npos) << help;
}

TEST(ProgramOptionsTest, NumbersAreDigitsOnlyWithinTheirRange)
{
    const struct
    {
        const char* text;
        bool valid;
        int64_t value;
    } cases[] = {
        {"0", true, 0},       {"65535", true, 65535}, {"65536", false, 0}, {"", false, 0},
        {"-1", false, 0},     {"+1", false, 0},       {"1x", false, 0},    {" 1", false, 0},
        {"9999999999999999999", false, 0},
    };
    for (const auto& c : cases)
    {
        int64_t value = -7;
        EXPECT_EQ(ParseProgramNumber(c.text, 0, 65535, value), c.valid) << c.text;
        EXPECT_EQ(value, c.valid ? c.value : -7) << c.text;
    }
}
