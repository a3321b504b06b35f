// Sets the process up as the player does on its main thread (the managed runtime, the
// main-thread identifier, the allocators, the engine's, the scripting API's and the game
// framework's classes) with the graphics and animation modules' classes, the canvas calls (the
// main camera), the world's scene classes, the scene manager's and the model classes,
// then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/model/SkeletonData.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

void RegisterModelTestClasses();
void RegisterAvatarPartTestClasses();
void RegisterAfterimageTestClasses();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Model Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    System::RegisterClassLibrary();
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterGfxClassCallbacks();
    RegisterAnimationModuleClasses();
    RegisterSceneTestClasses();
    RegisterNuvraEngineGraphicsClasses();
    RegisterWorldSceneClasses();
    RegisterSceneClasses();
    RegisterWorldModelClasses();
    // The main camera the close-ups find their rig by.
    RegisterCanvasInternalCalls();
    RegisterModelTestClasses();
    RegisterAvatarPartTestClasses();
    RegisterAfterimageTestClasses();
    return RUN_ALL_TESTS();
}
