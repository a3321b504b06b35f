#include "game/lib/json/TextKit.h"

#include "game/lib/json/ArgGuard.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/Text/StringBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Json
{
namespace
{
struct IndentRecord
{
    char16_t indentChar;
    int32_t indentCount;
};

void WriteIndentedLine(void* context, System::IO::TextWriter* writer, System::String* line)
{
    const IndentRecord* record = static_cast<const IndentRecord*>(context);
    for (int32_t i = 0; i < record->indentCount; ++i)
        writer->Write(record->indentChar);
    writer->Write(line);
}

void WriteNumberedLine(void* context, System::IO::TextWriter* writer, System::String* line)
{
    int32_t& number = *static_cast<int32_t*>(context);
    std::string text = System::Number::FormatInt32(number);
    while (text.size() < 4)
        text.insert(text.begin(), ' ');
    writer->WriteAscii(text.c_str());
    writer->WriteAscii(": ");
    writer->Write(line);
    ++number;
}

bool EndsWithIgnoringCase(const char16_t* text, int32_t length, const System::String* suffix)
{
    const int32_t count = suffix->GetLength();
    if (length < count)
        return false;
    const char16_t* tail = text + length - count;
    for (int32_t i = 0; i < count; ++i)
        if (System::Char::ToLowerInvariant(tail[i]) != System::Char::ToLowerInvariant(suffix->GetChars()[i]))
            return false;
    return true;
}
} // namespace

bool TextKit::HasBlank(const System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("text");
    for (int32_t i = 0; i < text->GetLength(); ++i)
        if (System::Char::IsWhiteSpace(text->GetChars()[i]))
            return true;
    return false;
}

bool TextKit::IsBlank(const System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("text");
    if (text->GetLength() == 0)
        return false;
    for (int32_t i = 0; i < text->GetLength(); ++i)
        if (!System::Char::IsWhiteSpace(text->GetChars()[i]))
            return false;
    return true;
}

bool TextKit::IsEmptyOrBlank(const System::String* text)
{
    return System::String::IsNullOrEmpty(text) || IsBlank(text);
}

bool TextKit::IsNullOrEmptyText(const System::String* text)
{
    return System::String::IsNullOrEmpty(text);
}

System::String* TextKit::EmptyToNull(System::String* text)
{
    return System::String::IsNullOrEmpty(text) ? nullptr : text;
}

std::optional<int32_t> TextKit::LengthOrNone(const System::String* text)
{
    if (text == nullptr)
        return std::nullopt;
    return text->GetLength();
}

System::String* TextKit::WithSuffix(System::String* text, System::String* suffix)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("text");
    if (suffix == nullptr)
        Runtime::ThrowArgumentNull("suffix");
    if (text->GetLength() >= suffix->GetLength())
    {
        if (EndsWithIgnoringCase(text->GetChars(), text->GetLength(), suffix))
            return text;
        int32_t trimmed = text->GetLength();
        while (trimmed > 0 && System::Char::IsWhiteSpace(text->GetChars()[trimmed - 1]))
            --trimmed;
        if (EndsWithIgnoringCase(text->GetChars(), trimmed, suffix))
            return text;
    }
    return System::String::Concat(text, suffix);
}

System::String* TextKit::Shorten(System::String* text, int32_t maximumLength)
{
    return Shorten(text, maximumLength, System::String::NewUtf8("..."));
}

System::String* TextKit::Shorten(System::String* text, int32_t maximumLength, System::String* suffix)
{
    if (suffix == nullptr)
        Runtime::ThrowArgumentNull("suffix");
    if (maximumLength <= 0)
        Runtime::ThrowArgument("The maximum length must be above zero.", "maximumLength");
    if (maximumLength - suffix->GetLength() <= 0)
        Runtime::ThrowArgument("The suffix must be shorter than the maximum length.");
    if (text == nullptr || text->GetLength() <= maximumLength)
        return text;
    System::String* head = text->Substring(0, maximumLength - suffix->GetLength());
    return System::String::Concat(System::StringFormatter::Trim(head), suffix);
}

void TextKit::ForEachLine(System::IO::TextReader* reader, System::IO::TextWriter* writer, LineHandler handler,
                          void* context)
{
    System::String* line = reader->ReadLine();
    bool first = true;
    while (line != nullptr)
    {
        if (!first)
            writer->WriteLine();
        first = false;
        handler(context, writer, line);
        line = reader->ReadLine();
    }
}

