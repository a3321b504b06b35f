/*
 * Reports messages through the engine's logging functions and compares what arrives at the console
 * hook, the script log callback and standard output. Most tests keep a ConsoleCapture on the
 * stack, which records both streams, and some then install their own hook or provider over it; the
 * capture's destructor puts the earlier ones back. Hooks are plain function pointers, so they
 * leave their results in globals or reach the live capture through ConsoleCapture::Current(). A
 * hook must therefore be installed after the capture is built and used only while it lives.
 */
#include "engine/core/Logging/LogAssert.h"

#include "engine/core/Utilities/RuntimeStatic.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
// In the two location forms the argument for the first %s already ends in a newline, so "Hello"
// comes out as "Hello\n \n(Filename: ...". The plain form adds the newline itself. Captured
// formats are std::string, so the comparison is by content, not by pointer.
const char kErrorForm[] = "%s \n(Error: %i Filename: %s Line: %i)\n\n";
const char kFileLineForm[] = "%s \n(Filename: %s Line: %i)\n\n";
const char kPlainForm[] = "%s\n";

// One ReportEngineMessage call and the output it must produce. Console level and script log type
// are separate columns because they can differ: mode 0x1000 gives level 0 but log type 2.
struct RoutingCase
{
    // A set of bits, written in decimal or hex: 17 is 0x11, 2052 is 0x804 and 32785 is 0x8011.
    int mode;
    int errorNum;
    int stackTraceMode;
    const char* file;
    int line;
    const char* expectedFormat;
    const char* expectedText;
    int expectedLevel;
    // Also decides which counter must move, through isError and the warning check in the test
    // below.
    int expectedLogType;
};

// Rows with several bits pin which bit wins. Mode 4 alone gives level 3 and type 3; adding 0x800
// (2052) keeps the level but turns the type into 0. Adding 0x20000 to mode 1 leaves level 0 and
// makes the type 4.
const RoutingCase kRoutingCases[] = {
    // The usual error: a blank line, then the file-and-line text with an empty file name.
    {1, 0, kStackTraceScriptOnly, "", 42, kFileLineForm, "Hello\n \n(Filename:  Line: 42)\n\n", 0, 0},
    {1, 0, kStackTraceScriptOnly, "Foo.cpp", 7, kFileLineForm, "Hello\n \n(Filename: Foo.cpp Line: 7)\n\n", 0, 0},
    // Neither a file nor a line: nothing to locate, so no location line.
    {1, 0, kStackTraceScriptOnly, "", 0, kPlainForm, "Hello\n", 0, 0},
    {256, 0, kStackTraceFull, "", 0, kPlainForm, "Hello\n", 0, 0},
    {1, 0, kStackTraceNone, "", 42, kPlainForm, "Hello\n", 0, 0},
    {4, 0, kStackTraceNone, "", 42, kPlainForm, "Hello\n", 3, 3},
    {4, 0, kStackTraceFull, "", 42, kFileLineForm, "Hello\n \n(Filename:  Line: 42)\n\n", 3, 3},
    // Bits 0x100 and 0x200 force the suffix whatever the stack-trace mode.
    {512, 0, kStackTraceNone, "", 42, kFileLineForm, "Hello\n \n(Filename:  Line: 42)\n\n", 2, 2},
    {256, 0, kStackTraceNone, "", 42, kFileLineForm, "Hello\n \n(Filename:  Line: 42)\n\n", 0, 0},
    // An error number selects the error form in every stack-trace mode.
    {1, 5, kStackTraceNone, "", 42, kErrorForm, "Hello\n \n(Error: 5 Filename:  Line: 42)\n\n", 0, 0},
    {4, 5, kStackTraceScriptOnly, "a.cs", 3, kErrorForm, "Hello\n \n(Error: 5 Filename: a.cs Line: 3)\n\n", 3, 3},
    {1, -2, kStackTraceFull, "", 1, kErrorForm, "Hello\n \n(Error: -2 Filename:  Line: 1)\n\n", 0, 0},
    // The exception bit wins over the error bits.
    {0x20001, 0, kStackTraceNone, "", 42, kPlainForm, "Hello\n", 0, 4},
    {0x20104, 0, kStackTraceNone, "", 42, kFileLineForm, "Hello\n \n(Filename:  Line: 42)\n\n", 3, 4},
    {2, 0, kStackTraceNone, "", 0, kPlainForm, "Hello\n", 1, 1},
    {0x200000, 0, kStackTraceNone, "", 0, kPlainForm, "Hello\n", 1, 1},
    {0x80, 0, kStackTraceNone, "", 0, kPlainForm, "Hello\n", 2, 2},
    {0x1000, 0, kStackTraceNone, "", 0, kPlainForm, "Hello\n", 0, 2},
    {0x400, 0, kStackTraceNone, "", 0, kPlainForm, "Hello\n", 3, 3},
    {17, 0, kStackTraceNone, "", 0, kPlainForm, "Hello\n", 0, 0},
    {2052, 0, kStackTraceNone, "", 0, kPlainForm, "Hello\n", 3, 0},
    {32785, 0, kStackTraceNone, "", 0, kPlainForm, "Hello\n", 0, 0},
    {0x8000, 0, kStackTraceNone, "", 0, kPlainForm, "Hello\n", 0, 3},
    {0, 0, kStackTraceNone, "", 0, kPlainForm, "Hello\n", 0, 3},
};

