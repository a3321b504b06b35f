/*
 * Creates a zeroed row with its own array of nine values and registers its fields.
 */
#include "game/data/records/NumberedListRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void NumberedListRow::Init(int32_t)
{
    *this = NumberedListRow{};
    // Set after the zeroing, which nulls the pointer. Equality compares this pointer, so two rows
    // initialized separately differ even while all their numbers are 0.
    values = System::ArrayOf<uint16_t>::New(kValueCount);
}

void NumberedListRow::RegisterClass(Runtime::ClassBuilder<NumberedListRow>& builder)
{
    RECORD_FIELD(builder, NumberedListRow, id);
    RECORD_FIELD(builder, NumberedListRow, listNo);
    RECORD_FIELD(builder, NumberedListRow, value3);
    RECORD_FIELD(builder, NumberedListRow, value4);
    RECORD_FIELD(builder, NumberedListRow, value5);
    RECORD_FIELD(builder, NumberedListRow, value6);
    RECORD_FIELD(builder, NumberedListRow, value7);
    RECORD_FIELD_LENGTH(builder, NumberedListRow, values, kValueCount);
}
