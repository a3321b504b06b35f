/*
 * Rewrites text in three passes that Expand chains: '@' tags become numbers, the first '#' formula
 * is computed from them, and '%' tags then format the outcome. A formula goes through
 * EvaluateBrackets, which reduces each group by recursion and hands bracket-free text to
 * EvaluateFlat, once for '*' and '/' and once for '+' and '-'. Intermediate results go back into
 * the text as decimal digits and are parsed again by the next step. No state is kept between
 * calls.
 */
#include "game/ui/gameutil/TextFormula.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/ui/SystemUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace
{
constexpr char16_t kAt = u'@';
constexpr char16_t kHash = u'#';
constexpr char16_t kPercent = u'%';
constexpr char16_t kEquals = u'=';
constexpr char16_t kTimes = u'*';
constexpr char16_t kDivide = u'/';
constexpr char16_t kPlus = u'+';
constexpr char16_t kMinus = u'-';
constexpr char16_t kOpen = u'(';
constexpr char16_t kClose = u')';

void LogLine(const char* line)
{
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(line));
}

std::u16string FromManaged(System::String* text)
{
    if (text == nullptr)
        Runtime::Throw(Runtime::New<System::NullReferenceException>());
    return std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

System::String* ToManaged(const std::u16string& text)
{
    return System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}

std::u16string Decimal(int32_t value)
{
    // The digits and a possible '-' are ASCII, so widening them one by one gives valid UTF-16.
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

void ReplaceAll(std::u16string& text, const std::u16string& what, const std::u16string& with)
{
    // An empty pattern matches at every position without moving on, so the loop below would never
    // end.
    if (what.empty())
        return;
    std::u16string out;
    size_t from = 0;
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, from))
    {
        out.append(text, from, at - from);
        out += with;
        // The search resumes after the match in the old text and never looks into the replacement,
        // so a replacement that contains the pattern cannot loop.
        from = at + what.size();
    }
    out.append(text, from, std::u16string::npos);
    text.swap(out);
}

bool TooLong(const std::u16string& text)
{
    // Exactly 4096 characters still pass; 4097 do not.
    if (static_cast<int32_t>(text.size()) <= TextFormula::kMaxTextLength)
        return false;
    LogLine("Text formula: a text over 4096 characters is left as it is.");
    return true;
}

std::u16string PercentText(int32_t n, int32_t v)
{
    if (n == 2)
        return Decimal(v) + u"%";
    if (n == 1)
        return u"%";
    return std::u16string();
}
size_t SearchFrom(const std::u16string&, int32_t start)
{
    // start names the character before the search, so 4 begins at 5 and any negative value at 0. A
    // result past the end is harmless, because find then reports no match.
    return start < 0 ? 0 : static_cast<size_t>(start) + 1;
}
} // namespace

int32_t TextFormula::Parse(const std::u16string& text)
{
    return SystemUtil::ParseInt(ToManaged(text));
}

int32_t TextFormula::AtTagValue(int32_t n, int32_t v)
{
    return n == 1 ? 1 : n == 2 ? v : 0;
}

std::u16string TextFormula::ExpandTags(const std::u16string& source, char16_t marker, int32_t start)
{
    std::u16string text = source;
    if (TooLong(text) || (start >= 0 && static_cast<size_t>(start) > text.size()))
        return text;
    // Each round takes two markers out of a matched tag and puts back at most one, the '%' of a
    // percent text, so the loop ends. A replacement shifts positions, so the caller's start holds
    // for the first round only.
    for (;; start = -1)
    {
        const size_t first = text.find(marker, SearchFrom(text, start));
        if (first == std::u16string::npos)
            return text;
        const size_t second = text.find(marker, first + 1);
        if (second == std::u16string::npos)
            return text;
        const std::u16string inner = text.substr(first + 1, second - first - 1);
        const size_t equals = inner.find(kEquals);
        // Only the first '=' splits the tag. "@2=15@" gives n = 2 and v = 15, hence "15"; "@2@"
        // has no value part, so v is 0 and the result is "0".
        const int32_t n = Parse(equals == std::u16string::npos ? inner : inner.substr(0, equals));
        const int32_t v = equals == std::u16string::npos ? 0 : Parse(inner.substr(equals + 1));
        const std::u16string tag = text.substr(first, second - first + 1);
        ReplaceAll(text, tag, marker == kAt ? Decimal(AtTagValue(n, v)) : PercentText(n, v));
    }
}

