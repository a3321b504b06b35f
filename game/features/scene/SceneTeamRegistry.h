// SceneTeamRegistry: the teams of the scene as the scene actors see them, a plain singleton. A team
// entry holds its member ids and a state byte; an actor that belongs to an entry of state 1
// (kMarching: the team walks together) shows no followers of its own. Built so far: the entries
// by team id, the membership query and the marching entry of an actor (the scene actors line its
// members up behind its first one), the team of an actor and whether it follows in it (a marching
// team's member other than the first); message 2/13 fills them. The questions the scene actors
// ask of a team: whether an actor walks free of a marching team, whether a team holds the
// player, whether a marching team has another leader than an actor, and which member changed
// in a new member list. The scene mode (SetMode) is the scene code's: mode 5 forgets every
// team. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System

class SceneTeamEntry final : public System::Object
{
public:
    SceneTeamEntry() {}
    System::ArrayOf<uint32_t>* MemberIds = nullptr;
    uint8_t State = 0;

    static void RegisterClass(Runtime::ClassBuilder<SceneTeamEntry>& builder);
};

class SceneTeamRegistry final : public Singleton<SceneTeamRegistry>
{
public:
    static constexpr uint8_t kMarching = 1;
    static constexpr int32_t kNoTeam = 0x7FFFFFFF;

    SceneTeamRegistry() {}

    // Stores the team's entry (a copy of the ids; null ids: none), replacing a kept one.
    void SetEntry(int32_t teamId, System::ArrayOf<uint32_t>* memberIds, uint8_t state);
    // SetEntry only when the team has no entry yet.
    void AddEntry(int32_t teamId, System::ArrayOf<uint32_t>* memberIds, uint8_t state);
    // SetEntry only when the team has an entry already.
    void UpdateEntry(int32_t teamId, System::ArrayOf<uint32_t>* memberIds, uint8_t state);
    bool Contains(int32_t teamId) { return GetEntry(teamId) != nullptr; }
    void RemoveEntry(int32_t teamId);
    // The first team (in the registry's order) the id is a member of; kNoTeam for none.
    int32_t TeamOf(uint32_t actorId);
    // Whether the team marches and the id is one of its members after the first.
    bool IsFollower(int32_t teamId, uint32_t actorId);
    void Clear();
    SceneTeamEntry* GetEntry(int32_t teamId);
    // Whether the id is a member of an entry of state 1.
    bool IsMarching(uint32_t actorId) { return FindMarchingEntry(actorId) != nullptr; }
    // The entry of state 1 the id is a member of (the first in the registry's order); null for none.
    SceneTeamEntry* FindMarchingEntry(uint32_t actorId);
    // False when the first team the id is a member of marches; true otherwise (in no team too).
    bool IsFreeActor(uint32_t actorId);
    // The id's first team exists and marches.
    static bool IsActorAttached(uint32_t actorId);
    // The team exists and holds the player's own id.
    bool GroupHasPlayer(int32_t teamId);
    bool AnyGroupHasPlayer();
    // The team marches and its first member is not the id (false for a team without an entry).
    bool IsAttachedUnderOtherLeader(int32_t teamId, uint32_t actorId);
    // The stored member at the first position where the new list differs (a shorter new list
    // differs where it ends); false, with an error line, when every stored member matches, and
    // for a team without an entry.
    bool FindChangedMember(int32_t teamId, System::ArrayOf<uint32_t>* newIds, uint32_t& memberId);
    static constexpr int32_t kClearingMode = 5;
    void SetMode(int32_t value);
    int32_t GetMode() const { return mode; }

    static void RegisterClass(Runtime::ClassBuilder<SceneTeamRegistry>& builder);

private:
    System::Collections::Generic::Dictionary<int32_t, SceneTeamEntry*>* Entries();

    int32_t mode = 0;
    System::Collections::Generic::Dictionary<int32_t, SceneTeamEntry*>* entries = nullptr;
};
