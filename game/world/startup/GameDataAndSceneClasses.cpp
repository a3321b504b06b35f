/*
 * Runs the class registrations in a fixed order, then installs the UI data services; with no guard
 * here, a repeated call reaches every step again.
 */
#include "game/world/startup/GameDataAndSceneClasses.h"

#include "game/data/GameDataClasses.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/net/GameNetClasses.h"
#include "game/ui/UIMgr.h"
#include "game/features/scene/SceneMgr.h"

void RegisterGameDataAndSceneClasses()
{
    RegisterGameFrameworkClasses();
    RegisterPlayerDataClasses();
    RegisterGameNetClasses();
    RegisterSceneClasses();
    RegisterGameDataClasses();
    UIMgr::InstallDataServices();
}
