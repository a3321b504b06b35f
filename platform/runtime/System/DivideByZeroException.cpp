/*
 * Supplies the fallback message used when the exception carries none.
 */
#include "platform/runtime/System/DivideByZeroException.h"

namespace System
{
const char* DivideByZeroException::GetDefaultMessage()
{
    return "Attempted to divide by zero.";
}
} // namespace System
