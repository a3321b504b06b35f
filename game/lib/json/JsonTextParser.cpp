/*
 * Reads JSON text from a text reader and reports it token by token. Read and the typed readers
 * open a TextWindow, set the parse mode and run ReadNextToken, which picks a Lex method by the
 * base's reading stage; that method consumes characters and reports through SetToken, which moves
 * the stage on. With a string reader the characters come straight from its text, otherwise one at
 * a time. The lexers share m_Buffer, which must be empty between tokens, and a one-character
 * pushback that the next token takes first.
 */
#include "game/lib/json/JsonTextParser.h"

#include "game/lib/json/CharAccumulator.h"
#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/TextKit.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/TimeZoneInfo.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace Json
{
namespace
{
constexpr int32_t kParserBufferCapacity = 4096;
// Member names recur: the last name seen in each slot is handed out again for the same text.
constexpr int32_t kNameSlotBits = 6;
// 64 slots, one name each. NameOf takes the top kNameSlotBits bits of a 32-bit product as the
// index, so the two constants must stay tied.
constexpr int32_t kNameSlots = 1 << kNameSlotBits;

bool IsParserWhiteSpace(char16_t c)
{
    // Printable ASCII is never white space.
    if (c > u' ' && c < 0x7F)
        return false;
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || System::Char::IsWhiteSpace(c);
}

bool IsNameChar(char16_t c)
{
    // The test is the same for every position, so an unquoted name may start with a digit. Beyond
    // ASCII the class library decides.
    if (c < 0x80)
        return c == u'_' || c == u'$' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    return System::Char::IsLetterOrDigit(c);
}

bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr uint64_t CharBits(const char* chars, int base)
{
    // One bit per character from base to base + 63; characters outside that range are left to the
    // call with the other base. With base 64 the letter a (97) sets bit 33.
    uint64_t bits = 0;
    for (; *chars != '\0'; ++chars)
        if (*chars >= base && *chars < base + 64)
            bits |= uint64_t{1} << (*chars - base);
    return bits;
}

// Digits, points, signs, hexadecimal letters and x.
inline bool IsNumberBodyChar(char16_t c)
{
    constexpr const char* kBody = "0123456789.-+abcdefABCDEFxX";
    constexpr uint64_t kLow = CharBits(kBody, 0);
    constexpr uint64_t kHigh = CharBits(kBody, 64);
    // The range tests come before the shifts, since shifting a 64-bit word by 64 or more is
    // undefined. The digit 5 (53) is looked up in the low word, x (120) as bit 56 of the high one.
    return c < 64 ? ((kLow >> c) & 1) != 0 : c < 128 && ((kHigh >> (c - 64)) & 1) != 0;
}

int32_t HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool EndsPlainRun(char16_t unit, char16_t quote)
{
    // The first comparison turns away everything above the backslash (92), lowercase letters
    // included; all four stopping characters lie at or below it.
    return unit <= u'\\' && (unit == quote || unit == u'\\' || unit == u'\r' || unit == u'\n');
}

// The index of the first quote, backslash, CR or LF from start on (length if none).
int32_t EndOfPlainRun(const char16_t* chars, int32_t start, int32_t length, char16_t quote)
{
    int32_t end = start;
#if defined(__SSE2__)
    // Compares eight 16-bit units at once. The loop runs only while eight units are left, so no
    // load passes the end of the text; the plain loop below takes the remainder, or the whole text
    // without SSE2.
    const __m128i quotes = _mm_set1_epi16(static_cast<int16_t>(quote));
    const __m128i backslashes = _mm_set1_epi16(u'\\');
    const __m128i returns = _mm_set1_epi16(u'\r');
    const __m128i feeds = _mm_set1_epi16(u'\n');
    while (end + 8 <= length)
    {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + end));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, quotes), _mm_cmpeq_epi16(units, backslashes)),
                                          _mm_or_si128(_mm_cmpeq_epi16(units, returns), _mm_cmpeq_epi16(units, feeds)));
        const int mask = _mm_movemask_epi8(hits);
        // The mask has two bits per unit, hence the halving: a first hit in unit 3 sets bits 6 and
        // 7, the count of trailing zeros is 6, and the result is end + 3.
        if (mask != 0)
            return end + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
        end += 8;
    }
#endif
    while (end < length && !EndsPlainRun(chars[end], quote))
        ++end;
    return end;
}

