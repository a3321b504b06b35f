/*
 * Hands out duel records by position and passes a pressed record's id to the installed opener; the
 * records belong to the singleton, while the opener is static and outlives any change of records.
 */
#include "game/ui/cells/DuelRecordMgr.h"

#include "platform/runtime/ClassBuilder.h"

DuelRecord DuelRecordMgr::GetRecord(int32_t index) const
{
    // GetCount is 0 for a null array, so this range test also keeps a null records pointer from
    // being read.
    if (index >= 0 && index < GetCount())
        return records->Data()[index];
    // Its id is 0, which the duel row takes as nothing to open.
    return DuelRecord{};
}

void DuelRecordMgr::OpenRecord(int32_t id)
{
    if (s_Opener != nullptr)
        s_Opener(id);
}

void DuelParticipant::RegisterClass(Runtime::ClassBuilder<DuelParticipant>& builder)
{
    builder.Field("playerId", &DuelParticipant::playerId, Runtime::kFieldPublic);
    builder.Field("value", &DuelParticipant::value, Runtime::kFieldPublic);
    builder.Field("name", &DuelParticipant::name, Runtime::kFieldPublic);
}

void DuelRecord::RegisterClass(Runtime::ClassBuilder<DuelRecord>& builder)
{
    builder.Field("id", &DuelRecord::id, Runtime::kFieldPublic);
    builder.Field("side", &DuelRecord::side, Runtime::kFieldPublic);
    builder.Field("first", &DuelRecord::first, Runtime::kFieldPublic);
    builder.Field("second", &DuelRecord::second, Runtime::kFieldPublic);
}

void DuelRecordMgr::RegisterClass(Runtime::ClassBuilder<DuelRecordMgr>& builder)
{
    builder.Field("records", &DuelRecordMgr::records);
}
