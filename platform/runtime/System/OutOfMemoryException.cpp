/*
 * Supplies the default text as a literal, without allocating managed memory here.
 */
#include "platform/runtime/System/OutOfMemoryException.h"

namespace System
{
const char* OutOfMemoryException::GetDefaultMessage()
{
    return "Insufficient memory to continue the execution of the program.";
}
} // namespace System
