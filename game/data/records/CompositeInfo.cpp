/*
 * Sets up and describes three message records. Each Init first puts the record into a zeroed state
 * and then fills in what zeroes cannot express: a prepared nested record or an allocated array.
 */
#include "game/data/records/CompositeInfo.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void CompositeInfo::Init(int32_t)
{
    ProfileStateEntry initialData{};
    // The nested record is prepared in a local and copied in after the reset. Running its Init on
    // data before the reset would be undone by it.
    initialData.Init(0);
    *this = CompositeInfo{};
    data = initialData;
}

void CompositeInfo::RegisterClass(Runtime::ClassBuilder<CompositeInfo>& builder)
{
    RECORD_FIELD(builder, CompositeInfo, id);
    RECORD_FIELD(builder, CompositeInfo, data);
    RECORD_FIELD(builder, CompositeInfo, value3);
    RECORD_FIELD(builder, CompositeInfo, value4);
    RECORD_FIELD(builder, CompositeInfo, value5);
}

void IdArrayInfo::Init(int32_t)
{
    *this = IdArrayInfo{};
    // Three elements, the length RegisterClass declares for values; before this line the pointer
    // is null from the reset.
    values = System::ArrayOf<uint32_t>::New(kValueCount);
}

void IdArrayInfo::RegisterClass(Runtime::ClassBuilder<IdArrayInfo>& builder)
{
    RECORD_FIELD(builder, IdArrayInfo, id);
    RECORD_FIELD(builder, IdArrayInfo, kind);
    RECORD_FIELD_LENGTH(builder, IdArrayInfo, values, kValueCount);
}

void QuadValueInfo::RegisterClass(Runtime::ClassBuilder<QuadValueInfo>& builder)
{
    RECORD_FIELD(builder, QuadValueInfo, value1);
    RECORD_FIELD(builder, QuadValueInfo, value2);
    RECORD_FIELD(builder, QuadValueInfo, value3);
    RECORD_FIELD(builder, QuadValueInfo, value4);
}
