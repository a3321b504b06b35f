/*
 * Registers the item entry and the pack that holds an array of them, and prepares an empty pack.
 */
#include "game/data/records/ItemPackRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void ItemCountEntry::RegisterClass(Runtime::ClassBuilder<ItemCountEntry>& builder)
{
    RECORD_FIELD(builder, ItemCountEntry, itemId);
    RECORD_FIELD(builder, ItemCountEntry, count);
}

void ItemPackRow::Init(int32_t)
{
    id = 0;
    value2 = 0;
    // Each call allocates a new array, so packs initialised separately share no entries, while a
    // plain copy of a pack shares its array.
    items = System::ArrayOf<ItemCountEntry>::New(kItemCount);
}

void ItemPackRow::RegisterClass(Runtime::ClassBuilder<ItemPackRow>& builder)
{
    RECORD_FIELD(builder, ItemPackRow, id);
    RECORD_FIELD(builder, ItemPackRow, value2);
    RECORD_FIELD_LENGTH(builder, ItemPackRow, items, kItemCount);
}
