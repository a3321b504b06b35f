/*
 * Gives the default message from static storage, so nobody owns or frees it.
 */
#include "platform/runtime/System/NullReferenceException.h"

namespace System
{
const char* NullReferenceException::GetDefaultMessage()
{
    return "Object reference not set to an instance of an object.";
}
} // namespace System
