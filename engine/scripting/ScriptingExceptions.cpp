/*
 * Turns engine errors into managed exceptions and managed exceptions into log text. The raising
 * functions format their message on the stack and end in Runtime::RaiseException, differing in
 * image and class. In the other direction LogScriptingException calls
 * ExtractScriptingExceptionInfo, which gets message and raw trace from managed code and passes the
 * trace on to PostprocessScriptingStackTrace. The helper methods come from the scripting manager's
 * common table, so without a manager these steps fall back or leave their results as they were.
 */
#include "engine/scripting/ScriptingExceptions.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Thread.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <atomic>
#include <cstdio>

namespace
{
// Process-wide and set on the first post-processing call; it is not cleared again in this code, so
// a later manager does not repeat the SetProjectFolder call.
std::atomic<bool> gProjectFolderSet{false};

[[noreturn]] void RaiseFormatted(ScriptingImagePtr image, const char* nameSpace, const char* className,
                                 const char* format, va_list arguments)
{
    char buffer[kScriptingExceptionMessageBufferSize];
    vsnprintf(buffer, sizeof(buffer), format, arguments);
    Runtime::RaiseException(image, nameSpace, className, buffer);
}

// Null both when no manager is registered and when the manager's table has no method in the slot,
// so callers need a single test.
ScriptingMethodPtr CommonMethod(CommonScriptingMethodSlot slot)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager == nullptr ? nullptr : manager->GetCommonMethod(slot);
}
} // namespace

// Looks the class up in the core library only. RaiseScriptingException therefore goes to
// RaiseFormatted directly with the engine assembly's image.
void RaiseManagedExceptionV(const char* nameSpace, const char* className, const char* format, va_list arguments)
{
    RaiseFormatted(GetCoreLibraryImage(), nameSpace, className, format, arguments);
}

void RaiseScriptingException(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RaiseFormatted(OpenScriptingImage("NuvraEngine.dll"), "NuvraEngine", "NuvraException", format, arguments);
}

void RaiseNullException(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RaiseManagedExceptionV("System", "NullReferenceException", format, arguments);
}

void RaiseArgumentException(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RaiseManagedExceptionV("System", "ArgumentException", format, arguments);
}

void RaiseSecurityException(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RaiseManagedExceptionV("System.Security", "SecurityException", format, arguments);
}

void RaiseNullExceptionObject(ScriptingObjectPtr)
{
    Runtime::RaiseException(GetCoreLibraryImage(), "System", "NullReferenceException", "");
}

// Hands the reference back so that the check can stand inside an expression that uses the
// argument.
ScriptingObjectPtr ThrowIfNullArgument(ScriptingObjectPtr reference)
{
    if (reference == nullptr)
        Runtime::RaiseException(GetCoreLibraryImage(), "System", "NullReferenceException", "(null)");
    return reference;
}

// Fills info only at the end, from local strings. When the helper itself throws, the function
// returns early and info keeps what the caller put in it; LogScriptingException then goes on with
// the default, empty message. A null exception without the helper gives empty texts.
void ExtractScriptingExceptionInfo(ScriptingExceptionPtr exception, ScriptingExceptionInfo& info)
{
    std::string message;
    std::string rawTrace;
    if (ScriptingMethodPtr extract = CommonMethod(kCommonMethod_StackTraceUtility_ExtractStringFromExceptionInternal))
    {
        ScriptingStringPtr outMessage = nullptr;
        ScriptingStringPtr outTrace = nullptr;
        // The managed method has two out parameters, so the addresses of the local string
        // references are passed and the call writes the results through them.
        void* args[] = {exception, &outMessage, &outTrace};
        ScriptingExceptionPtr second = nullptr;
        InvokeScriptingMethod(extract, nullptr, args, &second);
        // The second exception is reported by class name only. Sending it through
        // LogScriptingException would come back into this function and could repeat without end if
        // the helper kept throwing.
        if (second != nullptr)
        {
            ReportEngineMessage(Format("Couldn't extract exception string from exception (another exception of "
                                       "class '%s' was thrown while processing the stack trace)",
                                       GetScriptingClassName(GetScriptingObjectClass(second)))
                                    .c_str(),
                                0, "", 0, kLogError);
            return;
        }
        if (outMessage != nullptr)
            message = ScriptingStringToCpp(outMessage).c_str();
        if (outTrace != nullptr)
            rawTrace = ScriptingStringToCpp(outTrace).c_str();
    }
    else if (exception != nullptr)
    {
        // Without the engine assembly's helper the exception's own text stands in: the class
        // name and message, as the helper produces them.
        message = ScriptingStringToCpp(exception->ToString()).c_str();
        rawTrace = ScriptingStringToCpp(exception->GetStackTrace()).c_str();
    }
    // Starts empty, and post-processing leaves it so when it is unavailable or fails. In that case
    // stackTrace is empty while rawStackTrace still holds the text.
    std::string trace;
    PostprocessScriptingStackTrace(rawTrace.c_str(), trace);
    info.message = message;
    info.stackTrace = trace;
    info.rawStackTrace = rawTrace;
    info.errorNumber = 0;
    info.file = "currently not available on trelox";
    info.line = -1;
}

