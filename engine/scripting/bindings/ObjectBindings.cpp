// NuvraEngine.Object and NuvraEngine.ScriptableObject internal calls.
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptableObject.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "engine/serialize/CloneObject.h"

#include <string>

namespace Scripting::Bindings
{
namespace
{
using NuvraEngine::Object;

// Gives the object's name followed by its type in brackets: an object named Lamp of class Light
// becomes "Lamp (NuvraEngine.Light)".
System::String* ObjectToString(Object* self)
{
    Nuvra::Object* native = NativeOrNull<Nuvra::Object>(self);
    // A null or destroyed object gives the text "null" instead of an exception, so scripts can
    // print such references.
    if (native == nullptr)
        return CreateScriptingString("null");
    std::string typeName;
    // The cast to MonoBehaviour is valid only after this test. A script component shows its
    // script's own display name, without the engine namespace prefix used for the other classes.
    if (native->IsMonoBehaviour())
        typeName = static_cast<Nuvra::MonoBehaviour*>(native)->ScriptDisplayName().c_str();
    else
        typeName = std::string("NuvraEngine.") + GetClassNameOfObject(native);
    const std::string text = std::string(native->GetName()) + " (" + typeName + ")";
    return CreateScriptingString(text.c_str());
}

// Unlike ObjectToString, this raises when there is no native object.
System::String* ObjectGetName(Object* self)
{
    return CreateScriptingString(NativeOrRaise<Nuvra::Object>(self).GetName());
}

void ObjectSetName(Object* self, System::String* name)
{
    Nuvra::Object& native = NativeOrRaise<Nuvra::Object>(self);
    // The converted string is a temporary that lives until SetName returns.
    native.SetName(ScriptingStringToCpp(name).c_str());
}

// The flags are a bit set; the cast keeps the bits and only changes the sign interpretation.
void ObjectSetHideFlags(Object* self, int32_t flags)
{
    NativeOrRaise<Nuvra::Object>(self).SetHideFlags(static_cast<uint32_t>(flags));
}

// Serves both Destroy and DestroyObject. The request names the object by instance ID and not by
// pointer.
void ObjectDestroy(Object* object, float delay)
{
    // The ID is read only if the native object still exists; a null or already destroyed object is
    // passed as 0 and does not raise.
    DestroyForScript(NativeOrNull<Nuvra::Object>(object) != nullptr ? GetInstanceIDFromScriptingWrapper(object) : 0,
                     delay);
}

// The second argument is accepted to match the managed signature and is ignored. The object goes
// on as a pointer, null if it no longer exists, and there is no delay.
void ObjectDestroyImmediate(Object* object, int32_t)
{
    DestroyImmediateForScript(NativeOrNull<Nuvra::Object>(object));
}

void ObjectDontDestroyOnLoad(Object* object)
{
    // A null or destroyed object is skipped silently.
    if (Nuvra::Object* native = NativeOrNull<Nuvra::Object>(object))
        GetSceneManager().AddDontDestroyOnLoad(*native);
}

// A null type raises before the search starts.
System::ArrayOf<Object*>* ObjectFindObjectsOfType(System::Type* type)
{
    ThrowIfNullArgument(reinterpret_cast<ScriptingObjectPtr>(type));
    // The cast only changes the static type of the array and does not check the elements.
    return reinterpret_cast<System::ArrayOf<Object*>*>(FindAllObjectsOfType(type, 1));
}

// Raises if there is no original to copy, and returns the wrapper of the clone, not of the
// original.
Object* ObjectCloneSingle(Object* original)
{
    return WrapperAs<Object>(CloneObject(&NativeOrRaise<Nuvra::Object>(original)));
}

// Clones as ObjectCloneSingle does, but hands the position and rotation to the cloning step, so
// the copy need not be moved afterwards.
Object* ObjectInstantiateSingle(Object* original, NuvraEngine::Vector3* position, NuvraEngine::Quaternion* rotation)
{
    // The original is resolved first, so a destroyed one raises before the position and rotation
    // are read.
    Nuvra::Object& source = NativeOrRaise<Nuvra::Object>(original);
    return WrapperAs<Object>(CloneObject(&source, Vector3f(position->x, position->y, position->z),
                                         Quaternionf(rotation->x, rotation->y, rotation->z, rotation->w)));
}

// Here the managed object already exists and is passed in; the two functions below return a
// managed object instead.
void ScriptableCreateForManaged(NuvraEngine::ScriptableObject* self)
{
    CreateScriptableObjectForManaged(self);
}

// Finds the class by its name, given as text; ScriptableCreateFromType takes the type itself.
NuvraEngine::ScriptableObject* ScriptableCreateByName(System::String* className)
{
    return reinterpret_cast<NuvraEngine::ScriptableObject*>(
        CreateScriptableObjectByName(ScriptingStringToCpp(className).c_str()));
}

NuvraEngine::ScriptableObject* ScriptableCreateFromType(System::Type* type)
{
    return reinterpret_cast<NuvraEngine::ScriptableObject*>(CreateScriptableObjectFromType(type));
}
} // namespace

// Binds the functions above to their managed names. The casts drop the signatures, so each
// function's parameters must be kept equal to the managed declaration by hand.
void RegisterObjectInternalCalls()
{
    RegisterInternalCall("NuvraEngine.Object::ToString", reinterpret_cast<const void*>(&ObjectToString));
    RegisterInternalCall("NuvraEngine.Object::get_name", reinterpret_cast<const void*>(&ObjectGetName));
    RegisterInternalCall("NuvraEngine.Object::set_name", reinterpret_cast<const void*>(&ObjectSetName));
    RegisterInternalCall("NuvraEngine.Object::set_hideFlags", reinterpret_cast<const void*>(&ObjectSetHideFlags));
    RegisterInternalCall("NuvraEngine.Object::Destroy", reinterpret_cast<const void*>(&ObjectDestroy));
    // The same function under a second managed name, so a change to ObjectDestroy affects both.
    RegisterInternalCall("NuvraEngine.Object::DestroyObject", reinterpret_cast<const void*>(&ObjectDestroy));
    RegisterInternalCall("NuvraEngine.Object::DestroyImmediate", reinterpret_cast<const void*>(&ObjectDestroyImmediate));
    RegisterInternalCall("NuvraEngine.Object::DontDestroyOnLoad",
                         reinterpret_cast<const void*>(&ObjectDontDestroyOnLoad));
    RegisterInternalCall("NuvraEngine.Object::FindObjectsOfType",
                         reinterpret_cast<const void*>(&ObjectFindObjectsOfType));
    RegisterInternalCall("NuvraEngine.Object::Internal_CloneSingle", reinterpret_cast<const void*>(&ObjectCloneSingle));
    RegisterInternalCall("NuvraEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",
                         reinterpret_cast<const void*>(&ObjectInstantiateSingle));
    RegisterInternalCall("NuvraEngine.ScriptableObject::Internal_CreateScriptableObject",
                         reinterpret_cast<const void*>(&ScriptableCreateForManaged));
    RegisterInternalCall("NuvraEngine.ScriptableObject::CreateInstance",
                         reinterpret_cast<const void*>(&ScriptableCreateByName));
    RegisterInternalCall("NuvraEngine.ScriptableObject::CreateInstanceFromType",
                         reinterpret_cast<const void*>(&ScriptableCreateFromType));
}
} // namespace Scripting::Bindings
