// SortKeyComparer: orders entries that each carry a list of sort keys, key by key with a
// direction per key (the lineup's item candidates, the guild window's members). Only as many
// keys are compared as the shorter list holds; two keys whose directions differ sort ascending.
// No state; a null key list compares equal to everything.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

struct SortKey
{
    int32_t value;
    bool ascending;

    static void RegisterClass(Runtime::ClassBuilder<SortKey>& builder);
};

class SortKeyComparer
{
public:
    // Negative when a sorts before b, positive after, 0 equal.
    static int32_t Compare(System::ArrayOf<SortKey>* a, System::ArrayOf<SortKey>* b);
    // The same over plain key runs (count keys each); inline, as sorts call it per comparison.
    static int32_t Compare(const SortKey* a, int32_t countA, const SortKey* b, int32_t countB)
    {
        const int32_t count = countA < countB ? countA : countB;
        for (int32_t i = 0; i < count; ++i)
        {
            if (a[i].value == b[i].value)
                continue;
            // Flags that differ sort ascending, else the shared flag: ascending when either is set.
            const bool ascending = a[i].ascending | b[i].ascending;
            return (a[i].value > b[i].value) == ascending ? 1 : -1;
        }
        return 0;
    }
};