void PostprocessScriptingStackTrace(const char* rawStackTrace, std::string& result)
{
    // The flag is raised before the managed call, not after it. If that call throws,
    // LogScriptingException leads back into this function, and the raised flag keeps the nested
    // call from trying SetProjectFolder again. The one attempt is used up even when the method is
    // not found.
    if (!gProjectFolderSet.exchange(true))
    {
        if (ScriptingMethodPtr setFolder = CommonMethod(kCommonMethod_StackTraceUtility_SetProjectFolder))
        {
            void* args[] = {CreateScriptingString("TRELOXTOBEIMPLEMENTED")};
            ScriptingExceptionPtr exception = nullptr;
            InvokeScriptingMethod(setFolder, nullptr, args, &exception);
            if (exception != nullptr)
                LogScriptingException(exception, 0, "");
        }
    }
    ScriptingMethodPtr postprocess = CommonMethod(kCommonMethod_StackTraceUtility_PostprocessStacktrace);
    if (postprocess == nullptr)
        return;
    bool full = true;
    // A value-type argument is passed by address, hence &full, while the string goes in as the
    // object reference itself.
    void* args[] = {CreateScriptingString(rawStackTrace), &full};
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr answer = InvokeScriptingMethod(postprocess, nullptr, args, &exception);
    if (exception != nullptr)
    {
        // Written straight to the console: logging the exception would extract it and call this
        // function again.
        printf_console("Failed to postprocess stacktrace\n");
        return;
    }
    result = ScriptingStringToCpp(static_cast<ScriptingStringPtr>(answer)).c_str();
}

void ScriptingLogStackTraceProvider(const char* message, std::string& strippedTrace, std::string& fullTrace,
                                    int errorNum, std::string& file, int& line, int mode, int instanceID)
{
    // The log can call from any thread, but managed code is run here only on the main thread and
    // only if that thread is attached to the runtime. A mode with bit 0x40000 set also skips the
    // work, and both traces stay as passed in.
    if (!Thread::CurrentThreadIsMainThread() || GetScriptingCurrentThread() == nullptr || (mode & 0x40000) != 0)
        return;
    // Found by name instead of through the common table, so fullTrace can be filled before a
    // manager is registered. PostprocessScriptingStackTrace does need the manager, and without it
    // strippedTrace stays unchanged.
    ScriptingClassPtr utility = FindScriptingClassGlobal("NuvraEngine.dll", "NuvraEngine", "StackTraceUtility");
    if (utility == nullptr)
        return;
    ScriptingMethodPtr extract = GetScriptingMethodByName(utility, "ExtractStackTrace", 0);
    if (extract == nullptr)
        return;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr answer = InvokeScriptingMethod(extract, nullptr, nullptr, &exception);
    if (exception != nullptr)
    {
        printf_console("Failed to extract trelox stacktrace from Log message\n");
        return;
    }
    fullTrace = ScriptingStringToCpp(static_cast<ScriptingStringPtr>(answer)).c_str();
    if (fullTrace.empty())
        return;
    if ((mode & 0x4000) == 0)
        fullTrace = Format("%s\n[%s line %d]", fullTrace.c_str(), file.c_str(), line);
    PostprocessScriptingStackTrace(fullTrace.c_str(), strippedTrace);
}

void LogScriptingException(ScriptingExceptionPtr exception, int32_t instanceID, const char* context)
{
    ScriptingExceptionInfo info;
    ExtractScriptingExceptionInfo(exception, info);
    std::string message = info.message;
    if (context != nullptr && context[0] != '\0')
        message = std::string(context) + message;
    ReportEngineMessage(message.c_str(), info.errorNumber, info.file.c_str(), info.line,
                        kLogScriptingException | kLogErrorWithFileLine | kLogLog, instanceID);
}
