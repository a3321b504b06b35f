// The process set-up of the scene manager's tests (session/Group1TestMain.h), with the scene
// actors', the battle's, the world camera's, the preview slots' and the stages' classes.
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "game/features/battle/rules/BattleRulesClasses.h"
#include "game/world/actors/PlayerMoveController.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/stages/TitleStage.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/game/features/session/Group1TestMain.h"

namespace
{
void RegisterSceneWorldClasses()
{
    RegisterWorldSceneClasses();
    RegisterBattleRulesClasses();
    RegisterPlayerMoveClasses();
    // The preview slots and stages the scene change resets.
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterModelSlotClasses(game);
    RegisterStageClasses(game);
    // The cameras' calls (Camera.main).
    RegisterCanvasInternalCalls();
}
} // namespace

int main(int argc, char** argv)
{
    return RunGroup1Tests(argc, argv, "Scene Test Domain", &RegisterSceneWorldClasses);
}
