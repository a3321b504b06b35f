// Class tests and casts of managed references by their runtime class (never by C++ RTTI, so
// they also work on objects that have not been constructed yet). Thread-safe.
#pragma once

#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/Throw.h"

namespace Runtime
{
class Class;

// True when object is not null and its class is klass or derives from (or implements) it.
bool IsInstanceOf(const System::Object* object, const Class* klass);

// The object as T when it is an instance of T's class, else null.
template <class T>
T* As(System::Object* object)
{
    return IsInstanceOf(object, ClassOf<T>()) ? static_cast<T*>(object) : nullptr;
}

// The object as T; null stays null; another class raises InvalidCastException.
template <class T>
T* Cast(System::Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (!IsInstanceOf(object, ClassOf<T>()))
        ThrowInvalidCast();
    return static_cast<T*>(object);
}
} // namespace Runtime
