/*
 * Gives a player entry view its default state and registers its fields with the runtime's class
 * builder.
 */
#include "game/data/records/PlayerEntryViewRecord.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void PlayerEntryViewRecord::Init(int32_t)
{
    *this = PlayerEntryViewRecord{};
    // The reset above clears the whole record, so the new array and the marker have to be set
    // after it.
    parts = System::ArrayOf<ProfileStateEntry>::New(kPartCount);
    // The default marker is 255, not 0, so a record that is merely zeroed differs from one that
    // went through Init.
    marker = 255;
}

void PlayerEntryViewRecord::RegisterClass(Runtime::ClassBuilder<PlayerEntryViewRecord>& builder)
{
    RECORD_FIELD_LENGTH(builder, PlayerEntryViewRecord, parts, kPartCount);
    RECORD_FIELD(builder, PlayerEntryViewRecord, valuesA);
    RECORD_FIELD(builder, PlayerEntryViewRecord, valuesB);
    RECORD_FIELD(builder, PlayerEntryViewRecord, valuesC);
    RECORD_FIELD(builder, PlayerEntryViewRecord, part);
    RECORD_FIELD(builder, PlayerEntryViewRecord, marker);
    RECORD_FIELD(builder, PlayerEntryViewRecord, wordA);
    RECORD_FIELD(builder, PlayerEntryViewRecord, valuesD);
    RECORD_FIELD(builder, PlayerEntryViewRecord, valuesE);
    RECORD_FIELD(builder, PlayerEntryViewRecord, valuesF);
    RECORD_FIELD(builder, PlayerEntryViewRecord, valuesG);
}
