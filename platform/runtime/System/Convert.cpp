/*
 * Converts boxed values by asking GetTypeCode what the box holds, reading the payload as exactly
 * that type and then converting it. Most integer results pass through ToInt64, and the narrower
 * conversions only add their own range check to its result. Types that would lose their value or
 * fail on that path, such as fractions and large unsigned numbers, are handled before it where the
 * target can hold them. The Base64 half turns groups of three bytes into four characters and back,
 * and shares only the alphabet between the two directions.
 */
#include "platform/runtime/System/Convert.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cmath>
#include <cstring>

namespace System
{
namespace
{
// Compares class identity, not inheritance, so an enumeration must be replaced by its underlying
// class before the call, as GetTypeCode does. Classes not listed here answer Object.
TypeCode CodeOfClass(const Runtime::Class* klass)
{
    if (klass == Runtime::ClassOf<bool>())
        return TypeCode::Boolean;
    if (klass == Runtime::ClassOf<char16_t>())
        return TypeCode::Char;
    if (klass == Runtime::ClassOf<int8_t>())
        return TypeCode::SByte;
    if (klass == Runtime::ClassOf<uint8_t>())
        return TypeCode::Byte;
    if (klass == Runtime::ClassOf<int16_t>())
        return TypeCode::Int16;
    if (klass == Runtime::ClassOf<uint16_t>())
        return TypeCode::UInt16;
    if (klass == Runtime::ClassOf<int32_t>())
        return TypeCode::Int32;
    if (klass == Runtime::ClassOf<uint32_t>())
        return TypeCode::UInt32;
    if (klass == Runtime::ClassOf<int64_t>())
        return TypeCode::Int64;
    if (klass == Runtime::ClassOf<uint64_t>())
        return TypeCode::UInt64;
    if (klass == Runtime::ClassOf<float>())
        return TypeCode::Single;
    if (klass == Runtime::ClassOf<double>())
        return TypeCode::Double;
    if (klass == Runtime::ClassOf<Decimal>())
        return TypeCode::Decimal;
    if (klass == Runtime::ClassOf<DateTime>())
        return TypeCode::DateTime;
    if (klass == Runtime::ClassOf<String>())
        return TypeCode::String;
    return TypeCode::Object;
}

void* Payload(Object* value)
{
    return Runtime::Unbox(value);
}

[[noreturn]] void ThrowNoConversion()
{
    Runtime::ThrowInvalidCast("Invalid cast from the value's type to the requested type.");
}

int64_t RoundToInt64(double value)
{
    // The test is written as a negated "inside the range", so NaN, which fails each comparison,
    // raises the overflow as well instead of reaching the cast.
    if (!(value > -9223372036854775809.0 && value < 9223372036854775808.0))
        Runtime::ThrowOverflow("Value was either too large or too small for an Int64.");
    // Rounds under the current floating-point mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4. A plain cast would cut the fraction off.
    return static_cast<int64_t>(std::nearbyint(value));
}

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet. Characters outside it give -1, and that includes '=' and white space,
// which FromBase64Chars relies on in its second pass.
int Base64Value(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

[[noreturn]] void ThrowBadBase64()
{
    Runtime::ThrowFormat("The input is not a valid Base-64 string as it contains a non-base 64 character, more than "
                         "two padding characters, or an illegal character among the padding characters.");
}
} // namespace

TypeCode Convert::GetTypeCode(Object* value)
{
    if (value == nullptr)
        return TypeCode::Empty;
    const Runtime::Class* klass = Runtime::GetObjectClass(value);
    // An enumeration box holds just its underlying integer, so answering that integer's code lets
    // the conversions read the payload without a case for enumerations.
    if (klass->IsEnum())
        klass = klass->GetElementClass();
    return CodeOfClass(klass);
}

bool Convert::IsConvertible(Object* value)
{
    // Null needs its own test because its code is Empty, not Object.
    return value != nullptr && GetTypeCode(value) != TypeCode::Object;
}

int64_t Convert::ToInt64(Object* value)
{
    switch (GetTypeCode(value))
    {
    case TypeCode::Boolean: return *static_cast<bool*>(Payload(value)) ? 1 : 0;
    case TypeCode::Char: return *static_cast<char16_t*>(Payload(value));
    case TypeCode::SByte: return *static_cast<int8_t*>(Payload(value));
    case TypeCode::Byte: return *static_cast<uint8_t*>(Payload(value));
    case TypeCode::Int16: return *static_cast<int16_t*>(Payload(value));
    case TypeCode::UInt16: return *static_cast<uint16_t*>(Payload(value));
    case TypeCode::Int32: return *static_cast<int32_t*>(Payload(value));
    case TypeCode::UInt32: return *static_cast<uint32_t*>(Payload(value));
    case TypeCode::Int64: return *static_cast<int64_t*>(Payload(value));
    case TypeCode::UInt64:
    {
        // The upper half of the unsigned range has no signed counterpart; casting it unchecked
        // would turn 18446744073709551615 into -1.
        const uint64_t v = *static_cast<uint64_t*>(Payload(value));
        if (v > static_cast<uint64_t>(INT64_MAX))
            Runtime::ThrowOverflow("Value was either too large or too small for an Int64.");
        return static_cast<int64_t>(v);
    }
    // Widening a float to double is exact, so both floating types can share one rounding and range
    // check.
    case TypeCode::Single: return RoundToInt64(*static_cast<float*>(Payload(value)));
    case TypeCode::Double: return RoundToInt64(*static_cast<double*>(Payload(value)));
    case TypeCode::Decimal: return static_cast<Decimal*>(Payload(value))->ToInt64();
    // A string is the object itself and not a box, so it is cast directly and never goes through
    // Payload.
    case TypeCode::String: return Number::ParseInt64(static_cast<String*>(value));
    // Null converts to 0 here, and therefore also in ToUInt64, ToInt32 and ToByte, which build on
    // this result.
    case TypeCode::Empty: return 0;
    default: ThrowNoConversion();
    }
}

uint64_t Convert::ToUInt64(Object* value)
{
    // Read directly because the signed path below raises for values above INT64_MAX.
    if (GetTypeCode(value) == TypeCode::UInt64)
        return *static_cast<uint64_t*>(Payload(value));
    // The sign is tested after rounding: a double of -0.4 becomes 0 and is accepted, while -1
    // raises.
    const int64_t v = ToInt64(value);
    if (v < 0)
        Runtime::ThrowOverflow("Value was either too large or too small for a UInt64.");
    return static_cast<uint64_t>(v);
}

int32_t Convert::ToInt32(Object* value)
{
    // Rounding comes before the range check, so 2147483647.4 still fits, while 2147483647.5 rounds
    // up to 2147483648 and raises.
    const int64_t v = ToInt64(value);
    if (v < INT32_MIN || v > INT32_MAX)
        Runtime::ThrowOverflow("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(v);
}

uint8_t Convert::ToByte(Object* value)
{
    // As in ToInt32, the limit applies to the rounded value: 255.4 gives 255, but 255.5 rounds to
    // 256 and raises.
    const int64_t v = ToInt64(value);
    if (v < 0 || v > 255)
        Runtime::ThrowOverflow("Value was either too large or too small for an unsigned byte.");
    return static_cast<uint8_t>(v);
}

char16_t Convert::ToChar(Object* value)
{
    switch (GetTypeCode(value))
    {
    case TypeCode::Char: return *static_cast<char16_t*>(Payload(value));
    case TypeCode::String:
    {
        String* text = static_cast<String*>(value);
        // The length counts UTF-16 units, so one character stored as a surrogate pair has length 2
        // and raises too.
        if (text->GetLength() != 1)
            Runtime::ThrowFormat("String must be exactly one character long.");
        return text->GetChars()[0];
    }
    // These codes must be refused by name: ToInt64 would accept a boolean, a floating value or a
    // Decimal, and the default branch would then make a character of it.
    case TypeCode::Boolean:
    case TypeCode::Single:
    case TypeCode::Double:
    case TypeCode::Decimal:
    case TypeCode::DateTime:
    case TypeCode::Object: ThrowNoConversion();
    // Leaves the integers and null; null arrives as 0 and gives the character U+0000.
    default:
    {
        const int64_t v = ToInt64(value);
        if (v < 0 || v > 0xFFFF)
            Runtime::ThrowOverflow("Value was either too large or too small for a character.");
        return static_cast<char16_t>(v);
    }
    }
}

bool Convert::ToBoolean(Object* value)
{
    switch (GetTypeCode(value))
    {
    case TypeCode::Boolean: return *static_cast<bool*>(Payload(value));
    // Fractions are compared with zero directly. Through ToInt64 a value of 0.25 would round to 0
    // and come out false. NaN is not equal to zero and so gives true.
    case TypeCode::Single: return *static_cast<float*>(Payload(value)) != 0;
    case TypeCode::Double: return *static_cast<double*>(Payload(value)) != 0;
    case TypeCode::Decimal: return static_cast<Decimal*>(Payload(value))->ToDouble() != 0;
    case TypeCode::String:
    {
        String* text = StringFormatter::Trim(static_cast<String*>(value));
        // Setting bit 0x20 maps an ASCII capital to its small letter ('T' 0x54 becomes 't' 0x74),
        // so the match ignores case without a culture. White space around the word is already
        // trimmed.
        if (text->GetLength() == 4 && (text->GetChars()[0] | 0x20) == u't' && (text->GetChars()[1] | 0x20) == u'r' &&
            (text->GetChars()[2] | 0x20) == u'u' && (text->GetChars()[3] | 0x20) == u'e')
            return true;
        if (text->GetLength() == 5 && (text->GetChars()[0] | 0x20) == u'f' && (text->GetChars()[1] | 0x20) == u'a' &&
            (text->GetChars()[2] | 0x20) == u'l' && (text->GetChars()[3] | 0x20) == u's' &&
            (text->GetChars()[4] | 0x20) == u'e')
            return false;
        // Only the two words are accepted: the text "1" raises here, although the number 1
        // converts to true.
        Runtime::ThrowFormat("String was not recognized as a valid Boolean.");
    }
    case TypeCode::Char:
    case TypeCode::DateTime:
    case TypeCode::Object: ThrowNoConversion();
    case TypeCode::Empty: return false;
    default: return ToInt64(value) != 0;
    }
}

double Convert::ToDouble(Object* value)
{
    switch (GetTypeCode(value))
    {
    case TypeCode::Single: return *static_cast<float*>(Payload(value));
    case TypeCode::Double: return *static_cast<double*>(Payload(value));
    case TypeCode::Decimal: return static_cast<Decimal*>(Payload(value))->ToDouble();
    // Converted without ToInt64, which would raise above INT64_MAX.
    case TypeCode::UInt64: return static_cast<double>(*static_cast<uint64_t*>(Payload(value)));
    case TypeCode::String: return Number::ParseDouble(static_cast<String*>(value));
    case TypeCode::Char:
    case TypeCode::DateTime:
    case TypeCode::Object: ThrowNoConversion();
    // Booleans, the remaining integers and null (as 0). Integers beyond 2^53 may lose their last
    // digits: 9007199254740993 becomes 9007199254740992.
    default: return static_cast<double>(ToInt64(value));
    }
}

Decimal Convert::ToDecimal(Object* value)
{
    switch (GetTypeCode(value))
    {
    case TypeCode::Decimal: return *static_cast<Decimal*>(Payload(value));
    case TypeCode::Single: return Decimal::FromDouble(*static_cast<float*>(Payload(value)));
    case TypeCode::Double: return Decimal::FromDouble(*static_cast<double*>(Payload(value)));
    case TypeCode::UInt64: return Decimal::FromUInt64(*static_cast<uint64_t*>(Payload(value)));
    case TypeCode::String: return Decimal::Parse(static_cast<String*>(value), false, nullptr);
    case TypeCode::Char:
    case TypeCode::DateTime:
    case TypeCode::Object: ThrowNoConversion();
    // Booleans and integers reach the Decimal exactly through the 64-bit value; null gives 0.
    default: return Decimal::FromInt64(ToInt64(value));
    }
}

DateTime Convert::ToDateTime(Object* value)
{
    if (GetTypeCode(value) == TypeCode::DateTime)
        return *static_cast<DateTime*>(Payload(value));
    // Null gives tick 0, midnight on 1 January 0001.
    if (value == nullptr)
        return DateTime{};
    ThrowNoConversion();
}

String* Convert::ToString(Object* value)
{
    if (value == nullptr)
        return nullptr;
    switch (GetTypeCode(value))
    {
    // The same string object is returned, not a copy.
    case TypeCode::String: return static_cast<String*>(value);
    case TypeCode::Decimal: return static_cast<Decimal*>(Payload(value))->ToString();
    default: return value->ToString();
    }
}

int32_t Convert::ToBase64Chars(const uint8_t* bytes, int32_t count, char16_t* out)
{
    int32_t written = 0;
    int32_t i = 0;
    for (; i + 3 <= count; i += 3)
    {
        // Three bytes form one 24-bit number that is cut into four 6-bit indexes, highest first.
        // The bytes 4D 61 6E give 19, 22, 5 and 46, which is "TWFu". The first index needs no mask
        // because only six bits remain above bit 18.
        const uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out[written++] = kAlphabet[group >> 18];
        out[written++] = kAlphabet[(group >> 12) & 63];
        out[written++] = kAlphabet[(group >> 6) & 63];
        out[written++] = kAlphabet[group & 63];
    }
    // One byte left over fills two characters, the second with four zero bits at its end, and two
    // '=' complete the group: 4D gives "TQ==".
    if (count - i == 1)
    {
        const uint32_t group = bytes[i] << 16;
        out[written++] = kAlphabet[group >> 18];
        out[written++] = kAlphabet[(group >> 12) & 63];
        out[written++] = u'=';
        out[written++] = u'=';
    }
    else if (count - i == 2)
    {
        // Two bytes left over fill three characters, the last with two zero bits at its end: 4D 61
        // gives "TWE=".
        const uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out[written++] = kAlphabet[group >> 18];
        out[written++] = kAlphabet[(group >> 12) & 63];
        out[written++] = kAlphabet[(group >> 6) & 63];
        out[written++] = u'=';
    }
    return written;
}

String* Convert::ToBase64String(const uint8_t* bytes, int32_t count)
{
    // Rounds up to whole groups before multiplying, so 4 bytes need 6 / 3 * 4 = 8 characters. This
    // equals what ToBase64Chars writes, so no character of the uninitialized string stays unset.
    String* text = String::NewUninitialized((count + 2) / 3 * 4);
    ToBase64Chars(bytes, count, text->GetCharsForInit());
    return text;
}

String* Convert::ToBase64String(ArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull("inArray");
    return ToBase64String(bytes->Data(), bytes->GetLength());
}

ArrayOf<uint8_t>* Convert::FromBase64Chars(const char16_t* chars, int32_t count)
{
    // First pass: count the significant characters and check the padding.
    int32_t significant = 0;
    int32_t padding = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const char16_t c = chars[i];
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        if (c == u'=')
        {
            ++padding;
            continue;
        }
        // Once a '=' was seen only more padding or white space may follow; "TQ=A" is refused here.
        if (padding > 0 || Base64Value(c) < 0)
            ThrowBadBase64();
        ++significant;
    }
    if (padding > 2 || (significant + padding) % 4 != 0 || (padding > 0 && (significant + padding) % 4 != 0))
        Runtime::ThrowFormat("Invalid length for a Base-64 char array or string.");
    if (significant % 4 == 1)
        ThrowBadBase64();
    // A last group of two characters carries one byte and one of three carries two. "TWE=" has
    // three significant characters, so the length is 0 + 2.
    const int32_t length = significant / 4 * 3 + (significant % 4 == 0 ? 0 : significant % 4 - 1);
    ArrayOf<uint8_t>* result = ArrayOf<uint8_t>::New(length);
    uint8_t* out = result->Data();
    uint32_t group = 0;
    int32_t bits = 0;
    int32_t written = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // The first pass has refused all foreign characters, so a negative value here can only be
        // white space or padding.
        const int value = Base64Value(chars[i]);
        if (value < 0)
            continue;
        // group works as a shift register: bits counts those not yet written, and older ones move
        // up and are cut off by the cast to a byte. Over four characters bits goes 6, 12 to 4, 10
        // to 2, 8 to 0, which yields three bytes.
        group = (group << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            // Bits left after the last whole byte are dropped whatever their value, so "TWF="
            // decodes to the same two bytes as "TWE=".
            if (written < length)
                out[written++] = static_cast<uint8_t>(group >> bits);
        }
    }
    return result;
}

ArrayOf<uint8_t>* Convert::FromBase64String(const String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("s");
    return FromBase64Chars(text->GetChars(), text->GetLength());
}
} // namespace System
