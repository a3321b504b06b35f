// Sets the process up as the player does on its main thread (the managed runtime, the
// main-thread identifier, the allocators, the engine's, the scripting API's and the game
// framework's classes, the last of which installs the persistent root), registers the tests'
// components, then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/game/lib/generic/scene/SceneGenericProbes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Generic Scene Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    System::RegisterClassLibrary();
    RegisterSceneTestClasses();
    RegisterSceneGenericProbes();
    return RUN_ALL_TESTS();
}
