/*
 * Converts text between UTF-8 and UTF-16 in one forward pass each way, writing straight into the
 * caller's buffer. Decoding takes the sequence length from the lead byte, checks the second byte
 * against that lead's own range and the later ones against the plain continuation range. The two
 * directions are not inverses: a surrogate pair is encoded as four UTF-8 bytes, which decode to a
 * single U+FFFD, and an encoded lone surrogate is rejected as ill-formed.
 */
#include "engine/serialize/assets/LenientUnicodeConversion.h"

namespace
{
constexpr uint16_t kReplacementCharacter = 0xFFFD;

// The length a lead byte announces: 1 to 4, or 0 for a byte that cannot start a sequence
// (continuation bytes, the overlong leads 0xC0 and 0xC1, and 0xF5 on).
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF5)
        return 4;
    return 0;
}

// The allowed range of the byte after the lead: narrower after leads whose full range would
// allow overlong forms, encoded surrogates or values above U+10FFFF.
bool IsValidSecondByte(unsigned char lead, unsigned char second)
{
    switch (lead)
    {
    case 0xE0:
        return second >= 0xA0 && second <= 0xBF;
    case 0xED:
        return second >= 0x80 && second <= 0x9F;
    case 0xF0:
        return second >= 0x90 && second <= 0xBF;
    case 0xF4:
        return second >= 0x80 && second <= 0x8F;
    default:
        return second >= 0x80 && second <= 0xBF;
    }
}

bool IsContinuation(unsigned char c)
{
    return c >= 0x80 && c <= 0xBF;
}

bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes the shortest form of `code` and returns its length, 1 to 4; surrogates are not checked.
// 0x20AC gives E2 82 AC.
int EncodeUTF8(uint32_t code, unsigned char* out)
{
    if (code < 0x80)
    {
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    if (code < 0x800)
    {
        out[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000)
    {
        out[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 4;
}
} // namespace

bool ConvertUTF8ToUTF16(const char* bytes, int byteLength, uint16_t* out, int* outCount)
{
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    int written = 0;
    int i = 0;
    while (i < byteLength)
    {
        const unsigned char lead = in[i];
        const int length = SequenceLength(lead);
        if (length == 0)
        {
            *outCount = 0;
            return false;
        }
        // Comes before the following bytes are looked at, so the loop never reads past the input,
        // and a cut tail is dropped unchecked. The two bytes E2 28 at the end succeed with nothing
        // written for them, while E2 28 A1 fails.
        if (length > byteLength - i)
            break;
        if (length > 1 && !IsValidSecondByte(lead, in[i + 1]))
        {
            *outCount = 0;
            return false;
        }
        // `0x7F >> length` leaves the payload bits of the lead: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four. Each continuation byte then adds six bits.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
        {
            if (!IsContinuation(in[i + k]))
            {
                *outCount = 0;
                return false;
            }
            code = (code << 6) | (in[i + k] & 0x3F);
        }
        const bool replace = code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF);
        // One unit per sequence, whatever its length, keeps `written` at or below the number of
        // bytes consumed.
        out[written++] = replace ? kReplacementCharacter : static_cast<uint16_t>(code);
        i += length;
    }
    *outCount = written;
    return true;
}

bool ConvertUTF16ToUTF8(const uint16_t* units, int unitCount, char* out, int* outByteCount)
{
    unsigned char* bytes = reinterpret_cast<unsigned char*>(out);
    int written = 0;
    int i = 0;
    while (i < unitCount)
    {
        uint32_t code = units[i++];
        // The bound is tested before the next unit is read, and that unit is consumed only when it
        // completes a pair. D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (IsHighSurrogate(code) && i < unitCount && IsLowSurrogate(units[i]))
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i++] - 0xDC00);
        written += EncodeUTF8(code, bytes + written);
    }
    *outByteCount = written;
    return true;
}
