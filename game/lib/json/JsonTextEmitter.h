// JsonTextEmitter: the writer of JSON text over a text writer. The writer base decides where
// separators, name gaps, indentation and closing tokens go; the emitter writes the characters:
// the JsonCodec texts of values, strings and names escaped for the quote character ('"' or
// '\''), names optionally unquoted, byte arrays as base64 strings, and indentation of
// Indentation IndentChars per open container (two spaces by default) when indented. Nothing is
// buffered: every write goes to the sink at once. One thread at a time.
#pragma once

#include "game/lib/json/JsonWriterBase.h"

namespace System::IO
{
class TextWriter;
}

namespace Json
{
class Base64ChunkWriter;

class JsonTextEmitter final : public JsonWriterBase
{
public:
    // A null sink raises ArgumentNullException.
    explicit JsonTextEmitter(System::IO::TextWriter* sink);

    int32_t GetIndentation() const { return m_Indentation; }
    // A negative value raises ArgumentException.
    void SetIndentation(int32_t value);
    char16_t GetQuoteChar() const { return m_QuoteChar; }
    // Only '"' and '\''; anything else raises ArgumentException.
    void SetQuoteChar(char16_t value);
    char16_t GetIndentChar() const { return m_IndentChar; }
    void SetIndentChar(char16_t value) { m_IndentChar = value; }
    bool GetQuoteNames() const { return m_QuoteNames; }
    void SetQuoteNames(bool value) { m_QuoteNames = value; }

    using JsonWriterBase::WriteValue;
    void Flush() override;
    void Close() override;
    void OpenObject() override;
    void OpenArray() override;
    void OpenConstructor(System::String* name) override;
    void EmitClosing(JsonTokenKind endKind) override;
    void WriteMemberName(System::String* name) override;
    void EmitIndent() override;
    void EmitSeparator() override;
    void EmitNameGap() override;
    void WriteNull() override;
    void WriteUndefined() override;
    void WriteRaw(System::String* text) override;
    void WriteValue(System::String* value) override;
    void WriteValue(int32_t value) override;
    void WriteValue(uint32_t value) override;
    void WriteValue(int64_t value) override;
    void WriteValue(uint64_t value) override;
    void WriteValue(float value) override;
    void WriteValue(double value) override;
    void WriteValue(bool value) override;
    void WriteValue(int16_t value) override;
    void WriteValue(uint16_t value) override;
    void WriteValue(char16_t value) override;
    void WriteValue(uint8_t value) override;
    void WriteValue(int8_t value) override;
    void WriteValue(const System::Decimal& value) override;
    void WriteValue(System::DateTime value) override;
    void WriteValue(const System::DateTimeOffset& value) override;
    void WriteValue(const System::Guid& value) override;
    void WriteValue(JsonUniqueId* value) override;
    void WriteValue(System::TimeSpan value) override;
    void WriteValue(System::ArrayOf<uint8_t>* value) override;
    void WriteValue(System::Uri* value) override;
    void WriteComment(System::String* text) override;
    void WriteWhitespace(System::String* text) override;

private:
    void WriteValueText(System::String* text);
    void WriteAsciiText(const std::string& text);
    // One sink write of a short ASCII run (at most JsonCodec::kNumberAsciiCapacity characters).
    void WriteAsciiRun(const char* text, int32_t length);
    void WriteInteger(int64_t value);
    void WriteInteger(uint64_t value);

    System::IO::TextWriter* m_Sink;
    Base64ChunkWriter* m_Base64Encoder;
    char16_t m_IndentChar;
    int32_t m_Indentation;
    char16_t m_QuoteChar;
    bool m_QuoteNames;
};
} // namespace Json
