/*
 * Stores the party's state and member ids and compares slot 0 with the player's number. Both slot
 * accessors check the range before they index the array.
 */
#include "game/windows/party/PartyMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

uint32_t PartyMgr::GetMemberId(int32_t slot) const
{
    return slot >= 0 && slot < kMemberCount ? members[slot] : 0;
}

void PartyMgr::SetMemberId(int32_t slot, uint32_t id)
{
    if (slot >= 0 && slot < kMemberCount)
        members[slot] = id;
}

bool PartyMgr::IsPlayerFirst() const
{
    // The zero test keeps an empty slot from matching a player number of 0. The state byte is not
    // consulted, unlike in FirstSlotId.
    return members[0] != 0 && members[0] == PlayerDataMgr::get_Instance()->GetPlayerNumber();
}

void PartyMgr::RegisterClass(Runtime::ClassBuilder<PartyMgr>& builder)
{
    builder.Field("state", &PartyMgr::state);
}

void RegisterPartyClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<PartyMgr, System::Object>(game, "", "PartyMgr");
}
