/*
 * Hands out the two ids a row refers to and registers the row's fields together with the
 * IReferencedIdSource interface that GetReferencedIds answers for.
 */
#include "game/data/records/ScenePointRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

System::ArrayOf<uint32_t>* ScenePointRow::GetReferencedIds()
{
    // Each call makes a new array, so changing the result does not change the row. Zeros are kept
    // in their place: value9 = 7 and value10 = 0 give {7, 0}.
    auto* ids = System::ArrayOf<uint32_t>::New(2);
    ids->At(0) = value9;
    ids->At(1) = value10;
    return ids;
}

void ScenePointRow::RegisterClass(Runtime::ClassBuilder<ScenePointRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ScenePointRow, mapId);
    RECORD_FIELD(builder, ScenePointRow, value2);
    RECORD_FIELD(builder, ScenePointRow, point);
    RECORD_FIELD(builder, ScenePointRow, value4);
    RECORD_FIELD(builder, ScenePointRow, value5);
    RECORD_FIELD(builder, ScenePointRow, value6);
    RECORD_FIELD(builder, ScenePointRow, value7);
    RECORD_FIELD(builder, ScenePointRow, value8);
    RECORD_FIELD(builder, ScenePointRow, value9);
    RECORD_FIELD(builder, ScenePointRow, value10);
}
