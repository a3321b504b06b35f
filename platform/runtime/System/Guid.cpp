/*
 * Converts identifiers between fields, 16 bytes and text. Two byte orders are in play: FromBytes
 * and ToBytes put the least significant byte of a, b and c first, while text shows the most
 * significant first. Parsing therefore goes through ParseDigits and FromOrdered, and ToString
 * reorders what ToBytes gives. The eight bytes from d on have the same order in both.
 */
#include "platform/runtime/System/Guid.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <random>
#include <string>

namespace System
{
namespace
{
// Returns 0 to 15, or -1 for any other character, a misplaced dash included.
int HexValueOf(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The 16 bytes in text order (a, b, c most significant first) from 32 hexadecimal digits.
bool ParseDigits(const char16_t* chars, int32_t length, bool dashed, uint8_t (&ordered)[16])
{
    int32_t digit = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        // Dashes are required at exactly these indexes, which splits 36 characters into groups of
        // 8, 4, 4, 4 and 12 digits. They do not advance the digit counter.
        if (dashed && (i == 8 || i == 13 || i == 18 || i == 23))
        {
            if (chars[i] != u'-')
                return false;
            continue;
        }
        const int value = HexValueOf(chars[i]);
        if (value < 0 || digit >= 32)
            return false;
        // An even digit is the high half of a byte and assigns it; the odd one that follows fills
        // the low half. "3f" becomes 0x30, then 0x3F.
        if (digit % 2 == 0)
            ordered[digit / 2] = static_cast<uint8_t>(value << 4);
        else
            ordered[digit / 2] |= static_cast<uint8_t>(value);
        ++digit;
    }
    return digit == 32;
}

Guid FromOrdered(const uint8_t (&o)[16])
{
    Guid guid{};
    // The top byte is widened to unsigned first, as shifting a value of 0x80 or more by 24 would
    // overflow a signed int.
    guid.a = static_cast<int32_t>((static_cast<uint32_t>(o[0]) << 24) | (o[1] << 16) | (o[2] << 8) | o[3]);
    guid.b = static_cast<int16_t>((o[4] << 8) | o[5]);
    guid.c = static_cast<int16_t>((o[6] << 8) | o[7]);
    // Copies eight bytes starting at d, so d to k must stay adjacent and in this order.
    std::memcpy(&guid.d, o + 8, 8);
    return guid;
}
} // namespace

Guid Guid::NewGuid()
{
    // One generator per thread, seeded on the thread's first call, so no lock is needed.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    uint8_t bytes[16];
    const uint64_t first = generator();
    const uint64_t second = generator();
    std::memcpy(bytes, &first, 8);
    std::memcpy(bytes + 8, &second, 8);
    // FromBytes takes c from bytes 6 and 7, low byte first, so byte 7 holds the first digit of the
    // third text group: 0xA7 becomes 0x47 and prints as "47". The next line makes the fourth group
    // start with 8, 9, a or b.
    bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40); // version 4 (high byte of c)
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // the RFC 4122 variant
    return FromBytes(bytes, 16);
}

bool Guid::TryParse(const String* text, Guid& result)
{
    // Cleared before any check, so a failed parse leaves the all-zero value in result, not the
    // caller's old one.
    result = Guid{};
    if (text == nullptr)
        return false;
    const char16_t* chars = text->GetChars();
    int32_t length = text->GetLength();
    // Only spaces and tabs are trimmed; a line break still makes the text malformed.
    while (length > 0 && (chars[0] == u' ' || chars[0] == u'\t'))
        ++chars, --length;
    while (length > 0 && (chars[length - 1] == u' ' || chars[length - 1] == u'\t'))
        --length;
    uint8_t ordered[16] = {};
    bool ok = false;
    // The length alone selects the form: 32 is bare digits, 36 dashed, 38 dashed inside a matching
    // pair. "{...)" fails because both ends are tested together.
    if (length == 32)
        ok = ParseDigits(chars, 32, false, ordered);
    else if (length == 36)
        ok = ParseDigits(chars, 36, true, ordered);
    else if (length == 38 && ((chars[0] == u'{' && chars[37] == u'}') || (chars[0] == u'(' && chars[37] == u')')))
        ok = ParseDigits(chars + 1, 36, true, ordered);
    if (ok)
        result = FromOrdered(ordered);
    return ok;
}

