// System::Nullable<T> ("Nullable`1"): the optional-value wrapper of a value type, a has-value
// flag and the value, registered on first use of its C++ type. NullableSupport answers the
// wrapped type of an instance class. The definition registers with the class library. Any
// thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"

namespace Runtime
{
class Class;
class Image;
}

namespace System
{
class NullableSupport
{
public:
    // "System.Nullable`1"; null before the class library is registered.
    static Runtime::Class* GetDefinition();
    // The T of a Nullable<T> class; null for every other class (null included).
    static Runtime::Class* GetUnderlyingType(const Runtime::Class* type);
    static bool IsNullable(const Runtime::Class* type) { return GetUnderlyingType(type) != nullptr; }
    static void RegisterDefinition(Runtime::Image* core);
};

template <class T>
struct Nullable
{
    bool hasValue;
    T value;

    static void RegisterGenericInstance(Runtime::ClassBuilder<Nullable>& builder)
    {
        builder.InstanceOf(NullableSupport::GetDefinition(), {Runtime::ClassOf<T>()});
        builder.Field("hasValue", &Nullable::hasValue, Runtime::kFieldPrivate);
        builder.Field("value", &Nullable::value, Runtime::kFieldPrivate).DeclaredAsGenericParameter(0);
    }
};
} // namespace System