// Decimals of at most this many digits in all are their digits multiplied or divided by a power
// of ten, when that power is exact (at most 10^22).
constexpr int32_t kExactDecimalDigits = 15;
constexpr int32_t kLargestExactPower = 22;
constexpr double kExactPowersOfTen[kLargestExactPower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

enum class PlainNumber
{
    Other,
    Integer,
    Float,
};

// Number texts whose value the full conversion would give without a doubt: an integer of at
// most 18 digits (no octal leading zero), and a decimal "-?D+(.D+)?([eE][+-]?D+)?" that
// from_chars reads whole and in range. Everything else takes the full conversion, with its
// errors.
PlainNumber ParsePlainNumber(const char16_t* chars, int32_t length, int64_t& integer, double& real)
{
    constexpr int32_t kLongestPlainFloat = 64;
    int32_t i = 0;
    const bool negative = length > 0 && chars[0] == u'-';
    if (negative)
        ++i;
    const int32_t digitsStart = i;
    uint64_t magnitude = 0;
    // May wrap around for a long digit run. That does no harm: the value is used only up to 18
    // digits as an integer and up to 15 digits with a fraction or exponent.
    while (i < length && IsAsciiDigit(chars[i]))
        magnitude = magnitude * 10 + static_cast<uint64_t>(chars[i++] - u'0');
    const int32_t digits = i - digitsStart;
    // Refuses texts without a leading digit, such as .5, and those where a first 0 is followed by
    // anything but a point, such as 017 or 0x1F, which LexNumber reads in base 8 or 16.
    if (digits == 0 || (!negative && chars[0] == u'0' && length > 1 && chars[1] != u'.'))
        return PlainNumber::Other;
    if (i == length)
    {
        // 18 digits stay below 10^18 and so fit an int64 with either sign; 19 may not.
        if (digits > 18)
            return PlainNumber::Other;
        integer = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
        return PlainNumber::Integer;
    }
    if (length > kLongestPlainFloat)
        return PlainNumber::Other;
    int32_t fractionDigits = 0;
    // The digits without the point: 123.45 gives 12345 with two fraction digits, and 12345 / 100
    // is the value.
    uint64_t mantissa = magnitude;
    if (chars[i] == u'.')
    {
        const int32_t fractionStart = ++i;
        while (i < length && IsAsciiDigit(chars[i]))
            mantissa = mantissa * 10 + static_cast<uint64_t>(chars[i++] - u'0');
        fractionDigits = i - fractionStart;
        if (fractionDigits == 0)
            return PlainNumber::Other;
        if (i == length && digits + fractionDigits <= kExactDecimalDigits)
        {
            // Both the digits (below 10^15) and the power of ten (at most 10^22) are exact
            // doubles, so one division rounds as the full conversion does.
            real = static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits];
            if (negative)
                real = -real;
            return PlainNumber::Float;
        }
    }
    if (i < length && (chars[i] == u'e' || chars[i] == u'E'))
    {
        ++i;
        const bool negativeExponent = i < length && chars[i] == u'-';
        if (i < length && (chars[i] == u'+' || chars[i] == u'-'))
            ++i;
        const int32_t exponentStart = i;
        int32_t exponent = 0;
        while (i < length && IsAsciiDigit(chars[i]))
        {
            // Stops growing at 99999 at most, so a long exponent cannot overflow; it is then far
            // outside the exact powers and is left to from_chars.
            if (exponent < 10000)
                exponent = exponent * 10 + (chars[i] - u'0');
            ++i;
        }
        if (i == exponentStart)
            return PlainNumber::Other;
        if (i == length && digits + fractionDigits <= kExactDecimalDigits)
        {
            // The digits (below 10^15) and a power of ten up to 10^22 are exact doubles, so one
            // multiplication or division rounds as the full conversion does.
            const int32_t scale = (negativeExponent ? -exponent : exponent) - fractionDigits;
            if (scale >= -kLargestExactPower && scale <= kLargestExactPower)
            {
                const double digitsValue = static_cast<double>(mantissa);
                real = scale >= 0 ? digitsValue * kExactPowersOfTen[scale] : digitsValue / kExactPowersOfTen[-scale];
                if (negative)
                    real = -real;
                return PlainNumber::Float;
            }
        }
    }
    if (i != length)
        return PlainNumber::Other;
    // Each character has been matched as a digit, sign, point or exponent letter by now, so
    // narrowing loses nothing. The length test above keeps the copy within the array.
    char ascii[kLongestPlainFloat];
    for (int32_t k = 0; k < length; ++k)
        ascii[k] = static_cast<char>(chars[k]);
    const std::from_chars_result parsed = std::from_chars(ascii, ascii + length, real);
    // An out-of-range exponent such as 1e400 sets an error code and is left to the full
    // conversion.
    return parsed.ec == std::errc() && parsed.ptr == ascii + length ? PlainNumber::Float : PlainNumber::Other;
}

System::Object* BoxedChar(char16_t c)
{
    return System::String::NewUtf16(&c, 1);
}

std::string AsciiOf(const System::String* text)
{
    return System::String::ToUtf8(text);
}

// The class library's integer conversion in base 16 or 8: an optional "0x" prefix in base 16,
// FormatException for other characters, OverflowException beyond 64 bits.
int64_t ParseIntegerInBase(const System::String* text, int32_t base)
{
    const char16_t* chars = text->GetChars();
    int32_t length = text->GetLength();
    int32_t i = 0;
    // The prefix counts only in base 16; 0x with no digits behind it raises below.
    if (base == 16 && length >= 2 && chars[0] == u'0' && (chars[1] == u'x' || chars[1] == u'X'))
        i = 2;
    if (i >= length)
        Runtime::ThrowFormat("Could not find any recognizable digits.");
    uint64_t value = 0;
    for (; i < length; ++i)
    {
        const char16_t c = chars[i];
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0 || digit >= base)
            Runtime::ThrowFormat("Additional non-parsable characters are at the end of the string.");
        // Tests before multiplying, so value cannot wrap: value * base + digit fits exactly when
        // value is at most (max - digit) / base.
        if (value > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base))
            Runtime::ThrowOverflow("Value was either too large or too small for a UInt64.");
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    // The top bit becomes the sign, so 0xFFFFFFFFFFFFFFFF gives -1. Smaller values are plain: 0x1F
    // gives 1 * 16 + 15 = 31, and 017 in base 8 gives 15.
    return static_cast<int64_t>(value);
}

bool StartsWithText(const System::String* text, const char16_t* prefix)
{
    // Most texts differ at once.
    if (prefix[0] != 0 && (text->GetLength() == 0 || text->GetChars()[0] != prefix[0]))
        return false;
    int32_t n = 0;
    while (prefix[n] != 0)
        ++n;
    if (text->GetLength() < n)
        return false;
    for (int32_t i = 0; i < n; ++i)
        if (text->GetChars()[i] != prefix[i])
            return false;
    return true;
}

bool EndsWithText(const System::String* text, const char16_t* suffix)
{
    int32_t n = 0;
    while (suffix[n] != 0)
        ++n;
    const int32_t length = text->GetLength();
    if (length < n)
        return false;
    for (int32_t i = 0; i < n; ++i)
        if (text->GetChars()[length - n + i] != suffix[i])
            return false;
    return true;
}

System::TimeSpan ParseZoneOffset(System::String* text)
{
    // The text starts with its sign: +0530 gives 5 hours and 30 minutes, while -08 has no minutes
    // and counts them as 0. The sign is applied to the sum, so it covers the minutes too.
    const bool negative = text->GetChars()[0] == u'-';
    const int32_t hours = System::Number::ParseInt32(text->Substring(1, 2));
    const int32_t minutes = text->GetLength() >= 5 ? System::Number::ParseInt32(text->Substring(3, 2)) : 0;
    int64_t ticks = hours * System::TimeSpan::kTicksPerHour + minutes * System::TimeSpan::kTicksPerMinute;
    if (negative)
        ticks = -ticks;
    return System::TimeSpan::FromTicks(ticks);
}
} // namespace

