/*
 * Hands the scene manager one function for each reset step. Nothing is reset while installing; the
 * functions run when the scene manager takes its steps, and they look up their targets only then.
 */
#include "game/world/startup/SceneResetWiring.h"

#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/script/EventScriptMgr.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/TitleStage.h"

namespace
{
// The step of a singleton: its reset when the singleton exists (a reset never makes one).
template <class T, void (T::*Reset)()>
void ResetWhenThere()
{
    // The reset is a template argument, so each instance is a plain function without captures that
    // SetResetStep can take. The existence test has to come before get_Instance.
    if (T::HasInstance())
        (T::get_Instance()->*Reset)();
}
} // namespace

void InstallSceneResetSteps()
{
    SceneMgr::SetResetStep(SceneResetStep::RefreshMainActor, [] {
        // Without a main actor the step does nothing.
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->RefreshModel();
    });
    SceneMgr::SetResetStep(SceneResetStep::RoleStage, &ResetWhenThere<RoleStage, &RoleStage::Clear>);
    SceneMgr::SetResetStep(SceneResetStep::TitleStage, &ResetWhenThere<TitleStage, &TitleStage::Clear>);
    // This reset and the model cache's are static functions, so they are passed directly, with no
    // existence test here.
    SceneMgr::SetResetStep(SceneResetStep::ModelSlots, &ModelSlotMgr::ResetAllSlots);
    SceneMgr::SetResetStep(SceneResetStep::ModelCache, &ModelAssetCache::Clear);
    // The effect assets loaded for the scene left behind, while the effects' singleton lives.
    SceneMgr::SetResetStep(SceneResetStep::Effects, [] {
        // ClearAssetCache is static and doesn't fit the template's member pointer, so the same
        // test is written out.
        if (SceneFx::HasInstance())
            SceneFx::ClearAssetCache();
    });
    SceneMgr::SetResetStep(SceneResetStep::EventScripts, &ResetWhenThere<EventScriptMgr, &EventScriptMgr::ResetAll>);
    SceneMgr::SetResetStep(SceneResetStep::Battle, &ResetWhenThere<BattleMgr, &BattleMgr::ResetBattle>);
    SceneMgr::SetResetStep(SceneResetStep::BattleResult, &ResetWhenThere<BattleResultMgr, &BattleResultMgr::CloseResult>);
}
