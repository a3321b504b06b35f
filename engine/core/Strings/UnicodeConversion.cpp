/*
 * Decodes UTF-8 one sequence at a time into UTF-16 units. The lead byte fixes the number of
 * continuation bytes, the first payload bits and the smallest code point that length may carry;
 * continuation bytes then add six bits each. A malformed sequence ends the whole conversion,
 * though units already written stay in `out`.
 */
#include "engine/core/Strings/UnicodeConversion.h"

namespace
{
bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}
} // namespace

bool ConvertUTF8toUTF16(const char* bytes, int byteLength, uint16_t* out, int* outCount)
{
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    int written = 0;
    int i = 0;
    while (i < byteLength)
    {
        const unsigned char lead = in[i];
        int extra;
        uint32_t code;
        uint32_t minimum;
        if (lead < 0x80)
        {
            out[written++] = lead;
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            extra = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            extra = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            extra = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        else
        {
            *outCount = 0;
            return false;
        }
        // The difference counts the lead byte too: a three-byte sequence with two bytes left gives
        // 2 <= 2 and stops before reading past the input.
        if (byteLength - i <= extra)
        {
            *outCount = 0;
            return false;
        }
        for (int k = 1; k <= extra; ++k)
        {
            if (!IsContinuation(in[i + k]))
            {
                *outCount = 0;
                return false;
            }
            code = (code << 6) | (in[i + k] & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        {
            *outCount = 0;
            return false;
        }
        if (code >= 0x10000)
        {
            // U+1F600 leaves 0xF600: the upper bits 0x3D give 0xD83D, the lower ten bits 0x200
            // give 0xDE00.
            code -= 0x10000;
            out[written++] = static_cast<uint16_t>(0xD800 | (code >> 10));
            out[written++] = static_cast<uint16_t>(0xDC00 | (code & 0x3FF));
        }
        else
        {
            out[written++] = static_cast<uint16_t>(code);
        }
        i += extra + 1;
    }
    *outCount = written;
    return true;
}
