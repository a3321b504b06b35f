// TextKit: the JSON library's string operations (white-space tests, suffixes, shortening,
// line-wise rewriting, Unicode escapes, first-letter lower-casing) and FormatText, through which
// every message of the library is built; NumberSupport: hexadecimal digits and decimal digit
// counts. Null texts fail with ArgumentNullException where noted. Stateless; any thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace System
{
class Object;
class String;
namespace Globalization
{
class CultureInfo;
}
namespace IO
{
class TextReader;
class TextWriter;
class StringWriter;
} // namespace IO
} // namespace System

namespace Json
{
class TextKit
{
public:
    // Called once per line by ForEachLine.
    using LineHandler = void (*)(void* context, System::IO::TextWriter* writer, System::String* line);

    static bool HasBlank(const System::String* text);
    // False for the empty string.
    static bool IsBlank(const System::String* text);
    static bool IsEmptyOrBlank(const System::String* text);
    static System::String* EmptyToNull(System::String* text);
    static std::optional<int32_t> LengthOrNone(const System::String* text);
    // Calls present(text) for a text that is neither null nor empty, else absent(text).
    template <class Present, class Absent>
    static void WhenPresent(System::String* text, Present&& present, Absent&& absent)
    {
        if (!IsNullOrEmptyText(text))
            present(text);
        else
            absent(text);
    }
    template <class Present>
    static void WhenPresent(System::String* text, Present&& present)
    {
        if (!IsNullOrEmptyText(text))
            present(text);
    }
    static System::String* WithSuffix(System::String* text, System::String* suffix);
    static System::String* Shorten(System::String* text, int32_t maximumLength);
    static System::String* Shorten(System::String* text, int32_t maximumLength, System::String* suffix);
    static System::String* IndentLines(System::String* text, int32_t indentCount, char16_t indentChar = u' ');
    static System::String* NumberEachLine(System::String* text);
    static System::String* JoinLines(System::String* text, System::String* replacement);
    static void ForEachLine(System::IO::TextReader* reader, System::IO::TextWriter* writer, LineHandler handler,
                            void* context);
    static System::IO::StringWriter* NewInvariantWriter(int32_t capacity);
    static System::String* UnicodeEscape(char16_t c);
    // Writes the six characters of UnicodeEscape into out.
    static void UnicodeEscapeChars(char16_t c, char16_t (&out)[6]);
    static void WriteUnicodeEscape(System::IO::TextWriter* writer, char16_t c);
    static System::String* LowerFirst(System::String* text);
    // String.Format with the provider; a null format fails with ArgumentNullException.
    static System::String* FormatText(const System::String* format, System::Globalization::CultureInfo* provider,
                                      System::ArrayOf<System::Object*>* args);
    // The invariant form from UTF-8 format text.
    static System::String* FormatText(const char* format, std::initializer_list<System::Object*> args);

private:
    static bool IsNullOrEmptyText(const System::String* text);
};

class NumberSupport
{
public:
    static char16_t HexDigit(int32_t value);
    // Negative values fail with ArgumentOutOfRangeException.
    static int32_t DigitCount(int32_t value);
    // Both present: the larger (NaN when either double is NaN); else a when present; else b.
    static std::optional<int32_t> MaxOptional(std::optional<int32_t> a, std::optional<int32_t> b);
    static std::optional<double> MaxOptional(std::optional<double> a, std::optional<double> b);
    // Both present: the smaller; else a when present; else b.
    static std::optional<int32_t> MinOptional(std::optional<int32_t> a, std::optional<int32_t> b);
    // |a - b| < |a| * 1e-6: relative to a and strict, so two zeros are not approximately equal.
    static bool ApproxEqual(double a, double b);
};
} // namespace Json
