/*
 * Registers the quad entry and the group that holds an array of them. The group's fields follow
 * the declaration order, with the array in the middle and not at the end.
 */
#include "game/data/records/WordQuadGroup.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void WordQuadEntry::RegisterClass(Runtime::ClassBuilder<WordQuadEntry>& builder)
{
    RECORD_FIELD(builder, WordQuadEntry, word1);
    RECORD_FIELD(builder, WordQuadEntry, word2);
    RECORD_FIELD(builder, WordQuadEntry, word3);
    RECORD_FIELD(builder, WordQuadEntry, word4);
}

void WordQuadGroup::RegisterClass(Runtime::ClassBuilder<WordQuadGroup>& builder)
{
    RECORD_FIELD(builder, WordQuadGroup, id);
    RECORD_FIELD(builder, WordQuadGroup, byte1);
    RECORD_FIELD(builder, WordQuadGroup, byte2);
    RECORD_FIELD(builder, WordQuadGroup, byte3);
    RECORD_FIELD(builder, WordQuadGroup, byte4);
    RECORD_FIELD(builder, WordQuadGroup, byte5);
    RECORD_FIELD(builder, WordQuadGroup, byte6);
    RECORD_FIELD(builder, WordQuadGroup, wordA);
    // Registered with its count of 3, so a full array holds 3 * 4 = 12 words; byteA and byteB come
    // after it.
    RECORD_FIELD_LENGTH(builder, WordQuadGroup, quads, kQuadCount);
    RECORD_FIELD(builder, WordQuadGroup, byteA);
    RECORD_FIELD(builder, WordQuadGroup, byteB);
}
