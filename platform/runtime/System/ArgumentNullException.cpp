/*
 * Supplies the default text; ArgumentException::GetMessage appends the parameter name.
 */
#include "platform/runtime/System/ArgumentNullException.h"

namespace System
{
const char* ArgumentNullException::GetDefaultMessage()
{
    return "Value cannot be null.";
}
} // namespace System
