/*
 * Gives the two name records an empty starting text and lists the fields of all four records for
 * their class builders. MixedRecord and MixedRecordExt have no Init, so a value-initialized one
 * holds null texts and null byte arrays until somebody assigns them.
 */
#include "game/data/records/MixedRecord.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/System/String.h"

void FixedNameRecord::Init(int32_t)
{
    // A value-initialized record has a null name; after Init the name is an empty string object
    // that can be used without a null test.
    name = System::String::GetEmpty();
}

void FixedNameRecord::RegisterClass(Runtime::ClassBuilder<FixedNameRecord>& builder)
{
    RECORD_FIELD(builder, FixedNameRecord, name);
}

void NameRecord::Init(int32_t)
{
    name = System::String::GetEmpty();
}

void NameRecord::RegisterClass(Runtime::ClassBuilder<NameRecord>& builder)
{
    RECORD_FIELD(builder, NameRecord, name);
}

void MixedRecord::RegisterClass(Runtime::ClassBuilder<MixedRecord>& builder)
{
    RECORD_FIELD(builder, MixedRecord, textA);
    RECORD_FIELD(builder, MixedRecord, flagA);
    RECORD_FIELD(builder, MixedRecord, flagB);
    RECORD_FIELD(builder, MixedRecord, longA);
    RECORD_FIELD(builder, MixedRecord, longB);
    RECORD_FIELD(builder, MixedRecord, longC);
    RECORD_FIELD(builder, MixedRecord, longD);
    RECORD_FIELD(builder, MixedRecord, textB);
    RECORD_FIELD(builder, MixedRecord, longE);
    RECORD_FIELD(builder, MixedRecord, textC);
    RECORD_FIELD(builder, MixedRecord, byteA);
    RECORD_FIELD(builder, MixedRecord, bytes);
}

void MixedRecordExt::RegisterClass(Runtime::ClassBuilder<MixedRecordExt>& builder)
{
    // The whole MixedRecord is registered as one nested field, so its twelve fields are not
    // repeated here and a field added to MixedRecord needs no line in this method.
    RECORD_FIELD(builder, MixedRecordExt, base);
    RECORD_FIELD(builder, MixedRecordExt, intA);
    RECORD_FIELD(builder, MixedRecordExt, byteB);
    RECORD_FIELD(builder, MixedRecordExt, textD);
    RECORD_FIELD(builder, MixedRecordExt, moreBytes);
}
