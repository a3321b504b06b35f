// Sets the process up as the engine does on its main thread (main-thread identifier, the
// built-in allocators and the thread's temporary allocator) with the core and navigation classes
// registered, then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/modules/navigation/NavigationClassRegistration.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterCoreClassCallbacks();
    RegisterNavigationClassCallbacks();
    InitializeClassRegistry();
    return RUN_ALL_TESTS();
}
