/*
 * Allocates a parameter set's two arrays, registers the fields of the set and its entries, and
 * reports the set's single referenced id.
 */
#include "game/data/records/ParamSetRow.h"

#include "game/data/records/GameConst.h"
#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void ParamSetEntry::RegisterClass(Runtime::ClassBuilder<ParamSetEntry>& builder)
{
    RECORD_FIELD(builder, ParamSetEntry, value1);
    RECORD_FIELD(builder, ParamSetEntry, value2);
    RECORD_FIELD(builder, ParamSetEntry, value3);
    RECORD_FIELD(builder, ParamSetEntry, value4);
}

// Assigns each of the four fields without a whole-struct reset, so a field added to the row must
// be set here too.
void ParamSetRow::Init(int32_t)
{
    id = 0;
    value2 = 0;
    values = System::ArrayOf<uint16_t>::New(GameConst::ParamSetValueCount);
    entries = System::ArrayOf<ParamSetEntry>::New(GameConst::ParamSetEntryCount);
}

System::ArrayOf<uint32_t>* ParamSetRow::GetReferencedIds()
{
    // The result has exactly one element even when value2 is 0, so a caller gets a zero id, not
    // null or an empty array.
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = value2;
    return ids;
}

void ParamSetRow::RegisterClass(Runtime::ClassBuilder<ParamSetRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ParamSetRow, id);
    RECORD_FIELD(builder, ParamSetRow, value2);
    RECORD_FIELD_LENGTH(builder, ParamSetRow, values, GameConst::ParamSetValueCount);
    RECORD_FIELD_LENGTH(builder, ParamSetRow, entries, GameConst::ParamSetEntryCount);
}
