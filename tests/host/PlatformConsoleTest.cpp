/*
 * Exercises the process-wide console callback along two routes: a recording function installed
 * through SetLogCallback, and the hook that InitConsoleLogMirror picks by the kind of standard
 * output. The fixture saves the callback before a test and puts it back afterwards, so a replaced
 * hook does not leak into the next test. The mirror test points standard output first at a pipe
 * and then at a plain file, because the pipe must get a hook and the file must not.
 */
#include "host/PlatformConsole.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
int gHookLevel = -1;
std::string gHookText;

// Formats at once, because the argument list is valid only during the call; text beyond 255
// characters is cut.
int RecordingHook(int level, const char* format, va_list args)
{
    char buffer[256];
    vsnprintf(buffer, sizeof(buffer), format, args);
    gHookLevel = level;
    gHookText = buffer;
    return 0;
}

// Restores the console hook a test replaced.
class PlatformConsoleTest : public testing::Test
{
protected:
    void SetUp() override { m_Previous = GetPrintfConsoleCallback(); }
    void TearDown() override { SetPrintfConsoleCallback(m_Previous); }

private:
    PrintfConsoleCallback m_Previous = nullptr;
};

TEST_F(PlatformConsoleTest, SetLogCallbackInstallsTheConsoleHook)
{
    for (const bool secondArgument : {false, true})
    {
        SetLogCallback(&RecordingHook, secondArgument);
        EXPECT_EQ(GetPrintfConsoleCallback(), &RecordingHook);
        printf_console("device %s\n", "ready");
        // The caller gives no level, so 5 is what printf_console passes by itself.
        EXPECT_EQ(gHookLevel, 5);
        EXPECT_EQ(gHookText, "device ready\n");
    }
    SetLogCallback(nullptr, false);
    EXPECT_EQ(GetPrintfConsoleCallback(), nullptr);
}

// A va_list can only be started inside a variadic function, hence this wrapper around a direct
// hook call.
int CallHook(PrintfConsoleCallback hook, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = hook(3, format, args);
    va_end(args);
    return result;
}

// Points standard output at `fd` for the scope (flushing around the switch).
class RedirectedStdout
{
public:
    explicit RedirectedStdout(int fd) : m_Saved(dup(STDOUT_FILENO))
    {
        // Text still buffered belongs to the old target; without the flush it would come out at
        // the new one.
        fflush(stdout);
        dup2(fd, STDOUT_FILENO);
    }
    ~RedirectedStdout()
    {
        fflush(stdout);
        dup2(m_Saved, STDOUT_FILENO);
        close(m_Saved);
    }

private:
    int m_Saved;
};

TEST_F(PlatformConsoleTest, ConsoleLogMirrorsToTheSystemLogOnlyWhenStdoutIsNotSeekable)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    {
        SetPrintfConsoleCallback(nullptr);
        RedirectedStdout redirect(pipeEnds[1]);
        InitConsoleLogMirror();
        const PrintfConsoleCallback hook = GetPrintfConsoleCallback();
        ASSERT_NE(hook, nullptr);
        // The hook lets the text go on to standard output.
        EXPECT_EQ(CallHook(hook, "%s %d\n", "to the system log", 1), 1);
        printf_console("mirrored\n");
    }
    // The redirect has ended, so its flush has filled the pipe. With the last write end closed,
    // read returns 0 instead of blocking if nothing arrived.
    close(pipeEnds[1]);
    char buffer[64] = {};
    const ssize_t length = read(pipeEnds[0], buffer, sizeof(buffer) - 1);
    close(pipeEnds[0]);
    EXPECT_EQ(std::string(buffer, length > 0 ? size_t(length) : 0), "mirrored\n");

    char path[] = "/tmp/PlatformConsoleTestXXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    // The unlinked file lives on until its descriptor is closed, so nothing stays in /tmp.
    unlink(path);
    {
        SetPrintfConsoleCallback(nullptr);
        RedirectedStdout redirect(file);
        InitConsoleLogMirror();
        EXPECT_EQ(GetPrintfConsoleCallback(), nullptr);
    }
    close(file);
}
} // namespace
