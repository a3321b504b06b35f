/*
 * Registers four small list records with the class builder. They share no state, and each is
 * registered on its own.
 */
#include "game/data/records/WindowItemRecord.h"

#include "game/data/records/RecordConventions.h"

void WindowSlotRecord::RegisterClass(Runtime::ClassBuilder<WindowSlotRecord>& builder)
{
    // The 16-byte value is registered as one nested field, not as its two halves.
    RECORD_FIELD(builder, WindowSlotRecord, value);
    RECORD_FIELD(builder, WindowSlotRecord, ref);
}

void WindowItemRecord::RegisterClass(Runtime::ClassBuilder<WindowItemRecord>& builder)
{
    RECORD_FIELD(builder, WindowItemRecord, intA);
    RECORD_FIELD(builder, WindowItemRecord, intB);
    RECORD_FIELD(builder, WindowItemRecord, wordA);
    RECORD_FIELD(builder, WindowItemRecord, wordB);
    RECORD_FIELD(builder, WindowItemRecord, intC);
    // ref is a managed object pointer among plain numbers, so a copy of the record refers to the
    // same object.
    RECORD_FIELD(builder, WindowItemRecord, ref);
}

void WindowValueRecord::RegisterClass(Runtime::ClassBuilder<WindowValueRecord>& builder)
{
    RECORD_FIELD(builder, WindowValueRecord, intA);
    RECORD_FIELD(builder, WindowValueRecord, intB);
    RECORD_FIELD(builder, WindowValueRecord, intC);
}

void BytePairRecord::RegisterClass(Runtime::ClassBuilder<BytePairRecord>& builder)
{
    RECORD_FIELD(builder, BytePairRecord, first);
    RECORD_FIELD(builder, BytePairRecord, second);
}
