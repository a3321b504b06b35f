/*
 * Checks how numbers, dates, simple values and unique ids become JSON text, and how dates are read
 * back from it. The double tests compare the fast short form with the round-trip format and the
 * buffer form with the string form, over chosen edge values and a repeatable pseudo-random series.
 * The date tests work in ticks relative to the epoch and feed the written literals to the parser.
 * A test that depends on the local zone holds a ScopedZone for its whole body, because TZ is
 * shared by the process.
 */
#include "game/lib/json/JsonCodec.h"

#include "game/lib/json/JsonTextParser.h"
#include "game/lib/json/JsonUniqueId.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/Number.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Json::JsonCodec;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;

// Sets TZ for the test and restores the previous zone afterwards.
class ScopedZone
{
public:
    explicit ScopedZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_HadOld = old != nullptr;
        // The old text is copied before setenv runs, because the pointer from getenv may become
        // invalid once the environment changes.
        if (m_HadOld)
            m_Old = old;
        setenv("TZ", zone, 1);
        // The C library picks up the changed TZ through this call. The destructor needs it for the
        // same reason.
        tzset();
    }
    ~ScopedZone()
    {
        if (m_HadOld)
            setenv("TZ", m_Old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells a TZ that was unset from one that was set to an empty text, since the two are restored
    // differently.
    bool m_HadOld = false;
    std::string m_Old;
};

TEST(JsonCodecTest, FloatTextsCarryADecimalMark)
{
    // A whole number gets ".0" appended so that it reads back as a floating-point value. Texts
    // with an exponent, NaN and the infinities stay without it.
    EXPECT_EQ(Utf8(JsonCodec::DoubleText(1.0)), "1.0");
    EXPECT_EQ(Utf8(JsonCodec::DoubleText(1.5)), "1.5");
    EXPECT_EQ(Utf8(JsonCodec::DoubleText(1e20)), "1E+20");
    EXPECT_EQ(Utf8(JsonCodec::DoubleText(std::numeric_limits<double>::quiet_NaN())), "NaN");
    EXPECT_EQ(Utf8(JsonCodec::DoubleText(-std::numeric_limits<double>::infinity())), "-Infinity");
    EXPECT_EQ(Utf8(JsonCodec::DecimalText(System::Decimal::FromInt64(2))), "2.0");
    // A decimal keeps its own scale, so the trailing zero of 2.50 survives. An integral 2 has no
    // decimal mark yet and gets ".0".
    EXPECT_EQ(Utf8(JsonCodec::DecimalText(System::Decimal::Parse(Str("2.50"), false, nullptr))), "2.50");
}

// The short way must give the round-trip format's text for every value it takes: values at
// the range's edges, with 15, 16 and 17 significant digits, and a spread of pseudo-random ones.
TEST(JsonCodecTest, ShortDoubleTextsMatchTheRoundTripFormat)
{
    std::vector<double> values = {1e-3, -1e-3, 0.00099999999999999, 1e14, 99999999999999.9, 99999999999999.98,
                                  1e13, 123456789012345.0, 0.1, 0.2, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 0.25,
                                  -0.25, 1234.5, 100.0, 1e-2 + 1e-17, 4.35, 0.3, 5e-324, 1e300, 0.0, -0.0,
                                  123456789012345.6, 12345678901234.56, 0.001234567890123456, 9007199254740993.0,
                                  // Few decimals, the scaled digits' values, and their edges.
                                  0.001, 0.0015, 99999999999999.99, 99999999999999.9, 123456789012.345, 0.125,
                                  1234.25, 7.0, 0.3 * 3.0, 2.675, 1e14 - 1.0, 0.009999999999999998};
    // The fixed start value gives the same series in each run, so a failure can be repeated.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i)
    {
        // Unsigned arithmetic wraps at 64 bits, which this generator relies on.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift leaves 53 bits, as many as a double holds exactly, and dividing by 2 to the
        // power of 53 gives a value from 0 up to but not including 1.
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
        // The exponent runs from -4 to 15, so the values fall on both sides of the limits of the
        // short form.
        const int exponent = static_cast<int>((state >> 3) % 20) - 4;
        double value = unit * std::pow(10.0, exponent);
        // Some with few digits, as data usually has.
        if (i % 3 == 0)
            value = std::round(value * 1000.0) / 1000.0;
        // Values at odd positions stay positive and those at even positions are negated.
        values.push_back(i % 2 ? value : -value);
    }
    int taken = 0;
    for (double value : values)
    {
        // The buffer form writes the string form's text, whichever way it takes.
        char buffer[JsonCodec::kNumberAsciiCapacity];
        ASSERT_EQ(std::string(buffer, static_cast<size_t>(JsonCodec::DoubleAsciiInto(value, buffer))),
                  JsonCodec::DoubleAscii(value))
            << value;
        std::string text;
        // The short form may decline a value, and such values are skipped here. The ones it takes
        // must match the "R" format exactly.
        if (!JsonCodec::ShortFixedDoubleAscii(value, text))
            continue;
        ++taken;
        ASSERT_EQ(text, System::Number::FormatDouble(value, "R")) << value;
    }
    // Without this lower bound the test would also pass if the short form declined everything.
    EXPECT_GT(taken, 5000);
    // A declined value must leave the text as it was. One third needs too many digits, 1e-4 is too
    // small and 1e15 too large for the short form.
    std::string untouched = "x";
    EXPECT_FALSE(JsonCodec::ShortFixedDoubleAscii(1.0 / 3.0, untouched));
    EXPECT_FALSE(JsonCodec::ShortFixedDoubleAscii(1e-4, untouched));
    EXPECT_FALSE(JsonCodec::ShortFixedDoubleAscii(1e15, untouched));
    EXPECT_EQ(untouched, "x");
    EXPECT_EQ(JsonCodec::DoubleAscii(100.0), "100.0");
    EXPECT_EQ(JsonCodec::DoubleAscii(-0.25), "-0.25");
    EXPECT_EQ(JsonCodec::DoubleAscii(0.001), "0.001");
    EXPECT_EQ(JsonCodec::DoubleAscii(-1234.25), "-1234.25");
    // These values go through the buffer form as well, and the returned length marks the end of
    // its text.
    for (double special : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(), 1e300, 0.0})
    {
        char buffer[JsonCodec::kNumberAsciiCapacity];
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(JsonCodec::DoubleAsciiInto(special, buffer))),
                  JsonCodec::DoubleAscii(special));
    }
}

