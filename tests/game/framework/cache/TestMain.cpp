// Sets the process up as the player does on its main thread (the managed runtime, the
// main-thread identifier, the allocators, the engine's, the scripting API's and the game
// framework's classes, the graphics classes, the generic classes, the resource and material caches'), then runs the tests. The
// registry stays open for the tests' own classes.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "game/lib/generic/GenericClasses.h"
#include "game/framework/cache/MaterialCache.h"
#include "game/framework/cache/ResCacheClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Cache Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    System::RegisterClassLibrary();
    // The material cache's tests make native materials.
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterSceneTestClasses();
    RegisterGenericClasses();
    RegisterResCacheClasses();
    RegisterMaterialCacheClasses();
    return RUN_ALL_TESTS();
}
