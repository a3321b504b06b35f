// Sets the process up as the player does on its main thread, with the UI classes and the canvas' internal calls (the cameras'
// among them), the battle's
// classes and the battle presentation's classes; the physics module's classes and calls for the
// units' pick capsules; the animation module's classes and the animator's calls for the models'
// animation control.
#include "engine/modules/animation/AnimationBindings.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/modules/physics/PhysicsBindings.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/world/battle/BattlePresentationClasses.h"
#include "tests/game/features/battle/rules/BattleProcess.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Before the class registry starts, so the colliders and animators are engine classes.
    RegisterPhysicsClassCallbacks();
    RegisterPhysicsInternalCalls();
    RegisterAnimationModuleClasses();
    if (!InitializeBattleProcess("Battle Presentation Test Domain"))
        return 1;
    RegisterNuvraEngineUIClasses();
    RegisterCanvasInternalCalls();
    RegisterAnimatorInternalCalls();
    RegisterBattleViewClasses();
    RegisterBattlePresentationClasses();
    return RUN_ALL_TESTS();
}