// Opens the string reader's text for direct reading for one call, and puts the reader's
// position back when the call returns or raises. Inner calls leave the window to the outer one;
// a closed reader is read through its own calls (which raise as they do).
class JsonTextParser::TextWindow
{
public:
    explicit TextWindow(JsonTextParser* parser) : m_Parser(nullptr)
    {
        // Does nothing for other readers or when a window is already open (m_Chars is set), so
        // only the outermost window writes the position back.
        if (parser->m_StringSource == nullptr || parser->m_Chars != nullptr)
            return;
        System::String* text = parser->m_StringSource->GetText();
        if (text == nullptr)
            return;
        m_Parser = parser;
        parser->m_Chars = text->GetChars();
        parser->m_Length = text->GetLength();
        parser->m_Cursor = parser->m_StringSource->GetPosition();
    }
    ~TextWindow()
    {
        if (m_Parser == nullptr)
            return;
        // Once m_Chars is null again, ReadUnit and PeekChar go through the reader, so a slice of
        // m_Chars must have been turned into a string or number before this runs.
        m_Parser->m_StringSource->SetPosition(m_Parser->m_Cursor);
        m_Parser->m_Chars = nullptr;
    }
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;

private:
    JsonTextParser* m_Parser;
};

JsonTextParser::JsonTextParser(System::IO::TextReader* source)
    : m_Source(nullptr), m_StringSource(nullptr), m_Chars(nullptr), m_Cursor(0), m_Length(0), m_Buffer(nullptr), m_HasPendingChar(false), m_PendingChar(0), m_LinePosition(0),
      m_LineNumber(0), m_AtEnd(false), m_ParseMode(ParseMode::Plain), m_Culture(nullptr), m_Names(nullptr)
{
    if (source == nullptr)
        Runtime::ThrowArgumentNull("reader");
    m_Source = source;
    // Null for any other reader, which selects the one-character path throughout.
    m_StringSource = dynamic_cast<System::IO::StringReader*>(source);
    m_Buffer = Runtime::New<CharAccumulator>(kParserBufferCapacity);
    m_LineNumber = 1;
}

System::Globalization::CultureInfo* JsonTextParser::GetCulture() const
{
    // Used for strings read as decimals or dates; decimal number tokens use the invariant culture.
    // With none set, the current culture is looked up at each call.
    return m_Culture != nullptr ? m_Culture : System::Globalization::CultureInfo::GetCurrentCulture();
}

int32_t JsonTextParser::LineNumber() const
{
    // 0 while nothing has been read, although counting starts at 1; error reports use the counter
    // itself.
    return Stage() == ReaderStage::Start ? 0 : m_LineNumber;
}

JsonReadError* JsonTextParser::MakeReadError(const char* format, std::initializer_list<System::Object*> args)
{
    return Runtime::New<JsonReadError>(TextKit::FormatText(format, args), nullptr, m_LineNumber, m_LinePosition);
}

void JsonTextParser::RaiseReadError(System::String* message)
{
    Runtime::Throw(Runtime::New<JsonReadError>(message, nullptr, m_LineNumber, m_LinePosition));
}

void JsonTextParser::Fail(const char* format, std::initializer_list<System::Object*> args)
{
    Runtime::Throw(MakeReadError(format, args));
}

void JsonTextParser::FailWithCharacter(const char* format, char16_t c)
{
    Fail(format, {BoxedChar(c), Runtime::Box(m_LineNumber), Runtime::Box(m_LinePosition)});
}

void JsonTextParser::FailUnexpectedToken(const char* format)
{
    Fail(format, {Runtime::Box(static_cast<int32_t>(TokenKind())), Runtime::Box(m_LineNumber), Runtime::Box(m_LinePosition)});
}

void JsonTextParser::FailAtPosition(const char* format)
{
    // Here {0} is the line and {1} the position, whereas the formats for a character or token have
    // that as {0} and the line and position as {1} and {2}.
    Fail(format, {Runtime::Box(m_LineNumber), Runtime::Box(m_LinePosition)});
}

inline int32_t JsonTextParser::ReadUnit()
{
    if (m_Chars != nullptr)
        return m_Cursor < m_Length ? m_Chars[m_Cursor++] : -1;
    return m_Source->Read();
}

// Takes one character and keeps the line count. The end is reported as 0 with m_AtEnd set; since
// the text may hold a real 0, a 0 alone does not prove the end and callers ask AtEnd.
inline char16_t JsonTextParser::NextChar()
{
    const int32_t code = ReadUnit();
    if (code < 0)
    {
        m_AtEnd = true;
        return 0;
    }
    if (code == '\r')
    {
        // CR LF counts as one line and comes back as a single CR. The LF is taken with ReadUnit
        // because NextChar would count a second line.
        if (PeekChar() == '\n')
            ReadUnit();
        ++m_LineNumber;
        m_LinePosition = 0;
        return u'\r';
    }
    if (code == '\n')
    {
        ++m_LineNumber;
        m_LinePosition = 0;
        return u'\n';
    }
    ++m_LinePosition;
    return static_cast<char16_t>(code);
}

int32_t JsonTextParser::PeekChar() const
{
    if (m_Chars != nullptr)
        return m_Cursor < m_Length ? m_Chars[m_Cursor] : -1;
    return m_Source->Peek();
}

bool JsonTextParser::Read()
{
    TextWindow window(this);
    m_ParseMode = ParseMode::Plain;
    return ReadNextToken();
}

bool JsonTextParser::ReadNextToken()
{
    for (;;)
    {
        char16_t c;
        // A character read past the end of the last number or keyword comes first; its position
        // was counted when it was read.
        if (m_HasPendingChar)
        {
            c = m_PendingChar;
            m_HasPendingChar = false;
        }
        else
            c = NextChar();
        if (AtEnd(c))
            return false;
        switch (Stage())
        {
        case ReaderStage::Start:
        case ReaderStage::Property:
        case ReaderStage::ArrayStart:
        case ReaderStage::Array:
        case ReaderStage::ConstructorStart:
        case ReaderStage::Constructor: return LexValue(c);
        case ReaderStage::ObjectStart:
        case ReaderStage::Object: return LexObjectMember(c);
        case ReaderStage::PostValue:
            // False means a comma, which has set the stage for what follows, or the end, which the
            // next round meets again. Either way the loop goes on.
            if (LexAfterValue(c))
                return true;
            continue;
        // In these stages the rest of the input is read and dropped, one character a round, until
        // the end returns false.
        case ReaderStage::Closed:
        case ReaderStage::Complete:
        case ReaderStage::Error: continue;
        default:
            Fail("An unexpected state {0} was reached while reading. Line {1}, position {2}.",
                 {Runtime::Box(static_cast<int32_t>(Stage())), Runtime::Box(m_LineNumber), Runtime::Box(m_LinePosition)});
        }
    }
}

