// Sets the process up as the engine does on its main thread, then runs the tests. The GL
// context is created by the first device the tests make.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/core/Utilities/CommandLine.h"

#include <gtest/gtest.h>

// Mesa's software rasteriser synchronises its worker threads in ways ThreadSanitizer cannot see
// (the driver is not instrumented); its reports are about the driver, not about this code.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:swrast_dri.so\n";
}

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
