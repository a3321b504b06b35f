/*
 * Holds the one path by which an uncounted call reaches the runtime and has its exception kept,
 * logged and turned into a null answer; the derived ScriptingInvocation uses it with its own
 * argument array.
 */
#include "engine/scripting/ScriptingInvocationNoArgs.h"

#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingObjectAccess.h"

ScriptingObjectPtr ScriptingInvocationNoArgs::InvokeWithArguments(void** arguments, ScriptingExceptionPtr* exceptionOut)
{
    ScriptingExceptionPtr local = nullptr;
    // Cleared before the call so that a value left over in the caller's variable is not taken for
    // a new exception.
    ScriptingExceptionPtr* slot = exceptionOut != nullptr ? exceptionOut : &local;
    *slot = nullptr;
    ScriptingObjectPtr result = InvokeScriptingMethod(method, object, arguments, slot);
    exception = *slot;
    if (exception == nullptr)
        return result;
    if (logException == 1)
        LogScriptingException(exception, objectInstanceIDContextForException, "");
    return nullptr;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Invoke(ScriptingExceptionPtr* exceptionOut)
{
    // Gives the runtime a valid array address although there are no arguments to read.
    void* none[1] = {nullptr};
    return InvokeWithArguments(none, exceptionOut);
}

bool ScriptingInvocationNoArgs::Check() const
{
    return true;
}
