// System::Convert: the convertible-value side of the class library for boxed values. The
// convertible values are the boxed primitives (Boolean, Char, the integers, Single, Double),
// Decimal, DateTime, strings and enumeration boxes (which answer their underlying integer's
// code); GetTypeCode answers Empty for null and Object for anything else, and IsConvertible
// tells the two groups apart. The To* conversions take a convertible value with the invariant
// culture: numbers convert with range checks (OverflowException), floating values round half
// to even into integers, strings parse, booleans give 1 or 0, and a value that has no such
// conversion (a DateTime to a number, any non-convertible object) raises InvalidCastException.
// Base64 is RFC 4648 with padding and no line breaks; decoding skips white space and raises
// FormatException for other characters, a bad length or misplaced padding. Stateless; any
// thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/TypeCode.h"

#include <cstdint>

namespace System
{
class Object;
class String;

struct Convert
{
    static TypeCode GetTypeCode(Object* value);
    static bool IsConvertible(Object* value);

    static bool ToBoolean(Object* value);
    static char16_t ToChar(Object* value);
    static int64_t ToInt64(Object* value);
    static uint64_t ToUInt64(Object* value);
    static int32_t ToInt32(Object* value);
    static uint8_t ToByte(Object* value);
    static double ToDouble(Object* value);
    static Decimal ToDecimal(Object* value);
    static DateTime ToDateTime(Object* value);
    // The invariant text of a convertible value (null for null).
    static String* ToString(Object* value);

    static String* ToBase64String(const uint8_t* bytes, int32_t count);
    static String* ToBase64String(ArrayOf<uint8_t>* bytes);
    // Writes the characters of count bytes (a multiple of 3 unless it is the last piece) to out,
    // which holds at least (count + 2) / 3 * 4 characters; returns how many were written.
    static int32_t ToBase64Chars(const uint8_t* bytes, int32_t count, char16_t* out);
    static ArrayOf<uint8_t>* FromBase64Chars(const char16_t* chars, int32_t count);
    static ArrayOf<uint8_t>* FromBase64String(const String* text);
};
} // namespace System
