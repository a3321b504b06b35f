// System::Text::UTF8Encoding: the class library's UTF-8 encoding with replacement characters.
// Encoding: a high surrogate followed by a low one is one four-byte sequence; an unpaired
// surrogate becomes U+FFFD (EF BF BD). Decoding: each maximal malformed subsequence becomes one
// U+FFFD. Stateless over whole buffers: a sequence cut at a buffer's end decodes as malformed,
// so callers hand in complete sequences. Any thread.
#pragma once

#include <cstdint>

namespace System::Text
{
struct UTF8Encoding
{
    // Bytes of the UTF-8 form of the units.
    static int32_t GetByteCount(const char16_t* units, int32_t count);
    // Writes the bytes to out (room for GetByteCount bytes); returns their number.
    static int32_t GetBytes(const char16_t* units, int32_t count, uint8_t* out);
    // Writes the characters to out (room for GetMaxCharCount(count)); returns their number.
    static int32_t GetChars(const uint8_t* bytes, int32_t count, char16_t* out);
    // The most bytes one UTF-16 unit can need (3), and the most units count bytes can give.
    static constexpr int32_t kMaxBytesPerChar = 3;
    static constexpr int32_t GetMaxCharCount(int32_t byteCount) { return byteCount + 1; }
};
} // namespace System::Text
