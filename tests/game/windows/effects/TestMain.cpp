// The process set-up of the timed-effect tests as the player's main thread has it (the managed runtime,
// the main-thread identifier, the allocators, the engine's and the scripting API's classes),
// then the game's feature classes and the network client with their handlers; then the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/net/NetClient.h"
#include "game/world/startup/GameFeatureStartup.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Timed Effect Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterApiTestClasses();
    RegisterGameFeatures();
    NetClient::Init();
    return RUN_ALL_TESTS();
}
