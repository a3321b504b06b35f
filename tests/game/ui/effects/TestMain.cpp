// The game UI effect tests' entry: the managed runtime, the API test host's classes with the
// canvas classes and their internal calls, the UI classes with the UI tests' own, the built-in
// shaders and textures, then the game's effect classes.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "game/ui/effects/UIEffectClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/ui/api/UITestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Game UI Effect Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCanvasClassCallbacks();
    InitializeMessageRegistry();
    RegisterApiTestClasses();
    RegisterCanvasInternalCalls();
    RegisterUITestClasses();
    RegisterGameUIEffectClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
