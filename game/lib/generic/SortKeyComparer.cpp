#include "game/lib/generic/SortKeyComparer.h"

#include "platform/runtime/System/ArrayOf.h"

void SortKey::RegisterClass(Runtime::ClassBuilder<SortKey>& builder)
{
    builder.Field("value", &SortKey::value, Runtime::kFieldPublic);
    builder.Field("ascending", &SortKey::ascending, Runtime::kFieldPublic);
}

int32_t SortKeyComparer::Compare(const SortKey* a, int32_t countA, const SortKey* b, int32_t countB)
{
    const int32_t count = countA < countB ? countA : countB;
    for (int32_t i = 0; i < count; ++i)
    {
        const bool ascending = a[i].ascending != b[i].ascending || a[i].ascending;
        if (a[i].value > b[i].value)
            return ascending ? 1 : -1;
        if (a[i].value < b[i].value)
            return ascending ? -1 : 1;
    }
    return 0;
}

int32_t SortKeyComparer::Compare(System::ArrayOf<SortKey>* a, System::ArrayOf<SortKey>* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    return Compare(a->Data(), a->GetLength(), b->Data(), b->GetLength());
}
