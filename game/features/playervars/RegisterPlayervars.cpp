#include "game/features/playervars/PlayerVarMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
void ResetPlayerVars()
{
    if (PlayerVarMgr::HasInstance())
        PlayerVarMgr::get_Instance()->Reset();
}
} // namespace

// The playervars managers' classes.
void RegisterPlayervars()
{
    RegisterPlayerVarClasses();
    AddSessionResetStep({"PlayerVarMgr::Reset", &ResetPlayerVars, 7});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterPlayervarsHandlers()
{
    PlayerVarMgr::RegisterHandlers();
}