std::u16string TextFormula::EvaluateHash(const std::u16string& text, int32_t start)
{
    if (TooLong(text))
        return text;
    const size_t first = text.find(kHash, SearchFrom(text, start));
    if (first == std::u16string::npos)
        return text;
    const size_t second = text.find(kHash, first + 1);
    if (second == std::u16string::npos)
        return text;
    std::u16string out = text;
    // A single pair is evaluated, but its exact copies change with it: "#1+2# #1+2# #4#" becomes
    // "3 3 #4#".
    ReplaceAll(out, text.substr(first, second - first + 1),
               EvaluateBrackets(text.substr(first + 1, second - first - 1), -1, 0));
    return out;
}

std::u16string TextFormula::EvaluateBrackets(const std::u16string& source, int32_t start, int32_t depth)
{
    // The outermost call has depth 0 and each bracket level adds one, which bounds the recursion
    // on the native stack.
    if (depth >= kMaxNesting)
    {
        LogLine("Text formula: brackets nested deeper than 32 are left unevaluated.");
        return source;
    }
    std::u16string text = source;
    for (;; start = -1)
    {
        const size_t open = text.find(kOpen, SearchFrom(text, start));
        // Running the multiplicative pass first gives '*' and '/' their precedence: "2+3*4"
        // becomes "2+12", then "14".
        if (open == std::u16string::npos)
            return EvaluateFlat(EvaluateFlat(text, true), false);
        size_t close = std::u16string::npos;
        // Counts the brackets opened inside this group, so that the matching ')' is found and not
        // merely the next one. In "(1+(2*3))" the ')' after 3 brings the count back to 0 and the
        // last one closes the group.
        int32_t nesting = 0;
        for (size_t i = open + 1; i < text.size(); ++i)
        {
            if (text[i] == kOpen)
                ++nesting;
            else if (text[i] == kClose)
            {
                if (nesting == 0)
                {
                    close = i;
                    break;
                }
                --nesting;
            }
        }
        // With an unclosed '(' the text is returned without running the flat passes, so its
        // operators stay as they are.
        if (close == std::u16string::npos)
            return text;
        const std::u16string inner = EvaluateBrackets(text.substr(open + 1, close - open - 1), -1, depth + 1);
        // An inner formula left unevaluated keeps its brackets: stop rather than loop on it.
        if (inner.find(kOpen) != std::u16string::npos)
            return text;
        // A negative inner result lands right behind an operator: "5-(2-7)" becomes "5--5", which
        // EvaluateFlat reads as 5 minus -5 and turns into "10".
        ReplaceAll(text, text.substr(open, close - open + 1), inner);
    }
}

