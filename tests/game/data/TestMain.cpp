// Starts the managed runtime as the host does on its main thread, registers the class library
// and the game's classes, and runs the tests. The registry stays open, so tests may register
// classes of their own.
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The collector runs marker threads: death tests re-run the program instead of forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Test Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataAndSceneClasses();
    // The scripting API's internal calls the build configuration reads (editor, platform).
    RegisterCoreInternalCalls();
    return RUN_ALL_TESTS();
}
