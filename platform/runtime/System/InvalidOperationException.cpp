/*
 * Supplies the fixed default text for a call the object's state forbids.
 */
#include "platform/runtime/System/InvalidOperationException.h"

namespace System
{
const char* InvalidOperationException::GetDefaultMessage()
{
    return "Operation is not valid due to the current state of the object.";
}
} // namespace System
