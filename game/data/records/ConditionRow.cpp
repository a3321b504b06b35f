/*
 * Describes the condition row and its byte pairs to the class builder, and reports the row's text
 * id. The pair type registers itself separately, while the row declares its array of them with a
 * length of four.
 */
#include "game/data/records/ConditionRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void ConditionPairEntry::RegisterClass(Runtime::ClassBuilder<ConditionPairEntry>& builder)
{
    RECORD_FIELD(builder, ConditionPairEntry, first);
    RECORD_FIELD(builder, ConditionPairEntry, second);
}

System::ArrayOf<uint32_t>* ConditionRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    // The cast keeps the bits and changes only the reading: 1200 stays 1200, while -1 would be
    // listed as 4294967295. A 0 is listed too.
    ids->At(0) = static_cast<uint32_t>(value4);
    return ids;
}

void ConditionRow::RegisterClass(Runtime::ClassBuilder<ConditionRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ConditionRow, id);
    RECORD_FIELD(builder, ConditionRow, value2);
    RECORD_FIELD(builder, ConditionRow, value3);
    RECORD_FIELD(builder, ConditionRow, value4);
    RECORD_FIELD(builder, ConditionRow, value5);
    RECORD_FIELD(builder, ConditionRow, value6);
    RECORD_FIELD(builder, ConditionRow, value7);
    RECORD_FIELD_LENGTH(builder, ConditionRow, pairs, kPairCount);
}
