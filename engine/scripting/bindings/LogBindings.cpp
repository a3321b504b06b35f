// NuvraEngine.Debug, the logging part of NuvraEngine.Application and
// NuvraEngine.UnhandledExceptionHandler internal calls.
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Thread.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/System/Exception.h"

#include <cstdio>
#include <cstdlib>

namespace Scripting::Bindings
{
namespace
{
// The engine log modes of the managed levels 0 (information), 1 (warning), 2 (error).
int LogModeOfLevel(int32_t level)
{
    switch (level)
    {
    case 0:
        return 17408;
    case 1:
        return 16896;
    case 2:
        return 16640;
    default:
        return 2113536;
    }
}

void DebugInternalLog(int32_t level, System::String* message, NuvraEngine::Object* context)
{
    const EngineString text = ScriptingStringToCpp(message);
    ReportEngineMessage(text.c_str(), 0, "", 0, LogModeOfLevel(level), GetInstanceIDFromScriptingWrapper(context));
}

void DebugInternalLogException(System::Exception* exception, NuvraEngine::Object* context)
{
    ThrowIfNullArgument(reinterpret_cast<ScriptingObjectPtr>(exception));
    LogScriptingException(exception, GetInstanceIDFromScriptingWrapper(context), "");
}

// The engine log's callback: every message to the scripts' handlers. A handler's exception stays
// here: logging must not fail its caller.
void ForwardLogToScripts(const char* message, const char* strippedTrace, int logType)
{
    try
    {
        NuvraEngine::Application::CallLogCallback(CreateScriptingString(message), CreateScriptingString(strippedTrace),
                                                  logType, Thread::CurrentThreadIsMainThread());
    }
    catch (System::Exception*)
    {
    }
}

// Nothing is drawn in this player; a break has no debugger to stop in.
void DebugDrawLine(NuvraEngine::Vector3*, NuvraEngine::Vector3*, NuvraEngine::Color*, float, int32_t)
{
}
void DebugBreak()
{
}
// The player is built as a release player.
int32_t DebugIsDebugBuild()
{
    return 0;
}

void ApplicationSetLogCallbackDefined(int32_t defined, int32_t threaded)
{
    SetScriptLogCallback(defined != 0 ? &ForwardLogToScripts : nullptr, threaded != 0);
}

void NativeUnhandledExceptionHandler()
{
    if (!Thread::CurrentThreadIsMainThread())
        return;
    // The exception has been logged: the process must not go on as if nothing happened.
    std::fflush(nullptr);
    std::_Exit(1);
}
} // namespace

void RegisterLogInternalCalls()
{
    RegisterInternalCall("NuvraEngine.Debug::Internal_Log", reinterpret_cast<const void*>(&DebugInternalLog));
    RegisterInternalCall("NuvraEngine.Debug::Internal_LogException",
                         reinterpret_cast<const void*>(&DebugInternalLogException));
    RegisterInternalCall("NuvraEngine.Debug::INTERNAL_CALL_DrawLine", reinterpret_cast<const void*>(&DebugDrawLine));
    RegisterInternalCall("NuvraEngine.Debug::Break", reinterpret_cast<const void*>(&DebugBreak));
    RegisterInternalCall("NuvraEngine.Debug::get_isDebugBuild", reinterpret_cast<const void*>(&DebugIsDebugBuild));
    RegisterInternalCall("NuvraEngine.Application::SetLogCallbackDefined",
                         reinterpret_cast<const void*>(&ApplicationSetLogCallbackDefined));
    RegisterInternalCall("NuvraEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler",
                         reinterpret_cast<const void*>(&NativeUnhandledExceptionHandler));
}
} // namespace Scripting::Bindings
