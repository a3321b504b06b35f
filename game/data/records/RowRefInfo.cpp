/*
 * Registers the fields of three plain records with the runtime, in the order their structs declare
 * them, and resets one of them in place. A field left out of these lists is not registered through
 * this code.
 */
#include "game/data/records/RowRefInfo.h"

#include "game/data/records/RecordConventions.h"

void RowRefInfo::RegisterClass(Runtime::ClassBuilder<RowRefInfo>& builder)
{
    RECORD_FIELD(builder, RowRefInfo, value1);
    RECORD_FIELD(builder, RowRefInfo, value2);
    RECORD_FIELD(builder, RowRefInfo, row);
}

void DoubleBlockInfo::Reset()
{
    kind = 0;
    value2 = 0;
    value3 = 0;
    value6 = 0;
    // Each view is emptied by its own Clear, so OwnedEntryView decides what a cleared view holds;
    // Init overwrites both with zeroed records instead.
    first.Clear();
    second.Clear();
}

void DoubleBlockInfo::RegisterClass(Runtime::ClassBuilder<DoubleBlockInfo>& builder)
{
    RECORD_FIELD(builder, DoubleBlockInfo, kind);
    RECORD_FIELD(builder, DoubleBlockInfo, value2);
    RECORD_FIELD(builder, DoubleBlockInfo, value3);
    RECORD_FIELD(builder, DoubleBlockInfo, first);
    RECORD_FIELD(builder, DoubleBlockInfo, second);
    RECORD_FIELD(builder, DoubleBlockInfo, value6);
}

void EventPayloadInfo::RegisterClass(Runtime::ClassBuilder<EventPayloadInfo>& builder)
{
    RECORD_FIELD(builder, EventPayloadInfo, value1);
    RECORD_FIELD(builder, EventPayloadInfo, first);
    RECORD_FIELD(builder, EventPayloadInfo, second);
}
