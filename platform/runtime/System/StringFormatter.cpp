/*
 * Builds strings from format items, argument lists and pieces of other strings, and offers
 * searching, trimming and case mapping over UTF-16 units. The Format overloads run AppendFormat,
 * which parses the items and hands each argument to AppendArgument. Results are gathered in a
 * std::u16string and turned into a managed string at the end, so source strings are never changed.
 * The shared state is a small table of value formatters, filled by RegisterValueFormatter and read
 * without a lock. Comparisons are ordinal and case mapping uses no locale.
 */
#include "platform/runtime/System/StringFormatter.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/String.h"

#include <atomic>
#include <vector>

namespace System
{
namespace
{
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr int32_t kMaxValueFormatters = 8;
std::atomic<StringFormatter::ValueFormatter> s_ValueFormatters[kMaxValueFormatters];

[[noreturn]] void FormatError()
{
    Runtime::ThrowFormat(kBadFormat);
}

// Guards the text a method works on: null raises the null-reference error, whereas other null
// arguments raise ArgumentNullException where they are rejected.
const String* Require(const String* text)
{
    if (text == nullptr)
        Runtime::ThrowNullReference();
    return text;
}

String* FromUnits(const char16_t* units, int32_t length)
{
    return String::NewUtf16(units, length);
}

String* FromUnits(const std::u16string& units)
{
    return String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
}

// The caller must make sure that at has at least value's length of units left; nothing here checks
// it. An empty value matches anywhere.
bool Matches(const char16_t* at, const String* value)
{
    for (int32_t i = 0; i < value->GetLength(); ++i)
    {
        if (at[i] != value->GetChars()[i])
            return false;
    }
    return true;
}
} // namespace

// Takes the first free slot, and returns early on meeting the same formatter in a slot. The
// exchange keeps two threads from claiming one slot; the loser moves on to the next. With all
// eight slots held by others, the call returns without registering.
void StringFormatter::RegisterValueFormatter(ValueFormatter formatter)
{
    for (auto& slot : s_ValueFormatters)
    {
        ValueFormatter expected = nullptr;
        if (slot.load() == formatter || slot.compare_exchange_strong(expected, formatter))
            return;
    }
}

// A null argument adds nothing. A string goes in as it is, with itemFormat ignored. Value types
// try Number first, then the registered formatters in slot order until one answers non-null.
// Whatever is still without text uses its own ToString, which does not see itemFormat.
void StringFormatter::AppendArgument(std::u16string& out, Object* arg, const String* itemFormat)
{
    if (arg == nullptr)
        return;
    String* text = nullptr;
    const Runtime::Class* klass = Runtime::GetObjectClass(arg);
    if (klass != nullptr && klass->GetTypeKind() == Runtime::TypeKind::String)
        text = static_cast<String*>(arg);
    else if (klass != nullptr && klass->IsValueType())
    {
        text = Number::FormatBoxed(arg, itemFormat);
        for (int32_t i = 0; text == nullptr && i < kMaxValueFormatters; ++i)
        {
            if (ValueFormatter formatter = s_ValueFormatters[i].load())
                text = formatter(arg, itemFormat);
        }
    }
    if (text == nullptr)
        text = arg->ToString();
    if (text != nullptr)
        out.append(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

// One pass over the format, with pos standing on the next unread unit. An error part-way leaves
// the text produced so far in out.
void StringFormatter::AppendFormat(std::u16string& out, const String* format, Object* const* args, int32_t count)
{
    if (format == nullptr)
        Runtime::ThrowArgumentNull("format");
    const char16_t* f = format->GetChars();
    const int32_t length = format->GetLength();
    int32_t pos = 0;
    while (pos < length)
    {
        const char16_t ch = f[pos++];
        // Outside an item a closing brace must be doubled: "}}" writes one, a single one is an
        // error.
        if (ch == u'}')
        {
            if (pos < length && f[pos] == u'}')
            {
                out.push_back(u'}');
                ++pos;
                continue;
            }
            FormatError();
        }
        if (ch != u'{')
        {
            out.push_back(ch);
            continue;
        }
        if (pos < length && f[pos] == u'{')
        {
            out.push_back(u'{');
            ++pos;
            continue;
        }
        // Item: index, optional ",alignment", optional ":format", then '}'.
        if (pos >= length || f[pos] < u'0' || f[pos] > u'9')
            FormatError();
        int32_t index = 0;
        // Stopping once the value reaches 1000000 keeps the multiplication far from int32
        // overflow; the check after the loop then rejects it. The width below is bounded the same
        // way.
        while (pos < length && f[pos] >= u'0' && f[pos] <= u'9' && index < 1000000)
            index = index * 10 + (f[pos++] - u'0');
        if (index >= 1000000)
            FormatError();
        while (pos < length && f[pos] == u' ')
            ++pos;
        bool leftAlign = false;
        int32_t width = 0;
        if (pos < length && f[pos] == u',')
        {
            ++pos;
            while (pos < length && f[pos] == u' ')
                ++pos;
            if (pos < length && f[pos] == u'-')
            {
                leftAlign = true;
                ++pos;
            }
            if (pos >= length || f[pos] < u'0' || f[pos] > u'9')
                FormatError();
            while (pos < length && f[pos] >= u'0' && f[pos] <= u'9' && width < 1000000)
                width = width * 10 + (f[pos++] - u'0');
            if (width >= 1000000)
                FormatError();
        }
        while (pos < length && f[pos] == u' ')
            ++pos;
        std::u16string itemFormat;
        // Tells "{0:}", which passes an empty format, from "{0}", which passes null.
        bool hasFormat = false;
        if (pos < length && f[pos] == u':')
        {
            hasFormat = true;
            ++pos;
            while (true)
            {
                if (pos >= length)
                    FormatError();
                const char16_t c = f[pos++];
                // Doubled braces inside an item format stand for one literal brace; a single
                // opening one is an error.
                if (c == u'{')
                {
                    if (pos < length && f[pos] == u'{')
                        ++pos;
                    else
                        FormatError();
                }
                else if (c == u'}')
                {
                    // Pairs are taken from the left, so "{0:x}}}" has the item format "x}" and the
                    // last brace closes the item.
                    if (pos < length && f[pos] == u'}')
                        ++pos;
                    else
                    {
                        // Steps back so that the common check below finds the closing brace, as it
                        // does for items without a format.
                        --pos;
                        break;
                    }
                }
                itemFormat.push_back(c);
            }
        }
        if (pos >= length || f[pos] != u'}')
            FormatError();
        ++pos;
        // Tested once the item has parsed, so a malformed item reports the syntax error rather
        // than the index error.
        if (index >= count)
            Runtime::ThrowFormat(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        // Formatted into its own buffer because the padding depends on the finished length.
        std::u16string text;
        AppendArgument(text, args[index], hasFormat ? FromUnits(itemFormat) : nullptr);
        // The width is a minimum and longer text is not cut. With "42", "{0,5}" puts three spaces
        // before it and "{0,-5}" three after it.
        const int32_t pad = width - static_cast<int32_t>(text.size());
        if (!leftAlign && pad > 0)
            out.append(static_cast<size_t>(pad), u' ');
        out += text;
        if (leftAlign && pad > 0)
            out.append(static_cast<size_t>(pad), u' ');
    }
}

String* StringFormatter::Format(const String* format, std::initializer_list<Object*> args)
{
    std::u16string out;
    AppendFormat(out, format, args.begin(), static_cast<int32_t>(args.size()));
    return FromUnits(out);
}

String* StringFormatter::Format(const String* format, ArrayOf<Object*>* args)
{
    if (args == nullptr)
        Runtime::ThrowArgumentNull("args");
    std::u16string out;
    AppendFormat(out, format, args->Data(), args->GetLength());
    return FromUnits(out);
}

// A null format stays null through NewUtf8 and raises ArgumentNullException in AppendFormat.
String* StringFormatter::Format(const char* format, std::initializer_list<Object*> args)
{
    return Format(String::NewUtf8(format), args);
}

String* StringFormatter::Concat(std::initializer_list<const String*> parts)
{
    std::u16string out;
    for (const String* part : parts)
    {
        if (part != nullptr)
            out.append(part->GetChars(), static_cast<size_t>(part->GetLength()));
    }
    return FromUnits(out);
}

// A null element adds no text but keeps its separators: "a", null, "b" joined with "," gives
// "a,,b". A null separator counts as empty.
String* StringFormatter::Join(const String* separator, ArrayOf<String*>* values)
{
    if (values == nullptr)
        Runtime::ThrowArgumentNull("value");
    std::u16string out;
    for (int32_t i = 0; i < values->GetLength(); ++i)
    {
        if (i > 0 && separator != nullptr)
            out.append(separator->GetChars(), static_cast<size_t>(separator->GetLength()));
        if (const String* value = values->Data()[i])
            out.append(value->GetChars(), static_cast<size_t>(value->GetLength()));
    }
    return FromUnits(out);
}

// Without separators, white space splits the text. Adjacent separators enclose an empty piece,
// which removeEmpty drops. An empty text gives one empty piece, or an empty array with
// removeEmpty.
ArrayOf<String*>* StringFormatter::Split(const String* text, const char16_t* separators, int32_t separatorCount,
                                         bool removeEmpty)
{
    Require(text);
    const char16_t* chars = text->GetChars();
    const int32_t length = text->GetLength();
    auto isSeparator = [&](char16_t c) {
        if (separatorCount <= 0 || separators == nullptr)
            return IsWhiteSpace(c);
        for (int32_t i = 0; i < separatorCount; ++i)
        {
            if (separators[i] == c)
                return true;
        }
        return false;
    };
    // Ranges are collected first because the array needs its size when it is created.
    std::vector<std::pair<int32_t, int32_t>> ranges;
    int32_t start = 0;
    // Runs one step past the last unit so that the end of the text closes the final piece. For
    // "a,,b" split at commas, the (start, length) pairs are (0,1), (2,0) and (3,1).
    for (int32_t i = 0; i <= length; ++i)
    {
        if (i == length || isSeparator(chars[i]))
        {
            if (!removeEmpty || i > start)
                ranges.emplace_back(start, i - start);
            start = i + 1;
        }
    }
    ArrayOf<String*>* result = ArrayOf<String*>::New(static_cast<int32_t>(ranges.size()));
    for (size_t i = 0; i < ranges.size(); ++i)
        result->Data()[i] = FromUnits(chars + ranges[i].first, ranges[i].second);
    return result;
}

// Scans left to right and goes on after each match, so matches do not overlap and inserted text is
// not searched again: "aaa" with "aa" replaced by "b" gives "ba". A null newValue deletes the
// matches.
String* StringFormatter::Replace(const String* text, const String* oldValue, const String* newValue)
{
    Require(text);
    if (oldValue == nullptr)
        Runtime::ThrowArgumentNull("oldValue");
    // An empty oldValue would match everywhere without moving i forward, and the loop below would
    // not end.
    if (oldValue->GetLength() == 0)
        Runtime::ThrowArgument("String cannot be of zero length.", "oldValue");
    std::u16string out;
    const char16_t* chars = text->GetChars();
    const int32_t length = text->GetLength();
    const int32_t oldLength = oldValue->GetLength();
    int32_t i = 0;
    while (i < length)
    {
        if (i + oldLength <= length && Matches(chars + i, oldValue))
        {
            if (newValue != nullptr)
                out.append(newValue->GetChars(), static_cast<size_t>(newValue->GetLength()));
            i += oldLength;
        }
        else
            out.push_back(chars[i++]);
    }
    return FromUnits(out);
}

String* StringFormatter::Replace(const String* text, char16_t oldChar, char16_t newChar)
{
    Require(text);
    std::u16string out(text->GetChars(), static_cast<size_t>(text->GetLength()));
    for (char16_t& c : out)
    {
        if (c == oldChar)
            c = newChar;
    }
    return FromUnits(out);
}

// startIndex may equal the length. An empty value is found at startIndex itself; a value longer
// than the rest of the text gives -1.
int32_t StringFormatter::IndexOf(const String* text, const String* value, int32_t startIndex)
{
    Require(text);
    if (value == nullptr)
        Runtime::ThrowArgumentNull("value");
    if (startIndex < 0 || startIndex > text->GetLength())
        Runtime::ThrowArgumentOutOfRange("startIndex", "Index was out of range. Must be non-negative and less than the size of the collection.");
    // The bound keeps a whole value's length inside the text, as Matches requires.
    for (int32_t i = startIndex; i + value->GetLength() <= text->GetLength(); ++i)
    {
        if (Matches(text->GetChars() + i, value))
            return i;
    }
    return -1;
}

int32_t StringFormatter::IndexOf(const String* text, char16_t value, int32_t startIndex)
{
    Require(text);
    if (startIndex < 0 || startIndex > text->GetLength())
        Runtime::ThrowArgumentOutOfRange("startIndex", "Index was out of range. Must be non-negative and less than the size of the collection.");
    for (int32_t i = startIndex; i < text->GetLength(); ++i)
    {
        if (text->GetChars()[i] == value)
            return i;
    }
    return -1;
}

int32_t StringFormatter::LastIndexOf(const String* text, char16_t value)
{
    Require(text);
    for (int32_t i = text->GetLength() - 1; i >= 0; --i)
    {
        if (text->GetChars()[i] == value)
            return i;
    }
    return -1;
}

bool StringFormatter::StartsWith(const String* text, const String* value)
{
    Require(text);
    if (value == nullptr)
        Runtime::ThrowArgumentNull("value");
    // The length test must come first, since Matches would otherwise read past a shorter text. An
    // empty value gives true.
    return value->GetLength() <= text->GetLength() && Matches(text->GetChars(), value);
}

bool StringFormatter::EndsWith(const String* text, const String* value)
{
    Require(text);
    if (value == nullptr)
        Runtime::ThrowArgumentNull("value");
    // Compares the tail: for "file.txt" and ".txt" it starts at unit 8 - 4 = 4.
    return value->GetLength() <= text->GetLength() &&
           Matches(text->GetChars() + text->GetLength() - value->GetLength(), value);
}

// Null arguments raise the errors of IndexOf, and an empty value is always contained.
bool StringFormatter::Contains(const String* text, const String* value)
{
    return IndexOf(text, value, 0) >= 0;
}

// A fixed set of units shared by Split and the trim methods, so a change here alters them all. The
// range ending at 0x200A leaves out the zero-width space 0x200B.
bool StringFormatter::IsWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

namespace
{
// Moves first and last inwards on the chosen sides: "  ab " gives 2 and 4. Neither loop lets them
// cross, so text of white space alone ends as an empty range.
String* TrimWith(const String* text, bool start, bool end)
{
    Require(text);
    int32_t first = 0;
    int32_t last = text->GetLength();
    while (start && first < last && StringFormatter::IsWhiteSpace(text->GetChars()[first]))
        ++first;
    while (end && last > first && StringFormatter::IsWhiteSpace(text->GetChars()[last - 1]))
        --last;
    // With nothing to trim, the same object is returned instead of a copy; callers may share it
    // because strings are immutable.
    if (first == 0 && last == text->GetLength())
        return const_cast<String*>(text);
    return FromUnits(text->GetChars() + first, last - first);
}

// Maps A to Z and the Latin-1 capitals, whose small forms lie 32 higher; 0xD7 is the
// multiplication sign and has no case. Other units come back as they are.
char16_t ToLowerUnit(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 32);
    return c;
}

// The reverse mapping, skipping the division sign 0xF7. The small y with diaeresis, 0xFF, has its
// capital outside Latin-1 at 0x178, so it is handled apart.
char16_t ToUpperUnit(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char16_t>(c - 32);
    if (c == 0xFF)
        return 0x178;
    return c;
}
} // namespace

String* StringFormatter::Trim(const String* text)
{
    return TrimWith(text, true, true);
}

String* StringFormatter::TrimStart(const String* text)
{
    return TrimWith(text, true, false);
}

String* StringFormatter::TrimEnd(const String* text)
{
    return TrimWith(text, false, true);
}

// Maps unit by unit, so the length stays the same, and returns a new string even if nothing
// changed.
String* StringFormatter::ToLowerInvariant(const String* text)
{
    Require(text);
    std::u16string out(text->GetChars(), static_cast<size_t>(text->GetLength()));
    for (char16_t& c : out)
        c = ToLowerUnit(c);
    return FromUnits(out);
}

String* StringFormatter::ToUpperInvariant(const String* text)
{
    Require(text);
    std::u16string out(text->GetChars(), static_cast<size_t>(text->GetLength()));
    for (char16_t& c : out)
        c = ToUpperUnit(c);
    return FromUnits(out);
}
} // namespace System
