#include "engine/core/Jobs/internal/JobGroup.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/internal/TaggedWord.h"

#include <algorithm>
#include <climits>
#include <new>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "sleepers wait on the tag's low half at its address");

namespace
{
// The low 32 bits of the tag, which fence versions are compared with.
uint32_t* TagLowHalf(JobGroup::Word& word)
{
    return reinterpret_cast<uint32_t*>(&word.parts.tag);
}

// Pieces per slot an owner takes its iterations in: small enough that a thief finds work left
// in a busy slot, large enough that the slot's line changes hands rarely.
constexpr uint32_t kChunksPerSlot = 16;

uint64_t MakeRange(uint32_t begin, uint32_t end)
{
    return static_cast<uint64_t>(begin) | static_cast<uint64_t>(end) << 32;
}
uint32_t RangeBegin(uint64_t range)
{
    return static_cast<uint32_t>(range);
}
uint32_t RangeEnd(uint64_t range)
{
    return static_cast<uint32_t>(range >> 32);
}
} // namespace

JobGroup::JobGroup()
    : remaining(0)
    , type(0)
    , unstarted(0)
    , sleepers(0)
    , last(nullptr)
    , combine(nullptr)
    , combineUserData(nullptr)
    , holder(nullptr)
    , dependency(nullptr)
    , dependencyVersion(0)
    , rangeSlots(nullptr)
    , rangeSlotCapacity(0)
    , rangeSlotCount(0)
    , rangeChunk(1)
    , rangeFunction(nullptr)
    , rangeUserData(nullptr)
    , iterationsLeft(0)
    , helpers(0)
{
    word.value = MakeWord(nullptr, 0);
}

bool JobGroup::ExchangeWord(JobNode* expectedFirst, uint64_t expectedTag, JobNode* first, uint64_t tag)
{
    return __sync_bool_compare_and_swap(&word.value, MakeWord(expectedFirst, expectedTag), MakeWord(first, tag));
}

void JobGroup::StoreWord(JobNode* first, uint64_t tag)
{
    // The halves are read one at a time; a torn pair only makes the exchange fail.
    for (;;)
    {
        const uint64_t oldTag = LoadTag();
        JobNode* oldFirst = LoadFirst();
        if (ExchangeWord(oldFirst, oldTag, first, tag))
            return;
    }
}

