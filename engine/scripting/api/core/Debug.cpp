/*
 * Sends log messages and exceptions to the engine and brings logged messages back to managed
 * handlers. The Log, LogWarning and LogError overloads turn the message into text and meet in
 * Internal_Log. In the other direction the engine calls CallLogCallback, which invokes the
 * delegates held in two static fields; the add methods fill those fields and tell the engine that
 * handlers exist. An unhandled exception takes the first path, as does each of its inner
 * exceptions, before the engine's own handler runs.
 */
#include "engine/scripting/api/core/Debug.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(int32_t, System::String*, Object*)> s_DebugInternalLog{
    "NuvraEngine.Debug::Internal_Log(System.Int32,System.String,NuvraEngine.Object)"};
InternalCall<void(System::Exception*, Object*)> s_DebugInternalLogException{
    "NuvraEngine.Debug::Internal_LogException(System.Exception,NuvraEngine.Object)"};
InternalCall<void(Vector3*, Vector3*, Color*, float, int32_t)> s_DebugDrawLine{
    "NuvraEngine.Debug::INTERNAL_CALL_DrawLine(NuvraEngine.Vector3&,NuvraEngine.Vector3&,NuvraEngine.Color&,"
    "System.Single,System.Boolean)"};
InternalCall<void()> s_DebugBreak{"NuvraEngine.Debug::Break()"};
InternalCall<int32_t()> s_DebugIsDebugBuild{"NuvraEngine.Debug::get_isDebugBuild()"};
InternalCall<void(int32_t, int32_t)> s_ApplicationSetLogCallbackDefined{
    "NuvraEngine.Application::SetLogCallbackDefined(System.Boolean,System.Boolean)"};
InternalCall<void()> s_NativeUnhandledExceptionHandler{
    "NuvraEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler()"};

constexpr int32_t kLevelInformation = 0;
constexpr int32_t kLevelWarning = 1;
constexpr int32_t kLevelError = 2;

// Null becomes the null-message text.
System::String* TextOrNullText(System::Object* message)
{
    return message != nullptr ? message->ToString() : Debug::NullMessageText();
}

// Null raises NullReferenceException.
System::String* TextOf(System::Object* message)
{
    if (message == nullptr)
        Runtime::ThrowNullReference();
    return message->ToString();
}

LogCallback* CombineHandlers(LogCallback* stored, LogCallback* handler)
{
    // Combine leaves both operands unchanged and returns the joined list typed as the base
    // Delegate, so the result is cast back with a check and the caller has to store it.
    return static_cast<LogCallback*>(
        CastChecked(System::Delegate::Combine(stored, handler), Runtime::ClassOf<LogCallback>()));
}

LogCallback* RemoveHandler(LogCallback* stored, LogCallback* handler)
{
    // Remove takes out the last matching occurrence, so a handler added twice needs two removals.
    // The result is null once the list is empty.
    return static_cast<LogCallback*>(
        CastChecked(System::Delegate::Remove(stored, handler), Runtime::ClassOf<LogCallback>()));
}
} // namespace

System::String* Debug::NullMessageText()
{
    return System::String::NewUtf8("Null");
}

void Debug::Log(System::Object* message)
{
    Internal_Log(kLevelInformation, TextOrNullText(message), nullptr);
}

void Debug::Log(System::Object* message, NuvraEngine::Object* context)
{
    Internal_Log(kLevelInformation, TextOrNullText(message), context);
}

void Debug::LogError(System::Object* message)
{
    Internal_Log(kLevelError, TextOrNullText(message), nullptr);
}

void Debug::LogError(System::Object* message, NuvraEngine::Object* context)
{
    Internal_Log(kLevelError, TextOf(message), context);
}

void Debug::LogWarning(System::Object* message)
{
    Internal_Log(kLevelWarning, TextOf(message), nullptr);
}

void Debug::LogWarning(System::Object* message, NuvraEngine::Object* context)
{
    Internal_Log(kLevelWarning, TextOf(message), context);
}

void Debug::LogException(System::Exception* exception)
{
    Internal_LogException(exception, nullptr);
}

void Debug::LogException(System::Exception* exception, NuvraEngine::Object* context)
{
    Internal_LogException(exception, context);
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest)
{
    s_DebugDrawLine(&start, &end, &color, duration, depthTest ? 1 : 0);
}

void Debug::Break()
{
    s_DebugBreak();
}

bool Debug::get_isDebugBuild()
{
    return s_DebugIsDebugBuild() != 0;
}

void Debug::Internal_Log(int32_t level, System::String* message, NuvraEngine::Object* context)
{
    s_DebugInternalLog(level, message, context);
}

void Debug::Internal_LogException(System::Exception* exception, NuvraEngine::Object* context)
{
    s_DebugInternalLogException(exception, context);
}

LogCallback* Application::s_LogMessageReceived = nullptr;
LogCallback* Application::s_LogMessageReceivedOnAnyThread = nullptr;
LogCallback* Application::s_RegisteredLogCallback = nullptr;

