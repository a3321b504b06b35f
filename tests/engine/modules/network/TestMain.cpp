// Sets the process up as the engine does on its main thread: the managed runtime first (with the
// scripting bridge's classes, the engine's core and network script classes and the tests' script
// classes), the main-thread identifier, allocators and runtime statics; then the engine core
// classes, the scripting classes, the animation module's (whose Animation class installs the
// animation state provider) and legacy networking's with a recorder of network events; then runs
// the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/web/NetworkPlayer.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tests/engine/modules/network/NetworkTestSupport.h"

#include <gtest/gtest.h>

void RegisterNetworkTestScripts();
void RegisterNetworkStateTestScripts();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    NuvraEngine::RegisterNuvraEngineWebClasses();
    RegisterNetworkTestScripts();
    RegisterNetworkStateTestScripts();
    RegisterScriptingClassCallbacks();
    RegisterNetworkTestClasses();
    EnsureAnimationTestEnvironment();
    return RUN_ALL_TESTS();
}
