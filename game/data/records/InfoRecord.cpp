/*
 * Resets and registers two records that mix numbers with texts. Each Init first zeroes the whole
 * record and then replaces the null text pointers by the empty string. Each RegisterClass lists
 * the fields in the order of their declaration and gives the two texts their fixed length.
 */
#include "game/data/records/InfoRecord.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

// The argument is unnamed and has no effect on the result.
void InfoRecord::Init(int32_t)
{
    *this = InfoRecord{};
    // The texts come after the reset, which sets both pointers to null; in the other order the
    // record would end up with null texts.
    textA = System::String::GetEmpty();
    textB = System::String::GetEmpty();
}

void InfoRecord::RegisterClass(Runtime::ClassBuilder<InfoRecord>& builder)
{
    RECORD_FIELD(builder, InfoRecord, intA);
    // The length comes from the record's own constant: 16 for textA here, 64 for textB at the end.
    RECORD_FIELD_LENGTH(builder, InfoRecord, textA, kTextALength);
    RECORD_FIELD(builder, InfoRecord, byteA);
    RECORD_FIELD(builder, InfoRecord, byteB);
    RECORD_FIELD(builder, InfoRecord, intB);
    RECORD_FIELD(builder, InfoRecord, intC);
    RECORD_FIELD(builder, InfoRecord, intD);
    RECORD_FIELD(builder, InfoRecord, intE);
    RECORD_FIELD(builder, InfoRecord, pair);
    RECORD_FIELD(builder, InfoRecord, intF);
    RECORD_FIELD(builder, InfoRecord, byteC);
    RECORD_FIELD(builder, InfoRecord, intG);
    RECORD_FIELD(builder, InfoRecord, intH);
    RECORD_FIELD(builder, InfoRecord, intI);
    RECORD_FIELD(builder, InfoRecord, intJ);
    RECORD_FIELD(builder, InfoRecord, wordA);
    RECORD_FIELD(builder, InfoRecord, byteD);
    RECORD_FIELD(builder, InfoRecord, intK);
    RECORD_FIELD(builder, InfoRecord, intL);
    RECORD_FIELD(builder, InfoRecord, intM);
    RECORD_FIELD(builder, InfoRecord, intN);
    RECORD_FIELD(builder, InfoRecord, wordB);
    RECORD_FIELD_LENGTH(builder, InfoRecord, textB, kTextBLength);
}

// Same two steps as InfoRecord::Init; flag becomes false with the numbers 0.
void NamedInfoRecord::Init(int32_t)
{
    *this = NamedInfoRecord{};
    textA = System::String::GetEmpty();
    textB = System::String::GetEmpty();
}

void NamedInfoRecord::RegisterClass(Runtime::ClassBuilder<NamedInfoRecord>& builder)
{
    RECORD_FIELD(builder, NamedInfoRecord, intA);
    // Both texts of this record share one constant, so changing kTextLength changes textA and
    // textB together.
    RECORD_FIELD_LENGTH(builder, NamedInfoRecord, textA, kTextLength);
    RECORD_FIELD(builder, NamedInfoRecord, byteA);
    RECORD_FIELD(builder, NamedInfoRecord, wordA);
    RECORD_FIELD(builder, NamedInfoRecord, wordB);
    RECORD_FIELD(builder, NamedInfoRecord, wordC);
    RECORD_FIELD(builder, NamedInfoRecord, byteB);
    RECORD_FIELD(builder, NamedInfoRecord, byteC);
    RECORD_FIELD_LENGTH(builder, NamedInfoRecord, textB, kTextLength);
    RECORD_FIELD(builder, NamedInfoRecord, intB);
    RECORD_FIELD(builder, NamedInfoRecord, byteD);
    RECORD_FIELD(builder, NamedInfoRecord, byteE);
    RECORD_FIELD(builder, NamedInfoRecord, flag);
    RECORD_FIELD(builder, NamedInfoRecord, wordD);
}
