// The process set-up of the window test executables that speak group 1, as the player's main
// thread has it (the managed runtime, the main-thread identifier, the allocators, the engine's and
// the scripting API's classes with their internal calls), then the game's data, script and network
// classes (and the executable's own, registerMore), and the network client with the group handlers
// installed; then the tests. The registry stays open.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/net/NetClient.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/session/Group1Handlers.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

inline int RunGroup1Tests(int argc, char** argv, const char* domain, void (*registerMore)() = nullptr)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize(domain))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterApiTestClasses();
    RegisterGameDataAndSceneClasses();
    RegisterPromptViewClasses();
    RegisterGroup1Classes();
    if (registerMore != nullptr)
        registerMore();
    NetClient::SetHandlerInstaller(&Group1Handlers::Register);
    NetClient::Init();
    return RUN_ALL_TESTS();
}
