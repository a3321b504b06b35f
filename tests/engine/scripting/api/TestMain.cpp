// Sets the process up as the player does on its main thread: the managed runtime, the main-thread
// identifier, the allocators, the runtime statics (the shader property names among them), the
// engine's and the scripting layer's classes, the scripting API's core classes and their
// internal calls, then the test scripts. The registry stays open.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("API Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    // The shader property name table, which the material calls name their values by.
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterApiTestClasses();
    return RUN_ALL_TESTS();
}
