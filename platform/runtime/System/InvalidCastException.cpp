/*
 * Supplies the fixed default text for a cast that fails.
 */
#include "platform/runtime/System/InvalidCastException.h"

namespace System
{
const char* InvalidCastException::GetDefaultMessage()
{
    return "Specified cast is not valid.";
}
} // namespace System
