/*
 * Builds decimals from integers, doubles and text, turns them back into numbers and text, and
 * compares and hashes them. The work is done on one 128-bit integer: MantissaOf gathers the three
 * stored words into it and MakeDecimal splits it up again with the scale and sign. Parse, TryParse
 * and FromDouble share the parser ParseDecimalText, FromDouble by first writing the double out as
 * text. Equals and GetHashCode both reduce their values with Normalize, so a change to one must be
 * matched in the other. No state is kept between calls.
 */
#include "platform/runtime/System/Decimal.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace System
{
namespace
{
using U128 = unsigned __int128;
// The first mantissa that no longer fits in 96 bits, hence the tests with < for "fits" and >= for
// "too large".
constexpr U128 kMantissaLimit = (static_cast<U128>(1) << 96);

U128 MantissaOf(const Decimal& value)
{
    // Significance runs hi, mid, lo, which is not the order in which the fields are declared.
    return (static_cast<U128>(value.hi) << 64) | (static_cast<U128>(value.mid) << 32) | value.lo;
}

// Expects a mantissa below 2^96 and a scale of 0 to 28, and checks neither: higher mantissa bits
// would be cut off by the casts. The sign is dropped for a zero mantissa, so "-0.00" becomes a
// plain zero that still has scale 2.
Decimal MakeDecimal(U128 mantissa, int32_t scale, bool negative)
{
    Decimal result{};
    result.lo = static_cast<uint32_t>(mantissa);
    result.mid = static_cast<uint32_t>(mantissa >> 32);
    result.hi = static_cast<uint32_t>(mantissa >> 64);
    result.flags = (scale << 16) | ((negative && mantissa != 0) ? static_cast<int32_t>(0x80000000u) : 0);
    return result;
}

// Parses the digits of text into a decimal; false for malformed text, overflow set for range.
bool ParseDecimalText(const char16_t* chars, int32_t length, bool allowExponent, char16_t decimalMark,
                      char16_t groupMark, Decimal& result, bool& overflow)
{
    // Set only when the exponent step runs out of room, so a caller can tell a false for range
    // from a false for bad text. The result is written only on success.
    overflow = false;
    int32_t i = 0;
    while (i < length && Char::IsWhiteSpace(chars[i]))
        ++i;
    int32_t end = length;
    while (end > i && Char::IsWhiteSpace(chars[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (chars[i] == u'-' || chars[i] == u'+'))
        negative = chars[i++] == u'-';
    U128 mantissa = 0;
    int32_t scale = 0;
    int32_t exponentShift = 0; // integer digits dropped for lack of room
    bool anyDigit = false;
    bool afterMark = false;
    bool roundUp = false;
    bool dropping = false;
    // Gathers digits until a character that is neither a digit nor an accepted mark; whatever is
    // left must then be an exponent. Group marks are skipped wherever they stand before the
    // decimal mark, without checking group sizes, so "1,2,3" with ',' as the mark reads as 123. A
    // second decimal mark ends the loop and the text is rejected below.
    for (; i < end; ++i)
    {
        const char16_t c = chars[i];
        if (c >= u'0' && c <= u'9')
        {
            anyDigit = true;
            // Cannot overflow: a mantissa below 2^96 times ten plus nine stays below 2^100.
            const U128 next = mantissa * 10 + (c - u'0');
            if (!dropping && next < kMantissaLimit && (!afterMark || scale < 28))
            {
                mantissa = next;
                if (afterMark)
                    ++scale;
            }
            else
            {
                // Only the first digit that does not fit decides the rounding; later ones are
                // ignored.
                if (!dropping)
                    roundUp = c >= u'5';
                // Stays set for the rest of the text, since a later digit that happened to fit
                // would be added at the wrong power of ten.
                dropping = true;
                // A dropped integer digit still counts as a power of ten.
                // 79228162514264337593543950336 is 2^96, so its last digit is dropped and the
                // shift becomes 1; the exponent step below then multiplies by ten again and
                // reports overflow.
                if (!afterMark)
                    ++exponentShift;
            }
        }
        else if (c == decimalMark && !afterMark)
            afterMark = true;
        else if (c == groupMark && !afterMark && groupMark != decimalMark)
            continue;
        else
            break;
    }
    if (!anyDigit)
        return false;
    int32_t exponent = 0;
    if (i < end)
    {
        if (!allowExponent || (chars[i] != u'e' && chars[i] != u'E'))
            return false;
        ++i;
        bool expNegative = false;
        if (i < end && (chars[i] == u'-' || chars[i] == u'+'))
            expNegative = chars[i++] == u'-';
        // An exponent letter needs at least one digit after it: "1e" and "1e+" are malformed.
        if (i >= end)
            return false;
        for (; i < end; ++i)
        {
            if (chars[i] < u'0' || chars[i] > u'9')
                return false;
            // Further digits are checked but no longer added, which keeps the exponent below
            // 1000000, clear of integer overflow, and bounds the loops below.
            if (exponent < 100000)
                exponent = exponent * 10 + (chars[i] - u'0');
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (roundUp)
    {
        ++mantissa;
        // Rounding up can carry the mantissa to exactly 2^96. One digit is then given up, and the
        // scale or the shift changes by one to keep the magnitude.
        if (mantissa >= kMantissaLimit)
        {
            mantissa /= 10;
            if (scale > 0)
                --scale;
            else
                ++exponentShift;
        }
    }
    exponent += exponentShift;
    // Apply the exponent: positive powers multiply the mantissa or lower the scale.
    while (exponent > 0)
    {
        // Lowering the scale costs no mantissa room, so it is used up first: "1.5e1" is 15 with
        // scale 1 and becomes 15 with scale 0.
        if (scale > 0)
            --scale;
        else
        {
            mantissa *= 10;
            if (mantissa >= kMantissaLimit)
            {
                overflow = true;
                return false;
            }
        }
        --exponent;
    }
    while (exponent < 0)
    {
        // Raising the scale is exact, so "1e-2" becomes 1 with scale 2. At scale 28 digits must
        // leave the mantissa instead: "5e-29" reaches 5 with scale 28, and the last step rounds it
        // to 1, which is 1e-28.
        if (scale < 28)
            ++scale;
        else
        {
            const bool up = mantissa % 10 >= 5;
            mantissa = mantissa / 10 + (up ? 1 : 0);
        }
        ++exponent;
    }
    result = MakeDecimal(mantissa, scale, negative);
    return true;
}

// Strips trailing zeros while there is scale to give back, so that equal values get one form: 110
// with scale 2 becomes 11 with scale 1. Zeros of a whole number stay, as the scale never goes
// below 0, and a zero mantissa ends at scale 0.
void Normalize(U128& mantissa, int32_t& scale)
{
    while (scale > 0 && mantissa % 10 == 0)
    {
        mantissa /= 10;
        --scale;
    }
}
} // namespace

Decimal Decimal::FromInt64(int64_t value)
{
    const bool negative = value < 0;
    // Negating in unsigned arithmetic gives the right magnitude for INT64_MIN too, 2^63, where
    // negating the signed value would overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return MakeDecimal(magnitude, 0, negative);
}

Decimal Decimal::FromUInt64(uint64_t value)
{
    return MakeDecimal(value, 0, false);
}

Decimal Decimal::FromDouble(double value)
{
    // The self-comparison is true only for NaN, which would otherwise pass both range tests.
    if (value != value || value > 7.9228162514264337593543950335e28 || value < -7.9228162514264337593543950335e28)
        Runtime::ThrowOverflow("Value was either too large or too small for a Decimal.");
    // The text holds one digit before the point and 14 after it. For 0.1 the parser gets the
    // mantissa 10^14 with scale 14 and exponent -1, so scale 15; Normalize then cuts that to 1
    // with scale 1.
    const std::string text = Number::FormatDouble(value, "E14");
    std::u16string units(text.begin(), text.end());
    Decimal result{};
    bool overflow = false;
    if (!ParseDecimalText(units.data(), static_cast<int32_t>(units.size()), true, u'.', u',', result, overflow))
        Runtime::ThrowOverflow("Value was either too large or too small for a Decimal.");
    U128 mantissa = MantissaOf(result);
    int32_t scale = result.GetScale();
    Normalize(mantissa, scale);
    return MakeDecimal(mantissa, scale, result.IsNegative());
}

bool Decimal::TryParse(const String* text, bool allowExponent, Globalization::CultureInfo* culture, Decimal& result)
{
    // Cleared first, so a failed call leaves zero in result. Bad text and overflow both answer
    // plain false here; Parse is the one that tells them apart.
    result = Decimal{};
    if (text == nullptr)
        return false;
    if (culture == nullptr)
        culture = Globalization::CultureInfo::GetInvariantCulture();
    bool overflow = false;
    return ParseDecimalText(text->GetChars(), text->GetLength(), allowExponent, culture->GetDecimalSeparator(),
                            culture->GetGroupSeparator(), result, overflow);
}

Decimal Decimal::Parse(const String* text, bool allowExponent, Globalization::CultureInfo* culture)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("s");
    if (culture == nullptr)
        culture = Globalization::CultureInfo::GetInvariantCulture();
    Decimal result{};
    bool overflow = false;
    if (ParseDecimalText(text->GetChars(), text->GetLength(), allowExponent, culture->GetDecimalSeparator(),
                         culture->GetGroupSeparator(), result, overflow))
        return result;
    if (overflow)
        Runtime::ThrowOverflow("Value was either too large or too small for a Decimal.");
    Runtime::ThrowFormat("Input string was not in a correct format.");
}

double Decimal::ToDouble() const
{
    double value = static_cast<double>(MantissaOf(*this));
    // Divides once per unit of scale: 110 with scale 2 goes to 11 and then 1.1.
    for (int32_t i = 0; i < GetScale(); ++i)
        value /= 10.0;
    return IsNegative() ? -value : value;
}

int64_t Decimal::ToInt64() const
{
    U128 mantissa = MantissaOf(*this);
    // Integer division drops the fraction before the sign is applied, which is what truncates
    // toward zero: -1.99 is 199 with scale 2, becomes 1, and is returned as -1.
    for (int32_t i = 0; i < GetScale(); ++i)
        mantissa /= 10;
    if (IsNegative())
    {
        // The negative side reaches one further than the positive, so a magnitude of 2^63 is
        // accepted here and gives INT64_MIN.
        if (mantissa > static_cast<U128>(INT64_MAX) + 1)
            Runtime::ThrowOverflow("Value was either too large or too small for an Int64.");
        return static_cast<int64_t>(0 - static_cast<uint64_t>(mantissa));
    }
    if (mantissa > static_cast<U128>(INT64_MAX))
        Runtime::ThrowOverflow("Value was either too large or too small for an Int64.");
    return static_cast<int64_t>(mantissa);
}

String* Decimal::ToString() const
{
    U128 mantissa = MantissaOf(*this);
    std::string digits;
    // Runs at least once, so a zero mantissa still yields the digit "0".
    do
    {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(mantissa % 10)));
        mantissa /= 10;
    } while (mantissa != 0);
    const int32_t scale = GetScale();
    // Pads until at least one digit stands before the point: 5 with scale 2 grows from "5" to
    // "005" and becomes "0.05".
    while (static_cast<int32_t>(digits.size()) <= scale)
        digits.insert(digits.begin(), '0');
    if (scale > 0)
        digits.insert(digits.size() - scale, 1, '.');
    if (IsNegative())
        digits.insert(digits.begin(), '-');
    return String::NewUtf8(digits.c_str());
}

bool Decimal::Equals(const Decimal& other) const
{
    U128 a = MantissaOf(*this);
    U128 b = MantissaOf(other);
    int32_t scaleA = GetScale();
    int32_t scaleB = other.GetScale();
    // Zeros are equal whatever their scale or sign, so this has to come before the sign test.
    if (a == 0 && b == 0)
        return true;
    if (IsNegative() != other.IsNegative())
        return false;
    Normalize(a, scaleA);
    Normalize(b, scaleB);
    return a == b && scaleA == scaleB;
}

int32_t Decimal::GetHashCode() const
{
    U128 mantissa = MantissaOf(*this);
    int32_t scale = GetScale();
    // Needed so that equal values hash alike: 1.10 and 1.1 both hash as 11 with scale 1. The sign
    // is mixed in only for a nonzero mantissa, matching the treatment of zeros in Equals.
    Normalize(mantissa, scale);
    const uint64_t low = static_cast<uint64_t>(mantissa);
    return static_cast<int32_t>(low ^ (low >> 32) ^ static_cast<uint64_t>(mantissa >> 64)) ^ scale ^
           (IsNegative() && mantissa != 0 ? 1 : 0);
}

// Answers null for a null box or a box of another class. The format argument is ignored, so the
// text is that of ToString.
String* Decimal::FormatBoxed(Object* box, const String*)
{
    if (box == nullptr || Runtime::GetObjectClass(box) != Runtime::ClassOf<Decimal>())
        return nullptr;
    return static_cast<Decimal*>(Runtime::Unbox(box))->ToString();
}
} // namespace System
