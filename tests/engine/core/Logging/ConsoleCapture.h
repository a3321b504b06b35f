// Test helper: while alive, records every console output (level, format, formatted text) through
// a console hook that returns 0 (so nothing reaches standard output) and every script log
// callback (any thread), with the stack-trace mode set to "None" and no stack-trace provider.
// The destructor puts the previous hooks and mode back. One capture at a time, on the main
// thread; other threads may log into it only while the main thread waits for them.
#pragma once

#include "engine/core/Logging/LogAssert.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct CapturedConsoleLine
{
    int level;
    std::string format;
    std::string text;
};

struct CapturedScriptLog
{
    std::string message;
    std::string strippedTrace;
    int logType;
};

class ConsoleCapture
{
public:
    explicit ConsoleCapture(int stackTraceMode = kStackTraceNone)
        : m_PreviousConsole(GetPrintfConsoleCallback()),
          m_PreviousScript(GetScriptLogCallback()),
          m_PreviousScriptAnyThread(GetScriptLogCallbackAnyThread()),
          m_PreviousProvider(GetStackTraceProvider()),
          m_PreviousMode(GetStackTraceLogType())
    {
        s_Current = this;
        SetPrintfConsoleCallback(&RecordConsole);
        SetScriptLogCallback(&RecordScript, true);
        SetStackTraceProvider(nullptr);
        SetStackTraceLogType(stackTraceMode);
    }
    ~ConsoleCapture()
    {
        SetPrintfConsoleCallback(m_PreviousConsole);
        SetScriptLogCallback(m_PreviousScript, m_PreviousScriptAnyThread);
        SetStackTraceProvider(m_PreviousProvider);
        SetStackTraceLogType(m_PreviousMode);
        s_Current = nullptr;
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    static ConsoleCapture* Current() { return s_Current; }

    // Everything printed so far, in order.
    std::string Text() const
    {
        std::string text;
        for (const CapturedConsoleLine& line : lines)
            text += line.text;
        return text;
    }
    bool Contains(const std::string& text) const { return Text().find(text) != std::string::npos; }

    std::vector<CapturedConsoleLine> lines;
    std::vector<CapturedScriptLog> scriptLogs;

private:
    static int RecordConsole(int level, const char* format, va_list args)
    {
        va_list measure;
        va_copy(measure, args);
        const int length = vsnprintf(nullptr, 0, format, measure);
        va_end(measure);
        std::string text(length > 0 ? size_t(length) : 0, '\0');
        if (length > 0)
            vsnprintf(text.data(), text.size() + 1, format, args);
        if (!IsAddressRangeNotice(text.c_str()))
            s_Current->lines.push_back({level, format, text});
        return 0;
    }
    static void RecordScript(const char* message, const char* strippedTrace, int logType)
    {
        if (!IsAddressRangeNotice(message))
            s_Current->scriptLogs.push_back({message, strippedTrace, logType});
    }
    // Sanitizer heaps spread blocks over more address ranges than the default allocator tracks,
    // so its one-time notice can land inside any capture; it is not what a test looks at.
    static bool IsAddressRangeNotice(const char* text)
    {
        return strncmp(text, "Using memoryadresses from more that 16GB of memory", 50) == 0;
    }

    static inline ConsoleCapture* s_Current = nullptr;

    PrintfConsoleCallback m_PreviousConsole;
    ScriptLogCallback m_PreviousScript;
    bool m_PreviousScriptAnyThread;
    StackTraceProvider m_PreviousProvider;
    int m_PreviousMode;
};
