// Starts the managed runtime as the host does on its main thread, registers the class library and
// the pathfinding kit's classes, and runs the tests.
#include "platform/kits/pathfinding/Seeker.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Test Domain"))
        return 1;
    System::RegisterClassLibrary();
    Pathfinding::RegisterPathfindingClasses();
    return RUN_ALL_TESTS();
}
