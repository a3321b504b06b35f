// System::TimeoutException ("System.TimeoutException"): an operation that ran out of the time or
// the work it was given. Raise it with Runtime::Throw. Any attached thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class TimeoutException : public SystemException
{
public:
    TimeoutException() {}
    explicit TimeoutException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "The operation has timed out."
    const char* GetDefaultMessage() override;
};
} // namespace System
