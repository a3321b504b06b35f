/*
 * Splits the work of the engine-object base between two sources. Identity and null tests are
 * decided here from the wrapper's two fields, with no engine call. Naming, cloning, destroying and
 * searching go through the file-local internal calls. The cloning paths test for a null original
 * first, and the single-object search is built on the array search.
 */
#include "engine/scripting/api/core/Object.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

namespace NuvraEngine
{
namespace
{
// One message for every instantiation form.
constexpr const char* kCloneNullMessage = "The Object you want to instantiate is null.";

// The text names the managed method and its parameter types, while the template argument gives the
// native signature. The two must be changed together: a managed Boolean travels as int32_t, and a
// by-reference struct as a pointer.
InternalCall<System::String*(Object*)> s_ObjectToString{"NuvraEngine.Object::ToString()"};
InternalCall<System::String*(Object*)> s_ObjectGetName{"NuvraEngine.Object::get_name()"};
InternalCall<void(Object*, System::String*)> s_ObjectSetName{"NuvraEngine.Object::set_name(System.String)"};
InternalCall<void(Object*, int32_t)> s_ObjectSetHideFlags{"NuvraEngine.Object::set_hideFlags(NuvraEngine.HideFlags)"};
InternalCall<void(Object*, float)> s_ObjectDestroy{"NuvraEngine.Object::Destroy(NuvraEngine.Object,System.Single)"};
InternalCall<void(Object*, int32_t)> s_ObjectDestroyImmediate{
    "NuvraEngine.Object::DestroyImmediate(NuvraEngine.Object,System.Boolean)"};
InternalCall<void(Object*, float)> s_ObjectDestroyObject{
    "NuvraEngine.Object::DestroyObject(NuvraEngine.Object,System.Single)"};
InternalCall<void(Object*)> s_ObjectDontDestroyOnLoad{"NuvraEngine.Object::DontDestroyOnLoad(NuvraEngine.Object)"};
InternalCall<System::ArrayOf<Object*>*(System::Type*)> s_ObjectFindObjectsOfType{
    "NuvraEngine.Object::FindObjectsOfType(System.Type)"};
InternalCall<Object*(Object*)> s_ObjectCloneSingle{"NuvraEngine.Object::Internal_CloneSingle(NuvraEngine.Object)"};
InternalCall<Object*(Object*, Vector3*, Quaternion*)> s_ObjectInstantiateSingle{
    "NuvraEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(NuvraEngine.Object,NuvraEngine.Vector3&,"
    "NuvraEngine.Quaternion&)"};
} // namespace

// Equals, the operators and ObjectRef's == all end here. For example, a destroyed wrapper with ID
// 42 equals null, yet still equals another reference with ID 42. Two wrappers not yet bound both
// hold ID 0, so they compare equal.
bool Object::CompareObjects(Object* a, Object* b)
{
    if (a == nullptr && b == nullptr)
        return true;
    if (a != nullptr && b != nullptr)
        return a->m_InstanceID == b->m_InstanceID;
    // Exactly one side is null at this point, so the other can be dereferenced.
    const Object* present = a != nullptr ? a : b;
    return present->m_CachedPtr == nullptr;
}

bool Object::Equals(System::Object* other)
{
    // A non-engine object arrives as null, so the answer then depends on this wrapper's native
    // pointer alone.
    return CompareObjects(this, Runtime::As<Object>(other));
}

System::String* Object::ToString()
{
    return s_ObjectToString(this);
}

System::String* Object::get_name()
{
    return s_ObjectGetName(this);
}

void Object::set_name(System::String* name)
{
    s_ObjectSetName(this, name);
}

void Object::set_hideFlags(int32_t flags)
{
    s_ObjectSetHideFlags(this, flags);
}

bool Object::HasNativeObject(Object* x)
{
    // Unlike op_Implicit, which answers false for null, this raises.
    if (x == nullptr)
        Runtime::ThrowNullReference();
    return x->m_CachedPtr != nullptr;
}

void Object::CheckNullArgument(System::Object* arg, const char* message)
{
    if (arg == nullptr)
        Runtime::ThrowArgument(message);
}

// Shared by the untyped and the templated Instantiate; the template casts the result afterwards.
Object* Object::CloneChecked(Object* original)
{
    CheckNullArgument(original, kCloneNullMessage);
    return s_ObjectCloneSingle(original);
}

Object* Object::Instantiate(Object* original)
{
    return CloneChecked(original);
}

Object* Object::Instantiate(Object* original, Vector3 position, Quaternion rotation)
{
    CheckNullArgument(original, kCloneNullMessage);
    // Both addresses point at this function's by-value parameters, so they are valid only until
    // the call returns.
    return s_ObjectInstantiateSingle(original, &position, &rotation);
}

void Object::Destroy(Object* object, float delay)
{
    s_ObjectDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object, bool allowDestroyingAssets)
{
    s_ObjectDestroyImmediate(object, allowDestroyingAssets ? 1 : 0);
}

void Object::DestroyObject(Object* object, float delay)
{
    s_ObjectDestroyObject(object, delay);
}

void Object::DontDestroyOnLoad(Object* target)
{
    s_ObjectDontDestroyOnLoad(target);
}

System::ArrayOf<Object*>* Object::FindObjectsOfType(System::Type* type)
{
    return s_ObjectFindObjectsOfType(type);
}

Object* Object::FindObjectOfType(System::Type* type)
{
    // The array's class is the searched one: read it as an array of any references.
    Runtime::Ref<System::Array> found = reinterpret_cast<System::Array*>(FindObjectsOfType(type));
    // An empty result gives null instead of reading element 0.
    return found->GetLength() > 0 ? static_cast<Object*>(found->GetReference(0)) : nullptr;
}

void Object::RegisterClass(Runtime::ClassBuilder<Object>& builder)
{
    // With 8-byte pointers, the ID at offset 16 ends at 20 and alignment moves the pointer to 24,
    // matching the header's constants. Reordering the members would break that.
    builder.Field("m_InstanceID", &Object::m_InstanceID);
    builder.Field("m_CachedPtr", &Object::m_CachedPtr);
}

System::Type* TypeOf(Runtime::Class* klass)
{
    return klass != nullptr ? klass->GetTypeObject() : nullptr;
}

System::Object* CastChecked(System::Object* object, Runtime::Class* klass)
{
    // Null passes for every class. Removing the last event handler or a failed CreateInstance
    // therefore yields null, not InvalidCastException.
    if (object != nullptr && !Runtime::IsInstanceOf(object, klass))
        Runtime::ThrowInvalidCast();
    return object;
}
} // namespace NuvraEngine
