// NuvraEngine.StackTraceUtility: turns script stack traces and exceptions into the text the
// engine's log shows, and NuvraEngine.NuvraException, the exception native code throws into scripts
// for engine errors (NuvraException.h). Native code reaches the utility by name only ("ExtractStackTrace",
// "ExtractStringFromExceptionInternal", "PostprocessStacktrace", "SetProjectFolder").
//
// Frames print as "Namespace.Type:Method(ParamType, ParamType)" with " (at file:line)" when the
// frame has a file (never for the engine's logging class NuvraEngine.Debug, and with the project
// folder taken off the file's start), one a line. The managed runtime records no stack frames, so
// the caller's own stack formats empty; FormatStackTrace serves any list of frames. Main thread.
#pragma once

#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NuvraEngine
{
// One frame of a stack trace: no type name or no method name means the frame is skipped.
struct StackTraceFrame
{
    std::string nameSpace;
    std::string typeName;
    std::string methodName;
    std::vector<std::string> parameterTypes;
    // Empty: no file information.
    std::string fileName;
    int32_t line = 0;
    bool hasType = true;
    bool hasMethod = true;
};

class StackTraceUtility : public System::Object
{
public:
    static void SetProjectFolder(System::String* folder);
    // The caller's stack, formatted.
    static System::String* ExtractStackTrace();
    // Message + line separator + stack text.
    static System::String* ExceptionToString(System::Object* exception);
    // The innermost exception's "Type: message" and the chained traces (outer ones as rethrow
    // lines) followed by the caller's stack. ArgumentException for null or a non-exception.
    static void ExtractStringFromExceptionInternal(System::Object* exception, System::String*& message,
                                                   System::String*& stackTrace);
    // Drops empty, wrapper and runtime-internal lines, shortens frames; with strip also the
    // engine-internal part and consecutive system frames. "" for null.
    static System::String* PostprocessStacktrace(System::String* trace, bool stripEngineInternalInformation);
    static bool IsSystemFrameType(System::Object* name);

    static std::string FormatStackTrace(const std::vector<StackTraceFrame>& frames);
    static std::string Postprocess(const std::string& trace, bool strip);
    static bool IsSystemFrame(const std::string& line);
    static const std::string& GetProjectFolder() { return s_ProjectFolder; }

    static void RegisterClass(Runtime::ClassBuilder<StackTraceUtility>& builder);

private:
    static inline std::string s_ProjectFolder;
};

// Registers the utility in "NuvraEngine.dll" (once).
void RegisterNuvraEngineStackTraceClasses();
} // namespace NuvraEngine
