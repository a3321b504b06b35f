/*
 * Checks number formatting and parsing against tables of texts and values. Most tests loop over a
 * table local to them and name the current case in a SCOPED_TRACE, so a failure shows which entry
 * broke. Formatting takes a C string that may be null and gives UTF-8 text, while parsing takes a
 * managed String. Errors arrive as thrown pointers to managed exceptions, so the expectations name
 * pointer types. The last loop joins both halves by parsing back what was formatted.
 */
#include "platform/runtime/System/Number.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

using System::Number;

namespace
{
class NumberTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, since the tests create managed strings, boxes
    // and exceptions.
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};
} // namespace

TEST_F(NumberTest, DoubleFormats)
{
    struct Case
    {
        double value;
        // Null and the empty string both mean the general format.
        const char* format;
        const char* expected;
    };
    // The general format keeps 15 significant digits, so 0.1 + 0.2 gives 0.3 and only R shows all
    // 17. It turns to an exponent at 1E+15 and below 0.0001. Fixed formats round halves away from
    // zero, working from the decimal digits: 2.675 gives 2.68 although the stored double lies
    // slightly below it. A result that rounds to zero loses its minus sign, and NaN and the
    // infinities ignore the format. General exponents have at least two digits, those of E at
    // least three.
    const Case cases[] = {
        {0.1, nullptr, "0.1"},
        {1.0 / 3.0, nullptr, "0.333333333333333"},
        {0.1 + 0.2, "", "0.3"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.1, "R", "0.1"},
        {1e15, nullptr, "1E+15"},
        {123456789012345.0, nullptr, "123456789012345"},
        {1e-5, nullptr, "1E-05"},
        {0.0001, nullptr, "0.0001"},
        {-0.0, nullptr, "0"},
        {-2.5, nullptr, "-2.5"},
        {DBL_MAX, nullptr, "1.79769313486232E+308"},
        {DBL_MAX, "R", "1.7976931348623157E+308"},
        {std::numeric_limits<double>::quiet_NaN(), nullptr, "NaN"},
        {std::numeric_limits<double>::infinity(), "F2", "Infinity"},
        {-std::numeric_limits<double>::infinity(), nullptr, "-Infinity"},
        {0.1, "G17", "0.10000000000000001"},
        {1234.5678, "G3", "1.23E+03"},
        {1234.5678, "g6", "1234.57"},
        {2.675, "F2", "2.68"},
        {0.5, "F0", "1"},
        {-0.4, "F0", "0"},
        {1.0, "F", "1.00"},
        {1234.5678, "N2", "1,234.57"},
        {-1234.5, "N0", "-1,235"},
        {1234567.891, "N", "1,234,567.89"},
        {0.1234, "P", "12.34 %"},
        {-0.5, "P0", "-50 %"},
        {1234.5678, "E", "1.234568E+003"},
        {1234.5678, "e2", "1.23e+003"},
        {0.0, "E2", "0.00E+000"},
        {0.00012, "E1", "1.2E-004"},
    };
    for (const Case& entry : cases)
    {
        // Building a std::string from a null pointer is undefined, so the label replaces it. The
        // formatter itself still gets the null.
        SCOPED_TRACE(std::string(entry.format ? entry.format : "(null)") + " " + entry.expected);
        EXPECT_EQ(Number::FormatDouble(entry.value, entry.format), entry.expected);
    }
}

TEST_F(NumberTest, SingleFormats)
{
    struct Case
    {
        float value;
        const char* format;
        const char* expected;
    };
    // A float keeps 7 significant digits by default: 1234567 stays plain, while 16777216 has eight
    // and becomes 1.677722E+07. R goes to 9 digits only when 7 do not read back to the same float,
    // so 0.1 stays short and one third becomes 0.333333343.
    const Case cases[] = {
        {0.1f, nullptr, "0.1"},
        {1.0f / 3.0f, nullptr, "0.3333333"},
        {1.0f / 3.0f, "R", "0.333333343"},
        {0.1f, "R", "0.1"},
        {3.14159274f, nullptr, "3.141593"},
        {16777216.0f, nullptr, "1.677722E+07"},
        {1234567.0f, nullptr, "1234567"},
        {0.1f, "F3", "0.100"},
        {-1.5f, "N1", "-1.5"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.format ? entry.format : "(null)") + " " + entry.expected);
        EXPECT_EQ(Number::FormatSingle(entry.value, entry.format), entry.expected);
    }
}

