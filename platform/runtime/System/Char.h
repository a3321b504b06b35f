// System::Char: the class library's character tests over ICU's Unicode properties. White space
// is Unicode white space (the space separators, line and paragraph separators, and U+0009 to
// U+000D, U+0085); a number is a decimal digit, a letter number or another number; upper case is
// the upper-case letter category. Surrogate halves are no letters or numbers. Stateless; any
// thread.
#pragma once

#include <cstdint>

namespace System
{
struct Char
{
    static bool IsWhiteSpace(char16_t c);
    static bool IsLetter(char16_t c);
    static bool IsDigit(char16_t c);
    static bool IsLetterOrDigit(char16_t c);
    static bool IsNumber(char16_t c);
    static bool IsUpper(char16_t c);
    // The lower-case letter category.
    static bool IsLower(char16_t c);
    static char16_t ToLowerInvariant(char16_t c);
    // The simple (one-unit) case mappings; a character whose mapping leaves the basic plane stays.
    static char16_t ToUpper(char16_t c);
    static char16_t ToLower(char16_t c) { return ToLowerInvariant(c); }
};
} // namespace System
