// Sets the process up as the scripting API's tests do (the managed runtime, the main-thread
// identifier, the allocators, the shader property names, the runtime statics and the API test
// host's classes), registers the avatar classes and runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "game/lib/misc/avatar/MaxRectsPacker.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Avatar Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterApiTestClasses();
    RegisterAvatarMiscClasses();
    return RUN_ALL_TESTS();
}
