// Helpers shared by the internal-call implementations of the core API classes: the native object
// behind a wrapper (raising NullReferenceException with an empty message for a null or destroyed
// wrapper), wrappers of results, strings, tag numbers and booleans. Main thread.
#pragma once

#include "engine/core/Objects/Object.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"

#include <cstdint>

namespace Scripting::Bindings
{
// The native object of a wrapper, or null for a null or destroyed one.
template <class T>
T* NativeOrNull(const void* wrapper)
{
    void* native = GetCachedPtrFromScriptingWrapper(static_cast<ScriptingObjectPtr>(const_cast<void*>(wrapper)));
    return static_cast<T*>(static_cast<Nuvra::Object*>(native));
}

// The receiver rule: a null or destroyed wrapper raises before anything changes.
template <class T>
T& NativeOrRaise(const void* wrapper)
{
    T* native = NativeOrNull<T>(wrapper);
    if (native == nullptr)
        RaiseNullExceptionObject(nullptr);
    return *native;
}

// The wrapper as the API's class (null for null).
template <class T>
T* WrapperAs(Nuvra::Object* object)
{
    return reinterpret_cast<T*>(WrapperForObject(object));
}

inline int32_t AsBoolean(bool value)
{
    return value ? 1 : 0;
}

// The tag number of a managed tag name: NullReferenceException "Tag: tag name is null." for
// null, NuvraException "Tag: %s is not defined." for an unknown name.
uint16_t TagNumberOf(ScriptingStringPtr tag);

void RegisterObjectInternalCalls();
void RegisterGameObjectInternalCalls();
void RegisterTransformInternalCalls();
void RegisterLogInternalCalls();
} // namespace Scripting::Bindings
