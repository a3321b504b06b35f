// The engine string: the standard string class over the engine's container allocator, which
// takes every block from the memory manager with 16-byte alignment under the label fixed by the
// type (59 "String" for `EngineString`, 97 "TempAlloc" for `TempString`). The allocator reports
// a maximum size of 2^31 - 1 elements; a larger request is a length error. When the memory
// manager cannot serve a block it reports the exhaustion and the allocator throws std::bad_alloc.
// Not synchronised: an engine string belongs to one thread at a time.
#pragma once

#include "engine/core/Allocator/MemLabel.h"

#include <cstddef>
#include <string>

void* EngineContainerAllocate(size_t bytes, MemLabel label);
void EngineContainerFree(void* p, MemLabel label);

template <class T, MemLabel Label>
struct EngineStlAllocator
{
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    template <class U>
    struct rebind
    {
        using other = EngineStlAllocator<U, Label>;
    };

    EngineStlAllocator() noexcept = default;
    template <class U>
    EngineStlAllocator(const EngineStlAllocator<U, Label>&) noexcept
    {
    }

    static constexpr size_t max_size() noexcept { return 0x7fffffff; }

    T* allocate(size_t n)
    {
        if (n > max_size())
            std::__throw_length_error("EngineStlAllocator");
        return static_cast<T*>(EngineContainerAllocate(n * sizeof(T), Label));
    }
    void deallocate(T* p, size_t) noexcept { EngineContainerFree(p, Label); }

    template <class U>
    bool operator==(const EngineStlAllocator<U, Label>&) const noexcept
    {
        return true;
    }
};

using EngineString = std::basic_string<char, std::char_traits<char>, EngineStlAllocator<char, kMemString>>;
using TempString = std::basic_string<char, std::char_traits<char>, EngineStlAllocator<char, kMemTempAlloc>>;
