// The generic members of DataMgr. Include where they are used.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/records/IReferencedIdSource.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/Throw.h"

#include <type_traits>

template <class T>
void DataMgr::CollectReferencedIds(System::Collections::Generic::List<T>* rows)
{
    if (rows == nullptr)
        Runtime::ThrowNullReference();
    // The list's own enumerator: a list changed during the walk raises at the next step.
    for (const T& row : *rows)
    {
        if constexpr (std::is_pointer_v<T>)
        {
            if (row == nullptr)
                Runtime::ThrowNullReference();
            AppendReferencedIds(row->GetReferencedIds());
        }
        else
        {
            static_assert(ReferencedIdSource<T>, "the rows are records that list their ids");
            T copy = row;
            AppendReferencedIds(copy.GetReferencedIds());
        }
    }
}
