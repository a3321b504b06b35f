// System::Array: managed arrays of one or two dimensions. Layout after the object header: the
// bounds pointer (offset 16; null for one dimension), the total length as a pointer-sized word
// (offset 24), then the elements packed at the element size, element i at offset 32 + i * size.
// Reference elements are 8 bytes. Arrays of references are scanned by the collector; arrays of
// pointer-free values are allocated pointer-free. The class of an array is the array class of
// its element class (Class::GetArrayClass). Any attached thread may use arrays; concurrent
// writers to one array need their own locking.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
}

namespace System
{
// One dimension of a multi-dimensional array.
struct ArrayBounds
{
    uintptr_t length;
    intptr_t lowerBound;
};

class Array : public Object
{
public:
    static constexpr int32_t kDataOffset = 32;

    // A one-dimensional array of length zeroed elements. A negative length raises
    // OverflowException, an impossible size OutOfMemoryException.
    static Array* New(Runtime::Class* elementClass, int32_t length);
    // The same array with its elements left as the collector hands them out when the element
    // class is pointer-free (zeroed otherwise): for a caller that writes every element before the
    // array is seen by anyone else. Raises as New does.
    static Array* NewUncleared(Runtime::Class* elementClass, int32_t length);
    // A two-dimensional array, row-major (element [i, j] at i * length1 + j).
    static Array* New2D(Runtime::Class* elementClass, int32_t length0, int32_t length1);

    int32_t GetLength() const { return static_cast<int32_t>(m_Length); }
    int32_t GetRank() const { return m_Bounds == nullptr ? 1 : 2; }
    // The length of one dimension; raises IndexOutOfRangeException for another dimension.
    int32_t GetLength(int32_t dimension) const;
    Runtime::Class* GetElementClass() const;
    int32_t GetElementSize() const;

    // Unchecked: the caller keeps index below the length.
    void* GetElementAddress(int32_t index, int32_t elementSize)
    {
        return reinterpret_cast<char*>(this) + kDataOffset + static_cast<intptr_t>(index) * elementSize;
    }
    void* GetData() { return reinterpret_cast<char*>(this) + kDataOffset; }
    const void* GetData() const { return reinterpret_cast<const char*>(this) + kDataOffset; }

    // Raise IndexOutOfRangeException outside the bounds.
    void CheckIndex(int32_t index) const;
    void CheckIndex(int32_t index0, int32_t index1) const;

    // Checked access to reference elements; storing checks the value's class against the
    // element class (InvalidCastException for a mismatch).
    Object* GetReference(int32_t index) const;
    void SetReference(int32_t index, Object* value);

    // Checked typed access; T must match the element size.
    template <class T>
    T& At(int32_t index)
    {
        CheckIndex(index);
        return static_cast<T*>(GetData())[index];
    }
    template <class T>
    T& At(int32_t index0, int32_t index1)
    {
        CheckIndex(index0, index1);
        return static_cast<T*>(GetData())[static_cast<intptr_t>(index0) * m_Bounds[1].length + index1];
    }

    // Copies length elements between arrays of the same element class (overlap allowed).
    // Raises ArgumentNullException, ArgumentException or ArgumentOutOfRangeException as the
    // class library does.
    static void Copy(Array* source, int32_t sourceIndex, Array* destination, int32_t destinationIndex,
                     int32_t length);

    static void RegisterClass(Runtime::ClassBuilder<Array>& builder);

private:
    static Array* NewOneDimension(Runtime::Class* elementClass, int32_t length, bool cleared);

    ArrayBounds* m_Bounds;
    uintptr_t m_Length;
};
} // namespace System