TEST(LogAssertTest, RoutesModeFlagsToFormLevelAndLogType)
{
    for (const RoutingCase& c : kRoutingCases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " error " << c.errorNum
                                        << " stack-trace mode " << c.stackTraceMode);
        // A new capture for each row, so the size checks below count this row's output alone and
        // the row's stack-trace mode is undone before the next.
        ConsoleCapture capture(c.stackTraceMode);
        // The counters are running totals that earlier rows and tests have already raised, so the
        // test compares differences.
        const long long errors = GetLoggedErrorCount();
        const long long warnings = GetLoggedWarningCount();
        ReportEngineMessage("Hello", c.errorNum, c.file, c.line, c.mode, 0);
        const bool isError = c.expectedLogType == kLogTypeError || c.expectedLogType == kLogTypeAssert ||
                             c.expectedLogType == kLogTypeException;
        EXPECT_EQ(GetLoggedErrorCount() - errors, isError ? 1 : 0) << "counted as an error";
        EXPECT_EQ(GetLoggedWarningCount() - warnings, c.expectedLogType == kLogTypeWarning ? 1 : 0);
        // ASSERT rather than EXPECT because the next lines read element 0. A failure here leaves
        // the whole test, so later rows do not run.
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_EQ(capture.lines[0].format, c.expectedFormat);
        EXPECT_EQ(capture.lines[0].text, c.expectedText);
        EXPECT_EQ(capture.lines[0].level, c.expectedLevel);
        ASSERT_EQ(capture.scriptLogs.size(), 1u);
        EXPECT_EQ(capture.scriptLogs[0].message, "Hello");
        // Empty because the capture has removed the stack-trace provider.
        EXPECT_EQ(capture.scriptLogs[0].strippedTrace, "");
        EXPECT_EQ(capture.scriptLogs[0].logType, c.expectedLogType);
    }
}

TEST(LogAssertTest, DispatchPutsTheFullTraceAfterTheMessage)
{
    ConsoleCapture capture(kStackTraceScriptOnly);
    // The two traces take different ways: the full one goes into the console text, the stripped
    // one to the script callback.
    DispatchEngineMessage("Boom", "stripped", "at A()\nat B()\n", 0, "x.cs", 12, 0x20104, 0);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].text, "Boom\nat A()\nat B()\n \n(Filename: x.cs Line: 12)\n\n");
    ASSERT_EQ(capture.scriptLogs.size(), 1u);
    EXPECT_EQ(capture.scriptLogs[0].strippedTrace, "stripped");
    EXPECT_EQ(capture.scriptLogs[0].logType, kLogTypeException);

    // The plain form prints the message alone, without the trace.
    SetStackTraceLogType(kStackTraceNone);
    // Changing the mode under a live capture is fine, as its destructor restores the mode saved at
    // construction. Lines accumulate, so this output is at index 1.
    DispatchEngineMessage("Boom", "stripped", "at A()\n", 0, "", 0, kLogLog, 0);
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[1].text, "Boom\n");
}

