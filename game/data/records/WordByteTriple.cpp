/*
 * Registers the three fields of a small plain record in the order of their declaration.
 */
#include "game/data/records/WordByteTriple.h"

#include "game/data/records/RecordConventions.h"

void WordByteTriple::RegisterClass(Runtime::ClassBuilder<WordByteTriple>& builder)
{
    RECORD_FIELD(builder, WordByteTriple, word);
    RECORD_FIELD(builder, WordByteTriple, byteA);
    RECORD_FIELD(builder, WordByteTriple, byteB);
}
