// Sets the process up as the engine does on its main thread (main-thread identifier, the
// built-in allocators and the thread's temporary allocator) and creates the runtime statics (the
// shader property name table among them, with the built-in parameter names) and the file-system
// registry the GI data files are opened through, then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    CreateFileSystem();
    // The manager and the runtime statics stay up: blocks the test framework frees after main
    // returns must still find their allocator.
    return RUN_ALL_TESTS();
}
