// Linked into every test executable: in the sanitizer build, the leak check runs once the last
// test has ended, while every thread the tests left (job workers, the driver's rasteriser
// threads, transfer threads) is idle, instead of at exit, when static destructors and the
// libraries' exit handlers wind those threads down while the checker suspends and scans them.
// Its report fails the run as the exit-time check would; the exit-time check is then skipped.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace
{
class LeakCheckAfterTests : public testing::Environment
{
public:
    void TearDown() override { __lsan_do_leak_check(); }
};

// Environments must be known before the tests run; main does not name this one.
testing::Environment* const gLeakCheckAfterTests = testing::AddGlobalTestEnvironment(new LeakCheckAfterTests);
} // namespace
#endif