TEST(LogAssertTest, LongMessageWithTraceIsPrintedWhole)
{
    ConsoleCapture capture(kStackTraceScriptOnly);
    // Message and trace together pass 8000 characters and must arrive in a single hook call. The
    // recorder measures the text before formatting it, so a shortened result would come from the
    // dispatch.
    const std::string message(5000, 'm');
    const std::string trace(3000, 't');
    DispatchEngineMessage(message.c_str(), "", trace.c_str(), 0, "", 1, kLogError, 0);
    ASSERT_EQ(capture.lines.size(), 1u);
    // This trace has no newline at its end and none is added: the form's leading space directly
    // follows the last 't'.
    EXPECT_EQ(capture.lines[0].text, message + "\n" + trace + " \n(Filename:  Line: 1)\n\n");
}

// Holds copies of the provider's arguments, so the test can check them after the call has
// returned.
struct ProviderCall
{
    int count = 0;
    std::string message;
    int errorNum = 0;
    std::string file;
    int line = 0;
    int mode = 0;
    int instanceID = 0;
};
// Global because the provider is a plain function; the test resets it before use so that count
// starts from 0.
ProviderCall gProviderCall;

void RecordingProvider(const char* message, std::string& strippedTrace, std::string& fullTrace,
                       int errorNum, std::string& file, int& line, int mode, int instanceID)
{
    // The arguments are recorded before the assignments below. file and line are both input and
    // output, so the other order would record "Game.cs" and 9 instead of the caller's "engine.cpp"
    // and 100.
    ++gProviderCall.count;
    gProviderCall.message = message;
    gProviderCall.errorNum = errorNum;
    gProviderCall.file = file;
    gProviderCall.line = line;
    gProviderCall.mode = mode;
    gProviderCall.instanceID = instanceID;
    strippedTrace = "Game:Update()";
    fullTrace = "Game:Update() (at Game.cs:9)\n";
    file = "Game.cs";
    line = 9;
}

TEST(LogAssertTest, StackTraceProviderFillsTracesAndReplacesFileAndLine)
{
    gProviderCall = ProviderCall();
    ConsoleCapture capture(kStackTraceScriptOnly);
    // Has to follow the capture, whose constructor sets the provider to null.
    SetStackTraceProvider(&RecordingProvider);

    ReportEngineMessage("Oops", 3, "engine.cpp", 100, kLogError, 1234);
    EXPECT_EQ(gProviderCall.count, 1);
    EXPECT_EQ(gProviderCall.message, "Oops");
    EXPECT_EQ(gProviderCall.errorNum, 3);
    EXPECT_EQ(gProviderCall.file, "engine.cpp");
    EXPECT_EQ(gProviderCall.line, 100);
    EXPECT_EQ(gProviderCall.mode, kLogError);
    EXPECT_EQ(gProviderCall.instanceID, 1234);
    ASSERT_EQ(capture.lines.size(), 1u);
    // The full trace follows the message, and the location is the provider's Game.cs:9. The error
    // number 3 stays the caller's, as the provider receives it by value.
    EXPECT_EQ(capture.lines[0].text,
              "Oops\nGame:Update() (at Game.cs:9)\n \n(Error: 3 Filename: Game.cs Line: 9)\n\n");
    ASSERT_EQ(capture.scriptLogs.size(), 1u);
    EXPECT_EQ(capture.scriptLogs[0].strippedTrace, "Game:Update()");

    // In the "Full" mode the provider is not asked.
    SetStackTraceLogType(kStackTraceFull);
    ReportEngineMessage("Oops", 0, "engine.cpp", 100, kLogError, 0);
    // Still 1 from the first report. Without the provider, the caller's file and line stay in the
    // text.
    EXPECT_EQ(gProviderCall.count, 1);
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[1].text, "Oops\n \n(Filename: engine.cpp Line: 100)\n\n");
}

