// Starts the managed runtime as the host does on its main thread (collector and core library
// first), registers the shared test classes and runs the tests. The registry stays open so
// registration tests can add their own classes; freezing is tested in a child process.
#include "platform/runtime/ManagedRuntime.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The collector runs marker threads: death tests re-run the program instead of forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Test Domain"))
        return 1;
    RegisterRuntimeTestClasses();
    return RUN_ALL_TESTS();
}