bool JsonTextParser::LexValue(char16_t c)
{
    for (;;)
    {
        switch (c)
        {
        case u'"':
        case u'\'': LexString(c); return true;
        case u't': LexBoolean(c, JsonCodec::TrueText, true); return true;
        case u'f': LexBoolean(c, JsonCodec::FalseText, false); return true;
        case u'n':
        {
            // null and new share their first letter, so the second is peeked at, without taking
            // it, to choose between them.
            const int32_t next = PeekChar();
            if (next < 0)
                FailAtPosition("Unexpected end of the input. Line {0}, position {1}.");
            if (next == 'u')
                LexKeyword(c, JsonCodec::NullText, JsonTokenKind::Null, nullptr, "Error parsing null value. Line {0}, position {1}.");
            else if (next == 'e')
                LexConstructor();
            else
                FailWithCharacter("Unexpected character encountered while parsing value: {0}. Line {1}, position {2}.", c);
            return true;
        }
        case u'N': LexKeyword(c, JsonCodec::NotANumberText, JsonTokenKind::Float, Runtime::Box(std::numeric_limits<double>::quiet_NaN()), "Error parsing NaN value. Line {0}, position {1}."); return true;
        case u'I': LexKeyword(c, JsonCodec::PositiveInfinityText, JsonTokenKind::Float, Runtime::Box(std::numeric_limits<double>::infinity()), "Error parsing positive infinity value. Line {0}, position {1}."); return true;
        case u'-':
            if (PeekChar() == 'I')
                LexKeyword(c, JsonCodec::NegativeInfinityText, JsonTokenKind::Float, Runtime::Box(-std::numeric_limits<double>::infinity()), "Error parsing negative infinity value. Line {0}, position {1}.");
            else
                LexNumber(c);
            return true;
        case u'/': LexComment(); return true;
        case u'u': LexKeyword(c, JsonCodec::UndefinedText, JsonTokenKind::Undefined, nullptr, "Error parsing undefined value. Line {0}, position {1}."); return true;
        case u'{': SetToken(JsonTokenKind::StartObject); return true;
        case u'[': SetToken(JsonTokenKind::StartArray); return true;
        // Closing characters are not checked here: SetToken compares the end token with the
        // innermost open container, and a mismatch, such as this brace inside an array, raises
        // there.
        case u'}': SetToken(JsonTokenKind::EndObject); return true;
        case u']': SetToken(JsonTokenKind::EndArray); return true;
        case u',': SetToken(JsonTokenKind::Undefined); return true;
        case u')': SetToken(JsonTokenKind::EndConstructor); return true;
        default: break;
        }
        if (IsAsciiDigit(c))
        {
            LexNumber(c);
            return true;
        }
        if (IsParserWhiteSpace(c))
        {
            c = NextChar();
            if (AtEnd(c))
                return false;
            continue;
        }
        // Non-ASCII number characters and a leading point also start a number; the conversion
        // decides whether the text is one, so .5 gets as far as LexNumber.
        if (System::Char::IsNumber(c) || c == u'.')
        {
            LexNumber(c);
            return true;
        }
        FailWithCharacter("Unexpected character encountered while parsing value: {0}. Line {1}, position {2}.", c);
    }
}

// The closing brace is accepted wherever a member name may stand; anything that is not white
// space, that brace or a slash is taken for the start of a name.
bool JsonTextParser::LexObjectMember(char16_t c)
{
    for (;;)
    {
        if (IsParserWhiteSpace(c))
        {
            c = NextChar();
            if (AtEnd(c))
                return false;
            continue;
        }
        if (c == u'}')
            SetToken(JsonTokenKind::EndObject);
        else if (c == u'/')
            LexComment();
        else
            LexMemberName(c);
        return true;
    }
}

// True when a token was set, false at a comma or the end. Only a comma moves the stage on, so two
// values with nothing but white space between them raise.
bool JsonTextParser::LexAfterValue(char16_t c)
{
    for (;;)
    {
        if (IsParserWhiteSpace(c))
        {
            c = NextChar();
            if (AtEnd(c))
                return false;
            continue;
        }
        switch (c)
        {
        case u')': SetToken(JsonTokenKind::EndConstructor); return true;
        case u']': SetToken(JsonTokenKind::EndArray); return true;
        case u'}': SetToken(JsonTokenKind::EndObject); return true;
        case u'/': LexComment(); return true;
        case u',': RestoreStageFromContainer(); return false;
        default:
            FailWithCharacter("After parsing a value an unexpected character was encountered: {0}. Line {1}, position {2}.", c);
        }
    }
}

// Takes the name and its colon as one PropertyName token. runLength tells where the name is: -1
// for the buffer, 0 or more for a slice of the window's text. The quote character is set to 0 for
// an unquoted name.
void JsonTextParser::LexMemberName(char16_t first)
{
    char16_t quote = 0;
    char16_t c;
    bool bare = false;
    int32_t runStart = 0;
    int32_t runLength = -1;
    if (IsNameChar(first))
    {
        bare = true;
        c = LexBareName(first);
    }
    else if (first == u'"' || first == u'\'')
    {
        quote = first;
        ReadQuotedText(quote, runStart, runLength);
        c = NextChar();
    }
    else
        FailWithCharacter("Invalid property identifier character: {0}. Line {1}, position {2}.", first);
    if (c != u':')
    {
        bool skipped = false;
        // For an unquoted name c is the white space that ended it, so the next character is read:
        // in { a : 1 } LexBareName returns the space and this reads the colon. After a quoted name
        // c has not been looked at yet and must be kept.
        if (bare)
            c = NextChar();
        c = SkipWhiteSpace(c, false, skipped);
        if (c != u':')
        {
            // The name stays in the buffer, as when it was read there.
            if (runLength >= 0)
                m_Buffer->Append(m_Chars + runStart, runLength);
            FailWithCharacter("Invalid character after parsing property name. Expected ':' but got: {0}. Line {1}, position {2}.", c);
        }
    }
    System::String* name = runLength >= 0 ? NameOf(m_Chars + runStart, runLength)
                                          : NameOf(m_Buffer->GetBuffer()->Data(), m_Buffer->GetPosition());
    SetToken(JsonTokenKind::PropertyName, name);
    SetQuoteCharacter(quote);
    // Leaves the buffer empty, which the direct paths for strings and numbers test for.
    m_Buffer->SetPosition(0);
}

