// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes with the canvas
// classes and their internal calls, the UI classes; the animation classes before the registry
// starts, for the battle's unit models), then the game's data, wait list and
// game-event hub with the UI framework, the fixture windows and the classes of these tests.
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/modules/animation/QuorvinAnimation.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/ui/UIComponentClasses.h"
#include "game/features/requests/views/RequestWaitWindow.h"
#include "game/features/session/SessionClasses.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "tests/game/ui/UIFrameworkTestSupport.h"
#include "tests/support/UIScriptTestHost.h"
#include "tools/windows/BattlePrefabs.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RegisterAnimationModuleClasses();
    if (!StartUIScriptTestHost("Game UI Test Domain"))
        return 1;
    // The animators' module and calls: the battle's unit models play on Animators.
    LoadAnimationModule();
    RegisterGameDataAndSceneClasses();
    RegisterPromptViewClasses();
    RegisterRequestWaitClasses();
    RegisterSessionClasses();
    RegisterGameUIComponentClasses();
    RegisterFixtureWindowClasses();
    RegisterBattlePrefabClasses();
    RegisterUIFrameworkTestClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
