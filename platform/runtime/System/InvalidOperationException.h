// System::InvalidOperationException ("System.InvalidOperationException"): calls invalid in the
// object's current state. Raise it with Runtime::Throw or the helpers of platform/runtime/Throw.h.
// Any attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class InvalidOperationException : public SystemException
{
public:
    InvalidOperationException() {}
    explicit InvalidOperationException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "Operation is not valid due to the current state of the object."
    const char* GetDefaultMessage() override;
};
} // namespace System
