// A call from engine code into a managed method without arguments: method, target (null for a
// static method), the engine object blamed when the method throws and whether to log. Invoke
// never lets a managed exception escape: the exception is kept in the invocation, written to
// the caller's slot, logged against the blame instance ID when logException is 1, and the call
// answers null. Built on the caller's stack for one call; the calling thread must be attached.
#pragma once

#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs()
        : method(nullptr), object(nullptr), objectInstanceIDContextForException(0), logException(1), exception(nullptr)
    {
    }
    explicit ScriptingInvocationNoArgs(ScriptingMethodPtr m)
        : method(m), object(nullptr), objectInstanceIDContextForException(0), logException(1), exception(nullptr)
    {
    }
    virtual ~ScriptingInvocationNoArgs() = default;

    virtual ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exception);
    virtual bool Check() const;

    ScriptingMethodPtr method;
    ScriptingObjectPtr object;
    int32_t objectInstanceIDContextForException;
    uint8_t logException;
    ScriptingExceptionPtr exception;

protected:
    // Calls the runtime and handles an exception as described above.
    ScriptingObjectPtr InvokeWithArguments(void** arguments, ScriptingExceptionPtr* exceptionOut);
};
