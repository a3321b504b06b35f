// The packed-field helpers (split, pack, and the unmasked low-part setters) and the cubic Bezier
// curve with its cached coefficients.
#include "game/ui/BezierCurve.h"
#include "game/ui/BitFields.h"
#include "platform/runtime/New.h"

#include <gtest/gtest.h>

using NuvraEngine::Vector3;

// The helpers run while the table is filled, so the loop does nothing but compare, and a failing
// row is told by its name.
TEST(BitFieldsTest, SplitsAndPacksFields)
{
    struct Case
    {
        const char* name;
        uint32_t result;
        uint32_t expected;
    };
    // The Make helpers take the low part first and mask both parts: 0x13 and 0x12 give nibbles 3
    // and 2, hence 0x23. The SetLow helpers clear the old low part but do not mask the new one, so
    // a value that is too wide changes the bits above: 0x1200 with 0x156 gives 0x1356.
    // SetLowNibble answers with a single byte, which is why 0x1234 comes back as 0x35 without its
    // 0x12.
    const Case cases[] = {
        {"HighNibble", BitFields::HighNibble(0xABu), 0xAu},
        {"HighByte", BitFields::HighByte(0x1234u), 0x12u},
        {"HighWord", BitFields::HighWord(0x12345678u), 0x1234u},
        {"LowNibble", BitFields::LowNibble(0xABu), 0xBu},
        {"LowByte", BitFields::LowByte(0x1234u), 0x34u},
        {"LowWord", BitFields::LowWord(0x12345678u), 0x5678u},
        {"MakeByte", BitFields::MakeByte(0x3u, 0x2u), 0x23u},
        {"MakeByte drops high bits", BitFields::MakeByte(0x13u, 0x12u), 0x23u},
        {"MakeWord", BitFields::MakeWord(0x34u, 0x12u), 0x1234u},
        {"MakeWord truncates", BitFields::MakeWord(0x134u, 0x312u), 0x1234u},
        {"MakeDword", BitFields::MakeDword(0x15678u, 0x1234u), 0x12345678u},
        {"SetLowNibble", BitFields::SetLowNibble(0x1234u, 0x5u), 0x35u},
        {"SetLowByte", BitFields::SetLowByte(0x1234u, 0x56u), 0x1256u},
        {"SetLowByte spills", BitFields::SetLowByte(0x1234u, 0x156u), 0x1356u},
        {"SetLowWord", BitFields::SetLowWord(0x12345678u, 0x9ABCu), 0x12349ABCu},
        {"SetLowWord spills", BitFields::SetLowWord(0x12345678u, 0x19ABCu), 0x12359ABCu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(BezierCurveTest, RunsFromStartToEndAndFollowsMovedPoints)
{
    // Handles are offsets from their own end point, not positions. With both zero the control
    // points are 0, 0, 10, 10 in x, and the middle is (3 × 10 + 10) / 8 = 5; a handle standing at
    // the origin would give 1.25.
    auto* curve = Runtime::New<BezierCurve>(Vector3{0, 0, 0}, Vector3{0, 0, 0}, Vector3{0, 0, 0}, Vector3{10, 20, -4});
    const Vector3 mid = curve->GetPoint(0.5f);
    EXPECT_FLOAT_EQ(mid.x, 5.0f);
    EXPECT_FLOAT_EQ(mid.y, 10.0f);
    EXPECT_FLOAT_EQ(mid.z, -2.0f);
    // Moving the end after an evaluation recomputes the coefficients.
    curve->end = Vector3{2, 0, 0};
    // The control points in x are now 0, 0, 2, 2, so the cubic, square and linear coefficients are
    // -4, 6 and 0. At t = 2 that makes -32 + 24 = -8, far outside the curve's ends.
    curve->startHandle = Vector3{0, 3, 0};
    curve->endHandle = Vector3{0, 3, 0};
    const Vector3 first = curve->GetPoint(0.0f);
    const Vector3 last = curve->GetPoint(1.0f);
    // At t = 0 each power of t vanishes and the start is left exactly; at t = 1 the coefficients
    // are summed, so the end is compared with a tolerance.
    EXPECT_EQ(first.x, 0.0f);
    EXPECT_EQ(first.y, 0.0f);
    EXPECT_FLOAT_EQ(last.x, 2.0f);
    EXPECT_FLOAT_EQ(last.y, 0.0f);
    // Both handles lift the middle: 3 × 0.75 = 2.25.
    EXPECT_FLOAT_EQ(curve->GetPoint(0.5f).y, 2.25f);
    // t is not clamped.
    EXPECT_FLOAT_EQ(curve->GetPoint(2.0f).x, 2.0f * 2.0f * 2.0f * -4.0f + 4.0f * 6.0f + 0.0f);
}
