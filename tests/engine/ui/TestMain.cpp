// Sets the process up as the engine does on its main thread (main-thread identifier, the
// built-in allocators and the thread's temporary allocator) and creates the runtime statics (the
// shader property name table among them, with the built-in parameter names), then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"

#include <gtest/gtest.h>

// Fontconfig (the host's installed-font lookup) keeps its configuration and caches for the life
// of the process; the leak checker reports them at exit, and they are the library's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    // The manager and the runtime statics stay up: blocks the test framework frees after main
    // returns must still find their allocator.
    return RUN_ALL_TESTS();
}
