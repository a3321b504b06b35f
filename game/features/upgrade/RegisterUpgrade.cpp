#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"

// The character's nodes.
void RegisterUpgrade()
{
    RegisterCharacterNodeClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterUpgradeHandlers()
{
    CharacterNodeMgr::RegisterHandlers();
    SceneUpgradeMgr::RegisterHandlers();
}