Guid Guid::Parse(const String* text)
{
    // Checked here because TryParse reports null as a plain false, which would surface as a format
    // error.
    if (text == nullptr)
        Runtime::ThrowArgumentNull("input");
    Guid result{};
    if (!TryParse(text, result))
        Runtime::ThrowFormat("Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
    return result;
}

Guid Guid::FromBytes(const uint8_t* bytes, int32_t count)
{
    if (bytes == nullptr || count != 16)
        Runtime::ThrowArgument("Byte array for GUID must be exactly 16 bytes long.");
    Guid guid{};
    guid.a = static_cast<int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
    guid.b = static_cast<int16_t>(bytes[4] | (bytes[5] << 8));
    guid.c = static_cast<int16_t>(bytes[6] | (bytes[7] << 8));
    std::memcpy(&guid.d, bytes + 8, 8);
    return guid;
}

void Guid::ToBytes(uint8_t (&out)[16]) const
{
    // Unsigned copies keep the right shifts below from dragging in sign bits.
    const uint32_t ua = static_cast<uint32_t>(a);
    const uint16_t ub = static_cast<uint16_t>(b);
    const uint16_t uc = static_cast<uint16_t>(c);
    out[0] = static_cast<uint8_t>(ua);
    out[1] = static_cast<uint8_t>(ua >> 8);
    out[2] = static_cast<uint8_t>(ua >> 16);
    out[3] = static_cast<uint8_t>(ua >> 24);
    out[4] = static_cast<uint8_t>(ub);
    out[5] = static_cast<uint8_t>(ub >> 8);
    out[6] = static_cast<uint8_t>(uc);
    out[7] = static_cast<uint8_t>(uc >> 8);
    std::memcpy(out + 8, &d, 8);
}

ArrayOf<uint8_t>* Guid::ToByteArray() const
{
    uint8_t bytes[16];
    ToBytes(bytes);
    ArrayOf<uint8_t>* array = ArrayOf<uint8_t>::New(16);
    std::memcpy(array->Data(), bytes, 16);
    return array;
}

String* Guid::ToString(const char* format) const
{
    // Only a single letter is accepted, so "DD" is refused although its first letter is valid.
    char style = (format == nullptr || format[0] == '\0') ? 'D' : format[0];
    if ((format != nullptr && format[0] != '\0' && format[1] != '\0') ||
        (style != 'D' && style != 'd' && style != 'N' && style != 'n' && style != 'B' && style != 'b' && style != 'P' &&
         style != 'p'))
        Runtime::ThrowFormat("Format String can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
    // Clearing bit 0x20 turns the lower-case letter into upper case, 'd' (0x64) into 'D' (0x44),
    // so the tests below need one case only.
    style = static_cast<char>(style & ~0x20);
    uint8_t bytes[16];
    ToBytes(bytes);
    // Back to text order: a = 0x00112233 is stored as 33 22 11 00 and must print as "00112233".
    const uint8_t ordered[16] = {bytes[3], bytes[2], bytes[1], bytes[0], bytes[5], bytes[4], bytes[7], bytes[6],
                                 bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]};
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    if (style == 'B')
        text += '{';
    if (style == 'P')
        text += '(';
    for (int i = 0; i < 16; ++i)
    {
        // The dashes fall after 4, 6, 8 and 10 bytes, that is after 8, 12, 16 and 20 digits.
        if (style != 'N' && (i == 4 || i == 6 || i == 8 || i == 10))
            text += '-';
        text += kHex[ordered[i] >> 4];
        text += kHex[ordered[i] & 15];
    }
    if (style == 'B')
        text += '}';
    if (style == 'P')
        text += ')';
    return String::NewUtf8(text.c_str());
}

bool Guid::operator==(const Guid& other) const
{
    // A bytewise comparison works because the fields fill 4 + 2 + 2 + 8 bytes with no padding; a
    // new field that introduces padding would break it.
    return std::memcmp(this, &other, sizeof(Guid)) == 0;
}

int32_t Guid::GetHashCode() const
{
    // The bytes d to g take no part, so values differing only there share a hash. The cast of c to
    // unsigned stops a negative c from overwriting the bits of b.
    return a ^ ((static_cast<int32_t>(b) << 16) | static_cast<uint16_t>(c)) ^ ((h << 24) | (i << 16) | (j << 8) | k);
}

String* Guid::FormatBoxed(Object* box, const String* format)
{
    // A null box or a box of another class yields null and no exception; an unknown format still
    // raises one in ToString.
    if (box == nullptr || Runtime::GetObjectClass(box) != Runtime::ClassOf<Guid>())
        return nullptr;
    const std::string utf8 = String::ToUtf8(format);
    return static_cast<Guid*>(Runtime::Unbox(box))->ToString(utf8.c_str());
}
} // namespace System
