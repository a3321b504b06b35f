// The program's global allocation operators: every plain `new` and `delete` goes through the
// memory manager under label 2 "NewDelete" with alignment 16 (or the type's larger alignment).
#include "engine/core/Allocator/MemoryManager.h"

#include <cstddef>
#include <new>

namespace
{
// Returns the manager's result unchanged, null included, which is what the `nothrow` forms need.
// `file` carries a fixed text instead of a source path, so the line is 0.
void* AllocateNewDelete(size_t size, size_t align, const char* file)
{
    return GetMemoryManager().Allocate(size, int(align), kMemNewDelete, 0, file, 0);
}

void* AllocateOrThrow(size_t size, size_t align, const char* file)
{
    // The throwing forms must never hand null to a constructor; the memory manager has already
    // printed its out-of-memory report.
    if (size == 0)
        size = 4;
    // A size of 0 has become 4 by now, since C++ requires a non-null result even for an empty
    // request. The `nothrow` forms pass 0 on as it is.
    void* p = AllocateNewDelete(size, align, file);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
} // namespace

void* operator new(size_t size)
{
    return AllocateOrThrow(size, 16, "Overloaded New");
}

void* operator new[](size_t size)
{
    return AllocateOrThrow(size, 16, "Overloaded New[]");
}

// On null the new-expression skips the constructor and yields null itself.
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return AllocateNewDelete(size, 16, "Overloaded New");
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return AllocateNewDelete(size, 16, "Overloaded New[]");
}

// The compiler picks the `align_val_t` forms for types aligned more strictly than plain `new`
// guarantees.
void* operator new(size_t size, std::align_val_t align)
{
    return AllocateOrThrow(size, size_t(align), "Overloaded New");
}

void* operator new[](size_t size, std::align_val_t align)
{
    return AllocateOrThrow(size, size_t(align), "Overloaded New[]");
}

void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return AllocateNewDelete(size, size_t(align), "Overloaded New");
}

void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return AllocateNewDelete(size, size_t(align), "Overloaded New[]");
}

// Every delete form uses the label that every new form allocates under; the two must change
// together.
void operator delete(void* p) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}

void operator delete[](void* p) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}

// The size the compiler supplies is not used.
void operator delete(void* p, size_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}

void operator delete[](void* p, size_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}

// Called by the language when a constructor throws inside a `nothrow` new-expression.
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}

// The alignment is dropped: the manager is given just the pointer and the label.
void operator delete(void* p, std::align_val_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}

void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}

void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
