// SceneTeamRegistry: the teams of the scene as the scene actors see them, a plain singleton. A team
// entry holds its member ids and a state byte; an actor that belongs to an entry of state 1
// (kMarching: the team walks together) shows no followers of its own. Built so far: the entries
// by team id, the membership query and the marching entry of an actor (the scene actors line its
// members up behind its first one), the team of an actor and whether it follows in it (a marching
// team's member other than the first); message 2/13 fills them. Main thread.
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

    static void RegisterClass(Runtime::ClassBuilder<SceneTeamRegistry>& builder);

private:
    System::Collections::Generic::Dictionary<int32_t, SceneTeamEntry*>* Entries();

    System::Collections::Generic::Dictionary<int32_t, SceneTeamEntry*>* entries = nullptr;
};
