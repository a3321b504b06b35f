/*
 * Pins down tick-based time arithmetic, text formatting and parsing, OLE dates, the stopwatch and
 * time-zone conversion, mostly with exact expected values. Much of it is table driven: a loop
 * converts each row and compares ticks, kind, fields or text. Tests whose results depend on the
 * local zone set the TZ variable to a fixed zone five hours east of UTC and call tzset, because
 * the zone is state of the whole process; they put the old value back so that later tests see the
 * usual local time.
 */
#include "platform/runtime/System/DateTime.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Diagnostics/Stopwatch.h"
#include "platform/runtime/System/Globalization/DateTimeStyles.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/New.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

using System::DateTime;
using System::TimeSpan;

namespace
{
class DateTimeTest : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, so the tests can box values, create strings and
    // catch runtime exceptions without registering the classes themselves.
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};
} // namespace

TEST_F(DateTimeTest, TimeSpanArithmeticAndText)
{
    const TimeSpan span = TimeSpan::Create(1, 2, 3, 4, 5);
    // A tick is 100 ns: 864000000000 for the day, 72000000000 for 2 h, 1800000000 for 3 min,
    // 40000000 for 4 s and 50000 for 5 ms add up to this value.
    EXPECT_EQ(span.GetTicks(), 937840050000);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.GetMilliseconds(), 5);
    EXPECT_EQ(span.ToUtf8(), "1.02:03:04.0050000");
    EXPECT_EQ(span.Negate().ToUtf8(), "-1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan::FromMinutes(90).ToUtf8(), "01:30:00");
    EXPECT_EQ(TimeSpan::FromTicks(1).ToUtf8(), "00:00:00.0000001");
    // From* rounds to whole milliseconds.
    EXPECT_EQ(TimeSpan::FromSeconds(1.00049).GetTicks(), 10000000);
    // -0.0015 s is -1.5 ms; the half rounds away from zero to -2 ms, which is -20000 ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0015).GetTicks(), -20000);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(1.5).GetTotalMinutes(), 90.0);
    EXPECT_EQ(span.Subtract(span).GetTicks(), 0);
    // The smallest int64_t has no positive counterpart, so the text cannot be made by negating the
    // ticks first. Negate has no result to give for the same value and must raise, as checked
    // below.
    EXPECT_EQ(TimeSpan::FromTicks(std::numeric_limits<int64_t>::min()).ToUtf8(), "-10675199.02:48:05.4775808");
    EXPECT_THROW(TimeSpan::FromTicks(std::numeric_limits<int64_t>::max()).Add(TimeSpan::FromTicks(1)),
                 System::OverflowException*);
    EXPECT_THROW(TimeSpan::FromDays(1e300), System::OverflowException*);
    EXPECT_THROW(TimeSpan::FromTicks(std::numeric_limits<int64_t>::min()).Negate(), System::OverflowException*);
}

