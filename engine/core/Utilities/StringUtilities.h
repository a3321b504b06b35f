// Text helpers the whole engine shares: prefix tests, byte and ASCII case-insensitive
// comparisons, concatenation, trimming and splitting, and the conversions between numbers and
// text. Every function is pure (no state is kept), so any thread may call it. Results are
// standard strings on the default allocator unless stated; `JoinNonEmpty` returns a temporary
// engine string that belongs to the calling thread.
#pragma once

#include "engine/core/Strings/EngineString.h"

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// True when the text starts with the prefix (an empty prefix matches).
bool BeginsWith(std::string_view text, std::string_view prefix);

// Compare two zero-terminated texts byte by byte: the difference of the first differing bytes
// taken as unsigned values, 0 when the texts are equal. `StrICmp` lower-cases "A" to "Z" on both
// sides first; other bytes compare unchanged.
int StrCmp(const char* a, const char* b);
int StrICmp(const char* a, const char* b);

// The text with "A" to "Z" lower-cased; other bytes unchanged. The in-place form changes the
// `length` bytes at `text`.
std::string ToLowerASCIIText(std::string_view text);
void ToLowerASCIIInPlace(char* text, size_t length);

std::string ConcatCString(const char* a, const char* b);
std::string ConcatStringAndCString(const std::string& text, const char* suffix);

// first, then the separator only when both sides are non-empty, then second.
TempString JoinNonEmpty(std::string_view first, std::string_view separator, std::string_view second);

// The text without leading and trailing characters from the set; empty when only such
// characters remain.
std::string Trim(std::string_view text, std::string_view characters);

// The non-empty pieces between separators, in order.
std::vector<std::string> SplitString(const char* characters, size_t length, char separator);
// Appends the non-empty pieces to `pieces`. With `maximumCount` n > 1, after n - 1 pieces the
// rest of the text (from just after the separator that ended the last of them) becomes the
// final piece whatever it contains; n == 1 appends the whole text; n <= 0 means no maximum.
// An empty remainder adds nothing.
void SplitStringLimited(std::string_view text, char separator, std::vector<std::string>& pieces,
                        int maximumCount);

// The platform's `atol`, cut to 32 bits.
int StringToInt(const char* text);
// The text of the value with the format "%i".
std::string IntToString(int value);
// Reads an optional "+" or "-", decimal digits, then optionally "." and decimal digits (no
// exponent, no leading spaces), accumulating in double precision. `consumed`, when not null,
// receives the number of characters read: the sign, the digits and a "." even when no digit
// follows it. A text without digits gives 0.
float StringToFloat(const char* text, size_t* consumed);

// printf-style formatting into a 10240-byte buffer; a longer result is cut to 10239 characters.
std::string FormatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