TEST(JsonCodecTest, EpochMillisecondsTruncateTowardZero)
{
    EXPECT_EQ(JsonCodec::UniversalTicksToEpochMilliseconds(JsonCodec::EpochTicks), 0);
    // One tick before the epoch is a fraction of a millisecond and truncates to 0, where rounding
    // down would give -1. A full millisecond is 10000 ticks and gives -1.
    EXPECT_EQ(JsonCodec::UniversalTicksToEpochMilliseconds(JsonCodec::EpochTicks - 1), 0);
    EXPECT_EQ(JsonCodec::UniversalTicksToEpochMilliseconds(JsonCodec::EpochTicks - 10000), -1);
    const System::DateTime epoch = JsonCodec::FromEpochMilliseconds(0);
    EXPECT_EQ(epoch.GetTicks(), JsonCodec::EpochTicks);
    EXPECT_EQ(epoch.GetKind(), System::DateTimeKind::Utc);
    // So many milliseconds lie far outside the date range and must raise an error, not wrap
    // around.
    EXPECT_EQ(Outcome([] { JsonCodec::FromEpochMilliseconds(std::numeric_limits<int64_t>::max()); }),
              "ArgumentOutOfRangeException");
}

TEST(JsonCodecTest, DateLiteralsRoundTripWithTheirOffsets)
{
    const System::DateTime utc = JsonCodec::FromEpochMilliseconds(1234567890123);
    EXPECT_EQ(Utf8(JsonCodec::DateTimeText(utc)), "\"\\/Date(1234567890123)\\/\"");
    struct OffsetCase
    {
        int64_t minutes;
        const char* text;
    };
    // 5 * 60 + 45 is 345 minutes and is written as +0545. For -30 minutes the sign stands once in
    // front of both fields, as -0030. A zero offset is still written.
    const OffsetCase cases[] = {{5 * 60 + 45, "\"\\/Date(1234567890123+0545)\\/\""},
                                {-30, "\"\\/Date(1234567890123-0030)\\/\""},
                                {0, "\"\\/Date(1234567890123+0000)\\/\""}};
    for (const OffsetCase& c : cases)
    {
        const System::TimeSpan offset = System::TimeSpan::FromTicks(c.minutes * System::TimeSpan::kTicksPerMinute);
        // Create takes the clock time at the offset, so the offset is added to the UTC time first.
        // The milliseconds in the text therefore stay the same in all cases.
        const System::DateTimeOffset value = System::DateTimeOffset::Create(utc.AddTicks(offset.GetTicks()), offset);
        System::String* text = JsonCodec::DateTimeOffsetText(value);
        EXPECT_EQ(Utf8(text), c.text);
        std::optional<System::DateTimeOffset> back =
            JsonTest::ParserOver(Utf8(text))->ReadDateWithOffset();
        ASSERT_TRUE(back.has_value()) << c.text;
        // The instant and the offset are compared separately, since a wrong offset could go with
        // the right instant.
        EXPECT_EQ(back->GetUtcTicks(), value.GetUtcTicks()) << c.text;
        EXPECT_EQ(back->GetOffset().GetTicks(), offset.GetTicks()) << c.text;
    }
}