System::String* TextKit::IndentLines(System::String* text, int32_t indentCount, char16_t indentChar)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("text");
    if (indentCount <= 0)
        Runtime::ThrowArgument("The indent count must be above zero.", "indentCount");
    IndentRecord record{indentChar, indentCount};
    System::IO::StringWriter* writer = NewInvariantWriter(text->GetLength() + 16);
    ForEachLine(Runtime::New<System::IO::StringReader>(text), writer, &WriteIndentedLine, &record);
    return writer->ToString();
}

System::String* TextKit::NumberEachLine(System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("text");
    int32_t number = 1;
    System::IO::StringWriter* writer = NewInvariantWriter(text->GetLength() + 16);
    ForEachLine(Runtime::New<System::IO::StringReader>(text), writer, &WriteNumberedLine, &number);
    return writer->ToString();
}

System::String* TextKit::JoinLines(System::String* text, System::String* replacement)
{
    System::IO::StringReader* reader = Runtime::New<System::IO::StringReader>(text);
    System::Text::StringBuilder* builder = Runtime::New<System::Text::StringBuilder>();
    bool first = true;
    for (System::String* line = reader->ReadLine(); line != nullptr; line = reader->ReadLine())
    {
        if (!first)
            builder->Append(replacement);
        first = false;
        builder->Append(line);
    }
    return builder->ToString();
}

System::IO::StringWriter* TextKit::NewInvariantWriter(int32_t capacity)
{
    return Runtime::New<System::IO::StringWriter>(Runtime::New<System::Text::StringBuilder>(capacity),
                                                  System::Globalization::CultureInfo::GetInvariantCulture());
}

void TextKit::UnicodeEscapeChars(char16_t c, char16_t (&out)[6])
{
    out[0] = u'\\';
    out[1] = u'u';
    out[2] = NumberSupport::HexDigit((c >> 12) & 15);
    out[3] = NumberSupport::HexDigit((c >> 8) & 15);
    out[4] = NumberSupport::HexDigit((c >> 4) & 15);
    out[5] = NumberSupport::HexDigit(c & 15);
}

System::String* TextKit::UnicodeEscape(char16_t c)
{
    char16_t units[6];
    UnicodeEscapeChars(c, units);
    return System::String::NewUtf16(units, 6);
}

void TextKit::WriteUnicodeEscape(System::IO::TextWriter* writer, char16_t c)
{
    ArgGuard::RequireObject(writer, "writer");
    char16_t units[6];
    UnicodeEscapeChars(c, units);
    for (char16_t unit : units)
        writer->Write(unit);
}

System::String* TextKit::LowerFirst(System::String* text)
{
    if (System::String::IsNullOrEmpty(text) || !System::Char::IsUpper(text->GetChars()[0]))
        return text;
    std::u16string units(text->GetChars(), static_cast<size_t>(text->GetLength()));
    units[0] = System::Char::ToLowerInvariant(units[0]);
    return System::String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
}

System::String* TextKit::FormatText(const System::String* format, System::Globalization::CultureInfo*,
                                    System::ArrayOf<System::Object*>* args)
{
    if (format == nullptr)
        Runtime::ThrowArgumentNull("format");
    return System::StringFormatter::Format(format, args);
}

System::String* TextKit::FormatText(const char* format, std::initializer_list<System::Object*> args)
{
    if (format == nullptr)
        Runtime::ThrowArgumentNull("format");
    return System::StringFormatter::Format(format, args);
}

char16_t NumberSupport::HexDigit(int32_t value)
{
    return static_cast<char16_t>(value < 10 ? u'0' + value : u'a' + (value - 10));
}

int32_t NumberSupport::DigitCount(int32_t value)
{
    if (value < 0)
        Runtime::ThrowArgumentOutOfRange("value");
    int32_t digits = 1;
    while (value >= 10)
    {
        value /= 10;
        ++digits;
    }
    return digits;
}

std::optional<int32_t> NumberSupport::MaxOptional(std::optional<int32_t> a, std::optional<int32_t> b)
{
    if (a.has_value() && b.has_value())
        return std::max(*a, *b);
    return a.has_value() ? a : b;
}

std::optional<double> NumberSupport::MaxOptional(std::optional<double> a, std::optional<double> b)
{
    if (a.has_value() && b.has_value())
    {
        if (std::isnan(*a) || std::isnan(*b))
            return std::numeric_limits<double>::quiet_NaN();
        return std::max(*a, *b);
    }
    return a.has_value() ? a : b;
}

std::optional<int32_t> NumberSupport::MinOptional(std::optional<int32_t> a, std::optional<int32_t> b)
{
    if (a.has_value() && b.has_value())
        return std::min(*a, *b);
    return a.has_value() ? a : b;
}

bool NumberSupport::ApproxEqual(double a, double b)
{
    return std::fabs(a - b) < std::fabs(a) * 1e-6;
}
} // namespace Json
