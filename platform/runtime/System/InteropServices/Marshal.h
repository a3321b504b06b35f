// System::InteropServices::Marshal (the class library's System.Runtime.InteropServices.Marshal;
// the C++ namespace leaves out "Runtime", which names the runtime itself): unmanaged blocks and
// plain-data records. A plain-data record is a trivially copyable C++ struct whose layout is its
// sequential marshalled layout (fields in declaration order at their natural alignment); SizeOf is its size,
// StructureToPtr and PtrToStructure copy it to and from an unmanaged block. AllocHGlobal raises
// OutOfMemoryException when no memory is left; FreeHGlobal of null does nothing. Copy checks its
// array range (ArgumentOutOfRangeException). Any thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace System::InteropServices
{
struct Marshal
{
    static void* AllocHGlobal(int32_t size);
    static void FreeHGlobal(void* block);
    // count bytes between a managed array (from start) and an unmanaged block.
    static void Copy(const ArrayOf<uint8_t>* source, int32_t start, void* destination, int32_t count);
    static void Copy(const void* source, ArrayOf<uint8_t>* destination, int32_t start, int32_t count);

    template <class T>
    static constexpr int32_t SizeOf()
    {
        static_assert(std::is_trivially_copyable_v<T>, "only plain-data records marshal");
        return static_cast<int32_t>(sizeof(T));
    }
    template <class T>
    static void StructureToPtr(const T& record, void* block)
    {
        static_assert(std::is_trivially_copyable_v<T>, "only plain-data records marshal");
        std::memcpy(block, &record, sizeof(T));
    }
    template <class T>
    static T PtrToStructure(const void* block)
    {
        static_assert(std::is_trivially_copyable_v<T>, "only plain-data records marshal");
        T record;
        std::memcpy(&record, block, sizeof(T));
        return record;
    }
};
} // namespace System::InteropServices
