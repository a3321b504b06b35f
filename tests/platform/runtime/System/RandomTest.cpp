/*
 * Pins the exact output of the seeded generator and checks its ranges, its handling of negative
 * seeds and its argument checks. Each test builds its own generators, so draws in one test never
 * shift the sequence seen by another.
 */
#include "platform/runtime/System/Random.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class RandomTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};
} // namespace

TEST_F(RandomTest, SeededSequencesArePinned)
{
    auto* random = Runtime::New<System::Random>(42);
    std::vector<int32_t> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(random->Next());
    EXPECT_EQ(first, (std::vector<int32_t>{1434747710, 302596119, 269548474, 1122627734, 361709742}));

    auto* bounded = Runtime::New<System::Random>(42);
    std::vector<int32_t> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(bounded->Next(100));
    // These two draws continue the same generator, so their expected values depend on the five
    // calls before them.
    values.push_back(bounded->Next(-10, 10));
    values.push_back(bounded->Next(INT32_MIN, INT32_MAX));
    EXPECT_EQ(values, (std::vector<int32_t>{66, 14, 12, 52, 16, -5, 1555655116}));
    // The first draw scaled to a fraction: 1434747710 / 2147483647 is about 0.66811, which is also
    // why the first Next(100) gives 66.
    EXPECT_DOUBLE_EQ(Runtime::New<System::Random>(42)->NextDouble(), 0.66810646591154232);
}

TEST_F(RandomTest, SameSeedSameSequenceAndArgumentChecks)
{
    auto* a = Runtime::New<System::Random>(-7);
    auto* b = Runtime::New<System::Random>(7);
    // INT32_MIN has no positive counterpart in int32_t, so plain negation cannot give its
    // magnitude.
    auto* c = Runtime::New<System::Random>(INT32_MIN);
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(a->Next(), b->Next());
        const double d = c->NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        const int32_t v = c->Next(3, 9);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 9);
    }
    EXPECT_EQ(a->Next(0), 0);
    // Equal bounds are allowed and return the lower one, although the upper bound is otherwise
    // exclusive.
    EXPECT_EQ(a->Next(5, 5), 5);
    EXPECT_THROW(a->Next(-1), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(a->Next(2, 1), System::ArgumentOutOfRangeException*);
}
