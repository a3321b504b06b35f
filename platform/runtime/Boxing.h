// Boxing: a boxed value is an object of the value type's class whose storage is the object
// header followed by the value (Runtime::kObjectHeaderSize bytes in). Boxes of pointer-free
// values are allocated pointer-free. Any attached thread.
#pragma once

#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/Throw.h"

#include <type_traits>

namespace System
{
class String;
}

namespace Runtime
{
class Class;

// A box of the value (GetValueSize bytes are copied). For a reference class, value points to a
// reference and that reference is returned as it is. Null for a null class.
System::Object* Box(Class* klass, const void* value);
// The address of the value inside a box; raises NullReferenceException for null.
void* Unbox(System::Object* box);
// Unbox after checking that the box's class is klass (an enum box also unboxes as its
// underlying type and back); raises InvalidCastException otherwise.
void* UnboxChecked(System::Object* box, const Class* klass);

// Text of boxed values for System::Object::ToString (installed by the class library's number
// formatting); null answers fall back to the class name.
using BoxFormatter = System::String* (*)(System::Object* box);
void SetBoxFormatter(BoxFormatter formatter);
BoxFormatter GetBoxFormatter();

template <class T>
System::Object* Box(const T& value)
{
    return Box(ClassOf<T>(), &value);
}

// T a value type: the unboxed value. T a reference (C*): the checked cast.
template <class T>
T Unbox(System::Object* object)
{
    if constexpr (std::is_pointer_v<T>)
    {
        using C = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (object != nullptr && !IsInstanceOf(object, ClassOf<C>()))
            ThrowInvalidCast();
        if constexpr (std::is_base_of_v<System::Object, C>)
            return static_cast<T>(object);
        else
            return dynamic_cast<T>(object);
    }
    else
    {
        return *static_cast<T*>(UnboxChecked(object, ClassOf<T>()));
    }
}
} // namespace Runtime