// A plain int is enough because each worker is joined before the main thread reads it.
int gMainOnlyCalls = 0;
void CountingScriptCallback(const char*, const char*, int)
{
    ++gMainOnlyCalls;
}

TEST(LogAssertTest, MainThreadOnlyScriptCallbackIsSkippedOnOtherThreads)
{
    ConsoleCapture capture;
    gMainOnlyCalls = 0;
    // Replaces the capture's script recorder, so this test counts calls instead of reading
    // scriptLogs.
    SetScriptLogCallback(&CountingScriptCallback, false);
    // The join makes the worker's output complete before the checks and keeps two threads from
    // touching the capture at once. The console hook still runs for the worker; just the script
    // callback is skipped.
    std::thread([] { ReportEngineMessage("from worker", 0, "", 0, kLogLog, 0); }).join();
    EXPECT_EQ(gMainOnlyCalls, 0);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].text, "from worker\n");

    ReportEngineMessage("from main", 0, "", 0, kLogLog, 0);
    EXPECT_EQ(gMainOnlyCalls, 1);

    SetScriptLogCallback(&CountingScriptCallback, true);
    std::thread([] { ReportEngineMessage("from worker", 0, "", 0, kLogLog, 0); }).join();
    // 2 is the one call from the main thread plus this one from the worker.
    EXPECT_EQ(gMainOnlyCalls, 2);
}

// Each hook reports again from inside the dispatch; those messages must be dropped.
void ReportingScriptCallback(const char* message, const char*, int)
{
    // Records by hand because this callback has replaced the capture's own. The empty trace and
    // the 0 are fillers that the test does not read.
    ConsoleCapture::Current()->scriptLogs.push_back({message, "", 0});
    ReportEngineMessage("nested from script callback", 0, "", 0, kLogError, 0);
}

// Stores an empty text since it does not format args; the test using it checks the number of
// lines, not their content. Returning 0 keeps the message off standard output.
int ReportingConsoleHook(int level, const char* format, va_list args)
{
    ConsoleCapture::Current()->lines.push_back({level, format, ""});
    ReportEngineMessage("nested from console hook", 0, "", 0, kLogError, 0);
    return 0;
}

// Leaves the traces, file and line as they came, so the outer message still prints in the plain
// form.
void ReportingProvider(const char*, std::string&, std::string&, int, std::string&, int&, int, int)
{
    ReportEngineMessage("nested from provider", 0, "", 0, kLogError, 0);
}

// Each hook type gets its own scope, so one capture is destroyed before the next is built. If
// nested reports were dispatched, the hooks would call themselves without end.
TEST(LogAssertTest, MessagesRaisedWhileDispatchingAreDropped)
{
    {
        ConsoleCapture capture;
        SetScriptLogCallback(&ReportingScriptCallback, true);
        ReportEngineMessage("outer", 0, "", 0, kLogLog, 0);
        ASSERT_EQ(capture.scriptLogs.size(), 1u);
        EXPECT_EQ(capture.scriptLogs[0].message, "outer");
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_EQ(capture.lines[0].text, "outer\n");
    }
    {
        ConsoleCapture capture;
        SetPrintfConsoleCallback(&ReportingConsoleHook);
        ReportEngineMessage("outer", 0, "", 0, kLogLog, 0);
        EXPECT_EQ(capture.lines.size(), 1u);
        EXPECT_EQ(capture.scriptLogs.size(), 1u);
    }
    {
        // A mode in which the provider is asked is needed here; under kStackTraceFull it would not
        // run and the check would prove nothing.
        ConsoleCapture capture(kStackTraceScriptOnly);
        SetStackTraceProvider(&ReportingProvider);
        const long long errors = GetLoggedErrorCount();
        ReportEngineMessage("outer", 0, "", 0, kLogLog, 0);
        // The nested message is an error and the outer one is not, so a change in this count could
        // come only from the nested one.
        EXPECT_EQ(GetLoggedErrorCount(), errors) << "a dropped message is not counted";
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_EQ(capture.lines[0].text, "outer\n");
        EXPECT_EQ(capture.scriptLogs.size(), 1u);
    }
    // The flag is cleared afterwards: the next message goes through.
    ConsoleCapture capture;
    ReportEngineMessage("after", 0, "", 0, kLogLog, 0);
    EXPECT_EQ(capture.lines.size(), 1u);
}

