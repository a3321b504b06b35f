/*
 * Returns the fixed English text that timeout exceptions have as default.
 */
#include "platform/runtime/System/TimeoutException.h"

namespace System
{
const char* TimeoutException::GetDefaultMessage()
{
    return "The operation has timed out.";
}
} // namespace System
