/*
 * Registers the picture row's three fields, the two single bytes first and the 16-bit character id
 * last.
 */
#include "game/data/records/LoadingScreenRow.h"

#include "game/data/records/RecordConventions.h"

void LoadingScreenRow::RegisterClass(Runtime::ClassBuilder<LoadingScreenRow>& builder)
{
    RECORD_FIELD(builder, LoadingScreenRow, id);
    RECORD_FIELD(builder, LoadingScreenRow, pictureNumber);
    RECORD_FIELD(builder, LoadingScreenRow, characterId);
}
