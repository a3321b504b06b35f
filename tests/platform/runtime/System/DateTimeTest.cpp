#include "platform/runtime/System/DateTime.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Diagnostics/Stopwatch.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/New.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using System::DateTime;
using System::TimeSpan;

namespace
{
class DateTimeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};
} // namespace

TEST_F(DateTimeTest, TimeSpanArithmeticAndText)
{
    const TimeSpan span = TimeSpan::Create(1, 2, 3, 4, 5);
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
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0015).GetTicks(), -20000);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(1.5).GetTotalMinutes(), 90.0);
    EXPECT_EQ(span.Subtract(span).GetTicks(), 0);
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
    EXPECT_EQ(date.GetDayOfYear(), 60);
    EXPECT_EQ(date.GetDayOfWeek(), System::DayOfWeek::Wednesday);
    EXPECT_EQ(date.GetHour(), 13);
    EXPECT_EQ(date.GetMillisecond(), 250);
    EXPECT_EQ(DateTime::Create(1970, 1, 1).GetTicks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime::Create(1, 1, 1).GetDayOfWeek(), System::DayOfWeek::Monday);
    EXPECT_EQ(DateTime::Create(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).GetTicks(), DateTime::kMaxTicks);
    EXPECT_EQ(date.AddYears(1).ToUtf8("yyyy-MM-dd"), "2013-02-28");
    EXPECT_EQ(date.AddMonths(-14).ToUtf8("yyyy-MM-dd"), "2010-12-29");
    EXPECT_EQ(date.AddDays(1.5).ToUtf8("s"), "2012-03-02T01:45:30");
    EXPECT_EQ(date.AddHours(-13.75).ToUtf8("T"), "00:00:30");
    EXPECT_EQ(date.Subtract(DateTime::Create(2012, 2, 28)).ToUtf8(), "1.13:45:30.2500000");
    EXPECT_EQ(DateTime::Create(2000, 12, 31).GetDayOfYear(), 366);
    EXPECT_THROW(DateTime::Create(2013, 2, 29), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(DateTime::Create(2013, 1, 1, 24), System::ArgumentOutOfRangeException*);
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
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.format ? entry.format : "(null)");
        EXPECT_EQ(date.ToUtf8(entry.format), entry.expected);
    }
    EXPECT_THROW(date.ToUtf8("Q"), System::FormatException*);
    EXPECT_THROW(date.ToUtf8("'open"), System::FormatException*);
    // Composite formatting hands the item format to the boxed value.
    EXPECT_EQ(System::String::ToUtf8(System::StringFormatter::Format(
                  "{0:yyyy} {1}", {Runtime::Box(date), Runtime::Box(TimeSpan::FromSeconds(61))})),
              "2009 00:01:01");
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
        EXPECT_GE(now, previous);
        previous = now;
    }
    watch->Stop();
    const int64_t stopped = watch->GetElapsedTicks();
    EXPECT_EQ(watch->GetElapsedTicks(), stopped);
    watch->Start();
    EXPECT_GE(watch->GetElapsedTicks(), stopped);
    watch->Reset();
    EXPECT_FALSE(watch->IsRunning());
    EXPECT_EQ(watch->GetElapsedTicks(), 0);
}
