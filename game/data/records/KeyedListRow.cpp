/*
 * Answers the two ids a list row refers to and registers its seventeen fields in declared order.
 * The interface is declared at registration because the struct itself derives from nothing.
 */
#include "game/data/records/KeyedListRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

// The two ids are not neighbours in the row: value4 goes to index 0 and value7 to index 1. A zero
// keeps its place, so value4 = 0 and value7 = 9 give {0, 9}, and a caller can rely on the
// position.
System::ArrayOf<uint32_t>* KeyedListRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(2);
    ids->At(0) = value4;
    ids->At(1) = value7;
    return ids;
}

void KeyedListRow::RegisterClass(Runtime::ClassBuilder<KeyedListRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, KeyedListRow, id);
    RECORD_FIELD(builder, KeyedListRow, listKey);
    RECORD_FIELD(builder, KeyedListRow, value3);
    RECORD_FIELD(builder, KeyedListRow, value4);
    RECORD_FIELD(builder, KeyedListRow, value5);
    RECORD_FIELD(builder, KeyedListRow, value6);
    RECORD_FIELD(builder, KeyedListRow, value7);
    RECORD_FIELD(builder, KeyedListRow, value8);
    RECORD_FIELD(builder, KeyedListRow, value9);
    RECORD_FIELD(builder, KeyedListRow, value10);
    RECORD_FIELD(builder, KeyedListRow, value11);
    RECORD_FIELD(builder, KeyedListRow, value12);
    RECORD_FIELD(builder, KeyedListRow, value13);
    RECORD_FIELD(builder, KeyedListRow, value14);
    RECORD_FIELD(builder, KeyedListRow, value15);
    RECORD_FIELD(builder, KeyedListRow, value16);
    RECORD_FIELD(builder, KeyedListRow, value17);
}
