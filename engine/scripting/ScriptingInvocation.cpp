/*
 * Carries a managed call from its look-up to its result. The constructors settle method and
 * target, the Add functions fill m_Arguments, and the Invoke forms pass both to the runtime under
 * the exception handling of ScriptingInvocationNoArgs. A failed look-up is not reported: it leaves
 * method null, which Check answers with false.
 */
#include "engine/scripting/ScriptingInvocation.h"

#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"

ScriptingInvocation::ScriptingInvocation() = default;

ScriptingInvocation::ScriptingInvocation(ScriptingMethodPtr m) : ScriptingInvocationNoArgs(m)
{
}

// The class is taken from the object itself, so an override in a derived class can be found. A
// null target leaves method null; Invoke passes method on untested, so test it first or go through
// InvokeChecked.
ScriptingInvocation::ScriptingInvocation(ScriptingObjectPtr target, const char* methodName)
{
    object = target;
    if (target != nullptr)
        method = FindScriptingMethod(GetScriptingObjectClass(target), methodName, -1, 0);
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass, const char* methodName)
{
    if (klass != nullptr)
        method = FindScriptingMethod(klass, methodName, -1, 0);
}

ScriptingInvocation::ScriptingInvocation(const char* assembly, const char* nameSpace, const char* className,
                                         const char* methodName)
{
    ScriptingClassPtr klass = FindScriptingClassGlobal(assembly, nameSpace, className);
    if (klass != nullptr)
        method = FindScriptingMethod(klass, methodName, -1, 0);
}

ScriptingObjectPtr ScriptingInvocation::Invoke(ScriptingExceptionPtr* exceptionOut)
{
    return Invoke(exceptionOut, false);
}

ScriptingObjectPtr ScriptingInvocation::Invoke(ScriptingExceptionPtr* exceptionOut, bool counted)
{
    if (!counted)
        return InvokeWithArguments(m_Arguments.GetArguments(), exceptionOut);
    // InvokeWithArguments has no room for an argument count, so the counted form repeats its
    // steps: clear the slot, call, keep the exception, log it if wanted and answer null.
    ScriptingExceptionPtr local = nullptr;
    ScriptingExceptionPtr* slot = exceptionOut != nullptr ? exceptionOut : &local;
    *slot = nullptr;
    ScriptingObjectPtr result =
        InvokeScriptingMethod(method, object, m_Arguments.GetArguments(), slot, true, m_Arguments.Count());
    exception = *slot;
    if (exception == nullptr)
        return result;
    if (logException == 1)
        LogScriptingException(exception, objectInstanceIDContextForException, "");
    return nullptr;
}

bool ScriptingInvocation::Check() const
{
    // Compares counts only. Argument types are not looked at, so a matching count does not prove
    // that the values fit the parameters.
    return method != nullptr && m_Arguments.Count() == GetScriptingMethodParameterCount(method);
}

ScriptingObjectPtr ScriptingInvocation::InvokeChecked(ScriptingExceptionPtr* exceptionOut)
{
    if (!Check())
        return nullptr;
    return Invoke(exceptionOut);
}

bool ScriptingInvocation::InvokeReturningBool(ScriptingExceptionPtr* exceptionOut)
{
    ScriptingExceptionPtr local = nullptr;
    // The local slot lets the test below see an exception even when the caller passed no slot.
    ScriptingExceptionPtr* slot = exceptionOut != nullptr ? exceptionOut : &local;
    ScriptingObjectPtr result = Invoke(slot);
    if (*slot != nullptr || result == nullptr)
        return false;
    // A boxed boolean: the value follows the two-word object header.
    return *(reinterpret_cast<const uint8_t*>(result) + 16) != 0;
}

void ScriptingInvocation::TrimArguments()
{
    if (method == nullptr)
        return;
    // Only surplus arguments are dropped: three arguments for a one-parameter method become one,
    // while none for the same method stays none and Check still fails.
    const int32_t parameters = GetScriptingMethodParameterCount(method);
    if (m_Arguments.Count() > parameters)
        m_Arguments.SetCount(parameters);
}

ScriptingObjectPtr ScriptingInvocation::InvokeStaticWithObject(ScriptingMethodPtr m, ScriptingObjectPtr wrapper)
{
    ScriptingInvocation invocation(m);
    invocation.AddObject(wrapper);
    ScriptingExceptionPtr exception = nullptr;
    // The exception goes no further than the local variable. It is logged with instance ID 0, the
    // default, and the caller sees just a null result.
    return invocation.Invoke(&exception);
}
