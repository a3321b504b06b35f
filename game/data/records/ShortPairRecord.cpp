/*
 * Registers the small pair records and the flag block, and allocates the block's flags. The pairs
 * need no set-up beyond zeroed values, while a flag block has no array until Init has run.
 */
#include "game/data/records/ShortPairRecord.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void ShortPairRecord::RegisterClass(Runtime::ClassBuilder<ShortPairRecord>& builder)
{
    RECORD_FIELD(builder, ShortPairRecord, first);
    RECORD_FIELD(builder, ShortPairRecord, second);
}

void ShortIntRecord::RegisterClass(Runtime::ClassBuilder<ShortIntRecord>& builder)
{
    RECORD_FIELD(builder, ShortIntRecord, key);
    RECORD_FIELD(builder, ShortIntRecord, value);
}

void ShortPairEntry::RegisterClass(Runtime::ClassBuilder<ShortPairEntry>& builder)
{
    RECORD_FIELD(builder, ShortPairEntry, first);
    RECORD_FIELD(builder, ShortPairEntry, second);
}

void FlagBlockRecord::Init(int32_t)
{
    flags = System::ArrayOf<bool>::New(kFlagCount);
    // Iterates by reference so that each write reaches the array itself and not a copy of the
    // element.
    for (bool& flag : *flags)
        flag = false;
}

void FlagBlockRecord::RegisterClass(Runtime::ClassBuilder<FlagBlockRecord>& builder)
{
    // Registered with the same constant Init allocates by, which keeps the two lengths at 10
    // together.
    RECORD_FIELD_LENGTH(builder, FlagBlockRecord, flags, kFlagCount);
}
