// Sets the process up as the engine does on its main thread and keeps the command line, then
// runs the tests. The GL context is created by the first test that needs it.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/CommandLine.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitCommandLine(argc, argv);
    return RUN_ALL_TESTS();
}