// Collects the name in the buffer and returns the colon or white space that ended it, which is
// then already consumed. The caller has checked first. The end of the input raises here, since a
// colon must still follow.
char16_t JsonTextParser::LexBareName(char16_t first)
{
    m_Buffer->Append(first);
    for (;;)
    {
        const char16_t c = NextChar();
        if (AtEnd(c))
            FailAtPosition("Unexpected end while parsing unquoted property name. Line {0}, position {1}.");
        if (c == u':' || IsParserWhiteSpace(c))
            return c;
        if (!IsNameChar(c))
            FailWithCharacter("Invalid JavaScript property identifier character: {0}. Line {1}, position {2}.", c);
        m_Buffer->Append(c);
    }
}

char16_t JsonTextParser::SkipWhiteSpace(char16_t c, bool requireOne, bool& skippedEnough)
{
    bool skipped = false;
    while (IsParserWhiteSpace(c))
    {
        skipped = true;
        c = NextChar();
    }
    // False only when white space was required and none was there.
    skippedEnough = !requireOne || skipped;
    return c;
}

// Tells whether c ends a number or keyword. A closing parenthesis does so only directly inside a
// constructor, and a slash only if an asterisk follows, so the slash must already be consumed when
// this is called.
bool JsonTextParser::IsSeparator(char16_t c) const
{
    switch (c)
    {
    case u',':
    case u']':
    case u'}': return true;
    case u')': return Stage() == ReaderStage::ConstructorStart || Stage() == ReaderStage::Constructor;
    case u'/': return PeekChar() == '*';
    default: return IsParserWhiteSpace(c);
    }
}

// Consumes characters as it compares and puts none back on a mismatch; the callers raise in that
// case.
bool JsonTextParser::MatchWord(char16_t first, const char* word)
{
    if (first != static_cast<unsigned char>(word[0]))
        return false;
    for (const char* p = word + 1; *p != '\0'; ++p)
    {
        const char16_t c = NextChar();
        if (AtEnd(c) || c != static_cast<unsigned char>(*p))
            return false;
    }
    return true;
}

bool JsonTextParser::MatchWordAndSeparator(char16_t first, const char* word)
{
    if (!MatchWord(first, word))
        return false;
    // Separators other than a slash are only peeked at and stay for the next token. The end of the
    // input counts as one, so a lone true is complete. Without this test trueish would start with
    // a valid true.
    const int32_t next = PeekChar();
    if (next == '/')
    {
        // A comment right after the word: the '/' is taken so that the '*' after it can be
        // seen, and handed back as the pending character.
        const char16_t slash = NextChar();
        if (!IsSeparator(slash))
            return false;
        m_HasPendingChar = true;
        m_PendingChar = slash;
        return true;
    }
    return next < 0 || IsSeparator(static_cast<char16_t>(next));
}

void JsonTextParser::LexKeyword(char16_t first, const char* word, JsonTokenKind kind, System::Object* value,
                                const char* error)
{
    if (!MatchWordAndSeparator(first, word))
        FailAtPosition(error);
    SetToken(kind, value);
}

void JsonTextParser::LexBoolean(char16_t first, const char* word, bool value)
{
    if (!MatchWordAndSeparator(first, word))
        FailAtPosition("Error parsing boolean value. Line {0}, position {1}.");
    SetTokenHolding(JsonTokenKind::Boolean, value);
}

// The opening slash is already taken. Text running into the end of the input still gives a Comment
// token with what was read. SetToken leaves the stage as it is for a comment, so the next call
// goes on where this one stopped, also between a name and its value.
void JsonTextParser::LexComment()
{
    const char16_t star = NextChar();
    if (star != u'*')
        FailAtPosition("Error parsing comment. Expected: *. Line {0}, position {1}.");
    char16_t c = NextChar();
    while (!AtEnd(c))
    {
        if (c == u'*')
        {
            const char16_t next = NextChar();
            if (AtEnd(next))
            {
                m_Buffer->Append(c);
                break;
            }
            if (next == u'/')
                break;
            // A run of asterisks may still end with the closing slash.
            m_Buffer->Append(c);
            c = next;
            continue;
        }
        m_Buffer->Append(c);
        c = NextChar();
    }
    SetToken(JsonTokenKind::Comment, m_Buffer->ToText());
    m_Buffer->SetPosition(0);
}

// Reads new Date( as one StartConstructor token with Date as its value; the arguments follow as
// tokens of their own. The name may hold letters only, and white space is required before it and
// allowed before the parenthesis.
void JsonTextParser::LexConstructor()
{
    const char* kBadConstructor = "Unexpected character while parsing constructor: {0}. Line {1}, position {2}.";
    if (!MatchWordAndSeparator(u'n', JsonCodec::ConstructorKeyword))
        FailWithCharacter(kBadConstructor, static_cast<char16_t>(PeekChar() < 0 ? 0 : PeekChar()));
    bool skipped = false;
    char16_t c = SkipWhiteSpace(NextChar(), true, skipped);
    if (!skipped)
        FailWithCharacter(kBadConstructor, c);
    while (!AtEnd(c) && System::Char::IsLetter(c))
    {
        m_Buffer->Append(c);
        c = NextChar();
    }
    c = SkipWhiteSpace(c, false, skipped);
    if (c != u'(')
        FailWithCharacter(kBadConstructor, c);
    System::String* name = m_Buffer->ToText();
    m_Buffer->SetPosition(0);
    SetToken(JsonTokenKind::StartConstructor, name);
}

