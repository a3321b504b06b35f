#include <gtest/gtest.h>

// Mesa's software rasteriser keeps its LLVM state for the life of the process; the leak checker
// reports that state at exit, and it is the driver's, not the player's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libLLVM\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
