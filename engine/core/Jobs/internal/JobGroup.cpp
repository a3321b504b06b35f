#include "engine/core/Jobs/internal/JobGroup.h"

#include "engine/core/Threads/internal/TaggedWord.h"

JobGroup::JobGroup()
    : remaining(0)
    , type(0)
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
