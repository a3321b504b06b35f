// Engine message reporting. Every engine message goes through `ReportEngineMessage`, which asks
// the scripting layer for a stack trace, hands the message to the scripts' log callback and
// writes one formatted text to the console. Plain console output goes through `printf_console`.
//
// Any thread may report; the hooks are process-wide and read without a lock. A message raised
// while the same thread is already dispatching one (from a hook, or from the stack-trace
// provider) is dropped; console output raised from inside the console hook skips the hook and
// goes to standard output. Logging works before the memory manager is active and never fails
// the caller. The reported-once set belongs to this module and lives from the runtime-static
// creation pass to the destruction pass; it is used from the main thread only.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// Mode flags passed with each message (the values the engine uses).
enum LogMessageFlags : int
{
    kLogError = 0x1,
    kLogAssert = 0x2,
    kLogLog = 0x4,
    kLogScriptingException = 0x20000,
    kLogErrorWithFileLine = 0x100,
    kLogWarningWithFileLine = 0x200,
};

// Log types handed to the scripts' log callback.
enum LogType : int
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// Stack-trace modes, set from the command-line option "stackTraceLogType".
enum StackTraceLogType : int
{
    kStackTraceNone = 0,
    kStackTraceScriptOnly = 1,
    kStackTraceFull = 2,
};

void ReportEngineMessage(const char* message, int errorNum, const char* file, int line, int mode,
                         int instanceID = 0, int reserved1 = 0, int reserved2 = 0);
void DispatchEngineMessage(const char* message, const char* strippedStackTrace,
                           const char* fullStackTrace, int errorNum, const char* file, int line,
                           int mode, int instanceID);

// Console output at level 5.
void printf_console(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints a long text line by line, each piece at most `maxPieceLength` characters (1023 for -1
// or any other value below 1); leading and repeated line breaks print nothing.
void PrintConsoleLines(const char* text, int maxPieceLength);

// Reports only the first time a (text, mode, instance ID) key is seen while the reported-once
// set exists; before it is created and after it is destroyed every call reports. The set holds
// at most kMaxReportedMessages keys: when full it starts again empty.
constexpr size_t kMaxReportedMessages = 10000;
void ReportMessageOnce(const char* message, int mode, int instanceID);
void ClearReportedMessages();
// The keys the reported-once set holds (0 without the set).
size_t GetReportedMessageCount();

// Formats like printf into a standard string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The messages dispatched since the process started (dropped ones not counted): errors (log
// types error, assert and exception) and warnings. Any thread.
long long GetLoggedErrorCount();
long long GetLoggedWarningCount();

// Hooks. Each is null until installed.
using StackTraceProvider = void (*)(const char* message, std::string& strippedTrace,
                                    std::string& fullTrace, int errorNum, std::string& file,
                                    int& line, int mode, int instanceID);
using ScriptLogCallback = void (*)(const char* message, const char* strippedTrace, int logType);
// Returns 0 when the text is handled and must not also go to standard output.
using PrintfConsoleCallback = int (*)(int consoleLevel, const char* format, va_list args);

void SetStackTraceLogType(int mode);
int GetStackTraceLogType();
// Accepts "None", "ScriptOnly" and "Full"; answers false (and changes nothing) otherwise.
bool SetStackTraceLogTypeFromName(const char* name);
void SetStackTraceProvider(StackTraceProvider provider);
StackTraceProvider GetStackTraceProvider();
// A callback without the any-thread flag is called on the main thread only.
void SetScriptLogCallback(ScriptLogCallback callback, bool anyThread);
ScriptLogCallback GetScriptLogCallback();
bool GetScriptLogCallbackAnyThread();
void SetPrintfConsoleCallback(PrintfConsoleCallback callback);
PrintfConsoleCallback GetPrintfConsoleCallback();
// Where console texts go after the hook: standard output (-1, the default) or that open file
// descriptor, each text in one write as it comes (a host that keeps its own lines on standard
// output sends the log to standard error or a log file). Any thread; the descriptor must stay
// open while it is set.
void SetConsoleOutputDescriptor(int descriptor);

// Check, report, return: one line at call sites. The engine passes its own source line and an
// empty file text.
#define NUVRA_ERROR_MSG(message) ReportEngineMessage((message), 0, "", __LINE__, kLogError)
#define NUVRA_ERROR_OBJ(message, instanceID) \
    ReportEngineMessage((message), 0, "", __LINE__, kLogError, (instanceID))
#define NUVRA_LOG_MSG(message) ReportEngineMessage((message), 0, "", __LINE__, kLogLog)
#define NUVRA_WARNING_MSG(message) \
    ReportEngineMessage((message), 0, "", __LINE__, kLogWarningWithFileLine)
#define NUVRA_FAIL_COND_V(cond, ret, message) \
    do                                        \
    {                                         \
        if (cond)                             \
        {                                     \
            NUVRA_ERROR_MSG(message);         \
            return ret;                       \
        }                                     \
    } while (0)
