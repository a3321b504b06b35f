#include "game/data/records/IReferencedIdSource.h"

#include "platform/runtime/System/Collections/Generic/List.h"

System::ArrayOf<uint32_t>* ToReferencedIds(System::Collections::Generic::List<uint32_t>* ids)
{
    if (ids == nullptr || ids->GetCount() == 0)
        return nullptr;
    return ids->ToArray();
}
