/*
 * Gives an activity definition its two fixed-size arrays, reads them with a bounds check and
 * registers the row.
 */
#include "game/data/records/ActivityDef.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void ActivityDef::Init(int32_t)
{
    *this = ActivityDef{};
    // Allocated after the reset above, which nulls both pointers; in the other order the new
    // arrays would be lost.
    values = System::ArrayOf<uint16_t>::New(kValueCount);
    amounts = System::ArrayOf<uint32_t>::New(kAmountCount);
}

// The null test lets a zeroed row be read like a filled one. With eight elements, index 7 gives
// the last and index 8 gives 0.
uint16_t ActivityDef::ValueAt(int32_t index) const
{
    return values != nullptr && index >= 0 && index < values->GetLength() ? values->At(index) : 0;
}

uint32_t ActivityDef::AmountAt(int32_t index) const
{
    return amounts != nullptr && index >= 0 && index < amounts->GetLength() ? amounts->At(index) : 0;
}

void ActivityDef::RegisterClass(Runtime::ClassBuilder<ActivityDef>& builder)
{
    RECORD_FIELD(builder, ActivityDef, key);
    RECORD_FIELD(builder, ActivityDef, id);
    RECORD_FIELD(builder, ActivityDef, serverTimed);
    RECORD_FIELD(builder, ActivityDef, category);
    RECORD_FIELD(builder, ActivityDef, tab);
    // Uses the constant that Init allocates with, so both lengths change together.
    RECORD_FIELD_LENGTH(builder, ActivityDef, values, kValueCount);
    RECORD_FIELD(builder, ActivityDef, minLevel);
    RECORD_FIELD(builder, ActivityDef, minPrivilege);
    RECORD_FIELD(builder, ActivityDef, linkId);
    RECORD_FIELD_LENGTH(builder, ActivityDef, amounts, kAmountCount);
}
