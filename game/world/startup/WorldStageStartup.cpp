#include "game/world/startup/WorldStageStartup.h"

#include "game/windows/battleresult/BattleResultMgr.h"
#include "game/windows/battleresult/BattleResultWindow.h"
#include "game/windows/challenges/StageDetailWindow.h"
#include "game/windows/challenges/StageMapWindow.h"
#include "game/windows/lineup/TeamFormationPanel.h"
#include "game/windows/session/Group1Handlers.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/TitleStage.h"
#include "game/world/web/WebService.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

namespace
{
// The result window's effects: the result effect at the window, the stars at their places; the
// stage map's chest effects under their chests.
System::Object* PlayResultEffect(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                 NuvraEngine::Vector3 offset)
{
    constexpr NuvraEngine::Vector3 kNone{0, 0, 0};
    return SceneFx::PlayEffectPlaced(kind, id, loop, parent, false, offset, kNone, kNone);
}

void StopResultEffect(System::Object* handle)
{
    SceneFx::StopEffect(static_cast<FxHandle*>(handle));
}

bool IsResultEffectShown(System::Object* handle)
{
    return NuvraEngine::Object::op_Implicit(static_cast<FxHandle*>(handle)->Instance);
}

// The stage detail's unit, shown in its model slot (described by the unit's id, as the scene's
// units are).
System::Collections::IEnumerator* ShowStageUnit(int32_t slot, NuvraEngine::Transform* parent, uint16_t unitId)
{
    return ModelSlotMgr::ShowInSlot(slot, parent, Runtime::New<ModelDesc>(unitId), nullptr, true);
}
} // namespace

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
    BattleResultWindow::SetEffectHooks({&PlayResultEffect, &StopResultEffect, &IsResultEffectShown});
    StageMapWindow::SetEffectHooks({&PlayResultEffect, &StopResultEffect});
    StageDetailWindow::SetModelHooks({&ShowStageUnit, &ModelSlotMgr::PlaySlotState});
    TeamFormationPanel::SetModelHooks(&ModelSlotMgr::ResetAllSlots);
}
