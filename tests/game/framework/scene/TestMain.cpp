// Sets the process up as the player does on its main thread (the managed runtime, the
// main-thread identifier, the allocators, the engine's classes with its graphics ones, the
// scripting API's and the game framework's classes), then runs the tests. The registry stays
// open for the tests' own scripts.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/RoutineTestSupport.h"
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
    // The notice pages' downloads become textures.
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterSceneTestClasses();
    RegisterRoutineTestClasses();
    RegisterContentTestClasses();
    return RUN_ALL_TESTS();
}
