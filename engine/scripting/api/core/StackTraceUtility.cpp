/*
 * Builds readable text from stack frames and from exception chains, and cleans raw trace text line
 * by line. FormatStackTrace writes one line per usable frame; ExtractStringFromExceptionInternal
 * walks an exception's inner chain and ends its text with that formatter's output, and
 * ExceptionToString joins the two strings it yields. Postprocess works on finished text instead,
 * with IsSystemFrame telling it which lines count as system frames. Both sides shorten paths with
 * s_ProjectFolder, so SetProjectFolder has to run first for paths to come out relative; an empty
 * folder leaves them whole.
 */
#include "engine/scripting/api/core/StackTraceUtility.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <cstring>

namespace NuvraEngine
{
namespace
{
constexpr const char* kNamespaceSeparator = ".";
constexpr const char* kTypeMethodSeparator = ":";
constexpr const char* kParameterSeparator = ", ";
constexpr const char* kLocationPrefix = " (at ";
constexpr const char* kClosing = ")";
constexpr const char* kLineSeparator = "\n";
constexpr const char* kMessageSeparator = ": ";
constexpr const char* kRethrowPrefix = "Rethrow as ";
constexpr const char* kLoggingNamespace = "NuvraEngine";
constexpr const char* kLoggingType = "Debug";

const char* const kSystemFramePrefixes[] = {"NuvraEngine.Debug:",          "NuvraEngine.Logger:",
                                            "NuvraEngine.StackTraceUtility:", "NuvraEngine.SetupCoroutine:",
                                            "NuvraEngine.Application:CallLogCallback", "System."};
constexpr const char* kFirstDropPrefix = "(wrapper managed-to-native)";
constexpr const char* kStopPrefix = "NuvraEngine.Internal.";
constexpr const char* kCutMarker = " (at";
const char* const kDropMarkers[] = {"(wrapper remoting-invoke", "(wrapper delegate-invoke", "(wrapper runtime-invoke"};
constexpr const char* kStrippedDropPrefix = "NuvraEngine.StackTraceUtility:";
constexpr const char* kFramePrefix = "at ";
constexpr const char* kArgumentMarker = " [0x";
constexpr const char* kArgumentClosing = "]";
constexpr const char* kRemovableMarker = "<0x00000> ";
constexpr const char* kLocationMarker = " in: ";

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    // The size test comes first: size() - n is unsigned and would wrap for a shorter text, giving
    // compare a position past the end.
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

std::string Trim(const std::string& text)
{
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

void RemoveAll(std::string& text, const std::string& what)
{
    // find with an empty pattern keeps succeeding while erase removes nothing, so the loop below
    // would never end. The project folder is passed here and may be empty.
    if (what.empty())
        return;
    // The search resumes at the cut, so a match formed by joining the two sides is kept: taking
    // "ab" out of "aabb" leaves "ab".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

std::string ExceptionTypeName(System::Exception* exception)
{
    const Runtime::Class* klass = exception->GetClass();
    return klass != nullptr ? klass->GetFullName() : std::string("System.Exception");
}
} // namespace

void StackTraceUtility::SetProjectFolder(System::String* folder)
{
    s_ProjectFolder = folder != nullptr ? System::String::ToUtf8(folder) : std::string();
}

// With folder "/proj/", a frame Game, Player, Hit, {Int32, String}, "/proj/P.cs", 12 becomes
// "Game.Player:Hit(Int32, String) (at P.cs:12)" and a line end. An empty list gives an empty
// string.
std::string StackTraceUtility::FormatStackTrace(const std::vector<StackTraceFrame>& frames)
{
    std::string text;
    text.reserve(255);
    for (const StackTraceFrame& frame : frames)
    {
        if (!frame.hasMethod || !frame.hasType)
            continue;
        if (!frame.nameSpace.empty())
            text += frame.nameSpace + kNamespaceSeparator;
        text += frame.typeName + kTypeMethodSeparator + frame.methodName + "(";
        for (size_t i = 0; i < frame.parameterTypes.size(); ++i)
            text += (i == 0 ? "" : kParameterSeparator) + frame.parameterTypes[i];
        text += ")";
        const bool loggingClass = frame.typeName == kLoggingType && frame.nameSpace == kLoggingNamespace;
        if (!frame.fileName.empty() && !loggingClass)
        {
            std::string file = frame.fileName;
            if (!s_ProjectFolder.empty() && file.compare(0, s_ProjectFolder.size(), s_ProjectFolder) == 0)
                file.erase(0, s_ProjectFolder.size());
            text += kLocationPrefix + file + kTypeMethodSeparator + std::to_string(frame.line) + kClosing;
        }
        text += kLineSeparator;
    }
    return text;
}

System::String* StackTraceUtility::ExtractStackTrace()
{
    // The runtime records no frames of the caller's stack.
    return System::String::NewUtf8(FormatStackTrace({}).c_str());
}

void StackTraceUtility::ExtractStringFromExceptionInternal(System::Object* object, System::String*& message,
                                                           System::String*& stackTrace)
{
    // Null needs its own test: dynamic_cast turns null into null, which would then be reported as
    // a wrong object type.
    if (object == nullptr)
        Runtime::ThrowArgument("ExtractStringFromExceptionInternal called with null exception");
    auto* exception = dynamic_cast<System::Exception*>(object);
    if (exception == nullptr)
        Runtime::ThrowArgument("ExtractStringFromExceptionInternal called with an object that is not an exception");

    const std::string ownTrace = System::String::ToUtf8(exception->GetStackTrace());
    std::string builder;
    builder.reserve(ownTrace.empty() ? 512 : ownTrace.size() * 2);
    std::string text;
    std::string trace;
    // An exception chain is finite, but one that loops back stops after a bounded walk.
    int depth = 0;
    // Goes from the outer exception inward and puts each trace in front. For A: x (trace Ta)
    // holding B: y (trace Tb), the first pass gives "Rethrow as A: x" and Ta, the second puts Tb
    // ahead of both, and text ends as "B: y", since each pass overwrites it.
    for (System::Exception* e = exception; e != nullptr && depth < 256; e = e->GetInnerException(), ++depth)
    {
        const std::string eTrace = System::String::ToUtf8(e->GetStackTrace());
        trace = trace.empty() ? eTrace : eTrace + kLineSeparator + trace;
        text = ExceptionTypeName(e);
        const std::string eMessage = Trim(System::String::ToUtf8(e->GetMessage()));
        // The trimmed copy only decides whether there is a message; the text appended keeps its
        // own spacing. A blank message leaves the bare type name.
        if (!eMessage.empty())
            text += kMessageSeparator + System::String::ToUtf8(e->GetMessage());
        if (e->GetInnerException() != nullptr)
            trace = kRethrowPrefix + text + kLineSeparator + trace;
    }
    builder += trace + kLineSeparator + FormatStackTrace({});
    // Both outputs are assigned last, so a throw further up leaves the caller's pointers as they
    // were.
    message = System::String::NewUtf8(text.c_str());
    stackTrace = System::String::NewUtf8(builder.c_str());
}

System::String* StackTraceUtility::ExceptionToString(System::Object* exception)
{
    System::String* message = nullptr;
    System::String* trace = nullptr;
    ExtractStringFromExceptionInternal(exception, message, trace);
    return System::String::Concat(System::String::Concat(message, System::String::NewUtf8(kLineSeparator)), trace);
}

bool StackTraceUtility::IsSystemFrame(const std::string& line)
{
    for (const char* prefix : kSystemFramePrefixes)
        if (StartsWith(line, prefix))
            return true;
    return false;
}

bool StackTraceUtility::IsSystemFrameType(System::Object* name)
{
    auto* text = dynamic_cast<System::String*>(name);
    return text != nullptr && IsSystemFrame(System::String::ToUtf8(text));
}

std::string StackTraceUtility::Postprocess(const std::string& trace, bool strip)
{
    std::vector<std::string> lines;
    // The piece after the last line break is stored too, so "a\n" gives "a" and "", and an empty
    // trace gives one empty line. Trim also takes off a carriage return.
    for (size_t start = 0;;)
    {
        const size_t end = trace.find('\n', start);
        lines.push_back(Trim(trace.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::string result;
    result.reserve(trace.size());
    for (size_t j = 0; j < lines.size(); ++j)
    {
        std::string line = lines[j];
        if (line.empty() || line[0] == '\n' || StartsWith(line, kFirstDropPrefix))
            continue;
        if (strip)
        {
            if (StartsWith(line, kStopPrefix))
                break;
            // In a run of system frames only the last gets past this block, without its location:
            // "System.A:F() (at a.cs:1)" before "Game:Run()" becomes "System.A:F()". The next line
            // is looked at as it was split, before its own filtering, and a system frame that is
            // the very last entry is not cut here.
            if (j + 1 < lines.size() && IsSystemFrame(line))
            {
                if (IsSystemFrame(lines[j + 1]))
                    continue;
                const size_t cut = line.find(kCutMarker);
                if (cut != std::string::npos)
                    line.erase(cut);
            }
        }
        bool drop = false;
        for (const char* marker : kDropMarkers)
            drop = drop || line.find(marker) != std::string::npos;
        if (drop || (strip && StartsWith(line, kStrippedDropPrefix) && EndsWith(line, kClosing)))
            continue;
        // Taken off after the prefix tests above, which therefore see the line with its "at "
        // still in place.
        if (StartsWith(line, kFramePrefix))
            line.erase(0, std::strlen(kFramePrefix));
        const size_t argument = line.find(kArgumentMarker);
        if (argument != std::string::npos)
        {
            const size_t closing = line.find(kArgumentClosing, argument);
            if (closing != std::string::npos)
                line.erase(argument, closing - argument + 1);
        }
        RemoveAll(line, kRemovableMarker);
        // Runs before the slashes are turned, so the folder has to be spelled as the trace spells
        // it. Unlike FormatStackTrace, this removes it anywhere in the line.
        RemoveAll(line, s_ProjectFolder);
        std::replace(line.begin(), line.end(), '\\', '/');
        // The last marker is taken as the start of the location. With folder "/proj/", "at
        // Game.P.Hit () [0x1f] in: /proj/P.cs:12" leaves the loop as "Game.P.Hit () (at P.cs:12)".
        const size_t location = line.rfind(kLocationMarker);
        if (location != std::string::npos)
        {
            line.replace(location, std::strlen(kLocationMarker), kLocationPrefix);
            line += kClosing;
        }
        result += line + kLineSeparator;
    }
    return result;
}

System::String* StackTraceUtility::PostprocessStacktrace(System::String* trace, bool strip)
{
    if (trace == nullptr)
        return System::String::GetEmpty();
    return System::String::NewUtf8(Postprocess(System::String::ToUtf8(trace), strip).c_str());
}

// The strings are the names callers look these methods up by, so renaming a C++ method must leave
// them alone. The helpers that take std types are not registered.
void StackTraceUtility::RegisterClass(Runtime::ClassBuilder<StackTraceUtility>& builder)
{
    builder.Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder");
    builder.Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace");
    builder.Method<&StackTraceUtility::ExceptionToString>("ExceptionToString");
    builder.Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal");
    builder.Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace");
    builder.Method<&StackTraceUtility::IsSystemFrameType>("IsSystemFrameType");
}

void RegisterNuvraEngineStackTraceClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // The class doubles as the mark that registration has run, so a second call returns before
    // RegisterClass.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "StackTraceUtility") != nullptr)
        return;
    Runtime::RegisterClass<StackTraceUtility>(engine, "NuvraEngine", "StackTraceUtility");
}
} // namespace NuvraEngine
