// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes with their internal
// calls), then the game's framework and the fourth block's classes. The registry stays open.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/features/session/SessionClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Block4 Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterApiTestClasses();
    RegisterGameFrameworkClasses();
    RegisterSessionClasses();
    return RUN_ALL_TESTS();
}
