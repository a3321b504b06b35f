#include "platform/runtime/System/SystemException.h"

namespace System
{
const char* SystemException::GetDefaultMessage()
{
    return "System error.";
}
} // namespace System
