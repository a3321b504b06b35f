/*
 * Sets up the default player entry and the larger pack around it, and registers the fields of both
 * with the runtime's class builder.
 */
#include "game/data/records/PlayerEntryRecord.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void PlayerEntryRecord::Init(int32_t)
{
    *this = PlayerEntryRecord{};
    // Both arrays are allocated after the reset, which would otherwise null them. A default entry
    // has templateId 0, which marks an empty slot, and linkId 0, which links no row.
    slots = System::ArrayOf<WordPairItem>::New(kSlotCount);
    bytes = System::ArrayOf<uint8_t>::New(kByteCount);
}

void PlayerEntryRecord::RegisterClass(Runtime::ClassBuilder<PlayerEntryRecord>& builder)
{
    RECORD_FIELD(builder, PlayerEntryRecord, templateId);
    RECORD_FIELD(builder, PlayerEntryRecord, byteA);
    RECORD_FIELD(builder, PlayerEntryRecord, byteB);
    RECORD_FIELD(builder, PlayerEntryRecord, pairA);
    RECORD_FIELD(builder, PlayerEntryRecord, pairB);
    RECORD_FIELD_LENGTH(builder, PlayerEntryRecord, slots, kSlotCount);
    RECORD_FIELD(builder, PlayerEntryRecord, statsA);
    RECORD_FIELD(builder, PlayerEntryRecord, statsB);
    RECORD_FIELD(builder, PlayerEntryRecord, linkId);
    RECORD_FIELD(builder, PlayerEntryRecord, intA);
    RECORD_FIELD_LENGTH(builder, PlayerEntryRecord, bytes, kByteCount);
}

void PlayerEntryPackRecord::Init(int32_t)
{
    // Needed because entry is held by value: its slots and bytes arrays are allocated by its own
    // Init, not by creating the pack.
    entry.Init(0);
    detail.Init(1);
    parts = System::ArrayOf<ProfileStateEntry>::New(kPartCount);
}

void PlayerEntryPackRecord::RegisterClass(Runtime::ClassBuilder<PlayerEntryPackRecord>& builder)
{
    RECORD_FIELD(builder, PlayerEntryPackRecord, entry);
    RECORD_FIELD(builder, PlayerEntryPackRecord, detail);
    RECORD_FIELD_LENGTH(builder, PlayerEntryPackRecord, parts, kPartCount);
}
