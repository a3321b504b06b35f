/*
 * Registers the fields of a pattern row and its byte pairs with the runtime's class builder.
 */
#include "game/data/records/PatternRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void PatternPairEntry::RegisterClass(Runtime::ClassBuilder<PatternPairEntry>& builder)
{
    RECORD_FIELD(builder, PatternPairEntry, first);
    RECORD_FIELD(builder, PatternPairEntry, second);
}

void PatternRow::RegisterClass(Runtime::ClassBuilder<PatternRow>& builder)
{
    RECORD_FIELD(builder, PatternRow, id);
    RECORD_FIELD(builder, PatternRow, characterId);
    // Registers a length of 3 but allocates nothing; in a zeroed row pairs is null.
    RECORD_FIELD_LENGTH(builder, PatternRow, pairs, kPairCount);
    RECORD_FIELD(builder, PatternRow, value4);
}
