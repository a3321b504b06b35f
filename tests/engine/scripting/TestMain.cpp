// Sets the process up as the engine does on its main thread: the managed runtime first, then the
// main-thread identifier, the built-in allocators and the thread's temporary allocator; then the
// scripting bridge's classes and the test classes. The registry stays open (tests that need it
// frozen do so in a child process).
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/scripting/ScriptingBridge.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/ScriptingTestClasses.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The collector runs marker threads: death tests re-run the program instead of forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterScriptingBridgeClasses();
    RegisterScriptingTestClasses();
    return RUN_ALL_TESTS();
}
