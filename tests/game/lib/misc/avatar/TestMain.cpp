// Sets the process up as the scripting API's tests do (the managed runtime, the main-thread
// identifier, the allocators, the shader property names, the runtime statics and the API test
// host's classes, the meshes' script class and calls, the animation module's classes and the
// animator's calls), registers the avatar classes and runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/modules/animation/AnimationBindings.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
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
    RegisterAnimationModuleClasses();
    RegisterApiTestClasses();
    RegisterAnimatorInternalCalls();
    RegisterNuvraEngineCanvasClasses();
    RegisterCanvasInternalCalls();
    RegisterAvatarMiscClasses();
    return RUN_ALL_TESTS();
}
