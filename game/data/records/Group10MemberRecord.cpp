/*
 * Describes the fields of six plain record types to the runtime's class builder. Each
 * RegisterClass hands over its own type's fields in the order the struct declares them, one macro
 * line per field, and uses the length form for the names and the motto so that their fixed
 * character count goes with the field. The methods share no state, do not call one another and
 * work on no record instance.
 */
#include "game/data/records/Group10MemberRecord.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

// The list is kept by hand: a field added to the struct needs its own line here, because nothing
// makes the compiler notice one that is left out.
void Group10InfoRecord::RegisterClass(Runtime::ClassBuilder<Group10InfoRecord>& builder)
{
    RECORD_FIELD(builder, Group10InfoRecord, wordA);
    // The field is only a String pointer, so its type carries no limit; the length form supplies
    // the 16.
    RECORD_FIELD_LENGTH(builder, Group10InfoRecord, nameA, kNameLength);
    RECORD_FIELD(builder, Group10InfoRecord, intA);
    RECORD_FIELD(builder, Group10InfoRecord, byteA);
    RECORD_FIELD(builder, Group10InfoRecord, intB);
    RECORD_FIELD(builder, Group10InfoRecord, intC);
    RECORD_FIELD_LENGTH(builder, Group10InfoRecord, nameB, kNameLength);
    RECORD_FIELD(builder, Group10InfoRecord, wordB);
    RECORD_FIELD(builder, Group10InfoRecord, byteB);
    RECORD_FIELD(builder, Group10InfoRecord, flag);
}

void Group10DetailRecord::RegisterClass(Runtime::ClassBuilder<Group10DetailRecord>& builder)
{
    RECORD_FIELD(builder, Group10DetailRecord, wordA);
    RECORD_FIELD(builder, Group10DetailRecord, intA);
    RECORD_FIELD_LENGTH(builder, Group10DetailRecord, name, kNameLength);
    RECORD_FIELD(builder, Group10DetailRecord, byteA);
    RECORD_FIELD(builder, Group10DetailRecord, byteB);
    RECORD_FIELD(builder, Group10DetailRecord, byteC);
    RECORD_FIELD(builder, Group10DetailRecord, valueA);
    RECORD_FIELD(builder, Group10DetailRecord, valueB);
    // The motto takes its own constant, 50, while the name above takes 16. Both are int32_t, so
    // exchanging them would still compile.
    RECORD_FIELD_LENGTH(builder, Group10DetailRecord, motto, kMottoLength);
    RECORD_FIELD(builder, Group10DetailRecord, byteD);
    RECORD_FIELD(builder, Group10DetailRecord, byteE);
    RECORD_FIELD(builder, Group10DetailRecord, byteF);
    RECORD_FIELD(builder, Group10DetailRecord, byteG);
    RECORD_FIELD(builder, Group10DetailRecord, valueC);
    // From here eight single bytes follow one another, byteH to byteO; they share a type, so a
    // wrong order would not show up as a compile error.
    RECORD_FIELD(builder, Group10DetailRecord, byteH);
    RECORD_FIELD(builder, Group10DetailRecord, byteI);
    RECORD_FIELD(builder, Group10DetailRecord, byteJ);
    RECORD_FIELD(builder, Group10DetailRecord, byteK);
    RECORD_FIELD(builder, Group10DetailRecord, byteL);
    RECORD_FIELD(builder, Group10DetailRecord, byteM);
    RECORD_FIELD(builder, Group10DetailRecord, byteN);
    RECORD_FIELD(builder, Group10DetailRecord, byteO);
    // The three references are registered without a length, as plain System::Object pointers.
    RECORD_FIELD(builder, Group10DetailRecord, refA);
    RECORD_FIELD(builder, Group10DetailRecord, refB);
    RECORD_FIELD(builder, Group10DetailRecord, refC);
}

void Group10MemberRecord::RegisterClass(Runtime::ClassBuilder<Group10MemberRecord>& builder)
{
    RECORD_FIELD(builder, Group10MemberRecord, byteA);
    RECORD_FIELD(builder, Group10MemberRecord, valueA);
    // kNameLength is this struct's own constant. Changing it leaves the info, detail and name
    // records at their own 16.
    RECORD_FIELD_LENGTH(builder, Group10MemberRecord, name, kNameLength);
    RECORD_FIELD(builder, Group10MemberRecord, byteB);
    RECORD_FIELD(builder, Group10MemberRecord, wordA);
    RECORD_FIELD(builder, Group10MemberRecord, byteC);
    RECORD_FIELD(builder, Group10MemberRecord, valueB);
    RECORD_FIELD(builder, Group10MemberRecord, valueC);
    RECORD_FIELD(builder, Group10MemberRecord, valueD);
    RECORD_FIELD(builder, Group10MemberRecord, valueE);
    RECORD_FIELD(builder, Group10MemberRecord, flag);
    RECORD_FIELD(builder, Group10MemberRecord, time);
    RECORD_FIELD(builder, Group10MemberRecord, wordB);
    RECORD_FIELD(builder, Group10MemberRecord, byteD);
    RECORD_FIELD(builder, Group10MemberRecord, refA);
    RECORD_FIELD(builder, Group10MemberRecord, refB);
}

// Both names use the one kNameLength, so they cannot differ in length without a second constant.
void Group10NameRecord::RegisterClass(Runtime::ClassBuilder<Group10NameRecord>& builder)
{
    RECORD_FIELD(builder, Group10NameRecord, id);
    RECORD_FIELD_LENGTH(builder, Group10NameRecord, nameA, kNameLength);
    RECORD_FIELD(builder, Group10NameRecord, wordA);
    RECORD_FIELD(builder, Group10NameRecord, byteA);
    RECORD_FIELD_LENGTH(builder, Group10NameRecord, nameB, kNameLength);
}

void Group10LinkRecord::RegisterClass(Runtime::ClassBuilder<Group10LinkRecord>& builder)
{
    RECORD_FIELD(builder, Group10LinkRecord, time);
    RECORD_FIELD(builder, Group10LinkRecord, ref);
}

void Group10ValueRecord::RegisterClass(Runtime::ClassBuilder<Group10ValueRecord>& builder)
{
    RECORD_FIELD(builder, Group10ValueRecord, wordA);
    RECORD_FIELD(builder, Group10ValueRecord, byteA);
    RECORD_FIELD(builder, Group10ValueRecord, value);
}