// The worker's report enters this callback again with the text "worker"; the comparison with
// "outer" stops it from starting thread after thread. The outer thread waits in join meanwhile, so
// the pushes into scriptLogs do not overlap. A dispatch that held a lock across the callback would
// hang here.
void ReportFromWorkerCallback(const char* message, const char*, int)
{
    ConsoleCapture::Current()->scriptLogs.push_back({message, "", 0});
    if (std::string(message) == "outer")
        std::thread([] { ReportEngineMessage("worker", 0, "", 0, kLogLog, 0); }).join();
}

TEST(LogAssertTest, DispatchingFlagIsPerThread)
{
    ConsoleCapture capture;
    SetScriptLogCallback(&ReportFromWorkerCallback, true);
    ReportEngineMessage("outer", 0, "", 0, kLogLog, 0);
    ASSERT_EQ(capture.lines.size(), 2u);
    // The worker's line comes first because the script callback runs before the console print, and
    // the worker finishes its whole dispatch inside the outer callback.
    EXPECT_EQ(capture.lines[0].text, "worker\n");
    EXPECT_EQ(capture.lines[1].text, "outer\n");
}

int gConsoleHookCalls = 0;
// Returns 0, so the outer text is withheld while the inner one, which bypasses the hook, reaches
// standard output.
int PrintingConsoleHook(int, const char*, va_list)
{
    ++gConsoleHookCalls;
    printf_console("inner %d\n", 7);
    return 0;
}

// A nonzero result lets the text go on to standard output.
int PassThroughConsoleHook(int, const char*, va_list)
{
    ++gConsoleHookCalls;
    return 1;
}

