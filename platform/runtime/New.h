// Runtime::New<T>(args...): allocates a managed object of class T on the collected heap and
// runs its C++ constructor. The storage is zeroed and its class pointer set first; with no
// arguments the object is default-initialised (members without initialisers stay zero).
// Raises OutOfMemoryException when the collector has no memory. Registers the finalizer when
// the class overrides Finalize. Any thread attached to the runtime may call it.
#pragma once

#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Object.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace System
{
class Exception;
}

namespace Runtime
{
class Class;

namespace detail
{
// Zeroed storage of size bytes with the class pointer set; raises OutOfMemoryException.
void* AllocateObjectStorage(Class* klass, size_t size);
// Pointer-free storage of size bytes with the class pointer set and every other byte left as the
// collector hands it out: the caller writes all of them before the object is shared. For objects
// the caller fills whole (strings of known units); raises OutOfMemoryException.
void* AllocateUnclearedPointerFreeStorage(Class* klass, size_t size);
// Registers the finalizer of a newly constructed object when its class has one.
void ObjectConstructed(System::Object* object);
} // namespace detail

template <class T, class... A>
T* New(A&&... args)
{
    static_assert(std::is_base_of_v<System::Object, T>, "only managed classes are allocated with New");
    void* storage = detail::AllocateObjectStorage(ClassOf<T>(), sizeof(T));
    T* object;
    if constexpr (sizeof...(A) == 0)
        object = new (storage) T;
    else
        object = new (storage) T(std::forward<A>(args)...);
    detail::ObjectConstructed(object);
    return object;
}

// A new object of the class with zeroed fields and no constructor run (it has no vtable until
// RunDefaultConstructor); null when the class cannot be instantiated (abstract, interface,
// open generic, unregistered) or memory is exhausted. Value types give a zeroed box.
System::Object* CreateObject(Class* klass);
// Runs the class's parameterless constructor on an object from CreateObject (on the boxed
// value for value types). A managed exception is stored in *exception (or propagates when
// exception is null). Does nothing for a null object or a class without one.
void RunDefaultConstructor(System::Object* object, System::Exception** exception);
} // namespace Runtime
