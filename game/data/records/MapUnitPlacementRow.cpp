/*
 * Builds, resets and registers the unit placement row, its larger source form and the point
 * entries both hold. A placement row gets its content either from Init, which gives zeros and ten
 * unset points, or from a source, whose shared fields are copied one by one and whose points go
 * into a new array. Members are registered in declaration order, the points together with the
 * constant that sizes their array. The placement row also registers an interface and reports two
 * of its ids through GetReferencedIds.
 */
#include "game/data/records/MapUnitPlacementRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"

void MapUnitPointEntry::Init(int32_t)
{
    *this = MapUnitPointEntry{};
    // The reset leaves the point at (0, 0), which is not the unset state; the point's own Init
    // sets that, so it must run second. The position and pointB of the larger rows get no such
    // call and stay (0, 0).
    point.Init(0);
}

void MapUnitPointEntry::RegisterClass(Runtime::ClassBuilder<MapUnitPointEntry>& builder)
{
    RECORD_FIELD(builder, MapUnitPointEntry, point);
    RECORD_FIELD(builder, MapUnitPointEntry, value2);
    RECORD_FIELD(builder, MapUnitPointEntry, value3);
    RECORD_FIELD(builder, MapUnitPointEntry, value4);
    RECORD_FIELD(builder, MapUnitPointEntry, value5);
    RECORD_FIELD(builder, MapUnitPointEntry, value6);
    RECORD_FIELD(builder, MapUnitPointEntry, value7);
}

void MapUnitSource::Init(int32_t)
{
    *this = MapUnitSource{};
    points = System::ArrayOf<MapUnitPointEntry>::New(kPointCount);
    // The new entries are only zeroed, so each one needs its own Init to become unset. The loop
    // variable is a reference; with a copy the array's entries would stay as they were.
    for (MapUnitPointEntry& point : *points)
        point.Init(0);
}

void MapUnitSource::RegisterClass(Runtime::ClassBuilder<MapUnitSource>& builder)
{
    RECORD_FIELD(builder, MapUnitSource, id);
    RECORD_FIELD(builder, MapUnitSource, value2);
    RECORD_FIELD(builder, MapUnitSource, actorId);
    RECORD_FIELD(builder, MapUnitSource, value4);
    RECORD_FIELD(builder, MapUnitSource, value5);
    RECORD_FIELD(builder, MapUnitSource, value6);
    RECORD_FIELD(builder, MapUnitSource, value7);
    RECORD_FIELD(builder, MapUnitSource, value8);
    RECORD_FIELD(builder, MapUnitSource, position);
    RECORD_FIELD(builder, MapUnitSource, pointB);
    RECORD_FIELD(builder, MapUnitSource, value11);
    RECORD_FIELD(builder, MapUnitSource, value12);
    RECORD_FIELD(builder, MapUnitSource, extraA);
    RECORD_FIELD(builder, MapUnitSource, extraB);
    RECORD_FIELD(builder, MapUnitSource, extraC);
    RECORD_FIELD(builder, MapUnitSource, extraD);
    RECORD_FIELD(builder, MapUnitSource, extraE);
    RECORD_FIELD(builder, MapUnitSource, extraF);
    RECORD_FIELD(builder, MapUnitSource, extraG);
    RECORD_FIELD(builder, MapUnitSource, value13);
    RECORD_FIELD(builder, MapUnitSource, value14);
    RECORD_FIELD(builder, MapUnitSource, extraH);
    RECORD_FIELD(builder, MapUnitSource, extraI);
    RECORD_FIELD(builder, MapUnitSource, extraJ);
    RECORD_FIELD(builder, MapUnitSource, value15);
    RECORD_FIELD(builder, MapUnitSource, extraK);
    RECORD_FIELD(builder, MapUnitSource, extraL);
    RECORD_FIELD(builder, MapUnitSource, nameText);
    RECORD_FIELD(builder, MapUnitSource, value17);
    RECORD_FIELD(builder, MapUnitSource, value18);
    RECORD_FIELD(builder, MapUnitSource, value19);
    RECORD_FIELD(builder, MapUnitSource, value20);
    RECORD_FIELD(builder, MapUnitSource, value21);
    RECORD_FIELD(builder, MapUnitSource, value22);
    RECORD_FIELD_LENGTH(builder, MapUnitSource, points, kPointCount);
    RECORD_FIELD(builder, MapUnitSource, value24);
}

