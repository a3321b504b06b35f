// System::InvalidCastException ("System.InvalidCastException"): casts and unboxing to an
// incompatible class. Raise it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any
// attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class InvalidCastException : public SystemException
{
public:
    InvalidCastException() {}
    explicit InvalidCastException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "Specified cast is not valid."
    const char* GetDefaultMessage() override;
};
} // namespace System
