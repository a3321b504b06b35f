// The process set-up of the battle rules' programs (the tests, the resolution bench, the fuzz
// harness and its corpus writer), as the player does it on its main thread: the managed runtime,
// the main-thread identifier, the allocators, the engine's and the scripting API's classes, the
// game's data classes and the battle rules' classes. BattleHost is the scripting API's test host
// outside a test, for programs that put the battle manager's component on a scene object.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/features/battle/rules/BattleRulesClasses.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

// False when the runtime does not start.
inline bool InitializeBattleProcess(const char* domain)
{
    if (!Runtime::ManagedRuntime::Initialize(domain))
        return false;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterApiTestClasses();
    RegisterGameDataAndSceneClasses();
    RegisterBattleRulesClasses();
    return true;
}

class BattleHost final : public ApiTest
{
public:
    void TestBody() override {}
    using ApiTest::NewObject;
};
