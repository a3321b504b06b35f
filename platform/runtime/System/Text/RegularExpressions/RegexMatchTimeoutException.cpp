/*
 * Keeps the input and pattern of a match that ran out of steps, supplies the fixed message text,
 * and registers both fields with the class builder.
 */
#include "platform/runtime/System/Text/RegularExpressions/RegexMatchTimeoutException.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace System::Text::RegularExpressions
{
// Both pointers are stored as given, without a null check, so the getters can return null, as they
// do after the default constructor.
RegexMatchTimeoutException::RegexMatchTimeoutException(System::String* input, System::String* pattern)
    : m_Input(input), m_Pattern(pattern)
{
}

// The text is constant and names neither string; a handler that needs them reads GetInput and
// GetPattern.
const char* RegexMatchTimeoutException::GetDefaultMessage()
{
    return "The RegEx engine has timed out while trying to match a pattern to an input string. This can occur for "
           "many reasons, including very large inputs or excessive backtracking caused by nested quantifiers, "
           "back-references and other factors.";
}

void RegexMatchTimeoutException::RegisterClass(Runtime::ClassBuilder<RegexMatchTimeoutException>& builder)
{
    // The registered names are strings separate from the C++ member names, so renaming a member
    // leaves them unchanged.
    builder.Field("regexInput", &RegexMatchTimeoutException::m_Input);
    builder.Field("regexPattern", &RegexMatchTimeoutException::m_Pattern);
}
} // namespace System::Text::RegularExpressions
