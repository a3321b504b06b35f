// Sets the process up as the engine does on its main thread (main-thread identifier, allocators,
// runtime statics) with the engine core classes and the animation module's, whose Animation class
// installs the animation state provider, and legacy networking's with a recorder of network events;
// then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tests/engine/modules/network/NetworkTestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    RegisterNetworkTestClasses();
    EnsureAnimationTestEnvironment();
    return RUN_ALL_TESTS();
}
