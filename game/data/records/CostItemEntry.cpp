/*
 * Registers the item id and count of a cost entry, the element type of cost arrays.
 */
#include "game/data/records/CostItemEntry.h"

#include "game/data/records/RecordConventions.h"

void CostItemEntry::RegisterClass(Runtime::ClassBuilder<CostItemEntry>& builder)
{
    RECORD_FIELD(builder, CostItemEntry, itemId);
    RECORD_FIELD(builder, CostItemEntry, count);
}
