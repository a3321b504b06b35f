/*
 * Supplies the default text, to which ArgumentException::GetMessage adds any parameter name.
 */
#include "platform/runtime/System/ArgumentOutOfRangeException.h"

namespace System
{
const char* ArgumentOutOfRangeException::GetDefaultMessage()
{
    return "Specified argument was out of the range of valid values.";
}
} // namespace System
