/*
 * Rewrites bytes so that they can stand in a URL or in a Q-encoded header word. Text is first
 * turned into bytes by the caller's encoding, then EscapeInto does the work for both forms, which
 * differ just in escape byte, space byte, forbidden set and hex digits. The result goes back as a
 * new array or as ASCII text. The shared state is two lookup tables, built on the first call and
 * only read afterwards.
 */
#include "engine/scripting/api/web/WebEscaper.h"

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/Encoding.h"
#include "platform/runtime/Throw.h"

#include <cstring>

namespace NuvraEngine
{
namespace
{
// Indexed by half a byte, 0 to 15. Byte 0xE9 becomes "%e9" in a URL and "=E9" in a Q-encoded word.
constexpr char kUrlHexDigits[] = "0123456789abcdef";
constexpr char kQHexDigits[] = "0123456789ABCDEF";
// Every printable ASCII character but letters, digits and "-._*" (space is written as '+').
constexpr char kUrlForbidden[] = "!\"#$%&'()+,/:;<=>?@[\\]^`{|}~";
// The characters a Q-encoded word must escape inside a quoted header parameter.
constexpr char kQForbidden[] = "=?_\"";

WebEscaper::ByteArray* BytesOfText(const std::string& text)
{
    auto* bytes = WebEscaper::ByteArray::New(static_cast<int32_t>(text.size()));
    // Empty text skips the copy because memcpy needs valid pointers even for a count of zero.
    if (!text.empty())
        std::memcpy(bytes->Data(), text.data(), text.size());
    return bytes;
}

// The callers pass escaped output, which holds bytes below 128 only, so each byte becomes one
// character.
System::String* AsciiTextOf(const std::string& bytes)
{
    return System::Text::Encoding::get_ASCII()->GetString(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                          static_cast<int32_t>(bytes.size()));
}

WebEscaper::ByteArray* BytesIn(System::String* s, System::Text::Encoding* encoding)
{
    if (encoding == nullptr)
        Runtime::ThrowNullReference();
    return encoding->GetBytes(s);
}
} // namespace

const char* WebEscaper::UrlHexDigits()
{
    return kUrlHexDigits;
}
const char* WebEscaper::QHexDigits()
{
    return kQHexDigits;
}
// EscapeInto compares addresses, so passing this very pointer selects the prebuilt table; an equal
// set stored elsewhere gives the same output through a table filled for that call.
const char* WebEscaper::UrlForbidden()
{
    return kUrlForbidden;
}
const char* WebEscaper::QForbidden()
{
    return kQForbidden;
}

// With the URL settings "a b&" becomes "a+b%26". The space test comes first, so a space is never
// hex-escaped, even if the forbidden set contains it. The forbidden set should hold the escape and
// space bytes, as both built-in sets do: a literal '+' becomes "%2b" and stays distinct from a
// space.
void WebEscaper::EscapeInto(const uint8_t* input, size_t length, uint8_t escape, uint8_t space, const char* forbidden,
                            const char* digits, std::string& out)
{
    // The bytes that take an escape: a table per set (the engine's two sets built once), looked
    // up rather than searched per byte.
    struct EscapeTable
    {
        explicit EscapeTable(const char* set) { Fill(set, escaped); }
        static void Fill(const char* set, bool* table)
        {
            for (int32_t b = 0; b < 256; ++b)
                table[b] = b < 32 || b > 126;
            // A null set adds nothing, leaving just the bytes outside 32 to 126. The cast matters
            // because char may be signed and would give a negative index.
            for (const char* f = set; f != nullptr && *f != 0; ++f)
                table[static_cast<uint8_t>(*f)] = true;
        }
        bool escaped[256];
    };
    static const EscapeTable s_Url(kUrlForbidden);
    static const EscapeTable s_Q(kQForbidden);
    bool custom[256];
    const bool* escaped = forbidden == kUrlForbidden ? s_Url.escaped : forbidden == kQForbidden ? s_Q.escaped : nullptr;
    if (escaped == nullptr)
    {
        EscapeTable::Fill(forbidden, custom);
        escaped = custom;
    }
    // At most three bytes a byte: out grows once and is cut to what was written.
    const size_t start = out.size();
    // The write pointer is taken after this call, since resizing can move the buffer.
    out.resize(start + length * 3);
    char* at = out.data() + start;
    for (size_t i = 0; i < length; ++i)
    {
        const uint8_t b = input[i];
        if (b == 32)
            *at++ = static_cast<char>(space);
        else if (escaped[b])
        {
            *at++ = static_cast<char>(escape);
            *at++ = digits[b >> 4];
            *at++ = digits[b & 15];
        }
        else
            *at++ = static_cast<char>(b);
    }
    // Measured from the beginning of out, so earlier content is kept: with 4 bytes already there,
    // "a b&" grows it to 16 and this cuts it to 10.
    out.resize(static_cast<size_t>(at - out.data()));
}

WebEscaper::ByteArray* WebEscaper::EscapeBytes(ByteArray* input, uint8_t escape, uint8_t space, const char* forbidden,
                                               const char* digits)
{
    if (input == nullptr)
        Runtime::ThrowNullReference();
    std::string out;
    EscapeInto(input->Data(), static_cast<size_t>(input->GetLength()), escape, space, forbidden, digits, out);
    return BytesOfText(out);
}

// The encoding decides the escapes: U+00E9 gives "%c3%a9" in UTF-8 but "%e9" in Latin-1.
System::String* WebEscaper::UrlEncode(System::String* s, System::Text::Encoding* encoding)
{
    ByteArray* bytes = BytesIn(s, encoding);
    std::string out;
    EscapeInto(bytes->Data(), static_cast<size_t>(bytes->GetLength()), '%', '+', kUrlForbidden, kUrlHexDigits, out);
    return AsciiTextOf(out);
}

WebEscaper::ByteArray* WebEscaper::UrlEncode(ByteArray* bytes)
{
    return EscapeBytes(bytes, '%', '+', kUrlForbidden, kUrlHexDigits);
}

// Gives the inner text of an encoded word, without its "=?" and "?=" frame: "a=b c" becomes
// "a=3Db_c".
System::String* WebEscaper::QEncode(System::String* s, System::Text::Encoding* encoding)
{
    ByteArray* bytes = BytesIn(s, encoding);
    std::string out;
    EscapeInto(bytes->Data(), static_cast<size_t>(bytes->GetLength()), '=', '_', kQForbidden, kQHexDigits, out);
    return AsciiTextOf(out);
}

// The digits string must have at least 16 characters, as the two halves of the byte index it
// directly.
WebEscaper::ByteArray* WebEscaper::ByteToHex(uint8_t b, const char* digits)
{
    ByteArray* hex = ByteArray::New(2);
    hex->At(0) = static_cast<uint8_t>(digits[b >> 4]);
    hex->At(1) = static_cast<uint8_t>(digits[b & 15]);
    return hex;
}

bool WebEscaper::ContainsByte(ByteArray* array, uint8_t b)
{
    if (array == nullptr)
        Runtime::ThrowNullReference();
    for (uint8_t value : *array)
    {
        if (value == b)
            return true;
    }
    return false;
}

// Stricter than a test for bytes below 128: tab, line breaks and 127 also fail.
bool WebEscaper::IsSevenBitClean(ByteArray* bytes)
{
    if (bytes == nullptr)
        Runtime::ThrowNullReference();
    for (uint8_t value : *bytes)
    {
        if (value < 32 || value > 126)
            return false;
    }
    return true;
}

// The answer is about the encoded bytes, so even plain letters fail in UTF-16, where they contain
// zero bytes.
bool WebEscaper::IsSevenBitClean(System::String* s, System::Text::Encoding* encoding)
{
    return IsSevenBitClean(BytesIn(s, encoding));
}
} // namespace NuvraEngine
