// The avatar GLES tests' entry: the process set up as the scripting API's tests do (the managed
// runtime, the main-thread identifier, the allocators, the shader property names, the runtime
// statics, the API test host's classes, the meshes' script class and calls) with the world avatar
// classes; the GL context comes with the first device a test makes.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\nleak:libEGL\nleak:libGLES\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("World Avatar GLES Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterApiTestClasses();
    RegisterNuvraEngineCanvasClasses();
    RegisterCanvasInternalCalls();
    RegisterWorldAvatarClasses();
    return RUN_ALL_TESTS();
}
