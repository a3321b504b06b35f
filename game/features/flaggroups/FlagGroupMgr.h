// FlagGroupMgr: the player's flag groups, a plain singleton (Singleton<FlagGroupMgr>): groups of
// player flags, each by a 16-bit id. Built so far: the groups (handed in whole by the code that
// holds them; a group replaces the one of its id), the lookup by id and the flags a group sets
// when the server confirms it (5/12). The feature's requests and its window come with it.
// Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class FlagGroup final : public System::Object
{
public:
    FlagGroup() {}

    // The group's id and its player flags in order (null: none); the array is the caller's.
    void Init(uint16_t value, System::ArrayOf<int32_t>* playerFlags);
    uint16_t GetId() const { return id; }
    System::ArrayOf<int32_t>* GetFlags() const { return flags; }
    // Sets each of the group's player flags in order (PlayerDataMgr::SetFlag).
    void SetFlags() const;

    static void RegisterClass(Runtime::ClassBuilder<FlagGroup>& builder);

private:
    uint16_t id = 0;
    System::ArrayOf<int32_t>* flags = nullptr;
};

class FlagGroupMgr final : public Singleton<FlagGroupMgr>
{
public:
    FlagGroupMgr();

    // The group of the id; null when there is none.
    FlagGroup* Find(uint16_t id) const;
    // Keeps the group under its id (replacing one kept before); null is refused.
    void AddGroup(FlagGroup* group);

    static void RegisterClass(Runtime::ClassBuilder<FlagGroupMgr>& builder);

private:
    System::Collections::Generic::Dictionary<int32_t, FlagGroup*>* groups = nullptr;
};

// Registers the flag groups' classes in the game's assembly; later calls do nothing.
void RegisterFlagGroupClasses();
