/*
 * Turns numbers into text and text into numbers by .NET-style format rules, without consulting a
 * culture. Formatting parses the specifier, reduces the value to decimal digits plus a scale,
 * rounds those digits and then lays them out; integer D, X and plain G skip the digit buffer.
 * Parsing trims the text, checks its grammar by hand and reports failure through a bool and an
 * overflow flag, which the Parse methods turn into exceptions and the TryParse methods into false.
 * The round-trip format joins both halves, since it parses its own output to see whether the short
 * form is enough. No state is kept between calls.
 */
#include "platform/runtime/System/Number.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/String.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace System
{
namespace
{
constexpr const char* kBadSpecifier = "Format specifier was invalid.";
constexpr const char* kBadInput = "Input string was not in a correct format.";
// Significant digits taken from a value by default. Every decimal of this length survives a trip
// through the type, so 0.1 prints as 0.1 and not as the longer expansion of its binary value.
constexpr int32_t kDoublePrecision = 15;
constexpr int32_t kSinglePrecision = 7;

// A decimal number: value = 0.digits * 10^scale (digits without leading zeros; empty for 0).
struct NumberBuffer
{
    bool negative = false;
    // 1234.5 is held as digits "12345" with scale 4, and 0.05 as "5" with scale -1. The scale is
    // thus the number of digits before the decimal point, and may be zero, negative or larger than
    // the digit count.
    std::string digits;
    int32_t scale = 0;
};

void StripTrailingZeros(NumberBuffer& number)
{
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    // Zero has a single form, no digits and scale 0, so the code that follows can test for it with
    // digits.empty().
    if (number.digits.empty())
        number.scale = 0;
}

NumberBuffer FromUnsigned(uint64_t value, bool negative)
{
    NumberBuffer number;
    number.negative = negative;
    if (value == 0)
        return number;
    number.digits = std::to_string(value);
    // The scale is taken before the zeros are stripped: 1200 has scale 4 and keeps it when its
    // digits shrink to "12". The other order would turn it into 12.
    number.scale = static_cast<int32_t>(number.digits.size());
    StripTrailingZeros(number);
    return number;
}

// precision significant digits of a finite double, correctly rounded from its binary value.
NumberBuffer FromDouble(double value, int32_t precision)
{
    NumberBuffer number;
    // signbit also sees the sign of -0.0, which a comparison with zero would miss. RoundNumber
    // later drops that sign.
    number.negative = std::signbit(value);
    if (value == 0.0)
        return number;
    char text[64];
    // The precision of %e counts the digits after the point, hence the minus one. 123 with
    // precision 15 gives "1.23000000000000e+02". The buffer has ample room for the 17 digits that
    // are the most this file asks for.
    std::snprintf(text, sizeof(text), "%.*e", precision - 1, std::fabs(value));
    const char* e = std::strchr(text, 'e');
    for (const char* p = text; p < e; ++p)
    {
        if (*p != '.')
            number.digits.push_back(*p);
    }
    // The printed exponent belongs to d.ddd while the buffer means 0.ddd, so the scale is one
    // higher: e+02 becomes 3 for 123.
    number.scale = std::atoi(e + 1) + 1;
    StripTrailingZeros(number);
    return number;
}

// Keeps at most pos digits from the decimal point's left end (pos = scale + decimals),
// rounding half away from zero; a number rounded to nothing loses its sign.
void RoundNumber(NumberBuffer& number, int32_t pos)
{
    std::string& d = number.digits;
    // Afterwards i is the number of digits to keep. With a negative pos the loop does not run and
    // i stays 0, which differs from pos, so the number becomes zero without a rounding digit being
    // looked at.
    int32_t i = 0;
    while (i < pos && i < static_cast<int32_t>(d.size()))
        ++i;
    if (i == pos && i < static_cast<int32_t>(d.size()) && d[static_cast<size_t>(i)] >= '5')
    {
        // Nines that would carry are dropped instead of being turned into zeros, because trailing
        // zeros are not stored. 1.996 kept to 3 digits walks back over both nines and gives "2".
        while (i > 0 && d[static_cast<size_t>(i - 1)] == '9')
            --i;
        if (i > 0)
            ++d[static_cast<size_t>(i - 1)];
        else
        {
            // The carry ran past the first digit, or pos was 0. 9.99 with one decimal has scale 1
            // and becomes "1" with scale 2, shown as 10.0; 0.005 with two decimals has pos 0 and
            // becomes 0.01.
            number.scale++;
            d = "1";
            i = 1;
        }
    }
    else
    {
        // Rounding down can expose zeros inside the number: 1.004 kept to 3 digits leaves "100",
        // which is cut to "1".
        while (i > 0 && d[static_cast<size_t>(i - 1)] == '0')
            --i;
    }
    d.resize(static_cast<size_t>(i < 0 ? 0 : i));
    if (d.empty())
    {
        number.scale = 0;
        // This is why -0.001 with F2 prints "0.00" and -0.0 prints "0", both without a minus sign.
        number.negative = false;
    }
}

// Reads one ASCII letter and up to two digits. A null or empty format means G, and digits stays -1
// when none were written, so that callers can tell "N" (two decimals by default) from "N0" (none).
bool ParseSpecifier(const char* format, char& specifier, int32_t& digits)
{
    specifier = 'G';
    digits = -1;
    if (format == nullptr || format[0] == '\0')
        return true;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return false;
    specifier = c;
    const char* p = format + 1;
    if (*p == '\0')
        return true;
    int32_t value = 0;
    int32_t count = 0;
    // The count stops at two, so a third digit is left over and fails the end check below: "F99"
    // is accepted and "F100" is not.
    while (*p >= '0' && *p <= '9' && count < 2)
    {
        value = value * 10 + (*p - '0');
        ++p;
        ++count;
    }
    if (*p != '\0')
        return false;
    digits = value;
    return true;
}

void AppendIntegerPart(std::string& out, const NumberBuffer& number, bool groups)
{
    std::string integer;
    if (number.scale <= 0)
        integer = "0";
    else
    {
        // Places beyond the stored digits are filled with zeros, which brings back those that were
        // stripped: "12" with scale 4 gives 1200.
        for (int32_t i = 0; i < number.scale; ++i)
            integer.push_back(i < static_cast<int32_t>(number.digits.size()) ? number.digits[static_cast<size_t>(i)] : '0');
    }
    if (!groups)
    {
        out += integer;
        return;
    }
    const size_t length = integer.size();
    for (size_t i = 0; i < length; ++i)
    {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three. In 1234567 that holds at i = 1 (six left) and i = 4 (three left), giving
        // 1,234,567.
        if (i > 0 && (length - i) % 3 == 0)
            out.push_back(',');
        out.push_back(integer[i]);
    }
}

void AppendFraction(std::string& out, const NumberBuffer& number, int32_t decimals)
{
    if (decimals <= 0)
        return;
    out.push_back('.');
    for (int32_t i = 0; i < decimals; ++i)
    {
        // A negative index stands for a zero between the point and the first stored digit. 0.05
        // has scale -1, so its first decimal has index -1 and prints 0, and the second has index 0
        // and prints 5.
        const int32_t index = number.scale + i;
        out.push_back(index >= 0 && index < static_cast<int32_t>(number.digits.size())
                          ? number.digits[static_cast<size_t>(index)]
                          : '0');
    }
}

void AppendExponent(std::string& out, int32_t exponent, char letter, int32_t minDigits)
{
    out.push_back(letter);
    out.push_back(exponent < 0 ? '-' : '+');
    // The sign is already written, so only the magnitude is padded: 5 becomes "05" for G and "005"
    // for E.
    std::string text = std::to_string(exponent < 0 ? -exponent : exponent);
    while (static_cast<int32_t>(text.size()) < minDigits)
        text.insert(text.begin(), '0');
    out += text;
}

// Scientific digits: d.ddd (count digits shown, trailing zeros kept when keepZeros).
void AppendScientific(std::string& out, const NumberBuffer& number, int32_t count, bool keepZeros)
{
    const std::string& d = number.digits;
    out.push_back(d.empty() ? '0' : d[0]);
    // When zeros are not kept, count is ignored and the stored digits alone decide the length,
    // which is why the general format can pass 0.
    const int32_t shown = keepZeros ? count : static_cast<int32_t>(d.size());
    if (shown > 1)
    {
        out.push_back('.');
        for (int32_t i = 1; i < shown; ++i)
            out.push_back(i < static_cast<int32_t>(d.size()) ? d[static_cast<size_t>(i)] : '0');
    }
}

// The general format: fixed when -5 < exponent < digits, else scientific with "E+XX".
std::string FormatGeneral(NumberBuffer number, int32_t digits, char letter)
{
    // Rounding comes before the choice of layout because a carry can raise the scale: 99.9 with G2
    // becomes "1" with scale 3, which is over 2 digits and so prints 1E+02.
    RoundNumber(number, digits);
    std::string out;
    if (number.negative)
        out.push_back('-');
    if (number.digits.empty())
        return out + "0";
    // The exponent is scale - 1, so these bounds match the rule above. 0.0001 has scale -3 and
    // stays fixed; 0.00001 has scale -4 and prints as 1E-05.
    const bool scientific = number.scale > digits || number.scale < -3;
    if (scientific)
    {
        AppendScientific(out, number, 0, false);
        AppendExponent(out, number.scale - 1, letter == 'g' ? 'e' : 'E', 2);
        return out;
    }
    AppendIntegerPart(out, number, false);
    // Just as many decimals as there are digits beyond the point. For 1200 ("12", scale 4) this is
    // -2, and AppendFraction then writes neither point nor digits.
    const int32_t fraction = static_cast<int32_t>(number.digits.size()) - number.scale;
    AppendFraction(out, number, fraction);
    return out;
}

// The formats shared by integers and floating values (digits as parsed; -1 when absent).
std::string FormatNumber(NumberBuffer number, char specifier, int32_t digits, int32_t generalDefault)
{
    std::string out;
    switch (specifier)
    {
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    {
        if (digits < 0)
            digits = 2;
        // The position counts from the first stored digit, so the digits before the point are
        // added to the wanted decimals: 1234.567 with F2 keeps 4 + 2 = 6 digits and gives 1234.57.
        RoundNumber(number, number.scale + digits);
        if (number.negative)
            out.push_back('-');
        AppendIntegerPart(out, number, specifier == 'N' || specifier == 'n');
        AppendFraction(out, number, digits);
        return out;
    }
    case 'E':
    case 'e':
    {
        if (digits < 0)
            digits = 6;
        // The E precision counts decimals, and the digit before the point comes on top. 12345 with
        // E2 keeps three digits and gives 1.23E+004.
        ++digits;
        RoundNumber(number, digits);
        if (number.negative)
            out.push_back('-');
        AppendScientific(out, number, digits, true);
        AppendExponent(out, number.digits.empty() ? 0 : number.scale - 1, specifier, 3);
        return out;
    }
    case 'G':
    case 'g':
        // G0 is treated like a plain G.
        if (digits < 1)
            digits = generalDefault;
        return FormatGeneral(number, digits, specifier);
    case 'P':
    case 'p':
    {
        if (digits < 0)
            digits = 2;
        // Moving the scale by two multiplies by 100 without any floating arithmetic, so no new
        // rounding error appears. 0.1234 goes from scale 0 to 2 and prints as 12.34 %.
        if (!number.digits.empty())
            number.scale += 2;
        RoundNumber(number, number.scale + digits);
        if (number.negative)
            out.push_back('-');
        AppendIntegerPart(out, number, true);
        AppendFraction(out, number, digits);
        out += " %";
        return out;
    }
    default:
        // Nothing is returned after this call, so the function relies on ThrowFormat not coming
        // back.
        Runtime::ThrowFormat(kBadSpecifier);
    }
}

// The value comes in two forms: magnitude and sign for the decimal formats, and bits, its two's
// complement pattern, for hexadecimal. bitCount is the width of the source type.
std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bits, int32_t bitCount, const char* format)
{
    char specifier;
    int32_t digits;
    if (!ParseSpecifier(format, specifier, digits))
        Runtime::ThrowFormat(kBadSpecifier);
    if (specifier == 'D' || specifier == 'd')
    {
        std::string text = std::to_string(magnitude);
        // The padding counts digits without the sign: -5 with D3 gives -005. An absent precision
        // is -1 and adds nothing.
        while (static_cast<int32_t>(text.size()) < digits)
            text.insert(text.begin(), '0');
        return negative ? "-" + text : text;
    }
    if (specifier == 'X' || specifier == 'x')
    {
        // The mask keeps a negative value at the width of its own type, so an 8-bit -1 prints FF.
        // 64 is left out because shifting a 64-bit value by 64 is undefined.
        if (bitCount < 64)
            bits &= (uint64_t{1} << bitCount) - 1;
        char text[32];
        std::snprintf(text, sizeof(text), specifier == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
        std::string result = text;
        while (static_cast<int32_t>(result.size()) < digits)
            result.insert(result.begin(), '0');
        return result;
    }
    // Without a precision all digits are written, never an exponent. With one, the general rules
    // apply: 1234 with G2 gives 1.2E+03.
    if ((specifier == 'G' || specifier == 'g') && digits < 1)
        return negative ? "-" + std::to_string(magnitude) : std::to_string(magnitude);
    if (specifier == 'R' || specifier == 'r')
        Runtime::ThrowFormat(kBadSpecifier);
    return FormatNumber(FromUnsigned(magnitude, negative), specifier, digits, 0);
}

std::string FormatFloating(double value, const char* format, int32_t precision, int32_t roundTripPrecision,
                           bool single)
{
    char specifier;
    int32_t digits;
    if (!ParseSpecifier(format, specifier, digits))
        Runtime::ThrowFormat(kBadSpecifier);
    // The specifier's syntax was checked first, so a malformed format throws even for NaN. A
    // well-formed D or X, refused further down for finite values, still gives the names here.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (specifier == 'R' || specifier == 'r')
    {
        // The short form is tried first and kept if it parses back to the same value. 0.1 + 0.2
        // shortens to 0.3, which is a different double, so the 17-digit form 0.30000000000000004
        // is used.
        std::string text = FormatGeneral(FromDouble(value, precision), precision, 'G');
        double parsed = 0.0;
        bool overflow = false;
        Number::TryParseDouble(text, parsed, overflow);
        // A float was widened by the caller, so both sides are narrowed before comparing; as
        // doubles, 0.1 and the widened 0.1f would differ. If the short form overflows, as it does
        // for the largest double, parsed is 0 and the longer form is chosen.
        const bool same = single ? static_cast<float>(parsed) == static_cast<float>(value) : parsed == value;
        if (same)
            return text;
        return FormatGeneral(FromDouble(value, roundTripPrecision), roundTripPrecision, 'G');
    }
    if (specifier == 'D' || specifier == 'd' || specifier == 'X' || specifier == 'x')
        Runtime::ThrowFormat(kBadSpecifier);
    int32_t used = precision;
    if ((specifier == 'G' || specifier == 'g') && digits > precision)
        used = roundTripPrecision;
    // E15 already shows 16 significant digits, one more than the default holds, so >= is used here
    // where G needs only >.
    if ((specifier == 'E' || specifier == 'e') && digits >= precision)
        used = roundTripPrecision;
    // Later rounding works on these digits, not on the binary value. 2.675 is stored slightly
    // below that number, but 15 digits give 2.675 exactly, so F2 prints 2.68. Decimals beyond the
    // digits taken here are shown as zeros.
    NumberBuffer number = FromDouble(value, used);
    return FormatNumber(number, specifier, digits, precision);
}

// A null format becomes the empty string, which ParseSpecifier reads as G.
std::string ToUtf8OrEmpty(const String* text)
{
    return text == nullptr ? std::string() : text->ToUtf8();
}

bool IsWhite(char c)
{
    // Space and the ASCII range from tab to carriage return; other Unicode spaces are not trimmed
    // and make a parse fail.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

void Trim(const std::string& text, size_t& begin, size_t& end)
{
    begin = 0;
    end = text.size();
    while (begin < end && IsWhite(text[begin]))
        ++begin;
    while (end > begin && IsWhite(text[end - 1]))
        --end;
}

[[noreturn]] void ThrowOverflowOf(const char* type)
{
    Runtime::ThrowOverflow((std::string("Value was either too large or too small for ") + type + ".").c_str());
}

std::string RequireText(const String* text, const char* paramName)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull(paramName);
    return text->ToUtf8();
}
} // namespace

std::string Number::FormatInt32(int32_t value, const char* format)
{
    const bool negative = value < 0;
    // Widening before the negation matters for the smallest Int32, whose magnitude 2147483648 does
    // not fit in 32 signed bits.
    const uint64_t magnitude = negative ? static_cast<uint64_t>(-static_cast<int64_t>(value)) : static_cast<uint64_t>(value);
    return FormatInteger(magnitude, negative, static_cast<uint32_t>(value), 32, format);
}

std::string Number::FormatUInt32(uint32_t value, const char* format)
{
    return FormatInteger(value, false, value, 32, format);
}

std::string Number::FormatInt64(int64_t value, const char* format)
{
    const bool negative = value < 0;
    // Negates in unsigned arithmetic, where wrapping is defined. The smallest Int64 thus gives
    // 2^63, while -value would overflow.
    const uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    return FormatInteger(magnitude, negative, static_cast<uint64_t>(value), 64, format);
}

std::string Number::FormatUInt64(uint64_t value, const char* format)
{
    return FormatInteger(value, false, value, 64, format);
}

std::string Number::FormatDouble(double value, const char* format)
{
    return FormatFloating(value, format, kDoublePrecision, 17, false);
}

std::string Number::FormatSingle(float value, const char* format)
{
    // Nine digits are enough to tell any two floats apart, as 17 are for doubles. Widening the
    // float to double is exact.
    return FormatFloating(value, format, kSinglePrecision, 9, true);
}

String* Number::ToString(int32_t value, const String* format)
{
    return String::NewUtf8(FormatInt32(value, ToUtf8OrEmpty(format).c_str()).c_str());
}

String* Number::ToString(int64_t value, const String* format)
{
    return String::NewUtf8(FormatInt64(value, ToUtf8OrEmpty(format).c_str()).c_str());
}

String* Number::ToString(double value, const String* format)
{
    return String::NewUtf8(FormatDouble(value, ToUtf8OrEmpty(format).c_str()).c_str());
}

String* Number::ToString(float value, const String* format)
{
    return String::NewUtf8(FormatSingle(value, ToUtf8OrEmpty(format).c_str()).c_str());
}

// Answers null for enums and for kinds without a case here, so the caller has to handle those
// itself. Boolean and Char ignore the format.
String* Number::FormatBoxed(Object* box, const String* format)
{
    const Runtime::Class* klass = Runtime::GetObjectClass(box);
    if (klass == nullptr || klass->IsEnum())
        return nullptr;
    const std::string f = ToUtf8OrEmpty(format);
    // Points into f, which therefore has to live until the switch is done.
    const char* fc = f.c_str();
    const void* value = Runtime::Unbox(box);
    std::string text;
    switch (klass->GetTypeKind())
    {
    case Runtime::TypeKind::Boolean:
        text = *static_cast<const bool*>(value) ? "True" : "False";
        break;
    case Runtime::TypeKind::Char:
        // A single UTF-16 unit is handed over with its length, so it does not pass through the
        // zero-terminated UTF-8 path below.
        return String::NewUtf16(static_cast<const char16_t*>(value), 1);
    case Runtime::TypeKind::Int8:
        // Small signed types pass their own width instead of going through FormatInt32, whose
        // 32-bit pattern would print -128 as FFFFFF80 in X; here it is 80. Unsigned ones have no
        // sign to extend, so the 32-bit path suits them.
        text = FormatInteger(static_cast<uint64_t>(std::abs(static_cast<int64_t>(*static_cast<const int8_t*>(value)))),
                             *static_cast<const int8_t*>(value) < 0, static_cast<uint8_t>(*static_cast<const int8_t*>(value)), 8, fc);
        break;
    case Runtime::TypeKind::UInt8:
        text = FormatUInt32(*static_cast<const uint8_t*>(value), fc);
        break;
    case Runtime::TypeKind::Int16:
        text = FormatInteger(static_cast<uint64_t>(std::abs(static_cast<int64_t>(*static_cast<const int16_t*>(value)))),
                             *static_cast<const int16_t*>(value) < 0, static_cast<uint16_t>(*static_cast<const int16_t*>(value)), 16, fc);
        break;
    case Runtime::TypeKind::UInt16:
        text = FormatUInt32(*static_cast<const uint16_t*>(value), fc);
        break;
    case Runtime::TypeKind::Int32:
        text = FormatInt32(*static_cast<const int32_t*>(value), fc);
        break;
    case Runtime::TypeKind::UInt32:
        text = FormatUInt32(*static_cast<const uint32_t*>(value), fc);
        break;
    case Runtime::TypeKind::Int64:
        text = FormatInt64(*static_cast<const int64_t*>(value), fc);
        break;
    case Runtime::TypeKind::UInt64:
        text = FormatUInt64(*static_cast<const uint64_t*>(value), fc);
        break;
    case Runtime::TypeKind::Single:
        text = FormatSingle(*static_cast<const float*>(value), fc);
        break;
    case Runtime::TypeKind::Double:
        text = FormatDouble(*static_cast<const double*>(value), fc);
        break;
    default:
        return nullptr;
    }
    return String::NewUtf8(text.c_str());
}

bool Number::TryParseInt64(const std::string& text, int64_t& result, bool& overflow)
{
    result = 0;
    overflow = false;
    size_t begin, end;
    Trim(text, begin, end);
    bool negative = false;
    if (begin < end && (text[begin] == '-' || text[begin] == '+'))
    {
        negative = text[begin] == '-';
        ++begin;
    }
    // Refuses empty or blank text and a sign standing alone.
    if (begin == end)
        return false;
    uint64_t magnitude = 0;
    for (size_t i = begin; i < end; ++i)
    {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so magnitude never wraps. With 1844674407370955161 read so
        // far, a 5 still fits (it gives the largest UInt64) and a 6 sets the flag.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    // The negative side reaches one further: -9223372036854775808 is accepted, the same digits
    // without the sign are not.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    if (overflow || magnitude > limit)
    {
        overflow = true;
        return false;
    }
    // The unsigned negation also covers a magnitude of 2^63, which has no positive Int64
    // counterpart.
    result = negative ? static_cast<int64_t>(~magnitude + 1) : static_cast<int64_t>(magnitude);
    return true;
}

bool Number::TryParseDouble(const std::string& text, double& result, bool& overflow)
{
    result = 0.0;
    overflow = false;
    size_t begin, end;
    Trim(text, begin, end);
    std::string body = text.substr(begin, end - begin);
    // The names must match exactly, case included, and NaN takes no sign.
    if (body == "NaN")
    {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (body == "Infinity" || body == "+Infinity" || body == "-Infinity")
    {
        result = body[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // sign, digits with ',' groups, optional '.' fraction, optional exponent.
    std::string clean;
    size_t i = 0;
    if (i < body.size() && (body[i] == '+' || body[i] == '-'))
    {
        // A plus is dropped, not copied, because std::from_chars does not accept a leading one.
        if (body[i] == '-')
            clean.push_back('-');
        ++i;
    }
    bool anyDigit = false;
    // Commas are skipped wherever they follow a digit of the integer part, without checking group
    // sizes: "1,2,3" reads as 123. One before the first digit or after the point makes the parse
    // fail.
    while (i < body.size() && (std::isdigit(static_cast<unsigned char>(body[i])) || (body[i] == ',' && anyDigit)))
    {
        if (body[i] != ',')
        {
            clean.push_back(body[i]);
            anyDigit = true;
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.')
    {
        clean.push_back('.');
        ++i;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])))
        {
            clean.push_back(body[i++]);
            anyDigit = true;
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass while "." does not.
    if (!anyDigit)
        return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E'))
    {
        std::string exponent = "e";
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-'))
            exponent.push_back(body[i++]);
        bool expDigit = false;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])))
        {
            exponent.push_back(body[i++]);
            expDigit = true;
        }
        // An exponent letter without digits is an error here; left to std::from_chars, "1e" would
        // be read as 1 with a rest.
        if (!expDigit)
            return false;
        clean += exponent;
    }
    if (i != body.size())
        return false;
    const char* first = clean.c_str();
    // std::from_chars ignores the C locale, so the point is the decimal separator whatever the
    // process has set.
    const auto parsed = std::from_chars(first, first + clean.size(), result);
    if (parsed.ec == std::errc::result_out_of_range)
    {
        // Underflow gives zero, as the class library does; overflow is an error.
        const char* e = std::strpbrk(first, "eE");
        const bool tiny = e != nullptr && e[1] == '-';
        if (tiny)
        {
            result = clean[0] == '-' ? -0.0 : 0.0;
            return true;
        }
        overflow = true;
        result = 0.0;
        return false;
    }
    return parsed.ec == std::errc() && parsed.ptr == first + clean.size();
}

int32_t Number::ParseInt32(const String* text)
{
    int32_t result;
    const std::string utf8 = RequireText(text, "s");
    int64_t wide;
    bool overflow;
    if (!TryParseInt64(utf8, wide, overflow))
    {
        if (overflow)
            ThrowOverflowOf("an Int32");
        Runtime::ThrowFormat(kBadInput);
    }
    // The text is parsed as Int64 first, so 3000000000 arrives intact and is reported as an
    // overflow, not as bad input.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        ThrowOverflowOf("an Int32");
    result = static_cast<int32_t>(wide);
    return result;
}

int64_t Number::ParseInt64(const String* text)
{
    const std::string utf8 = RequireText(text, "s");
    int64_t result;
    bool overflow;
    if (!TryParseInt64(utf8, result, overflow))
    {
        if (overflow)
            ThrowOverflowOf("an Int64");
        Runtime::ThrowFormat(kBadInput);
    }
    return result;
}

double Number::ParseDouble(const String* text)
{
    const std::string utf8 = RequireText(text, "s");
    double result;
    bool overflow;
    if (!TryParseDouble(utf8, result, overflow))
    {
        if (overflow)
            ThrowOverflowOf("a Double");
        Runtime::ThrowFormat(kBadInput);
    }
    return result;
}

float Number::ParseSingle(const String* text)
{
    const std::string utf8 = RequireText(text, "s");
    double result;
    bool overflow;
    if (!TryParseDouble(utf8, result, overflow))
    {
        if (overflow)
            ThrowOverflowOf("a Single");
        Runtime::ThrowFormat(kBadInput);
    }
    const float narrowed = static_cast<float>(result);
    // A finite double such as 1e39 that turns infinite as a float is an overflow, while the text
    // "Infinity" was infinite before narrowing and passes through.
    if (std::isinf(narrowed) && !std::isinf(result))
        ThrowOverflowOf("a Single");
    return narrowed;
}

bool Number::TryParseInt32(const String* text, int32_t& result)
{
    // Written before any check, so every failure, null text included, leaves 0 in result.
    result = 0;
    int64_t wide;
    bool overflow;
    if (text == nullptr || !TryParseInt64(text->ToUtf8(), wide, overflow))
        return false;
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return false;
    result = static_cast<int32_t>(wide);
    return true;
}

bool Number::TryParseInt64(const String* text, int64_t& result)
{
    bool overflow;
    result = 0;
    // The std::string argument selects the other overload, so this does not call itself. Overflow
    // and bad input both end as plain false.
    return text != nullptr && TryParseInt64(text->ToUtf8(), result, overflow);
}

bool Number::TryParseDouble(const String* text, double& result)
{
    bool overflow;
    result = 0.0;
    return text != nullptr && TryParseDouble(text->ToUtf8(), result, overflow);
}

bool Number::TryParseSingle(const String* text, float& result)
{
    double wide;
    result = 0.0f;
    bool overflow;
    if (text == nullptr || !TryParseDouble(text->ToUtf8(), wide, overflow))
        return false;
    const float narrowed = static_cast<float>(wide);
    // The same range test as in ParseSingle, answered with false; result then keeps the 0 set
    // above.
    if (std::isinf(narrowed) && !std::isinf(wide))
        return false;
    result = narrowed;
    return true;
}
} // namespace System
