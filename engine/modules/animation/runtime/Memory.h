// The animation runtime's allocators. Every runtime structure (compiled constants, per-instance
// memories, workspaces, outputs) is created through `quorvin::memory::Allocator` and links its
// parts with self-relative pointers (OffsetPtr.h), so a structure tree lives wherever its
// allocator put it and is read in place.
//
// - `QuorvinAllocator` passes each request to the engine allocator under its owner's label; every
//   allocation must be given back with `Deallocate`.
// - `ChainedAllocator` carves requests from a chain of blocks (pointer bump, nothing freed one by
//   one) and gives everything back at `Reset` or destruction. Assets read their constants into
//   one of these (block size 4096), reserving the stored size first.
//
// Neither allocator locks: one thread uses an allocator at a time.
#pragma once

#include "engine/core/Allocator/MemLabel.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace quorvin
{
namespace memory
{

class Allocator
{
public:
    virtual ~Allocator() = default;
    // An address of `size` bytes aligned to `alignment` (a power of two), or null.
    virtual void* Allocate(uint64_t size, uint64_t alignment) = 0;
    virtual void Deallocate(void* address) = 0;
};

class QuorvinAllocator final : public Allocator
{
public:
    explicit QuorvinAllocator(MemLabel label) : m_Label(label) {}
    void* Allocate(uint64_t size, uint64_t alignment) override;
    void Deallocate(void* address) override;

private:
    MemLabel m_Label;
};

class ChainedAllocator final : public Allocator
{
public:
    // Header bytes before a block's data area, and the slack an allocation of capacity + 39
    // always leaves for a 16-aligned data start.
    static constexpr uint64_t kHeaderBytes = 24;
    static constexpr uint64_t kBlockOverhead = 39;
    // Largest request (size plus alignment slack) the chain serves; larger ones answer null
    // without touching the chain, so the size arithmetic never wraps.
    static constexpr uint64_t kMaxRequest = uint64_t(1) << 40;

    explicit ChainedAllocator(uint64_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() override { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    void* Allocate(uint64_t size, uint64_t alignment) override;
    // Nothing is given back before `Reset`.
    void Deallocate(void*) override {}

    // Frees every block; the chain is empty afterwards.
    void Reset();
    // Opens a block of capacity exactly `size` (nothing for 0) for one large piece read next.
    void Reserve(uint64_t size);

    uint64_t GetBlockSize() const { return m_BlockSize; }
    // For tests and diagnostics: the chain's length, the current block's capacity and the bytes
    // left after the current position in it.
    size_t GetBlockCount() const;
    uint64_t GetCurrentCapacity() const;
    uint64_t GetCurrentFree() const;

private:
    struct Block
    {
        Block* next;
        uint8_t* dataStart;
        uint64_t capacity;
    };

    void EnsureFirstBlock();
    Block* NewBlock(uint64_t capacity);
    void Append(Block* block);

    Block* m_Head = nullptr;
    Block* m_Current = nullptr;
    uint8_t* m_Position = nullptr;
    uint64_t m_BlockSize;
};

// A record of type T with its default field values, or null.
template <class T>
T* New(Allocator& allocator)
{
    void* address = allocator.Allocate(sizeof(T), alignof(T));
    return address != nullptr ? new (address) T() : nullptr;
}

// `count` default elements of T (null for 0 or when the allocator fails).
template <class T>
T* NewArray(Allocator& allocator, uint64_t count)
{
    if (count == 0 || count > UINT64_MAX / sizeof(T))
        return nullptr;
    void* address = allocator.Allocate(count * sizeof(T), alignof(T));
    if (address == nullptr)
        return nullptr;
    T* elements = static_cast<T*>(address);
    for (uint64_t i = 0; i < count; ++i)
        new (elements + i) T();
    return elements;
}

} // namespace memory
} // namespace quorvin
