// Linked into the test executables of the engine, the game, its tools and the player: a class
// registration error (a field out of declaration order, a class registered twice, a field outside
// its object …) leaves the class or the field out, and the tests that do not touch it would pass
// over a program that cannot load it. The run fails before the first test when main's
// registrations reported an error, and after the last when the tests' own registrations did; the
// errors themselves are on the standard error.
#include "platform/runtime/MetadataRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
class ClassRegistrationCheck : public testing::Environment
{
public:
    void SetUp() override
    {
        m_Before = Runtime::MetadataRegistry::GetErrorCount();
        if (m_Before != 0)
            GTEST_FAIL() << m_Before << " class registration error(s) before the tests: the classes must register cleanly";
    }
    void TearDown() override
    {
        const int32_t during = Runtime::MetadataRegistry::GetErrorCount() - m_Before;
        if (during != 0)
            ADD_FAILURE() << during << " class registration error(s) during the tests: the classes must register cleanly";
    }

private:
    int32_t m_Before = 0;
};

// Environments must be known before the tests run; main does not name this one.
testing::Environment* const gClassRegistrationCheck = testing::AddGlobalTestEnvironment(new ClassRegistrationCheck);
} // namespace
