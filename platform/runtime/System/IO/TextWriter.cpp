/*
 * Funnels the typed writes into two virtual ones, a single unit and a run of units. Numbers and
 * booleans become narrow text, which WriteAscii widens in batches, and doubles first have their
 * decimal mark replaced. StringWriter overrides both virtual writes to check that it is open and
 * append to its builder.
 */
#include "platform/runtime/System/IO/TextWriter.h"

#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/StringBuilder.h"

#include <string>

namespace System::IO
{
Globalization::CultureInfo* TextWriter::GetFormatProvider()
{
    // A null provider is accepted at construction and replaced here on first use, so later calls
    // answer the same culture.
    if (m_FormatProvider == nullptr)
        m_FormatProvider = Globalization::CultureInfo::GetInvariantCulture();
    return m_FormatProvider;
}

String* TextWriter::GetNewLine()
{
    return String::NewUtf8("\n");
}

void TextWriter::Write(const char16_t* units, int32_t count)
{
    // One virtual call per unit; a derived class that can take a whole run overrides this, as
    // StringWriter does.
    for (int32_t i = 0; i < count; ++i)
        Write(units[i]);
}

void TextWriter::Write(ArrayOf<char16_t>* buffer, int32_t index, int32_t count)
{
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    if (index < 0)
        Runtime::ThrowArgumentOutOfRange("index", "Non-negative number required.");
    if (count < 0)
        Runtime::ThrowArgumentOutOfRange("count", "Non-negative number required.");
    // Runs after the sign checks, so the subtraction can't overflow. With a length of 5 and index
    // 3, count 2 passes and 3 raises.
    if (buffer->GetLength() - index < count)
        Runtime::ThrowArgument("Offset and length were out of bounds for the array or count is greater than the "
                               "number of elements from index to the end of the source collection.");
    Write(buffer->Data() + index, count);
}

void TextWriter::Write(const String* value)
{
    if (value != nullptr)
        Write(value->GetChars(), value->GetLength());
}

void TextWriter::WriteAscii(const char* text)
{
    char16_t units[64];
    int32_t n = 0;
    for (; *text != '\0'; ++text)
    {
        // Going through unsigned char keeps a byte of 128 or more from being sign-extended into a
        // high unit.
        units[n++] = static_cast<unsigned char>(*text);
        // Emptying the batch as soon as it is full keeps n below 64 at the next store; 70
        // characters go out as 64 and then 6.
        if (n == 64)
        {
            Write(units, n);
            n = 0;
        }
    }
    if (n > 0)
        Write(units, n);
}

void TextWriter::WriteNumberText(const char* text)
{
    const char16_t mark = GetFormatProvider()->GetDecimalSeparator();
    // The usual mark needs no copy. Otherwise the text is copied because the source is const: with
    // a comma as the mark, "1.5" is written as "1,5".
    if (mark == u'.')
    {
        WriteAscii(text);
        return;
    }
    std::string copy(text);
    for (char& c : copy)
        if (c == '.')
            c = static_cast<char>(mark);
    WriteAscii(copy.c_str());
}

void TextWriter::Write(bool value)
{
    WriteAscii(value ? "True" : "False");
}

void TextWriter::Write(int32_t value)
{
    WriteAscii(Number::FormatInt32(value).c_str());
}

void TextWriter::Write(int64_t value)
{
    WriteAscii(Number::FormatInt64(value).c_str());
}

void TextWriter::Write(uint64_t value)
{
    WriteAscii(Number::FormatUInt64(value).c_str());
}

void TextWriter::Write(double value)
{
    WriteNumberText(Number::FormatDouble(value).c_str());
}

void TextWriter::WriteLine()
{
    Write(u'\n');
}

StringWriter::StringWriter() : StringWriter(Runtime::New<Text::StringBuilder>(), nullptr) {}

StringWriter::StringWriter(Globalization::CultureInfo* provider)
    : StringWriter(Runtime::New<Text::StringBuilder>(), provider)
{
}

StringWriter::StringWriter(Text::StringBuilder* builder, Globalization::CultureInfo* provider)
    : TextWriter(provider), m_Builder(builder), m_IsOpen(true)
{
    // The members only store the pointer, so testing it after they are set is early enough.
    if (builder == nullptr)
        Runtime::ThrowArgumentNull("sb");
}

void StringWriter::CheckOpen() const
{
    if (!m_IsOpen)
        Runtime::Throw(Runtime::New<ObjectDisposedException>(nullptr, String::NewUtf8("Cannot write to a closed TextWriter.")));
}

void StringWriter::Write(char16_t value)
{
    CheckOpen();
    m_Builder->Append(value);
}

void StringWriter::Write(const char16_t* units, int32_t count)
{
    CheckOpen();
    m_Builder->Append(units, count);
}

String* StringWriter::ToString()
{
    // Doesn't check for an open writer, so the collected text can still be read after Close.
    return m_Builder->ToString();
}
} // namespace System::IO
