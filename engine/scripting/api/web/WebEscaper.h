// NuvraEngine.WebEscaper: byte-level escaping for URLs (escape '%', space '+', lower-case hex)
// and for the Q encoding of RFC 2047 words (escape '=', space '_', upper-case hex). A space is
// written as the space byte; bytes below 32, above 126 or in the forbidden set are escaped with
// two hex digits, high nibble first. A null input raises NullReferenceException. Any thread.
#pragma once

#include <cstdint>
#include <string>

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Text
{
class Encoding;
}
} // namespace System

namespace NuvraEngine
{
class WebEscaper
{
public:
    using ByteArray = System::ArrayOf<uint8_t>;

    // The ASCII text of the escaped bytes of s in the encoding.
    static System::String* UrlEncode(System::String* s, System::Text::Encoding* encoding);
    static ByteArray* UrlEncode(ByteArray* bytes);
    static System::String* QEncode(System::String* s, System::Text::Encoding* encoding);
    static ByteArray* EscapeBytes(ByteArray* input, uint8_t escape, uint8_t space, const char* forbidden,
                                  const char* digits);
    static ByteArray* ByteToHex(uint8_t b, const char* digits);
    // A null array raises NullReferenceException.
    static bool ContainsByte(ByteArray* array, uint8_t b);
    // Every byte in 32..126 (an empty array is clean).
    static bool IsSevenBitClean(ByteArray* bytes);
    static bool IsSevenBitClean(System::String* s, System::Text::Encoding* encoding);

    // The escaping itself over plain bytes, appended to out.
    static void EscapeInto(const uint8_t* input, size_t length, uint8_t escape, uint8_t space, const char* forbidden,
                           const char* digits, std::string& out);

    static const char* UrlHexDigits();
    static const char* QHexDigits();
    static const char* UrlForbidden();
    static const char* QForbidden();
};
} // namespace NuvraEngine
