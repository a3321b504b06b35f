// Starts the managed runtime as the host does on its main thread, registers the class library
// and the game's classes, and runs the tests.
#include "game/world/startup/GameSwitchboard.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Test Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFeatures();
    RegisterCoreInternalCalls();
    return RUN_ALL_TESTS();
}
