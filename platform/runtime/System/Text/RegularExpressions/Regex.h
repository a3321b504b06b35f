// System::Text::RegularExpressions::Regex ("System.Text.RegularExpressions.Regex"): a compiled
// regular expression over PCRE2's 16-bit library, matched against the UTF-16 units of strings.
// Patterns are read as Unicode (\w, \d and the classes follow Unicode properties); an unpaired
// surrogate in the input matches nothing but does not fail. A null pattern or input raises
// ArgumentNullException; a pattern that does not compile raises ArgumentException
// ("parsing \"pattern\" - reason"). A match that needs more backtracking steps than the match
// limit (SetMatchLimit; PCRE2's own default until set) raises RegexMatchTimeoutException: no
// operation answers "no match" for an input it could not finish. Instances of one pattern share its compiled code, freed
// when the last of them is finalized.
// An instance may be matched from any attached thread, one match at a time per thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Text::RegularExpressions
{
// The options a pattern is compiled with (bit flags).
namespace RegexOptions
{
constexpr int32_t None = 0, IgnoreCase = 1, Multiline = 2, ExplicitCapture = 4, Singleline = 16;
}

class Match;

class Regex final : public Object
{
public:
    // PCRE2's default bound on the backtracking steps of one match attempt.
    static constexpr uint32_t kDefaultMatchLimit = 10000000;

    Regex() {}
    explicit Regex(String* pattern);
    // Ignore case, multiline (^ and $ at lines), explicit capture (only named groups capture)
    // and single line (. matches a line break); other flags are kept but change nothing.
    Regex(String* pattern, int32_t options);
    String* GetPattern() const { return m_Pattern; }
    int32_t GetOptions() const { return m_Options; }

    // Whether the pattern matches anywhere in the input.
    bool IsMatch(String* input);
    static bool IsMatch(String* input, String* pattern);
    // The first match at or after the start unit (0 .. input length, else
    // ArgumentOutOfRangeException); Match::Empty () when there is none.
    RegularExpressions::Match* Match(String* input);
    RegularExpressions::Match* Match(String* input, int32_t startat);
    // Every match replaced by the replacement, whose "$1", "${1}" and "$$" name groups and a
    // dollar sign. A null input or replacement raises ArgumentNullException.
    String* Replace(String* input, String* replacement);
    static String* Replace(String* input, String* pattern, String* replacement);

    // The bound on the backtracking steps of every match attempt (from one start position) from
    // now on, for all expressions of the process (0 is taken as 1).
    static void SetMatchLimit(uint32_t steps);
    static uint32_t GetMatchLimit();

    String* ToString() override;
    void Finalize() override;

    static void RegisterClass(Runtime::ClassBuilder<Regex>& builder);

private:
    String* m_Pattern = nullptr;
    void* m_Code = nullptr;
    int32_t m_Options = 0;
};
} // namespace System::Text::RegularExpressions
