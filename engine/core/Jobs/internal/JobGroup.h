// A job group: the jobs scheduled together, their remaining count, the combine function run after
// the last of them and the fence the group depends on. Groups are created by the scheduler under
// label "Thread" together with their holder (the queue node the group travels through the
// free-group stack and the queues by) and are recycled, never freed before shutdown.
//
// The group word {first job of the chain not yet dispatched, tag} is a 128-bit word changed only
// by double-word compare-and-swap. Tags only grow: with the group scheduled at tag T, T means not
// yet dispatched, T + 1 dispatched or running, T + 2 finished. The remaining count holds the jobs
// not finished in bits 0-30 and, in bit 31, whether the holder sits in a queue. The word, the
// count and the scheduling type may be read by any thread at any time (a waiter may hold a fence
// of an earlier use of the group); every other field belongs to whoever owns the group at the
// time and is published through the word, the count or the queues.
#pragma once

#include "engine/core/Jobs/JobTypes.h"
#include "engine/core/Threads/AtomicNode.h"

#include <atomic>
#include <cstdint>

struct JobNode;

// One runner's share of a parallel loop: the iterations [begin, end), begin in the low half of
// the word, end in the high half. The runner owning the slot takes pieces from the front; any
// other thread (a runner whose own slot is empty, or a waiting thread) takes pieces from the back
// of the fullest slot and runs each at once. Slots only shrink, and an iteration once taken never
// returns to a slot, so a stale compare-and-swap can never succeed, and a thread that loses its
// processor holds no iterations but those of the piece it runs.
struct alignas(64) JobRangeSlot
{
    std::atomic<uint64_t> word;
};

struct alignas(16) JobGroup
{
    enum : uint32_t
    {
        kQueuedBit = 0x80000000u,
        kJobCountMask = 0x7FFFFFFFu,
    };

    JobGroup();

    uint64_t LoadTag() const { return __atomic_load_n(&word.parts.tag, __ATOMIC_ACQUIRE); }
    JobNode* LoadFirst() const { return __atomic_load_n(&word.parts.first, __ATOMIC_ACQUIRE); }
    // Replaces {expectedFirst, expectedTag} by {first, tag}; false when the word held anything else.
    bool ExchangeWord(JobNode* expectedFirst, uint64_t expectedTag, JobNode* first, uint64_t tag);
    // Stores {first, tag} whatever the word holds.
    void StoreWord(JobNode* first, uint64_t tag);
    // Stores {null, tag} once the last job has run. No exchange can succeed then (the word was
    // claimed or dispatched already, or belongs to a main-thread group, which is never claimed),
    // so the halves are stored one at a time: the tag last, with release, at the very address
    // waiters poll.
    void StoreFinished(uint64_t tag)
    {
        if (LoadFirst() != nullptr)
            __atomic_store_n(&word.parts.first, static_cast<JobNode*>(nullptr), __ATOMIC_RELAXED);
        __atomic_store_n(&word.parts.tag, tag, __ATOMIC_RELEASE);
    }

    // Whether the work that a fence of this version stands for is done. Versions are compared
    // with the low 32 bits of the tag, so the comparison survives the tag passing 2^32.
    bool IsVersionPending(uint32_t version) const
    {
        const uint32_t tag = static_cast<uint32_t>(LoadTag());
        return tag == version - 2 || tag == version - 1;
    }
    bool IsVersionDispatched(uint32_t version) const { return static_cast<uint32_t>(LoadTag()) == version - 1; }

    // Sleeps while the work of a fence of this version is queued or dispatched, counted in
    // `sleepers`; may return early. For a waiter with nothing left to help with (every job of the
    // use has begun, `unstarted` is 0, so the group ends without it), or one that leaves the work
    // to the workers.
    void SleepWhilePending(uint32_t version);
    // Wakes the threads sleeping on the group; called after the tag has moved on.
    void WakeSleepers();

    // Gives the group `capacity` range slots under "Thread", made with the group so that no loop
    // scheduled later allocates.
    void AllocateRanges(uint32_t capacity);
    // Spreads `iterations` evenly over the first `runners` range slots (at most the capacity);
    // the owners take pieces of a sixteenth of their share. Called by the group's owner before
    // the group is handed out.
    void SplitRanges(uint32_t iterations, uint32_t runners);
    // Runs the iterations of range slot `slot` with `function`, then takes pieces of the other
    // slots (`TakePieces`) until every slot is empty. Every iteration runs exactly once over all runners and
    // helpers; answers whether this call ran the loop's last one (the loop is done then, whatever
    // runners have not returned yet).
    bool RunRanges(uint32_t slot, JobForEachFunc function, void* userData);
    // The same for a thread without a slot (a waiter whose runners were all taken): takes pieces
    // from the back of the fullest slot until every slot is empty. Requires a reference on the
    // current use (`helpers`) and the dependency done.
    bool HelpWithRanges();
    // Takes pieces from the back of the fullest slot other than `except` (the slot count for
    // none) and runs them until every other slot is empty; answers whether it ran the last one.
    bool TakePieces(uint32_t except, JobForEachFunc function, void* userData);
    // The slot other than `except` with the most iterations left (and its range), or the slot
    // count when all look empty.
    uint32_t FindFullestSlot(uint32_t except, uint64_t& range) const;
    // Runs iterations [begin, end) and counts them off; answers whether they were the last.
    bool RunPiece(uint32_t begin, uint32_t end, JobForEachFunc function, void* userData);
    // Frees the range slots (shutdown).
    void FreeRanges();

    static JobGroup* FromHolder(const AtomicNode* holder)
    {
        return static_cast<JobGroup*>(__atomic_load_n(&holder->data[0], __ATOMIC_RELAXED));
    }
    static void AttachHolder(AtomicNode* holder, JobGroup* group)
    {
        __atomic_store_n(&holder->data[0], static_cast<void*>(group), __ATOMIC_RELAXED);
    }

    union Word
    {
        unsigned __int128 value;
        struct
        {
            JobNode* first;
            uint64_t tag;
        } parts;
    };

    alignas(16) Word word;
    std::atomic<uint32_t> remaining;
    // The scheduling type of the group's latest use (`JobScheduler::ScheduleType`).
    std::atomic<int32_t> type;
    // Jobs of the current use that no thread has begun or claimed yet (a group's first job counts
    // as begun once its group is claimed).
    std::atomic<uint32_t> unstarted;
    // Threads in `SleepWhilePending`. The thread that finishes the group stores the tag, then
    // (after a full barrier) reads this count; a sleeper counts itself, then reads the tag.
    std::atomic<uint32_t> sleepers;
    JobNode* last;
    JobFunc combine;
    void* combineUserData;
    AtomicNode* holder;
    JobGroup* dependency;
    uint32_t dependencyVersion;
    // The range slots of the group's parallel loops, one for each thread that can run them; the
    // count of the current loop and the iterations an owner takes at a time.
    JobRangeSlot* rangeSlots;
    uint32_t rangeSlotCapacity;
    uint32_t rangeSlotCount;
    uint32_t rangeChunk;
    // The function and user data of the current loop; null when the group is no loop.
    JobForEachFunc rangeFunction;
    void* rangeUserData;
    // Iterations of the current loop not yet run: the loop's fence completes when it reaches 0,
    // even while runners that took a job of it have not run (their threads had no processor)
    // and find nothing left later; those still hold the group through `remaining`.
    std::atomic<uint32_t> iterationsLeft;
    // Waiting threads helping with the current loop without a job of it. A helper counts itself
    // and then reads the tag; the group is not reused (`CreateGroup`) while one is counted.
    std::atomic<uint32_t> helpers;
};
