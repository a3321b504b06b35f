/*
 * Packs a version text from left to right, the more significant parts into the higher bits, so
 * that comparing the numbers compares major, minor, fix, type and number in that order. "3.1.4b2"
 * gives 0x03000000, 0x00100000, 0x00040000, 0x6000 and 2, together 0x03146002. A text that ends
 * early returns at once with the release type added: "5.6" gives 0x05608000.
 */
#include "engine/core/Utilities/VersionString.h"

#include <initializer_list>

namespace
{
const uint32_t kReleaseType = 0x8000;

uint32_t DigitNibble(char c)
{
    return uint32_t(static_cast<unsigned char>(c) - unsigned('0')) & 0xF;
}

uint32_t TypeBits(char letter)
{
    switch (letter)
    {
    case 'a':
    case 'A':
        return 0x4000;
    case 'b':
    case 'B':
        return 0x6000;
    case 'd':
    case 'D':
        return 0x2000;
    case 'f':
    case 'F':
    case 'r':
    case 'R':
        return 0x8000;
    case 'p':
    case 'P':
        return 0xA000;
    default:
        return 0;
    }
}
} // namespace

uint32_t VersionStringToNumber(const char* text)
{
    if (text[0] == '\0')
        return 0;

    uint32_t result = 0;
    const char* p = text;
    // Reading the second character is allowed because the first is not the terminator. "10.2.0f1"
    // takes the two-digit branch and gives 0x10208001.
    if (p[1] >= '0' && p[1] <= '8')
    {
        result |= DigitNibble(p[0]) << 28;
        result |= DigitNibble(p[1]) << 24;
        p += 2;
    }
    else
    {
        result |= DigitNibble(p[0]) << 24;
        p += 1;
    }

    // ".", minor digit, ".", fix digit; the dots themselves are skipped unchecked.
    for (const int shift : {20, 16})
    {
        if (p[0] == '\0' || p[1] == '\0')
            return result | kReleaseType;
        result |= DigitNibble(p[1]) << shift;
        p += 2;
    }

    if (p[0] == '\0')
        return result | kReleaseType;
    result |= TypeBits(p[0]);
    ++p;

    uint32_t number = 0;
    // Each digit moves the earlier ones up 4 bits, so "12" gives 0x012; characters after the third
    // are ignored.
    for (int i = 0; i < 3 && p[i] != '\0'; ++i)
        number = (number << 4) | DigitNibble(p[i]);
    return result | number;
}
