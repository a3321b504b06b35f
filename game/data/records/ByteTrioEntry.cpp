/*
 * Registers the three bytes of ByteTrioEntry with the class builder, in the order they are
 * declared.
 */
#include "game/data/records/ByteTrioEntry.h"

#include "game/data/records/RecordConventions.h"

void ByteTrioEntry::RegisterClass(Runtime::ClassBuilder<ByteTrioEntry>& builder)
{
    RECORD_FIELD(builder, ByteTrioEntry, byteA);
    RECORD_FIELD(builder, ByteTrioEntry, byteB);
    RECORD_FIELD(builder, ByteTrioEntry, byteC);
}
