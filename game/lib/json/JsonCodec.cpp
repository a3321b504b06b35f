/*
 * Turns single primitive values into JSON text and converts between date ticks and epoch
 * milliseconds. ValueText picks a formatter by the value's type code, then by its class; the typed
 * formatters can also be called directly. Doubles try a short digit search first and fall back to
 * the round-trip format, and both routes make sure a decimal mark or exponent is present. Dates of
 * both kinds meet in one literal writer, which brings them to universal ticks, shifts those to the
 * epoch and adds an offset unless the kind is UTC.
 */
#include "game/lib/json/JsonCodec.h"

#include "game/lib/json/JsonTextEscaper.h"
#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/TextKit.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/TimeZoneInfo.h"
#include "platform/runtime/System/Uri.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Json
{
namespace
{
// The format of floating-point texts and of enumeration and GUID texts.
const char kFloatFormat[] = "R";
const char kEnumAndGuidFormat[] = "D";
// The last tick a date can hold. It is the upper clamp when an offset is applied and the upper
// bound when milliseconds are read back.
constexpr int64_t kMaxDateTicks = 3155378975999999999;

System::String* Ascii(const std::string& text)
{
    return System::String::NewUtf8(text.c_str(), static_cast<int32_t>(text.size()));
}

System::String* Quoted(System::String* text)
{
    System::String* quote = System::String::NewUtf8("\"");
    return System::StringFormatter::Concat({quote, text, quote});
}

// Pads by value, so it expects a number from 0 to 99: 5 gives "05" and 30 gives "30".
void WriteTwoDigits(System::IO::TextWriter* sink, int64_t value)
{
    if (value <= 9)
        sink->Write(u'0');
    sink->Write(value);
}
} // namespace

System::String* JsonCodec::BoolText(bool value)
{
    return System::String::NewUtf8(value ? TrueText : FalseText);
}

// Goes through a string of one character, so a quote or control character is escaped just as it is
// inside longer text.
System::String* JsonCodec::CharText(char16_t value)
{
    return StringText(System::String::NewUtf16(&value, 1));
}

System::String* JsonCodec::EnumText(System::Object* enumValue)
{
    // Enumerations are written as the digits of their value (format "D").
    System::Object* box = enumValue;
    // Unsigned 64-bit enumerations take their own path because values above the signed maximum do
    // not fit in an Int64. Every other underlying type does.
    if (System::Convert::GetTypeCode(box) == System::TypeCode::UInt64)
        return Ascii(System::Number::FormatUInt64(System::Convert::ToUInt64(box)));
    return Ascii(System::Number::FormatInt64(System::Convert::ToInt64(box)));
}

System::String* JsonCodec::Int32Text(int32_t value)
{
    return Ascii(System::Number::FormatInt32(value));
}
System::String* JsonCodec::Int16Text(int16_t value)
{
    return Ascii(System::Number::FormatInt32(value));
}
System::String* JsonCodec::UInt16Text(uint16_t value)
{
    return Ascii(System::Number::FormatInt32(value));
}
System::String* JsonCodec::UInt32Text(uint32_t value)
{
    return Ascii(System::Number::FormatUInt32(value));
}
System::String* JsonCodec::Int64Text(int64_t value)
{
    return Ascii(System::Number::FormatInt64(value));
}
System::String* JsonCodec::UInt64Text(uint64_t value)
{
    return Ascii(System::Number::FormatUInt64(value));
}
System::String* JsonCodec::ByteText(uint8_t value)
{
    return Ascii(System::Number::FormatInt32(value));
}
System::String* JsonCodec::SByteText(int8_t value)
{
    return Ascii(System::Number::FormatInt32(value));
}

// The digits come from the float itself. The widened double serves only the NaN and infinity test,
// so it adds no digits to the text.
std::string JsonCodec::SingleAscii(float value)
{
    return EnsureFloatMark(System::Number::FormatSingle(value, kFloatFormat), static_cast<double>(value));
}

namespace
{
// Between 0.001 and 10^14 the round-trip format writes fixed-point digits; a shortest round-trip
// decimal of at most 15 significant digits is what its first, 15-digit attempt gives (the nearest
// 15-digit decimal), trailing zeros dropped. Writes those digits into [begin, end) and returns
// their end, or null (nothing promised about the buffer) for values left to the round-trip
// format.
// The same digits found by scaling, for the common values with few decimals: the fewest decimals
// k for which the magnitude times 10^k rounds to an integer N below 10^15 whose quotient N / 10^k
// is the value again. Below 10^15 the product is within 3/16 of any integer that reads back as the
// value, so at each k that integer, when there is one, is the rounded product and is the only one:
// the first k that reads back is the shortest text, as the general way finds it. Null when no k
// gives fewer than 16 digits (the general way decides those).
char* ScaledDoubleDigits(double magnitude, bool negative, char* begin, char* end)
{
    // Seventeen decimals are enough: the caller admits nothing below 0.001, and 15 significant
    // digits there, as in 0.00123456789012345, end at the 17th decimal.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                              1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    constexpr double kDigitLimit = 1e15;
    for (int32_t decimals = 0; decimals < static_cast<int32_t>(std::size(kPowersOfTen)); ++decimals)
    {
        const double scaled = magnitude * kPowersOfTen[decimals];
        // Each further power only makes the product larger, so once the limit is reached no later
        // step can succeed.
        if (scaled >= kDigitLimit)
            return nullptr;
        const double rounded = std::nearbyint(scaled);
        // Dividing back must give exactly the same double. For 0.05, no decimals and one decimal
        // both fail, then two decimals give 5, and 5 / 100 is 0.05 again. A product that rounds up
        // to the limit itself would have 16 digits and is passed over too.
        if (rounded >= kDigitLimit || rounded / kPowersOfTen[decimals] != magnitude)
            continue;
        char digits[24];
        const std::to_chars_result written =
            std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(rounded));
        const int32_t count = static_cast<int32_t>(written.ptr - digits);
        // Leading zeros of a value below one: "0." and zeros up to the first digit.
        const int32_t whole = count - decimals;
        // Counts the sign, the digits and the point before anything is written. 12.5 has digits
        // "125" and one decimal, so whole is 2 and 4 characters are needed. 0.05 has digit "5" and
        // two decimals, so whole is -1 and the zero before the point, two decimals and the point
        // also make 4.
        const int32_t needed = (negative ? 1 : 0) + (whole > 0 ? count : 1 + decimals) + (decimals > 0 ? 1 : 0);
        if (needed > end - begin)
            return nullptr;
        char* out = begin;
        if (negative)
            *out++ = '-';
        if (whole > 0)
        {
            // The point goes after the first whole digits: "125" with whole 2 becomes "12", then
            // ".5". With no decimals the integer stands alone and the caller adds the mark.
            out = std::copy(digits, digits + whole, out);
            if (decimals > 0)
            {
                *out++ = '.';
                out = std::copy(digits + whole, written.ptr, out);
            }
        }
        else
        {
            *out++ = '0';
            *out++ = '.';
            // A negative whole is the number of zeros between the point and the first digit. With
            // -1 the digit "5" becomes "0.05"; with 0, as for 0.5, no zero is added.
            for (int32_t i = whole; i < 0; ++i)
                *out++ = '0';
            out = std::copy(digits, written.ptr, out);
        }
        return out;
    }
    return nullptr;
}

char* ShortFixedDoubleDigits(double value, char* begin, char* end)
{
    const double magnitude = std::fabs(value);
    // Written as a negated range so that NaN, which fails every comparison, is turned away
    // together with zero, infinities and magnitudes outside the range.
    if (!(magnitude >= 1e-3 && magnitude < 1e14))
        return nullptr;
    if (char* scaled = ScaledDoubleDigits(magnitude, std::signbit(value), begin, end))
        return scaled;
    // Reached when scaling found no match. This writes the shortest digits that read back as the
    // value, and the count below decides whether they may be used.
    const std::to_chars_result written = std::to_chars(begin, end, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return nullptr;
    int32_t significant = 0;
    bool leading = true;
    for (const char* p = begin; p != written.ptr; ++p)
    {
        if (*p < '0' || *p > '9')
            continue;
        // Zeros before the first nonzero digit only place the point and are not significant; later
        // zeros are counted. 0.05 has one significant digit, 100.5 has four.
        if (leading && *p == '0')
            continue;
        leading = false;
        ++significant;
    }
    // Above 15 digits the round-trip format must decide. The sum of 0.1 and 0.2 comes out as
    // 0.30000000000000004, which has 17, so null is returned although the buffer has been written.
    return significant > JsonCodec::kDoublePrecisionDigits ? nullptr : written.ptr;
}
} // namespace

bool JsonCodec::ShortFixedDoubleAscii(double value, std::string& text)
{
    // The accepted range keeps fixed text to at most 22 characters: a sign, "0.", two zeros and 17
    // digits. Working in a local buffer is also what leaves text untouched on failure.
    char digits[32];
    const char* end = ShortFixedDoubleDigits(value, digits, digits + sizeof digits);
    if (end == nullptr)
        return false;
    text.assign(digits, static_cast<size_t>(end - digits));
    return true;
}

std::string JsonCodec::DoubleAscii(double value)
{
    std::string text;
    if (ShortFixedDoubleAscii(value, text))
        return EnsureFloatMark(std::move(text), value);
    return EnsureFloatMark(System::Number::FormatDouble(value, kFloatFormat), value);
}

// Must give the same characters as DoubleAscii, so a change to the mark rule in EnsureFloatMark
// has to be made here as well.
int32_t JsonCodec::DoubleAsciiInto(double value, char* buffer)
{
    // Room for the decimal mark suffix after the longest fixed digits.
    char* end = ShortFixedDoubleDigits(value, buffer, buffer + kNumberAsciiCapacity - 2);
    if (end == nullptr)
    {
        // The failed attempt may have left digits in the buffer, so the text is built anew and
        // copied from the start. The length is capped at the capacity so the copy cannot run past
        // the buffer.
        const std::string text = DoubleAscii(value);
        const size_t length = text.size() < static_cast<size_t>(kNumberAsciiCapacity) ? text.size()
                                                                                      : static_cast<size_t>(kNumberAsciiCapacity);
        std::memcpy(buffer, text.data(), length);
        return static_cast<int32_t>(length);
    }
    // Fixed digits hold no exponent and are finite: only the mark is looked for.
    if (std::memchr(buffer, '.', static_cast<size_t>(end - buffer)) == nullptr)
        for (const char* suffix = DecimalMarkSuffix; *suffix != '\0'; ++suffix)
            *end++ = *suffix;
    return static_cast<int32_t>(end - buffer);
}

std::string JsonCodec::DecimalAscii(const System::Decimal& value)
{
    return EnsureDecimalMark(System::String::ToUtf8(value.ToString()));
}

System::String* JsonCodec::SingleText(float value)
{
    return Ascii(SingleAscii(value));
}

System::String* JsonCodec::DoubleText(double value)
{
    return Ascii(DoubleAscii(value));
}

System::String* JsonCodec::DecimalText(const System::Decimal& value)
{
    return Ascii(DecimalAscii(value));
}

System::String* JsonCodec::GuidText(const System::Guid& value)
{
    return Quoted(value.ToString(kEnumAndGuidFormat));
}

System::String* JsonCodec::IdentifierText(JsonUniqueId* value)
{
    return Quoted(value->ToString());
}

System::String* JsonCodec::TimeSpanText(System::TimeSpan value)
{
    return Quoted(value.ToString());
}

System::String* JsonCodec::UriText(System::Uri* value)
{
    return Quoted(value->ToString());
}

System::String* JsonCodec::StringText(const System::String* value)
{
    return DelimitedStringText(value, u'"');
}

System::String* JsonCodec::DelimitedStringText(const System::String* value, char16_t delimiter)
{
    return JsonTextEscaper::ToEscapedText(value, delimiter, true);
}

System::String* JsonCodec::DateTimeText(System::DateTime value)
{
    System::IO::StringWriter* writer = TextKit::NewInvariantWriter(64);
    WriteDateLiteral(writer, value);
    System::String* text = writer->ToString();
    writer->Close();
    return text;
}

System::String* JsonCodec::DateTimeOffsetText(const System::DateTimeOffset& value)
{
    System::IO::StringWriter* writer = TextKit::NewInvariantWriter(64);
    // The instant is passed in UTC, so the offset is not subtracted from it again. The Local kind
    // is given separately to make the writer still append the offset.
    WriteDateLiteralWithOffset(writer, value.GetUtcDateTime(), value.GetOffset(), System::DateTimeKind::Local);
    System::String* text = writer->ToString();
    writer->Close();
    return text;
}

// Tries type codes first and classes second, because DateTimeOffset, Guid, TimeSpan, Uri and
// JsonUniqueId have no type code of their own. A null reference and DBNull both give the null
// keyword, and a value matching nothing raises ArgumentException.
System::String* JsonCodec::ValueText(System::Object* value)
{
    if (value == nullptr)
        return System::String::NewUtf8(NullText);
    switch (System::Convert::GetTypeCode(value))
    {
    case System::TypeCode::DBNull: return System::String::NewUtf8(NullText);
    case System::TypeCode::Boolean: return BoolText(System::Convert::ToBoolean(value));
    case System::TypeCode::Char: return CharText(System::Convert::ToChar(value));
    case System::TypeCode::SByte:
    case System::TypeCode::Byte:
    case System::TypeCode::Int16:
    case System::TypeCode::UInt16:
    case System::TypeCode::Int32:
    case System::TypeCode::UInt32:
    // All smaller integers fit in an Int64 and print the same digits from there. UInt64 is kept
    // apart because its upper half does not fit.
    case System::TypeCode::Int64: return Int64Text(System::Convert::ToInt64(value));
    case System::TypeCode::UInt64: return UInt64Text(System::Convert::ToUInt64(value));
    // Reads the stored float directly, so it is formatted at single precision. Widened to double,
    // 0.1f would show digits such as 0.10000000149.
    case System::TypeCode::Single: return SingleText(*static_cast<float*>(Runtime::Unbox(value)));
    case System::TypeCode::Double: return DoubleText(System::Convert::ToDouble(value));
    case System::TypeCode::Decimal: return DecimalText(System::Convert::ToDecimal(value));
    case System::TypeCode::DateTime: return DateTimeText(System::Convert::ToDateTime(value));
    case System::TypeCode::String: return StringText(static_cast<System::String*>(value));
    default: break;
    }
    const Runtime::Class* klass = Runtime::GetObjectClass(value);
    if (klass == Runtime::ClassOf<System::DateTimeOffset>())
        return DateTimeOffsetText(Runtime::Unbox<System::DateTimeOffset>(value));
    if (klass == Runtime::ClassOf<System::Guid>())
        return GuidText(Runtime::Unbox<System::Guid>(value));
    if (JsonUniqueId* id = Runtime::As<JsonUniqueId>(value))
        return IdentifierText(id);
    if (System::Uri* uri = Runtime::As<System::Uri>(value))
        return UriText(uri);
    if (klass == Runtime::ClassOf<System::TimeSpan>())
        return TimeSpanText(Runtime::Unbox<System::TimeSpan>(value));
    System::String* message = TextKit::FormatText("Unsupported type: {0}. Use the mapper to write values of this type.",
                                                  {System::String::NewUtf8(klass->GetFullName().c_str())});
    Runtime::Throw(Runtime::New<System::ArgumentException>(message));
}

// Keeps floating values recognisable as such: "5" becomes "5.0", while "1.5" and "1E+16" stay as
// they are. NaN and infinities are words, so a suffix would spoil them.
std::string JsonCodec::EnsureFloatMark(std::string text, double value)
{
    if (std::isnan(value) || std::isinf(value) || text.find('.') != std::string::npos ||
        text.find('E') != std::string::npos)
        return text;
    return text + DecimalMarkSuffix;
}

std::string JsonCodec::EnsureDecimalMark(std::string text)
{
    if (text.find('.') != std::string::npos)
        return text;
    return text + DecimalMarkSuffix;
}

void JsonCodec::WriteDateLiteral(System::IO::TextWriter* sink, System::DateTime value)
{
    // The offset is looked up for every kind, but for a UTC value the tick conversion ignores it
    // and the writer leaves out the suffix.
    WriteDateLiteralWithOffset(sink, value, LocalUtcOffset(value), value.GetKind());
}

void JsonCodec::WriteDateLiteralWithOffset(System::IO::TextWriter* sink, System::DateTime value,
                                           System::TimeSpan offset, System::DateTimeKind kind)
{
    sink->WriteAscii(DatePrefixText);
    sink->Write(ToEpochMillisecondsWithOffset(value, offset));
    // An unspecified kind is treated as local time. The digits before the suffix are always
    // universal milliseconds; the suffix only tells which offset the value had.
    if (kind == System::DateTimeKind::Unspecified || kind == System::DateTimeKind::Local)
    {
        const int64_t ticks = offset.GetTicks();
        sink->Write(ticks >= 0 ? u'+' : u'-');
        // The sign has already been written, so hours and minutes are made positive. An offset of
        // minus 3:30 leaves remainders of -3 and -30, written as "-0330". Whole days in the offset
        // are dropped by the remainder.
        const int64_t hours = std::llabs((ticks % System::TimeSpan::kTicksPerDay) / System::TimeSpan::kTicksPerHour);
        WriteTwoDigits(sink, hours);
        const int64_t minutes =
            std::llabs((ticks % System::TimeSpan::kTicksPerHour) / System::TimeSpan::kTicksPerMinute);
        WriteTwoDigits(sink, minutes);
    }
    sink->WriteAscii(DateSuffixText);
}

System::TimeSpan JsonCodec::LocalUtcOffset(System::DateTime value)
{
    return System::TimeZoneInfo::GetLocalUtcOffset(value);
}

int64_t JsonCodec::ToUniversalTicks(System::DateTime value)
{
    if (value.GetKind() == System::DateTimeKind::Utc)
        return value.GetTicks();
    return ToUniversalTicksWithOffset(value, LocalUtcOffset(value));
}

int64_t JsonCodec::ToUniversalTicksWithOffset(System::DateTime value, System::TimeSpan offset)
{
    if (value.GetKind() == System::DateTimeKind::Utc)
        return value.GetTicks();
    // Local time minus its offset is universal time. Near either end of the date range the result
    // can leave it, so it is clamped: the first tick with an offset of plus two hours gives 0, not
    // a negative count.
    const int64_t ticks = value.GetTicks() - offset.GetTicks();
    if (ticks > kMaxDateTicks)
        return kMaxDateTicks;
    if (ticks < 0)
        return 0;
    return ticks;
}

int64_t JsonCodec::ToEpochMillisecondsWithOffset(System::DateTime value, System::TimeSpan offset)
{
    return UniversalTicksToEpochMilliseconds(ToUniversalTicksWithOffset(value, offset));
}

int64_t JsonCodec::ToEpochMilliseconds(System::DateTime value)
{
    return ToEpochMillisecondsOptionalUtc(value, true);
}

int64_t JsonCodec::ToEpochMillisecondsOptionalUtc(System::DateTime value, bool convertToUtc)
{
    // With convertToUtc false the ticks are used as they stand, whatever the kind, and no offset
    // is looked up.
    return UniversalTicksToEpochMilliseconds(convertToUtc ? ToUniversalTicks(value) : value.GetTicks());
}

int64_t JsonCodec::UniversalTicksToEpochMilliseconds(int64_t ticks)
{
    // A tick is 100 nanoseconds, so 10000 make a millisecond. The division drops the fraction
    // toward zero: 15000 ticks after the epoch give 1, and 15000 before it give -1.
    return (ticks - EpochTicks) / 10000;
}

System::DateTime JsonCodec::FromEpochMilliseconds(int64_t milliseconds)
{
    // Out of range well before the multiplication could wrap.
    if (milliseconds < -EpochTicks / 10000 || milliseconds > (kMaxDateTicks - EpochTicks) / 10000)
        Runtime::ThrowArgumentOutOfRange("ticks", "Ticks must be between DateTime.MinValue.Ticks and "
                                                  "DateTime.MaxValue.Ticks.");
    // The bounds above let through -62135596800000 to 253402300799999, so this product and sum
    // stay within the date's ticks. The result is marked UTC, so converting it back applies no
    // offset.
    return System::DateTime::FromTicks(milliseconds * 10000 + EpochTicks, System::DateTimeKind::Utc);
}

bool JsonCodec::IsPrimitiveTypeCode(System::TypeCode code)
{
    const int32_t value = static_cast<int32_t>(code);
    // In .NET's numbering this runs from DBNull (2) to DateTime (16), plus String (18). Empty (0)
    // and Object (1) are left out, so classes without a type code of their own must be tested
    // separately.
    return (value >= 2 && value <= 16) || value == 18;
}

bool JsonCodec::IsPrimitiveType(const Runtime::Class* type)
{
    if (type == nullptr)
        return false;
    if (type == Runtime::ClassOf<System::DateTimeOffset>() || type == Runtime::ClassOf<System::ArrayOf<uint8_t>>() ||
        type == Runtime::ClassOf<System::Uri>() || type == Runtime::ClassOf<System::TimeSpan>() ||
        type == Runtime::ClassOf<System::Guid>() || type == Runtime::ClassOf<JsonUniqueId>())
        return true;
    // An enumeration is judged by its underlying integer type.
    const Runtime::Class* klass = type->IsEnum() ? type->GetElementClass() : type;
    System::TypeCode code = System::TypeCode::Object;
    if (klass == Runtime::ClassOf<System::String>())
        code = System::TypeCode::String;
    else if (klass->IsValueType())
    {
        // The type code of the class is that of a default box of it.
        System::Object* box = Runtime::CreateObject(const_cast<Runtime::Class*>(klass));
        // Reference types other than String never get here and keep the code Object, which the
        // final test rejects.
        code = System::Convert::GetTypeCode(box);
    }
    return IsPrimitiveTypeCode(code);
}

// Differs from IsPrimitiveType on null: a null value counts as primitive, a null type does not.
// Convertible values are decided by type code alone, and the class tests serve the rest.
bool JsonCodec::IsPrimitiveValue(System::Object* value)
{
    if (value == nullptr)
        return true;
    if (System::Convert::IsConvertible(value))
        return IsPrimitiveTypeCode(System::Convert::GetTypeCode(value));
    const Runtime::Class* klass = Runtime::GetObjectClass(value);
    return klass == Runtime::ClassOf<System::DateTimeOffset>() || klass == Runtime::ClassOf<System::ArrayOf<uint8_t>>() ||
           Runtime::As<System::Uri>(value) != nullptr || klass == Runtime::ClassOf<System::TimeSpan>() ||
           klass == Runtime::ClassOf<System::Guid>() || Runtime::As<JsonUniqueId>(value) != nullptr;
}
} // namespace Json
