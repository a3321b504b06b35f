#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
    // The processes these tests start (the player, its servers and tools) end with the leak check,
    // which names the first frame of every stack it suppresses by library: reading the sanitizer
    // runtime's own debug information for it took a quarter of a second of every player run. They
    // run without names; a run that reports a sanitizer error is run again with them for the log
    // (PlayerTest's RunProcess). For the same reason they keep the last 8 calls of each block's
    // allocation rather than 30: the player's start makes a few hundred thousand blocks, and the
    // deeper unwinding was a sixteenth of a one-frame run. Every check is the same; the run again
    // for the log keeps the full depth.
    const char* options = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS",
           (options != nullptr && *options != '\0' ? std::string(options) + ":" : std::string()).append("symbolize=0:malloc_context_size=8").c_str(),
           1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
