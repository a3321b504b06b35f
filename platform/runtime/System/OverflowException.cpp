/*
 * Supplies the default overflow text as a literal of static lifetime.
 */
#include "platform/runtime/System/OverflowException.h"

namespace System
{
const char* OverflowException::GetDefaultMessage()
{
    return "Arithmetic operation resulted in an overflow.";
}
} // namespace System
