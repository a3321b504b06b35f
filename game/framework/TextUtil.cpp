#include "game/framework/TextUtil.h"

#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"

#include <unicode/uchar.h>

#include <cstring>

#include <string>

namespace
{
// The fixed escape of table texts and what it stands for.
constexpr char16_t kLineEscape[] = u"\\n";
constexpr char16_t kLineBreak[] = u"\n";

bool IsNumericUnit(char16_t unit)
{
    const int8_t type = u_charType(unit);
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

// A decimal integer; text that is not one counts as 0.
int32_t ParsePlaceholderNumber(const std::u16string& text)
{
    if (text.empty() || text.size() > 10)
        return 0;
    size_t i = 0;
    const bool negative = text[0] == u'-';
    if (negative || text[0] == u'+')
        ++i;
    if (i == text.size())
        return 0;
    int64_t value = 0;
    for (; i < text.size(); ++i)
    {
        if (text[i] < u'0' || text[i] > u'9')
            return 0;
        value = value * 10 + (text[i] - u'0');
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int32_t>(value);
}

void ReplaceAll(std::u16string& text, const std::u16string& what, const std::u16string& with)
{
    if (what.empty())
        return;
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

int32_t FindPlaceholderStartIn(const char16_t* units, int32_t length, int32_t position)
{
    for (int32_t i = position < 0 ? 0 : position; i < length; ++i)
    {
        if (units[i] != u'%')
            continue;
        if (i == length - 1)
            return -1;
        if (IsNumericUnit(units[i + 1]))
            return i;
    }
    return -1;
}

int32_t FindPlaceholderStartIn(const std::u16string& text, int32_t position)
{
    return FindPlaceholderStartIn(text.data(), static_cast<int32_t>(text.size()), position);
}

// Whether any unit is '%' or '\\', the first units of a placeholder and of the escape. Four
// units to a word, the last word overlapping the one before so the loop has no ragged tail:
// most texts hold neither unit, and the lookup of every shown text pays this scan.
bool HasMarkerUnitInWord(const char16_t* units)
{
    constexpr uint64_t kOnes = 0x0001000100010001ull;
    constexpr uint64_t kHighs = 0x8000800080008000ull;
    uint64_t word;
    std::memcpy(&word, units, sizeof(word));
    const uint64_t percent = word ^ (kOnes * u'%');
    const uint64_t backslash = word ^ (kOnes * u'\\');
    return ((((percent - kOnes) & ~percent) | ((backslash - kOnes) & ~backslash)) & kHighs) != 0;
}

bool HasMarkerUnit(const char16_t* units, int32_t length)
{
    if (length < 4)
    {
        for (int32_t i = 0; i < length; ++i)
        {
            if (units[i] == u'%' || units[i] == u'\\')
                return true;
        }
        return false;
    }
    bool found = false;
    int32_t i = 0;
    for (; i + 8 <= length; i += 8)
        found |= HasMarkerUnitInWord(units + i) | HasMarkerUnitInWord(units + i + 4);
    const int32_t last = length - 4;
    return found | HasMarkerUnitInWord(units + (i < last ? i : last)) | HasMarkerUnitInWord(units + last);
}

bool HasLineEscape(const char16_t* units, int32_t length)
{
    for (int32_t i = 0; i + 1 < length; ++i)
    {
        if (units[i] == kLineEscape[0] && units[i + 1] == kLineEscape[1])
            return true;
    }
    return false;
}
} // namespace

int32_t TextUtil::FindPlaceholderStart(System::String* text, int32_t position)
{
    if (text == nullptr)
        Runtime::ThrowNullReference();
    return FindPlaceholderStartIn(text->GetChars(), text->GetLength(), position);
}

bool TextUtil::ResolvePlaceholder(System::String*& value, int32_t code, int32_t parameter,
                                  System::ArrayOf<System::Object*>* args)
{
    return false;
}

namespace
{
// The expansion proper, for texts that hold a marker unit; kept out of line so that the common
// case above stays a short scan.
__attribute__((noinline)) System::String* ExpandMarkedText(System::String* text, System::ArrayOf<System::Object*>* args,
                                                           int32_t start)
{
    std::u16string units(text->GetChars(), text->GetLength());
    bool changed = false;
    while (start < static_cast<int32_t>(units.size()))
    {
        const int32_t open = FindPlaceholderStartIn(units, start + 1);
        if (open < 0)
            break;
        const size_t close = units.find(u'%', static_cast<size_t>(open) + 1);
        if (close == std::u16string::npos)
            break;
        const std::u16string inner = units.substr(open + 1, close - open - 1);
        const size_t ampersand = inner.find(u'&');
        const int32_t code = ParsePlaceholderNumber(inner.substr(0, ampersand));
        const int32_t parameter = ampersand == std::u16string::npos ? 0 : ParsePlaceholderNumber(inner.substr(ampersand + 1));
        System::String* value = nullptr;
        // A placeholder the resolver cannot fill ends the expansion: it and every later one stay.
        if (!TextUtil::ResolvePlaceholder(value, code, parameter, args))
            break;
        const std::u16string valueUnits = value == nullptr ? std::u16string() : std::u16string(value->GetChars(), value->GetLength());
        ReplaceAll(units, units.substr(open, close - open + 1), valueUnits);
        changed = true;
        // Scanning resumes right after the inserted value, so values are never expanded again.
        start = open + static_cast<int32_t>(valueUnits.size()) - 1;
    }
    const size_t before = units.size();
    ReplaceAll(units, kLineEscape, kLineBreak);
    if (!changed && units.size() == before)
        return text;
    return System::String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
}
} // namespace

System::String* TextUtil::ExpandPlaceholders(System::String* text, System::ArrayOf<System::Object*>* args,
                                             int32_t start)
{
    if (text == nullptr)
        Runtime::ThrowNullReference();
    if (start >= text->GetLength())
        return text;
    // Most table texts hold neither placeholders nor escapes: they come back as they are.
    if (!HasMarkerUnit(text->GetChars(), text->GetLength()) ||
        (FindPlaceholderStartIn(text->GetChars(), text->GetLength(), start + 1) < 0 &&
         !HasLineEscape(text->GetChars(), text->GetLength())))
        return text;
    return ExpandMarkedText(text, args, start);
}
