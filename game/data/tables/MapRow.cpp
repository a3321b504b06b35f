/*
 * Sets up a map row, reports the text id it refers to and registers its fields, with values9 as an
 * array of fixed length.
 */
#include "game/data/tables/MapRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

// The reset must come first: it sets values9 to null, so an array allocated before it would be
// lost.
void MapRow::Init(int32_t)
{
    *this = MapRow{};
    values9 = System::ArrayOf<uint32_t>::New(kServiceCount);
}

System::ArrayOf<uint32_t>* MapRow::GetReferencedIds()
{
    // Each call makes a new one-element array, also when nameText is 0, so callers may change it
    // without touching the row.
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = nameText;
    return ids;
}

void MapRow::RegisterClass(Runtime::ClassBuilder<MapRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, MapRow, id);
    RECORD_FIELD(builder, MapRow, nameText);
    RECORD_FIELD(builder, MapRow, value3);
    RECORD_FIELD(builder, MapRow, value4);
    RECORD_FIELD(builder, MapRow, value5);
    RECORD_FIELD(builder, MapRow, value6);
    RECORD_FIELD(builder, MapRow, value7);
    RECORD_FIELD(builder, MapRow, value8);
    // The length given here is the one Init allocates; both use kServiceCount and must stay equal.
    RECORD_FIELD_LENGTH(builder, MapRow, values9, kServiceCount);
    RECORD_FIELD(builder, MapRow, value10);
    RECORD_FIELD(builder, MapRow, value11);
    RECORD_FIELD(builder, MapRow, sceneId);
    RECORD_FIELD(builder, MapRow, value13);
    RECORD_FIELD(builder, MapRow, value14);
}
