// System::Text::RegularExpressions::RegexMatchTimeoutException
// ("System.Text.RegularExpressions.RegexMatchTimeoutException"): a match that needed more
// backtracking steps than the match limit allows (Regex::SetMatchLimit). It names the input and
// the pattern. Raised by the regular-expression operations. Any attached thread.
#pragma once

#include "platform/runtime/System/TimeoutException.h"

namespace System::Text::RegularExpressions
{
class RegexMatchTimeoutException : public System::TimeoutException
{
public:
    RegexMatchTimeoutException() {}
    RegexMatchTimeoutException(System::String* input, System::String* pattern);

    System::String* GetInput() const { return m_Input; }
    System::String* GetPattern() const { return m_Pattern; }

    static void RegisterClass(Runtime::ClassBuilder<RegexMatchTimeoutException>& builder);

protected:
    // "The RegEx engine has timed out while trying to match a pattern to an input string. This
    // can occur for many reasons, including very large inputs or excessive backtracking caused
    // by nested quantifiers, back-references and other factors."
    const char* GetDefaultMessage() override;

private:
    System::String* m_Input = nullptr;
    System::String* m_Pattern = nullptr;
};
} // namespace System::Text::RegularExpressions
