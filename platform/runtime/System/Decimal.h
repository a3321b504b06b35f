// System::Decimal ("System.Decimal"): the class library's 128-bit decimal: a 96-bit unsigned
// mantissa, a scale of 0 to 28 (the power of ten it is divided by) and a sign, laid out as
// flags (scale in bits 16-23, sign in bit 31), hi, lo, mid. The scale is kept, so 1.10 and 1.1
// are equal values with different texts. Parsing follows the number styles: white space around,
// a leading sign, one decimal separator and group separators of the culture, and, when allowed,
// an exponent; digits beyond the 28 or 29 that fit are rounded half away from zero. Texts
// are invariant ("-1.10"). Bad text raises FormatException, values beyond the range
// OverflowException. Plain value; any thread.
#pragma once

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class Object;
class String;
namespace Globalization
{
class CultureInfo;
}

struct Decimal
{
    int32_t flags;
    uint32_t hi;
    uint32_t lo;
    uint32_t mid;

    static Decimal FromInt64(int64_t value);
    static Decimal FromUInt64(uint64_t value);
    // The double's 15 significant digits, as the class library converts; NaN and the
    // infinities raise OverflowException.
    static Decimal FromDouble(double value);
    // Null culture: the invariant one.
    static Decimal Parse(const String* text, bool allowExponent, Globalization::CultureInfo* culture);
    static bool TryParse(const String* text, bool allowExponent, Globalization::CultureInfo* culture, Decimal& result);

    int32_t GetScale() const { return (flags >> 16) & 0xFF; }
    bool IsNegative() const { return flags < 0; }
    double ToDouble() const;
    // Truncates toward zero; outside the 64-bit range OverflowException.
    int64_t ToInt64() const;
    String* ToString() const;

    bool Equals(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return Equals(other); }
    int32_t GetHashCode() const;

    static String* FormatBoxed(Object* box, const String* format);
};
} // namespace System
