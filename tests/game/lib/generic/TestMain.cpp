// Starts the managed runtime as the host does on its main thread, registers the class library,
// the game's generic classes and the scripting API's internal calls (the random generator), and
// runs the tests. The registry stays open, so tests register their own small types.
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/GenericHelperClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Generic Test Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGenericClasses();
    RegisterGenericHelperClasses();
    RegisterCoreInternalCalls();
    return RUN_ALL_TESTS();
}
