/*
 * Keeps one entry per team id in a dictionary and answers questions about actors by scanning
 * member lists. SetEntry is the one place that stores an entry; AddEntry and UpdateEntry only
 * decide whether to call it. Lookups by actor walk the teams, since no index leads from an actor
 * to its team. The order of a member list matters: position 0 is the leader and the rest follow
 * it.
 */
#include "game/features/scene/SceneTeamRegistry.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/GameLog.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <string>

// Creates the dictionary on first use, so even a query on a fresh registry works on an empty one
// and the other methods need no null test.
System::Collections::Generic::Dictionary<int32_t, SceneTeamEntry*>* SceneTeamRegistry::Entries()
{
    if (entries == nullptr)
        entries = Runtime::New<System::Collections::Generic::Dictionary<int32_t, SceneTeamEntry*>>();
    return entries;
}

void SceneTeamRegistry::SetEntry(int32_t teamId, System::ArrayOf<uint32_t>* memberIds, uint8_t state)
{
    // A replacement is a new object, not an edit of the kept one, so an entry pointer fetched
    // before the call still shows the old members and state.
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

void SceneTeamRegistry::UpdateEntry(int32_t teamId, System::ArrayOf<uint32_t>* memberIds, uint8_t state)
{
    if (GetEntry(teamId) != nullptr)
        SetEntry(teamId, memberIds, state);
}

namespace
{
bool HasMember(const SceneTeamEntry* entry, uint32_t actorId)
{
    for (int32_t i = 0; entry != nullptr && i < entry->MemberIds->GetLength(); ++i)
        if (entry->MemberIds->At(i) == actorId)
            return true;
    return false;
}
} // namespace

bool SceneTeamRegistry::IsFreeActor(uint32_t actorId)
{
    // With actor 7 in team 3 (state 0) and, later in the order, in team 4 (state 1), TeamOf
    // answers 3 and the actor is free, although FindMarchingEntry answers team 4's entry.
    SceneTeamEntry* entry = GetEntry(TeamOf(actorId));
    return entry == nullptr || entry->State != kMarching;
}

bool SceneTeamRegistry::IsActorAttached(uint32_t actorId)
{
    return !get_Instance()->IsFreeActor(actorId);
}

bool SceneTeamRegistry::GroupHasPlayer(int32_t teamId)
{
    const int32_t own = PlayerDataMgr::HasInstance() ? PlayerDataMgr::get_Instance()->GetPlayerId() : 0;
    return HasMember(GetEntry(teamId), static_cast<uint32_t>(own));
}

bool SceneTeamRegistry::AnyGroupHasPlayer()
{
    for (int32_t teamId : *Entries()->GetKeys())
        if (GroupHasPlayer(teamId))
            return true;
    return false;
}

bool SceneTeamRegistry::IsAttachedUnderOtherLeader(int32_t teamId, uint32_t actorId)
{
    const SceneTeamEntry* entry = GetEntry(teamId);
    // The length test comes first because an empty list has no position 0; a marching team without
    // members answers true for any actor.
    return entry != nullptr && entry->State == kMarching &&
           (entry->MemberIds->GetLength() == 0 || entry->MemberIds->At(0) != actorId);
}

bool SceneTeamRegistry::FindChangedMember(int32_t teamId, System::ArrayOf<uint32_t>* newIds, uint32_t& memberId)
{
    const SceneTeamEntry* entry = GetEntry(teamId);
    if (entry == nullptr)
        return false;
    const int32_t fresh = newIds != nullptr ? newIds->GetLength() : 0;
    for (int32_t i = 0; i < entry->MemberIds->GetLength(); ++i)
    {
        // Stored {5, 8, 9} against new {5, 9} differs at position 1 and yields 8. The bounds test
        // must stay first: it prevents a read past a shorter list or through a null one, whose
        // length counts as 0. The comparison needs the old list, so call this before SetEntry
        // stores the new one.
        if (i >= fresh || entry->MemberIds->At(i) != newIds->At(i))
        {
            memberId = entry->MemberIds->At(i);
            return true;
        }
    }
    GameLog::LogError(System::String::NewUtf8(("team " + std::to_string(teamId) + ": no member changed").c_str()));
    return false;
}

void SceneTeamRegistry::SetMode(int32_t value)
{
    if (value == kClearingMode)
        Clear();
    mode = value;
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
        // Teams in other states are skipped, not taken as the answer, so the search goes on to a
        // later marching team with the same actor.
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
    builder.Field("mode", &SceneTeamRegistry::mode);
    builder.Field("entries", &SceneTeamRegistry::entries);
}
