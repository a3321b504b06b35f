/*
 * Parses JSON text by recursive descent in one forward pass, with a single position, m_At, that
 * the readers share and advance. ReadDocument starts at the top value, ReadValue picks a reader by
 * the first character, and the object and array readers call back into ReadValue for what they
 * hold. A failure stores its reason and returns false up through the callers; only ReadDocument
 * adds the column, taken from where the position stopped. The position is never rewound, so a
 * reader serves one parse.
 */
#include "platform/ios/NSJSONSerialization.h"

#include <cstdlib>
#include <memory>
#include <string_view>

namespace
{
class JsonTextReader
{
public:
    explicit JsonTextReader(const std::string& text) : m_Text(text) {}

    bool ReadDocument(id& value, std::string& error)
    {
        SkipSpace();
        if (!ReadValue(value, 0))
        {
            error = m_Error + " at column " + std::to_string(m_At + 1);
            return false;
        }
        SkipSpace();
        // Reading stops where the first value ends, so "1 2" gets here with the position on the 2
        // and fails at column 3.
        if (m_At != m_Text.size())
        {
            error = "text after the value at column " + std::to_string(m_At + 1);
            return false;
        }
        return true;
    }

private:
    bool Fail(const char* reason)
    {
        m_Error = reason;
        return false;
    }

    void SkipSpace()
    {
        while (m_At < m_Text.size() &&
               (m_Text[m_At] == ' ' || m_Text[m_At] == '\t' || m_Text[m_At] == '\n' || m_Text[m_At] == '\r'))
            ++m_At;
    }

    bool Take(char c)
    {
        if (m_At < m_Text.size() && m_Text[m_At] == c)
        {
            ++m_At;
            return true;
        }
        return false;
    }

    // Moves only on a full match; compare clips at the end of the text, so a cut-off "tru" simply
    // differs. What follows the word is not looked at: in "truex" the x is left for the caller to
    // reject.
    bool TakeWord(const char* word)
    {
        const std::string_view expected(word);
        if (m_Text.compare(m_At, expected.size(), expected) != 0)
            return false;
        m_At += expected.size();
        return true;
    }

    // Expects white space to be skipped already. A null succeeds with the value left nil, so
    // callers must go by the result, not by the value, to notice a failure.
    bool ReadValue(id& value, int depth)
    {
        value = nullptr;
        if (m_At >= m_Text.size())
            return Fail("a value is missing");
        const char c = m_Text[m_At];
        if (c == '{' || c == '[')
        {
            // The top value has depth 0, so the sixteenth nested bracket is met at depth 15 and
            // read, and the seventeenth is refused. This bounds the recursion, and with it the
            // stack that deeply nested text can use.
            if (depth >= NSJSONSerialization::kMaxDepth)
                return Fail("values nest too deep");
            return c == '{' ? ReadObject(value, depth + 1) : ReadArray(value, depth + 1);
        }
        if (c == '"')
        {
            std::string text;
            if (!ReadString(text))
                return false;
            value = MakeString(text);
            return true;
        }
        if (TakeWord("true"))
        {
            value = MakeBool(true);
            return true;
        }
        if (TakeWord("false"))
        {
            value = MakeBool(false);
            return true;
        }
        if (TakeWord("null"))
            return true;
        // Whatever is left must be a number. A stray character, such as the closing bracket in
        // "[1,]", also lands here and fails for want of a digit.
        return ReadNumber(value);
    }

    bool ReadObject(id& value, int depth)
    {
        auto object = std::make_shared<NSDictionary>();
        ++m_At; // '{'
        SkipSpace();
        if (!Take('}'))
        {
            for (;;)
            {
                SkipSpace();
                // After a comma this refuses a closing brace too, so {"a":1,} fails.
                if (m_At >= m_Text.size() || m_Text[m_At] != '"')
                    return Fail("a key string is expected");
                std::string key;
                if (!ReadString(key))
                    return false;
                SkipSpace();
                if (!Take(':'))
                    return Fail("':' is expected");
                SkipSpace();
                id member;
                if (!ReadValue(member, depth))
                    return false;
                if (member != nullptr)
                    object->setObject(key, std::move(member));
                SkipSpace();
                if (Take('}'))
                    break;
                if (!Take(','))
                    return Fail("',' or '}' is expected");
            }
        }
        value = std::move(object);
        return true;
    }

