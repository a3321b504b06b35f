/*
 * Reads JSON text into runtime objects and writes runtime objects back as JSON without spaces. The
 * parser walks the text once with a single cursor: NextToken classifies what comes next and
 * ParseByToken picks the method that reads it, with containers calling back into both. The writer
 * works the other way, choosing a form by the value's runtime type and appending to one buffer.
 * Parsing is lenient and reports no errors: a value that cannot be read becomes null, or 0 for a
 * number. Both classes live for one call, so no state is shared between calls.
 */
#include "game/framework/pay/CompactJson.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TypeCode.h"

#include <string>

namespace
{
using Table = System::Collections::Generic::Dictionary<System::String*, System::Object*>;
using ValueList = System::Collections::Generic::List<System::Object*>;

bool IsWhitespace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// These characters end a bare word, so in "12,true]" the words are "12" and "true" and the
// separators stay unread for NextToken.
bool IsWordBreak(char16_t c)
{
    return IsWhitespace(c) || c == u'{' || c == u'}' || c == u'[' || c == u']' || c == u',' || c == u':' || c == u'"';
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A recursive parser over characters it does not own; the text must outlive it. Every method
// continues from m_Position, so each must leave the cursor just behind what it has read.
class CompactJsonParser
{
public:
    CompactJsonParser(const char16_t* chars, int32_t length) : m_Chars(chars), m_Length(length) {}

    System::Object* ParseRoot()
    {
        // One value is read and the text behind it is not looked at: "1 2" gives 1. Empty text
        // gives null.
        System::Object* value = ParseByToken(NextToken());
        return m_TooDeep ? nullptr : value;
    }

private:
    bool AtEnd() const { return m_Position >= m_Length; }
    char16_t Peek() const { return m_Chars[m_Position]; }

    void SkipWhitespace()
    {
        while (!AtEnd() && IsWhitespace(Peek()))
            ++m_Position;
    }

    std::u16string NextWord()
    {
        std::u16string word;
        while (!AtEnd() && !IsWordBreak(Peek()))
            word += m_Chars[m_Position++];
        return word;
    }

    // Closing brackets, commas and words are consumed here, while an opening bracket, a quote, a
    // colon or the first character of a number stays under the cursor for its reader. Callers rely
    // on this split: ParseObject and ParseArray begin by stepping over their own bracket.
    JsonToken NextToken()
    {
        SkipWhitespace();
        if (AtEnd())
            return JsonToken::None;
        switch (Peek())
        {
        case u'{': return JsonToken::ObjectOpen;
        case u'}': ++m_Position; return JsonToken::ObjectClose;
        case u'[': return JsonToken::ArrayOpen;
        case u']': ++m_Position; return JsonToken::ArrayClose;
        case u',': ++m_Position; return JsonToken::Comma;
        case u'"': return JsonToken::String;
        case u':': return JsonToken::Colon;
        default: break;
        }
        if (Peek() == u'-' || (Peek() >= u'0' && Peek() <= u'9'))
            return JsonToken::Number;
        // Whitespace and the structural characters are handled above, so the word has at least one
        // character and the cursor moves on even when the word is unknown.
        const std::u16string word = NextWord();
        if (word == u"true")
            return JsonToken::True;
        if (word == u"false")
            return JsonToken::False;
        if (word == u"null")
            return JsonToken::Null;
        return JsonToken::None;
    }

    System::Object* ParseByToken(JsonToken token)
    {
        switch (token)
        {
        case JsonToken::String: return ParseString();
        case JsonToken::Number: return ParseNumber();
        case JsonToken::ObjectOpen: return ParseObject();
        case JsonToken::ArrayOpen: return ParseArray();
        case JsonToken::True: return Runtime::Box(true);
        case JsonToken::False: return Runtime::Box(false);
        // The word null lands here together with None and stray separators, so a caller cannot
        // tell a written null from a value that could not be read.
        default: return nullptr;
        }
    }

    bool Enter()
    {
        // Depth kMaxDepth itself is still accepted; one level more sets the flag. The flag is not
        // cleared again, so every enclosing container ends through NextInContainer and the whole
        // parse gives null instead of recursing further.
        if (++m_Depth > CompactJson::kMaxDepth)
            m_TooDeep = true;
        return !m_TooDeep;
    }

    // The next member or item token of a container: Comma is skipped; None (unterminated input)
    // or a too-deep text gives None, the closing token ends the container.
    JsonToken NextInContainer()
    {
        JsonToken token = NextToken();
        // Skipping every comma in a row makes empty places and a trailing comma harmless:
        // "[1,,2,]" gives two items.
        while (token == JsonToken::Comma)
            token = NextToken();
        return m_TooDeep ? JsonToken::None : token;
    }

    System::Object* ParseObject()
    {
        ++m_Position;
        if (!Enter())
            return nullptr;
        Table* table = Runtime::New<Table>();
        for (JsonToken token = NextInContainer(); token != JsonToken::None; token = NextInContainer())
        {
            if (token == JsonToken::ObjectClose)
            {
                --m_Depth;
                return table;
            }
            System::String* key = ParseString();
            // A key with a bad escape, or one without a colon after it, drops the whole object,
            // including the members already read.
            if (key == nullptr || NextToken() != JsonToken::Colon)
                return nullptr;
            // NextToken leaves the colon unread, so it is stepped over here before the value.
            ++m_Position;
            // An unknown word as a value becomes null and the object goes on, since the word is
            // already consumed: {"a":x} gives a table with a null under "a". In ParseArray the
            // same word gives None to the loop and ends the array as null.
            table->Set(key, ParseByToken(NextToken()));
        }
        return nullptr;
    }

    System::Object* ParseArray()
    {
        ++m_Position;
        if (!Enter())
            return nullptr;
        ValueList* list = Runtime::New<ValueList>();
        for (JsonToken token = NextInContainer(); token != JsonToken::None; token = NextInContainer())
        {
            if (token == JsonToken::ArrayClose)
            {
                --m_Depth;
                return list;
            }
            // A stray colon stands for a null item; it is consumed so the reading moves on.
            if (token == JsonToken::Colon)
                ++m_Position;
            list->Add(ParseByToken(token));
        }
        return nullptr;
    }

    // Consumes the opening character whatever it is; a bad \u escape makes the text null.
    System::String* ParseString()
    {
        ++m_Position;
        std::u16string text;
        while (!AtEnd())
        {
            // A text that ends before its closing quote is not refused; what was collected so far
            // is the result.
            const char16_t c = m_Chars[m_Position++];
            if (c == u'"')
                break;
            if (c != u'\\')
            {
                text += c;
                continue;
            }
            if (AtEnd())
                break;
            const char16_t escaped = m_Chars[m_Position++];
            switch (escaped)
            {
            case u'"':
            case u'\\':
            case u'/': text += escaped; break;
            case u'b': text += u'\b'; break;
            case u'f': text += u'\f'; break;
            case u'n': text += u'\n'; break;
            case u'r': text += u'\r'; break;
            case u't': text += u'\t'; break;
            case u'u':
            {
                int unit = 0;
                for (int i = 0; i < 4; ++i)
                {
                    const int digit = AtEnd() ? -1 : HexDigit(m_Chars[m_Position++]);
                    if (digit < 0)
                        return nullptr;
                    // Four digits build one UTF-16 unit: 00e9 goes 0, 0, 14, 233. A character
                    // outside the basic plane arrives as two such escapes, whose units are
                    // appended in turn and form the surrogate pair.
                    unit = unit * 16 + digit;
                }
                text += static_cast<char16_t>(unit);
                break;
            }
            // An unknown escape is dropped together with its backslash, so a\qb reads as "ab".
            default: break;
            }
        }
        return System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
    }

    System::Object* ParseNumber()
    {
        const std::u16string word16 = NextWord();
        std::string word;
        // Characters outside ASCII become '?' and are not cut to a byte, since cutting could turn
        // one into a digit: U+0131 would become '1'.
        for (const char16_t c : word16)
            word += c < 128 ? static_cast<char>(c) : '?';
        bool overflow = false;
        // The dot alone chooses the type: "12" is boxed as int64_t and "12.0" as double. Code that
        // unboxes a parsed number has to expect both.
        if (word.find('.') == std::string::npos)
        {
            int64_t integer = 0;
            // A word that does not parse, or is too large, counts as 0 and not as null:
            // 9223372036854775808 is one above the int64_t range and gives 0.
            if (!System::Number::TryParseInt64(word, integer, overflow) || overflow)
                integer = 0;
            return Runtime::Box(integer);
        }
        double real = 0;
        if (!System::Number::TryParseDouble(word, real, overflow) || overflow)
            real = 0;
        return Runtime::Box(real);
    }

    const char16_t* m_Chars;
    int32_t m_Length;
    // Index of the next unread character. It may equal m_Length, so AtEnd must be asked before
    // Peek.
    int32_t m_Position = 0;
    int m_Depth = 0;
    bool m_TooDeep = false;
};

// Appends the JSON form of a value to m_Text, calling itself for nested values. Write makes a new
// writer for each call, so the buffer starts empty.
class CompactJsonWriter
{
public:
    void WriteValue(System::Object* value)
    {
        if (value == nullptr)
        {
            m_Text += u"null";
            return;
        }
        // The first matching type wins. Tables, object lists and object arrays are tried by
        // concrete type, then the two interfaces catch other collections, with dictionaries ahead
        // of lists; what is left is treated as a scalar.
        if (auto* table = Runtime::As<Table>(value))
        {
            WriteTable(table);
            return;
        }
        if (auto* list = Runtime::As<ValueList>(value))
            WriteItems(list->GetCount(), [list](int32_t i) { return list->Get(i); });
        else if (auto* array = Runtime::As<System::ArrayOf<System::Object*>>(value))
            WriteItems(array->GetLength(), [array](int32_t i) { return array->Data()[i]; });
        else if (auto* dictionary = dynamic_cast<System::Collections::IDictionary*>(value))
            WriteDictionary(dictionary);
        else if (auto* anyList = dynamic_cast<System::Collections::IList*>(value))
            WriteItems(anyList->get_Count(), [anyList](int32_t i) { return anyList->get_Item(i); });
        else
            WriteScalar(value);
    }

    std::u16string m_Text;

private:
    // The caller passes how to fetch an item, which lets lists, arrays and IList share one loop.
    // The count is taken before the loop, so the collection must not shrink while it is written.
    template <class ItemAt>
    void WriteItems(int32_t count, ItemAt itemAt)
    {
        m_Text += u'[';
        for (int32_t i = 0; i < count; ++i)
        {
            if (i > 0)
                m_Text += u',';
            WriteValue(itemAt(i));
        }
        m_Text += u']';
    }
    void WriteTable(Table* table)
    {
        m_Text += u'{';
        // The comma goes in front of every member but the first, so no trailing one has to be
        // removed and an empty table gives {}.
        bool first = true;
        for (const auto& entry : *table)
        {
            if (!first)
                m_Text += u',';
            first = false;
            WriteString(entry.key);
            m_Text += u':';
            WriteValue(entry.value);
        }
        m_Text += u'}';
    }

    void WriteDictionary(System::Collections::IDictionary* dictionary)
    {
        m_Text += u'{';
        System::Collections::IDictionaryEnumerator* entries = dictionary->GetEntryEnumerator();
        bool first = true;
        while (entries->MoveNext())
        {
            if (!first)
                m_Text += u',';
            first = false;
            System::Object* key = entries->get_Key();
            // JSON keys are strings, so a key of another type is written as its text, the number 5
            // as "5". A null key becomes the empty string.
            WriteString(key == nullptr ? nullptr : key->ToString());
            m_Text += u':';
            WriteValue(entries->get_Value());
        }
        m_Text += u'}';
    }

    void WriteScalar(System::Object* value)
    {
        // The type code decides whether the text is quoted. Once it says String, the static_cast
        // below needs no further check.
        switch (System::Convert::GetTypeCode(value))
        {
        case System::TypeCode::String: WriteString(static_cast<System::String*>(value)); return;
        case System::TypeCode::Boolean: m_Text += System::Convert::ToBoolean(value) ? u"true" : u"false"; return;
        case System::TypeCode::Char:
        {
            const char16_t c = System::Convert::ToChar(value);
            // JSON has no character type, so a char is written as a string of length one and is
            // read back as a string.
            WriteString(System::String::NewUtf16(&c, 1));
            return;
        }
        case System::TypeCode::SByte:
        case System::TypeCode::Byte:
        case System::TypeCode::Int16:
        case System::TypeCode::UInt16:
        case System::TypeCode::Int32:
        case System::TypeCode::UInt32:
        case System::TypeCode::Int64:
        case System::TypeCode::UInt64:
        case System::TypeCode::Single:
        case System::TypeCode::Double:
        case System::TypeCode::Decimal: AppendAscii(value->ToString()); return;
        // Other types are written as their quoted text, so reading them back gives a string and
        // not the original type.
        default: WriteString(value->ToString()); return;
        }
    }

    // Copies the text without quotes or escaping, which suits number texts; anything that may hold
    // a quote or a control character has to go through WriteString.
    void AppendAscii(const System::String* text)
    {
        if (text != nullptr)
            m_Text.append(text->GetChars(), static_cast<std::size_t>(text->GetLength()));
    }

    void WriteString(const System::String* text)
    {
        static constexpr char16_t kHex[] = u"0123456789abcdef";
        m_Text += u'"';
        // A null text is written as "", unlike a null value, which WriteValue writes as the word
        // null.
        const int32_t length = text == nullptr ? 0 : text->GetLength();
        for (int32_t i = 0; i < length; ++i)
        {
            const char16_t c = text->GetChars()[i];
            switch (c)
            {
            case u'"': m_Text += u"\\\""; break;
            case u'\\': m_Text += u"\\\\"; break;
            case u'\b': m_Text += u"\\b"; break;
            case u'\f': m_Text += u"\\f"; break;
            case u'\n': m_Text += u"\\n"; break;
            case u'\r': m_Text += u"\\r"; break;
            case u'\t': m_Text += u"\\t"; break;
            default:
                // Printable ASCII is copied as it is, and DEL (127) and everything above it is
                // escaped, so a written string holds ASCII only.
                if (c >= 32 && c <= 126)
                    m_Text += c;
                else
                {
                    m_Text += u"\\u";
                    // Takes the four hex digits from the highest down: for U+00E9 the shifts 12,
                    // 8, 4 and 0 give 0, 0, e and 9. A surrogate pair becomes two escapes, which
                    // ParseString joins again.
                    for (int shift = 12; shift >= 0; shift -= 4)
                        m_Text += kHex[(c >> shift) & 15];
                }
            }
        }
        m_Text += u'"';
    }
};
} // namespace

System::Object* CompactJson::Parse(const System::String* text)
{
    if (text == nullptr)
        return nullptr;
    // The parser reads the string's own characters in place; the values it returns are separate
    // objects.
    CompactJsonParser parser(text->GetChars(), text->GetLength());
    return parser.ParseRoot();
}

System::String* CompactJson::Write(System::Object* value)
{
    CompactJsonWriter writer;
    writer.WriteValue(value);
    // The length is passed along with the characters, so the result does not depend on a
    // terminating NUL.
    return System::String::NewUtf16(writer.m_Text.data(), static_cast<int32_t>(writer.m_Text.size()));
}
