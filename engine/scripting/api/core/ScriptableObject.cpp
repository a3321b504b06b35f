/*
 * Routes both ways of making a scriptable object to the engine: direct construction, and creation
 * by class name or type.
 */
#include "engine/scripting/api/core/ScriptableObject.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(ScriptableObject*)> s_ScriptableCreateForManaged{
    "NuvraEngine.ScriptableObject::Internal_CreateScriptableObject(NuvraEngine.ScriptableObject)"};
InternalCall<ScriptableObject*(System::String*)> s_ScriptableCreateByName{
    "NuvraEngine.ScriptableObject::CreateInstance(System.String)"};
InternalCall<ScriptableObject*(System::Type*)> s_ScriptableCreateFromType{
    "NuvraEngine.ScriptableObject::CreateInstanceFromType(System.Type)"};
} // namespace

ScriptableObject::ScriptableObject()
{
    // Base constructors run first, so the engine receives the object before any derived
    // constructor body has run.
    Internal_CreateScriptableObject(this);
}

void ScriptableObject::Internal_CreateScriptableObject(ScriptableObject* self)
{
    s_ScriptableCreateForManaged(self);
}

ScriptableObject* ScriptableObject::CreateInstance(System::String* className)
{
    return s_ScriptableCreateByName(className);
}

// The type overload and the templated CreateInstance both come through here.
ScriptableObject* ScriptableObject::CreateInstanceFromType(System::Type* type)
{
    return s_ScriptableCreateFromType(type);
}

// Empty because the inherited fields are already described by Object::RegisterClass.
void ScriptableObject::RegisterClass(Runtime::ClassBuilder<ScriptableObject>&)
{
}
} // namespace NuvraEngine
