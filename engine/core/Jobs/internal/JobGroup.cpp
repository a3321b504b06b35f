#include "engine/core/Jobs/internal/JobGroup.h"

#include "engine/core/Threads/internal/TaggedWord.h"

#include <climits>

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

void JobGroup::SleepWhileDispatched(uint32_t version)
{
    sleepers.fetch_add(1, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // The kernel compares the word with the dispatched tag before sleeping: a group that has
    // finished meanwhile (and woken nobody, having seen no sleeper) is not slept on.
    if (IsVersionDispatched(version))
        syscall(SYS_futex, TagLowHalf(word), FUTEX_WAIT_PRIVATE, version - 1, nullptr, nullptr, 0);
    sleepers.fetch_sub(1, std::memory_order_relaxed);
}

void JobGroup::WakeSleepers()
{
    syscall(SYS_futex, TagLowHalf(word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}
