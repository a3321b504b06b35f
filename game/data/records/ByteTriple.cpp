/*
 * Registers the fields of five small value types, each in declaration order. The functions are
 * independent of each other; a member added to one of the structs needs a matching line in its
 * RegisterClass for the builder to learn of it.
 */
#include "game/data/records/ByteTriple.h"

#include "game/data/records/RecordConventions.h"

void ByteTriple::RegisterClass(Runtime::ClassBuilder<ByteTriple>& builder)
{
    RECORD_FIELD(builder, ByteTriple, first);
    RECORD_FIELD(builder, ByteTriple, second);
    RECORD_FIELD(builder, ByteTriple, third);
}

void ByteShortPair::RegisterClass(Runtime::ClassBuilder<ByteShortPair>& builder)
{
    RECORD_FIELD(builder, ByteShortPair, first);
    RECORD_FIELD(builder, ByteShortPair, second);
}

void ByteIntPair::RegisterClass(Runtime::ClassBuilder<ByteIntPair>& builder)
{
    RECORD_FIELD(builder, ByteIntPair, first);
    RECORD_FIELD(builder, ByteIntPair, second);
}

void ByteDoublePair::RegisterClass(Runtime::ClassBuilder<ByteDoublePair>& builder)
{
    RECORD_FIELD(builder, ByteDoublePair, first);
    RECORD_FIELD(builder, ByteDoublePair, second);
}

// Has the same members as ByteDoublePair, yet is registered separately because it is a type of its
// own.
void ByteDoublePairB::RegisterClass(Runtime::ClassBuilder<ByteDoublePairB>& builder)
{
    RECORD_FIELD(builder, ByteDoublePairB, first);
    RECORD_FIELD(builder, ByteDoublePairB, second);
}