void JobGroup::SleepWhilePending(uint32_t version)
{
    sleepers.fetch_add(1, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // The kernel compares the word with the tag seen before sleeping: a group that has moved on
    // meanwhile (finished, waking nobody since it saw no sleeper, or claimed, which wakes nobody
    // either) is not slept on; a claimed group wakes its sleepers as it finishes.
    const uint32_t tag = static_cast<uint32_t>(LoadTag());
    if (tag == version - 2 || tag == version - 1)
        syscall(SYS_futex, TagLowHalf(word), FUTEX_WAIT_PRIVATE, tag, nullptr, nullptr, 0);
    sleepers.fetch_sub(1, std::memory_order_relaxed);
}

void JobGroup::WakeSleepers()
{
    syscall(SYS_futex, TagLowHalf(word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

void JobGroup::AllocateRanges(uint32_t capacity)
{
    FreeRanges();
    rangeSlots =
        static_cast<JobRangeSlot*>(AllocateMemory(sizeof(JobRangeSlot) * capacity, alignof(JobRangeSlot), kMemThread));
    for (uint32_t i = 0; i < capacity; ++i)
        new (&rangeSlots[i]) JobRangeSlot();
    rangeSlotCapacity = capacity;
}

void JobGroup::SplitRanges(uint32_t iterations, uint32_t runners)
{
    rangeSlotCount = std::min(runners, rangeSlotCapacity);
    rangeChunk = std::max<uint32_t>(1, iterations / (rangeSlotCount * kChunksPerSlot));
    iterationsLeft.store(iterations, std::memory_order_relaxed);
    for (uint32_t i = 0; i < rangeSlotCount; ++i)
    {
        const uint32_t begin = static_cast<uint32_t>(static_cast<uint64_t>(iterations) * i / rangeSlotCount);
        const uint32_t end = static_cast<uint32_t>(static_cast<uint64_t>(iterations) * (i + 1) / rangeSlotCount);
        rangeSlots[i].word.store(MakeRange(begin, end), std::memory_order_relaxed);
    }
}

bool JobGroup::RunPiece(uint32_t begin, uint32_t end, JobForEachFunc function, void* userData)
{
    for (uint32_t i = begin; i < end; ++i)
        function(userData, i);
    // Release: whoever sees the count at 0 (and completes the fence) sees every iteration's work.
    return iterationsLeft.fetch_sub(end - begin, std::memory_order_acq_rel) == end - begin;
}

uint32_t JobGroup::FindFullestSlot(uint32_t except, uint64_t& range) const
{
    const uint32_t count = rangeSlotCount;
    uint32_t fullest = count;
    uint32_t mostLeft = 0;
    // From the slot after `except`, so that thieves spread over their neighbours.
    const uint32_t start = except < count ? except + 1 : 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        const uint32_t other = start + k < count ? start + k : start + k - count;
        if (other == except)
            continue;
        const uint64_t otherRange = rangeSlots[other].word.load(std::memory_order_acquire);
        const uint32_t left = RangeEnd(otherRange) - RangeBegin(otherRange);
        if (RangeBegin(otherRange) < RangeEnd(otherRange) && left > mostLeft)
        {
            fullest = other;
            mostLeft = left;
            range = otherRange;
        }
    }
    return fullest;
}

bool JobGroup::RunRanges(uint32_t slot, JobForEachFunc function, void* userData)
{
    std::atomic<uint64_t>& own = rangeSlots[slot].word;
    const uint32_t chunk = rangeChunk;
    bool ranLast = false;
    uint64_t range = own.load(std::memory_order_acquire);
    while (RangeBegin(range) < RangeEnd(range))
    {
        const uint32_t begin = RangeBegin(range);
        const uint32_t end = std::min(RangeEnd(range), begin + chunk);
        if (!own.compare_exchange_weak(range, MakeRange(end, RangeEnd(range)), std::memory_order_acq_rel))
            continue;
        ranLast |= RunPiece(begin, end, function, userData);
        range = own.load(std::memory_order_acquire);
    }
    // Then the others' iterations, a piece at a time, as a helper takes them.
    ranLast |= TakePieces(slot, function, userData);
    return ranLast;
}

bool JobGroup::HelpWithRanges()
{
    return TakePieces(rangeSlotCount, rangeFunction, rangeUserData);
}

bool JobGroup::TakePieces(uint32_t except, JobForEachFunc function, void* userData)
{
    const uint32_t count = rangeSlotCount;
    const uint32_t chunk = rangeChunk;
    bool ranLast = false;
    for (;;)
    {
        uint64_t fullestRange = 0;
        const uint32_t fullest = FindFullestSlot(except, fullestRange);
        if (fullest == count)
            return ranLast;
        const uint32_t mostLeft = RangeEnd(fullestRange) - RangeBegin(fullestRange);
        // From the back, away from the owner's end; a piece at a time and run at once, so that a
        // thread that loses its processor holds up no more than one piece: every iteration not
        // begun stays in a slot where any other thread finds it.
        const uint32_t end = RangeEnd(fullestRange);
        const uint32_t begin = end - std::min(chunk, mostLeft);
        if (rangeSlots[fullest].word.compare_exchange_strong(fullestRange, MakeRange(RangeBegin(fullestRange), begin),
                                                             std::memory_order_acq_rel))
            ranLast |= RunPiece(begin, end, function, userData);
    }
}

void JobGroup::FreeRanges()
{
    if (rangeSlots == nullptr)
        return;
    for (uint32_t i = 0; i < rangeSlotCapacity; ++i)
        rangeSlots[i].~JobRangeSlot();
    FreeMemory(rangeSlots, kMemThread);
    rangeSlots = nullptr;
    rangeSlotCapacity = 0;
}
