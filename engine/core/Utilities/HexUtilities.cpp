/*
 * Turns bytes into lower-case hex and back, the string forms allocating the text and then calling
 * the buffer forms. Two digit orders live side by side: byte strings and digests put the high
 * nibble first, GUID words the low nibble first. HexToBytes therefore does not restore words
 * written by GUIDToString.
 */
#include "engine/core/Utilities/HexUtilities.h"

namespace
{
const char kHexDigits[] = "0123456789abcdef";

unsigned HexCharacterValue(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10u;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10u;
    // Unsigned arithmetic: a character below '0' wraps to a large number instead of going
    // negative, and the cast in HexToBytes keeps its low 8 bits.
    return c - unsigned('0');
}
} // namespace

void BytesToHex(const void* bytes, size_t count, char* characters)
{
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i)
    {
        characters[i * 2] = kHexDigits[in[i] >> 4];
        characters[i * 2 + 1] = kHexDigits[in[i] & 0xF];
    }
}

std::string BytesToHexString(const void* bytes, size_t count)
{
    std::string text(count * 2, '\0');
    BytesToHex(bytes, count, text.data());
    return text;
}

void HexToBytes(const char* characters, size_t byteCount, void* bytes)
{
    const unsigned char* in = reinterpret_cast<const unsigned char*>(characters);
    uint8_t* out = static_cast<uint8_t*>(bytes);
    for (size_t i = 0; i < byteCount; ++i)
        out[i] = static_cast<uint8_t>((HexCharacterValue(in[i * 2]) << 4) + HexCharacterValue(in[i * 2 + 1]));
}

std::string HashToHexString(const uint8_t digest[16])
{
    return BytesToHexString(digest, 16);
}

void GUIDToString(const uint32_t words[4], char characters[32])
{
    for (int word = 0; word < 4; ++word)
    {
        uint32_t value = words[word];
        for (int digit = 0; digit < 8; ++digit)
        {
            // Taking digits from the value rather than from memory makes the text independent of
            // the machine's byte order.
            characters[word * 8 + digit] = kHexDigits[value & 0xF];
            value >>= 4;
        }
    }
}

std::string GUIDToString(const uint32_t words[4])
{
    std::string text(32, '\0');
    GUIDToString(words, text.data());
    return text;
}
