/*
 * Supplies the default message text for a failed I/O operation.
 */
#include "platform/runtime/System/IO/IOException.h"

namespace System::IO
{
const char* IOException::GetDefaultMessage()
{
    return "I/O error occurred.";
}
} // namespace System::IO