TEST(JsonCodecTest, LocalDatesUseTheZoneOffsetAndClamp)
{
    // POSIX zone texts count west of Greenwich as positive, hence the minus sign for an eastern
    // zone.
    ScopedZone zone("<+0545>-05:45"); // UTC+05:45 all year
    // One hour after the epoch on the local clock is 3600000 ms. Less the offset of 20700000 ms,
    // this gives the -17100000 expected below.
    const System::DateTime local = System::DateTime::FromTicks(JsonCodec::EpochTicks + 3600 * 10000000LL,
                                                               System::DateTimeKind::Local);
    EXPECT_EQ(Utf8(JsonCodec::DateTimeText(local)), "\"\\/Date(-17100000+0545)\\/\"");
    // Earlier than the offset allows: clamped to tick 0.
    const System::DateTime early = System::DateTime::FromTicks(5, System::DateTimeKind::Local);
    EXPECT_EQ(JsonCodec::ToUniversalTicks(early), 0);
}

TEST(JsonCodecTest, ValueTextByType)
{
    EXPECT_EQ(Utf8(JsonCodec::ValueText(nullptr)), "null");
    EXPECT_EQ(Utf8(JsonCodec::ValueText(Runtime::Box(u'q'))), "\"q\"");
    // An enum is written as its number, and Local is 2.
    EXPECT_EQ(Utf8(JsonCodec::ValueText(Runtime::Box(System::DateTimeKind::Local))), "2");
    EXPECT_EQ(Utf8(JsonCodec::ValueText(Str("a\"b"))), "\"a\\\"b\"");
    // StringText gives a quoted empty text for null, while ValueText gives the word null.
    EXPECT_EQ(Utf8(JsonCodec::StringText(nullptr)), "\"\"");
    EXPECT_EQ(Outcome([] { JsonCodec::ValueText(Runtime::New<Json::JsonReadError>()); }), "ArgumentException");
    EXPECT_FALSE(JsonCodec::IsPrimitiveTypeCode(static_cast<System::TypeCode>(17)));
    EXPECT_TRUE(JsonCodec::IsPrimitiveTypeCode(System::TypeCode::String));
    EXPECT_TRUE(JsonCodec::IsPrimitiveTypeCode(System::TypeCode::DBNull));
    EXPECT_TRUE(JsonCodec::IsPrimitiveType(Runtime::ClassOf<System::DateTimeKind>()));
    EXPECT_TRUE(JsonCodec::IsPrimitiveType(Runtime::ClassOf<Json::JsonUniqueId>()));
    EXPECT_FALSE(JsonCodec::IsPrimitiveType(Runtime::ClassOf<Json::JsonReadError>()));
    EXPECT_TRUE(JsonCodec::IsPrimitiveValue(Runtime::Box(System::Guid{})));
}

TEST(JsonUniqueIdTest, TextHashAndEquality)
{
    Json::JsonUniqueId* zero = Runtime::New<Json::JsonUniqueId>();
    EXPECT_EQ(zero->GetHashCode(), 0);
    EXPECT_EQ(Utf8(zero->ToString()), "00000000-0000-0000-0000-000000000000");
    System::String* text = Str("00112233-4455-6677-8899-aabbccddeeff");
    Json::JsonUniqueId* fromText = Runtime::New<Json::JsonUniqueId>(text);
    // The bytes are in the GUID's 16-byte order, which reverses the first three groups.
    EXPECT_EQ(Utf8(fromText->ToString()), "33221100-5544-7766-8899-aabbccddeeff");
    // Building from a text and building from the parsed GUID must yield the same bytes.
    EXPECT_TRUE(fromText->Equals(Runtime::New<Json::JsonUniqueId>(System::Guid::Parse(text))));
    // An id does not equal its own text, because the types differ.
    EXPECT_FALSE(fromText->Equals(fromText->ToString()));
    EXPECT_FALSE(Json::JsonUniqueId::CreateNew()->Equals(Json::JsonUniqueId::CreateNew()));
    Json::JsonUniqueId* last = Runtime::New<Json::JsonUniqueId>();
    (*last->GetBytes())[15] = 0x5A;
    // The last byte ends up in the lowest eight bits of the hash, so changing it alone changes the
    // hash by exactly that value.
    EXPECT_EQ(last->GetHashCode() ^ zero->GetHashCode(), 0x5A);
    EXPECT_EQ(Outcome([] { Runtime::New<Json::JsonUniqueId>(Str("nope")); }), "FormatException");
}
} // namespace
