// Starts the managed runtime as the host does on its main thread, registers the class library,
// the JSON library and the scripting API's internal calls (the script log), and runs the tests.
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/lib/json/JsonLibrary.h"
#include "platform/runtime/ManagedRuntime.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Json Test Domain"))
        return 1;
    Json::RegisterJsonLibrary();
    RegisterCoreInternalCalls();
    return RUN_ALL_TESTS();
}
