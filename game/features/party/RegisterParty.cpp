#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/party/InvitationMgr.h"
#include "game/features/party/PartyHandlers.h"
#include "game/features/party/PartyMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The party, its invitations and candidates of the player who left.
void ResetParty()
{
    PartyMgr::get_Instance()->Reset();
}
} // namespace

// The party managers' classes.
void RegisterParty()
{
    RegisterPartyClasses();
    RegisterInvitationClasses();
    AddSessionResetStep({"PartyMgr::Reset", &ResetParty, 15});
}

// Its message handlers and the hooks set with them, when the network client builds its handler
// table.
void RegisterPartyHandlers()
{
    PartyHandlers::Register();
    InvitationMgr::RegisterHandlers();
    ChatMgr::SetPartyCheck([] { return PartyMgr::get_Instance()->IsInParty(); });
    ChatMgr::SetTargetRequest([](uint32_t playerId) { PartyMgr::get_Instance()->SendApply(playerId); });
    // The timed activity's category-one events are the party leader's to start.
    TimedActivityMgr::SetFirstMemberCheck([] { return PartyMgr::get_Instance()->IsPlayerFirst(); });
}
