// System::Collections::Generic::KeyNotFoundException
// ("System.Collections.Generic.KeyNotFoundException"): lookups of keys a collection does not hold.
// Raise it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System::Collections::Generic
{
class KeyNotFoundException : public System::SystemException
{
public:
    KeyNotFoundException() {}
    explicit KeyNotFoundException(System::String* message, System::Exception* innerException = nullptr)
        : System::SystemException(message, innerException)
    {
    }

protected:
    // "The given key was not present in the dictionary."
    const char* GetDefaultMessage() override;
};
} // namespace System::Collections::Generic
