/*
 * Answers the fixed default text for failed member access, a string literal that needs no freeing.
 */
#include "platform/runtime/System/MemberAccessException.h"

namespace System
{
const char* MemberAccessException::GetDefaultMessage()
{
    return "Cannot access member.";
}
} // namespace System
