#include "game/world/startup/WorldStageStartup.h"

#include "game/windows/battleresult/BattleResultMgr.h"
#include "game/windows/session/Group1Handlers.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/TitleStage.h"
#include "game/world/web/WebService.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterWorldStageClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterWebServiceClasses(game);
    RegisterModelSlotClasses(game);
    RegisterStageClasses(game);
    Group1Handlers::SetCharacterCreationHook(&RoleStage::PlayIntroMovie);
    BattleResultMgr::SetHideModelSlots(&ModelSlotMgr::HideAllSlots);
}
