// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes with their internal
// calls), then the game's features (which must register cleanly), whose requests show the wait window.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/windows/requests/RequestWaitWindow.h"
#include "game/world/main/GameMain.h"
#include "game/world/startup/GameFeatureStartup.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Notice Queue Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterApiTestClasses();
    RegisterGameFeatures();
    RegisterRequestWaitClasses();
    RegisterGameMainClasses();
    NetTest::InstallTestPlatform();
    if (const int32_t errors = Runtime::MetadataRegistry::GetErrorCount(); errors != 0)
    {
        std::fprintf(stderr, "%d class registration error(s): the game's classes must register cleanly\n", errors);
        return 1;
    }
    return RUN_ALL_TESTS();
}
