/*
 * Passes a script exception to the script side's handler and returns its answer; a null exception
 * gives false without a call.
 */
#include "engine/ui/imgui/GUIScriptEntries.h"

#include "engine/scripting/ScriptingInvocation.h"
#include "platform/runtime/System/Exception.h"

bool InvokeEndGUIFromException(ScriptingExceptionPtr exception)
{
    ScriptingInvocation fromException("NuvraEngine.dll", "NuvraEngine", "GUIUtility", "EndGUIFromException");
    if (fromException.method == nullptr || exception == nullptr)
        return false;
    fromException.AddObject(static_cast<ScriptingObjectPtr>(exception));
    fromException.logException = 0;
    // Receives an exception raised by the handler itself, which is not logged.
    ScriptingExceptionPtr second = nullptr;
    return fromException.InvokeReturningBool(&second);
}
