/*
 * Registers the fields of four small value records with the class builder, one RegisterClass per
 * type; the functions share no state.
 */
#include "game/data/records/BoolPairRecord.h"

#include "game/data/records/RecordConventions.h"

void ShortPairByteRecord::RegisterClass(Runtime::ClassBuilder<ShortPairByteRecord>& builder)
{
    // pair is itself a record and goes in as one field; its two halves are not registered one by
    // one here.
    RECORD_FIELD(builder, ShortPairByteRecord, pair);
    RECORD_FIELD(builder, ShortPairByteRecord, byteA);
}

void ShortByteRecord::RegisterClass(Runtime::ClassBuilder<ShortByteRecord>& builder)
{
    RECORD_FIELD(builder, ShortByteRecord, word);
    RECORD_FIELD(builder, ShortByteRecord, byteA);
}

void BoolPairRecord::RegisterClass(Runtime::ClassBuilder<BoolPairRecord>& builder)
{
    RECORD_FIELD(builder, BoolPairRecord, first);
    RECORD_FIELD(builder, BoolPairRecord, second);
}

void OpaqueValueRecord::RegisterClass(Runtime::ClassBuilder<OpaqueValueRecord>& builder)
{
    RECORD_FIELD(builder, OpaqueValueRecord, value);
}
