/*
 * Routes each request either to the stack's own block or to the label-99 allocator, and keeps the
 * totals that decide when the block grows. Allocation tries the block first and spills on failure;
 * freeing, resizing and size queries first test whether the pointer lies in the block, and only
 * then ask the overflow allocator. Spilled bytes are tracked apart from the block's totals, and
 * their peak feeds the growth in `FrameMaintenance`. The block is replaced only while no entry is
 * left in it, because entries are raw pointers into it.
 */
#include "engine/core/Allocator/StackAllocator.h"

#include "engine/core/Allocator/LowLevelAllocator.h"
#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Allocator/ThreadsafeLinearAllocator.h"
#include "engine/core/Allocator/internal/AlignUp.h"

#include <cstring>

namespace
{
constexpr uint64_t kGrowthStep = 0x100000;

// Fills the low four bits of `align - 1` and adds one: 1 gives 16, 16 stays 16, 17 gives 32, and 0
// stays 0.
int RaiseToMultipleOf16(int align)
{
    return ((align - 1) | 15) + 1;
}

uint64_t SaturatingSub(uint64_t a, uint64_t b)
{
    return a > b ? a - b : 0;
}

// The block size after a spill: counting from 1, doubling while at most 1 MiB and adding 1 MiB
// after that, the first value not below `target`.
uint64_t GrownBlockSize(uint64_t target)
{
    if (target <= kGrowthStep)
    {
        // A target of 300000 doubles past 262144 and stops at 524288.
        uint64_t size = 1;
        while (size < target)
            size <<= 1;
        return size;
    }
    // Rounds up to whole MiB: 2.5 MiB becomes 3 MiB.
    const uint64_t rounded = (target + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
    return rounded < 2 * kGrowthStep ? 2 * kGrowthStep : rounded;
}
} // namespace

StackAllocator::StackAllocator(size_t blockSize, const char* name)
    : BaseAllocator(name)
    , m_Block(nullptr)
    , m_BlockSize(0)
    , m_BlockEnd(0)
    , m_LastAlloc(nullptr)
    , m_TopEnd(0)
    , m_OverflowAllocatedSize(0)
    , m_OverflowPeak(0)
{
    char* block = static_cast<char*>(LowLevelAllocator::Malloc(blockSize));
    // If the system refuses the block, the size is recorded as 0, so no address counts as inside
    // it and requests spill.
    SetBlock(block, block ? blockSize : 0);
}

StackAllocator::~StackAllocator()
{
    LowLevelAllocator::Free(m_Block, m_BlockSize);
}

BaseAllocator* StackAllocator::GetOverflowAllocator()
{
    return GetMemoryManager().GetAllocator(kMemTempJobAlloc);
}

bool StackAllocator::OverflowOwns(BaseAllocator* overflow, const void* p)
{
    if (overflow == nullptr)
        return false;
    // The job allocator frees without an ownership test, so only its own live entries may be
    // handed to it; any other allocator answers for itself.
    if (ThreadsafeLinearAllocator* linear = dynamic_cast<ThreadsafeLinearAllocator*>(overflow))
        return linear->OwnsEntry(p);
    return overflow->Contains(p);
}

// The peak only rises here; it is reset once `FrameMaintenance` has grown the block.
void StackAllocator::AddOverflow(uint64_t size)
{
    m_OverflowAllocatedSize += size;
    if (m_OverflowAllocatedSize > m_OverflowPeak)
        m_OverflowPeak = m_OverflowAllocatedSize;
}

void StackAllocator::SetBlock(char* block, size_t size)
{
    // Only while the stack is empty: the free position is the block start.
    m_Block = block;
    m_BlockSize = size;
    m_BlockEnd = block != nullptr ? reinterpret_cast<uintptr_t>(block) + size : 0;
    m_TopEnd = reinterpret_cast<uintptr_t>(block);
    // Stored atomically because other threads may read the reserved size while the owner swaps
    // blocks.
    __atomic_store_n(&m_TotalReservedBytes, uint64_t(size), __ATOMIC_RELAXED);
}

size_t StackAllocator::GetAllocatedMemorySize() const
{
    return __atomic_load_n(&m_TotalAllocatedBytes, __ATOMIC_RELAXED);
}

size_t StackAllocator::GetReservedMemorySize() const
{
    return __atomic_load_n(&m_TotalReservedBytes, __ATOMIC_RELAXED);
}

size_t StackAllocator::GetBookKeepingMemorySize() const
{
    return size_t(__atomic_load_n(&m_NumAllocations, __ATOMIC_RELAXED)) * kHeaderSize;
}

void* StackAllocator::Allocate(size_t size, int align)
{
    if (void* p = AllocateInBlock(size, align))
        return p;

    BaseAllocator* overflow = GetOverflowAllocator();
    if (overflow == nullptr)
        return nullptr;
    void* p = overflow->Allocate(size, RaiseToMultipleOf16(align));
    // Counts the size the overflow allocator reports, the same measure that is subtracted on free,
    // so matching frees bring the total back to 0.
    if (p != nullptr)
        AddOverflow(overflow->GetPtrSize(p));
    return p;
}

bool StackAllocator::TryDeallocate(void* p)
{
    if (p == nullptr)
        return true;

    if (!InBlock(p))
    {
        BaseAllocator* overflow = GetOverflowAllocator();
        if (!OverflowOwns(overflow, p))
            return false;
        // The size is read before the entry is freed. The ownership test accepts any live entry of
        // the overflow allocator, even one this stack never counted, so the subtraction stops at 0
        // instead of wrapping to a huge total that would block growth.
        m_OverflowAllocatedSize = SaturatingSub(m_OverflowAllocatedSize, overflow->GetPtrSize(p));
        overflow->Deallocate(p);
        return true;
    }

    return DeallocateInBlock(p);
}

void StackAllocator::Deallocate(void* p)
{
    TryDeallocate(p);
}

void* StackAllocator::Reallocate(void* p, size_t size, int align)
{
    if (p == nullptr)
        return Allocate(size, align);

    if (!InBlock(p))
    {
        BaseAllocator* overflow = GetOverflowAllocator();
        if (!OverflowOwns(overflow, p))
            return nullptr;
        // Read first, since the old entry may no longer exist after the call.
        const uint64_t oldSize = overflow->GetPtrSize(p);
        void* result = overflow->Reallocate(p, size, RaiseToMultipleOf16(align));
        if (result == nullptr)
            return nullptr;
        // Subtracting before adding keeps both sizes from counting at once: growing a lone
        // 1000-byte spill to 1500 gives a peak of 1500, not 2500.
        m_OverflowAllocatedSize = SaturatingSub(m_OverflowAllocatedSize, oldSize);
        AddOverflow(overflow->GetPtrSize(result));
        return result;
    }

    const uint32_t word = ReadWord(p);
    const size_t oldSize = word >> 1;
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    const uintptr_t alignment = uintptr_t(align > 0 ? align : 1);
    const uintptr_t room = reinterpret_cast<uintptr_t>(m_Block) + m_BlockSize - address;
    // Resizing in place needs a pointer that already meets the alignment, and either no growth or
    // the top entry, since growing a lower one would overwrite the entry above. The strict `room >
    // size` leaves at least one byte before the block's end.
    if (address % alignment == 0 && (size <= oldSize || p == m_LastAlloc) && size <= kMaxEntrySize && room > size)
    {
        WriteWord(p, uint32_t(size << 1) | (word & kFreedFlag));
        // Only the top entry moves the free position; space given up by a lower entry stays unused
        // until the entries above it are popped.
        if (p == m_LastAlloc)
            m_TopEnd = address + size;
        SetAllocated(m_TotalAllocatedBytes - oldSize + size);
        UpdatePeak();
        return p;
    }

    void* result = Allocate(size, align);
    if (result == nullptr)
        return nullptr;
    // The old entry is freed only after its bytes are copied. If the new entry sits above it in
    // the block, that free just marks it, and its space returns when the new one is popped.
    memcpy(result, p, oldSize < size ? oldSize : size);
    TryDeallocate(p);
    return result;
}

bool StackAllocator::Contains(const void* p)
{
    // Has to precede the next test: an empty stack has a null top, which a null pointer would
    // match.
    if (p == nullptr)
        return false;
    if (p == m_LastAlloc)
        return true;
    if (InBlock(p))
        return m_LastAlloc != nullptr;
    return OverflowOwns(GetOverflowAllocator(), p);
}

size_t StackAllocator::GetPtrSize(const void* p)
{
    // Inside the block the size comes from the header in front of `p`, so `p` must be the start of
    // an entry.
    if (InBlock(p))
        return GetEntrySize(p);
    BaseAllocator* overflow = GetOverflowAllocator();
    return OverflowOwns(overflow, p) ? overflow->GetPtrSize(p) : 0;
}

void StackAllocator::FrameMaintenance(bool cleanup)
{
    // Growth waits until the stack is empty and the spilled total is 0, and is skipped when
    // nothing has spilled since the last growth.
    if (m_LastAlloc != nullptr || m_OverflowAllocatedSize != 0 || m_OverflowPeak == 0)
        return;
    // Sized to hold the old block plus the worst spill: 256 KiB with a 300 KiB peak asks for 556
    // KiB and gets 1 MiB.
    const uint64_t size = GrownBlockSize(m_BlockSize + m_OverflowPeak);
    // The new block is taken before the old one goes, so a refusal keeps the stack usable; the
    // growth is then tried again next frame.
    char* block = static_cast<char*>(LowLevelAllocator::Malloc(size_t(size)));
    if (block == nullptr)
        return;
    LowLevelAllocator::Free(m_Block, m_BlockSize);
    SetBlock(block, size_t(size));
    m_OverflowAllocatedSize = 0;
    m_OverflowPeak = 0;
}

void StackAllocator::SetBlockSize(size_t size)
{
    // Live entries would be left pointing into the old block.
    if (m_LastAlloc != nullptr)
        return;
    // Without a block, later requests spill, and their peak lets `FrameMaintenance` create a block
    // again.
    if (size == 0)
    {
        LowLevelAllocator::Free(m_Block, m_BlockSize);
        SetBlock(nullptr, 0);
        return;
    }
    char* block = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, size));
    if (block == nullptr)
        return;
    SetBlock(block, size);
}
