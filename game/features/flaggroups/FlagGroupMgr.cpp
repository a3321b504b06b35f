/*
 * Keeps groups of player flags by id and can switch on a whole group at once. A group is given its
 * id and flags by Init, stored with AddGroup, looked up with Find and applied with SetFlags.
 */
#include "game/features/flaggroups/FlagGroupMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

void FlagGroup::Init(uint16_t value, System::ArrayOf<int32_t>* playerFlags)
{
    id = value;
    flags = playerFlags;
}

void FlagGroup::SetFlags() const
{
    // A group without a flag array is allowed and changes nothing.
    if (flags == nullptr)
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Flags are only ever turned on here, so applying a group twice has the same result as once.
    for (int32_t flag : *flags)
        player->SetFlag(flag, true);
}

void FlagGroup::RegisterClass(Runtime::ClassBuilder<FlagGroup>& builder)
{
    builder.Field("id", &FlagGroup::id);
    builder.Field("flags", &FlagGroup::flags);
}

FlagGroupMgr::FlagGroupMgr()
{
    groups = Runtime::New<System::Collections::Generic::Dictionary<int32_t, FlagGroup*>>();
}

FlagGroup* FlagGroupMgr::Find(uint16_t id) const
{
    FlagGroup* group = nullptr;
    // An unknown id gives null, which callers must test for.
    return groups->TryGetValue(id, group) ? group : nullptr;
}

void FlagGroupMgr::AddGroup(FlagGroup* group)
{
    // Null is ignored. Init must have run before, because the group's id becomes its key.
    if (group != nullptr)
        groups->Set(group->GetId(), group);
}

void FlagGroupMgr::RegisterClass(Runtime::ClassBuilder<FlagGroupMgr>& builder)
{
    builder.Field("groups", &FlagGroupMgr::groups);
}

void RegisterFlagGroupClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<FlagGroup, System::Object>(game, "", "FlagGroup");
    Runtime::RegisterClass<FlagGroupMgr, System::Object>(game, "", "FlagGroupMgr");
}