TEST_F(NumberTest, IntegerFormats)
{
    struct Case
    {
        int64_t value;
        // Chooses the 64-bit formatter. The width shows in hexadecimal, where -1 is eight F digits
        // as 32 bits and sixteen as 64 bits.
        bool wide;
        const char* format;
        const char* expected;
    };
    // The precision of D counts digits without the sign, so -42 with D5 becomes -00042. The
    // smallest values are written as a subtraction or a macro because their positive counterparts
    // do not fit the type; for the same reason a formatter cannot simply negate them.
    const Case cases[] = {
        {42, false, nullptr, "42"},
        {-2147483647 - 1, false, nullptr, "-2147483648"},
        {42, false, "D5", "00042"},
        {-42, false, "d5", "-00042"},
        {255, false, "X", "FF"},
        {255, false, "x4", "00ff"},
        {-1, false, "X", "FFFFFFFF"},
        {-1, true, "X", "FFFFFFFFFFFFFFFF"},
        {1234567, false, "N0", "1,234,567"},
        {1234567, false, "N", "1,234,567.00"},
        {-1234, false, "N1", "-1,234.0"},
        {12345, false, "G3", "1.23E+04"},
        {12345, false, "G", "12345"},
        {12345, false, "E2", "1.23E+004"},
        {5, false, "F2", "5.00"},
        {42, false, "P0", "4,200 %"},
        {INT64_MIN, true, nullptr, "-9223372036854775808"},
        {INT64_MIN, true, "N0", "-9,223,372,036,854,775,808"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.format ? entry.format : "(null)") + " " + entry.expected);
        const std::string text = entry.wide ? Number::FormatInt64(entry.value, entry.format)
                                            : Number::FormatInt32(static_cast<int32_t>(entry.value), entry.format);
        EXPECT_EQ(text, entry.expected);
    }
    // The largest unsigned value has the bits of -1, so treating it as signed would show here.
    EXPECT_EQ(Number::FormatUInt32(4294967295u, nullptr), "4294967295");
}

TEST_F(NumberTest, InvalidSpecifiersRaise)
{
    // In turn: an unknown letter, a precision that is too large, R, which is for floating values
    // only, a text without a letter, and a letter followed by something other than digits.
    const char* formats[] = {"Q", "F100", "R", "1", "X-"};
    for (const char* format : formats)
    {
        SCOPED_TRACE(format);
        EXPECT_THROW(Number::FormatInt32(1, format), System::FormatException*);
    }
    // D and X are valid for integers but refused for a double.
    EXPECT_THROW(Number::FormatDouble(1.5, "D"), System::FormatException*);
    EXPECT_THROW(Number::FormatDouble(1.5, "X2"), System::FormatException*);
    try
    {
        Number::FormatInt32(1, "Z");
    }
    catch (System::FormatException* e)
    {
        EXPECT_EQ(System::String::ToUtf8(e->GetMessage()), "Format specifier was invalid.");
    }
}

TEST_F(NumberTest, BoxedPrimitivesFormatThroughToString)
{
    // The box remembers the exact type and ToString follows it. If 0.1f were widened to double
    // first, it would print as 0.100000001490116; a byte of 200 must come out as a number, not as
    // a character.
    EXPECT_EQ(System::String::ToUtf8(Runtime::Box(1.5)->ToString()), "1.5");
    EXPECT_EQ(System::String::ToUtf8(Runtime::Box(0.1f)->ToString()), "0.1");
    EXPECT_EQ(System::String::ToUtf8(Runtime::Box(int32_t{-7})->ToString()), "-7");
    EXPECT_EQ(System::String::ToUtf8(Runtime::Box(true)->ToString()), "True");
    EXPECT_EQ(System::String::ToUtf8(Runtime::Box(uint8_t{200})->ToString()), "200");
    EXPECT_EQ(System::String::ToUtf8(Runtime::Box(int16_t{-2})->ToString()), "-2");
}