System::String* JsonTextParser::NameOf(const char16_t* chars, int32_t length)
{
    // The slot from the length and the first, second and last characters.
    uint32_t key = static_cast<uint32_t>(length) & 0xFF;
    // For id the key holds length 2, then i (0x69), d (0x64) as the last and d again as the second
    // character: 0x64646902. A single character serves as all three, and an empty name leaves the
    // key 0.
    if (length > 0)
        key |= (static_cast<uint32_t>(chars[0] & 0xFF) << 8) | (static_cast<uint32_t>(chars[length - 1] & 0xFF) << 16) |
               (static_cast<uint32_t>(chars[length > 1 ? 1 : 0] & 0xFF) << 24);
    if (m_Names == nullptr)
        m_Names = System::ArrayOf<System::String*>::New(kNameSlots);
    // The product wraps to 32 bits and its top 6 bits are the index, 0 to 63. slot is a reference,
    // so the assignment at the end replaces the name held there. Different names can share a slot,
    // hence the full comparison.
    System::String*& slot = m_Names->Data()[(key * 0x9E3779B1u) >> (32 - kNameSlotBits)];
    if (slot != nullptr && slot->GetLength() == length)
    {
        const char16_t* held = slot->GetChars();
        int32_t i = 0;
        while (i < length && held[i] == chars[i])
            ++i;
        if (i == length)
            return slot;
    }
    slot = System::String::NewUtf16(chars, length);
    return slot;
}

// Reads up to the closing quote and consumes it. True means the text is the slice of m_Chars given
// by runStart and runLength; false means it is in m_Buffer and the two outputs are untouched. A
// slice is possible only when the whole text is one plain run: an escape or line break sends the
// pieces through the buffer.
bool JsonTextParser::ReadQuotedText(char16_t quote, int32_t& runStart, int32_t& runLength)
{
    for (;;)
    {
        if (m_Chars != nullptr)
        {
            // The run up to the next quote, escape or line break, taken at once.
            const int32_t start = m_Cursor;
            const int32_t end = EndOfPlainRun(m_Chars, start, m_Length, quote);
            const int32_t run = end - start;
            m_Cursor = end;
            m_LinePosition += run;
            // An empty buffer shows that no earlier piece was kept. Base64 text is left out
            // because LexString decodes it from the buffer.
            if (end < m_Length && m_Chars[end] == quote && m_Buffer->GetPosition() == 0 &&
                m_ParseMode != ParseMode::AsBytes)
            {
                ++m_Cursor;
                ++m_LinePosition;
                runStart = start;
                runLength = run;
                return true;
            }
            m_Buffer->Append(m_Chars + start, run);
        }
        const char16_t c = NextChar();
        switch (c)
        {
        case 0:
            // A 0 character in the text is kept; only the real end raises.
            if (m_AtEnd)
                FailWithCharacter("Unterminated string. Expected delimiter: {0}. Line {1}, position {2}.", quote);
            m_Buffer->Append(c);
            break;
        case u'\\':
        {
            const char16_t e = NextChar();
            if (AtEnd(e))
                FailWithCharacter("Unterminated string. Expected delimiter: {0}. Line {1}, position {2}.", quote);
            switch (e)
            {
            case u'b': m_Buffer->Append(8); break;
            case u't': m_Buffer->Append(9); break;
            case u'n': m_Buffer->Append(10); break;
            case u'f': m_Buffer->Append(12); break;
            case u'r': m_Buffer->Append(13); break;
            case u'\\': m_Buffer->Append(92); break;
            case u'"':
            case u'\'':
            case u'/': m_Buffer->Append(e); break;
            case u'u':
            {
                char16_t hex[4];
                int32_t code = 0;
                for (char16_t& h : hex)
                {
                    h = NextChar();
                    if (AtEnd(h))
                        FailAtPosition("Unexpected end while parsing unicode character. Line {0}, position {1}.");
                    const int32_t digit = HexDigitValue(h);
                    // Once a character is no hexadecimal digit, code stays -1. For 0041 it goes 0,
                    // 0, 4, 65, the letter A.
                    code = digit < 0 || code < 0 ? -1 : code * 16 + digit;
                }
                // Four hexadecimal digits are their value; anything else (white space around
                // fewer digits, other characters) goes through the class library's conversion.
                if (code < 0)
                    code = static_cast<int32_t>(
                        ParseIntegerInBase(System::StringFormatter::Trim(System::String::NewUtf16(hex, 4)), 16));
                m_Buffer->Append(static_cast<char16_t>(code));
                break;
            }
            default:
            {
                const char16_t escape[2] = {u'\\', e};
                Fail("Bad JSON escape sequence: {0}. Line {1}, position {2}.",
                     {System::String::NewUtf16(escape, 2), Runtime::Box(m_LineNumber), Runtime::Box(m_LinePosition)});
            }
            }
            break;
        }
        case u'"':
        case u'\'':
            if (c == quote)
                return false;
            m_Buffer->Append(c);
            break;
        default: m_Buffer->Append(c); break;
        }
    }
}

void JsonTextParser::LexString(char16_t quote)
{
    int32_t runStart = 0;
    int32_t runLength = 0;
    const bool direct = ReadQuotedText(quote, runStart, runLength);
    // In this mode ReadQuotedText has put the text in the buffer. An empty string gives an array
    // of length 0, which stays distinct from the null that ReadBytes returns for a null token.
    if (m_ParseMode == ParseMode::AsBytes)
    {
        System::ArrayOf<uint8_t>* bytes;
        if (m_Buffer->GetPosition() == 0)
            bytes = System::ArrayOf<uint8_t>::New(0);
        else
        {
            bytes = System::Convert::FromBase64Chars(m_Buffer->GetBuffer()->Data(), m_Buffer->GetPosition());
            m_Buffer->SetPosition(0);
        }
        SetToken(JsonTokenKind::Bytes, bytes);
        return;
    }
    System::String* text;
    if (direct)
        text = System::String::NewUtf16(m_Chars + runStart, runLength);
    else
    {
        text = m_Buffer->ToText();
        m_Buffer->SetPosition(0);
    }
    // Strings in the date form become Date tokens in the other modes, so a plain Read reports them
    // as dates too.
    if (StartsWithText(text, JsonCodec::DateInnerPrefix) && EndsWithText(text, JsonCodec::DateInnerSuffix))
    {
        LexDateText(text);
        return;
    }
    SetToken(JsonTokenKind::String, text);
    SetQuoteCharacter(quote);
}

