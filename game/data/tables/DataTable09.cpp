/*
 * Describes the 28 fields of one data record to the runtime, in a fixed order and through the
 * shared record macros; it holds no other logic.
 */
#include "game/data/tables/DataTable09.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void DataTable09::RegisterClass(Runtime::ClassBuilder<DataTable09>& builder)
{
    RECORD_FIELD(builder, DataTable09, id);
    RECORD_FIELD(builder, DataTable09, nameText);
    RECORD_FIELD(builder, DataTable09, descriptionText);
    RECORD_FIELD(builder, DataTable09, extraText);
    // The numbers in the member names are places in this list: value5 is registered fifth, after
    // four named fields, and value27 is twenty-seventh. Inserting or moving a line would break
    // that match for the fields after it.
    RECORD_FIELD(builder, DataTable09, value5);
    RECORD_FIELD(builder, DataTable09, value6);
    RECORD_FIELD(builder, DataTable09, value7);
    RECORD_FIELD(builder, DataTable09, value8);
    RECORD_FIELD(builder, DataTable09, category);
    RECORD_FIELD(builder, DataTable09, value10);
    RECORD_FIELD(builder, DataTable09, value11);
    RECORD_FIELD(builder, DataTable09, value12);
    RECORD_FIELD(builder, DataTable09, battleFlags);
    RECORD_FIELD(builder, DataTable09, value14);
    RECORD_FIELD(builder, DataTable09, value15);
    RECORD_FIELD(builder, DataTable09, requiredValue);
    RECORD_FIELD(builder, DataTable09, value17);
    RECORD_FIELD(builder, DataTable09, value18);
    RECORD_FIELD(builder, DataTable09, value19);
    RECORD_FIELD(builder, DataTable09, value20);
    // This field is registered together with a length, kPairCount, unlike the plain fields around
    // it; values25 below does the same with its own count.
    RECORD_FIELD_LENGTH(builder, DataTable09, pairs, kPairCount);
    RECORD_FIELD(builder, DataTable09, value22);
    RECORD_FIELD(builder, DataTable09, value23);
    RECORD_FIELD(builder, DataTable09, iconNumber);
    RECORD_FIELD_LENGTH(builder, DataTable09, values25, kValues25Count);
    RECORD_FIELD(builder, DataTable09, effectId);
    RECORD_FIELD(builder, DataTable09, value27);
    RECORD_FIELD(builder, DataTable09, flags);
}
