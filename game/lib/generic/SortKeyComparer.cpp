#include "game/lib/generic/SortKeyComparer.h"

#include "platform/runtime/System/ArrayOf.h"

void SortKey::RegisterClass(Runtime::ClassBuilder<SortKey>& builder)
{
    builder.Field("value", &SortKey::value, Runtime::kFieldPublic);
    builder.Field("ascending", &SortKey::ascending, Runtime::kFieldPublic);
}

int32_t SortKeyComparer::Compare(System::ArrayOf<SortKey>* a, System::ArrayOf<SortKey>* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    return Compare(a->Data(), a->GetLength(), b->Data(), b->GetLength());
}