TEST_F(NumberTest, IntegerParsing)
{
    struct Case
    {
        const char* text;
        int64_t value;
        char outcome; // 'v' value, 'f' FormatException, 'o' OverflowException
    };
    // Spaces around the number, a sign and leading zeros are accepted; separators, a decimal point
    // and a hex prefix are not. The overflow cases sit one past each end of the 32-bit range, and
    // the 20-digit one does not fit 64 bits either, so collecting digits in a wider integer is not
    // enough to catch it.
    const Case cases[] = {
        {"42", 42, 'v'},
        {"  42 ", 42, 'v'},
        {"+7", 7, 'v'},
        {"-2147483648", -2147483647 - 1, 'v'},
        {"007", 7, 'v'},
        {"2147483648", 0, 'o'},
        {"-2147483649", 0, 'o'},
        {"99999999999999999999", 0, 'o'},
        {"4 2", 0, 'f'},
        {"", 0, 'f'},
        {"-", 0, 'f'},
        {"0x10", 0, 'f'},
        {"1,000", 0, 'f'},
        {"1.0", 0, 'f'},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.text);
        System::String* text = System::String::NewUtf8(entry.text);
        // Starts at -1 so that the check for 0 below proves a failed TryParse writes the result.
        int32_t parsed = -1;
        const bool ok = Number::TryParseInt32(text, parsed);
        if (entry.outcome == 'v')
        {
            EXPECT_TRUE(ok);
            EXPECT_EQ(parsed, entry.value);
            EXPECT_EQ(Number::ParseInt32(text), entry.value);
        }
        else
        {
            EXPECT_FALSE(ok);
            EXPECT_EQ(parsed, 0);
            // TryParse answers false for both kinds of failure; only the throwing form tells a bad
            // text from a number out of range.
            if (entry.outcome == 'o')
                EXPECT_THROW(Number::ParseInt32(text), System::OverflowException*);
            else
                EXPECT_THROW(Number::ParseInt32(text), System::FormatException*);
        }
    }
    // The negative limit is one further from zero than the positive one, so the same digits are
    // valid with a minus sign and overflow without it.
    EXPECT_EQ(Number::ParseInt64(System::String::NewUtf8("-9223372036854775808")), INT64_MIN);
    EXPECT_THROW(Number::ParseInt64(System::String::NewUtf8("9223372036854775808")), System::OverflowException*);
    EXPECT_THROW(Number::ParseInt32(nullptr), System::ArgumentNullException*);
}

TEST_F(NumberTest, FloatingParsing)
{
    struct Case
    {
        const char* text;
        double value;
        char outcome;
    };
    // Unlike the integers, thousands separators are accepted here, but a lone comma holds no digit
    // and is refused. Digits may be absent on one side of the point, though not after the e. The
    // ends of the range differ: 1e-400 quietly becomes 0, while 1e400 overflows.
    const Case cases[] = {
        {"1.5", 1.5, 'v'},
        {" -1.5E-3 ", -0.0015, 'v'},
        {"1,234.5", 1234.5, 'v'},
        {"1e3", 1000.0, 'v'},
        {".5", 0.5, 'v'},
        {"5.", 5.0, 'v'},
        {"0.30000000000000004", 0.1 + 0.2, 'v'},
        {"1e-400", 0.0, 'v'},
        {"Infinity", std::numeric_limits<double>::infinity(), 'v'},
        {"1e400", 0, 'o'},
        {"abc", 0, 'f'},
        {",", 0, 'f'},
        {"1e", 0, 'f'},
        {"1.2.3", 0, 'f'},
        {"", 0, 'f'},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.text);
        System::String* text = System::String::NewUtf8(entry.text);
        double parsed = -1;
        const bool ok = Number::TryParseDouble(text, parsed);
        if (entry.outcome == 'v')
        {
            EXPECT_TRUE(ok);
            // Compared exactly, without a tolerance, so the parser must find the same double as
            // the compiler does for the literal.
            EXPECT_EQ(parsed, entry.value);
            EXPECT_EQ(Number::ParseDouble(text), entry.value);
        }
        else
        {
            EXPECT_FALSE(ok);
            if (entry.outcome == 'o')
                EXPECT_THROW(Number::ParseDouble(text), System::OverflowException*);
            else
                EXPECT_THROW(Number::ParseDouble(text), System::FormatException*);
        }
    }
    // NaN is not equal to itself, so it needs isnan rather than a comparison.
    EXPECT_TRUE(std::isnan(Number::ParseDouble(System::String::NewUtf8("NaN"))));
    EXPECT_EQ(Number::ParseSingle(System::String::NewUtf8("0.1")), 0.1f);
    // 1e39 fits a double but is above the float limit of about 3.4e38, so the range is checked for
    // the narrower type.
    EXPECT_THROW(Number::ParseSingle(System::String::NewUtf8("1e39")), System::OverflowException*);
    // Round trip of "R" for a table of awkward values.
    for (double value : {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, 123.456, -9.87654321e-10})
    {
        // The values include the smallest subnormal and the largest finite double. The default 15
        // digits would not do here: 0.333333333333333 reads back as a different double than one
        // third.
        const std::string text = Number::FormatDouble(value, "R");
        EXPECT_EQ(Number::ParseDouble(System::String::NewUtf8(text.c_str())), value) << text;
    }
}
