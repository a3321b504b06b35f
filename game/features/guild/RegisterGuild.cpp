#include "game/features/guild/Group10Handlers.h"
#include "game/features/guild/GuildEventMgr.h"

// The guild managers' classes.
void RegisterGuild()
{
    RegisterGroup10Classes();
    RegisterGuildEventClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterGuildHandlers()
{
    Group10Handlers::Register();
}
