/*
 * Allocates and describes three byte-block records. Each type has its own kLength, used both by
 * its Init and by its registration, so changing the constant changes the two together.
 */
#include "game/data/records/DataBlockARecord.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void DataBlockARecord::Init(int32_t)
{
    // The array is the record's only field, so no reset is needed. Calling Init again swaps in a
    // new block and drops the bytes held before.
    data = System::ArrayOf<uint8_t>::New(kLength);
}

void DataBlockARecord::RegisterClass(Runtime::ClassBuilder<DataBlockARecord>& builder)
{
    RECORD_FIELD_LENGTH(builder, DataBlockARecord, data, kLength);
}

void DataBlockBRecord::Init(int32_t)
{
    data = System::ArrayOf<uint8_t>::New(kLength);
}

void DataBlockBRecord::RegisterClass(Runtime::ClassBuilder<DataBlockBRecord>& builder)
{
    RECORD_FIELD_LENGTH(builder, DataBlockBRecord, data, kLength);
}

void DataBlock48Record::Init(int32_t)
{
    data = System::ArrayOf<uint8_t>::New(kLength);
}

void DataBlock48Record::RegisterClass(Runtime::ClassBuilder<DataBlock48Record>& builder)
{
    RECORD_FIELD_LENGTH(builder, DataBlock48Record, data, kLength);
}
