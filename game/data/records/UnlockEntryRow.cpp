/*
 * Registers the unlock row and exposes its one referenced id, value2, through IReferencedIdSource.
 */
#include "game/data/records/UnlockEntryRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

System::ArrayOf<uint32_t>* UnlockEntryRow::GetReferencedIds()
{
    // Each call allocates a new array, so a caller can change the result without touching the row.
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    // value2 goes out unfiltered: a row holding 0 yields one element with the value 0, not an
    // empty array.
    ids->At(0) = value2;
    return ids;
}

void UnlockEntryRow::RegisterClass(Runtime::ClassBuilder<UnlockEntryRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, UnlockEntryRow, id);
    RECORD_FIELD(builder, UnlockEntryRow, value2);
    RECORD_FIELD(builder, UnlockEntryRow, value3);
    RECORD_FIELD(builder, UnlockEntryRow, value4);
    RECORD_FIELD(builder, UnlockEntryRow, value5);
    RECORD_FIELD(builder, UnlockEntryRow, category);
    RECORD_FIELD(builder, UnlockEntryRow, displayOrder);
    RECORD_FIELD(builder, UnlockEntryRow, requiredLevel);
    RECORD_FIELD(builder, UnlockEntryRow, value9);
    RECORD_FIELD(builder, UnlockEntryRow, stepListNo);
    RECORD_FIELD(builder, UnlockEntryRow, value11);
}
