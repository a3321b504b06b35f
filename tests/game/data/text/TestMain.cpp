// Sets the process up as the player does on its main thread (the managed runtime, the
// main-thread identifier, the allocators, the engine's, the scripting API's and the framework's
// classes for the scene test host, the game data's and the world scene's classes; the text
// table is the text source) with the placeholder kinds' sources the game installs at start,
// then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "game/features/guild/GuildMgr.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "game/world/startup/PlaceholderSources.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    System::RegisterClassLibrary();
    RegisterSceneTestClasses();
    RegisterGameDataAndSceneClasses();
    RegisterGuildClasses();
    RegisterWorldSceneClasses();
    InstallPlaceholderSources();
    return RUN_ALL_TESTS();
}
