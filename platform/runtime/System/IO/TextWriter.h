// System::IO::TextWriter ("System.IO.TextWriter") and StringWriter: sinks of characters with a
// format provider (a culture; the invariant one when none is given) and the platform's line
// break "\n". Numbers are written in the invariant text of Number with the provider's decimal
// separator; booleans as "True" / "False"; a null string writes nothing. The base passes every
// write down to Write(char16_t), which it drops; StringWriter appends to its StringBuilder. A
// closed StringWriter raises ObjectDisposedException on writes. One thread at a time.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
struct Decimal;
namespace Globalization
{
class CultureInfo;
}
namespace Text
{
class StringBuilder;
}
} // namespace System

namespace System::IO
{
class TextWriter : public Object
{
public:
    TextWriter() {}
    explicit TextWriter(Globalization::CultureInfo* provider) : m_FormatProvider(provider) {}

    // Never null.
    Globalization::CultureInfo* GetFormatProvider();
    String* GetNewLine();

    virtual void Write(char16_t value) { (void)value; }
    virtual void Write(const char16_t* units, int32_t count);
    // Raises ArgumentNullException, ArgumentOutOfRangeException or ArgumentException as the
    // class library checks a buffer range.
    void Write(ArrayOf<char16_t>* buffer, int32_t index, int32_t count);
    void Write(const String* value);
    void Write(bool value);
    void Write(int32_t value);
    void Write(int64_t value);
    void Write(uint64_t value);
    void Write(double value);
    void WriteAscii(const char* text);
    void WriteLine();
    virtual void Flush() {}
    virtual void Close() {}
    void Dispose() { Close(); }

private:
    void WriteNumberText(const char* text);

    Globalization::CultureInfo* m_FormatProvider;
};

class StringWriter final : public TextWriter
{
public:
    StringWriter();
    explicit StringWriter(Globalization::CultureInfo* provider);
    StringWriter(Text::StringBuilder* builder, Globalization::CultureInfo* provider);

    using TextWriter::Write;
    void Write(char16_t value) override;
    void Write(const char16_t* units, int32_t count) override;
    void Close() override { m_IsOpen = false; }

    Text::StringBuilder* GetStringBuilder() const { return m_Builder; }
    String* ToString() override;

private:
    void CheckOpen() const;

    Text::StringBuilder* m_Builder;
    bool m_IsOpen;
};
} // namespace System::IO
