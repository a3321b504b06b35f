// Stack-trace formatting: frames with and without locations, the project folder, the
// post-processing of raw traces with and without stripping, and exception chains.
#include "engine/scripting/api/core/NuvraException.h"
#include "engine/scripting/api/core/StackTraceUtility.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using NuvraEngine::StackTraceFrame;
using NuvraEngine::StackTraceUtility;

// Checks the text that StackTraceUtility builds from structured frames, from raw trace strings and
// from chains of exceptions. Paths are shortened against a project folder held by the utility
// itself, so the fixture sets it before each test and clears it afterwards. The frame and
// raw-trace tests run tables of inputs and expected text, where each formatted line ends with a
// newline.
class StackTraceUtilityTest : public testing::Test
{
protected:
    // The folder ends with a slash, so cutting it off leaves a relative path such as
    // Assets/Player.cs without a leading one.
    StackTraceUtilityTest() { StackTraceUtility::SetProjectFolder(Text("/home/dev/game/")); }
    ~StackTraceUtilityTest() override { StackTraceUtility::SetProjectFolder(nullptr); }
};

// Leaves parameterTypes and hasType at their defaults; a case that needs other values sets them on
// the returned frame.
StackTraceFrame MakeFrame(const char* nameSpace, const char* type, const char* method, const char* file, int line)
{
    StackTraceFrame frame;
    frame.nameSpace = nameSpace;
    frame.typeName = type;
    frame.methodName = method;
    frame.fileName = file;
    frame.line = line;
    return frame;
}
} // namespace

