// Sets the process up as the player does on its main thread: the managed runtime, the
// main-thread identifier, the allocators, the runtime statics, the engine core classes with the
// 2D physics module's (Physics2DTestSupport.h), the scripting API's core classes and the core
// internal calls, and the script-class table of the engine classes; then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Physics2D Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    EnsurePhysics2DTestEnvironment();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    // Engine objects get script wrappers of the classes of their names.
    static ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.RebuildClassTables();
    return RUN_ALL_TESTS();
}
