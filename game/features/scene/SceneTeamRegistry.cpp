#include "game/features/scene/SceneTeamRegistry.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

System::Collections::Generic::Dictionary<int32_t, SceneTeamEntry*>* SceneTeamRegistry::Entries()
{
    if (entries == nullptr)
        entries = Runtime::New<System::Collections::Generic::Dictionary<int32_t, SceneTeamEntry*>>();
    return entries;
}

void SceneTeamRegistry::SetEntry(int32_t teamId, System::ArrayOf<uint32_t>* memberIds, uint8_t state)
{
    auto* entry = Runtime::New<SceneTeamEntry>();
    const int32_t count = memberIds != nullptr ? memberIds->GetLength() : 0;
    entry->MemberIds = System::ArrayOf<uint32_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
        entry->MemberIds->At(i) = memberIds->At(i);
    entry->State = state;
    Entries()->Set(teamId, entry);
}

void SceneTeamRegistry::AddEntry(int32_t teamId, System::ArrayOf<uint32_t>* memberIds, uint8_t state)
{
    if (GetEntry(teamId) == nullptr)
        SetEntry(teamId, memberIds, state);
}

int32_t SceneTeamRegistry::TeamOf(uint32_t actorId)
{
    for (int32_t teamId : *Entries()->GetKeys())
    {
        SceneTeamEntry* entry = GetEntry(teamId);
        for (int32_t i = 0; entry != nullptr && i < entry->MemberIds->GetLength(); ++i)
            if (entry->MemberIds->At(i) == actorId)
                return teamId;
    }
    return kNoTeam;
}

bool SceneTeamRegistry::IsFollower(int32_t teamId, uint32_t actorId)
{
    SceneTeamEntry* entry = GetEntry(teamId);
    if (entry == nullptr || entry->State != kMarching)
        return false;
    for (int32_t i = 1; i < entry->MemberIds->GetLength(); ++i)
        if (entry->MemberIds->At(i) == actorId)
            return true;
    return false;
}

void SceneTeamRegistry::RemoveEntry(int32_t teamId)
{
    Entries()->Remove(teamId);
}

void SceneTeamRegistry::Clear()
{
    Entries()->Clear();
}

SceneTeamEntry* SceneTeamRegistry::GetEntry(int32_t teamId)
{
    SceneTeamEntry* entry = nullptr;
    Entries()->TryGetValue(teamId, entry);
    return entry;
}

SceneTeamEntry* SceneTeamRegistry::FindMarchingEntry(uint32_t actorId)
{
    for (int32_t teamId : *Entries()->GetKeys())
    {
        SceneTeamEntry* entry = GetEntry(teamId);
        if (entry == nullptr || entry->State != kMarching)
            continue;
        for (int32_t i = 0; i < entry->MemberIds->GetLength(); ++i)
            if (entry->MemberIds->At(i) == actorId)
                return entry;
    }
    return nullptr;
}

void SceneTeamEntry::RegisterClass(Runtime::ClassBuilder<SceneTeamEntry>& builder)
{
    builder.Field("MemberIds", &SceneTeamEntry::MemberIds);
    builder.Field("State", &SceneTeamEntry::State);
}

void SceneTeamRegistry::RegisterClass(Runtime::ClassBuilder<SceneTeamRegistry>& builder)
{
    builder.Field("entries", &SceneTeamRegistry::entries);
}
