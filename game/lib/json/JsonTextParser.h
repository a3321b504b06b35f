// JsonTextParser: the reader of JSON text. It pulls characters one at a time from a text reader
// (one character of look-ahead through Peek, one of push-back for the separator that ends a
// number), recognises tokens and reports them through the reader base. Over a string reader it
// reads the reader's text directly, in runs, and leaves the reader's position where reading one
// character at a time would have left it by the time each call returns or raises. Beyond
// RFC 8259 it reads single-quoted strings, bare member names, block comments, the undefined,
// NaN and infinity keywords, hexadecimal and octal integers, constructor calls
// ("new Name(args)") and date strings "\/Date(ms[+-hhmm])\/". Failures are JsonReadErrors
// with the line and position of the failing character, or the class library's conversion errors
// for malformed numbers, escapes, base64 and dates. One thread at a time.
#pragma once

#include "game/lib/json/JsonReaderBase.h"

#include <cstdint>
#include <initializer_list>

namespace System
{
class String;
namespace Globalization
{
class CultureInfo;
}
namespace IO
{
class StringReader;
class TextReader;
} // namespace IO
} // namespace System

namespace Json
{
class CharAccumulator;
class JsonReadError;

enum class ParseMode : int32_t
{
    Plain = 0,
    AsBytes = 1,
    AsDecimal = 2,
    AsDateWithOffset = 3,
};

class JsonTextParser final : public JsonReaderBase
{
public:
    // A null source raises ArgumentNullException.
    explicit JsonTextParser(System::IO::TextReader* source);

    bool Read() override;
    System::ArrayOf<uint8_t>* ReadBytes() override;
    std::optional<System::Decimal> ReadDecimal() override;
    std::optional<System::DateTimeOffset> ReadDateWithOffset() override;
    void Close() override;

    // The thread's current culture while none is set.
    System::Globalization::CultureInfo* GetCulture() const;
    void SetCulture(System::Globalization::CultureInfo* culture) { m_Culture = culture; }

    bool HasLineInfo() const { return true; }
    int32_t LineNumber() const;
    int32_t LinePosition() const { return m_LinePosition; }

    // A JsonReadError at the current line and position, the message formatted invariantly.
    JsonReadError* MakeReadError(const char* format, std::initializer_list<System::Object*> args);

protected:
    [[noreturn]] void RaiseReadError(System::String* message) override;

private:
    class TextWindow;

    [[noreturn]] void Fail(const char* format, std::initializer_list<System::Object*> args);
    [[noreturn]] void FailWithCharacter(const char* format, char16_t c);
    [[noreturn]] void FailAtPosition(const char* format);
    [[noreturn]] void FailUnexpectedToken(const char* format);

    char16_t NextChar();
    int32_t ReadUnit();
    int32_t PeekChar() const;
    bool AtEnd(char16_t c) const { return c == 0 && m_AtEnd; }
    bool ReadNextToken();
    bool LexValue(char16_t c);
    bool LexObjectMember(char16_t c);
    bool LexAfterValue(char16_t c);
    void LexMemberName(char16_t first);
    char16_t LexBareName(char16_t first);
    char16_t SkipWhiteSpace(char16_t c, bool requireOne, bool& skippedEnough);
    bool IsSeparator(char16_t c) const;
    bool MatchWord(char16_t first, const char* word);
    bool MatchWordAndSeparator(char16_t first, const char* word);
    void LexKeyword(char16_t first, const char* word, JsonTokenKind kind, System::Object* value, const char* error);
    void LexBoolean(char16_t first, const char* word, bool value);
    void LexComment();
    void LexConstructor();
    // True when the text held no escape or line break, the buffer was empty and no bytes are
    // read: the text is then the run of the string reader's text at runStart; otherwise it is in
    // the buffer.
    bool ReadQuotedText(char16_t quote, int32_t& runStart, int32_t& runLength);
    // A member name of these characters: the same string as the last name in its slot when the
    // characters are the same.
    System::String* NameOf(const char16_t* chars, int32_t length);
    void LexString(char16_t quote);
    void LexDateText(System::String* text);
    void LexNumber(char16_t first);
    // A plain integer or decimal read in place from the string reader's text; false (nothing
    // read) when it must take the one-character path.
    bool LexPlainNumberInPlace(char16_t first);
    bool ReadSkippingComments();

    System::IO::TextReader* m_Source;
    // The source when it is a string reader, and its text while a call reads it directly.
    System::IO::StringReader* m_StringSource;
    const char16_t* m_Chars;
    int32_t m_Cursor;
    int32_t m_Length;
    CharAccumulator* m_Buffer;
    bool m_HasPendingChar;
    char16_t m_PendingChar;
    int32_t m_LinePosition;
    int32_t m_LineNumber;
    bool m_AtEnd;
    ParseMode m_ParseMode;
    System::Globalization::CultureInfo* m_Culture;
    System::ArrayOf<System::String*>* m_Names;
};
} // namespace Json
