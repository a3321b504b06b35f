#include "game/features/party/InvitationMgr.h"
#include "game/features/party/PartyMgr.h"

// The party managers' classes.
void RegisterParty()
{
    RegisterPartyClasses();
    RegisterInvitationClasses();
}
