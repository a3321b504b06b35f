// Access of the runtime's own code to the private state of Class (creation, hooks, lazily
// created members). Internal to platform/runtime.
#pragma once

#include "platform/runtime/Class.h"

namespace Runtime
{
struct ClassAccess
{
    // A new empty class recorded in the registry (caller holds the registry lock).
    static Class* NewClass(const char* nativeTypeName);
    static void (*Construct(const Class* klass))(void*) { return klass->m_Construct; }
    static void (*ConstructArray(const Class* klass))(void*) { return klass->m_ConstructArray; }
    static void SetConstructArray(Class* klass, void (*construct)(void*)) { klass->m_ConstructArray = construct; }
    static void (*Thrower(const Class* klass))(System::Exception*) { return klass->m_Throw; }
    static void* (*InterfaceCast(const Class* klass))(System::Object*) { return klass->m_InterfaceCast; }
    static void SetKind(Class* klass, TypeKind kind);
    static void SetPointerFree(Class* klass, bool pointerFree) { klass->m_PointerFree = pointerFree; }
    static void SetValueType(Class* klass, bool valueType) { klass->m_IsValueType = valueType; }
    static void SetInstanceSize(Class* klass, int32_t size) { klass->m_InstanceSize = size; }
    static void SetNamespace(Class* klass, const char* nameSpace) { klass->m_Namespace = nameSpace; }
    static void SetName(Class* klass, const char* name) { klass->m_Name = name; }
    static int32_t FieldsEnd(const Class* klass) { return klass->m_FieldsEnd; }
    static bool IsGenericParameter(const Class* klass) { return klass->m_IsGenericParameter; }
};
} // namespace Runtime
