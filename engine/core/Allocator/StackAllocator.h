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
#include "engine/core/Allocator/internal/AlignUp.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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
    static size_t GetEntrySize(const void* p) { return ReadWord(p) >> 1; }

    // The part of `Allocate` that places the entry in the block: null when it does not fit
    // (`Allocate` then spills). `align` is the raised alignment `Allocate` receives.
    void* AllocateInBlock(size_t size, int align)
    {
        const uintptr_t alignment = uintptr_t(align > 0 ? align : 1);
        const uintptr_t headerSpace = AlignUp(kHeaderSize, alignment);
        // The free position aligned up, plus the header space (a multiple of the alignment), in
        // one rounding: the next entry's pointer is one add and one mask from the top's end.
        char* p = reinterpret_cast<char*>((m_TopEnd + (alignment - 1 + headerSpace)) & ~(alignment - 1));
        // At least one byte of room, so that every entry's pointer lies inside the block.
        const uintptr_t entrySize = size != 0 ? size : 1;
        if (size > kMaxEntrySize)
            return nullptr;
        if ((alignment & (alignment - 1)) == 0)
        {
            // The room from the header's position, the header space plus the size rounded up to
            // the alignment, ends where the entry's end rounded up does (the pointer and the header
            // space being multiples of the alignment); that passes the block's end exactly when
            // the entry's end passes the block's end rounded down: one mask and one compare. An
            // empty block ends at 0.
            if (reinterpret_cast<uintptr_t>(p) + entrySize > (m_BlockEnd & ~(alignment - 1)))
                return nullptr;
        }
        else
        {
            // Signed room: a position at or past the end leaves none, whatever the request.
            const uintptr_t position = reinterpret_cast<uintptr_t>(p) - headerSpace;
            if (intptr_t(m_BlockEnd - position) < intptr_t(AlignUp(entrySize + headerSpace, alignment)))
                return nullptr;
        }
        WriteHeader(p, m_LastAlloc, uint32_t(size << 1));
        m_TopEnd = reinterpret_cast<uintptr_t>(p) + size;
        const uint64_t allocated = m_TotalAllocatedBytes + size;
        SetAllocated(allocated);
        if (allocated > m_PeakAllocatedBytes)
            m_PeakAllocatedBytes = allocated;
        SetCount(m_NumAllocations + 1);
        return p;
    }

    // The part of `TryDeallocate` for entries inside the block: false (nothing done) for a
    // pointer outside it.
    bool DeallocateInBlock(void* p)
    {
        // The top entry first (it lies inside the block whenever there is one); it leaves the
        // stack at once: nothing reads its freed flag again.
        if (p == m_LastAlloc && p != nullptr)
        {
            SetAllocated(m_TotalAllocatedBytes - (ReadWord(p) >> 1));
            SetCount(m_NumAllocations - 1);
            PopFreedEntries(ReadPrev(p));
            return true;
        }
        if (!InBlock(p))
            return false;
        const uint32_t word = ReadWord(p);
        SetAllocated(m_TotalAllocatedBytes - (word >> 1));
        SetCount(m_NumAllocations - 1);
        WriteWord(p, word | kFreedFlag);
        return true;
    }

    enum { kHeaderSize = 16 };
    // The largest entry: sizes are stored shifted left by one in a 32-bit word.
    static constexpr size_t kMaxEntrySize = 0x7FFFFFFF;

private:
    enum : uint32_t { kFreedFlag = 1 };

    // Entry header, 16 bytes in front of the caller's pointer: the previous top (8 bytes), then
    // (size << 1) | freed flag (4 bytes), then 4 unused bytes. Read and written bytewise so that
    // entries with small alignments stay well-defined.
    static uint32_t ReadWord(const void* p)
    {
        uint32_t word;
        memcpy(&word, static_cast<const char*>(p) - 8, sizeof(word));
        return word;
    }
    static void WriteWord(void* p, uint32_t word) { memcpy(static_cast<char*>(p) - 8, &word, sizeof(word)); }
    static char* ReadPrev(const void* p)
    {
        char* prev;
        memcpy(&prev, static_cast<const char*>(p) - 16, sizeof(prev));
        return prev;
    }
    // Writes the header of `p` and makes it the top entry.
    void WriteHeader(char* p, char* prev, uint32_t word)
    {
        char* header = p - 16;
        // The word and the four unused (zeroed) bytes after it in one store, the previous top in
        // another: the top's update between them keeps them two plain stores (as one vector
        // store they took two more instructions to assemble).
        const uint64_t wordAndUnused = word;
        memcpy(header + sizeof(prev), &wordAndUnused, sizeof(wordAndUnused));
        m_LastAlloc = p;
        memcpy(header, &prev, sizeof(prev));
    }

    // One unsigned compare: addresses below the block wrap around to large distances, and
    // without a block the size is 0.
    bool InBlock(const void* p) const
    {
        return reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(m_Block) < m_BlockSize;
    }
    // The allocator of label 99, and whether `p` is one of its live entries.
    static BaseAllocator* GetOverflowAllocator();
    static bool OverflowOwns(BaseAllocator* overflow, const void* p);
    void AddOverflow(uint64_t size);
    // Other threads read the allocated size and the count (the thread-temporary allocator sums
    // them; the bookkeeping is 16 bytes per entry in the block); only this thread writes them.
    void SetAllocated(uint64_t allocated) { __atomic_store_n(&m_TotalAllocatedBytes, allocated, __ATOMIC_RELAXED); }
    void SetCount(int32_t count) { __atomic_store_n(&m_NumAllocations, count, __ATOMIC_RELAXED); }
    void SetBlock(char* block, size_t size);
    // Makes `top` (or, past freed entries, the first live entry below it) the top entry.
    void PopFreedEntries(char* top)
    {
        while (top != nullptr)
        {
            const uint32_t word = ReadWord(top);
            if ((word & kFreedFlag) == 0)
            {
                m_LastAlloc = top;
                m_TopEnd = reinterpret_cast<uintptr_t>(top) + (word >> 1);
                return;
            }
            top = ReadPrev(top);
        }
        m_LastAlloc = nullptr;
        m_TopEnd = reinterpret_cast<uintptr_t>(m_Block);
    }

    char* m_Block;
    size_t m_BlockSize;
    // The block's end address (0 without a block).
    uintptr_t m_BlockEnd;
    // Caller's pointer of the most recent live or deferred entry; null while empty.
    char* m_LastAlloc;
    // Where the top entry ends (the block start while empty): the next entry's free position,
    // kept so that placing an entry does not wait on reading the top entry's header.
    uintptr_t m_TopEnd;
    uint64_t m_OverflowAllocatedSize;
    uint64_t m_OverflowPeak;
};
