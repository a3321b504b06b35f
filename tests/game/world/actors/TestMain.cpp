// Starts the managed runtime as the host does on its main thread, registers the class library and
// the scripting API's core internal calls (the math value types), and runs the tests.
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Actors Test Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterCoreInternalCalls();
    return RUN_ALL_TESTS();
}
