// Sets the process up as the engine does on its main thread (main-thread identifier, the
// built-in allocators and the thread's temporary allocator), then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"

#include <gtest/gtest.h>

// The out-of-memory tests ask for impossible sizes and expect null back.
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
    // The manager stays up: blocks the test framework frees after main returns must still find
    // their allocator. Shutting it down is tested on its own, in a child process.
    return RUN_ALL_TESTS();
}
