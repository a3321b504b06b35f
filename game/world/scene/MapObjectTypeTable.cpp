/*
 * Keeps the type rows in a managed dictionary that native code holds through one GC handle number
 * instead of a raw pointer. Store fills a new dictionary completely before SetTable swaps it in,
 * so a failure while filling leaves the previous table in use. The readers fetch the table through
 * the handle on each call and treat a missing one as empty.
 */
#include "game/world/scene/MapObjectTypeTable.h"

#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

namespace
{
using TypeTable = System::Collections::Generic::Dictionary<uint16_t, MapObjectTypeRecord>;

uint32_t s_Table = 0;

TypeTable* Table()
{
    return static_cast<TypeTable*>(Runtime::GCHandle::GetTarget(s_Table));
}

void SetTable(TypeTable* table)
{
    // The old handle is freed first; otherwise each Store would leak a handle that keeps its old
    // table alive.
    Runtime::GCHandle::Free(s_Table);
    s_Table = Runtime::GCHandle::New(table);
}
} // namespace

void MapObjectTypeRecord::RegisterClass(Runtime::ClassBuilder<MapObjectTypeRecord>& builder)
{
    builder.Field("id", &MapObjectTypeRecord::id);
    builder.Field("nameTextId", &MapObjectTypeRecord::nameTextId);
    builder.Field("value", &MapObjectTypeRecord::value);
}

void MapObjectTypeTable::Store(System::ArrayOf<MapObjectTypeRecord>* rows)
{
    auto* table = Runtime::New<TypeTable>();
    if (rows != nullptr)
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            if (const MapObjectTypeRecord& row = rows->At(i); row.id != 0)
                table->Set(row.id, row);
    SetTable(table);
}

MapObjectTypeRecord MapObjectTypeTable::Get(uint16_t id)
{
    MapObjectTypeRecord record{};
    // A miss resets the record, so id 0 reliably means "no such type", whatever the failed lookup
    // left in it.
    if (TypeTable* table = Table(); table != nullptr && !table->TryGetValue(id, record))
        record = MapObjectTypeRecord{};
    return record;
}

int32_t MapObjectTypeTable::GetCount()
{
    TypeTable* table = Table();
    return table != nullptr ? table->GetCount() : 0;
}

void MapObjectTypeTable::Clear()
{
    SetTable(nullptr);
}
