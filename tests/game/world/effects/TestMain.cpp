// Sets the process up as the player does on its main thread: the managed runtime, the main-thread
// identifier, the allocators, the runtime statics, the engine's, the scripting layer's and the
// graphics classes (renderers and materials), the particle and animation modules' classes, the scripting API's core classes with their
// internal calls, the game framework's classes, the scene classes (display options) and the
// effects' classes; then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/modules/animation/AnimationBindings.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/modules/particles/ParticleSystemBindings.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/effects/SceneFx.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <gtest/gtest.h>

void RegisterEffectTestClasses();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Effects Test Domain"))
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
    RegisterParticlesClassCallbacks();
    RegisterAnimationModuleClasses();
    InitializeClassRegistry();
    InitializeMessageRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterNuvraEngineGraphicsClasses();
    RegisterCoreInternalCalls();
    RegisterParticleSystemInternalCalls();
    RegisterAnimatorInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    RegisterGameFrameworkClasses();
    RegisterSceneClasses();
    RegisterSceneFxClasses();
    RegisterEffectTestClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
