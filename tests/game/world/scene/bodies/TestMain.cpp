// Sets the process up as the player does on its main thread: the managed runtime, the main-thread
// identifier, the allocators, the runtime statics, the engine's, the scripting layer's and the
// physics module's classes (the class hooks start the physics kit), the scripting API's core
// classes with the core, physics and camera internal calls, and the game framework's, network
// client's, scene manager's, world scene's, root component's, movement controller's and battle flag's
// classes, on a 1024 x 768 screen; then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/modules/physics/PhysicsBindings.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "game/data/GameDataClasses.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/net/GameNetClasses.h"
#include "game/features/battle/rules/BattleRulesClasses.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/actors/PlayerMoveController.h"
#include "game/world/main/GameRoot.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/TestScreen.h"

#include <gtest/gtest.h>

void RegisterWorldCellTestClasses();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Bodies Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    CreateJobScheduler(1);
    System::RegisterClassLibrary();
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterPhysicsClassCallbacks();
    InitializeClassRegistry();
    InitializeMessageRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    RegisterPhysicsInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    RegisterGameFrameworkClasses();
    RegisterGameDataClasses();
    RegisterWorldSceneClasses();
    RegisterGameNetClasses();
    RegisterSceneClasses();
    RegisterGameRootClasses();
    RegisterPlayerMoveClasses();
    RegisterBattleRulesClasses();
    RegisterWorldCellTestClasses();
    // The cameras' calls (Camera.main).
    RegisterCanvasInternalCalls();
    SetScreenManager(new TestScreen());
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
