/*
 * Gathers the two ids an actor row refers to and registers the row with the runtime, both its
 * fields and its role as an IReferencedIdSource.
 */
#include "game/data/records/ActorRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"

// The array is new on each call and has two elements even when an id is 0, so a zeroed row gives
// 0, 0.
System::ArrayOf<uint32_t>* ActorRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(2);
    ids->At(0) = nameText;
    ids->At(1) = value3;
    return ids;
}

void ActorRow::RegisterClass(Runtime::ClassBuilder<ActorRow>& builder)
{
    // Needed because the struct does not derive from the interface in C++; the runtime learns of
    // it here.
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, ActorRow, id);
    RECORD_FIELD(builder, ActorRow, nameText);
    RECORD_FIELD(builder, ActorRow, value3);
    RECORD_FIELD(builder, ActorRow, param);
    RECORD_FIELD(builder, ActorRow, modelId);
    RECORD_FIELD(builder, ActorRow, scalePercent);
    RECORD_FIELD(builder, ActorRow, size);
    RECORD_FIELD(builder, ActorRow, timeBMs);
    RECORD_FIELD(builder, ActorRow, timeAMs);
    RECORD_FIELD(builder, ActorRow, value10);
    RECORD_FIELD(builder, ActorRow, effectId);
    RECORD_FIELD(builder, ActorRow, dialogTimeAMs);
    RECORD_FIELD(builder, ActorRow, dialogTimeBMs);
    RECORD_FIELD(builder, ActorRow, value14);
    RECORD_FIELD(builder, ActorRow, effectCode);
    RECORD_FIELD(builder, ActorRow, value16);
}
