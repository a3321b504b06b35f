/*
 * Converts between UTF-16 units and UTF-8 bytes in single forward passes that keep no state
 * between calls. GetByteCount and GetBytes must sort units into the same one- to four-byte cases,
 * because callers size the output by the first and fill it by the second. GetChars goes the other
 * way, checking each sequence as it reads it. The output size is not checked, so the caller must
 * provide enough room.
 */
#include "platform/runtime/System/Text/UTF8Encoding.h"

namespace System::Text
{
namespace
{
bool IsHigh(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}
} // namespace

int32_t UTF8Encoding::GetByteCount(const char16_t* units, int32_t count)
{
    int32_t bytes = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const char16_t c = units[i];
        // An unpaired surrogate falls through to three bytes, the size of the U+FFFD that GetBytes
        // writes for it. A pair counts four, and the extra ++i skips its low half.
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (IsHigh(c) && i + 1 < count && IsLow(units[i + 1]))
            bytes += 4, ++i;
        else
            bytes += 3;
    }
    return bytes;
}

int32_t UTF8Encoding::GetBytes(const char16_t* units, int32_t count, uint8_t* out)
{
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        uint32_t c = units[i];
        if (c < 0x80)
        {
            out[n++] = static_cast<uint8_t>(c);
            continue;
        }
        if (c < 0x800)
        {
            // The upper five bits go in the lead byte and the lower six in the next: U+00E9 gives
            // C3 A9.
            out[n++] = static_cast<uint8_t>(0xC0 | (c >> 6));
            out[n++] = static_cast<uint8_t>(0x80 | (c & 0x3F));
            continue;
        }
        if (IsHigh(static_cast<char16_t>(c)) && i + 1 < count && IsLow(units[i + 1]))
        {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600, written as F0 9F 98 80.
            const uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
            out[n++] = static_cast<uint8_t>(0xF0 | (cp >> 18));
            out[n++] = static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F));
            out[n++] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
            out[n++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
            continue;
        }
        // Complete pairs were handled above, so a surrogate that gets here is unpaired.
        if (IsHigh(static_cast<char16_t>(c)) || IsLow(static_cast<char16_t>(c)))
            c = 0xFFFD;
        out[n++] = static_cast<uint8_t>(0xE0 | (c >> 12));
        out[n++] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
        out[n++] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    }
    return n;
}

int32_t UTF8Encoding::GetChars(const uint8_t* bytes, int32_t count, char16_t* out)
{
    int32_t n = 0;
    int32_t i = 0;
    while (i < count)
    {
        const uint8_t b = bytes[i];
        if (b < 0x80)
        {
            out[n++] = b;
            ++i;
            continue;
        }
        int32_t need;
        uint32_t cp;
        // Bounds for the first continuation byte only. The lead bytes E0 and F0 raise the lower
        // bound to refuse overlong forms; ED lowers the upper one to refuse surrogates, and F4 to
        // refuse values above U+10FFFF.
        uint8_t lowest = 0x80, highest = 0xBF;
        if (b >= 0xC2 && b <= 0xDF)
            need = 1, cp = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF)
        {
            need = 2, cp = b & 0x0F;
            if (b == 0xE0)
                lowest = 0xA0;
            if (b == 0xED)
                highest = 0x9F;
        }
        else if (b >= 0xF0 && b <= 0xF4)
        {
            need = 3, cp = b & 0x07;
            if (b == 0xF0)
                lowest = 0x90;
            if (b == 0xF4)
                highest = 0x8F;
        }
        else
        {
            // Stray continuation bytes, C0, C1 and F5 to FF cannot start a sequence; each one
            // becomes its own U+FFFD.
            out[n++] = 0xFFFD;
            ++i;
            continue;
        }
        int32_t j = 1;
        bool ok = true;
        for (; j <= need; ++j)
        {
            if (i + j >= count)
            {
                ok = false;
                break;
            }
            const uint8_t next = bytes[i + j];
            const uint8_t lo = j == 1 ? lowest : 0x80;
            const uint8_t hi = j == 1 ? highest : 0xBF;
            if (next < lo || next > hi)
            {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok)
        {
            out[n++] = 0xFFFD;
            // Here j counts the lead and the accepted continuation bytes, so it is at least 1 and
            // the loop advances. The refused byte is read again as a new start: E2 82 41 gives
            // U+FFFD and then 'A'.
            i += j; // the maximal malformed subsequence
            continue;
        }
        i += need + 1;
        if (cp >= 0x10000)
        {
            // Reverses the pairing in GetBytes: U+1F600 leaves 0xF600, which splits into 0x3D and
            // 0x200, giving D83D DE00.
            cp -= 0x10000;
            out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
        else
            out[n++] = static_cast<char16_t>(cp);
    }
    return n;
}
} // namespace System::Text
