// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes with their internal
// calls), then the game's data, network and pending-request classes, and the platform id a test
// may set. The registry stays open.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/net/GameNetClasses.h"
#include "game/features/requests/views/RequestWaitWindow.h"
#include "game/world/main/GameMain.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Net Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterApiTestClasses();
    RegisterGameDataAndSceneClasses();
    RegisterGameNetClasses();
    RegisterRequestWaitClasses();
    RegisterGameMainClasses();
    NetTest::InstallTestPlatform();
    return RUN_ALL_TESTS();
}
