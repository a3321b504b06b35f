/*
 * Supplies the fixed default text for an index outside its bounds.
 */
#include "platform/runtime/System/IndexOutOfRangeException.h"

namespace System
{
const char* IndexOutOfRangeException::GetDefaultMessage()
{
    return "Index was outside the bounds of the array.";
}
} // namespace System
