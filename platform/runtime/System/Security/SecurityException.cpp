/*
 * Supplies the fixed text that SecurityException returns as its default message.
 */
#include "platform/runtime/System/Security/SecurityException.h"

namespace System::Security
{
const char* SecurityException::GetDefaultMessage()
{
    return "Security error.";
}
} // namespace System::Security