std::u16string TextFormula::EvaluateFlat(const std::u16string& source, bool multiplicative)
{
    const char16_t first = multiplicative ? kTimes : kPlus;
    const char16_t second = multiplicative ? kDivide : kMinus;
    std::u16string text = source;
    // Each step removes one operator from every place it replaces: no text needs more steps
    // than it has characters.
    for (size_t steps = 0; steps <= source.size(); ++steps)
    {
        // One step finds the leftmost operation of this pass: the left operand spans left to op,
        // the right one op + 1 to end. In "10-4-3" op is 2 and end is 4, so "10-4" becomes "6",
        // and the next step turns "6-3" into "3".
        size_t left = 0;
        size_t op = std::u16string::npos;
        int32_t code = 0;
        size_t end = text.size();
        for (size_t i = 0; i < text.size(); ++i)
        {
            const char16_t c = text[i];
            const bool active = c == first || c == second;
            // Operators of the other pass only bound operands here. In the multiplicative pass
            // over "2+3*4" the '+' moves left to 2, so the operation cut out is "3*4".
            const bool separator = !active && (c == kTimes || c == kDivide || c == kPlus || c == kMinus);
            // A sign where an operand begins.
            if (c == kMinus && ((op == std::u16string::npos && i == left) || (op != std::u16string::npos && i == op + 1)))
                continue;
            if (active)
            {
                if (op == std::u16string::npos)
                {
                    op = i;
                    code = c == first ? 1 : 2;
                    continue;
                }
                // A second operator of the same pass ends the right operand and waits for a later
                // step, which makes evaluation run left to right.
                end = i;
                break;
            }
            if (separator)
            {
                if (op != std::u16string::npos)
                {
                    end = i;
                    break;
                }
                left = i + 1;
            }
        }
        // No operator of this pass is left. A leading sign was skipped above, so "-5" counts as
        // settled.
        if (op == std::u16string::npos)
            return text;
        // Unsigned arithmetic makes overflow wrap, where signed overflow would be undefined:
        // 2147483647+1 gives -2147483648.
        const uint32_t a = static_cast<uint32_t>(Parse(text.substr(left, op - left)));
        const int32_t r = Parse(text.substr(op + 1, end - op - 1));
        const uint32_t b = static_cast<uint32_t>(r);
        int32_t result = 0;
        if (multiplicative && code == 1)
            result = static_cast<int32_t>(a * b);
        else if (multiplicative)
        {
            // A zero divisor leaves result at 0. The -1 case is negated in unsigned arithmetic
            // because dividing the smallest int32 by -1 overflows. Other quotients truncate toward
            // zero, so -7/2 gives -3.
            if (r == 0)
                LogLine("Text formula: a division by zero gives 0.");
            else
                result = r == -1 ? static_cast<int32_t>(0u - a) : static_cast<int32_t>(a) / r;
        }
        else
            result = static_cast<int32_t>(code == 1 ? a + b : a - b);
        ReplaceAll(text, text.substr(left, end - left), Decimal(result));
    }
    LogLine("Text formula: a formula that does not settle is left as it stands.");
    return text;
}

std::u16string TextFormula::Expand(const std::u16string& text)
{
    // The order lets tags feed the formula and the formula feed a percent tag: "%2=#@2=3@*4#%"
    // becomes "%2=#3*4#%", then "%2=12%", then "12%".
    return ExpandTags(EvaluateHash(ExpandTags(text, kAt)), kPercent);
}

System::String* TextFormula::Expand(System::String* text)
{
    return ToManaged(Expand(FromManaged(text)));
}

System::String* TextFormula::ExpandAtTags(System::String* text, int32_t start)
{
    return ToManaged(ExpandTags(FromManaged(text), kAt, start));
}

System::String* TextFormula::EvaluateHashSegment(System::String* text, int32_t start)
{
    return ToManaged(EvaluateHash(FromManaged(text), start));
}

System::String* TextFormula::ExpandPercentTags(System::String* text, int32_t start)
{
    return ToManaged(ExpandTags(FromManaged(text), kPercent, start));
}

System::String* TextFormula::PercentTagText(int32_t n, int32_t v)
{
    return ToManaged(PercentText(n, v));
}

System::String* TextFormula::EvaluateBrackets(System::String* text, int32_t start)
{
    return ToManaged(EvaluateBrackets(FromManaged(text), start, 0));
}

System::String* TextFormula::EvaluateFlat(System::String* text, bool multiplicative)
{
    return ToManaged(EvaluateFlat(FromManaged(text), multiplicative));
}

int32_t TextFormula::EvaluateToInt(System::String* text)
{
    // The whole text is parsed after the replacement, so "#2*3#" gives 6, but other words around
    // the formula make the result 0. '@' tags are not expanded here.
    return Parse(EvaluateHash(FromManaged(text)));
}
