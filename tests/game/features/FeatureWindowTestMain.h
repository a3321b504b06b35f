// The process set-up of the feature tests whose requests show the wait window, as the player's
// main thread has it (the managed runtime, the main-thread identifier, the allocators, the
// engine's and the scripting API's classes with their internal calls; engine classes of the
// executable's own first, registerClassCallbacks), then the game's features,
// the executable's own classes (registerMore), the wait window's and the game main's classes and
// the network tests' platform; with checkRegistration a class registration error ends the run
// before the tests ("the game's classes must register cleanly"). Then the tests.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/features/requests/views/RequestWaitWindow.h"
#include "game/world/main/GameMain.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

inline int RunFeatureWindowTests(int argc, char** argv, const char* domain, void (*registerMore)() = nullptr,
                                 bool checkRegistration = false, void (*registerClassCallbacks)() = nullptr)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize(domain))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    if (registerClassCallbacks != nullptr)
        registerClassCallbacks();
    RegisterApiTestClasses();
    RegisterGameFeatures();
    if (registerMore != nullptr)
        registerMore();
    RegisterRequestWaitClasses();
    RegisterGameMainClasses();
    NetTest::InstallTestPlatform();
    if (checkRegistration)
    {
        if (const int32_t errors = Runtime::MetadataRegistry::GetErrorCount(); errors != 0)
        {
            std::fprintf(stderr, "%d class registration error(s): the game's classes must register cleanly\n", errors);
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
