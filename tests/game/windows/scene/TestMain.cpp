// The process set-up of the scene manager's tests (session/Group1TestMain.h), with the scene
// actors' and the battle's classes.
#include "game/windows/battle/rules/BattleRulesClasses.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "tests/game/windows/session/Group1TestMain.h"

namespace
{
void RegisterSceneWorldClasses()
{
    RegisterWorldSceneClasses();
    RegisterBattleRulesClasses();
}
} // namespace

int main(int argc, char** argv)
{
    return RunGroup1Tests(argc, argv, "Scene Test Domain", &RegisterSceneWorldClasses);
}
