/*
 * Gives serialization errors their default message text as a static C string.
 */
#include "platform/runtime/System/Serialization/SerializationException.h"

namespace System::Serialization
{
const char* SerializationException::GetDefaultMessage()
{
    return "Serialization error.";
}
} // namespace System::Serialization
