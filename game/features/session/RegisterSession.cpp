#include "game/features/session/Group1Handlers.h"

// The session: the login, the session's managers and message group 1.
void RegisterSession()
{
    RegisterGroup1Classes();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterSessionHandlers()
{
    Group1Handlers::Register();
}
