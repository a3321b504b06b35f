// The process set-up of the feature tests that run on the scripting API's test host with the
// game's feature classes, as the player's main thread has it (the managed runtime, the
// main-thread identifier, the allocators, the engine's and the scripting API's classes), then
// the game's feature classes and the network client with their handlers, and what the caller
// registers more (engine classes of the executable's own first, registerClassCallbacks); then
// the tests.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/net/NetClient.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

inline int RunFeatureTests(int argc, char** argv, const char* domain, void (*registerMore)() = nullptr,
                           void (*registerClassCallbacks)() = nullptr)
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
    NetClient::Init();
    return RUN_ALL_TESTS();
}
