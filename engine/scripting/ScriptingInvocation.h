// A call from engine code into a managed method with up to ten arguments (ScriptingArgumentList).
// Same contract as ScriptingInvocationNoArgs: a managed exception never escapes, it is kept,
// written to the caller's slot, optionally logged against the blame object, and the call
// answers null (false for InvokeReturningBool). The argument list allocates nothing on the
// engine side. Caller's stack, attached thread.
#pragma once

#include "engine/scripting/ScriptingArgumentList.h"
#include "engine/scripting/ScriptingInvocationNoArgs.h"

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation();
    explicit ScriptingInvocation(ScriptingMethodPtr method);
    // The method of that name (any parameter count) in the object's class or its bases.
    ScriptingInvocation(ScriptingObjectPtr target, const char* methodName);
    // The method of that name in the class or its bases.
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);
    // Class by assembly, namespace and name, then the method; null method when either is missing.
    ScriptingInvocation(const char* assembly, const char* nameSpace, const char* className, const char* methodName);

    ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exception) override;
    // counted selects the runtime's form given the argument count (boxed arguments).
    ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exception, bool counted);
    // The argument count equals the method's parameter count.
    bool Check() const override;
    // Null without calling when Check fails.
    ScriptingObjectPtr InvokeChecked(ScriptingExceptionPtr* exception);
    // False when an exception was raised, else the returned boxed boolean.
    bool InvokeReturningBool(ScriptingExceptionPtr* exception);
    // Lowers the count to the method's parameter count when larger.
    void TrimArguments();
    // A one-argument call of a static method with the wrapper given.
    static ScriptingObjectPtr InvokeStaticWithObject(ScriptingMethodPtr method, ScriptingObjectPtr wrapper);

    ScriptingArgumentList& Arguments() { return m_Arguments; }
    void AddBoolean(bool value) { m_Arguments.AddBoolean(value); }
    void AddInt(int32_t value) { m_Arguments.AddInt(value); }
    void AddFloat(float value) { m_Arguments.AddFloat(value); }
    void AddEnum(int32_t value) { m_Arguments.AddEnum(value); }
    void AddIntPtr(void* value) { m_Arguments.AddIntPtr(value); }
    void AddString(const char* utf8) { m_Arguments.AddString(utf8); }
    void AddObject(ScriptingObjectPtr value) { m_Arguments.AddObject(value); }
    void AddStruct(void* address) { m_Arguments.AddStruct(address); }
    void AddArray(ScriptingArrayPtr array) { m_Arguments.AddArray(array); }

private:
    ScriptingArgumentList m_Arguments;
};
