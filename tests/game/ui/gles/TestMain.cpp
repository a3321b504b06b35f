// The game UI frame tests' entry: the managed runtime, the canvas and text classes with their
// internal calls, the API test host's classes, the UI classes, then the game's UI framework with
// its markup and effect components, the GUI's event calls (the input fields), the fixture windows, the prompt windows with the drop-down,
// the lineup window and stage, the session's, the bag window's and the activity hub's classes, the data manager's,
// and the world's scene classes with the physics module's (the scene units' frame), the animation
// module's (the role stage's models); a screen of 1136 x 640 pixels. The GL context comes with the
// first device a test makes.
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/modules/animation/QuorvinAnimation.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "game/data/GameDataClasses.h"
#include "game/net/GameNetClasses.h"
#include "game/net/NetClient.h"
#include "game/ui/UIComponentClasses.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "game/ui/UIMarkupClasses.h"
#include "game/ui/effects/UIEffectClasses.h"
#include "game/features/chat/views/ChatWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/session/Group1Handlers.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "tests/support/UIScriptTestHost.h"
#include "tools/windows/ActivityPrefabs.h"
#include "tools/windows/BagPrefabs.h"
#include "tools/windows/BattlePrefabs.h"
#include "tools/windows/PromptWindowPrefabs.h"
#include "tools/windows/BenchWindows.h"
#include "tools/windows/MarketPrefabs.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:swrast_dri.so\nleak:libEGL\nleak:libGLES\n";
}

// The physics module's internal calls (engine/modules/physics/PhysicsBindings.h, whose record type
// would meet the scripting API's of the same name where these sources share one unit).
void RegisterPhysicsInternalCalls();

namespace
{
class PhoneScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 1136; }
    int GetHeight() const override { return 640; }
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Before the class registry starts: the scene units' colliders and controllers and the role
    // stage's animators are engine classes.
    RegisterPhysicsClassCallbacks();
    RegisterAnimationModuleClasses();
    if (!StartUIScriptTestHost("Game UI Frame Test Domain", argc, argv))
        return 1;
    // The animators' module and calls: the battle's unit models play on Animators.
    LoadAnimationModule();
    RegisterGameUIComponentClasses();
    RegisterGameUIMarkupClasses();
    RegisterGameUIEffectClasses();
    RegisterFixtureWindowClasses();
    RegisterBenchWindowClasses();
    RegisterPromptPrefabClasses();
    RegisterMainScreenClasses();
    RegisterLineupClasses();
    RegisterFormationWindowClasses();
    RegisterBattlePrefabClasses();
    RegisterPhysicsInternalCalls();
    // The input fields of the chat's input row read the GUI's key events.
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    // The data manager's classes: a scene entry loads the map's own tables through its table loads.
    RegisterGameDataClasses();
    RegisterWorldSceneClasses();
    // The session against the loopback world: the group 1 classes and the network client.
    RegisterGameNetClasses();
    RegisterGroup1Classes();
    RegisterChatWindowClasses();
    RegisterBagPrefabClasses();
    RegisterActivityPrefabClasses();
    // The market's input fields keep an event of the immediate-mode GUI, with its calls.
    RegisterMarketPrefabClasses();
    RegisterGUIEventInternalCalls();
    NetClient::SetHandlerInstaller(&Group1Handlers::Register);
    NetClient::Init();
    SetScreenManager(new PhoneScreen());
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
