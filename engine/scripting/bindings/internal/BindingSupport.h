// Helpers shared by the internal-call implementations of the core API classes: the native object
// behind a wrapper (raising NullReferenceException with an empty message for a null or destroyed
// wrapper), wrappers of results, strings, tag numbers and booleans. Main thread.
#pragma once

#include "engine/core/Objects/Object.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Scripting::Bindings
{
// The native object of a wrapper, or null for a null or destroyed one. Read inline: every
// instance call pays for it.
template <class T>
T* NativeOrNull(const NuvraEngine::Object* wrapper)
{
    return wrapper == nullptr ? nullptr : static_cast<T*>(static_cast<Nuvra::Object*>(wrapper->GetCachedPtr()));
}

// The receiver rule: a null or destroyed wrapper raises before anything changes.
template <class T>
T& NativeOrRaise(const NuvraEngine::Object* wrapper)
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
// The UTF-8 bytes of a script string; empty for null.
std::string Utf8Of(ScriptingStringPtr text);

// One internal call of a registration table: its script-visible name and its function.
struct InternalCallEntry
{
    const char* name;
    const void* function;
};

template <size_t N>
void RegisterInternalCallEntries(const InternalCallEntry (&entries)[N])
{
    for (const InternalCallEntry& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
}

void RegisterObjectInternalCalls();
void RegisterGameObjectInternalCalls();
void RegisterTransformInternalCalls();
void RegisterLogInternalCalls();
void RegisterMathInternalCalls();
void RegisterServiceInternalCalls();
void RegisterInputInternalCalls();
void RegisterApplicationInternalCalls();
void RegisterLoadingInternalCalls();
void RegisterScreenInternalCalls();
void RegisterCameraInternalCalls();
void RegisterTextureInternalCalls();
void RegisterMaterialInternalCalls();
void RegisterSpriteInternalCalls();
void RegisterRendererInternalCalls();
void RegisterSkinnedMeshRendererInternalCalls();
void RegisterMeshFilterInternalCalls();
void RegisterCullingGroupInternalCalls();
void RegisterLightInternalCalls();

// The process-wide screen-reading permission of `Texture2D.ReadPixels`: allowed at start,
// withdrawn for good once a texture is made from a download without cross-domain permission.
bool IsScreenReadingAllowed();
void DisallowScreenReading();
} // namespace Scripting::Bindings
