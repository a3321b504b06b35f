/*
 * Supplies the fallback message used when the exception carries none.
 */
#include "platform/runtime/System/FormatException.h"

namespace System
{
const char* FormatException::GetDefaultMessage()
{
    return "One of the identified items was in an invalid format.";
}
} // namespace System
