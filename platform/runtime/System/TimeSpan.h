// System::TimeSpan ("System.TimeSpan"): a signed duration in ticks of 100 ns, a value type of
// one 64-bit field (_ticks). From* factories round to whole milliseconds as the class library
// does; arithmetic past the 64-bit range and NaN durations raise OverflowException. ToString
// is the constant format "[-][d.]hh:mm:ss[.fffffff]". Plain value; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class Object;
class String;

struct TimeSpan
{
    static constexpr int64_t kTicksPerMillisecond = 10000;
    static constexpr int64_t kTicksPerSecond = kTicksPerMillisecond * 1000;
    static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

    int64_t _ticks;

    static TimeSpan FromTicks(int64_t ticks) { return TimeSpan{ticks}; }
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    // days, hours, minutes, seconds, milliseconds; out of range raises ArgumentOutOfRangeException.
    static TimeSpan Create(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

    int64_t GetTicks() const { return _ticks; }
    int32_t GetDays() const { return static_cast<int32_t>(_ticks / kTicksPerDay); }
    int32_t GetHours() const { return static_cast<int32_t>((_ticks / kTicksPerHour) % 24); }
    int32_t GetMinutes() const { return static_cast<int32_t>((_ticks / kTicksPerMinute) % 60); }
    int32_t GetSeconds() const { return static_cast<int32_t>((_ticks / kTicksPerSecond) % 60); }
    int32_t GetMilliseconds() const { return static_cast<int32_t>((_ticks / kTicksPerMillisecond) % 1000); }
    double GetTotalDays() const { return static_cast<double>(_ticks) / kTicksPerDay; }
    double GetTotalHours() const { return static_cast<double>(_ticks) / kTicksPerHour; }
    double GetTotalMinutes() const { return static_cast<double>(_ticks) / kTicksPerMinute; }
    double GetTotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
    double GetTotalMilliseconds() const;

    // Raise OverflowException past the range.
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;
    TimeSpan Duration() const;

    bool operator==(const TimeSpan& other) const { return _ticks == other._ticks; }
    bool operator<(const TimeSpan& other) const { return _ticks < other._ticks; }
    bool Equals(const TimeSpan& other) const { return _ticks == other._ticks; }
    int32_t GetHashCode() const { return static_cast<int32_t>(_ticks) ^ static_cast<int32_t>(_ticks >> 32); }

    // The invariant constant form "[ws][-]{d | [d.]hh:mm[:ss[.fffffff]]}[ws]" (Parse in
    // TimeSpanParse.cpp): a malformed text raises FormatException, a component out of range
    // (hours above 23, minutes or seconds above 59) or a total past the range OverflowException;
    // a null text ArgumentNullException.
    static TimeSpan Parse(const String* text);

    std::string ToUtf8() const;
    String* ToString() const;

    // Text of a boxed TimeSpan (any format gives the constant form); null for other objects.
    static String* FormatBoxed(Object* box, const String* format);
    static void RegisterClass(Runtime::ClassBuilder<TimeSpan>& builder);
};
} // namespace System
