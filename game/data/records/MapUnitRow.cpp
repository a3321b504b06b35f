/*
 * Registers the members of the current map's unit and point rows in declaration order and lets the
 * unit row report the one id it refers to. Only MapUnitRow declares IReferencedIdSource;
 * MapPointRow is registered as fields alone.
 */
#include "game/data/records/MapUnitRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

System::ArrayOf<uint32_t>* MapUnitRow::GetReferencedIds()
{
    // Each call makes a new array, so a caller can change the result without touching the row.
    // value11 is entered even when it is 0, which keeps the length at 1 for each row.
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = value11;
    return ids;
}

void MapUnitRow::RegisterClass(Runtime::ClassBuilder<MapUnitRow>& builder)
{
    // The C++ struct derives from nothing, so the interface is known to the runtime only through
    // this call; GetReferencedIds alone does not declare it.
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, MapUnitRow, templateId);
    RECORD_FIELD(builder, MapUnitRow, id);
    RECORD_FIELD(builder, MapUnitRow, value3);
    RECORD_FIELD(builder, MapUnitRow, value4);
    RECORD_FIELD(builder, MapUnitRow, value5);
    RECORD_FIELD(builder, MapUnitRow, value6);
    RECORD_FIELD(builder, MapUnitRow, value7);
    RECORD_FIELD(builder, MapUnitRow, pointA);
    RECORD_FIELD(builder, MapUnitRow, pointB);
    RECORD_FIELD(builder, MapUnitRow, value10);
    RECORD_FIELD(builder, MapUnitRow, value11);
    RECORD_FIELD(builder, MapUnitRow, value12);
    RECORD_FIELD(builder, MapUnitRow, value13);
}

void MapPointRow::RegisterClass(Runtime::ClassBuilder<MapPointRow>& builder)
{
    RECORD_FIELD(builder, MapPointRow, id);
    RECORD_FIELD(builder, MapPointRow, value2);
    RECORD_FIELD(builder, MapPointRow, value3);
    RECORD_FIELD(builder, MapPointRow, value4);
    RECORD_FIELD(builder, MapPointRow, value5);
    RECORD_FIELD(builder, MapPointRow, value6);
    RECORD_FIELD(builder, MapPointRow, value7);
    RECORD_FIELD(builder, MapPointRow, pointA);
    RECORD_FIELD(builder, MapPointRow, pointB);
    RECORD_FIELD(builder, MapPointRow, value10);
    RECORD_FIELD(builder, MapPointRow, value11);
    RECORD_FIELD(builder, MapPointRow, value12);
    RECORD_FIELD(builder, MapPointRow, value13);
    RECORD_FIELD(builder, MapPointRow, value14);
    RECORD_FIELD(builder, MapPointRow, value15);
    RECORD_FIELD(builder, MapPointRow, value16);
    RECORD_FIELD(builder, MapPointRow, value17);
    RECORD_FIELD(builder, MapPointRow, value18);
    RECORD_FIELD(builder, MapPointRow, value19);
}
