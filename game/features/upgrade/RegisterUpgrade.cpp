#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"
#include "game/features/upgrade/Window131Mgr.h"

// The character's nodes and window 131's manager.
void RegisterUpgrade()
{
    RegisterCharacterNodeClasses();
    RegisterWindow131Classes();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterUpgradeHandlers()
{
    CharacterNodeMgr::RegisterHandlers();
    SceneUpgradeMgr::RegisterHandlers();
}
