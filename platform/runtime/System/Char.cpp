/*
 * Classifies and maps single UTF-16 units. Each test settles ASCII with plain comparisons and asks
 * ICU only about the rest, mostly by general category.
 */
#include "platform/runtime/System/Char.h"

#include <unicode/uchar.h>

namespace System
{
bool Char::IsWhiteSpace(char16_t c)
{
    // ICU's white space leaves out the no-break spaces, which the class library counts.
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x85)
        return true;
    if (c < 0x80)
        return false;
    return u_isUWhiteSpace(c) != 0;
}

bool Char::IsLetter(char16_t c)
{
    // Setting bit 0x20 folds upper case onto lower: 'A' (0x41) becomes 0x61, while '[' (0x5B)
    // becomes 0x7B, just past 'z'.
    if (c < 0x80)
        return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    return u_isalpha(c) != 0 && (u_charType(c) <= U_OTHER_LETTER);
}

bool Char::IsDigit(char16_t c)
{
    if (c < 0x80)
        return c >= '0' && c <= '9';
    return u_charType(c) == U_DECIMAL_DIGIT_NUMBER;
}

bool Char::IsLetterOrDigit(char16_t c)
{
    return IsLetter(c) || IsDigit(c);
}

bool Char::IsNumber(char16_t c)
{
    if (c < 0x80)
        return c >= '0' && c <= '9';
    // Wider than IsDigit: a Roman numeral such as U+2160 is a letter number, so it passes here but
    // not there.
    const int8_t type = u_charType(c);
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

bool Char::IsUpper(char16_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z';
    return u_charType(c) == U_UPPERCASE_LETTER;
}

bool Char::IsLower(char16_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z';
    return u_charType(c) == U_LOWERCASE_LETTER;
}

char16_t Char::ToUpper(char16_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? static_cast<char16_t>(c - 32) : c;
    const UChar32 upper = u_toupper(c);
    // A mapping above 0xFFFF does not fit in one unit and the cast would cut it, so the character
    // is returned unchanged.
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

char16_t Char::ToLowerInvariant(char16_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? static_cast<char16_t>(c + 32) : c;
    const UChar32 lower = u_tolower(c);
    return lower <= 0xFFFF ? static_cast<char16_t>(lower) : c;
}
} // namespace System
