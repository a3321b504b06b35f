/*
 * Describes the prop, placement-point and grid-cell rows to their class builders and gives a prop
 * row its default state. Members are registered in declaration order, and the one array member is
 * registered with the same length constant that Init allocates by.
 */
#include "game/data/records/MapPropRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void IntTripleEntry::RegisterClass(Runtime::ClassBuilder<IntTripleEntry>& builder)
{
    RECORD_FIELD(builder, IntTripleEntry, x);
    RECORD_FIELD(builder, IntTripleEntry, y);
    RECORD_FIELD(builder, IntTripleEntry, z);
}

void MapPropRow::Init(int32_t)
{
    *this = MapPropRow{};
    // The reset above leaves placement null, so the allocation has to follow it; in the reverse
    // order the new array would be lost.
    placement = System::ArrayOf<IntTripleEntry>::New(kPlacementCount);
}

void MapPropRow::RegisterClass(Runtime::ClassBuilder<MapPropRow>& builder)
{
    RECORD_FIELD(builder, MapPropRow, id);
    RECORD_FIELD(builder, MapPropRow, value2);
    RECORD_FIELD(builder, MapPropRow, modelId);
    RECORD_FIELD(builder, MapPropRow, value4);
    RECORD_FIELD_LENGTH(builder, MapPropRow, placement, kPlacementCount);
    RECORD_FIELD(builder, MapPropRow, value6);
    RECORD_FIELD(builder, MapPropRow, value7);
}

void MapCellRow::RegisterClass(Runtime::ClassBuilder<MapCellRow>& builder)
{
    RECORD_FIELD(builder, MapCellRow, key);
    RECORD_FIELD(builder, MapCellRow, value2);
    RECORD_FIELD(builder, MapCellRow, value3);
    RECORD_FIELD(builder, MapCellRow, value4);
    RECORD_FIELD(builder, MapCellRow, value5);
    RECORD_FIELD(builder, MapCellRow, value6);
}
