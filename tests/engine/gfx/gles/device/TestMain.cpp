// Sets the process up as the engine does on its main thread, then runs the tests. The GL
// context is created by the first device the tests make.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/core/Utilities/CommandLine.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitCommandLine(argc, argv);
    // The shader property names (with the built-in parameter names) for the programs' tables.
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    return RUN_ALL_TESTS();
}
