#include <gtest/gtest.h>

// Fontconfig keeps its configuration and caches for the life of the process, and so does Mesa's
// software rasteriser its LLVM state (a host run renders frames); the leak checker reports them
// at exit, and they are the libraries'.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libLLVM\n";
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
