// Managed exceptions on the engine side: the raising functions internal calls use to report
// misuse to scripts (none returns: each unwinds to the managed caller), the extraction of
// message and stack trace from an exception, stack-trace post-processing by the engine
// assembly's StackTraceUtility, the stack-trace provider for the engine log, and
// LogScriptingException, which turns an exception into a log entry against an engine object.
//
// Messages are formatted into a 5120-byte buffer (printf conventions; longer texts are cut at
// 5119 bytes). Raising works on any attached thread; the stack-trace provider acts on the main
// thread only. Failures while extracting or post-processing never raise.
#pragma once

#include "engine/scripting/ScriptingTypes.h"

#include <cstdarg>
#include <string>

constexpr int kScriptingExceptionMessageBufferSize = 5120;

// NuvraEngine.NuvraException from the engine assembly.
[[noreturn]] void RaiseScriptingException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// System.NullReferenceException.
[[noreturn]] void RaiseNullException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// System.ArgumentException.
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// System.Security.SecurityException.
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// System.NullReferenceException with the empty message.
[[noreturn]] void RaiseNullExceptionObject(ScriptingObjectPtr ignored);
// Creates the exception of (namespace, class) in the core library with the formatted message
// and raises it.
[[noreturn]] void RaiseManagedExceptionV(const char* nameSpace, const char* className, const char* format,
                                         va_list arguments);
// The reference itself; raises NullReferenceException "(null)" for null.
ScriptingObjectPtr ThrowIfNullArgument(ScriptingObjectPtr reference);

struct ScriptingExceptionInfo
{
    std::string message;
    std::string stackTrace;
    std::string rawStackTrace;
    int errorNumber = 0;
    std::string file;
    int line = 0;
};

void ExtractScriptingExceptionInfo(ScriptingExceptionPtr exception, ScriptingExceptionInfo& info);
// result keeps its content when post-processing is unavailable or fails.
void PostprocessScriptingStackTrace(const char* rawStackTrace, std::string& result);
// The log's stack-trace hook (installed by the script manager).
void ScriptingLogStackTraceProvider(const char* message, std::string& strippedTrace, std::string& fullTrace,
                                    int errorNum, std::string& file, int& line, int mode, int instanceID);

// Logs the exception through the engine log (mode 0x20104) attached to the instance ID; a
// non-empty context is put directly before the message.
void LogScriptingException(ScriptingExceptionPtr exception, int32_t instanceID, const char* context);
