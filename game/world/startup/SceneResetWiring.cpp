#include "game/world/startup/SceneResetWiring.h"

#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/script/EventScriptMgr.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/TitleStage.h"

void InstallSceneResetSteps()
{
    SceneMgr::SetResetStep(SceneResetStep::RefreshMainActor, [] {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->RefreshModel();
    });
    SceneMgr::SetResetStep(SceneResetStep::RoleStage, [] {
        if (RoleStage::HasInstance())
            RoleStage::get_Instance()->Clear();
    });
    SceneMgr::SetResetStep(SceneResetStep::TitleStage, [] {
        if (TitleStage::HasInstance())
            TitleStage::get_Instance()->Clear();
    });
    SceneMgr::SetResetStep(SceneResetStep::ModelSlots, &ModelSlotMgr::ResetAllSlots);
    SceneMgr::SetResetStep(SceneResetStep::ModelCache, &ModelAssetCache::Clear);
    SceneMgr::SetResetStep(SceneResetStep::EventScripts, [] {
        if (EventScriptMgr::HasInstance())
            EventScriptMgr::get_Instance()->ResetAll();
    });
    SceneMgr::SetResetStep(SceneResetStep::Battle, [] {
        if (BattleMgr::HasInstance())
            BattleMgr::get_Instance()->ResetBattle();
    });
    SceneMgr::SetResetStep(SceneResetStep::BattleResult, [] {
        if (BattleResultMgr::HasInstance())
            BattleResultMgr::get_Instance()->CloseResult();
    });
}
