// Sets the process up as the engine does on its main thread (main-thread identifier, the
// built-in allocators and the thread's temporary allocator) and creates the runtime statics,
// then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <gtest/gtest.h>

// The oversized-request tests expect null back from the engine allocator.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
extern "C" const char* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    // The manager and the runtime statics stay up: blocks the test framework frees after main
    // returns must still find their allocator.
    return RUN_ALL_TESTS();
}
