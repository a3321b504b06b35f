/*
 * Prepares a NamedLineEntry with empty texts and its array of marks, and registers the fields
 * together with the lengths of the fixed-size ones. The 94 wire bytes add up as 4 + 32 + 1 + 4 + 4
 * + 2 + 12 + 32 + 1 + 2, counting two bytes for each of the 16 characters and four for each of the
 * three marks.
 */
#include "game/data/records/NamedLineEntry.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void MarkEntry::RegisterClass(Runtime::ClassBuilder<MarkEntry>& builder)
{
    RECORD_FIELD(builder, MarkEntry, word);
    RECORD_FIELD(builder, MarkEntry, byteA);
    RECORD_FIELD(builder, MarkEntry, byteB);
}

void NamedLineEntry::Init(int32_t)
{
    *this = NamedLineEntry{};
    // The references are set after the zeroing, which would otherwise null them again.
    textA = System::String::GetEmpty();
    marks = System::ArrayOf<MarkEntry>::New(kMarkCount);
    textB = System::String::GetEmpty();
}

void NamedLineEntry::RegisterClass(Runtime::ClassBuilder<NamedLineEntry>& builder)
{
    RECORD_FIELD(builder, NamedLineEntry, id);
    RECORD_FIELD_LENGTH(builder, NamedLineEntry, textA, kTextLength);
    RECORD_FIELD(builder, NamedLineEntry, byteA);
    RECORD_FIELD(builder, NamedLineEntry, valueA);
    RECORD_FIELD(builder, NamedLineEntry, valueB);
    RECORD_FIELD(builder, NamedLineEntry, wordA);
    RECORD_FIELD_LENGTH(builder, NamedLineEntry, marks, kMarkCount);
    RECORD_FIELD_LENGTH(builder, NamedLineEntry, textB, kTextLength);
    RECORD_FIELD(builder, NamedLineEntry, byteB);
    RECORD_FIELD(builder, NamedLineEntry, wordB);
}
