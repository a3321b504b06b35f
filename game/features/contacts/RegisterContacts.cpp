#include "game/features/contacts/ContactHandlers.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The contacts of the player who left.
void ResetContacts()
{
    if (ContactMgr::HasInstance())
        ContactMgr::get_Instance()->Reset();
}
} // namespace

// The contacts' manager.
void RegisterContacts()
{
    RegisterContactClasses();
    AddSessionResetStep({"ContactMgr::Reset", &ResetContacts});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterContactsHandlers()
{
    ContactHandlers::Register();
}
