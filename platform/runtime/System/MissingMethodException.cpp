/*
 * Narrows the inherited missing-member text to one that speaks of methods.
 */
#include "platform/runtime/System/MissingMethodException.h"

namespace System
{
const char* MissingMethodException::GetDefaultMessage()
{
    return "Attempted to access a missing method.";
}
} // namespace System
