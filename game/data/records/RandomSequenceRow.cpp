#include "game/data/records/RandomSequenceRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void RandomSequenceRow::Init(int32_t)
{
    page = 0;
    values = System::ArrayOf<uint8_t>::New(kValueCount);
}

void RandomSequenceRow::RegisterClass(Runtime::ClassBuilder<RandomSequenceRow>& builder)
{
    RECORD_FIELD(builder, RandomSequenceRow, page);
    RECORD_FIELD_LENGTH(builder, RandomSequenceRow, values, kValueCount);
}