void JsonTextParser::LexDateText(System::String* text)
{
    // Cuts six characters in front and two behind, eight in all, which must agree with the prefix
    // and suffix LexString tested.
    System::String* inner = text->Substring(6, text->GetLength() - 8);
    // The search starts at 1 so that the minus of a time before the epoch is not taken for an
    // offset: in -1000-0800 the offset is found at 5, leaving -1000 as the milliseconds.
    int32_t index = System::StringFormatter::IndexOf(inner, u'+', inner->GetLength() > 1 ? 1 : inner->GetLength());
    if (index < 0)
        index = System::StringFormatter::IndexOf(inner, u'-', inner->GetLength() > 1 ? 1 : inner->GetLength());
    bool local = false;
    System::TimeSpan offset = System::TimeSpan::FromTicks(0);
    if (index >= 0)
    {
        local = true;
        offset = ParseZoneOffset(inner->Substring(index, inner->GetLength() - index));
        inner = inner->Substring(0, index);
    }
    const int64_t milliseconds = System::Number::ParseInt64(inner);
    const System::DateTime utc = JsonCodec::FromEpochMilliseconds(milliseconds);
    System::Object* value;
    // The milliseconds are UTC. Here the clock time is moved by the offset and paired with it, so
    // the instant is unchanged: 0+0100 becomes 01:00 at offset +01:00. In the other modes an
    // offset only selects local time and its size goes unused.
    if (m_ParseMode == ParseMode::AsDateWithOffset)
        value = Runtime::Box(System::DateTimeOffset::Create(utc.AddTicks(offset.GetTicks()), offset));
    else if (local)
        value = Runtime::Box(System::TimeZoneInfo::ToLocalTime(utc));
    else
        value = Runtime::Box(utc);
    SetToken(JsonTokenKind::Date, value);
}

// Takes a whole number from the window in one step, or returns false having changed nothing, so
// LexNumber can start over from the same character. Decimal reading is left out because a double
// could lose digits.
bool JsonTextParser::LexPlainNumberInPlace(char16_t first)
{
    // The number's characters, first included, straight from the text: only when nothing waits
    // in the buffer, and only when a plain separator that needs no look-ahead ends them (or the
    // text ends), so that the position, the pushed-back separator and the end are what reading
    // them one at a time leaves.
    if (m_Chars == nullptr || m_Cursor < 1 || m_Chars[m_Cursor - 1] != first || m_Buffer->GetPosition() != 0 ||
        m_ParseMode == ParseMode::AsDecimal)
        return false;
    const int32_t start = m_Cursor - 1;
    int32_t end = m_Cursor;
    while (end < m_Length && IsNumberBodyChar(m_Chars[end]))
        ++end;
    bool ended = end == m_Length;
    if (!ended)
    {
        // CR, LF and the slash are absent: line breaks must be counted and a slash needs the next
        // character, so numbers before them take the longer way.
        const char16_t next = m_Chars[end];
        const bool plainSeparator = next == u',' || next == u']' || next == u'}' || next == u' ' || next == u'\t' ||
                                    (next == u')' && IsSeparator(next));
        if (!plainSeparator)
            return false;
    }
    int64_t integer = 0;
    double real = 0.0;
    const PlainNumber plain = ParsePlainNumber(m_Chars + start, end - start, integer, real);
    if (plain == PlainNumber::Other)
        return false;
    // In 12, the 1 was counted when it was read; the position grows by 1 for the 2 and by 1 for
    // the comma, which becomes the pending character.
    m_LinePosition += end - m_Cursor;
    m_Cursor = end;
    if (ended)
        m_AtEnd = true;
    else
    {
        m_HasPendingChar = true;
        m_PendingChar = m_Chars[m_Cursor++];
        ++m_LinePosition;
    }
    if (plain == PlainNumber::Integer)
        SetTokenHolding(JsonTokenKind::Integer, integer);
    else
        SetTokenHolding(JsonTokenKind::Float, real);
    return true;
}

void JsonTextParser::LexNumber(char16_t first)
{
    if (LexPlainNumberInPlace(first))
        return;
    char16_t c = first;
    for (;;)
    {
        // Collects everything up to a separator, valid or not; the conversions below refuse what
        // is no number.
        if (IsSeparator(c))
        {
            m_HasPendingChar = true;
            m_PendingChar = c;
            break;
        }
        m_Buffer->Append(c);
        if (m_Chars != nullptr)
        {
            // Digits, points, signs and hexadecimal letters never end a number: taken at once.
            const int32_t start = m_Cursor;
            int32_t end = start;
            while (end < m_Length && IsNumberBodyChar(m_Chars[end]))
                ++end;
            m_Buffer->Append(m_Chars + start, end - start);
            m_LinePosition += end - start;
            m_Cursor = end;
        }
        c = NextChar();
        if (AtEnd(c))
            break;
    }
    if (m_ParseMode != ParseMode::AsDecimal)
    {
        int64_t integer = 0;
        double real = 0.0;
        switch (ParsePlainNumber(m_Buffer->GetBuffer()->Data(), m_Buffer->GetPosition(), integer, real))
        {
        case PlainNumber::Integer:
            m_Buffer->SetPosition(0);
            SetTokenHolding(JsonTokenKind::Integer, integer);
            return;
        case PlainNumber::Float:
            m_Buffer->SetPosition(0);
            SetTokenHolding(JsonTokenKind::Float, real);
            return;
        case PlainNumber::Other: break;
        }
    }
    System::String* text = m_Buffer->ToText();
    const char16_t* chars = text->GetChars();
    const int32_t length = text->GetLength();
    // A leading 0 not followed by a point means base 8, or base 16 with an x: 017 is 15 and 0x1F
    // is 31. In 0.5 the point makes it decimal.
    const bool nonDecimal = first == u'0' && !(length >= 2 && chars[1] == u'.');
    const bool hex = nonDecimal && length >= 2 && (chars[1] == u'x' || chars[1] == u'X');
    JsonTokenKind kind;
    System::Object* value;
    if (m_ParseMode != ParseMode::AsDecimal)
    {
        bool decimalText = false;
        for (int32_t i = 0; i < length; ++i)
            if (chars[i] == u'.' || chars[i] == u'e' || chars[i] == u'E')
                decimalText = true;
        // Tested before decimalText, because the E of 0x1E would otherwise make it a float.
        if (nonDecimal)
        {
            value = Runtime::Box(ParseIntegerInBase(text, hex ? 16 : 8));
            kind = JsonTokenKind::Integer;
        }
        else if (!decimalText)
        {
            int64_t number = 0;
            bool overflow = false;
            // Two failures are told apart: text that is no integer, such as 12a, raises a
            // FormatException; one beyond the range, such as 9223372036854775808, raises a
            // JsonReadError with the overflow as its inner exception and 0 for line and position.
            if (!System::Number::TryParseInt64(AsciiOf(text), number, overflow))
            {
                if (!overflow)
                    Runtime::ThrowFormat("Input string was not in a correct format.");
                System::Exception* inner = Runtime::New<System::OverflowException>(
                    System::String::NewUtf8("Value was either too large or too small for an Int64."));
                Runtime::Throw(Runtime::New<JsonReadError>(
                    TextKit::FormatText("JSON integer {0} is too large or small for an Int64.", {text}), inner, 0, 0));
            }
            value = Runtime::Box(number);
            kind = JsonTokenKind::Integer;
        }
        else
        {
            value = Runtime::Box(System::Number::ParseDouble(text));
            kind = JsonTokenKind::Float;
        }
    }
    else
    {
        if (nonDecimal)
            value = Runtime::Box(System::Decimal::FromInt64(ParseIntegerInBase(text, hex ? 16 : 8)));
        else
            value = Runtime::Box(System::Decimal::Parse(text, true, System::Globalization::CultureInfo::GetInvariantCulture()));
        // Whole numbers count as Float too, the kind ReadDecimal looks for.
        kind = JsonTokenKind::Float;
    }
    m_Buffer->SetPosition(0);
    SetToken(kind, value);
}