TEST(LogAssertTest, ConsoleHookDecidesWhetherStandardOutputGetsTheText)
{
    ConsoleCapture capture;
    gConsoleHookCalls = 0;

    // GoogleTest allows one stdout capture at a time, so each CaptureStdout must be closed by
    // GetCapturedStdout before the next begins.
    testing::internal::CaptureStdout();
    printf_console("captured %d\n", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(capture.lines.size(), 1u);
    // printf_console takes no level argument; its output reaches the hook with level 5.
    EXPECT_EQ(capture.lines[0].level, 5);
    EXPECT_EQ(capture.lines[0].text, "captured 1\n");

    SetPrintfConsoleCallback(&PassThroughConsoleHook);
    testing::internal::CaptureStdout();
    printf_console("both %s\n", "ways");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "both ways\n");
    EXPECT_EQ(gConsoleHookCalls, 1);

    // With no hook installed, the text goes straight to standard output.
    SetPrintfConsoleCallback(nullptr);
    testing::internal::CaptureStdout();
    ReportEngineMessage("plain", 0, "", 0, kLogLog, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "plain\n");

    // Output raised inside the hook skips the hook instead of recursing into it.
    SetPrintfConsoleCallback(&PrintingConsoleHook);
    testing::internal::CaptureStdout();
    printf_console("outer\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "inner 7\n");
    // One call from the pass-through hook and one for "outer"; a third would mean "inner 7" had
    // entered the hook too.
    EXPECT_EQ(gConsoleHookCalls, 2);
}

// A case fills either pieceLengths, for long texts, or pieces. With both empty, nothing may be
// printed.
struct PieceCase
{
    const char* name;
    std::string text;
    // The longest piece in characters; -1 and 0 both choose the default of 1023, so 3000
    // characters split into 1023 + 1023 + 954.
    int limit;
    std::vector<size_t> pieceLengths;
    std::vector<std::string> pieces; // checked when not empty
};

TEST(LogAssertTest, PrintConsoleLinesSplitsAtBreaksAndLimit)
{
    // With limit 2, "abcde\nfg" gives "ab" and "cd", then "e" is cut short by the break, and "fg"
    // starts afresh. With limit 3, "abc" fills the limit right at the break, which must not yield
    // an empty piece. Runs of \r and \n count as one separator.
    const PieceCase cases[] = {
        {"3000 characters, default limit", std::string(3000, 'x'), -1, {1023, 1023, 954}, {}},
        {"limit 0 means the default", std::string(1100, 'x'), 0, {1023, 77}, {}},
        {"breaks", "\r\n\nfirst\r\n\r\nsecond\nthird\r\n", -1, {}, {"first", "second", "third"}},
        {"limit", "abcde\nfg", 2, {}, {"ab", "cd", "e", "fg"}},
        {"piece ends just before a break", "abc\ndef", 3, {}, {"abc", "def"}},
        {"only breaks", "\n\r\n", -1, {}, {}},
        {"empty", "", -1, {}, {}},
    };
    for (const PieceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConsoleCapture capture;
        PrintConsoleLines(c.text.c_str(), c.limit);
        std::vector<std::string> printed;
        for (const CapturedConsoleLine& line : capture.lines)
        {
            EXPECT_EQ(line.format, "%s\n");
            EXPECT_EQ(line.level, 5);
            // Guards the size() - 1 below, which would wrap around on an empty string.
            ASSERT_FALSE(line.text.empty());
            printed.push_back(line.text.substr(0, line.text.size() - 1));
        }
        if (!c.pieceLengths.empty())
        {
            ASSERT_EQ(printed.size(), c.pieceLengths.size());
            for (size_t i = 0; i < printed.size(); ++i)
                EXPECT_EQ(printed[i].size(), c.pieceLengths[i]);
        }
        else
        {
            // Also covers the cases that expect no output, where both vectors are empty.
            EXPECT_EQ(printed, c.pieces);
        }
    }
}

TEST(LogAssertTest, StackTraceLogTypeFromName)
{
    // No ConsoleCapture here to restore the mode, so the test saves it and puts it back itself.
    const int previous = GetStackTraceLogType();
    const struct
    {
        // Names must match exactly, including case: "full" and the longer "ScriptOnlyX" are
        // refused.
        const char* name;
        bool accepted;
        int mode;
    } cases[] = {
        {"Full", true, kStackTraceFull},     {"None", true, kStackTraceNone},
        {"ScriptOnly", true, kStackTraceScriptOnly}, {"full", false, 0},
        {"", false, 0},                       {"ScriptOnlyX", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A marker set before each call, so a refused name can be seen to leave the mode
        // unchanged.
        SetStackTraceLogType(-7);
        EXPECT_EQ(SetStackTraceLogTypeFromName(c.name), c.accepted);
        EXPECT_EQ(GetStackTraceLogType(), c.accepted ? c.mode : -7);
    }
    EXPECT_FALSE(SetStackTraceLogTypeFromName(nullptr));
    SetStackTraceLogType(previous);
}

TEST(LogAssertTest, FormatHandlesShortAndLongTexts)
{
    EXPECT_EQ(Format("requested: %d, blocksize: %d", 25, 24), "requested: 25, blocksize: 24");
    EXPECT_EQ(Format("%s", ""), "");
    // Long enough to show that the result is not cut to a short fixed length.
    const std::string longText(2000, 'q');
    EXPECT_EQ(Format("<%s>", longText.c_str()), "<" + longText + ">");
}

// The reported-once set is process-wide and comes and goes with the runtime statics, so this
// runs in a fresh child process.
int ReportCount(ConsoleCapture& capture, const char* text, int mode, int instanceID)
{
    // Counts the lines added by one call: 1 means the message was printed, 0 that it was
    // suppressed as a repeat.
    const size_t before = capture.lines.size();
    ReportMessageOnce(text, mode, instanceID);
    return int(capture.lines.size() - before);
}

// A failed GoogleTest check inside the child would not reach the parent, so failures are turned
// into exit code 1, which EXPECT_EXIT notices, with the reason on stderr.
void CheckReportOnce(bool condition, const char* what)
{
    if (!condition)
    {
        fprintf(stderr, "failed: %s\n", what);
        exit(1);
    }
}

// The order of steps matters: before the set exists, with it, after clearing, past its bound, and
// after it is destroyed. Each step relies on the keys left by those before it.
void RunReportMessageOnceScenario()
{
    ConsoleCapture capture(kStackTraceScriptOnly);
    CheckReportOnce(ReportCount(capture, "Same", 1, 10) == 1, "reported before the set exists");
    CheckReportOnce(ReportCount(capture, "Same", 1, 10) == 1, "reported again before the set exists");

    InitializeRuntimeStatics();
    CheckReportOnce(ReportCount(capture, "Same", 1, 10) == 1, "first report");
    CheckReportOnce(capture.lines.back().text == "Same\n", "console text");
    CheckReportOnce(ReportCount(capture, "Same", 1, 10) == 0, "same key reported once");
    // Text, mode and instance ID together form the key, so changing any one of them makes a new
    // message. "Sam" and "Samf" check a prefix and a text of equal length.
    CheckReportOnce(ReportCount(capture, "Same", 1, 11) == 1, "other instance ID");
    CheckReportOnce(ReportCount(capture, "Same", 4, 10) == 1, "other mode");
    CheckReportOnce(ReportCount(capture, "Sam", 1, 10) == 1, "shorter text");
    CheckReportOnce(ReportCount(capture, "Samf", 1, 10) == 1, "other text");
    CheckReportOnce(ReportCount(capture, "Sam", 1, 10) == 0, "shorter text once");
    CheckReportOnce(ReportCount(capture, "Same", 1, -10) == 1, "negative instance ID");
    CheckReportOnce(ReportCount(capture, "Same", 1, 11) == 0, "other instance ID once");

    ClearReportedMessages();
    CheckReportOnce(ReportCount(capture, "Same", 1, 10) == 1, "reported after clearing");
    CheckReportOnce(ReportCount(capture, "Same", 1, 10) == 0, "once after clearing");

    // Ever new objects never grow the set past its bound: a full set starts again.
    for (int id = 0; id < int(kMaxReportedMessages) * 2; ++id)
        ReportMessageOnce("Texture 'x' has no data", 1, 1000 + id);
    CheckReportOnce(GetReportedMessageCount() <= kMaxReportedMessages, "bounded set");
    CheckReportOnce(GetReportedMessageCount() > 0, "keys kept below the bound");
    // The loop's last ID is 1000 + 2 * kMaxReportedMessages - 1. Its key must survive even when
    // its own insertion made the set start again, so emptying has to come before inserting.
    CheckReportOnce(ReportCount(capture, "Texture 'x' has no data", 1, 1000 + int(kMaxReportedMessages) * 2 - 1) == 0,
                    "the latest key still once");

    DestroyRuntimeStatics();
    CheckReportOnce(ReportCount(capture, "Same", 1, 10) == 1, "reported after the set is gone");
    CheckReportOnce(ReportCount(capture, "Same", 1, 10) == 1, "every time after the set is gone");
    // EXPECT_EXIT needs the statement to end the process; a plain return would fail the test.
    exit(0);
}

TEST(LogAssertTest, ReportMessageOnceKeys)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // This style starts the test program anew for the child instead of only forking, so the child
    // does not inherit statics or reported keys from earlier tests. The old style is put back for
    // the tests that follow.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunReportMessageOnceScenario(), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
} // namespace
