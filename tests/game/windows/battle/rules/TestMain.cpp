// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes), then the game's data
// classes and the battle rules' classes. The registry stays open.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/windows/battle/rules/BattleRulesClasses.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Battle Rules Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterApiTestClasses();
    RegisterGameDataAndSceneClasses();
    RegisterBattleRulesClasses();
    return RUN_ALL_TESTS();
}
