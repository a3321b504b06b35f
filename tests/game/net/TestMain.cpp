// Starts the managed runtime as the host does on its main thread, registers the class library,
// the network client's classes and the codec test records, and runs the tests.
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/net/CodecTestRecords.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The collector runs marker threads: death tests re-run the program instead of forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Test Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterCodecTestRecords();
    return RUN_ALL_TESTS();
}