    bool ReadArray(id& value, int depth)
    {
        auto array = std::make_shared<NSArray>();
        ++m_At; // '['
        SkipSpace();
        if (!Take(']'))
        {
            for (;;)
            {
                SkipSpace();
                id element;
                if (!ReadValue(element, depth))
                    return false;
                // Dropping a null closes the gap: [1,null,2] gives two items, with the 2 at index
                // 1.
                if (element != nullptr)
                    array->items.push_back(std::move(element));
                SkipSpace();
                if (Take(']'))
                    break;
                if (!Take(','))
                    return Fail("',' or ']' is expected");
            }
        }
        value = std::move(array);
        return true;
    }

    bool ReadHex4(unsigned& code)
    {
        // Checked up front so that the loop can take four characters without a bounds test of its
        // own.
        if (m_At + 4 > m_Text.size())
            return Fail("a \\u escape needs four hexadecimal digits");
        code = 0;
        for (int i = 0; i < 4; ++i)
        {
            const char h = m_Text[m_At++];
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return Fail("a \\u escape needs four hexadecimal digits");
            code = code * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // The lead byte's high bits tell the length, and each later byte carries six bits of the code.
    // 0xE9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give 0xC3 0xA9. Surrogate halves
    // must be joined or refused before the call, as ReadString does.
    static void AppendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Expects the position on the opening quote and leaves it just past the closing one. Text is
    // appended as it is read, so after a failure the part read so far stays in the output.
    bool ReadString(std::string& out)
    {
        ++m_At; // '"'
        for (;;)
        {
            if (m_At >= m_Text.size())
                return Fail("a string is not closed");
            const char c = m_Text[m_At++];
            if (c == '"')
                return true;
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("a control character stands in a string");
            if (c != '\\')
            {
                out += c;
                continue;
            }
            if (m_At >= m_Text.size())
                return Fail("a string is not closed");
            const char escape = m_Text[m_At++];
            switch (escape)
            {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u':
            {
                unsigned code = 0;
                if (!ReadHex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00)
                {
                    unsigned low = 0;
                    if (!Take('\\') || !Take('u') || !ReadHex4(low) || low < 0xDC00 || low >= 0xE000)
                        return Fail("a surrogate half stands alone");
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                else if (code >= 0xDC00 && code < 0xE000)
                    return Fail("a surrogate half stands alone");
                AppendUtf8(out, code);
                break;
            }
            default: return Fail("an unknown escape stands in a string");
            }
        }
    }

    bool ReadNumber(id& value)
    {
        const size_t start = m_At;
        Take('-');
        const auto digits = [this] {
            size_t count = 0;
            while (m_At < m_Text.size() && m_Text[m_At] >= '0' && m_Text[m_At] <= '9')
            {
                ++m_At;
                ++count;
            }
            return count;
        };
        const size_t whole = m_At;
        if (digits() == 0)
            return Fail("a value is expected");
        // The index is taken after the sign, so "-01" is refused for its two digits, while "0" and
        // "-0.5" pass.
        if (m_Text[whole] == '0' && m_At - whole > 1)
            return Fail("a number has a leading zero");
        if (Take('.') && digits() == 0)
            return Fail("a fraction needs digits");
        if (Take('e') || Take('E'))
        {
            if (!Take('+'))
                Take('-');
            if (digits() == 0)
                return Fail("an exponent needs digits");
        }
        // The form has been checked by now, and the substring limits strtod to the characters
        // accepted above.
        value = MakeNumber(std::strtod(m_Text.substr(start, m_At - start).c_str(), nullptr));
        return true;
    }

    // Borrowed, not copied: the caller's string must outlive the reader.
    const std::string& m_Text;
    size_t m_At = 0;
    std::string m_Error;
};
} // namespace

bool NSJSONSerialization::JSONObjectWithText(const std::string& text, id& value, std::string& error)
{
    value = nullptr;
    JsonTextReader reader(text);
    if (reader.ReadDocument(value, error))
        return true;
    // Text after the value is noticed only once the value has been filled in, so it is cleared
    // again here.
    value = nullptr;
    return false;
}
