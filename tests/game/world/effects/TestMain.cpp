// Sets the process up as the player does on its main thread (the managed runtime, the
// main-thread identifier, the allocators, the engine's, the scripting API's and the game
// framework's classes) with the scene classes (display options) and the effects' classes, then
// runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/windows/scene/SceneMgr.h"
#include "game/world/effects/SceneFx.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

void RegisterEffectTestClasses();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Effects Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    System::RegisterClassLibrary();
    RegisterSceneTestClasses();
    RegisterSceneClasses();
    RegisterSceneFxClasses();
    RegisterEffectTestClasses();
    return RUN_ALL_TESTS();
}
