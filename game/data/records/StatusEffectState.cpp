#include "game/data/records/StatusEffectState.h"

#include "game/data/records/RecordConventions.h"

void StatusEffectState::Clear()
{
    row.Clear();
    wordA = 0;
    index = 0;
    byteA = 0;
    pair.Clear();
    intA = 0;
}

void StatusEffectState::RegisterClass(Runtime::ClassBuilder<StatusEffectState>& builder)
{
    RECORD_FIELD(builder, StatusEffectState, row);
    RECORD_FIELD(builder, StatusEffectState, wordA);
    RECORD_FIELD(builder, StatusEffectState, index);
    RECORD_FIELD(builder, StatusEffectState, byteA);
    RECORD_FIELD(builder, StatusEffectState, pair);
    RECORD_FIELD(builder, StatusEffectState, intA);
}

void StatusEffectSnapshot::RegisterClass(Runtime::ClassBuilder<StatusEffectSnapshot>& builder)
{
    RECORD_FIELD(builder, StatusEffectSnapshot, row);
    RECORD_FIELD(builder, StatusEffectSnapshot, refA);
    RECORD_FIELD(builder, StatusEffectSnapshot, intA);
    RECORD_FIELD(builder, StatusEffectSnapshot, intB);
}
