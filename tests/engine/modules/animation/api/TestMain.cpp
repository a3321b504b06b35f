// Sets the process up as the player does on its main thread: the managed runtime, the main-thread
// identifier, the allocators, the runtime statics, the engine's, scripting layer's and animation
// module's classes, the scripting API's core classes, the core and animation internal calls and
// the test scripts. The registry stays open.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/modules/animation/AnimationBindings.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/modules/animation/api/AnimationApiScripts.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Animation API Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterAnimationModuleClasses();
    InitializeClassRegistry();
    InitializeManagerContext();
    InitializeMessageRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    RegisterAnimationInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    RegisterAnimationApiScripts();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
