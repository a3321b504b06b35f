// Starts the managed runtime as the host does on its main thread, registers the class library,
// the tweening classes and the test's value holder, and runs the tests.
#include "platform/kits/tween/Tween.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/platform/kits/tween/TweenProbe.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Test Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterTweeningClasses();
    RegisterTweenProbeClass();
    return RUN_ALL_TESTS();
}
