// Sets the process up as the player does on its main thread (the managed runtime, the
// main-thread identifier, the allocators, the engine's, the scripting API's and the game
// framework's classes, with the graphics classes: the renderers the sorting-order component
// sets) and the game's UI helper classes, then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/ui/UIHelperClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Scene Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    System::RegisterClassLibrary();
    // The native graphics classes before the class registry is built.
    RegisterGfxClassCallbacks();
    RegisterSceneTestClasses();
    RegisterNuvraEngineGraphicsClasses();
    RegisterGameUIHelperClasses();
    return RUN_ALL_TESTS();
}
