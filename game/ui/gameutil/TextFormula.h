// TextFormula: rewrites a table text in place of three kinds of markup, each step cutting
// substrings, parsing integers and replacing the matched substring, then starting again:
// - value tags between '@' ("@N@" or "@N=V@"): N = 1 gives 1, N = 2 gives V, other N 0;
// - the first integer formula between '#' characters: '*' and '/' before '+' and '-', each level
//   left to right, '(' ')' grouping; 32-bit integers that wrap; x / 0 is 0 (logged once per
//   division), x / -1 the negated x;
// - text tags between '%' ("%N@" forms as above): N = 2 gives V followed by "%", N = 1 the plain
//   "%", other N the empty text.
// Operands parse as Int32 texts do (SystemUtil::ParseInt; anything else, the empty text too, is
// 0). Every occurrence of a matched tag or operation is replaced in one step.
// Our choices where the rules leave room: a '-' where an operand begins (at the start of the
// text, after a separator or right after the held operator) is the operand's sign, so a formula
// with a negative first value (given or computed) ends instead of repeating itself forever.
// Bounds: texts longer than kMaxTextLength and brackets nested deeper than kMaxNesting are left
// as they are (one logged line); each pass stops after as many steps as the text has characters.
// A null text raises NullReferenceException. Static; main thread.
#pragma once

#include <cstdint>
#include <string>

namespace System
{
class String;
}

class TextFormula
{
public:
    static constexpr int32_t kMaxTextLength = 4096;
    static constexpr int32_t kMaxNesting = 32;

    static System::String* Expand(System::String* text);
    static System::String* ExpandAtTags(System::String* text, int32_t start);
    static System::String* EvaluateHashSegment(System::String* text, int32_t start);
    static System::String* ExpandPercentTags(System::String* text, int32_t start);
    static System::String* PercentTagText(int32_t n, int32_t v);
    static int32_t AtTagValue(int32_t n, int32_t v);
    static System::String* EvaluateBrackets(System::String* text, int32_t start);
    // pass true: the multiplicative pass, false: the additive pass.
    static System::String* EvaluateFlat(System::String* text, bool multiplicative);
    static int32_t EvaluateToInt(System::String* text);

    // The same over UTF-16 texts (the managed forms convert at their edges).
    static std::u16string Expand(const std::u16string& text);
    // start: the search begins after it (-1: from the start); later rounds start from -1.
    static std::u16string ExpandTags(const std::u16string& text, char16_t marker, int32_t start = -1);
    static std::u16string EvaluateHash(const std::u16string& text, int32_t start = -1);
    static std::u16string EvaluateBrackets(const std::u16string& text, int32_t start, int32_t depth);
    static std::u16string EvaluateFlat(const std::u16string& text, bool multiplicative);
    static int32_t Parse(const std::u16string& text);
};
