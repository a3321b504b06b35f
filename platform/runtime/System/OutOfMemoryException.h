// System::OutOfMemoryException ("System.OutOfMemoryException"): allocations the collector cannot
// satisfy. Raise it with Runtime::Throw or the helpers of platform/runtime/Throw.h. Any attached
// thread.
#pragma once

#include "platform/runtime/System/SystemException.h"

namespace System
{
class OutOfMemoryException : public SystemException
{
public:
    OutOfMemoryException() {}
    explicit OutOfMemoryException(System::String* message, System::Exception* innerException = nullptr)
        : SystemException(message, innerException)
    {
    }

protected:
    // "Insufficient memory to continue the execution of the program."
    const char* GetDefaultMessage() override;
};
} // namespace System
