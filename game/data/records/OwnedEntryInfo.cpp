/*
 * Sets up and registers the two owned-entry shapes and the word pair. Both Init methods zero the
 * record first and then allocate its two arrays, so every call replaces the arrays, and a struct
 * copied earlier keeps the old ones.
 */
#include "game/data/records/OwnedEntryInfo.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void OwnedEntryInfo::Init(int32_t)
{
    *this = OwnedEntryInfo{};
    // Allocated only after the assignment above, which nulls both array pointers.
    slots = System::ArrayOf<uint16_t>::New(kSlotCount);
    flags = System::ArrayOf<bool>::New(kFlagCount);
}

void OwnedEntryInfo::RegisterClass(Runtime::ClassBuilder<OwnedEntryInfo>& builder)
{
    RECORD_FIELD(builder, OwnedEntryInfo, key);
    RECORD_FIELD(builder, OwnedEntryInfo, attrs);
    RECORD_FIELD(builder, OwnedEntryInfo, byteA);
    RECORD_FIELD(builder, OwnedEntryInfo, valueA);
    // The array lengths are registered with the fields and use the same constants as Init, so
    // changing a constant changes both the allocation and the registered length.
    RECORD_FIELD_LENGTH(builder, OwnedEntryInfo, slots, kSlotCount);
    RECORD_FIELD(builder, OwnedEntryInfo, byteB);
    RECORD_FIELD(builder, OwnedEntryInfo, valueB);
    RECORD_FIELD_LENGTH(builder, OwnedEntryInfo, flags, kFlagCount);
}

void OwnedEntryStats::Init(int32_t)
{
    *this = OwnedEntryStats{};
    slots = System::ArrayOf<uint16_t>::New(kSlotCount);
    flags = System::ArrayOf<bool>::New(kFlagCount);
}

void OwnedEntryStats::RegisterClass(Runtime::ClassBuilder<OwnedEntryStats>& builder)
{
    // Only these first two fields differ in type from OwnedEntryInfo; the six after them repeat
    // its names, types and order, though the two structs share no base.
    RECORD_FIELD(builder, OwnedEntryStats, base);
    RECORD_FIELD(builder, OwnedEntryStats, values);
    RECORD_FIELD(builder, OwnedEntryStats, byteA);
    RECORD_FIELD(builder, OwnedEntryStats, valueA);
    RECORD_FIELD_LENGTH(builder, OwnedEntryStats, slots, kSlotCount);
    RECORD_FIELD(builder, OwnedEntryStats, byteB);
    RECORD_FIELD(builder, OwnedEntryStats, valueB);
    RECORD_FIELD_LENGTH(builder, OwnedEntryStats, flags, kFlagCount);
}

void WordPairEntry::RegisterClass(Runtime::ClassBuilder<WordPairEntry>& builder)
{
    RECORD_FIELD(builder, WordPairEntry, wordA);
    RECORD_FIELD(builder, WordPairEntry, wordB);
}
