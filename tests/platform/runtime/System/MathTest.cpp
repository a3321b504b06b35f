/*
 * Checks Math at the inputs where simple implementations go wrong: rounding ties, negative zero,
 * NaN, infinity and the smallest integers. Rounding is driven by a table that gives the expected
 * result under both midpoint rules, while the remaining helpers are checked one call at a time
 * together with the exceptions they raise.
 */
#include "platform/runtime/System/Math.h"

#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ArithmeticException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using System::Math;
using System::MidpointRounding;

TEST(MathTest, RoundIsBankersByDefault)
{
    struct Case
    {
        double value;
        double toEven;
        double awayFromZero;
    };
    // Ties such as 2.5 separate the rules: 2 to even, 3 away from zero. 0.49999999999999994 is the
    // largest double below 0.5, and adding 0.5 before flooring would wrongly give 1. At
    // 4503599627370497, which is 2^52 + 1, doubles have no fraction left, and adding 0.5 would
    // move the value to the next even number.
    const Case cases[] = {
        {0.5, 0.0, 1.0},       {1.5, 2.0, 2.0},      {2.5, 2.0, 3.0},     {3.5, 4.0, 4.0},
        {-0.5, -0.0, -1.0},    {-1.5, -2.0, -2.0},   {-2.5, -2.0, -3.0},  {2.4, 2.0, 2.0},
        {2.6, 3.0, 3.0},       {-2.6, -3.0, -3.0},   {0.49999999999999994, 0.0, 0.0},
        {4503599627370497.0, 4503599627370497.0, 4503599627370497.0},
        {1e300, 1e300, 1e300}, {-0.0, -0.0, -0.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Math::Round(c.value), c.toEven) << c.value;
        // -0.0 compares equal to 0.0, so only the sign bit shows that -0.5 rounds to negative
        // zero.
        EXPECT_EQ(std::signbit(Math::Round(c.value)), std::signbit(c.toEven)) << c.value;
        EXPECT_EQ(Math::Round(c.value, MidpointRounding::AwayFromZero), c.awayFromZero) << c.value;
    }
    EXPECT_TRUE(std::isnan(Math::Round(std::nan(""))));
    EXPECT_EQ(Math::Round(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

TEST(MathTest, RoundToDigits)
{
    // 1.25 is exact in binary and thus a true tie: 1.2 to even, 1.3 away from zero.
    EXPECT_DOUBLE_EQ(Math::Round(1.25, 1), 1.2);
    EXPECT_DOUBLE_EQ(Math::Round(1.35, 1), 1.4);
    EXPECT_DOUBLE_EQ(Math::Round(1.25, 1, MidpointRounding::AwayFromZero), 1.3);
    EXPECT_DOUBLE_EQ(Math::Round(123.456, 2), 123.46);
    EXPECT_DOUBLE_EQ(Math::Round(-123.456, 0), -123.0);
    EXPECT_EQ(Math::Round(1e20, 3), 1e20);
    EXPECT_THROW(Math::Round(1.0, 16), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(Math::Round(1.0, -1), System::ArgumentOutOfRangeException*);
}

TEST(MathTest, HelpersAndTheirErrors)
{
    EXPECT_EQ(Math::Abs(int32_t{-3}), 3);
    EXPECT_EQ(Math::Abs(-2.5), 2.5);
    // The magnitude of the smallest int32_t, 2147483648, is one more than the largest value the
    // type can hold.
    EXPECT_THROW(Math::Abs(std::numeric_limits<int32_t>::min()), System::OverflowException*);
    EXPECT_THROW(Math::Abs(std::numeric_limits<int64_t>::min()), System::OverflowException*);
    EXPECT_EQ(Math::Min(int32_t{2}, int32_t{-1}), -1);
    EXPECT_EQ(Math::Max(2.0, 3.0), 3.0);
    // NaN has to win from either argument position, whereas a plain comparison with NaN is false
    // and would make the result depend on the order.
    EXPECT_TRUE(std::isnan(Math::Min(1.0, std::nan(""))));
    EXPECT_TRUE(std::isnan(Math::Max(std::nanf(""), 1.0f)));
    EXPECT_EQ(Math::Clamp(int32_t{5}, int32_t{0}, int32_t{3}), 3);
    EXPECT_EQ(Math::Clamp(-1.0, 0.0, 1.0), 0.0);
    EXPECT_EQ(Math::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    try
    {
        // The bounds are reversed, 2 above 1, which raises instead of returning either one.
        Math::Clamp(int32_t{0}, int32_t{2}, int32_t{1});
        FAIL();
    }
    catch (System::ArgumentException* e)
    {
        EXPECT_EQ(System::String::ToUtf8(e->GetMessage()), "'2' cannot be greater than 1.");
    }
    EXPECT_EQ(Math::Floor(-1.5), -2.0);
    EXPECT_EQ(Math::Ceiling(-1.5), -1.0);
    EXPECT_EQ(Math::Sqrt(16.0), 4.0);
    EXPECT_EQ(Math::Pow(2.0, 10.0), 1024.0);
    // Negative zero counts as zero despite its sign bit, while NaN has no sign to return and
    // raises.
    EXPECT_EQ(Math::Sign(-0.0), 0);
    EXPECT_EQ(Math::Sign(int32_t{-7}), -1);
    EXPECT_EQ(Math::Sign(3.0f), 1);
    EXPECT_THROW(Math::Sign(std::nan("")), System::ArithmeticException*);
}
