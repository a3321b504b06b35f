/*
 * Gives three text records their starting values and registers their fields. The pair record's
 * Init builds its array and runs the entry's Init on both elements, so no text in it is left null.
 */
#include "game/data/records/Group5TextPairRecord.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void Group15TextRecord::Init(int32_t)
{
    *this = Group15TextRecord{};
    // Must follow the clearing above, which sets text to null.
    text = System::String::GetEmpty();
}

void Group15TextRecord::RegisterClass(Runtime::ClassBuilder<Group15TextRecord>& builder)
{
    RECORD_FIELD(builder, Group15TextRecord, byteA);
    RECORD_FIELD(builder, Group15TextRecord, wordA);
    RECORD_FIELD(builder, Group15TextRecord, wordB);
    RECORD_FIELD(builder, Group15TextRecord, byteB);
    RECORD_FIELD(builder, Group15TextRecord, intA);
    RECORD_FIELD(builder, Group15TextRecord, intB);
    // 16 characters of two bytes make 32, and the numbers before them 14, which gives the 46 bytes
    // on the wire.
    RECORD_FIELD_LENGTH(builder, Group15TextRecord, text, kTextLength);
}

void Group5TextEntry::Init(int32_t)
{
    intA = 0;
    intB = 0;
    text = System::String::GetEmpty();
}

void Group5TextEntry::RegisterClass(Runtime::ClassBuilder<Group5TextEntry>& builder)
{
    RECORD_FIELD(builder, Group5TextEntry, intA);
    RECORD_FIELD(builder, Group5TextEntry, intB);
    RECORD_FIELD_LENGTH(builder, Group5TextEntry, text, kTextLength);
}

void Group5TextPairRecord::Init(int32_t)
{
    byteA = 0;
    // Each Init makes a new array; copies taken of the record earlier keep the old one.
    entries = System::ArrayOf<Group5TextEntry>::New(kEntryCount);
    // Taken by reference, so that Init changes the array's elements and not copies.
    for (Group5TextEntry& entry : *entries)
        entry.Init(0);
}

void Group5TextPairRecord::RegisterClass(Runtime::ClassBuilder<Group5TextPairRecord>& builder)
{
    RECORD_FIELD(builder, Group5TextPairRecord, byteA);
    // Here the length counts entries, not characters: 1 + 2 x 40 = 81 bytes.
    RECORD_FIELD_LENGTH(builder, Group5TextPairRecord, entries, kEntryCount);
}
