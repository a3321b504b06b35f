/*
 * Checks how an installed argument list is searched for options and values, and how it decides the
 * run kind and the stack-trace setting. InitCommandLine replaces the list for the whole process
 * and applies the stack-trace option at once, so each test calls it before its queries. The
 * fixture undoes both effects afterwards.
 */
#include "engine/core/Utilities/CommandLine.h"

#include "engine/core/Logging/LogAssert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each test installs its own argument list and leaves a bare program path behind, with the
// log's stack-trace kind as it found it.
class CommandLineTest : public testing::Test
{
protected:
    void SetUp() override { m_SavedKind = GetStackTraceLogType(); }
    void TearDown() override
    {
        static const char* const kBare[] = {"player"};
        InitCommandLine(1, kBare);
        // The kind is saved and restored separately because installing a list without the option
        // leaves it unchanged.
        SetStackTraceLogType(m_SavedKind);
    }

    int m_SavedKind = 0;
};

using Texts = std::vector<std::string>;

TEST_F(CommandLineTest, OptionsMatchDashAndNameWithoutCase)
{
    static const char* const kArgs[] = {"player", "-BATCHMODE", "--automated", "runUnitTests", "-Force-Clamped"};
    InitCommandLine(5, kArgs);
    EXPECT_TRUE(CommandLineHasOption("batchmode"));
    EXPECT_TRUE(CommandLineHasOption("force-clamped"));
    EXPECT_FALSE(CommandLineHasOption("automated"));     // two dashes
    EXPECT_FALSE(CommandLineHasOption("runUnitTests"));  // no dash
    EXPECT_FALSE(CommandLineHasOption("batch"));         // a prefix is not the option
    EXPECT_FALSE(CommandLineHasOption("batchmodes"));
    // -BATCHMODE decides this, as "--automated" does not count as the option.
    EXPECT_FALSE(IsInteractiveRun());
    EXPECT_FALSE(IsUnitTestRun());
}

// The search starts at index 0, so an option in the program's place takes effect too.
TEST_F(CommandLineTest, ProgramPathCountsAsAnArgument)
{
    static const char* const kArgs[] = {"-automated"};
    InitCommandLine(1, kArgs);
    EXPECT_FALSE(IsInteractiveRun());
}

TEST_F(CommandLineTest, FlagsSetRunKinds)
{
    static const char* const kArgs[] = {"player", "-rununittests"};
    InitCommandLine(2, kArgs);
    EXPECT_TRUE(IsUnitTestRun());
    // A unit test run is still interactive; the two answers are independent.
    EXPECT_TRUE(IsInteractiveRun());
}

TEST_F(CommandLineTest, ValuesFollowTheFirstOccurrenceUpToTheNextOption)
{
    static const char* const kArgs[] = {"player", "-x", "a", "b", "-y", "c", "-fmoddebuglevel", "-x", "z", "-last"};
    InitCommandLine(10, kArgs);
    // Values are collected from the first -x up to -y, giving a and b. The later -x with z is
    // ignored, not appended.
    EXPECT_EQ(CommandLineOptionValues("x"), (Texts{"a", "b"}));
    EXPECT_EQ(CommandLineOptionValues("Y"), (Texts{"c"}));
    EXPECT_EQ(CommandLineFirstValue("x"), "a");
    EXPECT_EQ(CommandLineFirstValue("fmoddebuglevel"), "");
    EXPECT_TRUE(CommandLineOptionValues("fmoddebuglevel").empty());
    EXPECT_TRUE(CommandLineOptionValues("last").empty());
    EXPECT_TRUE(CommandLineOptionValues("absent").empty());
    // An absent option and one without values give the same answer, so a caller who must tell them
    // apart needs CommandLineHasOption.
    EXPECT_EQ(CommandLineFirstValue("absent"), "");
}

TEST_F(CommandLineTest, BareProgramPathAnswersFalseOrEmpty)
{
    static const char* const kArgs[] = {"player"};
    InitCommandLine(1, kArgs);
    EXPECT_FALSE(CommandLineHasOption("batchmode"));
    EXPECT_TRUE(CommandLineOptionValues("batchmode").empty());
    EXPECT_TRUE(IsInteractiveRun());
    EXPECT_FALSE(IsUnitTestRun());

    // A count of 0 comes with a null list, which must not be read.
    InitCommandLine(0, nullptr);
    EXPECT_FALSE(CommandLineHasOption("player"));
    EXPECT_TRUE(IsInteractiveRun());
}

TEST_F(CommandLineTest, StackTraceKindTakesOnlyExactNames)
{
    struct Case
    {
        const char* value; // null: option without a value
        int start;
        int expected;
    };
    // Where the option should work, the start differs from the expected kind, so an ignored option
    // shows. In the other rows the kind must stay: "full" starts from ScriptOnly, and a match
    // without regard to case would turn it into Full.
    const Case cases[] = {
        {"Full", kStackTraceScriptOnly, kStackTraceFull},
        {"None", kStackTraceFull, kStackTraceNone},
        {"ScriptOnly", kStackTraceNone, kStackTraceScriptOnly},
        {"full", kStackTraceScriptOnly, kStackTraceScriptOnly},
        {"Verbose", kStackTraceNone, kStackTraceNone},
        {nullptr, kStackTraceFull, kStackTraceFull},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value ? c.value : "(no value)");
        // The start kind must be set first, as InitCommandLine may change it.
        SetStackTraceLogType(c.start);
        // For the null case another option follows directly, which leaves -stackTraceLogType
        // without a value.
        const char* args[] = {"player", "-stackTraceLogType", c.value ? c.value : "-batchmode"};
        InitCommandLine(3, args);
        EXPECT_EQ(GetStackTraceLogType(), c.expected);
    }
}
} // namespace