MapUnitPlacementRow::MapUnitPlacementRow(const MapUnitSource& source)
{
    // Fields are assigned by name because the layouts differ: extraA to extraL sit between the
    // shared ones and are left behind. A plain field added to both types needs a line here as
    // well, since this constructor has no initializer list and would leave it uninitialized.
    id = source.id;
    value2 = source.value2;
    actorId = source.actorId;
    value4 = source.value4;
    value5 = source.value5;
    value6 = source.value6;
    value7 = source.value7;
    value8 = source.value8;
    position = source.position;
    pointB = source.pointB;
    value11 = source.value11;
    value12 = source.value12;
    value13 = source.value13;
    value14 = source.value14;
    value15 = source.value15;
    nameText = source.nameText;
    value17 = source.value17;
    value18 = source.value18;
    value19 = source.value19;
    value20 = source.value20;
    value21 = source.value21;
    value22 = source.value22;
    value24 = source.value24;
    const Runtime::Ref<System::ArrayOf<MapUnitPointEntry>> from(source.points);
    // The row gets its own array, so replacing one of its entries later leaves the source as it
    // was. Exactly ten entries are read: a source with 12 gives its first ten.
    points = System::ArrayOf<MapUnitPointEntry>::New(kPointCount);
    for (int32_t i = 0; i < kPointCount; ++i)
        points->At(i) = from->At(i);
}

void MapUnitPlacementRow::Init(int32_t)
{
    *this = MapUnitPlacementRow{};
    // Must follow the reset, which nulls points. Equality compares this pointer and not the
    // entries, so two rows fresh from Init are unequal although all their values match.
    points = System::ArrayOf<MapUnitPointEntry>::New(kPointCount);
    for (MapUnitPointEntry& point : *points)
        point.Init(0);
}

System::ArrayOf<uint32_t>* MapUnitPlacementRow::GetReferencedIds()
{
    // The order is fixed, name text first, and zeros are not filtered out: a nameText of 0 and a
    // value17 of 7 give {0, 7}, so a caller has to expect 0 as an entry.
    auto* ids = System::ArrayOf<uint32_t>::New(2);
    ids->At(0) = nameText;
    ids->At(1) = value17;
    return ids;
}

void MapUnitPlacementRow::RegisterClass(Runtime::ClassBuilder<MapUnitPlacementRow>& builder)
{
    // The struct has no C++ base class, so this call is what ties the runtime class to the
    // interface.
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, MapUnitPlacementRow, id);
    RECORD_FIELD(builder, MapUnitPlacementRow, value2);
    RECORD_FIELD(builder, MapUnitPlacementRow, actorId);
    RECORD_FIELD(builder, MapUnitPlacementRow, value4);
    RECORD_FIELD(builder, MapUnitPlacementRow, value5);
    RECORD_FIELD(builder, MapUnitPlacementRow, value6);
    RECORD_FIELD(builder, MapUnitPlacementRow, value7);
    RECORD_FIELD(builder, MapUnitPlacementRow, value8);
    RECORD_FIELD(builder, MapUnitPlacementRow, position);
    RECORD_FIELD(builder, MapUnitPlacementRow, pointB);
    RECORD_FIELD(builder, MapUnitPlacementRow, value11);
    RECORD_FIELD(builder, MapUnitPlacementRow, value12);
    RECORD_FIELD(builder, MapUnitPlacementRow, value13);
    RECORD_FIELD(builder, MapUnitPlacementRow, value14);
    RECORD_FIELD(builder, MapUnitPlacementRow, value15);
    RECORD_FIELD(builder, MapUnitPlacementRow, nameText);
    RECORD_FIELD(builder, MapUnitPlacementRow, value17);
    RECORD_FIELD(builder, MapUnitPlacementRow, value18);
    RECORD_FIELD(builder, MapUnitPlacementRow, value19);
    RECORD_FIELD(builder, MapUnitPlacementRow, value20);
    RECORD_FIELD(builder, MapUnitPlacementRow, value21);
    RECORD_FIELD(builder, MapUnitPlacementRow, value22);
    RECORD_FIELD_LENGTH(builder, MapUnitPlacementRow, points, kPointCount);
    RECORD_FIELD(builder, MapUnitPlacementRow, value24);
}
