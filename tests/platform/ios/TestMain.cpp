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
    return RUN_ALL_TESTS();
}
