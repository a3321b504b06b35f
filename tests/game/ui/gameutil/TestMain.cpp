// Starts the managed runtime as the host does on its main thread, registers the class library,
// the scripting API's core classes with their core internal calls (tests register the rest), the
// UI classes and the game's framework and data classes, and runs the tests. The registry stays open, so
// tests may register classes of their own.
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "engine/ui/UIClasses.h"
#include "game/ui/gameutil/GameUtilBindings.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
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
    RegisterNuvraEngineCoreClasses();
    RegisterNuvraEngineUIClasses();
    RegisterGameDataAndSceneClasses();
    RegisterGameFrameworkUtilClasses();
    // The game constants read the application facts through their internal calls.
    RegisterCoreInternalCalls();
    return RUN_ALL_TESTS();
}
