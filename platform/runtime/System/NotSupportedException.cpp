/*
 * Answers a fixed literal as default message, valid for the program's lifetime.
 */
#include "platform/runtime/System/NotSupportedException.h"

namespace System
{
const char* NotSupportedException::GetDefaultMessage()
{
    return "Specified method is not supported.";
}
} // namespace System
