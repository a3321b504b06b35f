/*
 * Supplies the default message text for a read past the end.
 */
#include "platform/runtime/System/IO/EndOfStreamException.h"

namespace System::IO
{
const char* EndOfStreamException::GetDefaultMessage()
{
    return "Attempted to read past the end of the stream.";
}
} // namespace System::IO
