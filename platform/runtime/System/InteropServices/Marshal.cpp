/*
 * Moves bytes between managed arrays and malloc blocks. Both copies check the array side first and
 * then use memcpy; the unmanaged side carries no length, so the caller must ensure it holds count
 * bytes.
 */
#include "platform/runtime/System/InteropServices/Marshal.h"

#include "platform/runtime/Throw.h"

#include <cstdlib>

namespace System::InteropServices
{
namespace
{
void CheckMarshalRange(const Array* array, int32_t start, int32_t count)
{
    if (array == nullptr)
        Runtime::ThrowArgumentNull("array");
    // Subtracting avoids the overflow that start + count could have. For length 10 and count 4,
    // start 6 passes and 7 raises.
    if (start < 0 || count < 0 || start > array->GetLength() - count)
        Runtime::ThrowArgumentOutOfRange("length", "Requested range extends past the end of the array.");
}
} // namespace

void* Marshal::AllocHGlobal(int32_t size)
{
    // malloc(0) may answer null, which would look like exhausted memory, so an empty request takes
    // one byte.
    void* block = std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
    if (block == nullptr)
        Runtime::ThrowOutOfMemory();
    return block;
}

void Marshal::FreeHGlobal(void* block)
{
    std::free(block);
}

void Marshal::Copy(const ArrayOf<uint8_t>* source, int32_t start, void* destination, int32_t count)
{
    CheckMarshalRange(source, start, count);
    if (count > 0)
        std::memcpy(destination, source->Data() + start, static_cast<size_t>(count));
}

void Marshal::Copy(const void* source, ArrayOf<uint8_t>* destination, int32_t start, int32_t count)
{
    CheckMarshalRange(destination, start, count);
    if (count > 0)
        std::memcpy(destination->Data() + start, source, static_cast<size_t>(count));
}
} // namespace System::InteropServices
