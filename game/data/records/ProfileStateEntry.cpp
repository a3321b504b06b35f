#include "game/data/records/ProfileStateEntry.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void ProfileStateEntry::Init(int32_t)
{
    *this = ProfileStateEntry{};
    words = System::ArrayOf<uint16_t>::New(kWordCount);
    entries = System::ArrayOf<AttributeBonusEntry>::New(kEntryCount);
    state = 255;
    bytes = System::ArrayOf<uint8_t>::New(kByteCount);
}

void ProfileStateEntry::RegisterClass(Runtime::ClassBuilder<ProfileStateEntry>& builder)
{
    RECORD_FIELD(builder, ProfileStateEntry, id);
    RECORD_FIELD(builder, ProfileStateEntry, byteA);
    RECORD_FIELD(builder, ProfileStateEntry, byteB);
    RECORD_FIELD_LENGTH(builder, ProfileStateEntry, words, kWordCount);
    RECORD_FIELD_LENGTH(builder, ProfileStateEntry, entries, kEntryCount);
    RECORD_FIELD(builder, ProfileStateEntry, state);
    RECORD_FIELD(builder, ProfileStateEntry, byteC);
    RECORD_FIELD(builder, ProfileStateEntry, value);
    RECORD_FIELD(builder, ProfileStateEntry, byteD);
    RECORD_FIELD_LENGTH(builder, ProfileStateEntry, bytes, kByteCount);
}
