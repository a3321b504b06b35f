/*
 * Creates managed arrays as single collector blocks and checks element access and copies against
 * their bounds and element class. New and NewUncleared share NewOneDimension, while New2D lays a
 * bounds table behind the elements. A null m_Bounds is what marks an array as one-dimensional, and
 * the rank, length and index checks all depend on it. The element class is read back from the
 * object's class, so it is not stored in the array.
 */
#include "platform/runtime/System/Array.h"

#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/internal/ClassAccess.h"
#include "platform/runtime/internal/GcApi.h"

#include <cstring>

namespace System
{
namespace
{
// Arrays larger than this are refused as out of memory.
constexpr uint64_t kMaxArrayBytes = 0x7FFFFFFFull;

// Builds the array object in storage the caller has already allocated, through the element class's
// own construct function where there is one. The caller fills in bounds and length afterwards.
Array* Construct(Runtime::Class* elementClass, void* storage)
{
    auto construct = Runtime::ClassAccess::ConstructArray(elementClass);
    if (construct != nullptr)
        construct(storage);
    else
        new (storage) Array;
    return static_cast<Array*>(static_cast<Object*>(storage));
}

// Must run before any size is computed: an element size of 0 would make every length appear to
// fit.
int32_t CheckedElementSize(Runtime::Class* elementClass)
{
    if (elementClass == nullptr)
        Runtime::ThrowArgumentNull("elementType");
    const int32_t size = elementClass->GetArrayElementSize();
    if (size <= 0 || elementClass->IsOpenGeneric())
        Runtime::ThrowNotSupported("Arrays of this element type are not supported.");
    return size;
}
} // namespace

Array* Array::New(Runtime::Class* elementClass, int32_t length)
{
    return NewOneDimension(elementClass, length, true);
}

Array* Array::NewUncleared(Runtime::Class* elementClass, int32_t length)
{
    return NewOneDimension(elementClass, length, false);
}

Array* Array::NewOneDimension(Runtime::Class* elementClass, int32_t length, bool cleared)
{
    const int32_t elementSize = CheckedElementSize(elementClass);
    if (length < 0)
        Runtime::ThrowOverflow();
    // Widened before multiplying, since a 32-bit product could wrap and pass the limit:
    // 1,000,000,000 elements of 4 bytes are 4,000,000,000 bytes and are refused. The limit covers
    // the elements without the header.
    const uint64_t bytes = static_cast<uint64_t>(length) * static_cast<uint64_t>(elementSize);
    if (bytes > kMaxArrayBytes)
        Runtime::ThrowOutOfMemory();
    // Uncleared storage is taken only when this class is pointer-free; in a scanned block,
    // leftover words would look like references to the collector.
    Runtime::Class* arrayClass = elementClass->GetArrayClass(1);
    const size_t size = static_cast<size_t>(kDataOffset + bytes);
    // Every header word is written below; only the elements are left uncleared.
    void* storage = !cleared && arrayClass->IsPointerFree()
                        ? Runtime::detail::AllocateUnclearedPointerFreeStorage(arrayClass, size)
                        : Runtime::detail::AllocateObjectStorage(arrayClass, size);
    Array* array = Construct(elementClass, storage);
    // Set after construction because the members have no initialisers. A stale value here would
    // make the array pass for a two-dimensional one.
    array->m_Bounds = nullptr;
    array->m_Length = static_cast<uintptr_t>(length);
    return array;
}

Array* Array::New2D(Runtime::Class* elementClass, int32_t length0, int32_t length1)
{
    const int32_t elementSize = CheckedElementSize(elementClass);
    if (length0 < 0 || length1 < 0)
        Runtime::ThrowOverflow();
    const uint64_t count = static_cast<uint64_t>(length0) * static_cast<uint64_t>(length1);
    const uint64_t bytes = count * static_cast<uint64_t>(elementSize);
    // The count is tested on its own because the byte product can wrap: 2^30 by 2^30 elements of
    // 16 bytes is 2^64, which becomes 0 and would pass the second test.
    if (count > 0x7FFFFFFFull || bytes > kMaxArrayBytes)
        Runtime::ThrowOutOfMemory();
    // The bounds follow the elements inside the same block.
    const uint64_t boundsOffset = (kDataOffset + bytes + 7) & ~uint64_t(7);
    Runtime::Class* arrayClass = elementClass->GetArrayClass(2);
    void* storage = Runtime::detail::AllocateObjectStorage(
        arrayClass, static_cast<size_t>(boundsOffset + 2 * sizeof(ArrayBounds)));
    Array* array = new (storage) Array;
    // For 3 by 3 one-byte elements the data ends at offset 41, the bounds start at 48, the next
    // multiple of 8, and the block is 80 bytes. The table lives and dies with the array.
    ArrayBounds* bounds = reinterpret_cast<ArrayBounds*>(static_cast<char*>(storage) + boundsOffset);
    bounds[0] = ArrayBounds{static_cast<uintptr_t>(length0), 0};
    bounds[1] = ArrayBounds{static_cast<uintptr_t>(length1), 0};
    array->m_Bounds = bounds;
    // The length is the total count: a 2 by 3 array reports 6 from GetLength() and 3 from
    // GetLength(1).
    array->m_Length = static_cast<uintptr_t>(count);
    return array;
}

int32_t Array::GetLength(int32_t dimension) const
{
    if (m_Bounds == nullptr)
    {
        if (dimension != 0)
            Runtime::ThrowIndexOutOfRange();
        return static_cast<int32_t>(m_Length);
    }
    if (dimension < 0 || dimension > 1)
        Runtime::ThrowIndexOutOfRange();
    return static_cast<int32_t>(m_Bounds[dimension].length);
}

Runtime::Class* Array::GetElementClass() const
{
    const Runtime::Class* arrayClass = Runtime::GetObjectClass(this);
    return arrayClass != nullptr ? arrayClass->GetElementClass() : nullptr;
}

int32_t Array::GetElementSize() const
{
    const Runtime::Class* elementClass = GetElementClass();
    return elementClass != nullptr ? elementClass->GetArrayElementSize() : 0;
}

void Array::CheckIndex(int32_t index) const
{
    // As unsigned, -1 becomes 4294967295, beyond any length created here. On a two-dimensional
    // array this checks the flat row-major position.
    if (static_cast<uint64_t>(static_cast<uint32_t>(index)) >= m_Length || index < 0)
        Runtime::ThrowIndexOutOfRange();
}

void Array::CheckIndex(int32_t index0, int32_t index1) const
{
    if (m_Bounds == nullptr)
        Runtime::ThrowArgument("Indices length does not match the array rank.");
    // Each index is held to its own dimension. In a 2 by 3 array, [0, 4] would otherwise reach
    // flat position 4, which is element [1, 1].
    if (index0 < 0 || index1 < 0 || static_cast<uintptr_t>(index0) >= m_Bounds[0].length ||
        static_cast<uintptr_t>(index1) >= m_Bounds[1].length)
        Runtime::ThrowIndexOutOfRange();
}

Object* Array::GetReference(int32_t index) const
{
    CheckIndex(index);
    const Runtime::Class* elementClass = GetElementClass();
    if (elementClass == nullptr || elementClass->IsValueType())
        Runtime::ThrowInvalidCast();
    void* stored = static_cast<void* const*>(GetData())[index];
    // A slot of an interface array may point inside the object, as SetReference stores the cast
    // pointer. GC_base leads back to the start of the block, where the Object begins.
    if (stored != nullptr && elementClass->IsInterface())
        stored = GC_base(stored);
    return static_cast<Object*>(stored);
}

void Array::SetReference(int32_t index, Object* value)
{
    CheckIndex(index);
    const Runtime::Class* elementClass = GetElementClass();
    if (elementClass == nullptr || elementClass->IsValueType())
        Runtime::ThrowInvalidCast();
    // Null fits every reference element, so only a real object is checked.
    if (value != nullptr && !Runtime::IsInstanceOf(value, elementClass))
        Runtime::ThrowInvalidCast();
    void* stored = value;
    // Without a registered cast function the object pointer is stored unchanged.
    if (value != nullptr && elementClass->IsInterface() && Runtime::ClassAccess::InterfaceCast(elementClass) != nullptr)
        stored = Runtime::ClassAccess::InterfaceCast(elementClass)(value);
    static_cast<void**>(GetData())[index] = stored;
}

void Array::Copy(Array* source, int32_t sourceIndex, Array* destination, int32_t destinationIndex, int32_t length)
{
    if (source == nullptr)
        Runtime::ThrowArgumentNull("sourceArray");
    if (destination == nullptr)
        Runtime::ThrowArgumentNull("destinationArray");
    if (source->GetRank() != destination->GetRank())
        Runtime::ThrowArgument("Source and destination arrays must have the same number of dimensions.");
    const Runtime::Class* sourceElement = source->GetElementClass();
    const Runtime::Class* destinationElement = destination->GetElementClass();
    // Reference arrays may be copied towards a base class, string[] to object[] but not back, so
    // no element needs a check. Differing interface classes are refused because their slots can
    // hold adjusted pointers, which a raw move would not convert.
    const bool compatible =
        sourceElement == destinationElement ||
        (!sourceElement->IsValueType() && !destinationElement->IsValueType() && !sourceElement->IsInterface() &&
         !destinationElement->IsInterface() && sourceElement->IsSubclassOf(destinationElement, false));
    if (!compatible)
        Runtime::ThrowArgument("Source and destination array element types are not compatible.");
    if (length < 0)
        Runtime::ThrowArgumentOutOfRange("length");
    if (sourceIndex < 0)
        Runtime::ThrowArgumentOutOfRange("sourceIndex");
    if (destinationIndex < 0)
        Runtime::ThrowArgumentOutOfRange("destinationIndex");
    // Added in 64 bits, since index 2147483647 plus length 1 would overflow an int32. A sum equal
    // to the length is allowed, so copying 0 elements at the very end succeeds.
    if (static_cast<int64_t>(sourceIndex) + length > source->GetLength())
        Runtime::ThrowArgument("Source array was not long enough. Check srcIndex and length, and the array's lower bounds.");
    if (static_cast<int64_t>(destinationIndex) + length > destination->GetLength())
        Runtime::ThrowArgument("Destination array was not long enough. Check destIndex and length, and the array's lower bounds.");
    const int32_t size = source->GetElementSize();
    // One size serves both sides, as the classes are equal or both hold references. memmove keeps
    // overlapping ranges of one array intact.
    std::memmove(destination->GetElementAddress(destinationIndex, size), source->GetElementAddress(sourceIndex, size),
                 static_cast<size_t>(length) * static_cast<size_t>(size));
}

void Array::RegisterClass(Runtime::ClassBuilder<Array>& builder)
{
    // The cast selects the overload without arguments; the bare name would be ambiguous.
    builder.Property<static_cast<int32_t (Array::*)() const>(&Array::GetLength)>("Length");
    builder.Property<&Array::GetRank>("Rank");
}
} // namespace System
