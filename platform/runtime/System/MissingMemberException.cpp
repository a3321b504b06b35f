/*
 * Replaces the inherited member-access text with one for a member that does not exist.
 */
#include "platform/runtime/System/MissingMemberException.h"

namespace System
{
const char* MissingMemberException::GetDefaultMessage()
{
    return "Attempted to access a missing member.";
}
} // namespace System
