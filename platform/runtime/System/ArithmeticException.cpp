/*
 * Supplies the default text for arithmetic errors raised without a message.
 */
#include "platform/runtime/System/ArithmeticException.h"

namespace System
{
const char* ArithmeticException::GetDefaultMessage()
{
    return "Overflow or underflow in the arithmetic operation.";
}
} // namespace System
