/*
 * Routes allocations through one atomic global pointer, falling back to the C library while it is
 * null, and converts GUIDs to and from bytes. Allocation and free each read that pointer afresh,
 * so a block goes back to whichever allocator is installed when it is freed. Swapping allocators
 * while blocks are live therefore hands memory to one that did not allocate it.
 */
#include "platform/kits/gi/GeoBase.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace Geo
{
namespace
{
std::atomic<MemoryAllocator*> g_Allocator{nullptr};

uint64_t ReadWord(const uint8_t* p)
{
    uint64_t v = 0;
    // Starts at the top byte so that p[0] ends lowest, whatever the host's byte order.
    for (int i = 7; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

void WriteWord(uint64_t v, uint8_t* p)
{
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
} // namespace

GeoGuid GuidFromBytes(const void* bytes)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    return GeoGuid{ReadWord(p), ReadWord(p + 8)};
}

void GuidToBytes(const GeoGuid& guid, void* bytes)
{
    uint8_t* p = static_cast<uint8_t*>(bytes);
    WriteWord(guid.A, p);
    WriteWord(guid.B, p + 8);
}

AnsiAllocator::AnsiAllocator(AllocateFunction allocate, FreeFunction free, void* user)
    : m_Allocate(allocate), m_Free(free), m_User(user)
{
}

void* AnsiAllocator::Allocate(size_t size, size_t alignment, const char*)
{
    if (m_Allocate != nullptr)
        return m_Allocate(size, alignment, m_User);
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
    // aligned_alloc wants a multiple of the alignment: 40 bytes at 16 become 48, and size 0 takes
    // one whole alignment unit.
    const size_t rounded = (size + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

void AnsiAllocator::Free(void* memory)
{
    if (memory == nullptr)
        return;
    if (m_Free != nullptr)
        m_Free(memory, m_User);
    else
        std::free(memory);
}

MemoryAllocator* SetMemoryAllocator(MemoryAllocator* allocator)
{
    return g_Allocator.exchange(allocator);
}

MemoryAllocator* GetMemoryAllocator()
{
    return g_Allocator.load();
}

void* GeoAlloc(size_t size, size_t alignment, const char* tag)
{
    if (MemoryAllocator* a = g_Allocator.load())
        return a->Allocate(size, alignment, tag);
    static AnsiAllocator plain;
    return plain.Allocate(size, alignment, tag);
}

void GeoFree(void* memory)
{
    if (memory == nullptr)
        return;
    if (MemoryAllocator* a = g_Allocator.load())
        a->Free(memory);
    else
        std::free(memory);
}
} // namespace Geo