void Application::add_logMessageReceived(LogCallback* handler)
{
    s_LogMessageReceived = CombineHandlers(s_LogMessageReceived, handler);
    // The second flag repeats whether any-thread handlers exist. A fixed false here would tell the
    // engine there are none: with one such handler stored the call is (true, true), without one
    // (true, false).
    SetLogCallbackDefined(true, s_LogMessageReceivedOnAnyThread != nullptr);
}

void Application::remove_logMessageReceived(LogCallback* handler)
{
    // The engine is not told. After the last handler goes the field is null, and CallLogCallback
    // then passes over this list.
    s_LogMessageReceived = RemoveHandler(s_LogMessageReceived, handler);
}

void Application::add_logMessageReceivedOnAnyThread(LogCallback* handler)
{
    s_LogMessageReceivedOnAnyThread = CombineHandlers(s_LogMessageReceivedOnAnyThread, handler);
    SetLogCallbackDefined(true, true);
}

void Application::remove_logMessageReceivedOnAnyThread(LogCallback* handler)
{
    s_LogMessageReceivedOnAnyThread = RemoveHandler(s_LogMessageReceivedOnAnyThread, handler);
}

void Application::RegisterLogCallback(LogCallback* handler, bool anyThread)
{
    LogCallback* previous = __atomic_load_n(&s_RegisteredLogCallback, __ATOMIC_SEQ_CST);
    if (previous != nullptr)
    {
        // Which of the two lists took the previous handler is not recorded, so it is removed from
        // both; removing a handler that a list does not hold leaves that list as it was.
        remove_logMessageReceived(previous);
        remove_logMessageReceivedOnAnyThread(previous);
    }
    // Stored before the null test, so registering null just drops the old handler: after A and
    // then null, A's entry is removed, the field is null and nothing is added.
    __atomic_store_n(&s_RegisteredLogCallback, handler, __ATOMIC_SEQ_CST);
    if (handler == nullptr)
        return;
    if (anyThread)
        add_logMessageReceivedOnAnyThread(handler);
    else
        add_logMessageReceived(handler);
}

void Application::CallLogCallback(System::String* message, System::String* stackTrace, int32_t logType,
                                  bool onMainThread)
{
    // A main-thread message goes to both lists, the main-thread handlers first, so a handler
    // present in both is called twice.
    if (onMainThread)
    {
        // The field is read once into a local, so the delegate tested is the one invoked even if a
        // handler is removed meanwhile.
        if (LogCallback* handlers = s_LogMessageReceived)
            handlers->Invoke(message, stackTrace, logType);
    }
    if (LogCallback* handlers = s_LogMessageReceivedOnAnyThread)
        handlers->Invoke(message, stackTrace, logType);
}

void Application::SetLogCallbackDefined(bool defined, bool threaded)
{
    s_ApplicationSetLogCallbackDefined(defined ? 1 : 0, threaded ? 1 : 0);
}

void Application::RegisterClass(Runtime::ClassBuilder<Application>& builder)
{
    builder.StaticField("advertisingIdentifierCallback", &Application::advertisingIdentifierCallback);
    builder.StaticField("s_LogMessageReceived", &Application::s_LogMessageReceived);
    builder.StaticField("s_LogMessageReceivedOnAnyThread", &Application::s_LogMessageReceivedOnAnyThread);
    builder.StaticField("s_RegisteredLogCallback", &Application::s_RegisteredLogCallback);
    builder.Method<&Application::CallLogCallback>("CallLogCallback", Runtime::kMethodPrivate);
}

void UnhandledExceptionHandler::HandleException(System::Object*, System::Object* exceptionObject)
{
    if (System::Exception* exception = Runtime::As<System::Exception>(exceptionObject))
        LogExceptionChain(System::String::NewUtf8("Unhandled Exception: "), exception);
    // Comes last because on the main thread this call ends the process, and the chain has to be
    // logged by then.
    NativeUnhandledExceptionHandler();
}

// Walks the inner exceptions in a loop and stops at the first exception without one. If A wraps B
// and B wraps C, three errors are logged: "Unhandled Exception: " with A's text, then "Inner
// Exception: " with B's and again with C's. The exception passed in must not be null, as its inner
// exception is read directly.
void UnhandledExceptionHandler::LogExceptionChain(System::String* title, System::Exception* exception)
{
    System::String* innerTitle = nullptr;
    while (true)
    {
        Debug::LogError(System::String::Concat(title, Runtime::Ref<System::Exception>(exception)->ToString()));
        System::Exception* inner = exception->GetInnerException();
        if (inner == nullptr)
            return;
        if (innerTitle == nullptr)
            innerTitle = System::String::NewUtf8("Inner Exception: ");
        title = innerTitle;
        exception = inner;
    }
}

void UnhandledExceptionHandler::NativeUnhandledExceptionHandler()
{
    s_NativeUnhandledExceptionHandler();
}
} // namespace NuvraEngine
