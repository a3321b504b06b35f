/*
 * Turns writer calls into JSON characters on the sink. The calls that put a token, WriteRaw apart,
 * go to JsonWriterBase first and write their own text after it, so that the separator, gap or
 * indentation the base asks for through the Emit methods stands in front of the token; swapping
 * the two steps would put a comma behind the value it should precede. The number and text values
 * end in a few private helpers. Besides its settings the class keeps only the sink and a base64
 * encoder made on first use.
 */
#include "game/lib/json/JsonTextEmitter.h"

#include "game/lib/json/Base64ChunkWriter.h"
#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/JsonTextEscaper.h"
#include "game/lib/json/JsonUniqueId.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <charconv>
#include <string>

namespace Json
{
JsonTextEmitter::JsonTextEmitter(System::IO::TextWriter* sink)
    : m_Sink(nullptr), m_Base64Encoder(nullptr), m_IndentChar(u' '), m_Indentation(2), m_QuoteChar(u'"'),
      m_QuoteNames(true)
{
    if (sink == nullptr)
        Runtime::ThrowArgumentNull("textWriter");
    m_Sink = sink;
}

void JsonTextEmitter::SetIndentation(int32_t value)
{
    if (value < 0)
        Runtime::ThrowArgument("Indentation value must be greater than 0.");
    m_Indentation = value;
}

void JsonTextEmitter::SetQuoteChar(char16_t value)
{
    // JsonTextEscaper has a quote escape for just these two characters, so a string delimited by
    // any other could not escape that delimiter inside it.
    if (value != u'"' && value != u'\'')
        Runtime::ThrowArgument("Invalid JavaScript string quote character. Valid quote characters are ' and \".");
    m_QuoteChar = value;
}

void JsonTextEmitter::Flush()
{
    m_Sink->Flush();
}

void JsonTextEmitter::Close()
{
    // Runs before the sink is closed, because ending the open containers writes their closing
    // characters. A sink that is not to be closed stays usable for the caller.
    CloseAll();
    if (GetClosesSink())
        m_Sink->Close();
}

void JsonTextEmitter::OpenObject()
{
    JsonWriterBase::OpenObject();
    m_Sink->Write(u'{');
}

void JsonTextEmitter::OpenArray()
{
    JsonWriterBase::OpenArray();
    m_Sink->Write(u'[');
}

void JsonTextEmitter::OpenConstructor(System::String* name)
{
    JsonWriterBase::OpenConstructor(name);
    // For a constructor named Date the sink gets the keyword, a space, Date and the opening
    // parenthesis. The name goes out unescaped.
    m_Sink->WriteAscii(JsonCodec::ConstructorKeyword);
    m_Sink->Write(u' ');
    m_Sink->Write(name);
    m_Sink->Write(u'(');
}

void JsonTextEmitter::EmitClosing(JsonTokenKind endKind)
{
    switch (endKind)
    {
    case JsonTokenKind::EndObject: m_Sink->Write(u'}'); break;
    case JsonTokenKind::EndArray: m_Sink->Write(u']'); break;
    case JsonTokenKind::EndConstructor: m_Sink->Write(u')'); break;
    default: ThrowWriterError("Invalid JsonToken: {0}", {Runtime::Box(static_cast<int32_t>(endKind))});
    }
}

void JsonTextEmitter::WriteMemberName(System::String* name)
{
    JsonWriterBase::WriteMemberName(name);
    // The flag decides only whether delimiters are written; the name is escaped for m_QuoteChar
    // either way. The colon follows at once, and a gap after it is left to EmitNameGap.
    JsonTextEscaper::WriteEscaped(m_Sink, name, m_QuoteChar, m_QuoteNames);
    m_Sink->Write(u':');
}

void JsonTextEmitter::EmitIndent()
{
    if (GetFormatting() != WriterFormatting::Indented)
        return;
    m_Sink->WriteLine();
    // Level 20 at 2 characters each gives 40, written as a run of 32 and one of 8. At level 0, or
    // with an indentation of 0, only the line break is written.
    int32_t count = Level() * m_Indentation;
    char16_t run[32];
    for (char16_t& c : run)
        c = m_IndentChar;
    while (count > 0)
    {
        const int32_t n = count < 32 ? count : 32;
        m_Sink->Write(run, n);
        count -= n;
    }
}

void JsonTextEmitter::EmitSeparator()
{
    m_Sink->Write(u',');
}

void JsonTextEmitter::EmitNameGap()
{
    m_Sink->Write(u' ');
}

void JsonTextEmitter::WriteNull()
{
    JsonWriterBase::WriteNull();
    m_Sink->WriteAscii(JsonCodec::NullText);
}

void JsonTextEmitter::WriteUndefined()
{
    JsonWriterBase::WriteUndefined();
    m_Sink->WriteAscii(JsonCodec::UndefinedText);
}

void JsonTextEmitter::WriteRaw(System::String* text)
{
    // Makes no base call, unlike the value writers, so the text goes to the sink as given and asks
    // for no separator from here.
    m_Sink->Write(text);
}

void JsonTextEmitter::WriteValueText(System::String* text)
{
    m_Sink->Write(text);
}

void JsonTextEmitter::WriteAsciiText(const std::string& text)
{
    m_Sink->WriteAscii(text.c_str());
}

void JsonTextEmitter::WriteAsciiRun(const char* text, int32_t length)
{
    // The array has a fixed size and length is not checked, so callers must keep to its capacity.
    // Going through unsigned char keeps a byte of 128 or more from being sign-extended into
    // another unit.
    char16_t units[JsonCodec::kNumberAsciiCapacity];
    for (int32_t i = 0; i < length; ++i)
        units[i] = static_cast<unsigned char>(text[i]);
    m_Sink->Write(units, length);
}

// The invariant decimal digits the sink's own integer writing gives, in the one write it makes.
void JsonTextEmitter::WriteInteger(int64_t value)
{
    // 24 characters are enough: the longest value, -9223372036854775808, takes 20. to_chars writes
    // no terminator, so the length comes from the pointer it returns.
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    WriteAsciiRun(digits, static_cast<int32_t>(written.ptr - digits));
}

void JsonTextEmitter::WriteInteger(uint64_t value)
{
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    WriteAsciiRun(digits, static_cast<int32_t>(written.ptr - digits));
}

void JsonTextEmitter::WriteValue(System::String* value)
{
    JsonWriterBase::WriteValue(value);
    // Null becomes the bare null text and an empty string two quote characters, so the two stay
    // apart. Values are delimited whatever m_QuoteNames says.
    if (value == nullptr)
        m_Sink->WriteAscii(JsonCodec::NullText);
    else
        JsonTextEscaper::WriteEscaped(m_Sink, value, m_QuoteChar, true);
}

void JsonTextEmitter::WriteValue(int32_t value)
{
    JsonWriterBase::WriteValue(value);
    // WriteInteger has a signed and an unsigned 64-bit overload; without the cast the call would
    // be ambiguous.
    WriteInteger(static_cast<int64_t>(value));
}

void JsonTextEmitter::WriteValue(uint32_t value)
{
    JsonWriterBase::WriteValue(value);
    WriteInteger(static_cast<int64_t>(value));
}

void JsonTextEmitter::WriteValue(int64_t value)
{
    JsonWriterBase::WriteValue(value);
    WriteInteger(value);
}

void JsonTextEmitter::WriteValue(uint64_t value)
{
    JsonWriterBase::WriteValue(value);
    WriteInteger(value);
}

void JsonTextEmitter::WriteValue(float value)
{
    JsonWriterBase::WriteValue(value);
    WriteAsciiText(JsonCodec::SingleAscii(value));
}

void JsonTextEmitter::WriteValue(double value)
{
    JsonWriterBase::WriteValue(value);
    char text[JsonCodec::kNumberAsciiCapacity];
    WriteAsciiRun(text, JsonCodec::DoubleAsciiInto(value, text));
}

void JsonTextEmitter::WriteValue(bool value)
{
    JsonWriterBase::WriteValue(value);
    m_Sink->WriteAscii(value ? JsonCodec::TrueText : JsonCodec::FalseText);
}

void JsonTextEmitter::WriteValue(int16_t value)
{
    JsonWriterBase::WriteValue(value);
    WriteInteger(static_cast<int64_t>(value));
}

void JsonTextEmitter::WriteValue(uint16_t value)
{
    JsonWriterBase::WriteValue(value);
    WriteInteger(static_cast<int64_t>(value));
}

void JsonTextEmitter::WriteValue(char16_t value)
{
    JsonWriterBase::WriteValue(value);
    WriteValueText(JsonCodec::CharText(value));
}

void JsonTextEmitter::WriteValue(uint8_t value)
{
    JsonWriterBase::WriteValue(value);
    WriteInteger(static_cast<int64_t>(value));
}

void JsonTextEmitter::WriteValue(int8_t value)
{
    JsonWriterBase::WriteValue(value);
    WriteInteger(static_cast<int64_t>(value));
}

void JsonTextEmitter::WriteValue(const System::Decimal& value)
{
    JsonWriterBase::WriteValue(value);
    WriteAsciiText(JsonCodec::DecimalAscii(value));
}

void JsonTextEmitter::WriteValue(System::DateTime value)
{
    JsonWriterBase::WriteValue(value);
    JsonCodec::WriteDateLiteral(m_Sink, value);
}

void JsonTextEmitter::WriteValue(const System::DateTimeOffset& value)
{
    JsonWriterBase::WriteValue(value);
    WriteValueText(JsonCodec::DateTimeOffsetText(value));
}

void JsonTextEmitter::WriteValue(const System::Guid& value)
{
    JsonWriterBase::WriteValue(value);
    WriteValueText(JsonCodec::GuidText(value));
}

void JsonTextEmitter::WriteValue(JsonUniqueId* value)
{
    JsonWriterBase::WriteValue(value);
    WriteValueText(JsonCodec::IdentifierText(value));
}

void JsonTextEmitter::WriteValue(System::TimeSpan value)
{
    JsonWriterBase::WriteValue(value);
    WriteValueText(JsonCodec::TimeSpanText(value));
}

void JsonTextEmitter::WriteValue(System::ArrayOf<uint8_t>* value)
{
    JsonWriterBase::WriteValue(value);
    // A null array gets nothing beyond the base call, in particular no quotes.
    if (value == nullptr)
        return;
    if (m_Base64Encoder == nullptr)
        m_Base64Encoder = Runtime::New<Base64ChunkWriter>(m_Sink);
    m_Sink->Write(m_QuoteChar);
    m_Base64Encoder->Append(value, 0, value->GetLength());
    // Must precede the closing quote, so that characters the encoder still holds land inside the
    // string. Base64 text has no quotes, backslashes or control characters, so it can bypass the
    // escaper.
    m_Base64Encoder->Finish();
    m_Sink->Write(m_QuoteChar);
}

void JsonTextEmitter::WriteValue(System::Uri* value)
{
    JsonWriterBase::WriteValue(value);
    if (value != nullptr)
        WriteValueText(JsonCodec::UriText(value));
}

void JsonTextEmitter::WriteComment(System::String* text)
{
    JsonWriterBase::WriteComment(text);
    m_Sink->WriteAscii("/*");
    m_Sink->Write(text);
    m_Sink->WriteAscii("*/");
}

void JsonTextEmitter::WriteWhitespace(System::String* text)
{
    JsonWriterBase::WriteWhitespace(text);
    m_Sink->Write(text);
}
} // namespace Json
