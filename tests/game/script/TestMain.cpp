// Sets the process up as the player does on its main thread (the managed runtime, the allocators,
// the engine's and the scripting API's classes), then the game's data, session and script
// classes with the battle and the timed activity as the scripts see them, and the network client
// with the group-1, group-18 and group-19 handlers installed, all as the game's start wires them.
// A registration error (a field registered out of its declaration order, which the registry
// leaves out) fails the run before any test.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/net/NetClient.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/script/TestMainCamera.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Script Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterApiTestClasses();
    RegisterGameFeatures();
    InstallTestMainCamera();
    if (const int32_t errors = Runtime::MetadataRegistry::GetErrorCount(); errors != 0)
    {
        std::fprintf(stderr, "%d class registration error(s): the game's classes must register cleanly\n", errors);
        return 1;
    }
    NetClient::Init();
    return RUN_ALL_TESTS();
}
