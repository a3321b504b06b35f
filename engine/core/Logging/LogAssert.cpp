#include "engine/core/Logging/LogAssert.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>
#include <string_view>
#include <utility>

namespace
{
// Mode-flag bits that select the log type, checked in this order.
constexpr int kExceptionTypeBits = 0x20000;
constexpr int kErrorTypeBits = 0x1 | 0x10 | 0x40 | 0x100 | 0x800 | 0x2000 | 0x100000;
constexpr int kAssertTypeBits = 0x2 | 0x200000;
constexpr int kWarningTypeBits = 0x80 | 0x200 | 0x1000;

// Mode-flag bits that select the console level, checked in this order.
constexpr int kConsoleLevel3Bits = 0x4 | 0x400;
constexpr int kConsoleLevel2Bits = 0x80 | 0x200;
constexpr int kConsoleLevel1Bits = 0x2 | 0x200000;
constexpr int kPrintfConsoleLevel = 5;

// Bits that force the file-and-line suffix whatever the stack-trace mode.
constexpr int kFileLineBits = kLogErrorWithFileLine | kLogWarningWithFileLine;

constexpr int kDefaultPieceLength = 1023;

std::atomic<int> gStackTraceLogType{kStackTraceScriptOnly};
std::atomic<StackTraceProvider> gStackTraceProvider{nullptr};
std::atomic<ScriptLogCallback> gScriptLogCallback{nullptr};
std::atomic<bool> gScriptLogCallbackAnyThread{false};
std::atomic<PrintfConsoleCallback> gPrintfConsoleCallback{nullptr};
std::atomic<int> gConsoleOutputDescriptor{-1};
std::atomic<long long> gLoggedErrors{0};
std::atomic<long long> gLoggedWarnings{0};

// Set while the calling thread dispatches a message or asks for its stack trace.
thread_local bool tDispatching = false;
// Set while the calling thread runs the console hook.
thread_local bool tInConsoleHook = false;

// Sets a per-thread flag for the lifetime of the scope, so that a hook that throws leaves it
// clear again.
class ThreadFlagScope
{
public:
    explicit ThreadFlagScope(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~ThreadFlagScope() { m_Flag = false; }
    ThreadFlagScope(const ThreadFlagScope&) = delete;
    ThreadFlagScope& operator=(const ThreadFlagScope&) = delete;

private:
    bool& m_Flag;
};

int LogTypeFromMode(int mode)
{
    if (mode & kExceptionTypeBits)
        return kLogTypeException;
    if (mode & kErrorTypeBits)
        return kLogTypeError;
    if (mode & kAssertTypeBits)
        return kLogTypeAssert;
    if (mode & kWarningTypeBits)
        return kLogTypeWarning;
    return kLogTypeLog;
}

int ConsoleLevelFromMode(int mode)
{
    if (mode & kConsoleLevel3Bits)
        return 3;
    if (mode & kConsoleLevel2Bits)
        return 2;
    if (mode & kConsoleLevel1Bits)
        return 1;
    return 0;
}

void ConsoleOutputV(int level, const char* format, va_list args)
{
    const PrintfConsoleCallback hook = gPrintfConsoleCallback.load(std::memory_order_acquire);
    if (hook != nullptr && !tInConsoleHook)
    {
        va_list hookArgs;
        va_copy(hookArgs, args);
        int result;
        {
            ThreadFlagScope scope(tInConsoleHook);
            result = hook(level, format, hookArgs);
        }
        va_end(hookArgs);
        if (result == 0)
            return;
    }
    const int descriptor = gConsoleOutputDescriptor.load(std::memory_order_acquire);
    if (descriptor >= 0)
    {
        vdprintf(descriptor, format, args);
        return;
    }
    vfprintf(stdout, format, args);
    fflush(stdout);
}

void ConsoleOutput(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ConsoleOutput(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsoleOutputV(level, format, args);
    va_end(args);
}

// The message, a line feed and the full trace. Short texts are built on the stack so that the
// usual report takes no memory; when a long one cannot get memory it is cut to the stack buffer.
class ConsoleText
{
public:
    ConsoleText(const char* message, const char* trace)
    {
        const size_t messageLength = strlen(message);
        const size_t traceLength = strlen(trace);
        if (messageLength + 1 + traceLength < sizeof(m_Buffer))
        {
            Compose(message, messageLength, trace, traceLength);
            return;
        }
        try
        {
            m_Long.reserve(messageLength + 1 + traceLength);
            m_Long.append(message, messageLength).append(1, '\n').append(trace, traceLength);
            m_Text = m_Long.c_str();
        }
        catch (const std::bad_alloc&)
        {
            Compose(message, messageLength, trace, traceLength);
        }
    }
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

    const char* c_str() const { return m_Text; }

private:
    void Compose(const char* message, size_t messageLength, const char* trace, size_t traceLength)
    {
        const size_t room = sizeof(m_Buffer) - 1;
        size_t length = messageLength < room ? messageLength : room;
        memcpy(m_Buffer, message, length);
        if (length < room)
            m_Buffer[length++] = '\n';
        const size_t traceRoom = room - length;
        const size_t traceCopy = traceLength < traceRoom ? traceLength : traceRoom;
        memcpy(m_Buffer + length, trace, traceCopy);
        m_Buffer[length + traceCopy] = '\0';
        m_Text = m_Buffer;
    }

    char m_Buffer[1024];
    std::string m_Long;
    const char* m_Text = "";
};

// The reported-once set. Key order: instance ID, then mode flags, then the text byte by byte
// with the shorter text first on a tie.
using UtilityString =
    std::basic_string<char, std::char_traits<char>, EngineStlAllocator<char, kMemUtility>>;

struct ReportedMessageKey
{
    UtilityString text;
    int mode;
    int instanceID;
};

struct ReportedMessageKeyLess
{
    bool operator()(const ReportedMessageKey& a, const ReportedMessageKey& b) const
    {
        if (a.instanceID != b.instanceID)
            return a.instanceID < b.instanceID;
        if (a.mode != b.mode)
            return a.mode < b.mode;
        return a.text.compare(b.text) < 0;
    }
};

using ReportedMessageSet = std::set<ReportedMessageKey, ReportedMessageKeyLess,
                                    EngineStlAllocator<ReportedMessageKey, kMemUtility>>;

constinit RuntimeStatic<ReportedMessageSet> gReportedMessages(kMemUtility);
[[maybe_unused]] const bool gReportedMessagesRegistered =
    (gReportedMessages.Register("LogMessages", "", kRuntimeStaticCreateInPass, 0), true);

// True when the key was not in the set yet (it is then added), or when there is no set. Keys
// name objects by instance ID, and a long run (or damaged data) meets ever new objects: once the
// set holds kMaxReportedMessages keys it starts again empty, so it never grows without bound (a
// message may then be reported a second time).
bool ShouldReportOnce(const char* message, int mode, int instanceID)
{
    ReportedMessageSet* reported = gReportedMessages.Get();
    if (reported == nullptr)
        return true;
    if (reported->size() >= kMaxReportedMessages)
        reported->clear();
    try
    {
        ReportedMessageKey key{UtilityString(message), mode, instanceID};
        return reported->insert(std::move(key)).second;
    }
    catch (const std::bad_alloc&)
    {
        return true;
    }
}
} // namespace

void ReportEngineMessage(const char* message, int errorNum, const char* file, int line, int mode,
                         int instanceID, int reserved1, int reserved2)
{
    const StackTraceProvider provider = gStackTraceProvider.load(std::memory_order_acquire);
    if (provider == nullptr || tDispatching || GetStackTraceLogType() == kStackTraceFull)
    {
        DispatchEngineMessage(message, "", "", errorNum, file, line, mode, instanceID);
        return;
    }

    std::string strippedTrace;
    std::string fullTrace;
    std::string fileText(file);
    {
        // A message the provider raises is dropped like one raised while dispatching.
        ThreadFlagScope scope(tDispatching);
        provider(message, strippedTrace, fullTrace, errorNum, fileText, line, mode, instanceID);
    }
    DispatchEngineMessage(message, strippedTrace.c_str(), fullTrace.c_str(), errorNum,
                          fileText.c_str(), line, mode, instanceID);
}

void DispatchEngineMessage(const char* message, const char* strippedStackTrace,
                           const char* fullStackTrace, int errorNum, const char* file, int line,
                           int mode, int instanceID)
{
    const int logType = LogTypeFromMode(mode);
    if (tDispatching)
        return;
    ThreadFlagScope scope(tDispatching);
    if (logType == kLogTypeWarning)
        gLoggedWarnings.fetch_add(1, std::memory_order_relaxed);
    else if (logType != kLogTypeLog)
        gLoggedErrors.fetch_add(1, std::memory_order_relaxed);

    if (const ScriptLogCallback callback = gScriptLogCallback.load(std::memory_order_acquire))
    {
        if (gScriptLogCallbackAnyThread.load(std::memory_order_acquire) ||
            Thread::CurrentThreadIsMainThread())
            callback(message, strippedStackTrace, logType);
    }

    const int level = ConsoleLevelFromMode(mode);
    // A message without a file and a line has no place to name: it takes no location line.
    const bool located = (file != nullptr && file[0] != '\0') || line != 0;
    if (errorNum != 0)
    {
        const ConsoleText text(message, fullStackTrace);
        ConsoleOutput(level, "%s \n(Error: %i Filename: %s Line: %i)\n\n", text.c_str(), errorNum,
                      file, line);
    }
    else if ((GetStackTraceLogType() != kStackTraceNone || (mode & kFileLineBits) != 0) &&
             located)
    {
        const ConsoleText text(message, fullStackTrace);
        ConsoleOutput(level, "%s \n(Filename: %s Line: %i)\n\n", text.c_str(), file, line);
    }
    else if (fullStackTrace[0] != '\0' && GetStackTraceLogType() != kStackTraceNone)
    {
        // No place to name: the message and its trace, without the empty location line.
        const ConsoleText text(message, fullStackTrace);
        std::string_view lines(text.c_str());
        while (!lines.empty() && lines.back() == '\n')
            lines.remove_suffix(1);
        ConsoleOutput(level, "%.*s\n", int(lines.size()), lines.data());
    }
    else
    {
        ConsoleOutput(level, "%s\n", message);
    }
}

void printf_console(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsoleOutputV(kPrintfConsoleLevel, format, args);
    va_end(args);
}

void PrintConsoleLines(const char* text, int maxPieceLength)
{
    if (text == nullptr)
        return;
    // A limit of 0 would print empty pieces for ever.
    const size_t limit = maxPieceLength > 0 ? size_t(maxPieceLength) : size_t(kDefaultPieceLength);
    const auto isLineBreak = [](char c) { return c == '\r' || c == '\n'; };

    const char* cursor = text;
    while (isLineBreak(*cursor))
        ++cursor;
    std::string piece;
    while (*cursor != '\0')
    {
        size_t length = 0;
        while (length < limit && cursor[length] != '\0' && !isLineBreak(cursor[length]))
            ++length;
        piece.assign(cursor, length);
        printf_console("%s\n", piece.c_str());
        cursor += length;
        while (isLineBreak(*cursor))
            ++cursor;
    }
}

void ReportMessageOnce(const char* message, int mode, int instanceID)
{
    if (!ShouldReportOnce(message, mode, instanceID))
        return;
    ReportEngineMessage(message, 0, "", 0, mode, instanceID);
}

void ClearReportedMessages()
{
    if (ReportedMessageSet* reported = gReportedMessages.Get())
        reported->clear();
}

size_t GetReportedMessageCount()
{
    const ReportedMessageSet* reported = gReportedMessages.Get();
    return reported != nullptr ? reported->size() : 0;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measureArgs;
    va_copy(measureArgs, args);
    char buffer[512];
    const int length = vsnprintf(buffer, sizeof(buffer), format, measureArgs);
    va_end(measureArgs);

    std::string result;
    if (length > 0 && size_t(length) < sizeof(buffer))
    {
        result.assign(buffer, size_t(length));
    }
    else if (length > 0)
    {
        result.resize(size_t(length));
        vsnprintf(result.data(), size_t(length) + 1, format, args);
    }
    va_end(args);
    return result;
}

long long GetLoggedErrorCount()
{
    return gLoggedErrors.load(std::memory_order_relaxed);
}

long long GetLoggedWarningCount()
{
    return gLoggedWarnings.load(std::memory_order_relaxed);
}

void SetStackTraceLogType(int mode)
{
    gStackTraceLogType.store(mode, std::memory_order_release);
}

int GetStackTraceLogType()
{
    return gStackTraceLogType.load(std::memory_order_acquire);
}

bool SetStackTraceLogTypeFromName(const char* name)
{
    static const struct
    {
        const char* name;
        int mode;
    } kModes[] = {
        {"None", kStackTraceNone},
        {"ScriptOnly", kStackTraceScriptOnly},
        {"Full", kStackTraceFull},
    };
    if (name == nullptr)
        return false;
    for (const auto& entry : kModes)
    {
        if (strcmp(name, entry.name) == 0)
        {
            SetStackTraceLogType(entry.mode);
            return true;
        }
    }
    return false;
}

void SetStackTraceProvider(StackTraceProvider provider)
{
    gStackTraceProvider.store(provider, std::memory_order_release);
}

StackTraceProvider GetStackTraceProvider()
{
    return gStackTraceProvider.load(std::memory_order_acquire);
}

void SetScriptLogCallback(ScriptLogCallback callback, bool anyThread)
{
    // Ordered so that a reporting thread never pairs a main-thread-only callback with a set
    // any-thread flag.
    if (!anyThread)
        gScriptLogCallbackAnyThread.store(false, std::memory_order_release);
    gScriptLogCallback.store(callback, std::memory_order_release);
    if (anyThread)
        gScriptLogCallbackAnyThread.store(true, std::memory_order_release);
}

ScriptLogCallback GetScriptLogCallback()
{
    return gScriptLogCallback.load(std::memory_order_acquire);
}

bool GetScriptLogCallbackAnyThread()
{
    return gScriptLogCallbackAnyThread.load(std::memory_order_acquire);
}

void SetPrintfConsoleCallback(PrintfConsoleCallback callback)
{
    gPrintfConsoleCallback.store(callback, std::memory_order_release);
}

void SetConsoleOutputDescriptor(int descriptor)
{
    gConsoleOutputDescriptor.store(descriptor, std::memory_order_release);
}

PrintfConsoleCallback GetPrintfConsoleCallback()
{
    return gPrintfConsoleCallback.load(std::memory_order_acquire);
}
