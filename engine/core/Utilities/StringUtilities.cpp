/*
 * Implements the shared text helpers over string views, standard strings and plain C texts. Both
 * splitters drop empty pieces through one appender, except that a limit above 1 needs a scan of
 * its own to count the pieces taken. Case folding changes ASCII letters only, so results do not
 * depend on the locale. Functions that take a bare zero-terminated pointer read it without a null
 * test, so callers must pass a real text.
 */
#include "engine/core/Utilities/StringUtilities.h"

#include "engine/core/Utilities/internal/ToLowerASCII.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Appends the non-empty pieces of the text, in order.
void AppendPieces(std::string_view text, char separator, std::vector<std::string>& pieces)
{
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        // A leading, doubled or trailing separator makes an empty piece, which is dropped: "a,,b,"
        // split at ',' gives "a" and "b".
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        // After the last piece `end` is the text's size, so `start` lands one past it and the loop
        // ends.
        start = end + 1;
    }
}
} // namespace

bool BeginsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

int StrCmp(const char* a, const char* b)
{
    // Read as unsigned, bytes from 0x80 up sort after ASCII even where `char` is signed.
    const unsigned char* pa = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(b);
    // Testing only `a` for the terminator is enough: when `b` ends first, its 0 differs from the
    // non-zero byte of `a` and stops the loop.
    while (*pa != 0 && *pa == *pb)
    {
        ++pa;
        ++pb;
    }
    return int(*pa) - int(*pb);
}

int StrICmp(const char* a, const char* b)
{
    const unsigned char* pa = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(b);
    for (;; ++pa, ++pb)
    {
        const unsigned char ca = ToLowerASCII(*pa);
        const unsigned char cb = ToLowerASCII(*pb);
        // Equal bytes end the loop only when both are the terminator, and the difference is then
        // 0.
        if (ca != cb || ca == 0)
            return int(ca) - int(cb);
    }
}

void ToLowerASCIIInPlace(char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(ToLowerASCII(static_cast<unsigned char>(text[i])));
}

std::string ToLowerASCIIText(std::string_view text)
{
    std::string lower(text);
    ToLowerASCIIInPlace(lower.data(), lower.size());
    return lower;
}

std::string ConcatCString(const char* a, const char* b)
{
    std::string result(a);
    result += b;
    return result;
}

std::string ConcatStringAndCString(const std::string& text, const char* suffix)
{
    std::string result(text);
    result += suffix;
    return result;
}

TempString JoinNonEmpty(std::string_view first, std::string_view separator, std::string_view second)
{
    TempString result(first.data(), first.size());
    if (!first.empty() && !second.empty())
        result.append(separator.data(), separator.size());
    result.append(second.data(), second.size());
    return result;
}

std::string Trim(std::string_view text, std::string_view characters)
{
    const size_t begin = text.find_first_not_of(characters);
    if (begin == std::string_view::npos)
        return std::string();
    // At least one character outside the set exists here, so this search succeeds and `end` is not
    // before `begin`.
    const size_t end = text.find_last_not_of(characters);
    return std::string(text.substr(begin, end - begin + 1));
}

std::vector<std::string> SplitString(const char* characters, size_t length, char separator)
{
    std::vector<std::string> pieces;
    AppendPieces(std::string_view(characters, length), separator, pieces);
    return pieces;
}

void SplitStringLimited(std::string_view text, char separator, std::vector<std::string>& pieces,
                        int maximumCount)
{
    if (maximumCount <= 0)
    {
        AppendPieces(text, separator, pieces);
        return;
    }
    if (maximumCount == 1)
    {
        if (!text.empty())
            pieces.emplace_back(text);
        return;
    }

    int taken = 0;
    size_t start = 0;
    while (start < text.size())
    {
        // One place is kept for the remainder. "a,b,c" with a maximum of 2 takes "a", then adds
        // "b,c" whole; "a,,b" gives "a" and ",b", since separators in the remainder stay.
        if (taken == maximumCount - 1)
        {
            pieces.emplace_back(text.substr(start));
            return;
        }
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
        {
            pieces.emplace_back(text.substr(start, end - start));
            // Empty pieces are not counted, so they use up none of the maximum.
            ++taken;
        }
        start = end + 1;
    }
}

int StringToInt(const char* text)
{
    return static_cast<int>(std::atol(text));
}

std::string IntToString(int value)
{
    // The longest 32-bit value, "-2147483648", takes 11 characters and a terminator, so the text
    // is not cut.
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof(buffer), "%i", value);
    return std::string(buffer, size_t(length));
}

// For "-12.5x" the whole part gives 12, the fraction adds 5 * 0.1, and reading stops at "x" with 5
// characters consumed and -12.5 returned.
float StringToFloat(const char* text, size_t* consumed)
{
    size_t position = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-')
    {
        negative = text[0] == '-';
        ++position;
    }

    double value = 0.0;
    while (IsDigit(text[position]))
    {
        value = value * 10.0 + double(text[position] - '0');
        ++position;
    }
    if (text[position] == '.')
    {
        ++position;
        double power = 1.0;
        while (IsDigit(text[position]))
        {
            power *= 0.1;
            value += double(text[position] - '0') * power;
            ++position;
        }
    }

    if (consumed != nullptr)
        *consumed = position;
    // The sign is applied last, so it also holds when the whole part is 0: "-0.5" gives -0.5.
    return static_cast<float>(negative ? -value : value);
}

std::string FormatV(const char* format, va_list args)
{
    char buffer[10240];
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, args);
    // A negative length reports a formatting error; it gives an empty text, just as an empty
    // result does.
    if (length <= 0)
        return std::string();
    // `vsnprintf` returns the length the full text would have had, which can exceed the buffer;
    // the minimum keeps the copy within the characters really written, without the terminator.
    return std::string(buffer, std::min(size_t(length), sizeof(buffer) - 1));
}
