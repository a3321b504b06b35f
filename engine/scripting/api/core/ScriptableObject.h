// NuvraEngine.ScriptableObject: the managed base of script-defined data objects that are not
// components. The constructor asks the engine for the object's engine side (which warns that
// CreateInstance is the way); CreateInstance makes one by script class name or by type and
// answers null after the engine logged why it could not. Adds no field. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"

namespace NuvraEngine
{
class ScriptableObject : public Object
{
public:
    ScriptableObject();

    static ScriptableObject* CreateInstance(System::String* className);
    static ScriptableObject* CreateInstance(System::Type* type) { return CreateInstanceFromType(type); }
    static ScriptableObject* CreateInstanceFromType(System::Type* type);
    // InvalidCastException when the result is not a T.
    template <class T>
    static T* CreateInstance()
    {
        return static_cast<T*>(CastChecked(CreateInstanceFromType(NuvraEngine::TypeOf<T>()), Runtime::ClassOf<T>()));
    }

    static void Internal_CreateScriptableObject(ScriptableObject* self);
    static void RegisterClass(Runtime::ClassBuilder<ScriptableObject>& builder);
};
} // namespace NuvraEngine
