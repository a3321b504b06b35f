// A last-in first-out allocator over one block taken from the system: every engine thread owns
// one for label 97 "TempAlloc" (reached through `TLSAllocator`), and a caller may build a
// private one for the length of one job (a parser's strings, say).
//
// Each entry is preceded by a 16-byte header (previous top, then (size << 1) | freed flag). A
// free of the top entry pops it and every freed entry below it; a free out of order only marks
// the entry, whose space comes back once everything above it is gone. Requests that do not fit
// spill to the allocator of label 99 "TempJobAlloc"; `FrameMaintenance` grows the block once the
// stack is empty again, so the spill does not repeat.
//
// Only the owning thread may allocate, free or resize; it takes no lock. The allocated, reserved
// and bookkeeping sizes may be read from any thread (they are summed over all threads).
// Pointers handed in that are neither inside the block nor live entries of the label-99
// allocator are refused (TryDeallocate answers false, Contains false, Reallocate null).
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"

#include <cstddef>
#include <cstdint>

class StackAllocator : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    // Null answers true; a pointer this stack does not own answers false and is left alone.
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(const void* p) override;

    size_t GetAllocatedMemorySize() const override;
    size_t GetReservedMemorySize() const override;
    size_t GetBookKeepingMemorySize() const override;

    // Grows the block when the stack is empty and the last spill is fully freed.
    void FrameMaintenance(bool cleanup) override;

    // Replaces the block by one of `size` bytes. Only while the stack holds no entries; ignored
    // otherwise, and when the system refuses the memory (the old block then stays).
    void SetBlockSize(size_t size);
    size_t GetBlockSize() const { return m_BlockSize; }
    bool IsEmpty() const { return m_LastAlloc == nullptr; }
    uint64_t GetOverflowAllocatedSize() const { return m_OverflowAllocatedSize; }
    uint64_t GetOverflowPeak() const { return m_OverflowPeak; }

    // The size stored in the header in front of a stack entry.
    static size_t GetEntrySize(const void* p);

    enum { kHeaderSize = 16 };

private:
    bool InBlock(const void* p) const;
    // The allocator of label 99, and whether `p` is one of its live entries.
    static BaseAllocator* GetOverflowAllocator();
    static bool OverflowOwns(BaseAllocator* overflow, const void* p);
    void AddOverflow(uint64_t size);
    void SetAllocated(uint64_t allocated, uint64_t bookkeeping);
    void SetBlock(char* block, size_t size);

    char* m_Block;
    size_t m_BlockSize;
    // Caller's pointer of the most recent live or deferred entry; null while empty.
    char* m_LastAlloc;
    uint64_t m_OverflowAllocatedSize;
    uint64_t m_OverflowPeak;
};