TEST_F(DateTimeTest, CalendarComponentsAndArithmetic)
{
    const DateTime date = DateTime::Create(2012, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(date.GetYear(), 2012);
    EXPECT_EQ(date.GetMonth(), 2);
    EXPECT_EQ(date.GetDay(), 29);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(date.GetDayOfYear(), 60);
    EXPECT_EQ(date.GetDayOfWeek(), System::DayOfWeek::Wednesday);
    EXPECT_EQ(date.GetHour(), 13);
    EXPECT_EQ(date.GetMillisecond(), 250);
    EXPECT_EQ(DateTime::Create(1970, 1, 1).GetTicks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime::Create(1, 1, 1).GetDayOfWeek(), System::DayOfWeek::Monday);
    // 9999 ticks are one short of a further millisecond, so this reaches the last tick of the
    // calendar's last day.
    EXPECT_EQ(DateTime::Create(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).GetTicks(), DateTime::kMaxTicks);
    // 2013 has no 29 February, so the day is clamped to 28 instead of running over into March.
    // Going back 14 months lands in December 2010, which has a 29th, so there the day stays.
    EXPECT_EQ(date.AddYears(1).ToUtf8("yyyy-MM-dd"), "2013-02-28");
    EXPECT_EQ(date.AddMonths(-14).ToUtf8("yyyy-MM-dd"), "2010-12-29");
    // A day and a half is 36 hours: 29 February 13:45:30 passes the leap day and ends on 2 March
    // at 01:45:30.
    EXPECT_EQ(date.AddDays(1.5).ToUtf8("s"), "2012-03-02T01:45:30");
    // 13.75 hours are 13:45, which leaves only the 30 seconds. The 250 ms are still in the value,
    // but this format does not show them.
    EXPECT_EQ(date.AddHours(-13.75).ToUtf8("T"), "00:00:30");
    EXPECT_EQ(date.Subtract(DateTime::Create(2012, 2, 28)).ToUtf8(), "1.13:45:30.2500000");
    EXPECT_EQ(DateTime::Create(2000, 12, 31).GetDayOfYear(), 366);
    EXPECT_THROW(DateTime::Create(2013, 2, 29), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(DateTime::Create(2013, 1, 1, 24), System::ArgumentOutOfRangeException*);
    // The first day of year 1 is tick 0, the lower end of the range, so one tick less must raise.
    EXPECT_THROW(DateTime::Create(1, 1, 1).AddTicks(-1), System::ArgumentOutOfRangeException*);
    const DateTime now = DateTime::GetUtcNow();
    EXPECT_EQ(now.GetKind(), System::DateTimeKind::Utc);
    EXPECT_GE(now.GetYear(), 2020);
}

TEST_F(DateTimeTest, InvariantFormats)
{
    const DateTime date = DateTime::Create(2009, 6, 15, 13, 45, 30, 5, System::DateTimeKind::Utc);
    struct Case
    {
        const char* format;
        const char* expected;
    };
    // A null format gives the general date and long time, a single letter selects a standard
    // pattern, and longer strings are read as custom patterns. Quoted or backslash-escaped
    // characters are copied as they are, a run longer than the year's digits pads with zeros
    // (yyyyy gives 02009), and m inside a custom pattern means minutes, hence 45.
    const Case cases[] = {
        {nullptr, "06/15/2009 13:45:30"},
        {"d", "06/15/2009"},
        {"D", "Monday, 15 June 2009"},
        {"t", "13:45"},
        {"g", "06/15/2009 13:45"},
        {"s", "2009-06-15T13:45:30"},
        {"u", "2009-06-15 13:45:30Z"},
        {"o", "2009-06-15T13:45:30.0050000Z"},
        {"yy/M/d h:mm tt", "09/6/15 1:45 PM"},
        {"ddd MMM HH:mm:ss.fff", "Mon Jun 13:45:30.005"},
        {"'day' dd \\a\\t HH", "day 15 at 13"},
        {"ss.FFF", "30.005"},
        {"fffffff yyyyy m", "0050000 02009 45"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.format ? entry.format : "(null)");
        EXPECT_EQ(date.ToUtf8(entry.format), entry.expected);
    }
    // A lone letter that names no standard pattern is refused rather than copied out as text; so
    // is a quote that is never closed.
    EXPECT_THROW(date.ToUtf8("Q"), System::FormatException*);
    EXPECT_THROW(date.ToUtf8("'open"), System::FormatException*);
    // Composite formatting hands the item format to the boxed value.
    EXPECT_EQ(System::String::ToUtf8(System::StringFormatter::Format(
                  "{0:yyyy} {1}", {Runtime::Box(date), Runtime::Box(TimeSpan::FromSeconds(61))})),
              "2009 00:01:01");
    // ToString on the box takes no format, so it has to agree with the null row of the table.
    EXPECT_EQ(System::String::ToUtf8(Runtime::Box(date)->ToString()), "06/15/2009 13:45:30");
}

TEST_F(DateTimeTest, StopwatchIsMonotonicAndAccumulates)
{
    auto* watch = System::Diagnostics::Stopwatch::StartNew();
    EXPECT_TRUE(watch->IsRunning());
    const int64_t first = watch->GetElapsedTicks();
    int64_t previous = first;
    for (int i = 0; i < 1000; ++i)
    {
        const int64_t now = watch->GetElapsedTicks();
        // Two readings may fall on the same tick, so equality is allowed; only a step backwards
        // fails.
        EXPECT_GE(now, previous);
        previous = now;
    }
    watch->Stop();
    const int64_t stopped = watch->GetElapsedTicks();
    // Once stopped, the elapsed time must be frozen, so a second reading gives the identical
    // value.
    EXPECT_EQ(watch->GetElapsedTicks(), stopped);
    // Starting again continues from the accumulated total, where a watch that began at zero could
    // read less than before.
    watch->Start();
    EXPECT_GE(watch->GetElapsedTicks(), stopped);
    // Reset both stops the running watch and clears its total, so the exact comparison with 0
    // cannot be disturbed by passing time.
    watch->Reset();
    EXPECT_FALSE(watch->IsRunning());
    EXPECT_EQ(watch->GetElapsedTicks(), 0);
}

TEST_F(DateTimeTest, OleAutomationDatesConvertBothWays)
{
    struct Case
    {
        double oaDate;
        int32_t year, month, day, hour, minute;
    };
    // Whole numbers count days from 1899-12-30 and the fraction is the share of a day: .75 is
    // 18:00, and .999 is about 1438.56 minutes, so 23:58.
    const Case cases[] = {
        {0.0, 1899, 12, 30, 0, 0},
        {1.5, 1899, 12, 31, 12, 0},
        // Negative: the whole day counts back, the fraction still runs forward within the day.
        {-1.25, 1899, 12, 29, 6, 0},
        {45000.75, 2023, 3, 15, 18, 0},
        {2958465.999, 9999, 12, 31, 23, 58},
    };
    for (const Case& c : cases)
    {
        const DateTime date = DateTime::FromOADate(c.oaDate);
        EXPECT_EQ(date.GetKind(), System::DateTimeKind::Unspecified);
        EXPECT_EQ(date.GetYear(), c.year) << c.oaDate;
        EXPECT_EQ(date.GetMonth(), c.month) << c.oaDate;
        EXPECT_EQ(date.GetDay(), c.day) << c.oaDate;
        EXPECT_EQ(date.GetHour(), c.hour) << c.oaDate;
        EXPECT_EQ(date.GetMinute(), c.minute) << c.oaDate;
        // The tolerance is in days: 1e-8 of a day is about 0.86 ms, which leaves room for rounding
        // to milliseconds on the way in.
        EXPECT_NEAR(date.ToOADate(), c.oaDate, 1e-8) << c.oaDate;
    }

    // The bounds themselves, NaN and the infinities are not dates.
    const double refused[] = {2958466.0, -657435.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double value : refused)
        EXPECT_THROW(DateTime::FromOADate(value), System::ArgumentException*) << value;
    // Just inside the lower bound of -657435, which is itself refused above.
    EXPECT_NO_THROW(DateTime::FromOADate(-657434.999));

    // A time of day alone converts as a time of 1899-12-30; dates before year 100 do not convert.
    EXPECT_DOUBLE_EQ(DateTime::FromTicks(TimeSpan::kTicksPerHour * 6).ToOADate(), 0.25);
    // Tick 0 lies in year 1, yet it gives 0.0 instead of raising, because a value with no date
    // part is taken as a bare time of day.
    EXPECT_DOUBLE_EQ(DateTime::FromTicks(0).ToOADate(), 0.0);
    EXPECT_THROW(DateTime::Create(50, 1, 1).ToOADate(), System::OverflowException*);
}

TEST_F(DateTimeTest, NowFollowsTheProcessTimeZone)
{
    const char* previous = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable; afterwards the pointer is only tested for null.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "XYZ-5", 1); // five hours east of UTC, no daylight saving
    tzset();
    // The clock is read twice, a moment apart, so the difference is not exactly five hours. The
    // comparison at the end therefore allows one second.
    const int64_t difference = DateTime::GetNow().GetTicks() - DateTime::GetUtcNow().GetTicks();
    EXPECT_EQ(DateTime::GetNow().GetKind(), System::DateTimeKind::Local);
    // An unset variable and an empty one are different states, so a variable that did not exist is
    // removed again rather than set to empty text.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_NEAR(static_cast<double>(difference), 5.0 * TimeSpan::kTicksPerHour, TimeSpan::kTicksPerSecond);
}

namespace
{
// Runs a body with the process five hours east of UTC, restoring the zone afterwards.
class FiveHoursEastZone
{
public:
    FiveHoursEastZone()
    {
        const char* previous = std::getenv("TZ");
        // Remembers whether TZ existed at all, which the saved text cannot tell, since it is empty
        // both for an unset and for an empty variable.
        m_Had = previous != nullptr;
        m_Saved = previous ? previous : "";
        // POSIX counts TZ offsets westward, so the minus sign puts the zone east of UTC.
        setenv("TZ", "XYZ-5", 1);
        tzset();
    }
    ~FiveHoursEastZone()
    {
        if (m_Had)
            setenv("TZ", m_Saved.c_str(), 1);
        else
            unsetenv("TZ");
        // Changing the variable does not by itself promise that the C library's zone data is
        // renewed; tzset rereads it.
        tzset();
    }

private:
    bool m_Had;
    std::string m_Saved;
};

System::String* DateText(const char* utf8)
{
    return System::String::NewUtf8(utf8);
}
} // namespace

TEST_F(DateTimeTest, ExactAndFreeFormReadsFollowTheDateStyles)
{
    using namespace System::Globalization;
    // Has to outlive every conversion in the test, since rows of kind Local are computed with its
    // offset. The destructor restores the zone on any way out, including a thrown exception.
    FiveHoursEastZone zone;
    const int64_t at1345 = DateTime::Create(2009, 6, 15, 13, 45, 30).GetTicks();
    const int64_t hour = TimeSpan::kTicksPerHour;
    struct Case
    {
        const char* text;
        const char* pattern; // null: free form
        int32_t styles;
        int64_t ticks;
        System::DateTimeKind kind;
    };
    const int64_t ms5 = 5 * TimeSpan::kTicksPerMillisecond;
    // Times with a known offset become local by default: 13:45:30Z reads as 18:45:30 here.
    // kAdjustToUniversal gives UTC instead, so +02:00 yields 11:45:30 and -00:30 yields 14:15:30.
    // kRoundtripKind keeps a Z time as Utc without shifting it. The assume styles matter only for
    // text without an offset: taken as local and adjusted, 13:45:30 becomes 08:45:30. Without any
    // of these the kind stays Unspecified, and K accepts the absence of an offset.
    const Case cases[] = {
        {"2009-06-15 13:45:30", "yyyy-MM-dd HH:mm:ss", 0, at1345, System::DateTimeKind::Unspecified},
        {"15 jun 2009 1:45:30 PM", "dd MMM yyyy h:mm:ss tt", 0, at1345, System::DateTimeKind::Unspecified},
        {"Monday, 15 June 2009 13:45:30", "F", 0, at1345, System::DateTimeKind::Unspecified},
        {"2009-06-15T13:45:30.0050000Z", "o", kRoundtripKind, at1345 + ms5, System::DateTimeKind::Utc},
        {"2009-06-15T13:45:30.0050000Z", "o", 0, at1345 + ms5 + 5 * hour, System::DateTimeKind::Local},
        {"2009-06-15T13:45:30+02:00", "yyyy-MM-dd'T'HH:mm:ssK", kAdjustToUniversal, at1345 - 2 * hour,
         System::DateTimeKind::Utc},
        {"2009-06-15T13:45:30", "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK", 0, at1345, System::DateTimeKind::Unspecified},
        {"2009-06-15T13:45:30.5", "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK", 0, at1345 + 500 * TimeSpan::kTicksPerMillisecond,
         System::DateTimeKind::Unspecified},
        {"2009-06-15 13:45:30", "yyyy-MM-dd HH:mm:ss", kAssumeUniversal, at1345 + 5 * hour, System::DateTimeKind::Local},
        {"2009-06-15 13:45:30", "yyyy-MM-dd HH:mm:ss", kAssumeUniversal | kAdjustToUniversal, at1345,
         System::DateTimeKind::Utc},
        {"2009-06-15 13:45:30", "yyyy-MM-dd HH:mm:ss", kAssumeLocal | kAdjustToUniversal, at1345 - 5 * hour,
         System::DateTimeKind::Utc},
        {"  2009-06-15 13:45:30 ", "yyyy-MM-dd HH:mm:ss", kAllowWhiteSpaces, at1345, System::DateTimeKind::Unspecified},
        {"2009-06-15T13:45:30-00:30", "yyyy-MM-dd'T'HH:mm:sszzz", kAdjustToUniversal, at1345 + hour / 2,
         System::DateTimeKind::Utc},
        {"2009-06-15T13:45:30Z", nullptr, 0, at1345 + 5 * hour, System::DateTimeKind::Local},
        {"2009-06-15T13:45:30Z", nullptr, kRoundtripKind, at1345, System::DateTimeKind::Utc},
        {" 06/15/2009 13:45:30 ", nullptr, 0, at1345, System::DateTimeKind::Unspecified},
        {"2009-06-15 13:45:30.005 +01:00", nullptr, kAdjustToUniversal, at1345 + ms5 - hour, System::DateTimeKind::Utc},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.text) + " / " + (entry.pattern ? entry.pattern : "free"));
        const DateTime value = entry.pattern ? DateTime::ParseExact(DateText(entry.text), DateText(entry.pattern), nullptr, entry.styles)
                                             : DateTime::Parse(DateText(entry.text), nullptr, entry.styles);
        EXPECT_EQ(value.GetTicks(), entry.ticks);
        EXPECT_EQ(value.GetKind(), entry.kind);
    }
    // Exact reads forgive nothing unasked: impossible months and days, leftover characters, a
    // leading space without the white-space style, one digit where mm wants two, an unknown
    // designator, and an offset beyond 14 hours all raise.
    const char* refused[][2] = {
        {"2009-13-01", "yyyy-MM-dd"},        {"2009-02-30", "yyyy-MM-dd"}, {"2009-06-15x", "yyyy-MM-dd"},
        {" 2009-06-15", "yyyy-MM-dd"},       {"", "yyyy-MM-dd"},           {"2009-06-15", "Q"},
        {"2009-06-15 13:4", "yyyy-MM-dd HH:mm"}, {"13:45 XM", "HH:mm tt"}, {"2009-06-15+15:00", "yyyy-MM-ddK"},
    };
    for (const auto& entry : refused)
    {
        SCOPED_TRACE(entry[0]);
        EXPECT_THROW(DateTime::ParseExact(DateText(entry[0]), DateText(entry[1]), nullptr, 0), System::FormatException*);
    }
    // Free form still needs a complete date with a four-digit year, a time after the T, and an
    // hour within the day.
    for (const char* text : {"", "2009-06", "2009-06-15T", "06/15/09", "2009-06-15 25:00"})
        EXPECT_THROW(DateTime::Parse(DateText(text), nullptr, 0), System::FormatException*) << text;
}

