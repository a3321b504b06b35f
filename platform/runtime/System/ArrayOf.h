// System::ArrayOf<T>: the typed face of a one-dimensional managed array, so that fields and
// parameters name their element type (T[] in managed terms). T is the element as stored:
// a value type (int32_t, float, a registered struct or enum) or a reference (String*,
// SomeClass*). Arrays created for an element class carry the ArrayOf type of that class, so
// a typed pointer to an array of the matching element type is always sound.
#pragma once

#include "platform/runtime/System/Array.h"

#include <cstdint>
#include <type_traits>

namespace Runtime
{
class Class;
template <class T>
Class* ClassOf();
template <class T>
class Ref;
}

namespace System
{
template <class T>
class ArrayOf final : public Array
{
    static_assert(!std::is_const_v<T> && !std::is_reference_v<T>, "array elements are plain values or references");

public:
    static ArrayOf* New(int32_t length)
    {
        return static_cast<ArrayOf*>(Array::New(Runtime::ClassOf<T>(), length));
    }
    // Elements not cleared (Array::NewUncleared): the caller writes all of them first.
    static ArrayOf* NewUncleared(int32_t length)
    {
        return static_cast<ArrayOf*>(Array::NewUncleared(Runtime::ClassOf<T>(), length));
    }

    T& At(int32_t index)
    {
        CheckIndex(index);
        return Data()[index];
    }
    const T& At(int32_t index) const
    {
        CheckIndex(index);
        return Data()[index];
    }
    T& operator[](int32_t index) { return At(index); }

    T* Data() { return static_cast<T*>(GetData()); }
    const T* Data() const { return static_cast<const T*>(GetData()); }
    T* begin() { return Data(); }
    T* end() { return Data() + GetLength(); }
};
} // namespace System

#include "platform/runtime/ClassOf.h"
