// System::Text::RegularExpressions::Regex ("System.Text.RegularExpressions.Regex"): a compiled
// regular expression over PCRE2's 16-bit library, matched against the UTF-16 units of strings.
// Patterns are read as Unicode (\w, \d and the classes follow Unicode properties); an unpaired
// surrogate in the input matches nothing but does not fail. A null pattern or input raises
// ArgumentNullException; a pattern that does not compile raises ArgumentException
// ("parsing \"pattern\" - reason"). Instances of one pattern share its compiled code, freed
// when the last of them is finalized.
// An instance may be matched from any attached thread, one match at a time per thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System
{
class String;
}

namespace System::Text::RegularExpressions
{
class Regex final : public Object
{
public:
    Regex() {}
    explicit Regex(String* pattern);

    // Whether the pattern matches anywhere in the input.
    bool IsMatch(String* input);
    static bool IsMatch(String* input, String* pattern);
    // Every match replaced by the replacement, whose "$1", "${1}" and "$$" name groups and a
    // dollar sign. A null input or replacement raises ArgumentNullException.
    String* Replace(String* input, String* replacement);
    static String* Replace(String* input, String* pattern, String* replacement);

    String* ToString() override;
    void Finalize() override;

    static void RegisterClass(Runtime::ClassBuilder<Regex>& builder);

private:
    String* m_Pattern = nullptr;
    void* m_Code = nullptr;
};
} // namespace System::Text::RegularExpressions
