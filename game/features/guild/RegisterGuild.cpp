#include "game/features/guild/Group10Handlers.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The guild and its rankings of the player who left.
void ClearGuild()
{
    GuildMgr::get_Instance()->Clear();
    LegionRankingMgr::get_Instance()->Clear();
}
} // namespace

// The guild managers' classes and their logout step.
void RegisterGuild()
{
    RegisterGroup10Classes();
    AddSessionResetStep({"GuildMgr and LegionRankingMgr::Clear", &ClearGuild, 32});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterGuildHandlers()
{
    Group10Handlers::Register();
}
