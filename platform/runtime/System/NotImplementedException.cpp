/*
 * Supplies the exception's fallback text as a string literal, which callers must not free.
 */
#include "platform/runtime/System/NotImplementedException.h"

namespace System
{
const char* NotImplementedException::GetDefaultMessage()
{
    return "The method or operation is not implemented.";
}
} // namespace System