bool JsonTextParser::ReadSkippingComments()
{
    for (;;)
    {
        // Calls ReadNextToken and not Read, since Read would set the mode back to Plain.
        if (!ReadNextToken())
            return false;
        if (TokenKind() != JsonTokenKind::Comment)
            return true;
    }
}

System::ArrayOf<uint8_t>* JsonTextParser::ReadBytes()
{
    TextWindow window(this);
    m_ParseMode = ParseMode::AsBytes;
    if (!ReadSkippingComments())
        FailAtPosition("Unexpected end when reading bytes: Line {0}, position {1}.");
    switch (TokenKind())
    {
    case JsonTokenKind::Null: return nullptr;
    case JsonTokenKind::Bytes: return static_cast<System::ArrayOf<uint8_t>*>(Value());
    case JsonTokenKind::StartArray:
    {
        auto* list = Runtime::New<System::Collections::Generic::List<uint8_t>>();
        for (;;)
        {
            if (!ReadNextToken())
                FailAtPosition("Unexpected end when reading bytes: Line {0}, position {1}.");
            switch (TokenKind())
            {
            case JsonTokenKind::Integer: list->Add(System::Convert::ToByte(Value())); break;
            case JsonTokenKind::Comment: break;
            case JsonTokenKind::EndArray:
            {
                System::ArrayOf<uint8_t>* bytes = list->ToArray();
                // [1, 2, 255] ends as one Bytes token of three bytes. The EndArray report has
                // already popped the array and the property entry under it, if any, so this second
                // report pops nothing more.
                SetToken(JsonTokenKind::Bytes, bytes);
                return bytes;
            }
            default:
                FailUnexpectedToken("Unexpected token when reading bytes: {0}. Line {1}, position {2}.");
            }
        }
    }
    default:
        FailUnexpectedToken("Unexpected token when reading bytes: {0}. Line {1}, position {2}.");
    }
}

std::optional<System::Decimal> JsonTextParser::ReadDecimal()
{
    TextWindow window(this);
    m_ParseMode = ParseMode::AsDecimal;
    if (!ReadSkippingComments())
        FailAtPosition("Unexpected end when reading decimal: Line {0}, position {1}.");
    switch (TokenKind())
    {
    case JsonTokenKind::Null: return std::nullopt;
    case JsonTokenKind::Float: return Runtime::Unbox<System::Decimal>(Value());
    case JsonTokenKind::String:
    {
        System::Decimal result{};
        // The string is parsed with the reader's culture and then reported again as a Float, so
        // that Value agrees with the returned number. One that does not parse falls through to the
        // error below.
        if (System::Decimal::TryParse(static_cast<System::String*>(Value()), false, GetCulture(), result))
        {
            SetToken(JsonTokenKind::Float, Runtime::Box(result));
            return result;
        }
        break;
    }
    default: break;
    }
    FailUnexpectedToken("Unexpected token when reading decimal: {0}. Line {1}, position {2}.");
}

std::optional<System::DateTimeOffset> JsonTextParser::ReadDateWithOffset()
{
    TextWindow window(this);
    m_ParseMode = ParseMode::AsDateWithOffset;
    if (!ReadSkippingComments())
        FailAtPosition("Unexpected end when reading date: Line {0}, position {1}.");
    switch (TokenKind())
    {
    case JsonTokenKind::Null: return std::nullopt;
    // LexDateText boxes a DateTimeOffset in this mode and a DateTime in the others.
    case JsonTokenKind::Date: return Runtime::Unbox<System::DateTimeOffset>(Value());
    case JsonTokenKind::String:
    {
        System::DateTimeOffset result{};
        // Strings outside the date form of LexString come here; as in ReadDecimal, the token is
        // replaced so that its kind and value match the result.
        if (System::DateTimeOffset::TryParse(static_cast<System::String*>(Value()), GetCulture(), result))
        {
            SetToken(JsonTokenKind::Date, Runtime::Box(result));
            return result;
        }
        break;
    }
    default: break;
    }
    FailUnexpectedToken("Unexpected token when reading date: {0}. Line {1}, position {2}.");
}

void JsonTextParser::Close()
{
    // The base closes first, then the source if the reader was told to close it; the buffer is
    // cleared in either case.
    JsonReaderBase::Close();
    if (GetCloseSource() && m_Source != nullptr)
        m_Source->Close();
    if (m_Buffer != nullptr)
        m_Buffer->Clear();
}
} // namespace Json