TEST_F(DateTimeTest, OffsetsAreWrittenAndReadWithTheirValues)
{
    using namespace System::Globalization;
    FiveHoursEastZone zone;
    const DateTime local = DateTime::Create(2009, 6, 15, 13, 45, 30, 0, System::DateTimeKind::Local);
    // K writes the full offset, zz two digits of hours and z the hours without padding.
    EXPECT_EQ(local.ToUtf8("HH:mmK zz z"), "13:45+05:00 +05 +5");
    // An Unspecified date has no offset to show, so K writes nothing, even though the process has
    // a zone.
    EXPECT_EQ(DateTime::Create(2009, 6, 15).ToUtf8("yyyyK"), "2009");
    const System::DateTimeOffset west = System::DateTimeOffset::ParseExact(
        DateText("2009-06-15 13:45 -03:30"), DateText("yyyy-MM-dd HH:mm zzz"), nullptr, 0);
    EXPECT_EQ(west.m_offsetMinutes, -210);
    // Minus 210 minutes means the local clock is behind UTC, so 13:45 plus 3:30 gives 17:15.
    EXPECT_EQ(west.GetUtcTicks(), DateTime::Create(2009, 6, 15, 17, 15).GetTicks());
    EXPECT_EQ(west.ToUtf8("yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK"), "2009-06-15T13:45:00-03:30");
    const System::DateTimeOffset assumed =
        System::DateTimeOffset::Parse(DateText("2009-06-15 13:45"), nullptr, kAssumeUniversal);
    EXPECT_EQ(assumed.m_offsetMinutes, 0);
    // With no offset in the text and no style, the process zone supplies it: five hours are 300
    // minutes.
    EXPECT_EQ(System::DateTimeOffset::Parse(DateText("2009-06-15 13:45"), nullptr, 0).m_offsetMinutes, 300);
    const System::DateTimeOffset adjusted =
        System::DateTimeOffset::Parse(DateText("2009-06-15 13:45 -03:30"), nullptr, kAdjustToUniversal);
    EXPECT_EQ(adjusted.m_offsetMinutes, 0);
    // Adjusting changes the offset to zero but must keep the same instant as the unadjusted value.
    EXPECT_EQ(adjusted.GetUtcTicks(), west.GetUtcTicks());
}
