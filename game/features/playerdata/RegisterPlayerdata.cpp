#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/playerdata/PlayerFlagHandlers.h"
#include "game/features/playerdata/PlayerReplyHandlers.h"

// The player data's messages.
void RegisterPlayerdata()
{

}

// Its message handlers, stored when the network client builds its handler table.
void RegisterPlayerdataHandlers()
{
    PlayerDataHandlers::Register();
    PlayerFlagHandlers::Register();
    PlayerReplyHandlers::Register();
}
