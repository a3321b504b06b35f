/*
 * Gives a level row's three figures as an array and describes the row to the runtime.
 */
#include "game/data/tables/PlayerLevelRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

System::ArrayOf<uint32_t>* PlayerLevelRow::GetReferencedIds()
{
    // Each call makes a new array, so changing it leaves the row alone. Zeros keep their place:
    // figures 7, 0, 9 give exactly that, and the index still tells which figure it is.
    auto* ids = System::ArrayOf<uint32_t>::New(3);
    ids->At(0) = value2;
    ids->At(1) = value3;
    ids->At(2) = value4;
    return ids;
}

void PlayerLevelRow::RegisterClass(Runtime::ClassBuilder<PlayerLevelRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, PlayerLevelRow, level);
    RECORD_FIELD(builder, PlayerLevelRow, value2);
    RECORD_FIELD(builder, PlayerLevelRow, value3);
    RECORD_FIELD(builder, PlayerLevelRow, value4);
    RECORD_FIELD(builder, PlayerLevelRow, value5);
    // The array is registered together with its element count, kPairCount.
    RECORD_FIELD_LENGTH(builder, PlayerLevelRow, pairs, kPairCount);
    RECORD_FIELD(builder, PlayerLevelRow, unlockId);
}