TEST_F(StackTraceUtilityTest, FramesFormatWithLocationsExceptForTheLoggingClass)
{
    StackTraceFrame withArguments = MakeFrame("Game", "Player", "Hit", "/home/dev/game/Assets/Player.cs", 12);
    withArguments.parameterTypes = {"Int32", "String"};
    StackTraceFrame noType = MakeFrame("", "", "Lost", "", 0);
    // A frame marked as having no type gives no text at all, even though its method name is set.
    noType.hasType = false;
    struct Case
    {
        const char* what;
        StackTraceFrame frame;
        const char* expected;
    };
    // The logging class's frame has a file inside the project and a line, yet gets no location.
    // The path outside the project is kept whole.
    const Case cases[] = {
        {"inside the project", withArguments, "Game.Player:Hit(Int32, String) (at Assets/Player.cs:12)\n"},
        {"outside the project", MakeFrame("", "Tool", "Run", "/opt/lib/Tool.cs", 3), "Tool:Run() (at /opt/lib/Tool.cs:3)\n"},
        {"the logging class", MakeFrame("NuvraEngine", "Debug", "Log", "/home/dev/game/Debug.cs", 40), "NuvraEngine.Debug:Log()\n"},
        {"no file", MakeFrame("A.B", "C", "D", "", 0), "A.B.C:D()\n"},
        {"no type", noType, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StackTraceUtility::FormatStackTrace({c.frame}), c.expected) << c.what;
    EXPECT_EQ(StackTraceUtility::FormatStackTrace({}), "");
}

TEST_F(StackTraceUtilityTest, PostprocessingDropsShortensAndStripsSystemFrames)
{
    struct Case
    {
        const char* what;
        const char* trace;
        // With strip on, a system frame is dropped when the next line is one too; the last of such
        // a run stays but loses its location. Foo, Bar, Game therefore becomes Bar without "(at
        // x.cs:1)", then Game. The last line of a trace has no successor and stays.
        bool strip;
        const char* expected;
    };
    // In the first case the outer spaces and "at " go, the block in square brackets is cut, and
    // "in: /home/dev/game/Player.cs:12" turns into "(at Player.cs:12)" once the project folder is
    // removed. Reaching the engine's internals under strip ends the whole trace, so even the
    // Game:D line after them is lost.
    const Case cases[] = {
        {"frame prefix, argument block and location", "  at Game.Player:Hit () [0x0001f] in: /home/dev/game/Player.cs:12  ",
         false, "Game.Player:Hit () (at Player.cs:12)\n"},
        {"empty and wrapper lines go", "\n(wrapper managed-to-native) X:Y ()\nA:B ()\n(wrapper delegate-invoke) Z\n", false,
         "A:B ()\n"},
        {"backslashes become slashes", "A:B () in: C:\\src\\a.cs:1", false, "A:B () (at C:/src/a.cs:1)\n"},
        {"two system frames drop the first", "System.Foo:A ()\nSystem.Bar:B () (at x.cs:1)\nGame:C ()", true,
         "System.Bar:B ()\nGame:C ()\n"},
        {"the last line stays even as a system frame", "Game:C ()\nSystem.Bar:B ()", true, "Game:C ()\nSystem.Bar:B ()\n"},
        {"without strip system frames stay", "System.Foo:A ()\nSystem.Bar:B ()", false, "System.Foo:A ()\nSystem.Bar:B ()\n"},
        {"strip stops at the engine's internals", "Game:C ()\nNuvraEngine.Internal.Loop:Run ()\nGame:D ()", true, "Game:C ()\n"},
        {"an argument block without its end stays", "A:B () [0x12", false, "A:B () [0x12\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StackTraceUtility::Postprocess(c.trace, c.strip), c.expected) << c.what;
    // A null trace is accepted and gives an empty string.
    EXPECT_EQ(System::String::ToUtf8(StackTraceUtility::PostprocessStacktrace(nullptr, true)), "");
    // The engine's own classes count as system frames too, not just those under System; null
    // counts as none.
    EXPECT_TRUE(StackTraceUtility::IsSystemFrameType(Text("NuvraEngine.Debug:Log")));
    EXPECT_FALSE(StackTraceUtility::IsSystemFrameType(Text("Game:Run")));
    EXPECT_FALSE(StackTraceUtility::IsSystemFrameType(nullptr));
}

TEST_F(StackTraceUtilityTest, AnExceptionChainGivesTheInnermostMessageAndRethrowLines)
{
    // Builds the chain from the inside out, since each exception takes its inner one at
    // construction.
    auto* inner = Runtime::New<System::InvalidOperationException>(Text("disk full"));
    auto* middle = Runtime::New<System::ArgumentException>(Text("bad save"), nullptr, inner);
    // The message is only spaces, so the rethrow line ends after the type name, without a colon.
    auto* outer = Runtime::New<NuvraEngine::NuvraException>(Text("  "), middle);
    System::String* message = nullptr;
    System::String* trace = nullptr;
    // The message comes from the innermost exception, and the trace runs outward from it: inner's
    // own trace and a newline, then for middle and outer in turn a rethrow line, that exception's
    // trace and a newline. With empty traces only the line breaks remain, which is why the
    // expected text starts with one.
    StackTraceUtility::ExtractStringFromExceptionInternal(outer, message, trace);
    EXPECT_EQ(Utf8(message), "System.InvalidOperationException: disk full");
    // The runtime records no frames: each exception's own trace is empty.
    EXPECT_EQ(Utf8(trace), "\nRethrow as System.ArgumentException: bad save\n\nRethrow as NuvraEngine.NuvraException\n\n");
    // The literal doesn't fit a signed 32-bit integer, so it is written unsigned and cast to the
    // negative value with the same bits.
    EXPECT_EQ(outer->GetResult(), static_cast<int32_t>(0x80004003u));
    EXPECT_EQ(Utf8(StackTraceUtility::ExceptionToString(inner)), "System.InvalidOperationException: disk full\n\n");

    // Null and an object that isn't an exception are both refused by raising, not by returning
    // empty strings.
    EXPECT_THROW(StackTraceUtility::ExtractStringFromExceptionInternal(nullptr, message, trace),
                 System::ArgumentException*);
    EXPECT_THROW(StackTraceUtility::ExtractStringFromExceptionInternal(Text("no exception"), message, trace),
                 System::ArgumentException*);
    EXPECT_NE(Utf8(Runtime::New<NuvraEngine::NuvraException>()->GetMessage()), "");
}
