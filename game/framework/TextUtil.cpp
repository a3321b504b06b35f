/*
 * Turns table text ids into display strings. GetText fetches a text from the installed source,
 * sends one holding '%' or a backslash through the placeholder expansion, then plays its voice
 * line; GetFormattedText adds composite formatting on top. The expansion cuts a text into live
 * runs still to be scanned and frozen runs that are not, and joins them at the end. The source,
 * value resolver, tip handler and word lists are shared state, to be installed before the lookups,
 * tips and masking have any effect. The name check tests pattern, length and forbidden words in
 * that order.
 */
#include "game/framework/TextUtil.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextSource.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "platform/runtime/Throw.h"

#include <unicode/uchar.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>

#include <string>
#include <unordered_set>
#include <vector>

namespace
{
// The fixed escape of table texts and what it stands for.
constexpr char16_t kLineEscape[] = u"\\n";
constexpr char16_t kLineBreak[] = u"\n";

bool IsNumericUnit(char16_t unit)
{
    // The test sees one UTF-16 unit, so a digit stored as a surrogate pair does not count as
    // numeric. Letter numbers such as Roman numeral characters do count, although
    // ParsePlaceholderNumber accepts only 0 to 9.
    const int8_t type = u_charType(unit);
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

// A decimal integer; text that is not one counts as 0.
int32_t ParsePlaceholderNumber(const std::u16string& text)
{
    // The limit of ten counts the sign too, and it keeps the sum below far inside 64 bits.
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
    // Ten digits can still pass the 32-bit range: "9999999999" gets this far and counts as 0.
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int32_t>(value);
}

void ReplaceAll(std::u16string& text, const std::u16string& what, const std::u16string& with)
{
    // An empty search string is found at every position, so the loop below would not end. The
    // search resumes after each replacement, so replaced text is not searched again.
    if (what.empty())
        return;
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Finds an opening '%' by the unit behind it: in "50% off %1%" the '%' at 2 is followed by a space
// and passed over, and the result is 8. A '%' that is the last unit cannot open anything, hence
// the early -1.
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
    // The XOR turns a matching unit into a zero lane. Subtracting one from a zero lane borrows
    // into its high bit, which the masks below pick out. A borrow can also mark the lane above a
    // zero one, but not without a zero lane somewhere, so the yes or no stays exact.
    const uint64_t percent = word ^ (kOnes * u'%');
    const uint64_t backslash = word ^ (kOnes * u'\\');
    return ((((percent - kOnes) & ~percent) | ((backslash - kOnes) & ~backslash)) & kHighs) != 0;
}

bool HasMarkerUnit(const char16_t* units, int32_t length)
{
#if defined(__SSE2__)
    // Eight units a step, the last step overlapping the one before.
    if (length >= 8)
    {
        const __m128i percent = _mm_set1_epi16(static_cast<short>(u'%'));
        const __m128i backslash = _mm_set1_epi16(static_cast<short>(u'\\'));
        auto marks = [&](int32_t at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
            return _mm_or_si128(_mm_cmpeq_epi16(v, percent), _mm_cmpeq_epi16(v, backslash));
        };
        // Starting with the last eight units covers the tail, so the loop takes full steps only
        // and reads nothing past the end: a length of 19 reads from 11, then from 0 and 8.
        __m128i any = marks(length - 8);
        for (int32_t i = 0; i + 8 < length; i += 8)
            any = _mm_or_si128(any, marks(i));
        return _mm_movemask_epi8(any) != 0;
    }
#endif
    // Fewer than four units do not fill a word, so the overlapping reads below would leave the
    // text; they are tested one by one.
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
    // After the loop up to seven units remain. For a length of 14 the words start at 8 and 10; for
    // a length of 9 the loop stops at 8, and the smaller start of 5 is taken so that the read
    // stays inside the text.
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

namespace
{
TextSource* g_TextSource = nullptr;
// The first placeholder of an argument the caller did not pass, of the text expanded last.
std::u16string g_MissingArgument;
// The text ids whose missing argument was logged, for the installed source.
std::unordered_set<uint32_t> g_LoggedMissingArguments;
// The text ids whose text failed to format, for the installed source.
std::unordered_set<uint32_t> g_LoggedBadFormats;
TextUtil::ValueResolver g_ValueResolver = nullptr;
TextUtil::TipHandler g_TipHandler = nullptr;
} // namespace

void TextUtil::SetTipHandler(TipHandler handler)
{
    g_TipHandler = handler;
}

TextUtil::TipHandler TextUtil::GetTipHandler()
{
    return g_TipHandler;
}

void TextUtil::ShowTip(int32_t style, System::String* text)
{
    if (g_TipHandler != nullptr)
        g_TipHandler(style, text);
}

void TextUtil::SetTextSource(TextSource* source)
{
    g_TextSource = source;
    // The logged ids belong to the source that was installed, so a new one gets its own first
    // warning for each id.
    g_LoggedMissingArguments.clear();
    g_LoggedBadFormats.clear();
}

TextSource* TextUtil::GetTextSource()
{
    return g_TextSource;
}

void TextUtil::SetValueResolver(ValueResolver resolver)
{
    g_ValueResolver = resolver;
}

bool TextUtil::ResolveValue(System::String*& value, int32_t code, int32_t parameter,
                            System::ArrayOf<System::Object*>* args)
{
    // Without a resolver this is false, which ends the expansion at its first placeholder, except
    // for missing arguments, which are dealt with before the call.
    return g_ValueResolver != nullptr && g_ValueResolver(value, code, parameter, args);
}

namespace
{
// The expansion proper, for texts that hold a marker unit; kept out of line so that the common
// case above stays a short scan.
// A run of the text being expanded: live runs are still to be scanned; the others (text already
// scanned and inserted values) never are again.
struct ExpansionRun
{
    std::u16string units;
    bool live;
};


// Appends a live run with every occurrence of the placeholder replaced by a frozen value run.
void AppendReplacedRun(std::vector<ExpansionRun>& runs, const std::u16string& live, const std::u16string& placeholder,
                       const std::u16string& value)
{
    // For the placeholder "%1%", the run "a%1%b%1%" becomes live "a", the value, live "b", the
    // value. Empty live pieces are left out, so the list does not grow by runs with nothing to
    // scan.
    size_t from = 0;
    for (size_t at = live.find(placeholder); at != std::u16string::npos; at = live.find(placeholder, from))
    {
        if (at > from)
            runs.push_back({live.substr(from, at - from), true});
        runs.push_back({value, false});
        from = at + placeholder.size();
    }
    if (from < live.size())
        runs.push_back({live.substr(from), true});
}

// The expansion proper, for texts that hold a marker unit; kept out of line so that the common
// case above stays a short scan. A placeholder's value replaces every occurrence of that
// placeholder in the text not scanned yet, and no inserted value is scanned again, so every step
// turns at least one placeholder of the original text into scanned text: the expansion ends
// whatever the values hold.
__attribute__((noinline)) System::String* ExpandMarkedText(System::String* text, System::ArrayOf<System::Object*>* args,
                                                           int32_t start)
{
    const std::u16string original(text->GetChars(), text->GetLength());
    // The units up to and including start are frozen: -1 leaves the whole text live, while 4
    // freezes the first five units.
    const size_t firstLive = start < 0 ? 0 : static_cast<size_t>(start) + 1;
    std::vector<ExpansionRun> runs;
    if (firstLive > 0)
        runs.push_back({original.substr(0, firstLive), false});
    runs.push_back({original.substr(firstLive), true});
    bool changed = false;
    size_t index = 0;
    while (index < runs.size())
    {
        if (!runs[index].live)
        {
            ++index;
            continue;
        }
        // This reference points into runs, so both branches below cut their pieces from it before
        // runs is swapped, and they move out only the runs after this one.
        const std::u16string& units = runs[index].units;
        const int32_t open = FindPlaceholderStartIn(units, 0);
        if (open < 0)
        {
            ++index;
            continue;
        }
        // The closing '%' has to lie in the same run. If there is none the whole expansion stops,
        // and the remaining text is joined as it stands.
        const size_t close = units.find(u'%', static_cast<size_t>(open) + 1);
        if (close == std::u16string::npos)
            break;
        // For "%112&2%" the inner part is "112&2", giving code 112 and parameter 2. Without an
        // ampersand the whole inner part is the code and the parameter is 0, so "%112%" means the
        // first argument.
        const std::u16string placeholder = units.substr(open, close - open + 1);
        const std::u16string inner = placeholder.substr(1, placeholder.size() - 2);
        const size_t ampersand = inner.find(u'&');
        const int32_t code = ParsePlaceholderNumber(inner.substr(0, ampersand));
        const int32_t parameter = ampersand == std::u16string::npos ? 0 : ParsePlaceholderNumber(inner.substr(ampersand + 1));
        // Missing arguments are caught before the resolver is asked, because a refusal by the
        // resolver stops everything, whereas here the later placeholders must still be filled.
        if (code == TextUtil::kArgumentKind && (args == nullptr || parameter < 0 || parameter >= args->GetLength()))
        {
            // An argument the caller did not pass: the placeholder stays as it is written and the
            // scan goes on after it.
            if (g_MissingArgument.empty())
                g_MissingArgument = placeholder;
            // "a %112&3% b" is split into frozen "a %112&3%" and live " b". Freezing the written
            // placeholder keeps the scan from finding it again and looping for ever.
            std::vector<ExpansionRun> next(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(index));
            next.push_back({units.substr(0, close + 1), false});
            next.push_back({units.substr(close + 1), true});
            for (size_t later = index + 1; later < runs.size(); ++later)
                next.push_back(std::move(runs[later]));
            runs.swap(next);
            // The index now names the live rest that was just split off.
            ++index;
            continue;
        }
        System::String* value = nullptr;
        // A placeholder the resolver cannot fill ends the expansion: it and every later one stay.
        if (!TextUtil::ResolveValue(value, code, parameter, args))
            break;
        // A null value counts as empty, so the placeholder disappears from the text.
        const std::u16string valueUnits = value == nullptr ? std::u16string() : std::u16string(value->GetChars(), value->GetLength());
        std::vector<ExpansionRun> next(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(index));
        // Scanning resumes right after the inserted value.
        next.push_back({units.substr(0, open) + valueUnits, false});
        // Taken before the rest is appended, this is the index of the first run after the value.
        // With nothing left to append it equals the list's size and ends the loop.
        const size_t resume = next.size();
        AppendReplacedRun(next, units.substr(close + 1), placeholder, valueUnits);
        // Later live runs exist once an earlier placeholder occurred more than once. In "%1% %2%
        // %1% %2%" the first step leaves two live runs holding "%2%", and one call to the resolver
        // then fills both.
        for (size_t later = index + 1; later < runs.size(); ++later)
        {
            if (runs[later].live)
                AppendReplacedRun(next, runs[later].units, placeholder, valueUnits);
            else
                next.push_back(std::move(runs[later]));
        }
        runs.swap(next);
        index = resume;
        changed = true;
    }
    std::u16string units;
    for (const ExpansionRun& run : runs)
        units += run.units;
    // Each escape shrinks from two units to one, so an equal size afterwards means that none was
    // found. The rewrite covers the joined text, frozen runs and inserted values included.
    const size_t before = units.size();
    ReplaceAll(units, kLineEscape, kLineBreak);
    // With no value inserted and no escape rewritten, the caller gets the same string object back
    // and nothing is allocated.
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
    // With no unit left after start the text comes back untouched, its line escapes included.
    if (start >= text->GetLength())
        return text;
    // Most table texts hold neither placeholders nor escapes: they come back as they are.
    if (!HasMarkerUnit(text->GetChars(), text->GetLength()) ||
        (FindPlaceholderStartIn(text->GetChars(), text->GetLength(), start + 1) < 0 &&
         !HasLineEscape(text->GetChars(), text->GetLength())))
        return text;
    return ExpandMarkedText(text, args, start);
}

namespace
{
// A table text with a marker unit: its placeholders expanded, and a placeholder the caller
// passed no argument for logged once for the text id.
__attribute__((noinline)) System::String* ExpandTableText(uint32_t id, System::String* text,
                                                           System::ArrayOf<System::Object*>* args)
{
    // The expansion notes a missing argument only while this is empty, so it is cleared first;
    // what an earlier direct call to ExpandPlaceholders left behind would otherwise be reported
    // under this id.
    g_MissingArgument.clear();
    System::String* expanded = TextUtil::ExpandPlaceholders(text, args, -1);
    // The id is inserted only when an argument was missing, and second is true only for its first
    // insertion, which limits the warning to one for each id.
    if (!g_MissingArgument.empty() && g_LoggedMissingArguments.insert(id).second)
    {
        std::string placeholder;
        for (char16_t unit : g_MissingArgument)
            placeholder.push_back(static_cast<char>(unit));
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("Text " + std::to_string(id) + ": no argument for " + placeholder).c_str()));
    }
    g_MissingArgument.clear();
    return expanded;
}
} // namespace

System::String* TextUtil::GetText(uint32_t id, System::ArrayOf<System::Object*>* args)
{
    // This return and the one below come before the voice call, so an id that yields no text plays
    // nothing.
    if (id == 0 || g_TextSource == nullptr)
        return System::String::GetEmpty();
    System::String* text = nullptr;
    if (!g_TextSource->TryGetText(id, text) || text == nullptr)
        return System::String::GetEmpty();
    // Most table texts hold no marker unit: ExpandPlaceholders would give them back as they are
    // and note no missing argument.
    if (HasMarkerUnit(text->GetChars(), text->GetLength()))
        text = ExpandTableText(id, text, args);
    // Played on every successful lookup, so code that merely reads a text through GetText also
    // starts its voice line.
    PlayTextVoice(id);
    return text;
}

System::String* TextUtil::GetFormattedText(uint32_t id, System::ArrayOf<System::Object*>* args)
{
    System::String* text = GetText(id, args);
    // Null arguments skip the formatting altogether, so braces in the text stay as written.
    if (args == nullptr)
        return text;
    // A text without braces formats to itself, so the formatter is called only when one is found.
    // A closing brace counts as well, since a stray one is a format error and a doubled one stands
    // for a single brace.
    const char16_t* units = text->GetChars();
    if (std::find_if(units, units + text->GetLength(), [](char16_t u) { return u == u'{' || u == u'}'; }) ==
        units + text->GetLength())
        return text;
    System::String* failure = nullptr;
    // The failure pointer is set only when a FormatException was caught, so a null one means that
    // the formatting worked.
    System::String* formatted = FormatOrKeep(text, args, &failure);
    if (failure != nullptr && g_LoggedBadFormats.insert(id).second)
        NuvraEngine::Debug::LogWarning(System::String::Concat(
            System::String::NewUtf8(("Text " + std::to_string(id) + ": not a format: ").c_str()), failure));
    return formatted;
}

System::String* TextUtil::FormatOrKeep(System::String* format, System::ArrayOf<System::Object*>* args,
                                       System::String** failure)
{
    // Only a FormatException is turned into the unformatted text; other exceptions pass on to the
    // caller.
    try
    {
        return System::StringFormatter::Format(format, args);
    }
    catch (System::FormatException* reason)
    {
        if (failure != nullptr)
            *failure = reason->GetMessage();
        return format;
    }
}

System::String* TextUtil::FormatOrKeep(System::String* format, std::initializer_list<System::Object*> args)
{
    try
    {
        return System::StringFormatter::Format(format, args);
    }
    catch (System::FormatException*)
    {
        return format;
    }
}

void TextUtil::PlayTextVoice(uint32_t id)
{
    if (g_TextSource != nullptr)
        g_TextSource->PlayTextVoice(id);
}

void TextUtil::StopTextVoice()
{
    if (voiceId != 0 && g_TextSource != nullptr)
        g_TextSource->StopSound(voiceId);
    // Cleared even when no source is installed, so a second call does not stop the same sound
    // again.
    voiceId = 0;
}

System::String* TextUtil::GetEmptyText()
{
    return System::String::GetEmpty();
}

System::String* TextUtil::ResolveTextKey(System::String* text)
{
    if (System::String::IsNullOrEmpty(text) || text->GetLength() < 3)
        return text;
    // For "@20189@" last is 6, and the five units from index 1 are parsed as the id.
    const int32_t last = text->GetLength() - 1;
    if (text->GetChars()[0] != u'@' || text->GetChars()[last] != u'@')
        return text;
    int64_t id = 0;
    // Parsing to 64 bits covers the full unsigned 32-bit range, and the bounds are checked before
    // the cast below, which would otherwise wrap a larger number round to some other text's id.
    if (!System::Number::TryParseInt64(text->Substring(1, last - 1), id) || id < 0 || id > UINT32_MAX)
        return text;
    return GetText(static_cast<uint32_t>(id));
}

namespace
{
// Before a source is installed every text is missing: the empty text, as a source gives while
// its table is not stored.
System::String* StrictTableText(uint32_t id)
{
    if (g_TextSource == nullptr)
        return System::String::GetEmpty();
    // Unlike the lookup in GetText, this one raises an exception for an id without a text instead
    // of giving the empty text.
    return g_TextSource->GetTableText(id);
}
} // namespace

System::String* TextUtil::GetCode102Text(int32_t value)
{
    // Value 1 reads text 59002 and value 8 reads 59009; value 9 takes the id in front of them,
    // 59001, and so needs its own case.
    if (value >= 1 && value <= 8)
        return StrictTableText(59001u + static_cast<uint32_t>(value));
    if (value == 9)
        return StrictTableText(59001u);
    return System::String::GetEmpty();
}

System::String* TextUtil::GetCode103Text(int32_t value)
{
    if (value >= 0 && value <= 4)
        return StrictTableText(20189u + static_cast<uint32_t>(value));
    return System::String::GetEmpty();
}

namespace
{
void AppendUnits(std::u16string& out, const System::String* text)
{
    if (text != nullptr)
        out.append(text->GetChars(), text->GetLength());
}

bool IsPlainTextColour(const NuvraEngine::Color& color)
{
    const NuvraEngine::Color& plain = ColorTable::Entry(1);
    const float dr = color.r - plain.r;
    const float dg = color.g - plain.g;
    const float db = color.b - plain.b;
    const float da = color.a - plain.a;
    // The squared distance over all four channels must stay below 1e-10, a difference of about
    // 0.00001, so that rounding does not make the plain colour look like another one. A channel
    // that is not a number fails the comparison, and the text is tagged.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

std::u16string ExtendedPrefix(System::String* prefix, System::String* separator)
{
    std::u16string out;
    AppendUnits(out, prefix);
    // The separator follows only a non-empty prefix, so a list built up by repeated calls does not
    // start with one.
    if (!System::String::IsNullOrEmpty(prefix))
        AppendUnits(out, separator);
    return out;
}

// Takes the prefix by value and builds on it, so a caller can move its string in. The plain colour
// gets no tag, which keeps the common text short.
System::String* ColouredTail(std::u16string out, System::String* text, const NuvraEngine::Color& color)
{
    if (IsPlainTextColour(color))
    {
        AppendUnits(out, text);
    }
    else
    {
        out.append(ColorTable::kTagOpen);
        AppendUnits(out, ColorTable::ToHex(color));
        out.append(ColorTable::kTagOpenEnd);
        AppendUnits(out, text);
        out.append(ColorTable::kTagClose);
    }
    return System::String::NewUtf16(out.data(), static_cast<int32_t>(out.size()));
}
} // namespace

System::String* TextUtil::AppendColored(System::String* prefix, System::String* text, System::String* separator,
                                        const NuvraEngine::Color& color)
{
    return ColouredTail(ExtendedPrefix(prefix, separator), text, color);
}

System::String* TextUtil::AppendColoredLine(System::String* prefix, System::String* text,
                                            const NuvraEngine::Color& color)
{
    System::String* lineBreak = System::String::NewUtf16(kLineBreak, 1);
    std::u16string out = ExtendedPrefix(prefix, lineBreak);
    // An empty text returns here, before an empty colour tag could be written: the prefix "a"
    // gives "a" and a line break.
    if (System::String::IsNullOrEmpty(text))
        return System::String::NewUtf16(out.data(), static_cast<int32_t>(out.size()));
    return ColouredTail(std::move(out), text, color);
}

namespace
{
// A word list held for the process through a strong handle.
struct KeptWordList
{
    System::ArrayOf<System::String*>* words = nullptr;
    uint32_t handle = 0;

    void Set(System::ArrayOf<System::String*>* list)
    {
        // The old handle is freed before a new one is stored, so one handle at most belongs to
        // each list. The words pointer is usable only as long as that handle keeps the array
        // alive, so both must change together.
        if (handle != 0)
            Runtime::GCHandle::Free(handle);
        handle = list != nullptr ? Runtime::GCHandle::New(list) : 0;
        words = list;
    }
};

KeptWordList g_BlockedWords;
KeptWordList g_BlockedWords2;

System::String* MaskWords(System::String* text, const KeptWordList& list)
{
    if (text == nullptr)
        Runtime::ThrowNullReference();
    if (list.words == nullptr)
        return text;
    static constexpr char16_t kMasks[4][5] = {u"*", u"**", u"***", u"****"};
    static_assert(TextUtil::kMaskCharacter == u'*');
    // Each word is searched in the result of the words before it, so the list's order matters: if
    // "abc" comes before "abcd", the text "abcd" becomes "***d" and the longer word no longer
    // matches.
    for (int32_t i = 0; i < list.words->GetLength(); ++i)
    {
        System::String* word = list.words->At(i);
        if (System::String::IsNullOrEmpty(word))
            continue;
        // A word of six characters becomes four mask characters, so the masked text can be shorter
        // than the original. The length is at least 1 here because empty words were skipped, which
        // keeps the index n - 1 valid.
        const int32_t n = word->GetLength() < 4 ? word->GetLength() : 4;
        text = System::StringFormatter::Replace(text, word, System::String::NewUtf16(kMasks[n - 1], n));
    }
    return text;
}

void ShowNameTip(uint32_t textId)
{
    TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(textId));
}

bool ContainsForbidden(System::ArrayOf<System::String*>* texts, bool skipFlagged)
{
    // Without a source or an array nothing is forbidden. A null element in the array, however,
    // raises an exception as soon as a row with a word is compared with it.
    if (g_TextSource == nullptr || texts == nullptr)
        return false;
    const int32_t rows = g_TextSource->GetForbiddenNameCount();
    // Rows are numbered from 1, so the last one equals the count. The first match shows the tip
    // and returns, so several matches still give a single tip.
    for (int32_t row = 1; row <= rows; ++row)
    {
        uint8_t flag = 0;
        System::String* word = g_TextSource->GetForbiddenName(row, flag);
        // A missing row has no word: it forbids nothing (it would otherwise match every text).
        if ((skipFlagged && flag == 1) || System::String::IsNullOrEmpty(word))
            continue;
        for (int32_t i = 0; i < texts->GetLength(); ++i)
        {
            System::String* text = texts->At(i);
            if (text == nullptr)
                Runtime::ThrowNullReference();
            if (System::StringFormatter::Contains(text, word))
            {
                ShowNameTip(TextUtil::kNameInvalidTip);
                return true;
            }
        }
    }
    return false;
}


System::Text::RegularExpressions::Regex* InvalidNameRegex()
{
    static System::Text::RegularExpressions::Regex* s_Regex = [] {
        auto* pattern = System::String::NewUtf16(TextUtil::kInvalidNamePattern,
                                                 static_cast<int32_t>(std::char_traits<char16_t>::length(
                                                     TextUtil::kInvalidNamePattern)));
        auto* regex = Runtime::New<System::Text::RegularExpressions::Regex>(pattern);
        // The handle is not stored and therefore not freed: the expression is built once, at the
        // first name check, and lives as long as the process.
        Runtime::GCHandle::New(regex);
        return regex;
    }();
    return s_Regex;
}
} // namespace

void TextUtil::SetBlockedWords(System::ArrayOf<System::String*>* words)
{
    g_BlockedWords.Set(words);
}

void TextUtil::SetBlockedWords2(System::ArrayOf<System::String*>* words)
{
    g_BlockedWords2.Set(words);
}

System::String* TextUtil::MaskBlockedWords(System::String* text)
{
    return MaskWords(text, g_BlockedWords);
}

System::String* TextUtil::MaskBlockedWords2(System::String* text)
{
    return MaskWords(text, g_BlockedWords2);
}

bool TextUtil::IsFreeOfBlockedWords(System::String* text)
{
    // Tested before the list, so a null text raises the exception even when no words are
    // installed.
    if (text == nullptr)
        Runtime::ThrowNullReference();
    if (g_BlockedWords.words == nullptr)
        return true;
    for (int32_t i = 0; i < g_BlockedWords.words->GetLength(); ++i)
    {
        // An empty word occurs in every text; like the masking, the test skips it.
        System::String* word = g_BlockedWords.words->At(i);
        if (!System::String::IsNullOrEmpty(word) && System::StringFormatter::Contains(text, word))
            return false;
    }
    return true;
}

bool TextUtil::ContainsForbiddenName(System::ArrayOf<System::String*>* texts)
{
    return ContainsForbidden(texts, false);
}

bool TextUtil::ContainsForbiddenNameUnflagged(System::ArrayOf<System::String*>* texts)
{
    return ContainsForbidden(texts, true);
}

bool TextUtil::IsInvalidName(System::String* text)
{
    // The empty test comes first, so a null text is invalid and does not reach the expression.
    return System::String::IsNullOrEmpty(text) || InvalidNameRegex()->IsMatch(text);
}

bool TextUtil::CheckName(System::String* text)
{
    // This test must come before the length test, since it also refuses null, on which GetLength
    // is called next.
    if (IsInvalidName(text))
    {
        ShowNameTip(kNameInvalidTip);
        return false;
    }
    // The length counts UTF-16 units: seven pass and eight are refused, and a character stored as
    // a surrogate pair counts twice.
    if (text->GetLength() >= kNameLengthLimit)
    {
        ShowNameTip(kNameTooLongTip);
        return false;
    }
    auto* texts = System::ArrayOf<System::String*>::New(1);
    texts->At(0) = text;
    // The tip for a forbidden word is shown inside this call, so none is added here; each refusal
    // shows one tip.
    return !ContainsForbiddenName(texts);
}

System::String* TextUtil::GetCommonText(int32_t index)
{
    static constexpr const char* kTexts[kCommonTextCount] = {"Notice", "OK",      "Cancel", "Confirm", "Close",
                                                             "Back",   "Loading", "Retry",  "Yes",     "No"};
    // Checked before either array is indexed, so a bad index raises the exception and reads
    // nothing outside them.
    if (index < 0 || index >= kCommonTextCount)
        Runtime::ThrowIndexOutOfRange();
    static System::String* s_Texts[kCommonTextCount] = {};
    // Each text is created at its first request and then shared, so repeated calls return the same
    // object. Its handle is not freed, which keeps the cached pointer valid for the whole process.
    if (s_Texts[index] == nullptr)
    {
        s_Texts[index] = System::String::NewUtf8(kTexts[index]);
        Runtime::GCHandle::New(s_Texts[index]);
    }
    return s_Texts[index];
}

System::String* TextUtil::GetWebLoginTimeoutText()
{
    static System::String* s_Text = nullptr;
    // Cached in the same way as the common texts: created once, then held by a handle that is not
    // freed.
    if (s_Text == nullptr)
    {
        s_Text = System::String::NewUtf8("The login page gave no answer. Please try again.");
        Runtime::GCHandle::New(s_Text);
    }
    return s_Text;
}

System::String* TextUtil::Colorize(System::String* text, float r, float g, float b, float a)
{
    return ColorTable::Colorize(text, NuvraEngine::Color{r, g, b, a});
}
