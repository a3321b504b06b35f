// The kit's base layer: the 128-bit GUID that names systems, probe sets, lights and the
// environment; the process-wide memory allocator through which every kit allocation goes; the
// stream interface the data readers read through; and the releasable-object base.
//
// The allocator is installed once by the host before any kit object exists and uninstalled after
// the last is gone (`SetMemoryAllocator`); without one the kit uses the C library's aligned
// allocation. The allocator itself must be safe to call from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace Geo
{
// Two 64-bit words, the same 16 bytes as the engine's 128-bit hash; ordered by A, then B.
struct GeoGuid
{
    uint64_t A = 0;
    uint64_t B = 0;

    bool IsZero() const { return A == 0 && B == 0; }
    bool operator==(const GeoGuid& o) const { return A == o.A && B == o.B; }
    bool operator!=(const GeoGuid& o) const { return !(*this == o); }
    bool operator<(const GeoGuid& o) const { return A < o.A || (A == o.A && B < o.B); }
};
// The GUID read from (or written to) 16 bytes, little-endian words.
GeoGuid GuidFromBytes(const void* bytes);
void GuidToBytes(const GeoGuid& guid, void* bytes);

class MemoryAllocator
{
public:
    virtual ~MemoryAllocator() = default;
    // `alignment` is a power of two; null when the memory is not there.
    virtual void* Allocate(size_t size, size_t alignment, const char* tag) = 0;
    // Null is ignored.
    virtual void Free(void* memory) = 0;
};

// The plain allocator: forwards to the host's two functions.
class AnsiAllocator : public MemoryAllocator
{
public:
    using AllocateFunction = void* (*)(size_t size, size_t alignment, void* user);
    using FreeFunction = void (*)(void* memory, void* user);

    // Null functions mean the C library's aligned allocation.
    AnsiAllocator(AllocateFunction allocate = nullptr, FreeFunction free = nullptr, void* user = nullptr);
    void* Allocate(size_t size, size_t alignment, const char* tag) override;
    void Free(void* memory) override;

private:
    AllocateFunction m_Allocate;
    FreeFunction m_Free;
    void* m_User;
};

// Null uninstalls. Returns the previous allocator.
MemoryAllocator* SetMemoryAllocator(MemoryAllocator* allocator);
MemoryAllocator* GetMemoryAllocator();
void* GeoAlloc(size_t size, size_t alignment, const char* tag);
void GeoFree(void* memory);

template <class T, class... Args>
T* GeoNew(const char* tag, Args&&... args)
{
    void* memory = GeoAlloc(sizeof(T), alignof(T) < 16 ? 16 : alignof(T), tag);
    return memory != nullptr ? new (memory) T(std::forward<Args>(args)...) : nullptr;
}
template <class T>
void GeoDelete(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    GeoFree(object);
}

// The stream the readers consume. Read and Write count whole elements; Seek moves without I/O.
class IGeoStream
{
public:
    virtual ~IGeoStream() = default;
    virtual size_t Write(const void* source, size_t elementSize, size_t count) = 0;
    virtual size_t Read(void* destination, size_t elementSize, size_t count) = 0;
    virtual int64_t Tell() = 0;
    virtual bool Seek(int64_t position) = 0;
    virtual bool IsEof() = 0;
    virtual bool IsOk() = 0;
};

class IGeoReleasable
{
public:
    virtual void Release() = 0;

protected:
    virtual ~IGeoReleasable() = default;
};
} // namespace Geo
