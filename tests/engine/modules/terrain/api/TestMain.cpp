// Sets the process up as the player does on its main thread: the managed runtime, the main-thread
// identifier, the allocators, the runtime statics, the engine's, scripting layer's and terrain
// module's classes, the scripting API's core classes and the core and terrain internal calls.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/modules/terrain/TerrainBindings.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ManagedRuntime.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Terrain API Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    CreateJobScheduler(1);
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    Nuvra::RegisterTerrainClassCallbacks();
    InitializeClassRegistry();
    InitializeMessageRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    RegisterTerrainInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    BuildMessageMasks();
    Nuvra::CreateTerrainManager();
    return RUN_ALL_TESTS();
}
